#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// Straight colour, channels 0..1.
struct DevRgba {
    float R = 0, G = 0, B = 0, A = 1;
    static constexpr DevRgba Hex(std::uint32_t hex, float a = 1) {
        return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
                static_cast<float>(hex & 0xff) / 255.f, a};
    }
    constexpr DevRgba WithAlpha(float a) const { return {R, G, B, a}; }
    static DevRgba Mix(DevRgba a, DevRgba b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
};

// A picture painted pixel by pixel, the way the player pictures are: shapes
// are signed distance functions (negative inside, in pixels, y down) filled
// with a colour function, their edges smoothed over about a pixel. Starts
// fully transparent.
class DevCanvas {
  public:
    DevCanvas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Lays paint(x, y) over the canvas where sdf(x, y) < 0, inside the pixel box
    // [x0, x1) x [y0, y1). `soft` widens the edge (shadows and glows).
    template <class Sdf, class Paint>
    void Fill(const Sdf& sdf, const Paint& paint, int x0, int y0, int x1, int y1, float soft = 1.f) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, mWidth), y1 = std::min(y1, mHeight);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float d = sdf(px, py);
                if (d >= soft * 0.5f) continue;
                const float cover = std::clamp(0.5f - d / soft, 0.f, 1.f);
                Blend(x, y, paint(px, py), cover);
            }
    }
    template <class Sdf, class Paint> void Fill(const Sdf& sdf, const Paint& paint, float soft = 1.f) {
        Fill(sdf, paint, 0, 0, mWidth, mHeight, soft);
    }
    // Around a point: the box (cx - r, cy - r) to (cx + r, cy + r).
    template <class Sdf, class Paint>
    void FillAround(float cx, float cy, float r, const Sdf& sdf, const Paint& paint, float soft = 1.f) {
        Fill(sdf, paint, static_cast<int>(std::floor(cx - r)), static_cast<int>(std::floor(cy - r)),
             static_cast<int>(std::ceil(cx + r)) + 1, static_cast<int>(std::ceil(cy + r)) + 1, soft);
    }

    // The picture as PNG bytes (with its alpha); empty when encoding fails.
    std::string Png() const;
    // PNG bytes of any surface; empty when encoding fails.
    static std::string EncodePng(SDL_Surface* surface);

    // Shapes (negative inside).
    static float Circle(float x, float y, float cx, float cy, float r) {
        return std::hypot(x - cx, y - cy) - r;
    }
    static float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
        const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    }
    static float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        const float k0 = std::hypot(dx, dy);
        if (k0 < 1e-6f) return -std::min(rx, ry);
        const float k1 = std::hypot(dx / rx, dy / ry);
        return k0 * (k0 - 1) / k1;
    }
    // A stroke from (ax, ay) to (bx, by) with round ends, half-width r.
    static float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
        const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
        const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay + 1e-9f), 0.f, 1.f);
        return std::hypot(pax - bax * h, pay - bay * h) - r;
    }
    // An arc of radius R around (cx, cy) from angle a0 to a1 (radians, 0 to the
    // right, growing clockwise on screen), half-width w.
    static float Arc(float x, float y, float cx, float cy, float R, float a0, float a1, float w);
    // A regular star with `points` points, outer radius r, inner radius ri.
    static float Star(float x, float y, float cx, float cy, float r, float ri, int points, float turn = 0);

    // Paints.
    static DevRgba Vertical(float y, float y0, float y1, DevRgba top, DevRgba bottom) {
        return DevRgba::Mix(top, bottom, (y - y0) / std::max(y1 - y0, 1e-3f));
    }
    static DevRgba Radial(float x, float y, float cx, float cy, float r, DevRgba inner, DevRgba outer) {
        return DevRgba::Mix(inner, outer, std::hypot(x - cx, y - cy) / std::max(r, 1e-3f));
    }

  private:
    void Blend(int x, int y, DevRgba c, float cover);

    int mWidth, mHeight;
    std::vector<float> mPixels; // straight RGBA
};
