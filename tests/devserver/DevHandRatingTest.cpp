#include "devserver/DevHandRating.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::array<DevCard, 3> Hand(const char* a, const char* b, const char* c) {
    return {*DevCard::FromCode(a), *DevCard::FromCode(b), *DevCard::FromCode(c)};
}

TEST(DevHandRatingTest, ThreeCardHands) {
    struct Case {
        const char* A;
        const char* B;
        const char* C;
        DevHandValue Expected; // level, points, deciding rank, its suit (1..4)
    };
    const Case cases[] = {
        {"7A", "7B", "7D", {6, 1, 7, 4}},     // three of a kind
        {"9C", "10C", "11C", {5, 9, 11, 3}},  // straight flush
        {"14B", "2B", "3B", {5, 6, 3, 2}},    // ace low counts as a run, the three decides
        {"2D", "8D", "13D", {4, 0, 13, 4}},   // flush
        {"12A", "13C", "14B", {3, 1, 14, 2}}, // straight, ace high
        {"11A", "11B", "13C", {2, 0, 13, 3}}, // three faces
        {"11A", "12B", "10C", {3, 0, 12, 2}}, // a run with the ten is a straight, not three faces
        {"14A", "8C", "13D", {1, 9, 14, 1}},  // ace 1 + 8 + king 0
        {"5A", "5B", "10D", {1, 0, 10, 4}},   // 10 points are 0
        {"9A", "9B", "4C", {1, 2, 9, 2}},     // 22 gives 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevHandRating::RateThree(Hand(c.A, c.B, c.C)), c.Expected)
            << c.A << " " << c.B << " " << c.C;
    }
}

TEST(DevHandRatingTest, KindsBeatPointsThenPointsThenTheHighCard) {
    const auto trips = DevHandRating::RateThree(Hand("2A", "2B", "2C"));
    const auto straightFlush = DevHandRating::RateThree(Hand("12D", "13D", "14D"));
    const auto faces = DevHandRating::RateThree(Hand("11A", "11B", "13C"));
    const auto nine = DevHandRating::RateThree(Hand("4A", "5B", "10C"));
    const auto eight = DevHandRating::RateThree(Hand("14A", "7B", "10C"));
    EXPECT_GT(DevHandRating::Compare(trips, straightFlush), 0);
    EXPECT_GT(DevHandRating::Compare(faces, nine), 0);
    EXPECT_GT(DevHandRating::Compare(nine, eight), 0);
    // Nine points each: the king beats the queen; the same ranks go by suit.
    EXPECT_GT(DevHandRating::Compare(DevHandRating::RateThree(Hand("4A", "5B", "13C")),
                                     DevHandRating::RateThree(Hand("4C", "5D", "12D"))),
              0);
    EXPECT_LT(DevHandRating::Compare(DevHandRating::RateThree(Hand("4A", "5B", "13A")),
                                     DevHandRating::RateThree(Hand("4C", "5D", "13B"))),
              0);
    EXPECT_EQ(DevHandRating::Compare(nine, nine), 0);
}

// The one-card game as its rules say: the higher card wins, the ace highest,
// equal ranks by suit (D highest).
TEST(DevHandRatingTest, OneCardGoesByRankThenSuit) {
    EXPECT_EQ(DevHandRating::RateOne(*DevCard::FromCode("9B")), (DevHandValue{1, 0, 9, 2}));
    EXPECT_EQ(DevHandRating::RateOne(*DevCard::FromCode("14D")), (DevHandValue{1, 0, 14, 4}));
    const std::pair<const char*, const char*> stronger[] = {{"14A", "9D"}, {"14A", "13D"}, {"13A", "2D"},
                                                            {"10A", "9D"}, {"7D", "7C"},   {"2B", "2A"}};
    for (const auto& [high, low] : stronger)
        EXPECT_GT(DevHandRating::Compare(DevHandRating::RateOne(*DevCard::FromCode(high)),
                                         DevHandRating::RateOne(*DevCard::FromCode(low))),
                  0)
            << high << " over " << low;
    EXPECT_EQ(DevHandRating::Compare(DevHandRating::RateOne(*DevCard::FromCode("8C")),
                                     DevHandRating::RateOne(*DevCard::FromCode("8C"))),
              0);
}

TEST(DevHandRatingTest, CardCodes) {
    EXPECT_EQ((DevCard{14, 3}).Code(), "14D");
    EXPECT_EQ((DevCard{2, 0}).Code(), "2A");
    for (const char* bad : {"", "x", "1A", "15A", "02A", "14a", "10E", "A", "CardBack"})
        EXPECT_FALSE(DevCard::FromCode(bad).has_value()) << bad;
    const auto deck = DevHandRating::FullDeck();
    ASSERT_EQ(deck.size(), 52u);
    for (const auto& card : deck)
        EXPECT_EQ(DevCard::FromCode(card.Code()), card);
}

} // namespace
