#pragma once
#include "table/HandRecord.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DialogGame;
class ItemPlayer;

// The hands played at the table during this visit, newest first, built only
// from what the server sent: the start of a hand, the pots, the cards the
// reveal and showdown commands turned and the settlement. A hand enters the
// list when it is settled; leaving the table forgets them all.
class HandHistory {
  public:
    static constexpr size_t Limit = 50;

    // Wall-clock time of a hand's start (tests set it).
    std::function<std::time_t()> Clock = [] { return std::time(nullptr); };
    // Called whenever the list changes.
    std::function<void()> OnChanged;

    // A hand starts; `local` is the seat dealt to the player, or -1.
    void Start(const DialogGame& table, int32_t local);
    // The pot total after a sweep, a close of betting or a doubled stake.
    void Pot(const DialogGame& table, int64_t pot);
    // A reveal wrote cards (and with `rated` the hand's value) to a seat.
    void Seen(const DialogGame& table, const ItemPlayer& seat, bool rated);
    // The showdown turned these seats face up.
    void Showdown(const DialogGame& table, const std::vector<const ItemPlayer*>& seats);
    // The settlement: the winner's seat; the seats' money is already stored.
    void Settle(const DialogGame& table, int32_t winner);
    // The table is reset for the next hand: an unsettled hand is dropped.
    void Reset() { mCurrent.reset(); }
    void Clear();

    const std::deque<HandRecord>& Hands() const { return mHands; }

    // The caption of a rated hand from the language's hand words ("" when
    // the value names none).
    static std::string Caption(int32_t level, int32_t point);
    // Whether a code is a card face (not "x", not the back).
    static bool IsFace(const std::string& code);

  private:
    HandRecord& Current(const DialogGame& table);
    std::optional<HandRecord> mCurrent;
    int64_t mStartMoney = 0;
    std::deque<HandRecord> mHands;
};
