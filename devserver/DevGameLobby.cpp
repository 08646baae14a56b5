// Room and seat commands of the game servers.

#include "DevGame.h"

#include "DevLog.h"

#include <charconv>
#include <optional>

namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

// Builds the command name, the number of rooms and then one record per room, so two rooms give
// "ROOMLIST#2#" followed by two records. The count tells the reader how many records to expect.
void DevGame::SendRoomList(DevPeer& peer, int roomClass) {
    std::vector<std::string> f = {"ROOMLIST"};
    const auto& rooms = mLobby.Rooms(roomClass);
    f.push_back(std::to_string(rooms.size()));
    for (const DevRoom& room : rooms)
        f.push_back(DevLobby::RoomRecord(room));
    peer.Send(Join(f));
}

void DevGame::HandleRoomList(PeerState& state, const FieldList& fields) {
    if (state.AccountId.empty()) return;
    const int served = DevLobby::ClassOfServer(state.Peer->Server());
    // The class asked for matters only for the warning; the answer is built from the class this
    // server serves.
    const auto asked = DevGame::ParseInt(DevGame::FieldAt(fields, 1));
    if (asked && *asked != served) {
        DevLog()->warn("[{}] room list of class {} asked on the server of class {}",
                       ServerName(state.Peer->Server()), *asked, served);
    }
    // A server knows only its own class's rooms.
    SendRoomList(*state.Peer, served);
}

std::vector<std::string> DevGame::UserAllInfoRoomFields(const DevAccount& account,
                                                        const DevRoom& room) const {
    std::vector<std::string> f = UserAllInfoLobbyFields(account);
    // Reuses the lobby layout: field 1 is overwritten with "2" to mark the room form, and the
    // room's state is appended. A change to the position of that field in UserAllInfoLobbyFields
    // must be followed here.
    f[1] = "2";
    Append(f, DevLobby::RoomStateFields(room));
    return f;
}

DevPeer* DevGame::PeerOf(std::string_view accountId, int server) {
    for (auto& [id, state] : mPeers) {
        // The server is compared as well, because one account may be signed in on several servers
        // at the same time.
        if (state.AccountId == accountId && state.Peer->Server() == server) return state.Peer;
    }
    return nullptr;
}

void DevGame::Broadcast(const DevRoom& room, const std::string& line, std::string_view except) {
    const int server = DevLobby::ServerOfClass(room.Class);
    for (auto& [id, state] : mPeers) {
        // Connections that have not signed in are skipped first. The default empty `except`
        // therefore excludes nobody who is signed in.
        if (state.AccountId.empty() || state.AccountId == except || state.Peer->Server() != server) continue;
        if (room.Contains(state.AccountId)) state.Peer->Send(line);
    }
}

// Resolves the room a client names, and returns null unless the account's own record, this peer's
// server and the room's list of occupants all agree. A non-null result also proves that the
// account exists, which lets callers dereference mAccounts.Find without another check.
DevRoom* DevGame::CurrentRoom(PeerState& state, std::string_view roomId, std::string_view roomClass) {
    DevAccount* account = mAccounts.Find(state.AccountId);
    const auto id = DevGame::ParseInt(roomId);
    const auto cls = DevGame::ParseInt(roomClass);
    if (account == nullptr || !id || !cls) return nullptr;
    if (account->RoomId != *id || account->RoomClass != *cls) return nullptr;
    if (DevLobby::ServerOfClass(*cls) != state.Peer->Server()) return nullptr;
    DevRoom* room = mLobby.Find(*cls, *id);
    return room != nullptr && room->Contains(account->Id) ? room : nullptr;
}

void DevGame::HandleRoomJoin(PeerState& state, const FieldList& fields) {
    DevAccount* account = mAccounts.Find(state.AccountId);
    const auto id = DevGame::ParseInt(DevGame::FieldAt(fields, 1));
    const auto cls = DevGame::ParseInt(DevGame::FieldAt(fields, 2));
    if (account == nullptr || !id || !cls || DevLobby::ServerOfClass(*cls) != state.Peer->Server()) return;
    DevRoom* room = mLobby.Find(*cls, *id);
    if (room == nullptr) {
        DevLog()->warn("[{}] no room {} in class {}", ServerName(state.Peer->Server()), *id, *cls);
        return;
    }
    // A player is in one room at a time, so a join elsewhere first leaves the old room. No peer is
    // passed, so the player gets no BACKTOLOBBY line of their own; the ROOMJOIN answer follows
    // instead.
    if (account->RoomId >= 0 && (account->RoomId != room->Id || account->RoomClass != room->Class)) {
        if (DevRoom* old = mLobby.Find(account->RoomClass, account->RoomId))
            LeaveRoom(*old, *account, nullptr);
    }
    // Joining the room one is already in sends its state again but adds no watcher and announces
    // nothing to the others.
    const bool arriving = !room->Contains(account->Id);
    if (arriving) room->Watchers.insert(account->Id);
    account->RoomId = room->Id;
    account->RoomClass = room->Class;

    std::vector<std::string> f = {"ROOMJOIN", "1"};
    Append(f, DevLobby::RoomStateFields(*room));
    state.Peer->Send(Join(f));
    // Sent after the insert, so the count includes the newcomer, who is left out because ROOMJOIN
    // has just described the room to them.
    if (arriving) Broadcast(*room, Join({"PLAYERCOUNT", std::to_string(room->UserCount())}), account->Id);
}

