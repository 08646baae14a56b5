/*
 * Fills a room's seats with made-up players whose details follow from the room's data and the seat
 * number, with no random source. Populate takes a head count from the room's index, chooses that
 * many seats and has Make build a player for each from one hash.
 */
#include "DevBots.h"

#include <array>
#include <string>

namespace {

constexpr std::array<int, DevLobby::RoomsPerClass> Occupancy = {0, 3, 6, 9, 2, 9, 5, 1};

constexpr std::array<const char*, 24> BotNames = {"Somchai", "Malee",   "Niran",  "Ploy", "Anan",    "Kanya",
                                                  "Somsak",  "Wipa",    "Chaiya", "Nok",  "Prasert", "Dao",
                                                  "Thana",   "Siriwan", "Kiet",   "Mali", "สมชาย",   "มาลี",
                                                  "นิรันดร์",   "พลอย",    "อนันต์",   "กัญญา", "ดาว",     "ธนา"};

} // namespace

int DevBots::BotCount(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(Occupancy.size())) return 0;
    return Occupancy[static_cast<std::size_t>(roomIndex)];
}

std::uint32_t DevBots::Hash(int roomClass, int roomId, int seat) {
    // FNV-1a over the three numbers.
    std::uint32_t h = 2166136261u;
    for (int v : {roomClass, roomId, seat}) {
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the low byte first whatever the machine's byte order.
            h ^= static_cast<std::uint32_t>(v >> (8 * i)) & 0xffu;
            h *= 16777619u;
        }
    }
    return h;
}

DevSeat DevBots::Make(const DevRoom& room, int seat) {
    const std::uint32_t h = Hash(room.Class, room.Id, seat);
    DevSeat bot;
    bot.IsBot = true;
    // Plain numbers, like the ids of signed-in players, so seats ask for their pictures.
    bot.Id = std::to_string(20000000 + room.Class * 10000 + (room.Id % 1000) * 10 + seat);
    bot.Name = BotNames[h % BotNames.size()];
    bot.Level = room.MinLevel + static_cast<int>((h >> 8) % 30);
    const std::int64_t span = room.Bet * 30;
    // Multiplies before dividing so small stakes keep their fraction: a bet of 10 and a draw of
    // 500 add 500 * 300 / 1000 = 150 to the minimum.
    bot.Money = room.MinMoney() + static_cast<std::int64_t>((h >> 12) % 1000) * span / 1000;
    // A MaxMoney of zero or less means no upper limit.
    if (room.MaxMoney > 0 && bot.Money > room.MaxMoney) bot.Money = room.MaxMoney;
    return bot;
}

void DevBots::Populate(DevRoom& room, int roomIndex) {
    const int count = BotCount(roomIndex);
    // Spread the bots round the table rather than filling seats 0, 1, 2 ...
    static constexpr std::array<int, DevRoom::SeatCount> Order = {1, 7, 4, 0, 5, 2, 8, 3, 6};
    for (int i = 0; i < count; ++i) {
        // Starting at roomIndex shifts the pattern between rooms: index 1 with six bots begins at
        // seats 7, 4 and 0.
        const int seat = Order[static_cast<std::size_t>((i + roomIndex) % DevRoom::SeatCount)];
        room.Seats[static_cast<std::size_t>(seat)] = Make(room, seat);
    }
}
