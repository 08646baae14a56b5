/*
 * Checks how card codes such as "14A" become indexes into the table of face pictures. One test
 * pins single codes, the other walks all 52 cards and compares the picture name behind each index.
 */
#include "seat/DeckPicture.h"

#include <gtest/gtest.h>

#include <string>

TEST(CardCode, CodeToPictureIndex) {
    struct Case {
        const char* Code;
        int32_t Index;
    };
    // The index is 13 * suit + rank - 1, with suits A to D as 0 to 3: "10C" gives 26 + 9 = 35.
    // Malformed codes and "CardBack" give 0, the back.
    const Case cases[] = {
        {"2A", 1},  {"13A", 12}, {"14A", 13}, {"2B", 14},      {"11B", 23}, {"10C", 35}, {"12C", 37},
        {"9D", 47}, {"14D", 52}, {"x", 100},  {"CardBack", 0}, {"", 0},     {"14a", 0},  {"1A", 0},
        {"15A", 0}, {"02A", 0},  {"010A", 0}, {" 2A", 0},      {"2A ", 0},  {"A", 0},    {"2E", 0},
        {"X", 0},   {"-2A", 0},  {"99D", 0},  {"1", 0},        {"2AA", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeckPicture::ConvertTextuerCard(c.Code), c.Index) << '"' << c.Code << '"';
}

TEST(CardCode, EveryCardNamesItsOwnFace) {
    const auto table = DeckPicture::MakeCardTexture();
    ASSERT_EQ(table.size(), 101u);
    EXPECT_EQ(table[0], "card/back");
    EXPECT_EQ(table[100], "card/x");
    const char suits[] = "ABCD";
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            const std::string code = std::to_string(rank) + suits[suit];
            const int32_t index = DeckPicture::ConvertTextuerCard(code);
            ASSERT_GE(index, 1);
            ASSERT_LE(index, 52);
            EXPECT_EQ(table[static_cast<size_t>(index)], "card/" + code);
        }
}
