#pragma once

#include <cstdint>
#include <string>

// One player known to the development server. Accounts live in memory only and
// vanish when the server stops.
struct DevAccount {
    std::string Id;       // the identity the client signs in with ("AD..." for guests)
    std::string Name;     // display name, already cleaned of record separators
    std::string PlayerId; // the server-side number handed back as the player's id
    int Level = 1;
    std::int64_t Money = 0;
    std::int64_t MoneyMax = 0;
    int Exp = 0;
    int ExpMax = 100;
    int GamesCount = 0;
    int GamesWin = 0;
    int GamesLose = 0;
    int RoomId = -1;    // room the player still sits in, -1 none
    int RoomClass = -1; // class of that room
};
