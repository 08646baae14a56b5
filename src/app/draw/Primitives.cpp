#include "app/draw/Primitives.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextureCache.h"
#include "app/draw/Viewport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace App {

using Engine::Color;
using Engine::Transform2;
using Engine::Vec2;

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

SDL_FPoint Pt(Vec2 p) {
    return {p.X, p.Y};
}

// Draws one texture with added light while `on`, then puts its blending back.
struct AdditiveScope {
    AdditiveScope(SDL_Texture* tex, bool on) : Tex(on ? tex : nullptr) {
        if (Tex) SDL_SetTextureBlendMode(Tex, SDL_BLENDMODE_ADD);
    }
    ~AdditiveScope() {
        if (Tex) SDL_SetTextureBlendMode(Tex, SDL_BLENDMODE_BLEND);
    }
    AdditiveScope(const AdditiveScope&) = delete;
    AdditiveScope& operator=(const AdditiveScope&) = delete;
    SDL_Texture* Tex;
};

// One source pixel (ARGB, straight alpha) under a tint onto an output pixel
// (XRGB, or ARGB when `withAlpha`): blended, or its light added.
[[gnu::always_inline]] inline void BlendOnto(uint32_t& d, uint32_t s, uint32_t tr, uint32_t tg, uint32_t tb,
                                             uint32_t ta, bool additive, bool withAlpha) {
    const uint32_t a = ((s >> 24) * ta + 127) / 255;
    if (a == 0) return;
    const uint32_t sr = (((s >> 16) & 0xff) * tr + 127) / 255;
    const uint32_t sg = (((s >> 8) & 0xff) * tg + 127) / 255;
    const uint32_t sb = ((s & 0xff) * tb + 127) / 255;
    const uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    uint32_t r, g, b, da = d >> 24;
    if (additive) {
        r = std::min(255u, dr + (sr * a + 127) / 255);
        g = std::min(255u, dg + (sg * a + 127) / 255);
        b = std::min(255u, db + (sb * a + 127) / 255);
    } else {
        r = (sr * a + dr * (255 - a) + 127) / 255;
        g = (sg * a + dg * (255 - a) + 127) / 255;
        b = (sb * a + db * (255 - a) + 127) / 255;
        if (withAlpha) da = a + (da * (255 - a) + 127) / 255;
    }
    d = (withAlpha ? da << 24 : d & 0xff000000u) | r << 16 | g << 8 | b;
}

// Whether a software output can be drawn on by hand (32-bit XRGB or ARGB, unlocked).
bool HandDrawable(const SDL_Surface* out) {
    return out && out->format->BytesPerPixel == 4 && out->format->Rmask == 0x00ff0000 &&
           out->format->Gmask == 0x0000ff00 && out->format->Bmask == 0x000000ff && !SDL_MUSTLOCK(out);
}

} // namespace

Primitives::Primitives(SDL_Renderer* renderer, const Viewport& view, SpriteAtlas& atlas, TextureCache& cache,
                       bool software)
    : mRenderer(renderer), mView(view), mAtlas(atlas), mCache(cache), mSoftware(software) {}

void Primitives::StartMeasuring() {
    mMeasuring = true;
    mCover[0] = mCover[1] = 1e9f;
    mCover[2] = mCover[3] = -1e9f;
}

bool Primitives::StopMeasuring(float cover[4]) {
    mMeasuring = false;
    for (int i = 0; i < 4; ++i)
        cover[i] = mCover[i];
    return mCover[2] > mCover[0] && mCover[3] > mCover[1];
}

