/*
 * Turns pictures into SDL textures and keeps what is derived from them, so that an unchanged thing
 * is not made again each time it is drawn. Uploads live in one map by picture id. Scaled copies
 * and painted shapes share a second map keyed by source texture and geometry, where an entry may
 * also carry its pixels in memory, plain and tinted. Since those keys hold raw texture pointers,
 * the pieces of an uploaded picture are forgotten before its texture is destroyed. A separate
 * layer keeps regions read back from the output. Uses are stamped with mFrame, and EndFrame drops
 * what has gone unused for too long.
 */
#include "app/draw/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace App {

namespace {
SDL_Rect ToSdl(const PixelRect& r) {
    return {r.X, r.Y, r.W, r.H};
}
// Folds one value into a running hash. The result depends on order, so swapped fields, such as 20
// x 30 and 30 x 20, are hashed differently.
uint64_t MixKey(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : mRenderer(renderer) {}

// The renderer must still exist here, because SDL frees a renderer's textures along with it.
TextureCache::~TextureCache() {
    for (auto& [id, img] : mImages)
        if (img.Texture) SDL_DestroyTexture(img.Texture);
    for (auto& [key, piece] : mStretched)
        Destroy(piece);
    DropLayer();
}

void TextureCache::Destroy(StretchedPiece& piece) {
    SDL_DestroyTexture(piece.Texture);
    if (piece.Pixels) SDL_FreeSurface(piece.Pixels);
    if (piece.Tinted) SDL_FreeSurface(piece.Tinted);
    piece = {};
}

// Images go first: dropping one also drops the pieces made from it, whatever their age.
void TextureCache::EndFrame() {
    EvictImages();
    EvictStretched();
}

SDL_Texture* TextureCache::UploadRgba(SDL_Renderer* renderer, int w, int h, const uint8_t* rgba) {
    // Pictures are kept in the output's own order of channels (ARGB, as the
    // window's surface and the kept layer are): the software renderer copies
    // and blends like for like with its fast loops, and an RGBA picture
    // went through its converting blitter, pixel by pixel, at every copy.
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    // RGBA32 names a byte order in memory, while ARGB8888 is a packed 32-bit value, so the
    // conversion holds on either endianness.
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                          w * 4) != 0)
        return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    if (SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    return tex;
}

SDL_Texture* TextureCache::Image(const Engine::ImagePtr& img) {
    // The id alone is not enough for a hit: if the picture that was uploaded is gone, its entry is
    // stale and the pixels are uploaded again.
    auto it = mImages.find(img->Id);
    if (it != mImages.end() && !it->second.Source.expired()) {
        it->second.LastUsed = mFrame;
        return it->second.Texture;
    }
    // Four bytes a pixel: a 2 x 3 picture needs at least 24. The cast comes first so that the
    // product is not computed in int.
    if (img->Width <= 0 || img->Height <= 0 ||
        img->Pixels.size() < static_cast<size_t>(img->Width) * img->Height * 4)
        return nullptr;
    SDL_Texture* tex = UploadRgba(mRenderer, img->Width, img->Height, img->Pixels.data());
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The stale texture is replaced only once the new one exists. Its pieces are keyed by its
    // address, which SDL may later hand to another texture, so they must go with it.
    if (it != mImages.end()) {
        Forget(it->second.Texture);
        SDL_DestroyTexture(it->second.Texture);
        mImages.erase(it);
    }
    mImages[img->Id] = CachedImage{tex, img, mFrame};
    return tex;
}

size_t TextureCache::StretchHash::operator()(const StretchKey& k) const {
    uint64_t h = MixKey(reinterpret_cast<uintptr_t>(k.Source), 0);
    // The cast keeps a negative field, such as the -1 that stands for no source rectangle, from
    // being sign-extended to 64 bits.
    for (int v : {k.Kind, k.X, k.Y, k.W, k.H, k.DrawnW, k.DrawnH})
        h = MixKey(h, static_cast<uint32_t>(v));
    return static_cast<size_t>(h);
}

// Creates a render target, lets paint draw into it, then puts back the renderer's target, clip,
// draw blend mode and draw colour, so it can be called in the middle of a frame. Other renderer
// state that paint changes is left for paint to restore. The caller gets the texture, or null if
// it could not be created.
SDL_Texture* TextureCache::MakePiece(int w, int h, const std::function<void(SDL_Texture*)>& paint) {
    SDL_Texture* piece =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!piece) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    // Read before the target changes, as the clip does not carry over. The flag is needed because
    // an empty rectangle does not say whether clipping was on.
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(mRenderer, &clip);
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(mRenderer, &drawMode);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(mRenderer, &dr, &dg, &db, &da);
    SDL_SetRenderTarget(mRenderer, piece);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    // A new target's contents are undefined, so it starts out fully transparent.
    SDL_RenderClear(mRenderer);
    paint(piece);
    SDL_SetRenderTarget(mRenderer, target);
    SDL_RenderSetClipRect(mRenderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, drawMode);
    SDL_SetRenderDrawColor(mRenderer, dr, dg, db, da);
    SDL_SetTextureBlendMode(piece, SDL_BLENDMODE_BLEND);
    return piece;
}

