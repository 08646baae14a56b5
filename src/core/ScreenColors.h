#pragma once
#include "engine/Math.h"

// Colours that several screens share.
namespace ScreenColors {

// Titles, amounts and edges on the card table and its panels.
inline constexpr Engine::Color Gold = Engine::Color::Rgb(0xffd34d);
// Plain captions on dark panels.
inline constexpr Engine::Color Cream = Engine::Color::Rgb(0xffe9a8);
// Chip amounts and titles in the lobby's bar, the profile and the shop.
inline constexpr Engine::Color MoneyGold = Engine::Color::Rgb(0xffd75e);

} // namespace ScreenColors