void Primitives::Blit(SDL_Texture* tex, const SDL_Rect* src, Vec2 c, Vec2 sz, const Transform2& t,
                      Color tint) {
    const float det = t.A * t.D - t.B * t.C;
    const Vec2 s = t.ScaleXY();
    const float w = sz.X * s.X * mView.Scale, h = sz.Y * s.Y * mView.Scale;
    if (w < 0.05f || h < 0.05f) return;
    const bool flip = det < 0;
    const float rot =
        (flip ? std::atan2(-t.B, -t.A) : std::atan2(t.B, t.A)) * 180.f / std::numbers::pi_v<float>;
    const SDL_FPoint sc = Pt(mView.ToScreen(t.Apply(c)));
    if (mMeasuring) {
        // An upright copy covers the whole pixels it snaps to, as drawn
        // below. A turned one covers the circle it turns in, with a margin
        // for smoothing: a spinning piece keeps one place, which is then
        // redrawn over the layer kept under it.
        if (!flip && std::fabs(rot) < 0.01f) {
            const float x0 = std::round(sc.x - w / 2), x1 = std::round(sc.x + w / 2);
            const float y0 = std::round(sc.y - h / 2), y1 = std::round(sc.y + h / 2);
            if (x1 <= x0 || y1 <= y0) return;
            float dw = x1 - x0, dh = y1 - y0;
            int tw = 0, th = 0;
            if (mTransient && !src && tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 &&
                std::fabs(dw - static_cast<float>(tw)) <= 1 && std::fabs(dh - static_cast<float>(th)) <= 1)
                dw = static_cast<float>(tw), dh = static_cast<float>(th);
            Cover(x0, y0, x0 + dw, y0 + dh);
        } else {
            const float r = std::sqrt(w * w + h * h) / 2 + kLoose + 1;
            Cover(sc.x - r, sc.y - r, sc.x + r, sc.y + r);
        }
        return;
    }
    SDL_SetTextureColorMod(tex, ToByte(tint.R), ToByte(tint.G), ToByte(tint.B));
    SDL_SetTextureAlphaMod(tex, ToByte(tint.A));
    const AdditiveScope additive(tex, mAdditive);
    if (!flip && std::fabs(rot) < 0.01f) {
        // Snap edges to whole pixels so that neighbouring pieces (nine-slice)
        // meet without gaps and text stays sharp.
        const float x0 = std::round(sc.x - w / 2), x1 = std::round(sc.x + w / 2);
        const float y0 = std::round(sc.y - h / 2), y1 = std::round(sc.y + h / 2);
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (mTransient && !src) {
            // Text is made at its drawn size: a pixel more or less is rounding, not a stretch.
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            if (std::fabs(dst.w - static_cast<float>(tw)) <= 1 &&
                std::fabs(dst.h - static_cast<float>(th)) <= 1)
                dst.w = static_cast<float>(tw), dst.h = static_cast<float>(th);
        }
        if (mSoftware) {
            int tw = 0, th = 0;
            if (!src) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            const int sw = src ? src->w : tw, sh = src ? src->h : th;
            const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
            if (sw != dw || sh != dh) {
                if (SDL_Texture* piece = mCache.Stretched(tex, src, dw, dh, !mTransient)) {
                    SDL_SetTextureColorMod(piece, ToByte(tint.R), ToByte(tint.G), ToByte(tint.B));
                    SDL_SetTextureAlphaMod(piece, ToByte(tint.A));
                    SDL_SetTextureBlendMode(piece, mAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(mRenderer, piece, nullptr, &dst);
                    if (mTransient) SDL_DestroyTexture(piece); // after the copy: SDL flushes first
                    return;
                }
            }
        }
        SDL_RenderCopyF(mRenderer, tex, src, &dst);
    } else if (mSoftware) {
        Turned(tex, src, c, sz, t, tint, w, h);
    } else {
        SDL_FRect dst{sc.x - w / 2, sc.y - h / 2, w, h};
        SDL_RenderCopyExF(mRenderer, tex, src, &dst, -rot, nullptr,
                          flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void Primitives::Turned(SDL_Texture* tex, const SDL_Rect* src, Vec2 c, Vec2 sz, const Transform2& t,
                        Color tint, float w, float h) {
    // SDL's software renderer turns a copy by making a turned, smoothed
    // surface of the whole texture every time, however little of it the clip
    // shows. Instead the piece is stretched once to its drawn size (and kept),
    // then laid down pixel by pixel inside the clip, each output pixel from
    // the same place of the piece whatever the clip.
    const int dw = std::max(1, static_cast<int>(std::lround(w)));
    const int dh = std::max(1, static_cast<int>(std::lround(h)));
    const Vec2 hs = sz * 0.5f;
    const Vec2 corners[4] = {{c.X - hs.X, c.Y + hs.Y},
                             {c.X + hs.X, c.Y + hs.Y},
                             {c.X + hs.X, c.Y - hs.Y},
                             {c.X - hs.X, c.Y - hs.Y}};
    Vec2 at[4];
    for (int i = 0; i < 4; ++i)
        at[i] = mView.ToScreen(t.Apply(corners[i]));
    if (!mTransient && !SDL_GetRenderTarget(mRenderer)) {
        SDL_Surface* out = OutputSurface();
        const uint32_t tinted = static_cast<uint32_t>(ToByte(tint.R)) << 24 |
                                static_cast<uint32_t>(ToByte(tint.G)) << 16 |
                                static_cast<uint32_t>(ToByte(tint.B)) << 8 | ToByte(tint.A);
        const SDL_Surface* piece =
            HandDrawable(out) ? mCache.TintedPixels(tex, src, dw, dh, tinted) : nullptr;
        if (piece) {
            SDL_Rect clip{};
            SDL_RenderGetClipRect(mRenderer, &clip);
            if (SDL_RectEmpty(&clip)) clip = {0, 0, out->w, out->h};
            SDL_RenderFlush(mRenderer); // what came before lies under it
            Lay(*piece, at, clip, *out);
            return;
        }
    }
    // Two triangles: SDL touches only the pixels inside the clip.
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect cut = src ? *src : SDL_Rect{0, 0, tw, th};
    SDL_Texture* piece = tex;
    if (cut.w != dw || cut.h != dh) {
        if (SDL_Texture* stretched = mCache.Stretched(tex, src, dw, dh, !mTransient)) {
            piece = stretched;
            cut = {0, 0, dw, dh};
            tw = dw, th = dh;
        }
    }
    const SDL_Color col{ToByte(tint.R), ToByte(tint.G), ToByte(tint.B), ToByte(tint.A)};
    const float u0 = static_cast<float>(cut.x) / tw, u1 = static_cast<float>(cut.x + cut.w) / tw;
    const float v0 = static_cast<float>(cut.y) / th, v1 = static_cast<float>(cut.y + cut.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{Pt(at[i]), col, uv[i]};
    SDL_SetTextureColorMod(piece, 255, 255, 255);
    SDL_SetTextureAlphaMod(piece, 255);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(piece, &mode);
    SDL_SetTextureBlendMode(piece, mAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, piece, v, 4, idx, 6);
    SDL_SetTextureBlendMode(piece, mode);
    if (piece != tex && mTransient) SDL_DestroyTexture(piece); // after the copy: SDL flushes first
}

void Primitives::Lay(const SDL_Surface& piece, const Vec2 at[4], const SDL_Rect& clip,
                     SDL_Surface& out) const {
    // at: the output places of the piece's top-left, top-right, bottom-right
    // and bottom-left corners. Each output pixel's centre maps back into the
    // piece through the inverse of the affine map (u, v) -> at[0] + u*ex + v*ey.
    const int pw = piece.w, ph = piece.h;
    const float ex[2] = {(at[1].X - at[0].X) / pw, (at[1].Y - at[0].Y) / pw};
    const float ey[2] = {(at[3].X - at[0].X) / ph, (at[3].Y - at[0].Y) / ph};
    const float det = ex[0] * ey[1] - ex[1] * ey[0];
    if (std::fabs(det) < 1e-9f) return;
    // u = (dx*ey.y - dy*ey.x) / det, v = (dy*ex.x - dx*ex.y) / det
    const float ux = ey[1] / det, uy = -ey[0] / det, vx = -ex[1] / det, vy = ex[0] / det;
    float minX = at[0].X, maxX = at[0].X, minY = at[0].Y, maxY = at[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, at[i].X), maxX = std::max(maxX, at[i].X);
        minY = std::min(minY, at[i].Y), maxY = std::max(maxY, at[i].Y);
    }
    const int left = static_cast<int>(std::floor(minX));
    const int x0 = std::max({clip.x, 0, left});
    const int x1 = std::min({clip.x + clip.w, out.w, static_cast<int>(std::ceil(maxX))});
    const int y0 = std::max({clip.y, 0, static_cast<int>(std::floor(minY))});
    const int y1 = std::min({clip.y + clip.h, out.h, static_cast<int>(std::ceil(maxY))});
    if (x0 >= x1 || y0 >= y1) return;
    const bool withAlpha = out.format->Amask == 0xff000000u;
    // 16.16 fixed point along a row.
    constexpr float kOne = 65536.f;
    const auto dux = static_cast<int64_t>(std::lround(ux * kOne)),
               dvx = static_cast<int64_t>(std::lround(vx * kOne));
    for (int y = y0; y < y1; ++y) {
        // From the box's left edge, not the clip's, so that a pixel maps to the same place however clipped.
        const float dx = static_cast<float>(left) + 0.5f - at[0].X,
                    dy = static_cast<float>(y) + 0.5f - at[0].Y;
        auto u = static_cast<int64_t>(std::floor((dx * ux + dy * uy) * kOne)) + (x0 - left) * dux;
        auto v = static_cast<int64_t>(std::floor((dx * vx + dy * vy) * kOne)) + (x0 - left) * dvx;
        // Only the span where the piece can lie (a pixel to spare each side);
        // the test per pixel below decides.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        const auto span = [&](float start, float step, float size) {
            // start + (x - left) * step within [0, size)
            if (std::fabs(step) < 1e-9f) {
                if (start < -1 || start > size + 1) hi = lo;
                return;
            }
            float a = static_cast<float>(left) + (-start) / step,
                  b = static_cast<float>(left) + (size - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::floor(a) - 1), hi = std::min(hi, std::ceil(b) + 1);
        };
        span((dx * ux + dy * uy), ux, static_cast<float>(pw));
        span((dx * vx + dy * vy), vx, static_cast<float>(ph));
        if (lo >= hi) continue;
        const int from = static_cast<int>(lo), to = static_cast<int>(hi);
        u += (from - x0) * dux, v += (from - x0) * dvx;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out.pixels) +
                                                static_cast<ptrdiff_t>(y) * out.pitch);
        for (int x = from; x < to; ++x, u += dux, v += dvx) {
            if (u < 0 || v < 0) continue;
            const int64_t iu = u >> 16, iv = v >> 16;
            if (iu >= pw || iv >= ph) continue;
            const uint32_t s = static_cast<const uint32_t*>(
                piece.pixels)[static_cast<ptrdiff_t>(iv) * (piece.pitch / 4) + static_cast<ptrdiff_t>(iu)];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            const uint32_t d = row[x];
            if (mAdditive) {
                const auto add = [&](int shift) {
                    return std::min(255u, ((d >> shift) & 0xff) + ((s >> shift) & 0xff)) << shift;
                };
                row[x] = (d & 0xff000000u) | add(16) | add(8) | add(0);
                continue;
            }
            // The colour under, each channel times (255 - a) / 255 rounded, two channels at a time.
            const uint32_t ia = 255 - a;
            uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            const uint32_t blended = s + rb + ag;
            row[x] = withAlpha ? blended : (blended & 0x00ffffffu) | (d & 0xff000000u);
        }
    }
}

void Primitives::SolidQuad(Vec2 c, Vec2 sz, const Transform2& t, Color col) {
    const SDL_Color sc{ToByte(col.R), ToByte(col.G), ToByte(col.B), ToByte(col.A)};
    const Vec2 h = sz * 0.5f;
    SDL_Vertex v[4];
    const Vec2 corners[4] = {
        {c.X - h.X, c.Y + h.Y}, {c.X + h.X, c.Y + h.Y}, {c.X + h.X, c.Y - h.Y}, {c.X - h.X, c.Y - h.Y}};
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{Pt(mView.ToScreen(t.Apply(corners[i]))), sc, SDL_FPoint{0, 0}};
    if (mMeasuring) return CoverPoints(v, 4);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, nullptr, v, 4, idx, 6);
}