// With keep, the piece belongs to the cache and stays until evicted or forgotten. Without it the
// map is neither searched nor filled, so each call makes a new texture that the caller has to
// destroy. A null src means the whole texture, keyed as 0, 0, -1, -1.
SDL_Texture* TextureCache::Stretched(SDL_Texture* tex, const SDL_Rect* src, int w, int h, bool keep) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    const StretchKey key{tex, 0, src ? src->x : 0, src ? src->y : 0, src ? src->w : -1, src ? src->h : -1,
                         w,   h};
    auto it = keep ? mStretched.find(key) : mStretched.end();
    if (it != mStretched.end()) {
        it->second.LastUsed = mFrame;
        return it->second.Texture;
    }
    // Resampled takes whole pictures only, and returns null for those it does not handle; these
    // are then drawn by the renderer below.
    SDL_Texture* piece = src ? nullptr : Resampled(tex, w, h);
    // Into the piece unblended and untinted.
    if (!piece)
        piece = MakePiece(w, h, [&](SDL_Texture*) {
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            Uint8 r = 255, g = 255, b = 255, a = 255;
            // The source's own blend mode and tint are saved and put back, as others draw with the
            // same texture.
            SDL_GetTextureBlendMode(tex, &mode);
            SDL_GetTextureColorMod(tex, &r, &g, &b);
            SDL_GetTextureAlphaMod(tex, &a);
            // Blending onto the transparent piece would multiply the colour by alpha now and again
            // when the piece is drawn: white at alpha 128 would be stored as grey 128 and come out
            // too dark.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_RenderCopy(mRenderer, tex, src, nullptr);
            SDL_SetTextureBlendMode(tex, mode);
            SDL_SetTextureColorMod(tex, r, g, b);
            SDL_SetTextureAlphaMod(tex, a);
        });
    if (!piece) return nullptr;
    if (keep) mStretched[key] = StretchedPiece{piece, mFrame};
    return piece;
}

