/*
 * Speaks the '#'-separated line protocol of the first server (number 0) and of the game servers.
 * OnConnect registers a peer in mPeers, OnLine splits each of its lines and picks a handler by the
 * command word, and OnDisconnect takes the peer out again. LOGIN ties a connection to an account
 * through AccountId; an empty AccountId means the connection speaks for nobody. Accounts and rooms
 * are shared by all the servers, so a seat taken on a game server is still known when the player
 * signs in again elsewhere.
 */
#include "DevGame.h"

#include "DevArtTheme.h"
#include "DevLog.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// The last index is 41, the tenth artwork slot (32 + 9), so the count has to grow together with
// DevArtTheme::Slots.
constexpr int UserInfoFieldCount = 42;
constexpr int UserAllInfoLobbyFieldCount = 13;

} // namespace

// mAccounts is built from mSettings, not from the moved-from parameter, so mSettings must stay
// declared before mAccounts in the class.
DevGame::DevGame(DevGameSettings settings)
    : mSettings(std::move(settings)), mAccounts(mSettings.StartingChips, mSettings.WelcomeChips) {
    mAccounts.SetStartingLevel(mSettings.StartingLevel);
}

std::string DevGame::ServerName(int server) {
    return server == 0 ? std::string("first") : "game" + std::to_string(server);
}

// Puts a '#' after every field, the last one included: {"A", "", "B"} becomes "A##B#". Empty
// fields keep their place, which lets the field builders leave gaps.
std::string DevGame::Join(const std::vector<std::string>& fields) {
    std::string out;
    for (const auto& field : fields) {
        out += field;
        out += '#';
    }
    return out;
}

