// The hands of the game servers: the tables' clock and the players' requests.

#include "DevGame.h"

#include "DevLog.h"

#include <charconv>
#include <optional>

namespace {

// Accepts a text only if from_chars consumes the whole of it: "12x", an empty field, a leading
// space or "+", and a number too large for T all give nothing, which callers treat as a malformed
// request.
template <class T> std::optional<T> ToNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Creates the room's table on first use. The reference stays valid while other tables are added,
// because std::map does not move its entries.
DevTable& DevGame::TableOf(const DevRoom& room) {
    const auto key = std::make_pair(room.Class, room.Id);
    auto it = mTables.find(key);
    if (it == mTables.end()) it = mTables.emplace(key, DevTable(room, mSettings.Dealing)).first;
    return it->second;
}

// Routes the lines the table has produced, in their order. A line meant for one player is dropped
// when that account has no connection on the room's game server.
void DevGame::Deliver(const DevRoom& room, DevTable& table) {
    const int server = DevLobby::ServerOfClass(room.Class);
    for (const DevTableLine& line : table.TakeLines()) {
        switch (line.Target) {
        case DevTableLine::To::Room:
            Broadcast(room, line.Text);
            break;
        case DevTableLine::To::RoomExcept:
            Broadcast(room, line.Text, line.Id);
            break;
        case DevTableLine::To::Player:
            if (DevPeer* peer = PeerOf(line.Id, server)) peer->Send(line.Text);
            break;
        }
    }
}

void DevGame::HandleGameMaster(PeerState& state, std::string_view command, const FieldList& fields) {
    const std::string server = ServerName(state.Peer->Server());
    if (!mSettings.GameMasters.contains(state.AccountId)) {
        DevLog()->warn("[{}] {} from {} refused: not a game master", server, command, state.AccountId);
        return;
    }
    // Field 1 is the room id and field 2 its class, while Find takes the class first.
    const auto id = ToNumber<int>(DevGame::FieldAt(fields, 1));
    const auto roomClass = ToNumber<int>(DevGame::FieldAt(fields, 2));
    DevRoom* room = id && roomClass ? mLobby.Find(*roomClass, *id) : nullptr;
    if (room == nullptr) {
        DevLog()->warn("[{}] {} for an unknown room ignored", server, command);
        return;
    }
    if (command == "GMTOOLOK") {
        const std::string_view on = DevGame::FieldAt(fields, 3);
        // A switch value other than "0" or "1" ends the request without any answer.
        if (on != "0" && on != "1") return;
        mGameMasterTool[{room->Class, room->Id}] = on == "1";
    }
    // Reading through operator[] adds a false entry for a room whose tool was not switched yet, so
    // it reports "0".
    const bool tool = mGameMasterTool[{room->Class, room->Id}];
    state.Peer->Send(
        Join({"GMRESULT", std::to_string(room->Id), std::to_string(room->Class), room->State,
              std::to_string(room->PlayerCount()), std::to_string(room->Pot), tool ? "1" : "0"}));
}

void DevGame::OnTick(double now) {
    // An earlier `now` is ignored, so the tables and the talk do not see time run backwards.
    mNow = std::max(mNow, now);
    if (!mSettings.Dealing.Deal) return;
    for (int roomClass = 0; roomClass < 12; ++roomClass) {
        for (const DevRoom& listed : mLobby.Rooms(roomClass)) {
            // Rooms are listed as const, so the room is looked up again by id to get one the table
            // may change.
            DevRoom& room = *mLobby.Find(roomClass, listed.Id);
            DevTable& table = TableOf(room);
            table.Tick(room, mAccounts, mNow);
            // The table's lines go out before the bots talk, so chat follows the events of the
            // same tick.
            Deliver(room, table);
            TickTalk(room);
        }
    }
}

void DevGame::HandleHandRequest(PeerState& state, std::string_view command, const FieldList& fields) {
    DevRoom* room = CurrentRoom(state, DevGame::FieldAt(fields, 1), DevGame::FieldAt(fields, 2));
    const auto seat = ToNumber<int>(DevGame::FieldAt(fields, 3));
    // The seat the client names must match the seat the room has for the account, so a request
    // left over from an earlier seat is not applied to the new one.
    if (room == nullptr || !seat || room->SeatOf(state.AccountId) != *seat) {
        DevLog()->warn("[{}] {} from {} ignored: not seated there", ServerName(state.Peer->Server()), command,
                       state.AccountId);
        return;
    }
    DevTable& table = TableOf(*room);
    if (command == "ROOMTURNACTION") {
        const auto amount = ToNumber<std::int64_t>(DevGame::FieldAt(fields, 5));
        if (!amount || *amount < 0) return;
        table.OnTurnAction(*room, mAccounts, mNow, state.AccountId, *seat, DevGame::FieldAt(fields, 4),
                           *amount);
    } else if (command == "ROOMREMAINONE") {
        const std::string_view show = DevGame::FieldAt(fields, 4);
        if (show != "True" && show != "False") return;
        table.OnRemainOne(*room, mNow, state.AccountId, *seat, show == "True");
    } else if (command == "GAMETYPE") {
        const auto type = ToNumber<int>(DevGame::FieldAt(fields, 4));
        if (!type) return;
        table.OnGameType(*room, mNow, state.AccountId, *seat, *type);
    } else if (command == "ROOMSHOW1DECK") {
        table.OnShow1Deck(*room, state.AccountId, *seat);
    }
    // Sends what the request caused at once instead of leaving it for the next tick. Requests with
    // malformed arguments returned earlier and do not get here.
    Deliver(*room, table);
}