SDL_Texture* TextureCache::Resampled(SDL_Texture* tex, int w, int h) {
    // A small picture drawn at a size of its own is resampled here from its
    // pixels (read back once): a pulsing or flipping one is drawn at a new
    // size every frame, and SDL makes each through a render target, a
    // cleared piece and a converted copy, a millisecond apiece.
    int tw = 0, th = 0;
    // Refusing the picture's own size also ends a recursion: StretchedPixels below asks Stretched
    // for exactly that size, which calls back here and must fall through to MakePiece.
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || (tw == w && th == h) ||
        static_cast<int64_t>(tw) * th > kResampledMax || static_cast<int64_t>(w) * h > kResampledMax)
        return nullptr;
    const SDL_Surface* from = StretchedPixels(tex, nullptr, tw, th);
    if (!from) return nullptr;
    // Each output pixel's centre, in the source's pixels, between the two
    // nearest centres on each axis (weights of 1/128), the edges held.
    struct Tap {
        int A, B, W;
    };
    const auto taps = [](int from, int to) {
        std::vector<Tap> out(static_cast<size_t>(to));
        for (int i = 0; i < to; ++i) {
            // For 2 pixels drawn as 4, output 1 lies at 1.5 * 2 / 4 - 0.5 = 0.25: taps 0 and 1,
            // weight 32 of 128 on the second. Output 0 lies at -0.25, where both taps clamp to
            // pixel 0 and the weight no longer matters.
            const double at = (i + 0.5) * from / to - 0.5;
            const double lo = std::floor(at);
            const int a = std::clamp(static_cast<int>(lo), 0, from - 1);
            const int b = std::clamp(static_cast<int>(lo) + 1, 0, from - 1);
            const int wgt = std::clamp(static_cast<int>(std::lround((at - lo) * 128)), 0, 128);
            out[static_cast<size_t>(i)] = {a, b, wgt};
        }
        return out;
    };
    const std::vector<Tap> xs = taps(tw, w), ys = taps(th, h);
    // The four channels 16 bits apart, so that one multiplication weighs them all.
    const auto spread = [](uint32_t p) {
        const uint64_t v = p;
        // 0x80FF4020 becomes 0x008000FF00400020. A weighted sum reaches at most 255 * 128 + 64 =
        // 32704, which fits 16 bits, so no channel carries into the next.
        return (v & 0xff) | (v & 0xff00) << 8 | (v & 0xff0000) << 16 | (v & 0xff000000) << 24;
    };
    // kHalf adds 64 to each lane to round the division by 128; kLanes clears the bits that the
    // shift brings down from the lane above.
    constexpr uint64_t kLanes = 0x00ff00ff00ff00ffULL, kHalf = 0x0040004000400040ULL;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    // A source row weighed across (its lanes), kept while the next output rows use it.
    std::vector<uint64_t> across[2] = {std::vector<uint64_t>(static_cast<size_t>(w)),
                                       std::vector<uint64_t>(static_cast<size_t>(w))};
    int held[2] = {-1, -1};
    // The slot holding row y, weighed into the slot not holding `keep` when neither does.
    const auto weighed = [&](int y, int keep) -> const uint64_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == y) return across[k].data();
        // The row named by keep must survive, since the caller is using it or is about to. With
        // rows 0 and 1 held and 1 and 2 wanted, row 1 is reused and row 2 overwrites row 0.
        const int k = held[0] == keep ? 1 : 0;
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                           static_cast<ptrdiff_t>(y) * from->pitch);
        uint64_t* out = across[k].data();
        for (int x = 0; x < w; ++x) {
            const Tap tx = xs[static_cast<size_t>(x)];
            const auto wx = static_cast<uint64_t>(tx.W), ix = 128 - wx;
            out[x] = ((spread(in[tx.A]) * ix + spread(in[tx.B]) * wx + kHalf) >> 7) & kLanes;
        }
        held[k] = y;
        return out;
    };
    for (int y = 0; y < h; ++y) {
        const Tap ty = ys[static_cast<size_t>(y)];
        const uint64_t* top = weighed(ty.A, ty.B);
        const uint64_t* bottom = weighed(ty.B, ty.A);
        const auto wy = static_cast<uint64_t>(ty.W), iy = 128 - wy;
        uint32_t* out = px.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint64_t v = ((top[x] * iy + bottom[x] * wy + kHalf) >> 7) & kLanes;
            out[x] = static_cast<uint32_t>((v & 0xff) | (v >> 8 & 0xff00) | (v >> 16 & 0xff0000) |
                                           (v >> 24 & 0xff000000));
        }
    }
    // Made as a render target, like the pieces of MakePiece, because StretchedPixels may later set
    // it as the target to read it back.
    SDL_Texture* piece =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!piece) return nullptr;
    if (SDL_UpdateTexture(piece, nullptr, px.data(), w * 4) != 0) {
        SDL_DestroyTexture(piece);
        return nullptr;
    }
    SDL_SetTextureBlendMode(piece, SDL_BLENDMODE_BLEND);
    return piece;
}

