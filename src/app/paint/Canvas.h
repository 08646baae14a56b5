#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace App {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float R = 0, G = 0, B = 0, A = 1;
    static constexpr Rgba Hex(uint32_t hex, float a = 1) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
    }
    constexpr Rgba WithAlpha(float a) const { return {R, G, B, a}; }
};

// Inlined always: painters call it per pixel, and a call costs more than it.
[[gnu::always_inline]] inline Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}
inline Rgba Lighten(Rgba c, float t) {
    return Mix(c, Rgba{1, 1, 1, c.A}, t);
}
inline Rgba Darken(Rgba c, float t) {
    return Mix(c, Rgba{0, 0, 0, c.A}, t);
}

// An 8-bit coverage mask (rendered text), placed with its top-left corner.
struct Mask {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Alpha;
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
        return Alpha[static_cast<size_t>(y) * Width + x] / 255.f;
    }
};

// Pixel bounds [X0,X1) x [Y0,Y1).
struct Bounds {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A CPU raster the art is painted into. Painters work in design units (y down);
// the canvas holds `density` pixels per unit. Shapes are signed distance
// functions (negative inside), which gives anti-aliased edges and soft shadows
// from the same description.
class Canvas {
  public:
    // width and height in design units. A canvas may hold only the pixel rows
    // [rowBegin, rowEnd) of the picture (big pictures are painted in bands on
    // several threads); painters draw the whole picture either way.
    // `storage` lends a buffer to reuse (its capacity avoids fresh pages).
    Canvas(int width, int height, float density = 1, int rowBegin = 0, int rowEnd = -1,
           std::vector<float> storage = {});
    // Hands the buffer back for the next canvas.
    std::vector<float> Release() { return std::move(mPixels); }
    // Size in design units.
    float Width() const { return mWidth / mDensity; }
    float Height() const { return mHeight / mDensity; }
    int PixelWidth() const { return mWidth; }
    int PixelHeight() const { return mHeight; }
    int RowBegin() const { return mRow0; }
    int RowEnd() const { return mRow1; }
    float Density() const { return mDensity; }

    // Paints paint(x, y) where sdf(x, y) < 0 within bounds (design units).
    // `soft` is the width of the edge ramp in design units (about one pixel =
    // anti-aliased edge; larger = blurred, for shadows and glows).
    template <class Sdf, class Paint>
    void Fill(const Sdf& sdf, const Paint& paint, Bounds b, float soft = 1.f, float opacity = 1.f) {
        b = ToPixels(b);
        Clip(b);
        const float ramp = std::max(soft, 1.f / mDensity);
        const float inv = 1.f / ramp;
        const float unit = 1.f / mDensity;
        const bool smooth = soft * mDensity > 1.5f;
        // Shapes are distance functions, so one sample at a tile's centre tells
        // whether the whole tile is outside (skipped) or deep inside (no edge).
        constexpr int kTile = 8;
        const float reach = 1.5f * kTile * 0.7072f * unit + ramp;
        for (int ty = b.Y0; ty < b.Y1; ty += kTile) {
            const int ty1 = std::min(ty + kTile, b.Y1);
            for (int tx = b.X0; tx < b.X1; tx += kTile) {
                const int tx1 = std::min(tx + kTile, b.X1);
                const float dc = sdf((tx + kTile / 2.f) * unit, (ty + kTile / 2.f) * unit);
                if (dc > reach) continue;
                const bool inside = dc < -reach;
                for (int y = ty; y < ty1; ++y) {
                    const float py = (y + 0.5f) * unit;
                    float* row = &mPixels[(static_cast<size_t>(y - mRow0) * mWidth) * 4];
                    for (int x = tx; x < tx1; ++x) {
                        const float px = (x + 0.5f) * unit;
                        float cov = 1;
                        if (!inside) {
                            cov = 0.5f - sdf(px, py) * inv;
                            if (cov <= 0) continue;
                            if (cov > 1) cov = 1;
                            if (smooth) cov = cov * cov * (3 - 2 * cov);
                        }
                        Blend(row + x * 4, paint(px, py), cov * opacity);
                    }
                }
            }
        }
    }
    template <class Sdf, class Paint> void Fill(const Sdf& sdf, const Paint& paint) {
        Fill(sdf, paint,
             Bounds{0, 0, static_cast<int>(std::ceil(Width())), static_cast<int>(std::ceil(Height()))});
    }

    // The premultiplied RGBA pixels of row y (RowBegin <= y < RowEnd), for a
    // painter that fills a layer itself.
    float* Row(int y) { return &mPixels[static_cast<size_t>(y - mRow0) * mWidth * 4]; }

    // Paints through a coverage mask (made at this canvas's density) centred at
    // (cx, cy) in design units.
    template <class Paint>
    void FillMask(const Mask& m, float cx, float cy, const Paint& paint, float opacity = 1) {
        const int ox = static_cast<int>(std::lround(cx * mDensity - m.Width / 2.f));
        const int oy = static_cast<int>(std::lround(cy * mDensity - m.Height / 2.f));
        const float unit = 1.f / mDensity;
        Bounds b{ox, oy, ox + m.Width, oy + m.Height};
        Clip(b);
        for (int y = b.Y0; y < b.Y1; ++y) {
            float* row = &mPixels[(static_cast<size_t>(y - mRow0) * mWidth) * 4];
            for (int x = b.X0; x < b.X1; ++x) {
                const float cov = m.Alpha[static_cast<size_t>(y - oy) * m.Width + (x - ox)] / 255.f;
                if (cov <= 0) continue;
                Blend(row + x * 4, paint((x + 0.5f) * unit, (y + 0.5f) * unit), cov * opacity);
            }
        }
    }

    // Copies the pixels of a canvas of the same pixel size (rows both hold).
    void CopyFrom(const Canvas& other);

    // Straight-alpha RGBA8 of the rows held, written at out (row 0 = RowBegin).
    void ToRgba8(uint8_t* out) const;

  private:
    Bounds ToPixels(Bounds b) const {
        return {static_cast<int>(std::floor(b.X0 * mDensity)), static_cast<int>(std::floor(b.Y0 * mDensity)),
                static_cast<int>(std::ceil(b.X1 * mDensity)), static_cast<int>(std::ceil(b.Y1 * mDensity))};
    }
    void Clip(Bounds& b) const {
        b.X0 = std::max(b.X0, 0);
        b.Y0 = std::max(b.Y0, mRow0);
        b.X1 = std::min(b.X1, mWidth);
        b.Y1 = std::min(b.Y1, mRow1);
    }
    static void Blend(float* dst, Rgba c, float cov) {
        const float a = c.A * cov;
        const float k = 1 - a;
        dst[0] = c.R * a + dst[0] * k;
        dst[1] = c.G * a + dst[1] * k;
        dst[2] = c.B * a + dst[2] * k;
        dst[3] = a + dst[3] * k;
    }

    int mWidth, mHeight;
    float mDensity;
    int mRow0, mRow1;
    std::vector<float> mPixels; // premultiplied RGBA
};

// Bounds of a centre/half-extent box grown by a margin.
inline Bounds Around(float cx, float cy, float hw, float hh, float margin = 2) {
    return {static_cast<int>(std::floor(cx - hw - margin)), static_cast<int>(std::floor(cy - hh - margin)),
            static_cast<int>(std::ceil(cx + hw + margin)), static_cast<int>(std::ceil(cy + hh + margin))};
}

} // namespace App