// Lets handlers read an optional field of a short line as empty text instead of indexing past the
// end.
std::string_view DevGame::FieldAt(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

// Accepts only a complete int: "12" gives 12, while "", "12x" and a value too large for int give
// no result, so a bad field can be told from a real 0.
std::optional<int> DevGame::ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns at least one field, even for an empty line, which is why OnLine may call front()
// unchecked. A trailing '#' adds an empty field: "LOGIN#a#" gives "LOGIN", "a" and "". The fields
// are views into the line and must not outlive it.
std::vector<std::string_view> DevGame::Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find('#', start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

void DevGame::OnConnect(DevPeer& peer) {
    // The entry holds a plain pointer to the peer and no account yet. OnDisconnect has to run
    // before the peer is destroyed, or the loops over mPeers would use a dead pointer.
    mPeers[peer.PeerId()] = PeerState{&peer, {}};
    peer.Send(peer.Server() == 0 ? std::string("LOGIN") : "GAMESERVER" + std::to_string(peer.Server()));
}

void DevGame::OnDisconnect(DevPeer& peer) {
    auto it = mPeers.find(peer.PeerId());
    if (it == mPeers.end()) return;
    // Copied because the erase below destroys the entry while its AccountId is still needed.
    // Erasing first means the departing peer is no longer in mPeers when its room is dealt with.
    const PeerState state = it->second;
    mPeers.erase(it);
    OnLeftGameServer(state);
}

void DevGame::OnPingTick() {
    for (auto& [id, state] : mPeers)
        state.Peer->Send("PING");
}

std::size_t DevGame::SendAll(const std::string& line) {
    for (auto& [id, state] : mPeers)
        state.Peer->Send(line);
    return mPeers.size();
}

// Compares dotted versions part by part as numbers and returns -1, 0 or 1. "1.10" is newer than
// "1.9" because 10 > 9, and "1.2" equals "1.2.0" because an exhausted side supplies zeros.
int DevGame::CompareVersions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& rest) -> std::int64_t {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part that is empty, negative, too large or not entirely digits counts as 0, so "1.x"
        // compares like "1.0".
        return ec == std::errc{} && end == part.data() + part.size() && value >= 0 ? value : 0;
    };
    while (!a.empty() || !b.empty()) {
        const std::int64_t x = next(a);
        const std::int64_t y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void DevGame::OnLine(DevPeer& peer, std::string_view line) {
    auto it = mPeers.find(peer.PeerId());
    if (it == mPeers.end()) return;
    PeerState& state = it->second;
    const auto fields = Split(line);
    const std::string_view command = fields.front();
    // Room, seat, chat and hand commands are accepted only on a game server; on the first server
    // they fall through to the warning at the end.
    const bool onGameServer = peer.Server() != 0;

    if (command == "LOGIN") {
        HandleLogin(state, fields);
    } else if (command == "PINGRECONNECT") {
        HandlePingReconnect(state, fields);
    } else if (command == "PING" || command == "DISCONNECT") {
        // PING: the client's answer to our keep-alive; receiving it is all that matters.
        // DISCONNECT: the client acknowledges a "DISCONNECT"; it stays connected and signs in again later.
    } else if (command == "QUITGAME") {
        // A player who quits gives the seat up; only a lost connection keeps it.
        if (DevAccount* account = mAccounts.Find(state.AccountId);
            account && onGameServer && account->RoomId >= 0) {
            if (DevRoom* room = mLobby.Find(account->RoomClass, account->RoomId))
                LeaveRoom(*room, *account, nullptr);
        }
        // The close comes after the seat is given up, because OnLeftGameServer treats the end of a
        // connection that still has a seat as a loss and holds the seat.
        peer.Close(1000, "bye");
    } else if (command == "USERINFO2") {
        HandleUserInfo2(state);
    } else if (onGameServer && command == "ROOMLIST") {
        HandleRoomList(state, fields);
    } else if (onGameServer && command == "ROOMJOIN") {
        HandleRoomJoin(state, fields);
    } else if (onGameServer && (command == "SIT" || command == "SITPOSITION")) {
        HandleSit(state, fields, command == "SITPOSITION");
    } else if (onGameServer && command == "STAND") {
        HandleStand(state, fields);
    } else if (onGameServer && command == "BACKTOLOBBY") {
        HandleBackToLobby(state, fields);
    } else if (onGameServer && (command == "GMRESULT" || command == "GMTOOLOK")) {
        HandleGameMaster(state, command, fields);
    } else if (onGameServer &&
               (command == "CHAT" || command == "EMOTION" || command == "TICKER" || command == "GIFT")) {
        HandleSocial(state, command, fields);
    } else if (onGameServer && (command == "ROOMTURNACTION" || command == "ROOMREMAINONE" ||
                                command == "GAMETYPE" || command == "ROOMSHOW1DECK")) {
        HandleHandRequest(state, command, fields);
    } else {
        DevLog()->warn("[{}] ignored unknown command '{}'", ServerName(peer.Server()), command);
    }
}

// Signs a connection in. The version, full and activating checks apply to the first server alone,
// so a player reconnecting to a game server is not stopped by them. Once the account is known, its
// stale room is cleared, and only then is the reply built, since the replies depend on RoomId and
// RoomClass.
void DevGame::HandleLogin(PeerState& state, const FieldList& fields) {
    DevPeer& peer = *state.Peer;
    const std::string_view id = fields.size() > 1 ? fields[1] : std::string_view{};
    const std::string_view name = fields.size() > 2 ? fields[2] : std::string_view{};
    if (peer.Server() == 0) {
        // The first server's sign-in carries the client's version in field 3.
        const std::string_view version = fields.size() > 3 ? fields[3] : std::string_view{};
        // A missing version is empty and compares as 0, so it is older than any minimum with a
        // non-zero part.
        if (CompareVersions(version, mSettings.MinVersion) < 0) {
            DevLog()->info("[first] version '{}' is older than {}", version, mSettings.MinVersion);
            peer.Send("OLDVERSION");
            return;
        }
        if (mServerFull) {
            peer.Send("SERVERFULL");
            return;
        }
        if (mUserActivating) {
            peer.Send("USERACTIVATING");
            return;
        }
    }
    DevSignIn signIn = mAccounts.SignIn(id, name);
    if (signIn.Account == nullptr) {
        // Nothing is sent to the client and the connection stays open; AccountId is left as it
        // was.
        DevLog()->warn("[{}] sign-in refused: unusable identity '{}'", ServerName(peer.Server()), id);
        return;
    }
    DevAccount& account = *signIn.Account;
    state.AccountId = account.Id;
    // Forget a room that no longer holds the player.
    if (account.RoomId >= 0) {
        // An account can outlast its place in a room, so the room itself is asked. Both numbers go
        // back to -1 together, because they are used as a pair to look the room up.
        const DevRoom* room = mLobby.Find(account.RoomClass, account.RoomId);
        if (room == nullptr || !room->Contains(account.Id)) account.RoomId = account.RoomClass = -1;
    }
    if (peer.Server() == 0) {
        peer.Send(Join(UserInfoFields(account, signIn.FreeChips)));
        if (mSettings.ShopVisible) peer.Send("SHOPVISIBLE#1#");
    } else {
        HandleGameServerLogin(state, account);
    }
}

void DevGame::HandleGameServerLogin(PeerState& state, DevAccount& account) {
    DevPeer& peer = *state.Peer;
    // A second connection of the same player replaces the first: the old one no
    // longer speaks for the account, so its end takes nothing away.
    for (auto& [id, other] : mPeers) {
        if (&other != &state && other.AccountId == account.Id) other.AccountId.clear();
    }
    // The room the player is held in decides, not the room the client names: a
    // client that reconnects from its watchdog names no room.
    const int serverClass = DevLobby::ClassOfServer(peer.Server());
    // HandleLogin has just cleared any room that no longer holds the player, so an id of 0 or more
    // means the player is still in it. Room 0 counts as a room; -1 means none.
    if (account.RoomId >= 0) {
        DevRoom* room = mLobby.Find(account.RoomClass, account.RoomId);
        if (room != nullptr && account.RoomClass == serverClass) {
            DevLog()->info("[{}] {} returns to room {}", ServerName(peer.Server()), account.Id, room->Id);
            // The room reply replaces the lobby reply and the room list, so the return must stay.
            peer.Send(Join(UserAllInfoRoomFields(account, *room)));
            return;
        }
        // Signing in on another class's server gives the old room up.
        if (room != nullptr) LeaveRoom(*room, account, nullptr);
    }
    peer.Send(Join(UserAllInfoLobbyFields(account)));
    SendRoomList(peer, serverClass);
}

// Decides what the end of a connection means for the player's room: a seated player keeps the
// seat, one in the room without a seat leaves it. A connection whose AccountId was cleared by a
// newer sign-in stops at the first check and so cannot pull the player out of the room.
void DevGame::OnLeftGameServer(const PeerState& state) {
    if (state.AccountId.empty() || state.Peer->Server() == 0) return;
    DevAccount* account = mAccounts.Find(state.AccountId);
    if (account == nullptr || account->RoomId < 0) return;
    // Only the server that runs the room's class may end the stay; a connection closing on another
    // game server changes nothing.
    if (DevLobby::ServerOfClass(account->RoomClass) != state.Peer->Server()) return;
    DevRoom* room = mLobby.Find(account->RoomClass, account->RoomId);
    if (room == nullptr) return;
    if (room->SeatOf(account->Id) >= 0) {
        // A lost connection keeps the seat: the player comes back to it at the next sign-in.
        DevLog()->info("[{}] {} lost the connection, seat held in room {}", ServerName(state.Peer->Server()),
                       account->Id, room->Id);
        return;
    }
    LeaveRoom(*room, *account, nullptr);
}

void DevGame::HandlePingReconnect(PeerState& state, const FieldList& fields) {
    const std::string_view n = fields.size() > 1 ? fields[1] : std::string_view{};
    // Echoes the client's field back unchanged, so "PINGRECONNECT#7" is answered with
    // "PINGRECONNECT#7#". Without a field the answer is "PINGRECONNECT##".
    state.Peer->Send("PINGRECONNECT#" + std::string(n) + "#");
}

// The position gives each number its meaning, so the order is part of the protocol. An account
// with the default values of DevAccount gives "USERINFO2#1#0#0#0#100#0#0#0#".
std::string DevGame::UserInfo2Line(const DevAccount& account) {
    return Join({"USERINFO2", std::to_string(account.Level), std::to_string(account.Money),
                 std::to_string(account.MoneyMax), std::to_string(account.Exp),
                 std::to_string(account.ExpMax), std::to_string(account.GamesCount),
                 std::to_string(account.GamesWin), std::to_string(account.GamesLose)});
}

void DevGame::HandleUserInfo2(PeerState& state) {
    const DevAccount* account = mAccounts.Find(state.AccountId);
    if (account == nullptr) return;
    state.Peer->Send(UserInfo2Line(*account));
}

// Sends the current figures to every connection signed in as this account, on whichever server.
// False means that the account is unknown or that no connection speaks for it.
bool DevGame::SendUserInfo2(std::string_view id) {
    const DevAccount* account = mAccounts.Find(id);
    if (account == nullptr) return false;
    bool sent = false;
    for (auto& [peerId, state] : mPeers) {
        if (state.AccountId != id) continue;
        state.Peer->Send(UserInfo2Line(*account));
        sent = true;
    }
    return sent;
}

// Changes the account and, for a seated player, the copy of the chips in the seat; updating one
// alone would let the two drift apart. It sends nothing itself: clients hear of the change through
// a message such as the one from SendUserInfo2.
bool DevGame::SetMoney(std::string_view id, std::int64_t money) {
    DevAccount* account = mAccounts.Find(id);
    if (account == nullptr) return false;
    account->Money = money;
    // The maximum only rises: with a maximum of 5000, setting 3000 leaves it at 5000, while
    // setting 8000 lifts it to 8000.
    account->MoneyMax = std::max(account->MoneyMax, money);
    if (DevRoom* room = mLobby.Find(account->RoomClass, account->RoomId)) {
        const int seat = room->SeatOf(id);
        if (seat >= 0) room->Seats[static_cast<std::size_t>(seat)]->Money = money;
    }
    return true;
}

// The seat carries its own copy of the level, so it is updated along with the account, as in
// SetMoney.
bool DevGame::SetLevel(std::string_view id, int level) {
    DevAccount* account = mAccounts.Find(id);
    if (account == nullptr) return false;
    account->Level = level;
    if (DevRoom* room = mLobby.Find(account->RoomClass, account->RoomId)) {
        const int seat = room->SeatOf(id);
        if (seat >= 0) room->Seats[static_cast<std::size_t>(seat)]->Level = level;
    }
    return true;
}

// Renames an account and every seat with that id, or every bot when the id is "*". Seats are
// searched in all rooms because bots have no account to lead to their room. True means that at
// least one account or seat was changed.
bool DevGame::SetName(std::string_view id, std::string_view name) {
    const std::string clean = DevAccounts::CleanName(name);
    bool known = false;
    if (DevAccount* account = id == "*" ? nullptr : mAccounts.Find(id)) {
        account->Name = clean;
        known = true;
    }
    for (int roomClass = 0; roomClass <= 11; ++roomClass)
        for (const DevRoom& listed : mLobby.Rooms(roomClass))
            if (DevRoom* room = mLobby.Find(roomClass, listed.Id))
                for (auto& seat : room->Seats)
                    if (seat && (id == "*" ? seat->IsBot : seat->Id == id)) {
                        seat->Name = clean;
                        known = true;
                    }
    return known;
}

// Finds the account behind a network address. When several signed-in connections share the
// address, the highest PeerId wins: of 4 and 9, the account of 9 is returned. Connections without
// an account are skipped, and the result is null when none is left.
const DevAccount* DevGame::LatestAccountAt(std::string_view address) {
    const PeerState* latest = nullptr;
    for (const auto& [id, state] : mPeers) {
        if (state.AccountId.empty() || state.Peer->Address() != address) continue;
        if (!latest || id > latest->Peer->PeerId()) latest = &state;
    }
    return latest ? mAccounts.Find(latest->AccountId) : nullptr;
}

std::vector<std::string> DevGame::UserInfoFields(const DevAccount& account, std::int64_t freeChips) const {
    // All fields start empty, and those not set below are sent empty so that the later ones keep
    // their positions.
    std::vector<std::string> f(UserInfoFieldCount);
    f[0] = "USERINFO";
    f[1] = account.PlayerId;
    // A player in no room is sent as "-1" in both fields, the values HandleLogin restores for a
    // stale room.
    f[4] = std::to_string(account.Level);
    f[5] = std::to_string(account.Money);
    f[6] = std::to_string(account.MoneyMax);
    f[7] = std::to_string(account.Exp);
    f[8] = std::to_string(account.ExpMax);
    f[9] = std::to_string(account.GamesCount);
    f[10] = std::to_string(account.GamesWin);
    f[11] = std::to_string(account.GamesLose);
    f[15] = "0"; // not shutting down
    f[18] = std::to_string(freeChips);
    f[19] = std::to_string(account.RoomId);
    f[20] = std::to_string(account.RoomClass);
    // The addresses start at field 21 and the artwork at 32, which leaves room for at most 11
    // servers.
    for (int n = 0; n < DevGameSettings::GameServerCount; ++n)
        f[21 + n] = mSettings.GameServerUrls[n];
    // Fields 32 to 41, in the order of the slots; "0" tells the client to keep
    // its built-in picture for the slot.
    for (std::size_t i = 0; i < DevArtTheme::Slots.size(); ++i) {
        // With a base address set, slot 0 puts the base followed by "/art/ads.png" in field 32,
        // and the last slot, "dealer", lands in field 41.
        f[32 + i] = mSettings.ArtBaseUrl.empty()
                        ? "0"
                        : mSettings.ArtBaseUrl + "/art/" + DevArtTheme::Slots[i].Name + ".png";
    }
    return f;
}

// Builds the sign-in reply for a player who is in no room. The figures run in the same order as in
// UserInfoFields but start at field 5 instead of 4, because the extra "1" in field 1 shifts them
// by one. Fields 3 and 4 stay empty, so for player id 7 at level 1 the line begins
// "USERALLINFO#1#7###1#".
std::vector<std::string> DevGame::UserAllInfoLobbyFields(const DevAccount& account) const {
    std::vector<std::string> f(UserAllInfoLobbyFieldCount);
    f[0] = "USERALLINFO";
    f[1] = "1";
    f[2] = account.PlayerId;
    f[5] = std::to_string(account.Level);
    f[6] = std::to_string(account.Money);
    f[7] = std::to_string(account.MoneyMax);
    f[8] = std::to_string(account.Exp);
    f[9] = std::to_string(account.ExpMax);
    f[10] = std::to_string(account.GamesCount);
    f[11] = std::to_string(account.GamesWin);
    f[12] = std::to_string(account.GamesLose);
    return f;
}
