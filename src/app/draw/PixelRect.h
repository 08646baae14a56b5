#pragma once
#include <algorithm>
#include <cstdint>

namespace App {

// A rectangle of output pixels (x right, y down), as the drawing lists and
// the redrawn regions hold them.
struct PixelRect {
    int X = 0, Y = 0, W = 0, H = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Empty() const { return W <= 0 || H <= 0; }
    constexpr int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(W) * H; }
    constexpr int Right() const { return X + W; }
    constexpr int Bottom() const { return Y + H; }

    // The smallest rectangle holding both (an empty one holds nothing).
    static constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
        return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
    }
    // Where both lie; false (and `out` untouched) when they do not meet.
    static constexpr bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
        if (a.Empty() || b.Empty()) return false;
        const int x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
        const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
        if (x1 <= x0 || y1 <= y0) return false;
        out = {x0, y0, x1 - x0, y1 - y0};
        return true;
    }
    static constexpr bool Meet(const PixelRect& a, const PixelRect& b) {
        PixelRect both;
        return Intersect(a, b, both);
    }
};

} // namespace App