namespace {
// Pieces of a nine-slice: source cut (pixels) and local cut (node units).
struct Cuts {
    int SrcL, SrcT, SrcR, SrcB, SrcW, SrcH;
    float L, T, R, B;
};
} // namespace

static void DrawNine(const Cuts& k, Vec2 sz, const std::function<void(const SDL_Rect&, Vec2, Vec2)>& piece) {
    const int sx[4] = {0, k.SrcL, k.SrcW - k.SrcR, k.SrcW};
    const int sy[4] = {0, k.SrcT, k.SrcH - k.SrcB, k.SrcH};
    // local x grows right, y grows up; source rows grow down
    const float lx[4] = {-sz.X / 2, -sz.X / 2 + k.L, sz.X / 2 - k.R, sz.X / 2};
    const float ly[4] = {sz.Y / 2, sz.Y / 2 - k.T, -sz.Y / 2 + k.B, -sz.Y / 2};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const float w = lx[i + 1] - lx[i], h = ly[j] - ly[j + 1];
            if (src.w <= 0 || src.h <= 0 || w <= 0.01f || h <= 0.01f) continue;
            piece(src, {(lx[i] + lx[i + 1]) / 2, (ly[j] + ly[j + 1]) / 2}, {w, h});
        }
}

void Primitives::RoundedRect(Vec2 sz, float radius, const Transform2& t, Color col) {
    const Vec2 s = t.ScaleXY();
    const float k = std::min(s.X, s.Y) * mView.Scale;
    const float maxR = std::min(sz.X, sz.Y) / 2;
    radius = std::min(radius, maxR);
    const int rpx = std::max(1, static_cast<int>(std::lround(radius * k)));
    SDL_Texture* mask = mAtlas.RoundedMask(rpx);
    if (!mask || k <= 0) {
        SolidQuad({0, 0}, sz, t, col);
        return;
    }
    const float lx = rpx / (s.X * mView.Scale), ly = rpx / (s.Y * mView.Scale);
    const int side = rpx * 2 + 2;
    const Cuts cuts{rpx,
                    rpx,
                    rpx,
                    rpx,
                    side,
                    side,
                    std::min(lx, sz.X / 2),
                    std::min(ly, sz.Y / 2),
                    std::min(lx, sz.X / 2),
                    std::min(ly, sz.Y / 2)};
    DrawNine(cuts, sz, [&](const SDL_Rect& src, Vec2 c, Vec2 psz) { Blit(mask, &src, c, psz, t, col); });
}

