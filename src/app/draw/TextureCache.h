#pragma once
#include "app/draw/PixelRect.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace App {

// The textures the renderer makes and keeps: downloaded pictures, pieces
// stretched once to their drawn size, and the kept layer under regions
// redrawn frame after frame. What is not drawn for a while goes.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A frame starts (use is counted in frames) and ends (what is unused goes).
    void BeginFrame() { ++mFrame; }
    void EndFrame();

    // The texture of a picture (made on first use; null when it has no pixels).
    SDL_Texture* Image(const Engine::ImagePtr& img);
    // A static texture holding RGBA pixels, stored as ARGB like the output.
    static SDL_Texture* UploadRgba(SDL_Renderer* renderer, int w, int h, const uint8_t* rgba);
    size_t ImageCount() const { return mImages.size(); }

    // The software renderer stretches a piece cut by the clip from the cut
    // part alone, which samples differently from the whole: stretched pieces
    // are stretched once, whole, into a texture of their drawn size and then
    // copied one to one, so a region redraws exactly what a full frame draws.
    // A piece of a texture that is not kept (`keep` false: text) is made for
    // one copy: the caller destroys it after.
    SDL_Texture* Stretched(SDL_Texture* tex, const SDL_Rect* src, int w, int h, bool keep);
    // The pixels of a kept stretched piece (ARGB8888), read back once, for
    // drawing it turned by hand; null when they cannot be had.
    const SDL_Surface* StretchedPixels(SDL_Texture* tex, const SDL_Rect* src, int w, int h);
    // Those pixels under a tint (RGBA bytes, red highest), with the colour
    // multiplied by the alpha: what a turned piece lays down. Made again when
    // the tint changes.
    const SDL_Surface* TintedPixels(SDL_Texture* tex, const SDL_Rect* src, int w, int h, uint32_t tint);
    // A shape cut from a texture (or from nothing: white), drawn once at its
    // output size and then copied: `kind` and `param` say which shape (a
    // rounded frame's radius, a pie's step), `paint` draws it into the piece
    // (cleared to transparent, the piece as the target) when it is not kept yet.
    SDL_Texture* Shape(SDL_Texture* tex, int kind, int param, int w, int h,
                       const std::function<void(SDL_Texture* piece)>& paint);
    // A texture drawn before is about to be destroyed (its address may come
    // back with other pixels): what was made from it goes too.
    void Forget(SDL_Texture* tex);

    // A part of the kept layer: what the first items drawn over a region (a
    // hash of them, `under`) give there over black.
    bool LayerHas(const PixelRect& region, uint64_t under) const;
    // Copies the layer's region onto the output.
    void CopyLayer(const PixelRect& region);
    // Copies the output's region, as drawn so far, into the layer (of the
    // output's size).
    void KeepLayer(const PixelRect& region, uint64_t under, int outputWidth, int outputHeight);
    void DropLayer();

  private:
    struct CachedImage {
        SDL_Texture* Texture = nullptr;
        std::weak_ptr<const Engine::Image> Source;
        uint64_t LastUsed = 0;
    };
    // A stretched piece (Kind 0: X, Y, W, H the source cut) or a shape (Kind
    // and X its kind and parameter).
    struct StretchKey {
        SDL_Texture* Source;
        int Kind, X, Y, W, H, DrawnW, DrawnH;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct StretchedPiece {
        SDL_Texture* Texture = nullptr;
        uint64_t LastUsed = 0;
        SDL_Surface* Pixels = nullptr; // read back on demand
        SDL_Surface* Tinted = nullptr; // premultiplied under TintKey
        uint32_t TintKey = 0;
    };
    static void Destroy(StretchedPiece& piece);
    struct LayerPart {
        PixelRect Place;
        uint64_t Under = 0;
    };
    // Makes a piece of the drawn size and draws into it (the renderer's
    // target and clip come back after).
    SDL_Texture* MakePiece(int w, int h, const std::function<void(SDL_Texture*)>& paint);
    // A whole small texture resampled by hand to w x h (null: either too
    // large, or the pixels not to be had).
    SDL_Texture* Resampled(SDL_Texture* tex, int w, int h);
    static constexpr int64_t kResampledMax = 256 * 256;
    void EvictImages();
    void EvictStretched();

    SDL_Renderer* mRenderer;
    uint64_t mFrame = 0;
    std::unordered_map<uint64_t, CachedImage> mImages;
    std::unordered_map<StretchKey, StretchedPiece, StretchHash> mStretched;
    SDL_Texture* mLayer = nullptr;
    std::vector<LayerPart> mLayerParts;
    static constexpr size_t kMaxLayerParts = 16;
};

} // namespace App
