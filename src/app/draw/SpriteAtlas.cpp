/*
 * Holds painted sprites by name and turns them into SDL textures when they are first drawn. Add
 * stores pixels or just a job; Find paints if there are no pixels, uploads, stamps the time of use
 * and now and then runs Trim. Trim and SetWindowScale drop a texture but leave its entry and job
 * in place, so the next Find paints it again. While the atlas lives, OnTextureGone is called
 * before a sprite's texture is destroyed, because the address may be reused. Corner masks are kept
 * apart, by radius, until the destructor.
 */
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextureCache.h"
#include "app/paint/ProceduralArt.h"
#include "app/paint/Shapes.h"

#include <SDL.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace App {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : mRenderer(renderer) {}

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, e] : mSprites)
        if (e.S.Texture) SDL_DestroyTexture(e.S.Texture);
    for (auto& [r, t] : mRounded)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteAtlas::Upload(int w, int h, const uint8_t* rgba, bool opaque) {
    SDL_Texture* t = TextureCache::UploadRgba(mRenderer, w, h, rgba);
    if (!t) return nullptr;
    // Opaque pictures skip blending, which the software renderer feels.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool SpriteAtlas::IsOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

void SpriteAtlas::Add(ArtImage image) {
    // A sprite may be announced with its size and a job only. With neither pixels nor a job it
    // fails the size check below: 10 by 10 needs 400 bytes.
    const bool later = image.Pixels.empty() && image.Job;
    if (image.PixelWidth <= 0 || image.PixelHeight <= 0 ||
        (!later && image.Pixels.size() < static_cast<size_t>(image.PixelWidth) * image.PixelHeight * 4))
        return;
    Entry e;
    e.S.Width = image.Width;
    e.S.Height = image.Height;
    e.S.PixelWidth = image.PixelWidth;
    e.S.PixelHeight = image.PixelHeight;
    e.S.Border = image.Border;
    // An empty vector passes IsOpaque, so a sprite still to be painted starts as not opaque and
    // Find settles it later. This has to read the pixels before they are moved out below.
    e.Opaque = !later && IsOpaque(image.Pixels);
    e.PaintMillis = image.PaintMillis;
    e.Density = image.Density;
    e.Pixels = std::move(image.Pixels);
    e.Job = std::move(image.Job);
    auto& slot = mSprites[image.Name];
    if (slot.S.Texture) {
        if (OnTextureGone) OnTextureGone(slot.S.Texture);
        SDL_DestroyTexture(slot.S.Texture);
    }
    slot = std::move(e);
}

void SpriteAtlas::AddAll(std::vector<ArtImage> images) {
    for (auto& i : images)
        Add(std::move(i));
}

const Sprite* SpriteAtlas::Find(const std::string& name) {
    auto it = mSprites.find(name);
    if (it == mSprites.end()) return nullptr;
    const uint64_t now = SDL_GetTicks64();
    Entry& e = it->second;
    if (!e.S.Texture && e.Pixels.empty() && e.Job) {
        ArtImage image;
        image.Job = e.Job;
        // A sprite that follows the window comes at the window's density,
        // its pixel size with it; any other as it was announced.
        if (ProceduralArt::PaintOne(image, mScale) &&
            (e.Job->FollowsWindow ||
             (image.PixelWidth == e.S.PixelWidth && image.PixelHeight == e.S.PixelHeight)) &&
            image.PixelWidth > 0 && image.PixelHeight > 0) {
            // A sprite that follows the window may come back at another size than it was announced
            // with, so size and density are stored together with the new pixels.
            e.S.PixelWidth = image.PixelWidth;
            e.S.PixelHeight = image.PixelHeight;
            e.Density = image.Density;
            e.Pixels = std::move(image.Pixels);
            e.Opaque = IsOpaque(e.Pixels);
            e.PaintMillis = image.PaintMillis;
        }
    }
    if (!e.S.Texture && !e.Pixels.empty()) {
        e.S.Texture = Upload(e.S.PixelWidth, e.S.PixelHeight, e.Pixels.data(), e.Opaque);
        // Emptying a vector can keep its storage; shrink_to_fit asks for that back too. From here
        // a sprite without a job has no copy but its texture, which is why Trim and SetWindowScale
        // pass over such sprites.
        e.Pixels = {};
        e.Pixels.shrink_to_fit();
    }
    // Stamped before the trim, so the sprite about to be returned has an idle time of zero and
    // keeps its texture.
    e.LastUsed = now;
    if (now >= mLastTrim + 5000) {
        mLastTrim = now;
        Trim(now);
    }
    return e.S.Texture ? &e.S : nullptr;
}

// With the default idle time a sprite last used at tick 10000 may go from tick 70000 on. One that
// took kCheapMillis or longer to paint stays, however long it is idle.
void SpriteAtlas::Trim(uint64_t nowMillis, uint64_t idleMillis) {
    size_t freed = 0;
    for (auto& [name, e] : mSprites)
        if (e.Job && e.S.Texture && e.PaintMillis < kCheapMillis && e.LastUsed + idleMillis <= nowMillis) {
            if (OnTextureGone) OnTextureGone(e.S.Texture);
            SDL_DestroyTexture(e.S.Texture);
            e.S.Texture = nullptr;
            ++freed;
        }
#if defined(__GLIBC__)
    // The pixels sat among small blocks that stay; hand their pages back.
    if (freed > 0) malloc_trim(0);
#endif
}

bool SpriteAtlas::Uploaded(const std::string& name) const {
    const auto it = mSprites.find(name);
    return it != mSprites.end() && it->second.S.Texture != nullptr;
}

void SpriteAtlas::SetWindowScale(float scale) {
    if (scale <= 0 || scale == mScale) return;
    mScale = scale;
    for (auto& [name, e] : mSprites) {
        // A sprite painted denser than needed is kept when the window shrinks. The small tolerance
        // keeps float rounding from causing a repaint.
        if (!e.Job || !e.Job->FollowsWindow || e.Density >= e.Job->DensityFor(scale) - 1e-3f) continue;
        if (e.S.Texture) {
            if (OnTextureGone) OnTextureGone(e.S.Texture);
            SDL_DestroyTexture(e.S.Texture);
            e.S.Texture = nullptr;
        }
        // Pixels still waiting go as well, or Find would upload them at the old density instead of
        // painting anew.
        e.Pixels = {};
    }
}

size_t SpriteAtlas::Uploaded() const {
    size_t n = 0;
    for (auto& [name, e] : mSprites)
        n += e.S.Texture != nullptr;
    return n;
}

size_t SpriteAtlas::Waiting() const {
    size_t n = 0;
    for (auto& [name, e] : mSprites)
        n += !e.Pixels.empty();
    return n;
}

size_t SpriteAtlas::PixelBytes() const {
    size_t n = 0;
    for (auto& [name, e] : mSprites)
        n += e.S.Texture || !e.Pixels.empty() ? static_cast<size_t>(e.S.PixelWidth) * e.S.PixelHeight * 4 : 0;
    return n;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (auto& [name, s] : mSprites)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

SDL_Texture* SpriteAtlas::RoundedMask(int radiusPx) {
    radiusPx = std::clamp(radiusPx, 1, 256);
    auto it = mRounded.find(radiusPx);
    if (it != mRounded.end()) return it->second;
    // Two corners and a middle two pixels wide: radius 8 gives a side of 18.
    const int side = radiusPx * 2 + 2;
    Canvas c(side, side, 1);
    const float r = static_cast<float>(radiusPx), h = side / 2.f;
    c.Fill([=](float x, float y) { return Shapes::RoundBox(x, y, h, h, h, h, r); },
           Shapes::Solid{Rgba{1, 1, 1, 1}});
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    c.ToRgba8(px.data());
    SDL_Texture* t = Upload(side, side, px.data(), false);
    // A failed upload is stored as null too, so it is not tried again for this radius.
    mRounded[radiusPx] = t;
    return t;
}

} // namespace App
