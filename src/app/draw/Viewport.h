#pragma once
#include "app/draw/PixelRect.h"
#include "engine/Math.h"

namespace App {

// Maps the 1280x720 design area (y up, origin at the centre) onto the output
// with letterboxing. Output points are pixels, x right and y down.
struct Viewport {
    static constexpr float kDesignWidth = 1280, kDesignHeight = 720;
    float Scale = 1;
    float OffsetX = 0, OffsetY = 0; // output pixels of the design area's top-left
    int OutputWidth = 1280, OutputHeight = 720;

    static Viewport Fit(int outputWidth, int outputHeight);
    Engine::Vec2 ToScreen(Engine::Vec2 design) const {
        return {OffsetX + (design.X + kDesignWidth / 2) * Scale,
                OffsetY + (kDesignHeight / 2 - design.Y) * Scale};
    }
    Engine::Vec2 ToDesign(float sx, float sy) const {
        return {(sx - OffsetX) / Scale - kDesignWidth / 2, kDesignHeight / 2 - (sy - OffsetY) / Scale};
    }
    PixelRect DesignRect() const;
    PixelRect Output() const { return {0, 0, OutputWidth, OutputHeight}; }
    // The output rectangle that holds a box of this size, centred on the
    // origin of t's space, drawn under t.
    PixelRect Box(Engine::Vec2 size, const Engine::Transform2& t) const;
};

} // namespace App
