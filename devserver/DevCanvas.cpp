/*
 * Keeps a picture as floating-point RGBA, mixes colours into it pixel by pixel and writes it out
 * as PNG. Arc and Star don't touch the pixels; they measure how far a point lies from a shape,
 * negative meaning inside. Png converts the floats to bytes and hands them to EncodePng, which
 * also serves surfaces drawn elsewhere, such as DevAvatar's.
 */
#include "DevCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <numbers>

DevCanvas::DevCanvas(int width, int height)
    : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4, 0.f) {}

// Source-over mixing with colours not premultiplied by alpha. Half-covering red over opaque blue
// gives (0.5, 0, 0.5, 1); over an empty pixel it stays pure red with alpha 0.5. There is no bounds
// check, so x and y must lie inside the canvas.
void DevCanvas::Blend(int x, int y, DevRgba c, float cover) {
    float* p = &mPixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                         static_cast<std::size_t>(x)) *
                        4];
    const float a = std::clamp(c.A * cover, 0.f, 1.f);
    if (a <= 0) return;
    const float out = a + p[3] * (1 - a);
    if (out <= 1e-6f) return;
    p[0] = (c.R * a + p[0] * p[3] * (1 - a)) / out;
    p[1] = (c.G * a + p[1] * p[3] * (1 - a)) / out;
    p[2] = (c.B * a + p[2] * p[3] * (1 - a)) / out;
    p[3] = out;
}

float DevCanvas::Arc(float x, float y, float cx, float cy, float R, float a0, float a1, float w) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float a = std::atan2(y - cy, x - cx);
    const float mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
    float d = a - mid;
    // Wraps the difference into -pi..pi so arcs may cross atan2's seam: for 3 to 4 radians, a
    // point at -2.5 has d = -6, which becomes 0.28 and counts as inside the span.
    while (d > pi)
        d -= 2 * pi;
    while (d < -pi)
        d += 2 * pi;
    if (std::fabs(d) <= half) return std::fabs(std::hypot(x - cx, y - cy) - R) - w;
    // Past the span, the distance to the nearer end point gives the stroke round caps of radius w.
    const float e = d > 0 ? a1 : a0;
    return std::hypot(x - (cx + R * std::cos(e)), y - (cy + R * std::sin(e))) - w;
}

float DevCanvas::Star(float x, float y, float cx, float cy, float r, float ri, int points, float turn) {
    // Distance to the star's outline in polar form: good enough for filling.
    constexpr float pi = std::numbers::pi_v<float>;
    const float sector = 2 * pi / static_cast<float>(points);
    float a = std::atan2(y - cy, x - cx) + pi / 2 - turn;
    // The second fmod folds negative angles into 0..sector, so one point of the star stands for
    // all of them.
    a = std::fmod(std::fmod(a, sector) + sector, sector);
    const float t = std::fabs(a / sector * 2 - 1); // 1 at a point, 0 between two
    const float edge = ri + (r - ri) * t;
    return (std::hypot(x - cx, y - cy) - edge) * 0.8f;
}

std::string DevCanvas::Png() const {
    // RGBA32 means the byte order R, G, B, A on any machine, which the writes below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const float* p = &mPixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            std::uint8_t* q = pixels + y * surface->pitch + x * 4;
            q[0] = byte(p[0]);
            q[1] = byte(p[1]);
            q[2] = byte(p[2]);
            q[3] = byte(p[3]);
        }
    std::string png = EncodePng(surface);
    SDL_FreeSurface(surface);
    return png;
}

std::string DevCanvas::EncodePng(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    // A PNG of these pictures never grows much past the raw pixels.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(surface->w) *
                                         static_cast<std::size_t>(surface->h) * 5 +
                                     static_cast<std::size_t>(surface->h) * 8 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string png;
    if (out != nullptr) {
        // The 0 keeps the stream open, so its position can still be read as the PNG's length.
        if (IMG_SavePNG_RW(surface, out, 0) == 0) {
            const Sint64 written = SDL_RWtell(out);
            if (written > 0)
                png.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
        }
        SDL_RWclose(out);
    }
    return png;
}
