#pragma once

#include "DevAccount.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Whoever occupies one seat of a room: a signed-in player or a bot.
struct DevSeat {
    std::string Id;
    std::string Name;
    int Level = 1;
    std::int64_t Money = 0;
    std::int64_t Bet = 0;
    std::string State = "Wait";
    std::string SubState;
    bool IsBot = false;
    std::string Address; // players only
};

struct DevRoom {
    static constexpr int SeatCount = 9;

    int Id = 0;
    int Class = 0;
    int NameIndex = 0;         // index into the client's room-name table
    std::int64_t Bet = 0;      // the stake
    int TimeCount = 20;        // turn time in seconds
    int MinLevel = 1;          // SIT code 5 below this level
    std::int64_t MaxMoney = 0; // SIT code 4 above this many chips; 0 no ceiling
    int SeatsPerAddress = 0;   // SIT code 6 past this many players of one address; 0 no limit
    std::string State = "WaitPlayer";
    std::int64_t Pot = 0; // chips in the pot of the hand under way
    std::array<std::optional<DevSeat>, SeatCount> Seats;
    std::set<std::string, std::less<>> Watchers; // players in the room without a seat
    // Players who asked to stand or leave while a hand runs; done when it ends.
    std::set<std::string, std::less<>> PendingStand;
    std::set<std::string, std::less<>> PendingLeave;

    // SIT code 3 below this many chips: ten stakes.
    std::int64_t MinMoney() const { return Bet * 10; }
    bool IsHandRunning() const { return State != "WaitPlayer" && State != "RoomGameWarm"; }
    int PlayerCount() const;
    int UserCount() const { return PlayerCount() + static_cast<int>(Watchers.size()); }
    // Seat of this identity, -1 when it has none.
    int SeatOf(std::string_view id) const;
    bool Contains(std::string_view id) const { return SeatOf(id) >= 0 || Watchers.contains(id); }
};

// Result codes of "SIT".
enum class DevSitCode {
    Seated = 1,
    Nothing = 2,
    TooFewChips = 3,
    TooManyChips = 4,
    Level = 5,
    AddressLimit = 6,
    TableFull = 99,
};

struct DevSitResult {
    DevSitCode Code = DevSitCode::Nothing;
    int Seat = -1;
};

// The rooms of every class and the seat rules. Pure state: no sockets, no peers.
class DevLobby {
  public:
    static constexpr int RoomsPerClass = 8;

    // Builds every class's rooms with their bots.
    DevLobby();

    // Classes that have rooms: 0, 1, 3, 4, 5 (three cards), 6 to 9 (two cards), 11 (one card).
    static bool IsLobbyClass(int roomClass);
    // Class 0 is served by game server 1, class 1 by server 2, 3 to 11 by the same
    // number; -1 for a class without a server.
    static int ServerOfClass(int roomClass);
    // The class a game server (1..11) serves.
    static int ClassOfServer(int server);

    // Rooms of a class, empty for a class without rooms.
    const std::vector<DevRoom>& Rooms(int roomClass) const;
    DevRoom* Find(int roomClass, int roomId);

    // Seats `account` at `position` (0..8) or, with -1, at the first free seat.
    // Checked in this order: already seated or a seat number outside 0..8 or a
    // taken seat (Nothing), too few chips, too many, level, address limit, no
    // free seat (TableFull).
    static DevSitResult Sit(DevRoom& room, const DevAccount& account, std::string_view address, int position);
    // Frees the seat of `id` and keeps the player as a watcher; false without a seat.
    static bool Stand(DevRoom& room, std::string_view id);
    // Removes `id` from the room, seat and all.
    static void Leave(DevRoom& room, std::string_view id);

    // "ID$Level$name$Bet$PlayerCount$UserCount$TimeCount$"
    static std::string RoomRecord(const DevRoom& room);
    // The eleven "&" sub-fields of an occupied seat.
    static std::string SeatRecord(int seat, const DevSeat& occupant);
    // The eight "#" fields of a seat; an empty seat is "x" with no name.
    static std::vector<std::string> ShortSeatFields(int seat, const std::optional<DevSeat>& occupant);
    // Room fields shared by "ROOMJOIN" (from field 2) and "USERALLINFO" form 2 (from
    // field 13): id, class, name, stake, players, people, pot, state, N, seat records.
    static std::vector<std::string> RoomStateFields(const DevRoom& room);

  private:
    std::array<std::vector<DevRoom>, 12> mRooms;
};
