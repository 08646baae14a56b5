#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// Reading UTF-8 text one code point at a time. Only well-formed sequences
// count: no overlong forms, no surrogates, nothing past U+10FFFF. A byte that
// starts no well-formed sequence (a stray continuation byte, a sequence cut
// short, a lead byte that never occurs) stands alone as U+FFFD, so every
// reader of the same text sees the same code points at the same offsets.
class Utf8 {
  public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Bytes of the well-formed sequence that starts at `at`; 0 when none does
    // (or `at` is at or past the end).
    static size_t SequenceLength(std::string_view text, size_t at);
    // The code point at `at`, moving `at` past it: a whole sequence, or one
    // byte that reads as Replacement. `at` must be before the end.
    static char32_t Next(std::string_view text, size_t& at);
    // Where the code point that ends at `at` starts (0 at the start).
    static size_t Prev(std::string_view text, size_t at);
    // Code points in the text, each ill-formed byte one of them.
    static size_t Length(std::string_view text);
    // Whether the text is well-formed UTF-8 from start to end.
    static bool Valid(std::string_view text);
};

} // namespace Engine