void DevGame::HandleSit(PeerState& state, const FieldList& fields, bool withPosition) {
    DevRoom* room = CurrentRoom(state, DevGame::FieldAt(fields, 1), DevGame::FieldAt(fields, 2));
    if (room == nullptr) {
        state.Peer->Send("SIT#2#");
        return;
    }
    // Stays -1 when the command carries no position; a command that should carry one but has no
    // readable number is refused with code 2.
    int position = -1;
    if (withPosition) {
        const auto asked = DevGame::ParseInt(DevGame::FieldAt(fields, 3));
        if (!asked) {
            state.Peer->Send("SIT#2#");
            return;
        }
        position = *asked;
    }
    DevAccount& account = *mAccounts.Find(state.AccountId);
    const DevSitResult result = DevLobby::Sit(*room, account, state.Peer->Address(), position);
    if (result.Code != DevSitCode::Seated) {
        // The refusal goes to the asking player alone, with the numeric value of the result code
        // as the answer's first field.
        state.Peer->Send("SIT#" + std::to_string(static_cast<int>(result.Code)) + "#");
        return;
    }
    std::vector<std::string> f = {"SIT", "1", std::to_string(room->PlayerCount()), room->State};
    Append(f, DevLobby::ShortSeatFields(result.Seat, room->Seats[static_cast<std::size_t>(result.Seat)]));
    // Success goes to the whole room, the new player included, so this line is also the answer to
    // the request.
    Broadcast(*room, Join(f));
}

void DevGame::Stand(DevRoom& room, DevAccount& account) {
    // The seat number is read before standing up, because it is needed for the announcement and
    // can no longer be looked up once the seat is free.
    const int seat = room.SeatOf(account.Id);
    if (!DevLobby::Stand(room, account.Id)) return;
    std::vector<std::string> f = {"STAND", "1", std::to_string(room.PlayerCount())};
    Append(f, DevLobby::ShortSeatFields(seat, std::nullopt));
    Broadcast(room, Join(f));
}

void DevGame::HandleStand(PeerState& state, const FieldList& fields) {
    DevRoom* room = CurrentRoom(state, DevGame::FieldAt(fields, 1), DevGame::FieldAt(fields, 2));
    if (room == nullptr || room->SeatOf(state.AccountId) < 0) return;
    // A seat is not vacated in the middle of a hand. The wish is recorded, the player is told with
    // code 2, and SetHandRunning carries it out when it ends the hand.
    if (room->IsHandRunning()) {
        room->PendingStand.insert(state.AccountId);
        state.Peer->Send("STAND#2#");
        return;
    }
    Stand(*room, *mAccounts.Find(state.AccountId));
}

// Takes the account out of its seat or out of the watchers and tells both sides. The leaver gets
// code 5 if they were seated and 3 if they were watching; the room gets 1 with the emptied seat,
// or 4 without seat fields. A null `leaver` means that no personal line is sent.
void DevGame::LeaveRoom(DevRoom& room, DevAccount& account, DevPeer* leaver) {
    // Must come before Leave, since the codes and the seat fields below depend on where the player
    // sat.
    const int seat = room.SeatOf(account.Id);
    DevLobby::Leave(room, account.Id);
    account.RoomId = account.RoomClass = -1;
    if (leaver != nullptr) leaver->Send(seat >= 0 ? "BACKTOLOBBY#5#" : "BACKTOLOBBY#3#");
    std::vector<std::string> f = {"BACKTOLOBBY", seat >= 0 ? "1" : "4", std::to_string(room.PlayerCount()),
                                  std::to_string(room.UserCount())};
    if (seat >= 0) Append(f, DevLobby::ShortSeatFields(seat, std::nullopt));
    Broadcast(room, Join(f));
}

void DevGame::HandleBackToLobby(PeerState& state, const FieldList& fields) {
    DevRoom* room = CurrentRoom(state, DevGame::FieldAt(fields, 1), DevGame::FieldAt(fields, 2));
    if (room == nullptr) {
        // Not in that room: the client may go back to the list all the same.
        if (!state.AccountId.empty()) state.Peer->Send("BACKTOLOBBY#3#");
        return;
    }
    // Only seated players wait for the end of the hand; a watcher leaves at once even while one is
    // running.
    if (room->IsHandRunning() && room->SeatOf(state.AccountId) >= 0) {
        room->PendingLeave.insert(state.AccountId);
        state.Peer->Send("BACKTOLOBBY#2#");
        return;
    }
    LeaveRoom(*room, *mAccounts.Find(state.AccountId), state.Peer);
}

bool DevGame::SetHandRunning(int roomClass, int roomId, bool running) {
    DevRoom* room = mLobby.Find(roomClass, roomId);
    // A table that is dealing controls its own hand, so the switch is refused there.
    if (room == nullptr || TableOf(*room).IsHandRunning()) return false;
    room->State = running ? "RoomGameStart" : "WaitPlayer";
    if (running) return true;
    // The loops run over copies, because Stand and LeaveRoom receive the room itself and a change
    // to its pending sets would invalidate the iteration.
    const auto stands = room->PendingStand;
    const auto leaves = room->PendingLeave;
    for (const std::string& id : stands) {
        if (DevAccount* account = mAccounts.Find(id)) Stand(*room, *account);
    }
    // Leaves come after stands. A player who asked for both has already given up the seat, so they
    // leave as a watcher, with codes 3 and 4. One who has disconnected meanwhile has no peer, and
    // the rest of the room is still told.
    for (const std::string& id : leaves) {
        if (DevAccount* account = mAccounts.Find(id))
            LeaveRoom(*room, *account, PeerOf(id, DevLobby::ServerOfClass(roomClass)));
    }
    room->PendingStand.clear();
    room->PendingLeave.clear();
    return true;
}
