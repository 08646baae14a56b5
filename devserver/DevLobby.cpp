/*
 * Builds a fixed set of rooms from a table of class plans and applies the rules for sitting,
 * standing and leaving. The constructor fills mRooms once, indexed by class, and no room is added
 * or removed afterwards, so a pointer from Find stays good as long as the lobby does. Callers look
 * up a room, hand it to the static seat methods and turn its state into text with the record
 * methods. A player is either seated or watching: sitting takes the id out of the watchers and
 * standing puts it back.
 */
#include "DevLobby.h"

#include "DevBots.h"

#include <algorithm>

namespace {

// One row per class with rooms. Stakes rise along the lobby's buttons: three
// cards 3, 0, 1, 4, 5; two cards 6 to 9; then the one-card game.
// Every room of a class carries the class's name (an index into the client's
// room-name table); a class whose name promises fast turns deals only those.
// Each game has a first class open from level 1 without a ceiling, so every
// bankroll that covers the game's smallest room has a table: a class's ceiling
// only sends the rich on to that open class.
struct ClassPlan {
    // Indexes mRooms directly, so it must stay within 0 to 11.
    int Class;
    std::int64_t BaseBet;
    int MinLevel;
    std::int64_t MaxMoney;
    int Name;
    bool FastOnly;
};

constexpr std::array<ClassPlan, 10> Plans = {{
    {3, 100, 1, 200000, 0, false}, // Beginners
    {0, 500, 1, 0, 1, false},      // Gamblers
    {1, 5000, 10, 0, 2, false},    // Masters
    {4, 20000, 15, 0, 3, false},   // High Rollers
    {5, 100000, 20, 0, 4, false},  // Tycoons
    {6, 200, 1, 500000, 6, false}, // Two-Card
    {7, 2000, 1, 0, 7, true},      // Two-Card Fast
    {8, 20000, 10, 0, 8, false},   // Two-Card Masters
    {9, 100000, 15, 0, 9, false},  // Two-Card VIP
    {11, 1000, 1, 0, 11, false},   // One-Card
}};

// Multipliers of BaseBet, one per room. Class 3 starts at 100, so its rooms play for 100, 100,
// 200, 200, 500, 500, 1000 and 1000. The equal neighbours meet the alternating turn times in the
// constructor: a stake gets one quick and one slow room unless the class is FastOnly.
constexpr std::array<int, DevLobby::RoomsPerClass> BetSteps = {1, 1, 2, 2, 5, 5, 10, 10};

} // namespace

int DevRoom::PlayerCount() const {
    return static_cast<int>(
        std::count_if(Seats.begin(), Seats.end(), [](const auto& s) { return s.has_value(); }));
}

int DevRoom::SeatOf(std::string_view id) const {
    for (int seat = 0; seat < SeatCount; ++seat) {
        const auto& occupant = Seats[static_cast<std::size_t>(seat)];
        if (occupant && occupant->Id == id) return seat;
    }
    return -1;
}

DevLobby::DevLobby() {
    for (const ClassPlan& plan : Plans) {
        auto& rooms = mRooms[static_cast<std::size_t>(plan.Class)];
        for (int i = 0; i < RoomsPerClass; ++i) {
            DevRoom room;
            room.Class = plan.Class;
            // Class 3 gets ids 301 to 308, class 11 gets 1101 to 1108 and class 0 plain 1 to 8.
            // More than 100 rooms per class would collide with the ids of the next class.
            room.Id = plan.Class * 100 + i + 1;
            room.NameIndex = plan.Name;
            room.Bet = plan.BaseBet * BetSteps[static_cast<std::size_t>(i)];
            // Groups as (FastOnly || i % 2 == 0) ? 12 : 20, so even rooms are quick in every
            // class.
            room.TimeCount = plan.FastOnly || i % 2 == 0 ? 12 : 20;
            room.MinLevel = plan.MinLevel;
            room.MaxMoney = plan.MaxMoney;
            // The last room of each class takes one player per network address.
            room.SeatsPerAddress = i == RoomsPerClass - 1 ? 1 : 0;
            // Comes after the stake and limits are set, so the bots join a fully configured room.
            DevBots::Populate(room, i);
            rooms.push_back(std::move(room));
        }
    }
}

bool DevLobby::IsLobbyClass(int roomClass) {
    return std::any_of(Plans.begin(), Plans.end(), [&](const ClassPlan& p) { return p.Class == roomClass; });
}

// Class 2 gives -1 because server 2 belongs to class 1. Class 10 has a server number although it
// has no rooms.
int DevLobby::ServerOfClass(int roomClass) {
    if (roomClass == 0) return 1;
    if (roomClass == 1) return 2;
    if (roomClass >= 3 && roomClass <= 11) return roomClass;
    return -1;
}

int DevLobby::ClassOfServer(int server) {
    if (server == 1) return 0;
    if (server == 2) return 1;
    if (server >= 3 && server <= 11) return server;
    return -1;
}

const std::vector<DevRoom>& DevLobby::Rooms(int roomClass) const {
    // Lets the method return a reference even for a class number outside the array.
    static const std::vector<DevRoom> none;
    if (roomClass < 0 || roomClass >= static_cast<int>(mRooms.size())) return none;
    return mRooms[static_cast<std::size_t>(roomClass)];
}

DevRoom* DevLobby::Find(int roomClass, int roomId) {
    if (roomClass < 0 || roomClass >= static_cast<int>(mRooms.size())) return nullptr;
    auto& rooms = mRooms[static_cast<std::size_t>(roomClass)];
    auto it = std::find_if(rooms.begin(), rooms.end(), [&](const DevRoom& r) { return r.Id == roomId; });
    return it == rooms.end() ? nullptr : &*it;
}