// Gives the pixels of a kept piece, read back from its texture once and then stored with it. The
// surface belongs to the piece, so the pointer is good only until that piece is evicted or
// forgotten. The call also counts as a use of the piece.
const SDL_Surface* TextureCache::StretchedPixels(SDL_Texture* tex, const SDL_Rect* src, int w, int h) {
    if (!Stretched(tex, src, w, h, true)) return nullptr;
    // Must match the key built in Stretched field for field, or the piece just made is not found.
    const StretchKey key{tex, 0, src ? src->x : 0, src ? src->y : 0, src ? src->w : -1, src ? src->h : -1,
                         w,   h};
    auto it = mStretched.find(key);
    if (it == mStretched.end()) return nullptr;
    StretchedPiece& piece = it->second;
    if (piece.Pixels) return piece.Pixels;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(mRenderer, &clip);
    SDL_SetRenderTarget(mRenderer, piece.Texture);
    const bool read = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                           pixels->pitch) == 0;
    SDL_SetRenderTarget(mRenderer, target);
    SDL_RenderSetClipRect(mRenderer, clipped ? &clip : nullptr);
    // Nothing is stored after a failed read, so the next call tries again.
    if (!read) {
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    piece.Pixels = pixels;
    return pixels;
}

// Multiplies the pixels by a tint given as 0xRRGGBBAA and returns them as ARGB with the colour
// already multiplied by alpha. A piece holds one tinted surface: asking for another tint rewrites
// it in place, and a pointer from an earlier call then shows the new tint.
const SDL_Surface* TextureCache::TintedPixels(SDL_Texture* tex, const SDL_Rect* src, int w, int h,
                                              uint32_t tint) {
    const SDL_Surface* from = StretchedPixels(tex, src, w, h);
    if (!from) return nullptr;
    const StretchKey key{tex, 0, src ? src->x : 0, src ? src->y : 0, src ? src->w : -1, src ? src->h : -1,
                         w,   h};
    auto it = mStretched.find(key);
    if (it == mStretched.end()) return nullptr;
    StretchedPiece& piece = it->second;
    if (piece.Tinted && piece.TintKey == tint) return piece.Tinted;
    if (!piece.Tinted) piece.Tinted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!piece.Tinted) return nullptr;
    piece.TintKey = tint;
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xff, tb = (tint >> 8) & 0xff, ta = tint & 0xff;
    const auto scale = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                           static_cast<ptrdiff_t>(y) * from->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(piece.Tinted->pixels) +
                                                static_cast<ptrdiff_t>(y) * piece.Tinted->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t s = in[x];
            // Pixel 0x80FF0000 with tint 0xFFFFFF80: alpha is (128 * 128 + 127) / 255 = 64, red
            // stays 255 under the tint and is then scaled by alpha to 64, giving 0x40400000.
            const uint32_t a = scale(s >> 24, ta);
            const uint32_t r = scale(scale((s >> 16) & 0xff, tr), a);
            const uint32_t g = scale(scale((s >> 8) & 0xff, tg), a);
            const uint32_t b = scale(scale(s & 0xff, tb), a);
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return piece.Tinted;
}

