#pragma once

#include "DevEnvelopeSettings.h"
#include "DevPeer.h"

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class DevGame;

// The development stand-in for the red-envelope server: draws counted per
// account in seven classes (a new account gets the configured counts), a prize
// picked from the class's table with a seeded generator, and the prize
// credited to the game account, whose connections are told the new chips at
// once. Runs on the server's network thread beside DevGame.
class DevEnvelope {
  public:
    using Counts = std::array<int, DevEnvelopeSettings::ClassCount>;

    // One entry of a class's prize table; the chance is Weight out of the
    // table's total.
    struct Prize {
        int Kind = 1; // 1 chips, 2 gold ingot, 3 diamond, 4 jackpot
        std::int64_t Amount = 0;
        int Weight = 1;
    };

    DevEnvelope(DevEnvelopeSettings settings, DevGame& game);

    // Greets with "ANGPOA-CONNECTED".
    void OnConnect(DevPeer& peer);
    void OnLine(DevPeer& peer, std::string_view line);

    // "ANGPOA-CHECKCOUNT#1#id#c50#...#c1000#", or "ANGPOA-CHECKCOUNT#0#" for an
    // account with no draws left or one the game servers do not know.
    std::string CheckCount(std::string_view id);
    // One draw in the class named by its amount: the count goes down, the prize
    // is credited. "ANGPOA-GIVEANGPOA#1#id#counts...#kind#amount#", or
    // "ANGPOA-GIVEANGPOA#0#" when the class is unknown or has no draws left.
    std::string Draw(std::string_view id, std::string_view moneyClass);

    // The draws an account holds (the configured ones before its first request).
    Counts CountsOf(std::string_view id) const;
    // The prizes of a class (50 ... 1000); empty for any other amount.
    static std::vector<Prize> PrizeTable(int moneyClass);
    // The index of a class in DevEnvelopeSettings::Classes, or -1.
    static int ClassIndex(int moneyClass);

  private:
    Counts& CountsFor(std::string_view id);
    std::string CountFields(const Counts& counts) const;

    DevEnvelopeSettings mSettings;
    DevGame& mGame;
    std::map<std::string, Counts, std::less<>> mCounts;
    std::mt19937_64 mRandom;
};
