/*
 * Cuts UTF-8 text between letters, never inside one. LetterLength alone decides where a letter
 * ends, decoding with Utf8::Next and asking JoinsPrevious; the other cuts walk from the start of
 * the text by its lengths, so they agree on the boundaries.
 */
#include "engine/TextCut.h"
#include "engine/Utf8.h"

namespace Engine {

bool TextCut::JoinsPrevious(char32_t c) {
    return c == 0x0E31 || c == 0x0E33 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || // Thai
           (c >= 0x0300 && c <= 0x036F) || // diacritics
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF);
}

size_t TextCut::LetterLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    size_t end = at;
    bool joined = Utf8::Next(text, end) == 0x200D;
    // The limit is tested before a code point is added, so a letter of 31 bytes can still take a
    // four-byte one and end at 35.
    while (end < text.size() && end - at < kMaxLetterBytes) {
        size_t next = end;
        const char32_t c = Utf8::Next(text, next);
        // After a zero-width joiner the next code point belongs to the same picture.
        if (!joined && !JoinsPrevious(c)) break;
        joined = c == 0x200D;
        end = next;
    }
    return end - at;
}

size_t TextCut::PrefixBytes(std::string_view text, size_t letters) {
    size_t at = 0;
    for (size_t n = 0; n < letters && at < text.size(); ++n)
        at += LetterLength(text, at);
    return at;
}

size_t TextCut::PrefixWithin(std::string_view text, size_t codePoints) {
    size_t at = 0, taken = 0;
    while (at < text.size()) {
        const size_t end = at + LetterLength(text, at);
        size_t points = 0;
        for (size_t i = at; i < end; ++points)
            Utf8::Next(text, i);
        // A letter goes in whole or not at all: with room for one code point, an e followed by
        // U+0301 is left out.
        if (taken + points > codePoints) break;
        taken += points;
        at = end;
    }
    return at;
}

size_t TextCut::FitBytes(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text.size();
    size_t at = 0;
    // Ends before the text does: the text is longer than bytes, so some letter must end past the
    // limit.
    for (;;) {
        const size_t end = at + LetterLength(text, at);
        if (end > bytes) return at;
        at = end;
    }
}

std::string TextCut::Shorten(std::string_view text, size_t letters, std::string_view ellipsis) {
    if (letters == 0) return std::string(text);
    const size_t head = PrefixBytes(text, letters - 1);
    // With letters 3, "abc" has head 2 and 2 + 1 reaches the end, so it stays whole; "abcd"
    // becomes "ab" and the ellipsis.
    if (head + LetterLength(text, head) >= text.size()) return std::string(text);
    std::string out(text.substr(0, head));
    out += ellipsis;
    return out;
}

} // namespace Engine
