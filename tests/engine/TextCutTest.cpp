#include "engine/TextCut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::TextCut;

const std::string kHello =
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"; // sawatdi
const std::string kSaraAm = "\xE0\xB8\x81\xE0\xB8\xB3";                         // kam

TEST(TextCut, LettersKeepTheirMarksAndABoundedLength) {
    const struct {
        std::string Text;
        size_t Letters, Bytes;
    } cases[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {"\xE0\xB8\x81\xE0\xB8\xB5\xE0\xB9\x88x", 1, 9},          // ko kai with sara ii and mai ek
        {kSaraAm + "x", 1, 6},                                    // sara am stays with its letter
        {"e\xCC\x81z", 1, 3},                                     // e with an acute accent
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDz", 1, 8},              // thumbs up, skin tone
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9z", 1, 11}, // two faces joined
        {"a\nb", 2, 2},
        {"\xE0\xB8z", 1, 1}, // a broken byte is a letter of its own
        {"", 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCut::PrefixBytes(c.Text, c.Letters), c.Bytes) << c.Text;
    const std::string marks = "x" + std::string(10000, '\0');
    std::string accents = "x";
    for (int i = 0; i < 1000; ++i)
        accents += "\xCC\x81";
    EXPECT_LE(TextCut::LetterLength(accents, 0), TextCut::kMaxLetterBytes + 4);
    EXPECT_EQ(TextCut::LetterLength(marks, 0), 1u);
}

// Every cut ends between letters: the one by letters with its ellipsis, the
// one by bytes (a close reason, a summary line) and the one by code points
// (a text input's room).
TEST(TextCut, CutsEndBetweenLetters) {
    const struct {
        std::string Text;
        size_t Letters;
        std::string Shortened;
    } shortened[] = {
        {"Somchai", 12, "Somchai"},
        {"ABCDEFGHIJKLMNOP", 12, "ABCDEFGHIJK\xE2\x80\xA6"},
        {"ABCDEFGHIJKL", 12, "ABCDEFGHIJKL"},
        {kHello, 4, kHello}, // six code points, four letters
        {kHello, 3, kHello.substr(0, 9) + "\xE2\x80\xA6"},
        {kSaraAm + kSaraAm + kSaraAm, 2, kSaraAm + "\xE2\x80\xA6"},
        {"anything", 0, "anything"},
    };
    for (const auto& c : shortened)
        EXPECT_EQ(TextCut::Shorten(c.Text, c.Letters), c.Shortened) << c.Text << " to " << c.Letters;

    const struct {
        std::string Text;
        size_t Limit, Bytes;
    } byBytes[] = {
        {"abc", 5, 3},  {"ab\xF0\x9F\x98\x80", 4, 2},
        {kHello, 8, 3}, // sa, then wo wan with its mark would pass the limit
        {kHello, 9, 9}, {"\xE0\xB8", 1, 1},
        {"abc", 0, 0},
    };
    for (const auto& c : byBytes)
        EXPECT_EQ(TextCut::FitBytes(c.Text, c.Limit), c.Bytes) << c.Text << " in " << c.Limit;

    const struct {
        std::string Text;
        size_t CodePoints, Bytes;
    } byPoints[] = {
        {"abc", 2, 2},  {kHello, 2, 3}, // the mark would not fit with its letter
        {kHello, 3, 9}, {kHello, 99, kHello.size()},
        {"abc", 0, 0},
    };
    for (const auto& c : byPoints)
        EXPECT_EQ(TextCut::PrefixWithin(c.Text, c.CodePoints), c.Bytes)
            << c.Text << " within " << c.CodePoints;
}

} // namespace
