#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Net {
class Fields;
}

// A count or draw reply of the red-envelope server: [1] status; when 1,
// [2] the player id and [3] to [9] the draws left in the seven classes; a draw
// reply adds [10] the prize kind, [11] the amount and optionally [12] revenue.
struct AngPoaReply {
    // The seven classes, in the order of their counts.
    static constexpr std::array<int32_t, 7> Classes = {50, 90, 100, 150, 300, 500, 1000};

    int32_t Status = 0;
    std::string PlayerID;
    std::array<int32_t, 7> Counts{};
    int32_t PrizeKind = 0;
    int64_t Amount = 0;
    int64_t Revenue = 0; // 0 when absent

    // The status alone; the rest only when it is 1 (throws on a bad field).
    static AngPoaReply ParseCount(const Net::Fields& f);
    static AngPoaReply ParseDraw(const Net::Fields& f);
    // Index of a class in Classes, or -1.
    static int ClassIndex(int32_t moneyValue);
};
