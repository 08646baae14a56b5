/*
 * Checks percent encoding byte by byte, with upper-case hex digits, and the stricter form for a
 * single path segment.
 */
#include "platform/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::PercentEncoding;

TEST(PercentEncoding, OnlyUnreservedCharactersStay) {
    const struct {
        std::string In, Out;
    } cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b", "a%20b"}, // never "+"
        {"a+b", "a%2Bb"},
        {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
        {"!$&'()*+,;=", "%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {"%41", "%2541"}, // already encoded text is encoded again, never read
        {"\xE0\xB8\x81", "%E0%B8%81"},
        {std::string("\0\n\r", 3), "%00%0A%0D"},
        {"\xFF\x80", "%FF%80"}, // bytes that are not UTF-8 go out as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncoding::Encode(c.In), c.Out) << c.In;
}

// Dots are unreserved and normally stay, but a segment that is just "." or ".." would mean the
// current or parent folder, so those two are encoded whole. In "a/../b" the encoded slashes
// already keep it one segment, and "..." has no special meaning.
TEST(PercentEncoding, APathSegmentNeverClimbsThePath) {
    const struct {
        std::string In, Out;
    } cases[] = {
        {".", "%2E"}, {"..", "%2E%2E"}, {"...", "..."}, {"a/../b", "a%2F..%2Fb"}, {"1234", "1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncoding::PathSegment(c.In), c.Out) << c.In;
}

} // namespace
