#pragma once
#include <cstddef>
#include <string>

namespace App {

// Letters of UTF-8 text, for cutting a text to what its place can show
// before any of it is measured. A letter is a code point with the marks,
// selectors and joined parts that draw on it (a Thai vowel or tone mark, a
// diacritic, an emoji's skin tone or the picture after a zero-width joiner).
class TextCut {
  public:
    // Bytes of the letter that starts at `at` (at least one while text remains).
    // A letter made of very many marks ends after kMaxLetterBytes.
    static size_t LetterLength(const std::string& text, size_t at);
    // Bytes of the first `letters` letters of the text (a line break counts as
    // one); the whole size when the text has no more.
    static size_t PrefixBytes(const std::string& text, size_t letters);

    static constexpr size_t kMaxLetterBytes = 32;
};

} // namespace App
