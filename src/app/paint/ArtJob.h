#pragma once
#include "app/paint/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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
    // Drawn at its design size: painted at the window's own scale, between 1
    // and Density, not sharper than the window shows it (a sprite painted
    // at 1.5 for a window at 1 holds 2.25 times the pixels it shows).
    bool FollowsWindow = false;

    // The density it is painted at for a window drawn at `windowScale`
    // (0: not known yet).
    float DensityFor(float windowScale) const {
        if (!FollowsWindow || windowScale <= 0) return Density;
        return std::clamp(windowScale, std::min(1.f, Density), Density);
    }
};

// A painted sprite: design size plus RGBA8 pixels (straight alpha). A sprite
// left to be painted when first shown has no pixels yet, only its job.
struct ArtImage {
    std::string Name;
    int Width = 0, Height = 0;
    int PixelWidth = 0, PixelHeight = 0;
    Slice Border;
    std::vector<uint8_t> Pixels;
    float Density = 1;      // what it is (or is to be) painted at
    double PaintMillis = 0; // time spent painting it
    std::shared_ptr<const ArtJob> Job;
};

} // namespace App
