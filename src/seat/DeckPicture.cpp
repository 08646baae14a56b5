/*
 * Turns card codes into indices and fills the sprite table they look up. Both sides use 13 * suit
 * + rank - 1, so a change to one must be made to the other.
 */
#include "seat/DeckPicture.h"
#include "engine/Widgets.h"

namespace DeckPicture {

namespace {

// A letter's position here is its suit number, both when reading a code and when naming a sprite.
constexpr std::string_view kSuits = "ABCD";

std::string SpriteOfFace(int32_t rank, int32_t suit) {
    return "card/" + std::to_string(rank) + kSuits[static_cast<size_t>(suit)];
}

} // namespace

int32_t ConvertTextuerCard(std::string_view cardname) {
    if (cardname == "x") return HiddenIndex;
    // Exactly "<rank><suit>": one or two digits, no leading zero, rank 2..14,
    // and one upper-case suit letter. Nothing else is read as a card.
    if (cardname.size() < 2 || cardname.size() > 3) return BackIndex;
    const size_t suit = kSuits.find(cardname.back());
    if (suit == std::string_view::npos) return BackIndex;
    const std::string_view digits = cardname.substr(0, cardname.size() - 1);
    if (digits.front() == '0') return BackIndex;
    int32_t rank = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return BackIndex;
        rank = rank * 10 + (c - '0');
    }
    if (rank < 2 || rank > 14) return BackIndex;
    // "2A" gives 1, "10C" gives 26 + 9 = 35 and "14D" gives 39 + 13 = 52, so no face lands on
    // BackIndex.
    return 13 * static_cast<int32_t>(suit) + rank - 1;
}

std::vector<std::string> MakeCardTexture() {
    std::vector<std::string> table(HiddenIndex + 1);
    table[BackIndex] = "card/back";
    for (int32_t suit = 0; suit < 4; ++suit)
        for (int32_t rank = 2; rank <= 14; ++rank)
            table[static_cast<size_t>(13 * suit + rank - 1)] = SpriteOfFace(rank, suit);
    table[HiddenIndex] = "card/x";
    return table;
}

bool IsCardBack(const Engine::Picture& card) {
    // The table is built once, on the first call, and only the back's name is kept.
    static const std::string kBack = MakeCardTexture()[BackIndex];
    return card.Sprite() == kBack;
}

} // namespace DeckPicture
