#pragma once
#include <cstdint>
#include <vector>

namespace App {

// The game's own icon (the window's, the desktop entry's, the package's):
// two fanned cards on the green felt, a pine on the front one. Painted like
// the rest of the art, at any square size, so every platform can ask for the
// sizes it wants.
class IconPainter {
  public:
    // Straight-alpha RGBA8 of a pixels x pixels icon (row-major, no padding).
    static std::vector<uint8_t> Paint(int pixels);
    // The sizes installed into the desktop's hicolor icon theme.
    static const std::vector<int>& ThemeSizes();
};

} // namespace App
