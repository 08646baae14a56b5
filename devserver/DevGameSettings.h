#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

// How the tables deal: off unless asked for, so tables only hold seats.
struct DevDealSettings {
    bool Deal = false;
    std::uint64_t Seed = 1;
    double Think = 1.0;     // seconds a bot waits before it acts
    double HandPause = 3.0; // seconds between a table's reset and its next hand
    bool QuietBots = false; // the bots keep their chat and gestures to themselves
};

// What the command handling needs to know about its surroundings.
struct DevGameSettings {
    static constexpr int GameServerCount = 11;

    // "ws://host:port" of each game server, index 0 = game server 1.
    std::array<std::string, GameServerCount> GameServerUrls;
    // Base of the artwork addresses ("http://host:port"); empty keeps the
    // client's built-in artwork.
    std::string ArtBaseUrl;
    std::string MinVersion = "0";
    std::int64_t StartingChips = 50000;
    std::int64_t WelcomeChips = 0;
    int StartingLevel = 1;
    DevDealSettings Dealing;
    // Accounts whose game-master requests ("GMRESULT", "GMTOOLOK") are answered.
    std::set<std::string, std::less<>> GameMasters;
    // The first server follows its sign-in answer with "SHOPVISIBLE#1#".
    bool ShopVisible = false;
};
