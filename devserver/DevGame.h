#pragma once

#include "DevAccounts.h"
#include "DevGameSettings.h"
#include "DevLobby.h"
#include "DevPeer.h"
#include "DevTable.h"
#include "DevTableTalk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Command handling of the first server and the eleven game servers. Runs on one
// thread only; the transport feeds it connections, lines and ticks.
class DevGame {
  public:
    explicit DevGame(DevGameSettings settings);

    void OnConnect(DevPeer& peer);
    void OnLine(DevPeer& peer, std::string_view line);
    void OnDisconnect(DevPeer& peer);
    // Keep-alive: sends "PING" to every connected client.
    void OnPingTick();
    // Advances the tables' hands to `now` (seconds on a clock that never goes back).
    void OnTick(double now);

    const DevGameSettings& Settings() const { return mSettings; }
    DevAccounts& Accounts() { return mAccounts; }
    DevLobby& Lobby() { return mLobby; }

    // Test switches. While server-full (or activating) is on, every sign-in on the
    // first server is refused with "SERVERFULL" (or "USERACTIVATING").
    void SetServerFull(bool on) { mServerFull = on; }
    void SetUserActivating(bool on) { mUserActivating = on; }
    // Sends one line to every connected client; returns how many got it.
    std::size_t SendAll(const std::string& line);
    // Changes an account's chips or level (also on its seat); false for an unknown id.
    bool SetMoney(std::string_view id, std::int64_t money);
    bool SetLevel(std::string_view id, int level);
    // Changes the display name of an account and of every seat `id` holds ("*":
    // every bot's), cleaned of record separators; false when nobody had it.
    // Clients see it in the next record that carries it (a room's seats, a ranking).
    bool SetName(std::string_view id, std::string_view name);
    // The account signed in on the most recent connection from `address`
    // that is still open; null when there is none.
    const DevAccount* LatestAccountAt(std::string_view address);
    // Tells the connection signed in as `id` its particulars ("USERINFO2"), as
    // after chips credited from elsewhere; false when it has none.
    bool SendUserInfo2(std::string_view id);
    // Marks a hand as running in a room (its state word becomes "RoomGameStart") or
    // ends it: stands and leaves asked for meanwhile then take effect. False for an
    // unknown room and for a room whose table is dealing a hand.
    bool SetHandRunning(int roomClass, int roomId, bool running);

    // -1, 0 or 1 as dotted version a is older than, equal to or newer than b. Parts
    // compare as numbers ("1.10" is newer than "1.9"); missing parts count as 0 and
    // a part that is not a number as 0.
    static int CompareVersions(std::string_view a, std::string_view b);

    // Field lists of the answers, exposed so their layout can be checked.
    std::vector<std::string> UserInfoFields(const DevAccount& account, std::int64_t freeChips) const;
    std::vector<std::string> UserAllInfoLobbyFields(const DevAccount& account) const;
    static std::string UserInfo2Line(const DevAccount& account);

    static std::string ServerName(int server);
    // Joins fields with "#" and terminates the command with "#".
    static std::string Join(const std::vector<std::string>& fields);
    static std::vector<std::string_view> Split(std::string_view line);
    // Field i of a split line, or empty past its end.
    static std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i);
    // The whole text as a decimal int, or nothing.
    static std::optional<int> ParseInt(std::string_view text);

  private:
    struct PeerState {
        DevPeer* Peer = nullptr;
        std::string AccountId; // empty until signed in
    };

    using FieldList = std::vector<std::string_view>;

    void HandleLogin(PeerState& state, const FieldList& fields);
    void HandleGameServerLogin(PeerState& state, DevAccount& account);
    void HandlePingReconnect(PeerState& state, const FieldList& fields);
    void HandleUserInfo2(PeerState& state);

    // Lobby and seat commands (DevGameLobby.cpp).
    void HandleRoomList(PeerState& state, const FieldList& fields);
    void HandleRoomJoin(PeerState& state, const FieldList& fields);
    void HandleSit(PeerState& state, const FieldList& fields, bool withPosition);
    void HandleStand(PeerState& state, const FieldList& fields);
    void HandleBackToLobby(PeerState& state, const FieldList& fields);
    void SendRoomList(DevPeer& peer, int roomClass);
    std::vector<std::string> UserAllInfoRoomFields(const DevAccount& account, const DevRoom& room) const;
    // The room the signed-in player of `state` is in, when it is `roomId` of
    // `roomClass` on this peer's server.
    DevRoom* CurrentRoom(PeerState& state, std::string_view roomId, std::string_view roomClass);
    // Every connected player in the room, `except` left out.
    void Broadcast(const DevRoom& room, const std::string& line, std::string_view except = {});
    void Stand(DevRoom& room, DevAccount& account);
    void LeaveRoom(DevRoom& room, DevAccount& account, DevPeer* leaver);
    // The account's peer on the game server of `roomClass`, if connected.
    DevPeer* PeerOf(std::string_view accountId, int server);
    void OnLeftGameServer(const PeerState& state);

    // Hand commands (DevGameHand.cpp): the player's requests to the room's table.
    void HandleHandRequest(PeerState& state, std::string_view command, const FieldList& fields);
    // A game master's look at a room (GMRESULT) or its tool there switched on or
    // off (GMTOOLOK); both answer with "GMRESULT" and the room's state.
    void HandleGameMaster(PeerState& state, std::string_view command, const FieldList& fields);
    DevTable& TableOf(const DevRoom& room);
    void Deliver(const DevRoom& room, DevTable& table);

    // Chat and gestures (DevGameSocial.cpp): relayed after the sender check; the bots' talk.
    void HandleSocial(PeerState& state, std::string_view command, const FieldList& fields);
    DevTableTalk& TalkOf(const DevRoom& room);
    void TickTalk(const DevRoom& room);

    DevGameSettings mSettings;
    DevAccounts mAccounts;
    DevLobby mLobby;
    std::map<std::uint64_t, PeerState> mPeers;
    bool mServerFull = false;
    bool mUserActivating = false;
    std::map<std::pair<int, int>, DevTable> mTables;     // by class and room id
    std::map<std::pair<int, int>, bool> mGameMasterTool; // a game master's tool switched on, by room
    std::map<std::pair<int, int>, DevTableTalk> mTalk;
    double mNow = 0;
};