void Primitives::NineSlice(const Sprite& sp, Vec2 sz, const Transform2& t, Color tint) {
    const float dx = sp.PixelWidth / static_cast<float>(std::max(sp.Width, 1));
    const float dy = sp.PixelHeight / static_cast<float>(std::max(sp.Height, 1));
    float l = sp.Border.Left, r = sp.Border.Right, tp = sp.Border.Top, b = sp.Border.Bottom;
    // A node smaller than the corners shrinks them evenly.
    const float fx = std::min(1.f, sz.X / std::max(l + r, 1e-3f));
    const float fy = std::min(1.f, sz.Y / std::max(tp + b, 1e-3f));
    const float f = std::min(fx, fy);
    const Cuts cuts{static_cast<int>(std::lround(l * dx)),
                    static_cast<int>(std::lround(tp * dy)),
                    static_cast<int>(std::lround(r * dx)),
                    static_cast<int>(std::lround(b * dy)),
                    sp.PixelWidth,
                    sp.PixelHeight,
                    l * f,
                    tp * f,
                    r * f,
                    b * f};
    DrawNine(cuts, sz,
             [&](const SDL_Rect& src, Vec2 c, Vec2 psz) { Blit(sp.Texture, &src, c, psz, t, tint); });
}

bool Primitives::Upright(const Transform2& t) {
    return std::fabs(t.B) < 1e-6f && std::fabs(t.C) < 1e-6f && t.A > 0 && t.D > 0;
}

