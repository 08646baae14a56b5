// Table chat and gestures of the game servers: each request is checked against
// where its sender really sits and relayed to everyone in the room, the sender
// included, in the form the clients receive.

#include "DevGame.h"

#include "DevLog.h"

#include <charconv>
#include <optional>

namespace {

// The whole text must be a number: "7" gives 7, while "7x" and an empty field give nothing.
std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view At(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

} // namespace

// Relays gifts, chat and gestures. Fields 1 and 2 name the room for all of them; after that GIFT
// carries account ids, while the others carry the sender's seat, so GIFT is handled before the
// seat check.
void DevGame::HandleSocial(PeerState& state, std::string_view command, const FieldList& fields) {
    const std::string server = ServerName(state.Peer->Server());
    DevRoom* room = CurrentRoom(state, At(fields, 1), At(fields, 2));
    if (room == nullptr) {
        DevLog()->warn("[{}] {} from {} dropped: not in room {} of class {}", server, command,
                       state.AccountId, At(fields, 1), At(fields, 2));
        return;
    }
    const int seat = room->SeatOf(state.AccountId);
    if (command == "GIFT") {
        const std::string_view from = At(fields, 3), to = At(fields, 4);
        const auto kind = ToInt(At(fields, 5));
        if (from != state.AccountId || seat < 0) {
            DevLog()->warn("[{}] GIFT from {} dropped: it names {} as the sender", server, state.AccountId,
                           from);
            return;
        }
        // The receiver must be seated in the same room and must not be the sender.
        if (room->SeatOf(to) < 0 || to == from || !kind) {
            DevLog()->warn("[{}] GIFT from {} dropped: no seated receiver {} or no gift '{}'", server,
                           state.AccountId, to, At(fields, 5));
            return;
        }
        // The number is written from its parsed value, so "007" is relayed as "7".
        Broadcast(*room, Join({"GIFT", std::string(from), std::string(to), std::to_string(*kind)}));
        return;
    }
    const auto claimed = ToInt(At(fields, 3));
    // The seat the client claims must equal the real one, otherwise a line could appear to come
    // from another player.
    if (!claimed || *claimed != seat) {
        DevLog()->warn("[{}] {} from {} dropped: it claims seat {} but sits at {}", server, command,
                       state.AccountId, At(fields, 3), seat);
        return;
    }
    if (command == "CHAT") {
        const std::string text(At(fields, 4));
        const DevAccount* account = mAccounts.Find(state.AccountId);
        // A watcher may chat too. Without a seat the number is negative, and the name comes from
        // the account instead of the seat.
        const std::string name = seat >= 0 ? room->Seats[static_cast<std::size_t>(seat)]->Name
                                           : (account ? account->Name : std::string());
        // The client's own mark only leads to a log entry; the chat is relayed regardless.
        if (At(fields, 5) == "1")
            DevLog()->warn("[{}] chat from {} in room {} carries a chip-selling phrase", server,
                           state.AccountId, room->Id);
        Broadcast(*room, Join({"CHAT", std::to_string(seat), text, name}));
        return;
    }
    const auto kind = ToInt(At(fields, 4));
    // Unlike chat, the remaining commands need a seat. A request from seat 2 with kind 7 goes out
    // as the command followed by "#2#7#".
    if (seat < 0 || !kind) {
        DevLog()->warn("[{}] {} from {} dropped: no seat or no kind '{}'", server, command, state.AccountId,
                       At(fields, 4));
        return;
    }
    Broadcast(*room, Join({std::string(command), std::to_string(seat), std::to_string(*kind)}));
}

DevTableTalk& DevGame::TalkOf(const DevRoom& room) {
    const auto key = std::make_pair(room.Class, room.Id);
    auto it = mTalk.find(key);
    // The talk is created on first use with the dealing seed, and later ticks continue with the
    // same object.
    if (it == mTalk.end()) it = mTalk.emplace(key, DevTableTalk(room, mSettings.Dealing.Seed)).first;
    return it->second;
}

void DevGame::TickTalk(const DevRoom& room) {
    // Checked before TalkOf, so quiet bots do not even get a talk object.
    if (mSettings.Dealing.QuietBots) return;
    for (const std::string& line : TalkOf(room).Tick(room, mNow))
        Broadcast(room, line);
}
