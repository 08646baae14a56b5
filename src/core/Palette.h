#pragma once
#include "engine/Math.h"

// Colours that several screens share.
namespace Palette {

// Titles, amounts and edges on the card table.
inline constexpr Engine::Color TableGold = Engine::Color::Rgb(0xffd34d);
// Plain captions on the card table.
inline constexpr Engine::Color TableCream = Engine::Color::Rgb(0xffe9a8);
// Chip amounts in the lobby's bar and the profile.
inline constexpr Engine::Color MoneyGold = Engine::Color::Rgb(0xffd75e);

} // namespace Palette
