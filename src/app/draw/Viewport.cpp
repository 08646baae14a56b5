/*
 * Fits the design area into the output at one uniform scale, centred with bars, and turns
 * design-space boxes into whole pixel rectangles that cover them.
 */
#include "app/draw/Viewport.h"

#include <algorithm>
#include <cmath>

namespace App {

Viewport Viewport::Fit(int outputWidth, int outputHeight) {
    Viewport v;
    v.OutputWidth = std::max(outputWidth, 1);
    v.OutputHeight = std::max(outputHeight, 1);
    // The tighter axis sets the scale: 1600x1000 gives min(1.25, 1.39) = 1.25, so the picture is
    // 1600x900 and OffsetY is 50.
    v.Scale = std::min(v.OutputWidth / kDesignWidth, v.OutputHeight / kDesignHeight);
    if (v.Scale <= 0) v.Scale = 1;
    v.OffsetX = std::floor((v.OutputWidth - kDesignWidth * v.Scale) / 2);
    v.OffsetY = std::floor((v.OutputHeight - kDesignHeight * v.Scale) / 2);
    return v;
}

PixelRect Viewport::DesignRect() const {
    return {static_cast<int>(OffsetX), static_cast<int>(OffsetY),
            static_cast<int>(std::lround(kDesignWidth * Scale)),
            static_cast<int>(std::lround(kDesignHeight * Scale))};
}

PixelRect Viewport::Box(Engine::Vec2 size, const Engine::Transform2& t) const {
    const Engine::Vec2 h = size * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Engine::Vec2 corner : {Engine::Vec2{-h.X, -h.Y}, Engine::Vec2{h.X, -h.Y}, Engine::Vec2{h.X, h.Y},
                                Engine::Vec2{-h.X, h.Y}}) {
        const Engine::Vec2 p = ToScreen(t.Apply(corner));
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    // The size is measured from the floored corner, not from x0, or the far edge could be cut: x
    // from 10.6 to 20.2 gives left 10 and width 11, reaching 21.
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1 - std::floor(x0))),
            static_cast<int>(std::ceil(y1 - std::floor(y0)))};
}

} // namespace App
