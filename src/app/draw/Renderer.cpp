#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <cmath>
#include <functional>
#include <numbers>

namespace App {

namespace {
// The smallest font, as a share of its own size, that a caption takes to stay
// on one line before it breaks into two.
constexpr float kPressedScale = 0.95f;
constexpr float kHoverGlow = 0.18f;

// The hover look: lighter, and a faint face a little less faint.
Engine::Color Lit(Engine::Color c) {
    const float k = 0.2f;
    return Engine::Color(c.R + (1 - c.R) * k, c.G + (1 - c.G) * k, c.B + (1 - c.B) * k,
                         c.A < 0.5f ? std::min(1.f, c.A + 0.12f) : c.A);
}
} // namespace
using Engine::Color;
using Engine::Transform2;
using Engine::Vec2;

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

Color Shade(Color c, float k) {
    return {c.R * k, c.G * k, c.B * k, c.A};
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

// Text textures come and go with the text cache, and a new one may take an
// old one's address: their stretched pieces are made for one copy only.
struct TransientScope {
    explicit TransientScope(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
    ~TransientScope() { Flag = Was; }
    TransientScope(const TransientScope&) = delete;
    TransientScope& operator=(const TransientScope&) = delete;
    bool& Flag;
    bool Was;
};

bool HasPicture(const Engine::Picture& p) {
    return !p.Sprite().empty() || p.Texture();
}

float Luminance(Color c) {
    return 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
}
} // namespace

Viewport Viewport::Fit(int outputWidth, int outputHeight) {
    Viewport v;
    v.OutputWidth = std::max(outputWidth, 1);
    v.OutputHeight = std::max(outputHeight, 1);
    v.Scale = std::min(v.OutputWidth / kDesignWidth, v.OutputHeight / kDesignHeight);
    if (v.Scale <= 0) v.Scale = 1;
    v.OffsetX = std::floor((v.OutputWidth - kDesignWidth * v.Scale) / 2);
    v.OffsetY = std::floor((v.OutputHeight - kDesignHeight * v.Scale) / 2);
    return v;
}

SDL_Rect Viewport::DesignRect() const {
    return {static_cast<int>(OffsetX), static_cast<int>(OffsetY),
            static_cast<int>(std::lround(kDesignWidth * Scale)),
            static_cast<int>(std::lround(kDesignHeight * Scale))};
}

Renderer::Renderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : mRenderer(renderer), mAtlas(atlas), mText(text) {
    SDL_RendererInfo info{};
    mSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    UpdateViewport();
    mAtlas.OnTextureGone = [this](SDL_Texture* tex) { ForgetTexture(tex); };
}

Renderer::~Renderer() {
    mAtlas.OnTextureGone = nullptr;
    for (auto& [id, img] : mImages)
        if (img.Texture) SDL_DestroyTexture(img.Texture);
    for (auto& [key, piece] : mStretched)
        SDL_DestroyTexture(piece.Texture);
    DropLayer();
}

void Renderer::UpdateViewport() {
    int w = 1280, h = 720;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    if (w != mView.OutputWidth || h != mView.OutputHeight) {
        mWhole = true;
        mKeepBounds = false;
        DropLayer();
    }
    mView = Viewport::Fit(w, h);
}

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running value: order matters, collisions are rare.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}
uint64_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}
uint64_t RectBits(const SDL_Rect& r) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(r.x)) << 48) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.y)) << 32) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.w)) << 16) | static_cast<uint16_t>(r.h);
}
bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
// Drawing costs per region beyond its pixels: worth a join that adds this much area.
constexpr int64_t kRegionOverhead = 64 * 64;
// What a node may touch beyond the rectangles it is drawn in: filtering and rounding.
constexpr int kBleed = 2;
} // namespace

uint64_t Renderer::Signature(const Engine::Node& n, const Transform2& t, const SDL_Rect& clip) const {
    uint64_t h = Mix(n.Stamp(), static_cast<uint64_t>(n.Kind()));
    for (float f : {t.A, t.B, t.C, t.D, t.Tx, t.Ty})
        h = Mix(h, Bits(f));
    h = Mix(h, RectBits(clip));
    // State kept outside the node's setters: the pointer, the focus, the caret.
    if (n.Kind() == Engine::NodeKind::Button) {
        const auto& b = static_cast<const Engine::Button&>(n);
        h = Mix(h, (b.Interactable ? 1u : 0u) | (Hovered == &n ? 2u : 0u) | (Pressed == &n ? 4u : 0u));
    } else if (n.Kind() == Engine::NodeKind::TextInput) {
        const auto& in = static_cast<const Engine::TextInput&>(n);
        h = Mix(h, (in.Focused ? 1u : 0u) | (in.Focused && CaretVisible ? 2u : 0u));
        h = Mix(h, std::hash<std::string>{}(in.Placeholder));
    }
    return h;
}

