#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One playing card: rank 2..14 (14 is the ace), suit 0..3 (letters "A".."D").
struct DevCard {
    int Rank = 2;
    int Suit = 0;

    // "2A" ... "14D".
    std::string Code() const;
    static std::optional<DevCard> FromCode(std::string_view code);
    bool operator==(const DevCard&) const = default;
};

// The value of a hand as the client shows it: the kind of hand (1 points, 2..6 the
// named hands), the points of a points hand, and the two tie-breakers.
struct DevHandValue {
    int Level = 1;
    int Point = 0;
    int BigPoint = 0; // rank of the card that decides a tie
    int BigColor = 0; // suit of that card, 1..4
    bool operator==(const DevHandValue&) const = default;
};

// The development server's own rating of hands. Three cards (the three-card and
// two-card rooms, once the third card is out):
//   6 three of a kind > 5 straight flush > 4 flush > 3 straight > 2 three faces
//   (jacks, queens and kings only) > 1 points (card values summed, last digit).
// Card values: ace 1, 2..9 their number, 10 and the faces 0. The ace also counts
// low in the straight ace-two-three. Equal kinds compare by points, then by the
// highest rank, then by that card's suit (D highest). One card (the one-card
// game): the higher card wins, the ace highest (ace, king, ... two), equal
// ranks by suit (D highest); the value carries no points.
class DevHandRating {
  public:
    static int CardValue(int rank);
    static DevHandValue RateThree(const std::array<DevCard, 3>& cards);
    static DevHandValue RateOne(const DevCard& card);
    // Negative, zero or positive as a is weaker than, as strong as or stronger than b.
    static int Compare(const DevHandValue& a, const DevHandValue& b);
    // The 52 cards in a fixed order.
    static std::vector<DevCard> FullDeck();
};
