#include "engine/Utf8.h"

#include <algorithm>

namespace Engine {

size_t Utf8::SequenceLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;  // shorter forms exist
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;  // shorter forms exist
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return 0; // a continuation byte, C0, C1 or F5 and above
    }
    if (n > text.size() - at) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return n;
}

char32_t Utf8::Next(std::string_view text, size_t& at) {
    const size_t n = SequenceLength(text, at);
    if (n == 0) {
        ++at;
        return Replacement;
    }
    const auto byte = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
    };
    char32_t c = n == 1 ? byte(0) : byte(0) & (0x7Fu >> n);
    for (size_t i = 1; i < n; ++i)
        c = (c << 6) | (byte(i) & 0x3F);
    at += n;
    return c;
}

size_t Utf8::Prev(std::string_view text, size_t at) {
    if (at == 0) return 0;
    at = std::min(at, text.size());
    // The sequence that ends here is at most four bytes back and must reach
    // exactly to `at`; otherwise the last byte stands alone.
    for (size_t back = 1; back <= 4 && back <= at; ++back) {
        const size_t start = at - back;
        if (SequenceLength(text, start) == back) return start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
    }
    return at - 1;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n)
        Next(text, at);
    return n;
}

bool Utf8::Valid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t n = SequenceLength(text, at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

} // namespace Engine