void Renderer::Collect(const Engine::Node& n, const Transform2& parent, const SDL_Rect& clip) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    Transform2 t = parent * n.LocalTransform();
    // A button held down sinks a little, its caption with it.
    if (n.Kind() == Engine::NodeKind::Button && Pressed == &n &&
        static_cast<const Engine::Button&>(n).Interactable)
        t = t * Transform2::Make({0, 0}, 0, {kPressedScale, kPressedScale});
    if (n.Kind() != Engine::NodeKind::Plain) {
        const uint64_t signature = Signature(n, t, clip);
        // Drawn the same as last frame, in the same place: it covers what it covered then.
        const auto was = mKeepBounds ? mLastIndex.find(&n) : mLastIndex.end();
        if (was != mLastIndex.end() && mLastItems[was->second].Signature == signature) {
            mItems.push_back(mLastItems[was->second]);
        } else {
            Item item{&n, signature, t, clip, {}};
            if (Measure(n, t, clip, item.Bounds)) mItems.push_back(item);
        }
    }
    SDL_Rect childClip = clip;
    if (n.Kind() == Engine::NodeKind::ScrollView) {
        const SDL_Rect own = ScreenRect(n.Size(), t);
        if (!SDL_IntersectRect(&clip, &own, &childClip)) return;
    }
    for (auto& c : n.Children())
        Collect(*c, t, childClip);
}

bool Renderer::Measure(const Engine::Node& n, const Transform2& t, const SDL_Rect& clip, SDL_Rect& bounds) {
    // Run the drawing with every primitive only growing the cover.
    mMeasuring = true;
    mCover[0] = mCover[1] = 1e9f;
    mCover[2] = mCover[3] = -1e9f;
    DrawOwn(n, t, clip);
    mMeasuring = false;
    if (!(mCover[2] > mCover[0] && mCover[3] > mCover[1])) return false;
    const int x0 = static_cast<int>(std::floor(mCover[0])) - kBleed;
    const int y0 = static_cast<int>(std::floor(mCover[1])) - kBleed;
    const int x1 = static_cast<int>(std::ceil(mCover[2])) + kBleed;
    const int y1 = static_cast<int>(std::ceil(mCover[3])) + kBleed;
    const SDL_Rect cover{x0, y0, x1 - x0, y1 - y0};
    return SDL_IntersectRect(&cover, &clip, &bounds);
}

void Renderer::Cover(float x0, float y0, float x1, float y1) {
    mCover[0] = std::min(mCover[0], x0);
    mCover[1] = std::min(mCover[1], y0);
    mCover[2] = std::max(mCover[2], x1);
    mCover[3] = std::max(mCover[3], y1);
}

void Renderer::CoverPoints(const SDL_Vertex* v, int count) {
    for (int i = 0; i < count; ++i)
        Cover(v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y);
}

void Renderer::SetClip(const SDL_Rect& r) {
    if (!mMeasuring) SDL_RenderSetClipRect(mRenderer, &r);
}

void Renderer::Draw(const Engine::Node& root) {
    mWhole = true;
    DrawChanges(root);
}

const std::vector<SDL_Rect>& Renderer::DrawChanges(const Engine::Node& root) {
    ++mFrame;
    mItems.clear();
    Collect(root, Transform2{}, mView.DesignRect());
    mKeepBounds = true;
    mRegions.clear();
    if (mWhole) {
        // All from scratch: nothing taken from the kept layer either.
        for (Item& item : mItems)
            item.Steady = false;
        mRegions.push_back(SDL_Rect{0, 0, mView.OutputWidth, mView.OutputHeight});
        mWhole = false;
    } else {
        ChangedRegions();
    }
    Redraw(mRegions);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    std::swap(mItems, mLastItems);
    mLastIndex.clear();
    for (size_t i = 0; i < mLastItems.size(); ++i)
        mLastIndex[mLastItems[i].Node] = i;
    EvictImages();
    EvictStretched();
    return mRegions;
}

