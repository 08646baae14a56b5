/*
 * Keeps the raise pad's entry and does the stake arithmetic behind a raise. Chip and key presses
 * build a new digit string and pass it to SetEntry, which updates the stored digits, the shown
 * text and the table in that order. Sums are formed in 128 bits and then narrowed, so that large
 * values are held at a limit instead of overflowing.
 */
#include "table/BetPad.h"
#include "core/Money.h"
#include "table/DialogGame.h"

#include <algorithm>
#include <limits>

namespace {

using Wide = __int128;

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

int64_t Clamp64(Wide v) {
    if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

} // namespace

// For example, a stake of 100, 500 chips, a highest stake of 300 and an entry of 50 give 300 - 100
// + 50 = 250. With only 200 chips the player can reach 300 but not pass it, so the result is 0.
int64_t BetPad::AmountToSend(int64_t myBet, int64_t myMoney, int64_t maxBet, int64_t money) {
    // Wide arithmetic: the limits come from the server and may be anything.
    if (Wide(myBet) + myMoney <= Wide(maxBet)) return 0;
    return Clamp64(Wide(maxBet) - myBet + std::min(myMoney, money));
}

bool BetPad::RaisesAbove(int64_t amount, int64_t myBet, int64_t maxBet) {
    return Wide(amount) + myBet > Wide(maxBet);
}

int32_t BetPad::SaturatingAdd(int32_t a, int64_t b) {
    const Wide sum = Wide(a) + b;
    if (sum > kMax32) return kMax32;
    if (sum < 0) return 0;
    return static_cast<int32_t>(sum);
}

// Characters other than digits are skipped. Returning as soon as the limit is reached also keeps
// the 64-bit value from overflowing on a long string.
int32_t BetPad::Parse(const std::string& digits) {
    int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        v = v * 10 + (c - '0');
        if (v >= kMax32) return kMax32;
    }
    return static_cast<int32_t>(v);
}

void BetPad::SetEntry(DialogGame& table, const std::string& digits) {
    table.LabelNumberNoComma = digits;
    const int32_t value = Parse(digits);
    if (table.LabelNumber)
        table.LabelNumber->SetText(digits.empty() ? "0" : FormatMoney(value, MoneyFormat::Grouped));
    table.OnBetChange(value);
}

void BetPad::PressChip(DialogGame& table, int32_t id) {
    if (id == ClearChip) {
        SetEntry(table, "");
        return;
    }
    const int32_t next = SaturatingAdd(Parse(table.LabelNumberNoComma), id);
    SetEntry(table, std::to_string(next));
}

void BetPad::PressKey(DialogGame& table, int32_t id) {
    const std::string shown = table.LabelNumber ? table.LabelNumber->Text() : "0";
    if (id >= 0 && id <= 9) {
        if (id == 0 && shown == "0") return;
        // The length includes separators: "9,999,999" has nine characters and accepts another
        // digit, while "99,999,999" has ten and does not.
        if (shown.size() > MaxShownLength) return;
        std::string digits = table.LabelNumberNoComma;
        // A leading zero would be kept in the digits but not in the display.
        if (digits == "0") digits.clear();
        SetEntry(table, digits + static_cast<char>('0' + id));
    } else if (id == KeyBackspace) {
        const std::string& digits = table.LabelNumberNoComma;
        if (digits.empty()) return;
        // substr builds a new string, so SetEntry can overwrite the field that `digits` refers to.
        SetEntry(table, digits.substr(0, digits.size() - 1));
    } else if (id == KeyClear) {
        SetEntry(table, "");
    }
}
