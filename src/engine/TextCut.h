#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Letters of UTF-8 text, for cutting a text where a reader sees a boundary:
// a letter is a code point with the marks, selectors and joined parts that
// draw on it (a Thai vowel or tone mark, a diacritic, an emoji's skin tone or
// the picture after a zero-width joiner). No cut here leaves half a code
// point or a mark without its letter.
class TextCut {
  public:
    // Marks, joiners, selectors and modifiers that draw on the character
    // before them. For Thai these are the characters Unicode's grapheme
    // clusters join to the letter before (its Extend and SpacingMark ones).
    // A table of our own rather than ICU's break rules: the browser build
    // carries no ICU (its data alone is some 30 MB, the whole page under 4),
    // and the game's texts need no more than Thai, Latin marks and emoji.
    static bool JoinsPrevious(char32_t c);
    // Bytes of the letter that starts at `at` (at least one while text remains).
    // A letter made of very many marks ends after kMaxLetterBytes.
    static size_t LetterLength(std::string_view text, size_t at);
    // Bytes of the first `letters` letters of the text (a line break counts as
    // one); the whole size when the text has no more.
    static size_t PrefixBytes(std::string_view text, size_t letters);
    // Bytes of the longest head of whole letters that holds at most
    // `codePoints` code points.
    static size_t PrefixWithin(std::string_view text, size_t codePoints);
    // Bytes of the longest head of whole letters no longer than `bytes`.
    static size_t FitBytes(std::string_view text, size_t bytes);
    // The text whole when it has at most `letters` letters, else its first
    // `letters - 1` letters and the ellipsis; no limit when `letters` is 0.
    static std::string Shorten(std::string_view text, size_t letters,
                               std::string_view ellipsis = "\xE2\x80\xA6");

    static constexpr size_t kMaxLetterBytes = 32;
};

} // namespace Engine
