#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One seat's cards as far as the client saw them: card codes ("x" or
// "CardBack" for a card never shown) and, once the server rated the whole
// hand, its kind and points.
struct HandCards {
    int32_t Seat = -1;
    std::string Name;
    std::array<std::string, 3> Cards{"x", "x", "x"};
    bool Rated = false;
    int32_t Level = 0;
    int32_t Point = 0;
};

// One finished hand at the table, as the server's commands told it.
struct HandRecord {
    std::time_t Time = 0;
    int32_t RoomID = -1;
    int32_t RoomLevel = -1;
    std::string RoomName;
    int32_t RoomNameIndex = -1; // its place in the room-name table: shown in the current language
    int64_t MinBet = 0;
    // Cards a hand of this room holds: 1 in the one-card game, 3 otherwise.
    int CardCount = 3;
    // The player was dealt in; then Mine holds what they saw of their hand
    // and Gain their chips at the end less their chips at the start.
    bool Played = false;
    HandCards Mine;
    int64_t Gain = 0;
    // The hands turned face up at the showdown.
    std::vector<HandCards> Shown;
    // The last pot total the server reported.
    int64_t Pot = 0;
    int32_t WinnerSeat = -1;
    std::string WinnerName;
    bool Won = false;
};
