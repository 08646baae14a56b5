/*
 * Turns an id and a size into a PNG of a cartoon face, keeping no state between calls. One hash of
 * the id picks the ground, the skin and the mouth's radius, then a single pass over the pixels
 * tests them against simple shapes. Later tests paint over earlier ones, and DevCanvas::EncodePng
 * turns the finished surface into bytes.
 */
#include "DevAvatar.h"

#include "DevCanvas.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

namespace {

struct Rgb {
    std::uint8_t R, G, B;
};

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

constexpr Rgb Grounds[] = {{231, 76, 60},  {46, 134, 193}, {39, 174, 96}, {142, 68, 173},
                           {243, 156, 18}, {22, 160, 133}, {211, 84, 0},  {52, 73, 94}};
constexpr Rgb Skins[] = {{255, 224, 189}, {241, 194, 125}, {224, 172, 105}, {198, 134, 66}, {141, 85, 36}};

} // namespace

std::string DevAvatar::Png(std::string_view id, int width, int height) {
    if (width < MinSize || width > MaxSize || height < MinSize || height > MaxSize) return {};
    const std::uint32_t h = Fnv1a(id);
    // The three choices read the hash from different bit positions, so they vary largely on their
    // own. A hash of 0x125 gives ground 5, skin 3 and smile 0.5.
    const Rgb ground = Grounds[h % std::size(Grounds)];
    const Rgb skin = Skins[(h >> 4) % std::size(Skins)];
    const float smile = 0.45f + static_cast<float>((h >> 8) % 5) * 0.05f;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return {};
    const float size = static_cast<float>(std::min(width, height));
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
    // The shorter side sets the scale: 200 by 100 gives a radius of 38 around (100, 50).
    const float face = size * 0.38f;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Coordinates relative to the face, in face radii.
            const float u = (static_cast<float>(x) + 0.5f - cx) / face;
            const float v = (static_cast<float>(y) + 0.5f - cy) / face;
            const float r = std::sqrt(u * u + v * v);
            Rgb c = ground;
            if (r <= 1.0f) c = r > 0.94f ? Rgb{60, 40, 30} : skin;
            const float eyeL = std::hypot(u + 0.36f, v + 0.25f), eyeR = std::hypot(u - 0.36f, v + 0.25f);
            if (eyeL < 0.12f || eyeR < 0.12f) c = {40, 30, 30};
            // The mouth: a band of a circle below the eyes.
            const float m = std::hypot(u, v + 0.15f);
            if (v > 0.1f && m > smile && m < smile + 0.08f && std::abs(u) < 0.5f) c = {150, 40, 40};
            // Rows are found through pitch, since SDL may pad them beyond width * 3 bytes.
            std::uint8_t* p = pixels + y * surface->pitch + x * 3;
            p[0] = c.R;
            p[1] = c.G;
            p[2] = c.B;
        }
    }
    std::string png = DevCanvas::EncodePng(surface);
    SDL_FreeSurface(surface);
    return png;
}