uint64_t Renderer::PixelsDrawn() const {
    uint64_t total = 0;
    for (const SDL_Rect& r : mRegions)
        total += static_cast<uint64_t>(Area(r));
    return total;
}

void Renderer::ChangedRegions() {
    const SDL_Rect output{0, 0, mView.OutputWidth, mView.OutputHeight};
    std::vector<SDL_Rect> dirty;
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect c;
        if (SDL_IntersectRect(&r, &output, &c)) dirty.push_back(c);
    };
    std::vector<bool> seen(mLastItems.size(), false);
    // A node that kept its look but now draws before one it used to draw
    // after changes where they overlap: order is compared too. Only nodes
    // that stay in order raise the mark, so any pair that swapped is caught.
    size_t inOrder = 0;
    bool any = false;
    for (Item& item : mItems) {
        item.Steady = false;
        auto it = mLastIndex.find(item.Node);
        if (it == mLastIndex.end()) {
            add(item.Bounds);
            continue;
        }
        const size_t at = it->second;
        const Item& was = mLastItems[at];
        seen[at] = true;
        if (was.Signature != item.Signature || !Same(was.Bounds, item.Bounds) || (any && at < inOrder)) {
            add(was.Bounds);
            if (!Same(was.Bounds, item.Bounds)) add(item.Bounds);
            continue;
        }
        inOrder = at;
        any = true;
        item.Steady = true;
    }
    for (size_t i = 0; i < mLastItems.size(); ++i)
        if (!seen[i]) add(mLastItems[i].Bounds);
    MergeRegions(dirty);
    mRegions = std::move(dirty);
}

