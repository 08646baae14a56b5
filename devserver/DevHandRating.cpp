/*
 * Converts cards to and from their text codes and turns hands into values that can be ordered.
 * RateThree and RateOne reduce cards to the same four numbers, and Compare looks at these in a
 * fixed order, so it needs no knowledge of the cards. Nothing here keeps state between calls.
 */
#include "DevHandRating.h"

#include <algorithm>
#include <charconv>

std::string DevCard::Code() const {
    return std::to_string(Rank) + static_cast<char>('A' + Suit);
}

// "10B" splits into the digits "10" and the suit letter B, giving rank 10 and suit 1. A leading
// zero is refused, so a card has a single spelling.
std::optional<DevCard> DevCard::FromCode(std::string_view code) {
    if (code.size() < 2) return std::nullopt;
    const char suit = code.back();
    if (suit < 'A' || suit > 'D') return std::nullopt;
    const std::string_view digits = code.substr(0, code.size() - 1);
    if (digits.front() == '0') return std::nullopt;
    int rank = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    if (ec != std::errc{} || end != digits.data() + digits.size() || rank < 2 || rank > 14)
        return std::nullopt;
    return DevCard{rank, suit - 'A'};
}

int DevHandRating::CardValue(int rank) {
    if (rank == 14) return 1;
    return rank >= 10 ? 0 : rank;
}

DevHandValue DevHandRating::RateThree(const std::array<DevCard, 3>& cards) {
    std::array<DevCard, 3> c = cards;
    // Highest first; equal ranks by suit.
    std::sort(c.begin(), c.end(), [](const DevCard& a, const DevCard& b) {
        return a.Rank != b.Rank ? a.Rank > b.Rank : a.Suit > b.Suit;
    });
    DevHandValue v;
    // King, nine and five give 0 + 9 + 5 = 14, hence 4 points.
    v.Point = (CardValue(c[0].Rank) + CardValue(c[1].Rank) + CardValue(c[2].Rank)) % 10;
    v.BigPoint = c[0].Rank;
    v.BigColor = c[0].Suit + 1;

    const bool flush = c[0].Suit == c[1].Suit && c[1].Suit == c[2].Suit;
    bool straight = c[0].Rank == c[1].Rank + 1 && c[1].Rank == c[2].Rank + 1;
    // Sorted with the ace as 14, this run is 14, 3, 2 and fails the test above. The three sits at
    // index 1 and supplies the tie-breakers.
    if (c[0].Rank == 14 && c[1].Rank == 3 && c[2].Rank == 2) {
        // Ace low: the three is the top card of the run.
        straight = true;
        v.BigPoint = 3;
        v.BigColor = c[1].Suit + 1;
    }
    const bool trips = c[0].Rank == c[1].Rank && c[1].Rank == c[2].Rank;
    const bool faces =
        std::all_of(c.begin(), c.end(), [](const DevCard& x) { return x.Rank >= 11 && x.Rank <= 13; });

    // Tested from strongest to weakest, because hands overlap: jack, queen and king of mixed suits
    // are both a straight and three faces, and count as the straight.
    if (trips) {
        v.Level = 6;
    } else if (straight && flush) {
        v.Level = 5;
    } else if (flush) {
        v.Level = 4;
    } else if (straight) {
        v.Level = 3;
    } else if (faces) {
        v.Level = 2;
    }
    return v;
}

DevHandValue DevHandRating::RateOne(const DevCard& card) {
    // The higher card wins, the ace highest; equal ranks by suit. No points.
    return DevHandValue{1, 0, card.Rank, card.Suit + 1};
}

int DevHandRating::Compare(const DevHandValue& a, const DevHandValue& b) {
    if (a.Level != b.Level) return a.Level < b.Level ? -1 : 1;
    // Points also decide between named hands of one kind: the straight 4-3-2 with 9 points beats
    // ace-king-queen with 1.
    if (a.Point != b.Point) return a.Point < b.Point ? -1 : 1;
    if (a.BigPoint != b.BigPoint) return a.BigPoint < b.BigPoint ? -1 : 1;
    if (a.BigColor != b.BigColor) return a.BigColor < b.BigColor ? -1 : 1;
    return 0;
}

std::vector<DevCard> DevHandRating::FullDeck() {
    std::vector<DevCard> deck;
    deck.reserve(52);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            deck.push_back(DevCard{rank, suit});
    return deck;
}