DevSitResult DevLobby::Sit(DevRoom& room, const DevAccount& account, std::string_view address, int position) {
    if (room.SeatOf(account.Id) >= 0) return {DevSitCode::Nothing};
    if (position < -1 || position >= DevRoom::SeatCount) return {DevSitCode::Nothing};
    // A taken seat is refused with Nothing while another seat is free. On a full table the request
    // goes on through the checks below and ends as TableFull, unless one of them refuses it first.
    if (position >= 0 && room.Seats[static_cast<std::size_t>(position)] &&
        room.PlayerCount() < DevRoom::SeatCount)
        return {DevSitCode::Nothing};
    // A stake of 200 asks for 2000 chips. Both money limits are inclusive: exactly 2000, or
    // exactly MaxMoney, is admitted.
    if (account.Money < room.MinMoney()) return {DevSitCode::TooFewChips};
    if (room.MaxMoney > 0 && account.Money > room.MaxMoney) return {DevSitCode::TooManyChips};
    if (account.Level < room.MinLevel) return {DevSitCode::Level};
    if (room.SeatsPerAddress > 0 && !address.empty()) {
        // The player is not seated yet, so with a limit of 1 a single match is enough to refuse.
        const auto sameAddress = std::count_if(room.Seats.begin(), room.Seats.end(), [&](const auto& s) {
            return s && !s->IsBot && s->Address == address;
        });
        if (sameAddress >= room.SeatsPerAddress) return {DevSitCode::AddressLimit};
    }
    int seat = position;
    if (seat < 0) {
        for (int s = 0; s < DevRoom::SeatCount && seat < 0; ++s)
            if (!room.Seats[static_cast<std::size_t>(s)]) seat = s;
    }
    // The seat is still -1 when the search found no gap. A requested seat can be occupied here
    // only if the table is full.
    if (seat < 0 || room.Seats[static_cast<std::size_t>(seat)]) return {DevSitCode::TableFull};

    // The seat holds its own copy of the chips and level, so a later change to the account has to
    // be written here too. Bet and State keep their defaults, which leaves the newcomer waiting.
    DevSeat occupant;
    occupant.Id = account.Id;
    occupant.Name = account.Name;
    occupant.Level = account.Level;
    occupant.Money = account.Money;
    occupant.Address = std::string(address);
    room.Seats[static_cast<std::size_t>(seat)] = std::move(occupant);
    room.Watchers.erase(account.Id);
    return {DevSitCode::Seated, seat};
}

// The view must not point at the Id inside the seat, because the reset destroys that string before
// id is read again. A pending stand is settled here, while a pending leave stays recorded.
bool DevLobby::Stand(DevRoom& room, std::string_view id) {
    const int seat = room.SeatOf(id);
    if (seat < 0) return false;
    room.Seats[static_cast<std::size_t>(seat)].reset();
    room.Watchers.emplace(id);
    room.PendingStand.erase(std::string(id));
    return true;
}

void DevLobby::Leave(DevRoom& room, std::string_view id) {
    const int seat = room.SeatOf(id);
    if (seat >= 0) room.Seats[static_cast<std::size_t>(seat)].reset();
    // The sets' erase needs a real string as its key; the same view rule as in Stand applies,
    // since the seat is already cleared.
    const std::string key(id);
    room.Watchers.erase(key);
    room.PendingStand.erase(key);
    room.PendingLeave.erase(key);
}

// With four seated and one watching, room 303 gives "303$3$0$200$4$5$12$": the user count includes
// the players.
std::string DevLobby::RoomRecord(const DevRoom& room) {
    return std::to_string(room.Id) + "$" + std::to_string(room.Class) + "$" + std::to_string(room.NameIndex) +
           "$" + std::to_string(room.Bet) + "$" + std::to_string(room.PlayerCount()) + "$" +
           std::to_string(room.UserCount()) + "$" + std::to_string(room.TimeCount) + "$";
}

std::string DevLobby::SeatRecord(int seat, const DevSeat& o) {
    // No hand is dealt between sign-ins, so no seat shows cards.
    return std::to_string(seat) + "&" + o.Id + "&" + o.Name + "&" + std::to_string(o.Level) + "&" +
           std::to_string(o.Money) + "&" + std::to_string(o.Bet) + "&" + o.State + "&" + o.SubState +
           "&x&x&x";
}

std::vector<std::string> DevLobby::ShortSeatFields(int seat, const std::optional<DevSeat>& o) {
    // An empty seat still yields eight entries, so the fields after it keep their positions.
    if (!o) return {std::to_string(seat), "x", "", "0", "0", "0", "", ""};
    return {std::to_string(seat),   o->Id,    o->Name,    std::to_string(o->Level), std::to_string(o->Money),
            std::to_string(o->Bet), o->State, o->SubState};
}

std::vector<std::string> DevLobby::RoomStateFields(const DevRoom& room) {
    // The player count appears twice: the last of these nine fields tells the reader how many seat
    // records follow. With three seats taken the result has twelve entries.
    std::vector<std::string> f = {std::to_string(room.Id),
                                  std::to_string(room.Class),
                                  std::to_string(room.NameIndex),
                                  std::to_string(room.Bet),
                                  std::to_string(room.PlayerCount()),
                                  std::to_string(room.UserCount()),
                                  std::to_string(room.Pot),
                                  room.State,
                                  std::to_string(room.PlayerCount())};
    for (int seat = 0; seat < DevRoom::SeatCount; ++seat) {
        const auto& occupant = room.Seats[static_cast<std::size_t>(seat)];
        if (occupant) f.push_back(SeatRecord(seat, *occupant));
    }
    return f;
}
