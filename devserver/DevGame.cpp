#include "DevGame.h"

#include "DevLog.h"

#include <utility>

namespace {

// Order of the artwork slots in the sign-in answer, fields 32 to 41.
constexpr std::array<const char*, 10> ArtNames = {"ads",         "bg_lobby", "bg_room",    "bg_angpao",
                                                  "bg_gameroom", "bg_back",  "bg_profile", "bg_rank",
                                                  "bg_shop",     "dealer"};

constexpr int UserInfoFieldCount = 42;
constexpr int UserAllInfoLobbyFieldCount = 13;

} // namespace

DevGame::DevGame(DevGameSettings settings)
    : mSettings(std::move(settings)), mAccounts(mSettings.StartingChips, mSettings.WelcomeChips) {}

std::string DevGame::ServerName(int server) {
    return server == 0 ? std::string("first") : "game" + std::to_string(server);
}

std::string DevGame::Join(const std::vector<std::string>& fields) {
    std::string out;
    for (const auto& field : fields) {
        out += field;
        out += '#';
    }
    return out;
}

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
    mPeers[peer.PeerId()] = PeerState{&peer, {}};
    peer.Send(peer.Server() == 0 ? std::string("LOGIN") : "GAMESERVER" + std::to_string(peer.Server()));
}

void DevGame::OnDisconnect(DevPeer& peer) {
    mPeers.erase(peer.PeerId());
}

void DevGame::OnPingTick() {
    for (auto& [id, state] : mPeers)
        state.Peer->Send("PING");
}

void DevGame::OnLine(DevPeer& peer, std::string_view line) {
    auto it = mPeers.find(peer.PeerId());
    if (it == mPeers.end()) return;
    PeerState& state = it->second;
    const auto fields = Split(line);
    const std::string_view command = fields.front();

    if (command == "LOGIN") {
        HandleLogin(state, fields);
    } else if (command == "PINGRECONNECT") {
        HandlePingReconnect(state, fields);
    } else if (command == "PING") {
        // The client's answer to our keep-alive; receiving it is all that matters.
    } else if (command == "QUITGAME") {
        peer.Close(1000, "bye");
    } else {
        DevLog()->warn("[{}] ignored unknown command '{}'", ServerName(peer.Server()), command);
    }
}

void DevGame::HandleLogin(PeerState& state, const std::vector<std::string_view>& fields) {
    DevPeer& peer = *state.Peer;
    const std::string_view id = fields.size() > 1 ? fields[1] : std::string_view{};
    const std::string_view name = fields.size() > 2 ? fields[2] : std::string_view{};
    DevSignIn signIn = mAccounts.SignIn(id, name);
    if (signIn.Account == nullptr) {
        DevLog()->warn("[{}] sign-in refused: unusable identity '{}'", ServerName(peer.Server()), id);
        return;
    }
    state.AccountId = signIn.Account->Id;
    if (peer.Server() == 0) {
        peer.Send(Join(UserInfoFields(*signIn.Account, signIn.FreeChips)));
    } else {
        // There are no rooms yet, so a player asking to return to one lands in the lobby.
        peer.Send(Join(UserAllInfoLobbyFields(*signIn.Account)));
    }
}

void DevGame::HandlePingReconnect(PeerState& state, const std::vector<std::string_view>& fields) {
    const std::string_view n = fields.size() > 1 ? fields[1] : std::string_view{};
    state.Peer->Send("PINGRECONNECT#" + std::string(n) + "#");
}

std::vector<std::string> DevGame::UserInfoFields(const DevAccount& account, std::int64_t freeChips) const {
    std::vector<std::string> f(UserInfoFieldCount);
    f[0] = "USERINFO";
    f[1] = account.PlayerId;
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
    for (int n = 0; n < DevGameSettings::GameServerCount; ++n)
        f[21 + n] = mSettings.GameServerUrls[n];
    for (std::size_t i = 0; i < ArtNames.size(); ++i) {
        // "0" tells the client to keep its built-in picture for the slot.
        f[32 + i] =
            mSettings.ArtBaseUrl.empty() ? "0" : mSettings.ArtBaseUrl + "/art/" + ArtNames[i] + ".png";
    }
    return f;
}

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
