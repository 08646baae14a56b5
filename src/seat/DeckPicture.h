#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Picture;
}

// Card codes and the table of card pictures. A code is a rank 2 to 14 in plain
// decimal followed by a suit letter "A" to "D" ("2A", "10C", "14D"); "x" is a
// card the client may not see; anything else, "CardBack" included, is drawn as
// the card back.
namespace DeckPicture {

constexpr int32_t BackIndex = 0;
constexpr int32_t HiddenIndex = 100;

// The card-picture index of a code: 13 x suit + rank - 1 for the 52 cards
// (suit A 0, B 1, C 2, D 3), 100 for "x", 0 for everything else.
int32_t ConvertTextuerCard(std::string_view cardname);

// Sprite names by card-picture index: 0 the back, 1..52 the faces, 100 the
// unseen card. The indices between 53 and 99 name no picture (empty).
std::vector<std::string> MakeCardTexture();

// Whether a large card shows the card back (the third card still face down).
bool IsCardBack(const Engine::Picture& card);

} // namespace DeckPicture
