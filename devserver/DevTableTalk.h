#pragma once

#include "DevLobby.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The bots' table talk: now and then one of the bots at a table with a player
// in the room says a line, makes an emotion or a sticker, or once in a while
// sends a gift to another seat. The lines are the relays the clients receive.
// Pure logic on the caller's clock; seeded, so the same seed talks the same.
class DevTableTalk {
  public:
    DevTableTalk(const DevRoom& room, std::uint64_t seed);

    // What the bots say by `now` (seconds, never going back).
    std::vector<std::string> Tick(const DevRoom& room, double now);

    // The kinds the clients draw: emotions and stickers 1 to 8, gifts 1 to 6.
    static constexpr int EmotionKinds = 8;
    static constexpr int StickerKinds = 8;
    static constexpr int GiftKinds = 6;
    static const std::vector<std::string>& Lines();

  private:
    double Uniform();
    int Pick(int n);

    std::mt19937_64 mRng;
    double mNext = -1; // when the next bot speaks; -1 while nobody listens
};
