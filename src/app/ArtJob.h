#pragma once
#include "app/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace App {

// Corner insets (design units) kept unscaled when a sprite is stretched.
struct Slice {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Left <= 0 && Top <= 0 && Right <= 0 && Bottom <= 0; }
};

// One sprite to paint: its design size, pixel density and painter.
struct ArtJob {
    std::string Name;
    int Width = 0, Height = 0;
    float Density = 1;
    Slice Border;
    std::function<void(Canvas&)> Paint;
};

// A painted sprite: design size plus RGBA8 pixels (straight alpha).
struct ArtImage {
    std::string Name;
    int Width = 0, Height = 0;
    int PixelWidth = 0, PixelHeight = 0;
    Slice Border;
    std::vector<uint8_t> Pixels;
    double PaintMillis = 0; // time spent painting it
};

} // namespace App
