/*
 * Builds one record per hand from the table's calls and files it in a list when the hand is
 * settled. Start opens a fresh record, Pot, Seen and Showdown add to it, and Settle completes it
 * and moves it to the front of the list. All of them reach the open record through Current, which
 * makes one if none is open, so a hand joined midway is still recorded, but with Played false and
 * no gain.
 */
#include "table/HandHistory.h"
#include "core/GameLanguage.h"
#include "seat/DeckPicture.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <limits>

namespace {

// The room level whose hands hold one card; Current derives CardCount from it.
constexpr int32_t OneCardRoom = 11;

// Subtraction that stops at the type's limits. It overflows only when the signs differ, so
// comparing the operands tells which limit was passed.
int64_t Difference(int64_t now, int64_t before) {
    int64_t out = 0;
    if (__builtin_sub_overflow(now, before, &out))
        return now > before ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// Addition overflows only when both signs agree, so the sign of a alone picks the limit.
int64_t Sum(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// What the seat shows of its hand now: faces replace what was unknown; a
// card the seat no longer shows keeps the face seen before.
void Note(HandCards& into, const ItemPlayer& seat, bool rated) {
    into.Seat = seat.ID;
    into.Name = seat.FacebookName;
    const std::string* codes[3] = {&seat.Deck1, &seat.Deck2, &seat.Deck3};
    for (size_t i = 0; i < 3; ++i)
        if (HandHistory::IsFace(*codes[i])) into.Cards[i] = *codes[i];
    // An unrated call leaves an earlier rating in place.
    if (rated) {
        into.Rated = true;
        into.Level = seat.CardLevel;
        into.Point = seat.CardPoint;
    }
}

} // namespace

// Card-picture indices 1 to 52 are the faces; any other index counts as unseen.
bool HandHistory::IsFace(const std::string& code) {
    const int32_t i = DeckPicture::ConvertTextuerCard(code);
    return i >= 1 && i <= 52;
}

std::string HandHistory::Caption(int32_t level, int32_t point) {
    const auto* lang = GameLanguage::reference;
    if (!lang) return "";
    const auto& words = lang->ThaiWord;
    // Level 1 joins two words: with 9 points, word 1 is followed by word 16. The index is computed
    // in 64 bits so that a huge point value cannot wrap before the range test.
    if (level == 1) {
        const int64_t at = int64_t(point) + 7;
        if (words.size() < 2 || at < 0 || at >= static_cast<int64_t>(words.size())) return "";
        return words[1] + words[static_cast<size_t>(at)];
    }
    if (level >= 2 && level <= 6 && static_cast<size_t>(level) < words.size())
        return words[static_cast<size_t>(level)];
    return "";
}

// The reference points into mCurrent and is good only until that is reset.
HandRecord& HandHistory::Current(const DialogGame& table) {
    if (!mCurrent) {
        // A hand already under way when the player came in: what follows of it.
        mCurrent.emplace();
        mCurrent->Time = Clock ? Clock() : 0;
        mCurrent->RoomID = table.RoomID;
        mCurrent->RoomLevel = table.RoomLevel;
        mCurrent->RoomName = table.RoomName;
        mCurrent->RoomNameIndex = table.RoomNameIndex;
        mCurrent->MinBet = table.MinBet;
        mCurrent->CardCount = table.RoomLevel == OneCardRoom ? 1 : 3;
    }
    return *mCurrent;
}

void HandHistory::Start(const DialogGame& table, int32_t local) {
    // Without this reset Current would hand back the previous, unsettled record.
    mCurrent.reset();
    HandRecord& hand = Current(table);
    if (local < 0 || local >= DialogGame::SeatCount) return;
    const ItemPlayer* seat = table.Players[static_cast<size_t>(local)];
    if (!seat) return;
    hand.Played = true;
    hand.Mine.Seat = local;
    hand.Mine.Name = seat->FacebookName;
    // The opening stake is already off the seat's chips: it counts as the player's own.
    mStartMoney = Sum(seat->Money, seat->Bet);
}

void HandHistory::Pot(const DialogGame& table, int64_t pot) {
    Current(table).Pot = pot;
}

void HandHistory::Seen(const DialogGame& table, const ItemPlayer& seat, bool rated) {
    if (!seat.IsLocalPlayer()) return;
    Note(Current(table).Mine, seat, rated);
}

void HandHistory::Showdown(const DialogGame& table, const std::vector<const ItemPlayer*>& seats) {
    HandRecord& hand = Current(table);
    for (const ItemPlayer* seat : seats) {
        if (!seat) continue;
        // A seat with no visible face gets no entry in Shown.
        if (!IsFace(seat->Deck1) && !IsFace(seat->Deck2) && !IsFace(seat->Deck3)) continue;
        HandCards shown;
        // A rating of 0 names no hand, and the one-card game's cards speak for
        // themselves (the table captions none): the cards alone.
        const bool rated = seat->CardLevel >= 1 && hand.CardCount > 1;
        Note(shown, *seat, rated);
        hand.Shown.push_back(shown);
        if (seat->IsLocalPlayer()) Note(hand.Mine, *seat, rated);
    }
}

void HandHistory::Settle(const DialogGame& table, int32_t winner) {
    HandRecord& hand = Current(table);
    hand.WinnerSeat = winner;
    if (winner >= 0 && winner < DialogGame::SeatCount)
        if (const ItemPlayer* seat = table.Players[static_cast<size_t>(winner)]) {
            hand.WinnerName = seat->FacebookName;
            hand.Won = hand.Played && seat->IsLocalPlayer();
        }
    // Example: 900 chips plus a stake of 100 at the start make 1000, so 1300 now is a gain of 300.
    if (hand.Played && hand.Mine.Seat >= 0)
        if (const ItemPlayer* mine = table.Players[static_cast<size_t>(hand.Mine.Seat)])
            hand.Gain = Difference(mine->Money, mStartMoney);
    // The record is moved out, so hand must not be read after this; the reset lets the next call
    // open a new one.
    mHands.push_front(std::move(hand));
    mCurrent.reset();
    while (mHands.size() > Limit)
        mHands.pop_back();
    if (OnChanged) OnChanged();
}

void HandHistory::Clear() {
    mCurrent.reset();
    // Noted before clearing, so an already empty list sends no notification.
    const bool had = !mHands.empty();
    mHands.clear();
    if (had && OnChanged) OnChanged();
}
