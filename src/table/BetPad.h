#pragma once
#include <cstdint>
#include <string>

class DialogGame;

// The raise pad's entered amount and the amount a raise sends.
//
// The entered amount lives on the table as plain digits (LabelNumberNoComma,
// empty when nothing is entered) and as grouped text (LabelNumber, "0" when
// empty). It is a 32-bit amount: chip presses that would carry it past the
// largest 32-bit value stop there instead of wrapping round.
class BetPad {
  public:
    static constexpr int32_t ClearChip = -1;
    static constexpr int32_t KeyBackspace = 10;
    static constexpr int32_t KeyClear = 11;
    // The grouped text may be at most this long before a digit is appended:
    // with its separators that allows eight digits (99,999,999).
    static constexpr size_t MaxShownLength = 9;

    // The amount the next Raise sends for an entered amount `money`, given the
    // player's stake so far (myBet), chips left (myMoney) and the highest stake
    // at the table (maxBet): enough to match the highest stake plus the entered
    // raise, the raise capped at the chips left; 0 when the player cannot go
    // above the highest stake at all.
    static int64_t AmountToSend(int64_t myBet, int64_t myMoney, int64_t maxBet, int64_t money);
    // Whether a raise of `amount` on top of `myBet` goes above `maxBet`.
    static bool RaisesAbove(int64_t amount, int64_t myBet, int64_t maxBet);
    // a + b for entered amounts, held at the 32-bit range.
    static int32_t SaturatingAdd(int32_t a, int64_t b);
    // The entered digits as a number (0 when empty), held at the 32-bit range.
    static int32_t Parse(const std::string& digits);

    // Edits of the entered amount on `table`; each ends with OnBetChange.
    static void PressChip(DialogGame& table, int32_t id);
    static void PressKey(DialogGame& table, int32_t id);

  private:
    static void SetEntry(DialogGame& table, const std::string& digits);
};
