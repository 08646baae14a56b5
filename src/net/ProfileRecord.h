#pragma once
#include <cstddef>
#include <cstdint>

class GameManager;
namespace Net {
class Fields;
}

// The player's profile as the server sends it in "USERINFO" (from field 4),
// "USERINFO2" (from field 1) and "USERALLINFO" (from field 5): eight
// consecutive fields, level first.
struct ProfileRecord {
    // Positions relative to the first field.
    struct At {
        static constexpr size_t Level = 0;
        static constexpr size_t Money = 1;
        static constexpr size_t MoneyMax = 2;
        static constexpr size_t Exp = 3;
        static constexpr size_t ExpMax = 4;
        static constexpr size_t GamesCount = 5;
        static constexpr size_t GamesWin = 6;
        static constexpr size_t GamesLose = 7;
        static constexpr size_t Count = 8;
    };

    int32_t Level = 0;
    int64_t Money = 0;
    int64_t MoneyMax = 0;
    int32_t Exp = 0;
    int32_t ExpMax = 0;
    int32_t GamesCount = 0;
    int32_t GamesWin = 0;
    int32_t GamesLose = 0;

    // Reads all eight fields (a missing one or a bad number throws).
    static ProfileRecord Parse(const Net::Fields& f, size_t first);
    void ApplyTo(GameManager& gm) const;
};
