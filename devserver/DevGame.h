#pragma once

#include "DevAccounts.h"
#include "DevGameSettings.h"
#include "DevPeer.h"

#include <cstdint>
#include <map>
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

    const DevGameSettings& Settings() const { return mSettings; }
    DevAccounts& Accounts() { return mAccounts; }

    // Field lists of the answers, exposed so their layout can be checked.
    std::vector<std::string> UserInfoFields(const DevAccount& account, std::int64_t freeChips) const;
    std::vector<std::string> UserAllInfoLobbyFields(const DevAccount& account) const;

    static std::string ServerName(int server);
    // Joins fields with "#" and terminates the command with "#".
    static std::string Join(const std::vector<std::string>& fields);
    static std::vector<std::string_view> Split(std::string_view line);

  private:
    struct PeerState {
        DevPeer* Peer = nullptr;
        std::string AccountId; // empty until signed in
    };

    void HandleLogin(PeerState& state, const std::vector<std::string_view>& fields);
    void HandlePingReconnect(PeerState& state, const std::vector<std::string_view>& fields);

    DevGameSettings mSettings;
    DevAccounts mAccounts;
    std::map<std::uint64_t, PeerState> mPeers;
};