// Keeps a painted piece in the same map as the stretched ones. The paint function is not part of
// the key, and a hit returns without calling it, so whatever alters the painting must show in tex,
// kind, param or the size.
SDL_Texture* TextureCache::Shape(SDL_Texture* tex, int kind, int param, int w, int h,
                                 const std::function<void(SDL_Texture* piece)>& paint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const StretchKey key{tex, kind, param, 0, 0, 0, w, h};
    auto it = mStretched.find(key);
    if (it != mStretched.end()) {
        it->second.LastUsed = mFrame;
        return it->second.Texture;
    }
    SDL_Texture* piece = MakePiece(w, h, paint);
    if (piece) mStretched[key] = StretchedPiece{piece, mFrame};
    return piece;
}

// Has to run before tex is destroyed: a later texture at the same address would otherwise match
// the old pieces.
void TextureCache::Forget(SDL_Texture* tex) {
    for (auto it = mStretched.begin(); it != mStretched.end();) {
        if (it->first.Source == tex) {
            Destroy(it->second);
            it = mStretched.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::EvictStretched() {
    // Pieces of what has not been drawn for a while (a card mid-flip, a panel gone).
    for (auto it = mStretched.begin(); it != mStretched.end();) {
        // A piece last used in frame 10 is still there in frame 40 and goes in frame 41.
        if (it->second.LastUsed + 30 < mFrame) {
            Destroy(it->second);
            it = mStretched.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::EvictImages() {
    // Textures of pictures that are gone, or were not drawn for a while.
    for (auto it = mImages.begin(); it != mImages.end();) {
        // A picture that no longer exists loses its texture at once; a living one only after more
        // than 120 frames without use.
        if (it->second.Source.expired() || it->second.LastUsed + 120 < mFrame) {
            Forget(it->second.Texture);
            SDL_DestroyTexture(it->second.Texture);
            it = mImages.erase(it);
        } else {
            ++it;
        }
    }
}

// Only a part with exactly this place and the same under value counts; a region lying inside a
// larger kept part does not.
bool TextureCache::LayerHas(const PixelRect& region, uint64_t under) const {
    return std::any_of(mLayerParts.begin(), mLayerParts.end(),
                       [&](const LayerPart& p) { return p.Under == under && p.Place == region; });
}

// Source and destination are the same rectangle, as the layer mirrors the output's coordinates. It
// replaces what is there without blending, and is meaningful only where LayerHas has confirmed the
// region.
void TextureCache::CopyLayer(const PixelRect& region) {
    const SDL_Rect r = ToSdl(region);
    SDL_RenderCopy(mRenderer, mLayer, &r, &r);
}

// Stores what the output shows in region right now, labelled with under. The output size counts
// only when the layer is created, so a change of size takes effect only after DropLayer.
void TextureCache::KeepLayer(const PixelRect& region, uint64_t under, int outputWidth, int outputHeight) {
    if (!mLayer) {
        mLayer = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   outputWidth, outputHeight);
        if (!mLayer) return;
        SDL_SetTextureBlendMode(mLayer, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect r = ToSdl(region);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mLayer, &r, &pixels, &pitch) != 0) return;
    // Read straight into the locked texture memory, without a copy in between.
    const bool read = SDL_RenderReadPixels(mRenderer, &r, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(mLayer);
    // What the layer held where this part now lies is gone.
    mLayerParts.erase(std::remove_if(mLayerParts.begin(), mLayerParts.end(),
                                     [&](const LayerPart& p) { return PixelRect::Meet(p.Place, region); }),
                      mLayerParts.end());
    // Checked only after the overlapping parts were removed: locking may already have spoiled the
    // old pixels there, even if the read failed. A failed lock returns earlier and leaves the
    // parts as they were.
    if (!read) return;
    // New parts are appended, so the first is the oldest.
    if (mLayerParts.size() >= kMaxLayerParts) mLayerParts.erase(mLayerParts.begin());
    mLayerParts.push_back({region, under});
}

void TextureCache::DropLayer() {
    if (mLayer) SDL_DestroyTexture(mLayer);
    mLayer = nullptr;
    // The parts describe pixels of the destroyed texture, so LayerHas must not find them any more.
    mLayerParts.clear();
}

} // namespace App
