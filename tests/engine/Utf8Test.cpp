/*
 * Pins how Utf8 splits bytes into code points, and that it does so alike from both ends. A table
 * of byte strings is read forward with Next, judged by Valid and counted by Length, then walked
 * backward with Prev; both walks must land on the same start offsets. A second test asks
 * SequenceLength about offsets where no sequence begins.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Utf8;
constexpr char32_t R = Utf8::Replacement;

// Each case: the bytes, the code points a reader sees, and whether the bytes
// are well-formed. Every byte that starts no well-formed sequence reads as one
// U+FFFD, so the reading goes on right after it.
TEST(Utf8, ReadsWellFormedTextAndOneReplacementPerBrokenByte) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<char32_t> Points;
        bool Valid;
    } cases[] = {
        {"empty", "", {}, true},
        {"ascii with a NUL", std::string("a\0b", 3), {'a', 0, 'b'}, true},
        {"two bytes", "\xC3\xA9", {0xE9}, true},
        {"Thai with its marks", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1", {0x0E2A, 0x0E27, 0x0E31}, true},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, true},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
        {"U+FFFF", "\xEF\xBF\xBF", {0xFFFF}, true},
        {"stray continuation", "a\x80z", {'a', R, 'z'}, false},
        {"lead then ascii", "\xC3(", {R, '('}, false},
        {"three bytes cut short", "\xE0\xB8", {R, R}, false},
        {"four bytes cut short at the end", "a\xF0\x9F\x98", {'a', R, R, R}, false},
        {"overlong slash in two", "\xC0\xAF", {R, R}, false},
        {"overlong in three", "\xE0\x80\xAF", {R, R, R}, false},
        {"overlong in four", "\xF0\x80\x80\xAF", {R, R, R, R}, false},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"a lead byte that never occurs", "\xF5\xFF", {R, R}, false},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> points;
        std::vector<size_t> starts;
        // Next moves `at` forward itself, so the loop has no step of its own; a Next that stayed
        // put would hang the test.
        for (size_t at = 0; at < c.Bytes.size();) {
            starts.push_back(at);
            points.push_back(Utf8::Next(c.Bytes, at));
        }
        EXPECT_EQ(points, c.Points) << c.Name;
        EXPECT_EQ(Utf8::Valid(c.Bytes), c.Valid) << c.Name;
        // Length counts replacements as well: "\xE0\xB8" has length 2, one for each broken byte.
        EXPECT_EQ(Utf8::Length(c.Bytes), c.Points.size()) << c.Name;
        // Walking back stops at the same places as walking forward.
        std::vector<size_t> back;
        // Prev takes the offset where a code point ends and returns where it starts. Inserting at
        // the front keeps `back` ascending like `starts`: for "a\x80z" both are 0, 1, 2.
        for (size_t at = c.Bytes.size(); at > 0;) {
            at = Utf8::Prev(c.Bytes, at);
            back.insert(back.begin(), at);
        }
        EXPECT_EQ(back, starts) << c.Name;
    }
}

TEST(Utf8, SequenceLengthIsZeroPastTheEnd) {
    // An offset equal to the size is a legal question, answered with 0.
    EXPECT_EQ(Utf8::SequenceLength("ab", 2), 0u);
    EXPECT_EQ(Utf8::SequenceLength("\xE0\xB8\x81", 0), 3u);
    EXPECT_EQ(Utf8::SequenceLength("\xE0\xB8\x81", 1), 0u) << "inside a sequence";
}

} // namespace