void Primitives::Fan(SDL_Texture* tex, int kind, float param, const std::vector<Vec2>& outline, Vec2 sz,
                     const Transform2& t, Color tint) {
    // A fan from the centre (the first point) over the outline.
    const auto texel = [&](Vec2 p) {
        // SDL refuses coordinates even a rounding error outside 0..1.
        return SDL_FPoint{std::clamp(p.X / sz.X + 0.5f, 0.f, 1.f), std::clamp(0.5f - p.Y / sz.Y, 0.f, 1.f)};
    };
    std::vector<SDL_Vertex> v;
    v.reserve(outline.size());
    std::vector<int> idx;
    idx.reserve(outline.size() * 3);
    for (size_t i = 2; i < outline.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i) - 1);
        idx.push_back(static_cast<int>(i));
    }
    // Upright, it is a copy of the shape made at its drawn size (below).
    if (mMeasuring && Upright(t)) return Blit(tex, nullptr, {0, 0}, sz, t, tint);
    if (mMeasuring || !Upright(t)) {
        const SDL_Color col{ToByte(tint.R), ToByte(tint.G), ToByte(tint.B), ToByte(tint.A)};
        for (Vec2 p : outline)
            v.push_back(SDL_Vertex{Pt(mView.ToScreen(t.Apply(p))), col, texel(p)});
        if (mMeasuring) return CoverPoints(v.data(), static_cast<int>(v.size()));
        if (tex) SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
        const AdditiveScope additive(tex, mAdditive);
        SDL_RenderGeometry(mRenderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }
    // Upright: the shape is made once at its drawn size and copied one to one.
    const Vec2 s = t.ScaleXY();
    const float w = sz.X * s.X * mView.Scale, h = sz.Y * s.Y * mView.Scale;
    const Vec2 sc = mView.ToScreen(t.Apply({0, 0}));
    const int pw = static_cast<int>(std::round(sc.X + w / 2) - std::round(sc.X - w / 2));
    const int ph = static_cast<int>(std::round(sc.Y + h / 2) - std::round(sc.Y - h / 2));
    if (pw <= 0 || ph <= 0) return;
    if (kind == kPieShape && LayPie(tex, param, sz, static_cast<int>(std::round(sc.X - w / 2)),
                                    static_cast<int>(std::round(sc.Y - h / 2)), pw, ph, tint))
        return;
    int paramBits = 0; // the float's bits (std::bit_cast is missing from the web build's library)
    std::memcpy(&paramBits, &param, sizeof paramBits);
    SDL_Texture* piece = mCache.Shape(tex, kind, paramBits, pw, ph, [&](SDL_Texture* made) {
        if (kind == kPieShape && CutPie(tex, param, sz, made, pw, ph)) return;
        const SDL_Color white{255, 255, 255, 255};
        for (Vec2 p : outline) {
            const SDL_FPoint at = texel(p);
            v.push_back(
                SDL_Vertex{{at.x * static_cast<float>(pw), at.y * static_cast<float>(ph)}, white, at});
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (tex) {
            SDL_GetTextureBlendMode(tex, &mode);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        SDL_RenderGeometry(mRenderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        if (tex) SDL_SetTextureBlendMode(tex, mode);
    });
    if (piece) Blit(piece, nullptr, {0, 0}, sz, t, tint);
}

namespace {
// Which pixels of a pw x ph box lie in a pie from twelve o'clock, clockwise,
// of `amount` of the turn (the pixel's centre decides), and where each takes
// the texture's nearest pixel (tw x th), as the fan's triangles give it.
struct PieCut {
    PieCut(float amount, Engine::Vec2 sz, int pw, int ph, int tw, int th)
        : Size(sz), W(pw), H(ph), TexW(tw), TexH(th) {
        // Clockwise from twelve o'clock to p no further than to the pie's edge d:
        // in the right half and not past d for a pie up to half the turn, in the
        // right half or short of d beyond it.
        const float limit = 2 * std::numbers::pi_v<float> * std::clamp(amount, 0.f, 1.f);
        Dx = std::sin(limit), Dy = std::cos(limit);
        Half = limit <= std::numbers::pi_v<float>;
        Whole = amount >= 1;
    }
    float Ly(int y) const { return (0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(H)) * Size.Y; }
    int SourceRow(int y) const {
        return std::min(TexH - 1, static_cast<int>((static_cast<float>(y) + 0.5f) * TexH / H));
    }
    bool Inside(int x, float ly) const {
        const float lx = ((static_cast<float>(x) + 0.5f) / static_cast<float>(W) - 0.5f) * Size.X;
        const bool right = lx >= 0, before = Dx * ly - Dy * lx >= 0;
        return Whole || (Half ? right && before : right || before);
    }
    int SourceColumn(int x) const {
        return std::min(TexW - 1, static_cast<int>((static_cast<float>(x) + 0.5f) * TexW / W));
    }
    Engine::Vec2 Size;
    int W, H, TexW, TexH;
    float Dx = 0, Dy = 1;
    bool Half = true, Whole = false;
};
} // namespace

bool Primitives::PieSource(SDL_Texture* tex, const SDL_Surface*& from, int& tw, int& th) {
    // A pie's pixels come from its texture read back once (null: the tint alone).
    if (!tex) return true;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    from = mCache.StretchedPixels(tex, nullptr, tw, th);
    return from != nullptr;
}

bool Primitives::CutPie(SDL_Texture* tex, float amount, Vec2 sz, SDL_Texture* piece, int pw, int ph) {
    // A pie is cut pixel by pixel: a fan of a hundred thin triangles costs
    // SDL's software rasterizer a scan of each one's box.
    const SDL_Surface* from = nullptr;
    int tw = 1, th = 1;
    if (!PieSource(tex, from, tw, th)) return false;
    const PieCut cut(amount, sz, pw, ph, tw, th);
    std::vector<uint32_t> px(static_cast<size_t>(pw) * ph, 0);
    for (int y = 0; y < ph; ++y) {
        const float ly = cut.Ly(y);
        const int sy = cut.SourceRow(y);
        for (int x = 0; x < pw; ++x) {
            if (!cut.Inside(x, ly)) continue;
            px[static_cast<size_t>(y) * pw + x] =
                from ? static_cast<const uint32_t*>(
                           from->pixels)[static_cast<size_t>(sy) * (from->pitch / 4) + cut.SourceColumn(x)]
                     : 0xffffffffu;
        }
    }
    SDL_RenderFlush(mRenderer); // the piece's clearing goes first
    return SDL_UpdateTexture(piece, nullptr, px.data(), pw * 4) == 0;
}

bool Primitives::LayPie(SDL_Texture* tex, float amount, Vec2 sz, int left, int top, int pw, int ph,
                        Color tint) {
    // The ring's pie changes at every step of every turn: on a software
    // output it is laid straight from the ring's pixels inside the clip,
    // not cut into a piece of its own and copied.
    if (mTransient || SDL_GetRenderTarget(mRenderer)) return false;
    SDL_Surface* out = OutputSurface();
    if (!HandDrawable(out)) return false;
    const SDL_Surface* from = nullptr;
    int tw = 1, th = 1;
    if (!PieSource(tex, from, tw, th)) return false;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(mRenderer, &clip);
    if (SDL_RectEmpty(&clip)) clip = {0, 0, out->w, out->h};
    const int x0 = std::max({clip.x, 0, left}), x1 = std::min({clip.x + clip.w, out->w, left + pw});
    const int y0 = std::max({clip.y, 0, top}), y1 = std::min({clip.y + clip.h, out->h, top + ph});
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(mRenderer); // what came before lies under it
    const PieCut cut(amount, sz, pw, ph, tw, th);
    const uint32_t tr = ToByte(tint.R), tg = ToByte(tint.G), tb = ToByte(tint.B), ta = ToByte(tint.A);
    const bool withAlpha = out->format->Amask == 0xff000000u;
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[static_cast<size_t>(x - x0)] = cut.SourceColumn(x - left);
    for (int y = y0; y < y1; ++y) {
        const float ly = cut.Ly(y - top);
        const uint32_t* src = from ? static_cast<const uint32_t*>(from->pixels) +
                                         static_cast<ptrdiff_t>(cut.SourceRow(y - top)) * (from->pitch / 4)
                                   : nullptr;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = x0; x < x1; ++x) {
            // Most of a ring's box is clear: its pixel is looked at before the pie's edge.
            const uint32_t s = src ? src[columns[static_cast<size_t>(x - x0)]] : 0xffffffffu;
            if ((s >> 24) == 0 || !cut.Inside(x - left, ly)) continue;
            BlendOnto(row[x], s, tr, tg, tb, ta, mAdditive, withAlpha);
        }
    }
    return true;
}

void Primitives::RoundedTexture(SDL_Texture* tex, Vec2 sz, float radius, const Transform2& t, Color tint) {
    // Four quarter arcs joined by the sides.
    radius = std::min(radius, std::min(sz.X, sz.Y) / 2);
    const float hw = sz.X / 2, hh = sz.Y / 2;
    constexpr int kArc = 12;
    std::vector<Vec2> outline;
    outline.reserve(4 * (kArc + 1) + 2);
    outline.push_back({0, 0});
    const Vec2 centres[4] = {{hw - radius, hh - radius},
                             {-hw + radius, hh - radius},
                             {-hw + radius, -hh + radius},
                             {hw - radius, -hh + radius}};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kArc; ++i) {
            const float a = std::numbers::pi_v<float> / 2 * (q + static_cast<float>(i) / kArc);
            outline.push_back({centres[q].X + radius * std::cos(a), centres[q].Y + radius * std::sin(a)});
        }
    outline.push_back(outline[1]); // closes the rim
    Fan(tex, kRoundedShape, radius / std::max(sz.X, 1e-3f), outline, sz, t, tint);
}

void Primitives::RadialFill(SDL_Texture* tex, Vec2 sz, float amount, const Transform2& t, Color tint) {
    // A pie from twelve o'clock, clockwise.
    const int steps = std::max(2, static_cast<int>(std::ceil(96 * amount)));
    std::vector<Vec2> outline;
    outline.reserve(steps + 2);
    outline.push_back({0, 0});
    const float hw = sz.X / 2, hh = sz.Y / 2;
    for (int i = 0; i <= steps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * amount * i / steps;
        const float dx = std::sin(a), dy = std::cos(a);
        const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        outline.push_back({dx * k, dy * k});
    }
    Fan(tex, kPieShape, amount, outline, sz, t, tint);
}

void Primitives::Cover(float x0, float y0, float x1, float y1) {
    mCover[0] = std::min(mCover[0], x0);
    mCover[1] = std::min(mCover[1], y0);
    mCover[2] = std::max(mCover[2], x1);
    mCover[3] = std::max(mCover[3], y1);
}

void Primitives::CoverPoints(const SDL_Vertex* v, int count) {
    // Triangles touch the pixels their edges cross, and a little beyond with smoothing.
    for (int i = 0; i < count; ++i)
        Cover(v[i].position.x - kLoose, v[i].position.y - kLoose, v[i].position.x + kLoose,
              v[i].position.y + kLoose);
}

SDL_Surface* Primitives::OutputSurface() const {
    if (!mSoftware) return nullptr;
    if (mOutput) return mOutput();
    SDL_Window* window = SDL_RenderGetWindow(mRenderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void Primitives::SetClip(const PixelRect& r) {
    if (mMeasuring) return;
    const SDL_Rect c{r.X, r.Y, r.W, r.H};
    SDL_RenderSetClipRect(mRenderer, &c);
}

} // namespace App
