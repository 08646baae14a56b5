#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Text rules of the table chat. Lengths are counted in 16-bit text units, as
// the chat's limits are stated; the text itself is UTF-8.
class ChatText {
  public:
    // 16-bit units of the text (two for a character beyond the basic plane).
    static size_t Units(const std::string& utf8);
    // The text cut into pieces of at most `units` units, in order. A piece
    // ends early rather than split a character in two or part a Thai vowel or
    // tone mark (or an emoji's selector, skin tone or joined part) from the
    // letter it belongs to; only a single character longer than the budget is
    // cut inside, between code points. Empty text gives no piece.
    static std::vector<std::string> Pieces(const std::string& utf8, size_t units);
    // The first piece only: the text when it fits.
    static std::string Head(const std::string& utf8, size_t units);

    // What a typed line becomes before it is sent: every forbidden word
    // (GameLanguage::ThaiBadWord1, in list order, exact case) replaced by
    // "-0-", and every "#" removed so the line stays one field.
    static std::string Filter(const std::string& typed);
    // Whether the text holds one of the chip-selling phrases (GameLanguage::ChipSellerWord).
    static bool HasChipSellerWord(const std::string& text);

    static constexpr const char* Masked = "-0-";
};