void Renderer::MergeRegions(std::vector<SDL_Rect>& rects) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), Empty), rects.end());
    // Worth joining: the union costs little more than the two apart.
    auto worth = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect both;
        const int64_t overlap = SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
        return Area(Union(a, b)) <= Area(a) + Area(b) - overlap + kRegionOverhead;
    };
    for (size_t i = 0; i < rects.size(); ++i) {
        bool grown = true;
        while (grown) {
            grown = false;
            for (size_t j = 0; j < rects.size(); ++j) {
                if (j == i || !worth(rects[i], rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                if (j < i) --i;
                grown = true;
                break;
            }
        }
    }
    while (rects.size() > kMaxRegions) {
        size_t bi = 0, bj = 1;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t added = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (added < best) best = added, bi = i, bj = j;
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

void Renderer::Redraw(const std::vector<SDL_Rect>& regions) {
    std::vector<const Item*> touched;
    for (const SDL_Rect& region : regions) {
        touched.clear();
        size_t steady = 0; // how many of the first drawn here are as they were
        for (const Item& item : mItems) {
            SDL_Rect both;
            if (!SDL_IntersectRect(&item.Bounds, &region, &both)) continue;
            if (steady == touched.size() && item.Steady) ++steady;
            touched.push_back(&item);
        }
        // A place redrawn again and again (a ticking ring) takes what lies
        // under its changing part from the layer kept for it.
        const bool layered = mSoftware && steady > 0 && steady < touched.size() &&
                             std::any_of(mLastRegions.begin(), mLastRegions.end(),
                                         [&](const SDL_Rect& r) { return Same(r, region); });
        uint64_t under = 0;
        if (layered) {
            under = Mix(RectBits(region), steady);
            for (size_t i = 0; i < steady; ++i)
                under =
                    Mix(Mix(Mix(under, reinterpret_cast<uintptr_t>(touched[i]->Node)), touched[i]->Signature),
                        RectBits(touched[i]->Bounds));
        }
        size_t from = 0;
        if (layered && LayerHas(region, under)) {
            SDL_RenderSetClipRect(mRenderer, &region);
            SDL_RenderCopy(mRenderer, mLayer, &region, &region);
            from = steady;
            ++mLayerCopies;
        } else {
            SDL_RenderSetClipRect(mRenderer, &region);
            // Opaque black under everything, the letterbox included.
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderFillRect(mRenderer, &region);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
            if (layered) {
                for (size_t i = 0; i < steady; ++i)
                    DrawItem(*touched[i], region);
                KeepLayer(region, under);
                from = steady;
            }
        }
        for (size_t i = from; i < touched.size(); ++i)
            DrawItem(*touched[i], region);
    }
    // The regions last drawn, however many frames without a change came between.
    if (!regions.empty()) mLastRegions = regions;
}

void Renderer::DrawItem(const Item& item, const SDL_Rect& region) {
    SDL_Rect clip;
    SDL_IntersectRect(&item.Clip, &region, &clip);
    SDL_RenderSetClipRect(mRenderer, &clip);
    DrawOwn(*item.Node, item.World, clip);
}

bool Renderer::LayerHas(const SDL_Rect& region, uint64_t under) const {
    return std::any_of(mLayerParts.begin(), mLayerParts.end(),
                       [&](const LayerPart& p) { return p.Under == under && Same(p.Place, region); });
}

void Renderer::KeepLayer(const SDL_Rect& region, uint64_t under) {
    if (!mLayer) {
        mLayer = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   mView.OutputWidth, mView.OutputHeight);
        if (!mLayer) return;
        SDL_SetTextureBlendMode(mLayer, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(mLayer, &region, &pixels, &pitch) != 0) return;
    const bool read = SDL_RenderReadPixels(mRenderer, &region, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(mLayer);
    // What the layer held where this part now lies is gone.
    mLayerParts.erase(
        std::remove_if(mLayerParts.begin(), mLayerParts.end(),
                       [&](const LayerPart& p) { return SDL_HasIntersection(&p.Place, &region); }),
        mLayerParts.end());
    if (!read) return;
    if (mLayerParts.size() >= kMaxLayerParts) mLayerParts.erase(mLayerParts.begin());
    mLayerParts.push_back({region, under});
}

void Renderer::DropLayer() {
    if (mLayer) SDL_DestroyTexture(mLayer);
    mLayer = nullptr;
    mLayerParts.clear();
    mLastRegions.clear();
}

void Renderer::DrawOwn(const Engine::Node& n, const Transform2& t, const SDL_Rect& clip) {
    switch (n.Kind()) {
    case Engine::NodeKind::Plain:
        break;
    case Engine::NodeKind::Picture: {
        auto& p = static_cast<const Engine::Picture&>(n);
        DrawPicture(p, t, p.GetColor());
        break;
    }
    case Engine::NodeKind::Button: {
        auto& b = static_cast<const Engine::Button&>(n);
        Color tint = b.GetColor();
        if (!b.Interactable)
            tint = Shade(tint, 0.6f);
        else if (Pressed == &n)
            tint = Shade(tint, 0.8f);
        else if (Hovered == &n)
            tint = Lit(tint);
        DrawPicture(b, t, tint);
        // A picture face cannot be tinted lighter than itself: the hover adds a glow over it.
        if (Hovered == &n && Pressed != &n && b.Interactable && HasPicture(b)) {
            mAdditive = true;
            DrawPicture(b, t, Color(1, 1, 1, kHoverGlow));
            mAdditive = false;
        }
        break;
    }
    case Engine::NodeKind::Switch:
        DrawSwitch(static_cast<const Engine::Switch&>(n), t);
        break;
    case Engine::NodeKind::TextInput:
        DrawInput(static_cast<const Engine::TextInput&>(n), t, clip);
        break;
    case Engine::NodeKind::Label:
        DrawLabel(static_cast<const Engine::Label&>(n), t);
        break;
    case Engine::NodeKind::ScrollView: {
        auto& s = static_cast<const Engine::ScrollView&>(n);
        // A scroll view shows a background only when it was given one.
        if (HasPicture(s) || !(s.GetColor() == Color::White())) DrawPicture(s, t, s.GetColor());
        break;
    }
    }
}

void Renderer::DrawPicture(const Engine::Picture& p, const Transform2& t, Color tint) {
    if (tint.A <= 0.001f) return;
    const Vec2 sz = p.Size();
    if (sz.X <= 0 || sz.Y <= 0) return;
    SDL_Texture* tex = nullptr;
    const Sprite* sprite = nullptr;
    int pw = 0, ph = 0;
    if (p.Texture()) {
        tex = ImageTexture(p.Texture());
        pw = p.Texture()->Width;
        ph = p.Texture()->Height;
    } else if (!p.Sprite().empty()) {
        sprite = mAtlas.Find(p.Sprite());
        if (sprite) {
            tex = sprite->Texture;
            pw = sprite->PixelWidth;
            ph = sprite->PixelHeight;
        }
    }
    const float fill = p.FillAmount();
    const Engine::FillMethod method = p.Fill();
    if (method != Engine::FillMethod::None && fill <= 0) return;
    const bool cropped = method != Engine::FillMethod::None && fill < 1;

    if (!tex) {
        if (cropped && method == Engine::FillMethod::Radial360) {
            RadialFill(nullptr, sz, fill, t, tint);
        } else if (cropped && method == Engine::FillMethod::Horizontal) {
            SolidQuad({-sz.X / 2 + sz.X * fill / 2, 0}, {sz.X * fill, sz.Y}, t, tint);
        } else if (cropped && method == Engine::FillMethod::Vertical) {
            SolidQuad({0, -sz.Y / 2 + sz.Y * fill / 2}, {sz.X, sz.Y * fill}, t, tint);
        } else if (p.Radius() > 0) {
            RoundedRect(sz, p.Radius(), t, tint);
        } else {
            SolidQuad({0, 0}, sz, t, tint);
        }
        return;
    }
    if (!cropped) {
        const bool stretched =
            sprite && !sprite->Border.Empty() &&
            (std::fabs(sz.X - sprite->Width) > 0.5f || std::fabs(sz.Y - sprite->Height) > 0.5f);
        if (stretched)
            NineSlice(*sprite, sz, t, tint);
        else if (p.Radius() > 0)
            RoundedTexture(tex, sz, p.Radius(), t, tint);
        else
            Blit(tex, nullptr, {0, 0}, sz, t, tint);
        return;
    }
    switch (method) {
    case Engine::FillMethod::Horizontal: {
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(pw * fill))), ph};
        Blit(tex, &src, {-sz.X / 2 + sz.X * fill / 2, 0}, {sz.X * fill, sz.Y}, t, tint);
        break;
    }
    case Engine::FillMethod::Vertical: {
        const int h = std::max(1, static_cast<int>(std::lround(ph * fill)));
        const SDL_Rect src{0, ph - h, pw, h};
        Blit(tex, &src, {0, -sz.Y / 2 + sz.Y * fill / 2}, {sz.X, sz.Y * fill}, t, tint);
        break;
    }
    case Engine::FillMethod::Radial360:
        RadialFill(tex, sz, fill, t, tint);
        break;
    default:
        break;
    }
}

void Renderer::Blit(SDL_Texture* tex, const SDL_Rect* src, Vec2 c, Vec2 sz, const Transform2& t, Color tint) {
    const float det = t.A * t.D - t.B * t.C;
    const Vec2 s = t.ScaleXY();
    const float w = sz.X * s.X * mView.Scale, h = sz.Y * s.Y * mView.Scale;
    if (w < 0.05f || h < 0.05f) return;
    const bool flip = det < 0;
    const float rot =
        (flip ? std::atan2(-t.B, -t.A) : std::atan2(t.B, t.A)) * 180.f / std::numbers::pi_v<float>;
    const SDL_FPoint sc = mView.ToScreen(t.Apply(c));
    if (mMeasuring) {
        // The rotated box's corners; an upright one snaps within a pixel of them.
        const float rad = rot * std::numbers::pi_v<float> / 180.f;
        const float ex = std::fabs(std::cos(rad)) * w / 2 + std::fabs(std::sin(rad)) * h / 2;
        const float ey = std::fabs(std::sin(rad)) * w / 2 + std::fabs(std::cos(rad)) * h / 2;
        Cover(sc.x - ex - 1, sc.y - ey - 1, sc.x + ex + 1, sc.y + ey + 1);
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
        if (mSoftware) {
            int tw = 0, th = 0;
            if (!src) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            const int sw = src ? src->w : tw, sh = src ? src->h : th;
            const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
            if (sw != dw || sh != dh) {
                if (SDL_Texture* piece = Stretched(tex, src, dw, dh)) {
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
    } else {
        SDL_FRect dst{sc.x - w / 2, sc.y - h / 2, w, h};
        SDL_RenderCopyExF(mRenderer, tex, src, &dst, -rot, nullptr,
                          flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void Renderer::SolidQuad(Vec2 c, Vec2 sz, const Transform2& t, Color col) {
    const SDL_Color sc{ToByte(col.R), ToByte(col.G), ToByte(col.B), ToByte(col.A)};
    const Vec2 h = sz * 0.5f;
    SDL_Vertex v[4];
    const Vec2 corners[4] = {
        {c.X - h.X, c.Y + h.Y}, {c.X + h.X, c.Y + h.Y}, {c.X + h.X, c.Y - h.Y}, {c.X - h.X, c.Y - h.Y}};
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{mView.ToScreen(t.Apply(corners[i])), sc, SDL_FPoint{0, 0}};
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

void Renderer::RoundedRect(Vec2 sz, float radius, const Transform2& t, Color col) {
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

void Renderer::NineSlice(const Sprite& sp, Vec2 sz, const Transform2& t, Color tint) {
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

void Renderer::RoundedTexture(SDL_Texture* tex, Vec2 sz, float radius, const Transform2& t, Color tint) {
    // A fan from the centre over the outline: four quarter arcs joined by the sides.
    const SDL_Color col{ToByte(tint.R), ToByte(tint.G), ToByte(tint.B), ToByte(tint.A)};
    radius = std::min(radius, std::min(sz.X, sz.Y) / 2);
    const float hw = sz.X / 2, hh = sz.Y / 2;
    constexpr int kArc = 12;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(4 * (kArc + 1) + 1);
    auto vertex = [&](Vec2 p) {
        return SDL_Vertex{
            mView.ToScreen(t.Apply(p)), col,
            SDL_FPoint{std::clamp(p.X / sz.X + 0.5f, 0.f, 1.f), std::clamp(0.5f - p.Y / sz.Y, 0.f, 1.f)}};
    };
    v.push_back(vertex({0, 0}));
    const Vec2 centres[4] = {{hw - radius, hh - radius},
                             {-hw + radius, hh - radius},
                             {-hw + radius, -hh + radius},
                             {hw - radius, -hh + radius}};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kArc; ++i) {
            const float a = std::numbers::pi_v<float> / 2 * (q + static_cast<float>(i) / kArc);
            v.push_back(vertex({centres[q].X + radius * std::cos(a), centres[q].Y + radius * std::sin(a)}));
        }
    const int rim = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= rim; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == rim ? 1 : i + 1);
    }
    if (mMeasuring) return CoverPoints(v.data(), static_cast<int>(v.size()));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const AdditiveScope additive(tex, mAdditive);
    SDL_RenderGeometry(mRenderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Renderer::RadialFill(SDL_Texture* tex, Vec2 sz, float amount, const Transform2& t, Color tint) {
    // A pie from twelve o'clock, clockwise, as a triangle fan.
    const SDL_Color col{ToByte(tint.R), ToByte(tint.G), ToByte(tint.B), ToByte(tint.A)};
    const int steps = std::max(2, static_cast<int>(std::ceil(96 * amount)));
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(steps + 2);
    auto vertex = [&](Vec2 p) {
        // SDL refuses coordinates even a rounding error outside 0..1.
        return SDL_Vertex{
            mView.ToScreen(t.Apply(p)), col,
            SDL_FPoint{std::clamp(p.X / sz.X + 0.5f, 0.f, 1.f), std::clamp(0.5f - p.Y / sz.Y, 0.f, 1.f)}};
    };
    v.push_back(vertex({0, 0}));
    const float hw = sz.X / 2, hh = sz.Y / 2;
    for (int i = 0; i <= steps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * amount * i / steps;
        const float dx = std::sin(a), dy = std::cos(a);
        const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        v.push_back(vertex({dx * k, dy * k}));
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(v.size()) - 2);
            idx.push_back(static_cast<int>(v.size()) - 1);
        }
    }
    if (mMeasuring) return CoverPoints(v.data(), static_cast<int>(v.size()));
    if (tex) SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(mRenderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Renderer::DrawText(const std::string& text, float fontSize, bool bold, bool outline, int align, Vec2 box,
                        const Transform2& t, Color col, float* endX) {
    if (endX) *endX = align == 0 ? -box.X / 2 : align == 2 ? box.X / 2 : 0;
    if (text.empty() || col.A <= 0.001f) return;
    const float k = mView.Scale;
    // Whether a text fits, shrinks a little or breaks into lines, and where, is
    // decided at the design size, so it looks the same at every window size;
    // only what the box can show of it is measured.
    const int designPx = std::max(1, static_cast<int>(std::lround(fontSize)));
    const TextRenderer::Fitted& fit = mText.Fit(text, designPx, bold, outline, box.X, box.Y);
    const std::string* lines = &fit.Text;
    const int wrap = fit.Wrap;
    const float size = fontSize * fit.Scale;
    const int px = std::max(1, static_cast<int>(std::lround(size * k)));
    const TextTexture* tt = mText.Get(*lines, px, bold, outline, wrap, align);
    if (!tt) return;
    const float w = tt->Width / k, h = tt->Height / k;
    const float cx = align == 0 ? -box.X / 2 + w / 2 : align == 2 ? box.X / 2 - w / 2 : 0;
    if (endX) *endX = cx + w / 2;
    const TransientScope transient(mTransient);
    if (tt->Outline)
        Blit(tt->Outline, nullptr, {cx, 0}, {tt->OutlineWidth / k, tt->OutlineHeight / k}, t,
             Color{0, 0, 0, col.A});
    Blit(tt->Fill, nullptr, {cx, 0}, {w, h}, t, col);
}

void Renderer::DrawLabel(const Engine::Label& l, const Transform2& t) {
    const int align = l.Alignment() == Engine::Align::Left    ? 0
                      : l.Alignment() == Engine::Align::Right ? 2
                                                              : 1;
    DrawText(l.Text(), l.FontSize(), l.Bold(), l.Outline(), align, l.Size(), t, l.GetColor());
}

void Renderer::DrawSwitch(const Engine::Switch& s, const Transform2& t) {
    const Vec2 sz = s.Size();
    const Color c = s.GetColor();
    if (HasPicture(s)) {
        DrawPicture(s, t, s.IsOn() ? c : Shade(c, 0.65f));
    } else {
        const Color track = s.IsOn() ? Color::Rgb(0x34c759, c.A) : Color::Rgb(0x7b8190, c.A);
        RoundedRect(sz, sz.Y / 2, t, track);
    }
    // knob
    const float r = sz.Y / 2 - std::max(2.f, sz.Y * 0.08f);
    const float x = s.IsOn() ? sz.X / 2 - sz.Y / 2 : -sz.X / 2 + sz.Y / 2;
    const Transform2 kt = t * Transform2::Make({x, 0}, 0, {1, 1});
    RoundedRect({2 * r, 2 * r}, r, kt * Transform2::Make({0, -1.5f}, 0, {1, 1}), Color{0, 0, 0, 0.25f * c.A});
    RoundedRect({2 * r, 2 * r}, r, kt, Color{1, 1, 1, c.A});
}

SDL_Rect Renderer::ScreenRect(Vec2 size, const Transform2& t) const {
    const Vec2 h = size * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {Vec2{-h.X, -h.Y}, Vec2{h.X, -h.Y}, Vec2{h.X, h.Y}, Vec2{-h.X, h.Y}}) {
        const SDL_FPoint p = mView.ToScreen(t.Apply(corner));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return SDL_Rect{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                    static_cast<int>(std::ceil(x1 - std::floor(x0))),
                    static_cast<int>(std::ceil(y1 - std::floor(y0)))};
}

void Renderer::DrawInput(const Engine::TextInput& in, const Transform2& t, const SDL_Rect& clip) {
    const Color bg = in.GetColor();
    DrawPicture(in, t, bg);
    const Vec2 sz = in.Size();
    const float pad = std::max(std::min(14.f, sz.X * 0.05f), std::min(sz.Y * 0.32f, 18.f));
    const float fontSize = std::clamp(sz.Y * 0.45f, 10.f, 40.f);
    const Vec2 box{sz.X - 2 * pad, sz.Y};
    const bool lightBg = HasPicture(in) ? false : Luminance(bg) > 0.55f;
    const Color ink = lightBg ? Color::Rgb(0x1e2230) : Color::White();
    // The line as it shows: the input method's unfinished text sits at the caret.
    const std::string& text = in.Text();
    const std::string& composing = in.Composition();
    const size_t caret = std::min(in.Caret(), text.size());
    const std::string shown =
        composing.empty() ? text : text.substr(0, caret) + composing + text.substr(caret);
    const float k = mView.Scale;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * k)));
    // Everything stays inside the field: one line, clipped, scrolled to keep the caret in view.
    SDL_Rect inner = ScreenRect(box, t);
    if (!SDL_IntersectRect(&clip, &inner, &inner)) return;
    SetClip(inner);
    const auto widthOf = [&](size_t bytes) {
        return bytes == 0 ? 0.f : static_cast<float>(mText.MeasurePart(shown, bytes, px, false)) / k;
    };
    const size_t caretAt = caret + std::min(in.CompositionCaret(), composing.size());
    const float caretX = widthOf(caretAt);
    const float full = widthOf(shown.size());
    const float scroll = full > box.X - 3 ? std::clamp(caretX - (box.X - 3), 0.f, full - (box.X - 3)) : 0.f;
    const float left = -box.X / 2 - scroll;
    if (!shown.empty()) {
        if (const TextTexture* tt = mText.Get(shown, px, false, false, 0)) {
            const float w = tt->Width / k, h = tt->Height / k;
            const TransientScope transient(mTransient);
            Blit(tt->Fill, nullptr, {left + w / 2, 0}, {w, h}, t, ink);
        }
        if (!composing.empty()) {
            const float x0 = left + widthOf(caret), x1 = left + widthOf(caret + composing.size());
            SolidQuad({(x0 + x1) / 2, -fontSize * 0.62f}, {std::max(x1 - x0, 2.f), 1.6f}, t, ink);
        }
    } else if (!in.Placeholder.empty()) {
        DrawText(in.Placeholder, fontSize, false, false, 0, box, t, Color{0.55f, 0.57f, 0.62f, 1});
    }
    if (in.Focused && CaretVisible) SolidQuad({left + caretX + 1, 0}, {2, fontSize * 1.15f}, t, ink);
    SetClip(clip);
}

SDL_Texture* Renderer::ImageTexture(const Engine::ImagePtr& img) {
    auto it = mImages.find(img->Id);
    if (it != mImages.end() && !it->second.Source.expired()) {
        it->second.LastUsed = mFrame;
        return it->second.Texture;
    }
    if (img->Width <= 0 || img->Height <= 0 ||
        img->Pixels.size() < static_cast<size_t>(img->Width) * img->Height * 4)
        return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         img->Width, img->Height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, img->Pixels.data(), img->Width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (it != mImages.end()) {
        ForgetTexture(it->second.Texture);
        SDL_DestroyTexture(it->second.Texture);
        mImages.erase(it);
    }
    mImages[img->Id] = CachedImage{tex, img, mFrame};
    return tex;
}

size_t Renderer::StretchHash::operator()(const StretchKey& k) const {
    uint64_t h = Mix(reinterpret_cast<uintptr_t>(k.Source), 0);
    for (int v : {k.X, k.Y, k.W, k.H, k.DrawnW, k.DrawnH})
        h = Mix(h, static_cast<uint32_t>(v));
    return static_cast<size_t>(h);
}

SDL_Texture* Renderer::Stretched(SDL_Texture* tex, const SDL_Rect* src, int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    const StretchKey key{tex, src ? src->x : 0, src ? src->y : 0, src ? src->w : -1, src ? src->h : -1, w, h};
    auto it = mTransient ? mStretched.end() : mStretched.find(key);
    if (it != mStretched.end()) {
        it->second.LastUsed = mFrame;
        return it->second.Texture;
    }
    SDL_Texture* piece =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!piece) return nullptr;
    // Into the piece unblended and untinted; the clip and target come back after.
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(mRenderer, &clip);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_SetRenderTarget(mRenderer, piece);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(mRenderer, tex, src, nullptr);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetRenderTarget(mRenderer, target);
    SDL_RenderSetClipRect(mRenderer, clipped ? &clip : nullptr);
    if (!mTransient) mStretched[key] = StretchedPiece{piece, mFrame};
    return piece;
}

void Renderer::ForgetTexture(SDL_Texture* tex) {
    for (auto it = mStretched.begin(); it != mStretched.end();) {
        if (it->first.Source == tex) {
            SDL_DestroyTexture(it->second.Texture);
            it = mStretched.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::EvictStretched() {
    // Pieces of what has not been drawn for a while (a card mid-flip, a panel gone).
    for (auto it = mStretched.begin(); it != mStretched.end();) {
        if (it->second.LastUsed + 30 < mFrame) {
            SDL_DestroyTexture(it->second.Texture);
            it = mStretched.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::EvictImages() {
    // Textures of pictures that are gone, or were not drawn for a while.
    for (auto it = mImages.begin(); it != mImages.end();) {
        if (it->second.Source.expired() || it->second.LastUsed + 120 < mFrame) {
            ForgetTexture(it->second.Texture);
            SDL_DestroyTexture(it->second.Texture);
            it = mImages.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace App
