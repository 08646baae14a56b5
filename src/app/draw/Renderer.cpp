#include "app/draw/Renderer.h"
#include "app/draw/DrawStats.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <functional>
#include <numbers>

namespace App {

using Engine::Color;
using Engine::Transform2;
using Engine::Vec2;

namespace {
// The smallest font, as a share of its own size, that a caption takes to stay
// on one line before it breaks into two.
constexpr float kPressedScale = 0.95f;
constexpr float kHoverGlow = 0.18f;
// What a pie's edge may touch beyond the line it is cut along: rounding.
constexpr int kBleed = 2;

// The hover look: lighter, and a faint face a little less faint.
Color Lit(Color c) {
    const float k = 0.2f;
    return Color(c.R + (1 - c.R) * k, c.G + (1 - c.G) * k, c.B + (1 - c.B) * k,
                 c.A < 0.5f ? std::min(1.f, c.A + 0.12f) : c.A);
}

Color Shade(Color c, float k) {
    return {c.R * k, c.G * k, c.B * k, c.A};
}

// Text textures come and go with the text cache, and a new one may take an
// old one's address: their stretched pieces are made for one copy only.
struct TransientScope {
    explicit TransientScope(Primitives& draw) : Draw(draw), Was(draw.Transient()) { Draw.SetTransient(true); }
    ~TransientScope() { Draw.SetTransient(Was); }
    TransientScope(const TransientScope&) = delete;
    TransientScope& operator=(const TransientScope&) = delete;
    Primitives& Draw;
    bool Was;
};

bool HasPicture(const Engine::Picture& p) {
    return !p.Sprite().empty() || p.Texture();
}

float Luminance(Color c) {
    return 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running value: order matters, collisions are rare.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}
uint64_t Bits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
uint64_t RectBits(const PixelRect& r) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(r.X)) << 48) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.Y)) << 32) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.W)) << 16) | static_cast<uint16_t>(r.H);
}

bool IsPicture(const Engine::Node& n) {
    return n.Kind() != Engine::NodeKind::Plain && n.Kind() != Engine::NodeKind::Label;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : mRenderer(renderer), mAtlas(atlas), mText(text), mCache(renderer),
      mDraw(renderer, mView, atlas, mCache, IsSoftware(renderer)), mSoftware(IsSoftware(renderer)) {
    mAtlas.OnTextureGone = [this](SDL_Texture* tex) { ForgetTexture(tex); };
    UpdateViewport();
}

Renderer::~Renderer() {
    mAtlas.OnTextureGone = nullptr;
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
    mAtlas.SetWindowScale(mView.Scale);
}

void Renderer::DropLayer() {
    mCache.DropLayer();
    mLastRegions.clear();
}

uint64_t Renderer::Look(const Engine::Node& n, const Transform2& t, const PixelRect& clip) const {
    uint64_t h = Mix(n.Stamp(), static_cast<uint64_t>(n.Kind()));
    for (float f : {t.A, t.B, t.C, t.D, t.Tx, t.Ty})
        h = Mix(h, Bits(f));
    h = Mix(h, RectBits(clip));
    // The renderer's own state: the pointer and the caret.
    if (n.Kind() == Engine::NodeKind::Button) {
        h = Mix(h, (Hovered == &n ? 2u : 0u) | (Pressed == &n ? 4u : 0u));
    } else if (n.Kind() == Engine::NodeKind::TextInput) {
        const auto& in = static_cast<const Engine::TextInput&>(n);
        h = Mix(h, in.Focused() && CaretVisible ? 2u : 0u);
    }
    return h;
}

void Renderer::Collect(const Engine::Node& n, const Transform2& parent, const PixelRect& clip) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    Transform2 t = parent * n.LocalTransform();
    // A button held down sinks a little, its caption with it.
    if (n.Kind() == Engine::NodeKind::Button && Pressed == &n &&
        static_cast<const Engine::Button&>(n).Interactable())
        t = t * Transform2::Make({0, 0}, 0, {kPressedScale, kPressedScale});
    if (n.Kind() != Engine::NodeKind::Plain) {
        // A picture that covers the whole design area (a screen's backdrop, the
        // table's felt) is drawn over the whole output, enlarged evenly to
        // cover it, instead of leaving bars at the sides of a wider screen.
        Transform2 own = t;
        PixelRect ownClip = clip;
        if (n.Kind() == Engine::NodeKind::Picture) Backdrop(n, own, ownClip);
        // A picture's fill amount is not in its stamp: a pie's step changes only a slice of it.
        const float fill = IsPicture(n) ? static_cast<const Engine::Picture&>(n).FillAmount() : 1.f;
        const uint64_t look = Look(n, own, ownClip);
        const uint64_t signature = Mix(look, Bits(fill));
        // Drawn the same as last frame, in the same place: it covers what it covered then.
        const auto was = mKeepBounds ? mLastIndex.find(&n) : mLastIndex.end();
        if (was != mLastIndex.end() && mLastItems[was->second].Signature == signature) {
            mItems.push_back(mLastItems[was->second]);
            mItems.back().Partial = false;
        } else {
            Item item{&n, signature, look, fill, own, ownClip, {}};
            if (Measure(n, own, ownClip, item.Bounds)) {
                if (was != mLastIndex.end()) PieStep(n, mLastItems[was->second], item);
                mItems.push_back(item);
            }
        }
    }
    PixelRect childClip = clip;
    if (n.Kind() == Engine::NodeKind::ScrollView) {
        const PixelRect own = mView.Box(n.Size(), t);
        if (!PixelRect::Intersect(clip, own, childClip)) return;
    }
    for (auto& c : n.Children())
        Collect(*c, t, childClip);
}

bool Renderer::PieStep(const Engine::Node& n, const Item& was, Item& now) const {
    // Only the amount changed, both of them cut a pie (an empty or a whole
    // one is drawn another way), and it lies where it lay.
    if (!IsPicture(n) || static_cast<const Engine::Picture&>(n).Fill() != Engine::FillMethod::Radial360)
        return false;
    if (was.Look != now.Look || was.Bounds != now.Bounds || was.Fill == now.Fill) return false;
    for (float f : {was.Fill, now.Fill})
        if (!(f > 0 && f < 1)) return false;
    // The slice between the two edges, clockwise from twelve o'clock: the
    // centre, where each edge meets the box and the corners between them.
    const float pi2 = 2 * std::numbers::pi_v<float>;
    const float from = pi2 * std::min(was.Fill, now.Fill), to = pi2 * std::max(was.Fill, now.Fill);
    const Vec2 h = n.Size() * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const auto take = [&](Vec2 local) {
        const Vec2 p = mView.ToScreen(now.World.Apply(local));
        x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
    };
    take({0, 0});
    for (float a : {from, to}) {
        const float dx = std::sin(a), dy = std::cos(a);
        const float k = std::min(std::fabs(dx) > 1e-6f ? h.X / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? h.Y / std::fabs(dy) : 1e9f);
        take({dx * k, dy * k});
    }
    for (Vec2 c : {Vec2{h.X, h.Y}, Vec2{h.X, -h.Y}, Vec2{-h.X, -h.Y}, Vec2{-h.X, h.Y}}) {
        float a = std::atan2(c.X, c.Y);
        if (a < 0) a += pi2;
        if (a > from && a < to) take(c);
    }
    // The pixels along the edges go one way or the other: a margin as for any bounds.
    const int m = kBleed + 1;
    const PixelRect slice{static_cast<int>(std::floor(x0)) - m, static_cast<int>(std::floor(y0)) - m,
                          static_cast<int>(std::ceil(x1 - std::floor(x0))) + 2 * m + 1,
                          static_cast<int>(std::ceil(y1 - std::floor(y0))) + 2 * m + 1};
    if (!PixelRect::Intersect(slice, now.Bounds, now.Changed)) now.Changed = {};
    now.Partial = true;
    return true;
}

void Renderer::Backdrop(const Engine::Node& n, Transform2& t, PixelRect& clip) const {
    const PixelRect design = mView.DesignRect();
    const PixelRect output = mView.Output();
    if (design.W >= output.W && design.H >= output.H) return; // nothing beside the design area
    const PixelRect box = mView.Box(n.Size(), t);
    if (box.X > design.X || box.Y > design.Y || box.X + box.W < design.X + design.W ||
        box.Y + box.H < design.Y + design.H)
        return;
    if (clip.X > design.X || clip.Y > design.Y || clip.X + clip.W < design.X + design.W) return; // clipped
    // About the output's centre, which is the design area's.
    const float k = std::max(static_cast<float>(output.W) / std::max(box.W, 1),
                             static_cast<float>(output.H) / std::max(box.H, 1));
    if (k > 1) t = Transform2::Make({0, 0}, 0, {k, k}) * t;
    clip = output;
}

bool Renderer::Measure(const Engine::Node& n, const Transform2& t, const PixelRect& clip, PixelRect& bounds) {
    // Run the drawing with every primitive only growing the cover.
    mDraw.StartMeasuring();
    DrawOwn(n, t, clip);
    float cover[4];
    if (!mDraw.StopMeasuring(cover)) return false;
    // The primitives' covers hold their own margins (none for a copy snapped to whole pixels).
    const int x0 = static_cast<int>(std::floor(cover[0]));
    const int y0 = static_cast<int>(std::floor(cover[1]));
    const int x1 = static_cast<int>(std::ceil(cover[2]));
    const int y1 = static_cast<int>(std::ceil(cover[3]));
    return PixelRect::Intersect({x0, y0, x1 - x0, y1 - y0}, clip, bounds);
}

void Renderer::Draw(const Engine::Node& root) {
    mWhole = true;
    DrawChanges(root);
}

const std::vector<SDL_Rect>& Renderer::DrawChanges(const Engine::Node& root) {
    mCache.BeginFrame();
    mItems.clear();
    Collect(root, Transform2{}, mView.DesignRect());
    mKeepBounds = true;
    mRegions.clear();
    std::vector<PixelRect> regions;
    if (mWhole) {
        // All from scratch: nothing taken from the kept layer either.
        for (Item& item : mItems)
            item.Steady = false;
        regions.push_back(mView.Output());
        mWhole = false;
    } else {
        regions = RegionDiff::Changed(mLastItems, mLastIndex, mItems, mView.Output());
    }
    Redraw(regions);
    for (const PixelRect& r : regions)
        mRegions.push_back(SDL_Rect{r.X, r.Y, r.W, r.H});
    SDL_RenderSetClipRect(mRenderer, nullptr);
    if (DrawStats::Get().CountChanges && !mRegions.empty()) {
        SDL_RenderFlush(mRenderer);
        if (const SDL_Surface* out = mDraw.OutputSurface())
            DrawStats::Get().PixelsChanged += mChanges.Count(*out, mRegions);
    }
    std::swap(mItems, mLastItems);
    mLastIndex.clear();
    for (size_t i = 0; i < mLastItems.size(); ++i)
        mLastIndex[mLastItems[i].Node] = i;
    mCache.EndFrame();
    return mRegions;
}

uint64_t Renderer::PixelsDrawn() const {
    uint64_t total = 0;
    for (const SDL_Rect& r : mRegions)
        total += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    return total;
}

void Renderer::Redraw(const std::vector<PixelRect>& regions) {
    std::vector<const Item*> touched;
    for (const PixelRect& region : regions) {
        touched.clear();
        size_t steady = 0; // how many of the first drawn here are as they were
        for (const Item& item : mItems) {
            if (!PixelRect::Meet(item.Bounds, region)) continue;
            if (steady == touched.size() && item.Steady) ++steady;
            touched.push_back(&item);
        }
        // A place redrawn again and again (a ticking ring) takes what lies
        // under its changing part from the layer kept for it.
        const bool layered = mSoftware && steady > 0 && steady < touched.size() &&
                             std::any_of(mLastRegions.begin(), mLastRegions.end(),
                                         [&](const PixelRect& r) { return r == region; });
        uint64_t under = 0;
        if (layered) {
            under = Mix(RectBits(region), steady);
            for (size_t i = 0; i < steady; ++i)
                under =
                    Mix(Mix(Mix(under, reinterpret_cast<uintptr_t>(touched[i]->Node)), touched[i]->Signature),
                        RectBits(touched[i]->Bounds));
        }
        size_t from = 0;
        const SDL_Rect area{region.X, region.Y, region.W, region.H};
        SDL_RenderSetClipRect(mRenderer, &area);
        if (layered && mCache.LayerHas(region, under)) {
            mCache.CopyLayer(region);
            from = steady;
            ++mLayerCopies;
        } else {
            // Opaque black under everything, the letterbox included.
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderFillRect(mRenderer, &area);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
            if (layered) {
                for (size_t i = 0; i < steady; ++i)
                    DrawItem(*touched[i], region);
                mCache.KeepLayer(region, under, mView.OutputWidth, mView.OutputHeight);
                from = steady;
            }
        }
        for (size_t i = from; i < touched.size(); ++i)
            DrawItem(*touched[i], region);
    }
    // The regions last drawn, however many frames without a change came between.
    if (!regions.empty()) mLastRegions = regions;
}

void Renderer::DrawItem(const Item& item, const PixelRect& region) {
    PixelRect clip;
    PixelRect::Intersect(item.Clip, region, clip);
    mDraw.SetClip(clip);
    DrawOwn(*item.Node, item.World, clip);
}

void Renderer::DrawOwn(const Engine::Node& n, const Transform2& t, const PixelRect& clip) {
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
        if (!b.Interactable())
            tint = Shade(tint, 0.6f);
        else if (Pressed == &n)
            tint = Shade(tint, 0.8f);
        else if (Hovered == &n)
            tint = Lit(tint);
        DrawPicture(b, t, tint);
        // A picture face cannot be tinted lighter than itself: the hover adds a glow over it.
        if (Hovered == &n && Pressed != &n && b.Interactable() && HasPicture(b)) {
            mDraw.SetAdditive(true);
            DrawPicture(b, t, Color(1, 1, 1, kHoverGlow));
            mDraw.SetAdditive(false);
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
        tex = mCache.Image(p.Texture());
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
            mDraw.RadialFill(nullptr, sz, fill, t, tint);
        } else if (cropped && method == Engine::FillMethod::Horizontal) {
            mDraw.SolidQuad({-sz.X / 2 + sz.X * fill / 2, 0}, {sz.X * fill, sz.Y}, t, tint);
        } else if (cropped && method == Engine::FillMethod::Vertical) {
            mDraw.SolidQuad({0, -sz.Y / 2 + sz.Y * fill / 2}, {sz.X, sz.Y * fill}, t, tint);
        } else if (p.Radius() > 0) {
            mDraw.RoundedRect(sz, p.Radius(), t, tint);
        } else {
            mDraw.SolidQuad({0, 0}, sz, t, tint);
        }
        return;
    }
    if (!cropped) {
        const bool stretched =
            sprite && !sprite->Border.Empty() &&
            (std::fabs(sz.X - sprite->Width) > 0.5f || std::fabs(sz.Y - sprite->Height) > 0.5f);
        if (stretched)
            mDraw.NineSlice(*sprite, sz, t, tint);
        else if (p.Radius() > 0)
            mDraw.RoundedTexture(tex, sz, p.Radius(), t, tint);
        else
            mDraw.Blit(tex, nullptr, {0, 0}, sz, t, tint);
        return;
    }
    switch (method) {
    case Engine::FillMethod::Horizontal: {
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(pw * fill))), ph};
        mDraw.Blit(tex, &src, {-sz.X / 2 + sz.X * fill / 2, 0}, {sz.X * fill, sz.Y}, t, tint);
        break;
    }
    case Engine::FillMethod::Vertical: {
        const int h = std::max(1, static_cast<int>(std::lround(ph * fill)));
        const SDL_Rect src{0, ph - h, pw, h};
        mDraw.Blit(tex, &src, {0, -sz.Y / 2 + sz.Y * fill / 2}, {sz.X, sz.Y * fill}, t, tint);
        break;
    }
    case Engine::FillMethod::Radial360:
        mDraw.RadialFill(tex, sz, fill, t, tint);
        break;
    default:
        break;
    }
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
    // Text under an even scale (a pressed button, a caption popping in) is
    // rasterized at the size it is drawn and copied one to one, not stretched.
    const Vec2 scale = t.ScaleXY();
    const bool even = std::fabs(t.B) < 1e-6f && std::fabs(t.C) < 1e-6f && t.A > 0 && t.D > 0 &&
                      std::fabs(scale.X - scale.Y) <= 1e-4f * scale.X;
    const float drawn = even && scale.X > 1e-3f ? scale.X : 1.f;
    const int px = std::max(1, static_cast<int>(std::lround(size * k * drawn)));
    const TextTexture* tt = mText.Get(*lines, px, bold, outline, wrap, align);
    if (!tt) return;
    const float kd = k * drawn;
    const float w = tt->Width / kd, h = tt->Height / kd;
    const float cx = align == 0 ? -box.X / 2 + w / 2 : align == 2 ? box.X / 2 - w / 2 : 0;
    if (endX) *endX = cx + w / 2;
    const TransientScope transient(mDraw);
    if (tt->Outline)
        mDraw.Blit(tt->Outline, nullptr, {cx, 0}, {tt->OutlineWidth / kd, tt->OutlineHeight / kd}, t,
                   Color{0, 0, 0, col.A});
    mDraw.Blit(tt->Fill, nullptr, {cx, 0}, {w, h}, t, col);
    if (tt->Pictures) mDraw.Blit(tt->Pictures, nullptr, {cx, 0}, {w, h}, t, Color{1, 1, 1, col.A});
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
        mDraw.RoundedRect(sz, sz.Y / 2, t, track);
    }
    // knob
    const float r = sz.Y / 2 - std::max(2.f, sz.Y * 0.08f);
    const float x = s.IsOn() ? sz.X / 2 - sz.Y / 2 : -sz.X / 2 + sz.Y / 2;
    const Transform2 kt = t * Transform2::Make({x, 0}, 0, {1, 1});
    mDraw.RoundedRect({2 * r, 2 * r}, r, kt * Transform2::Make({0, -1.5f}, 0, {1, 1}),
                      Color{0, 0, 0, 0.25f * c.A});
    mDraw.RoundedRect({2 * r, 2 * r}, r, kt, Color{1, 1, 1, c.A});
}

void Renderer::DrawInput(const Engine::TextInput& in, const Transform2& t, const PixelRect& clip) {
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
    PixelRect inner;
    if (!PixelRect::Intersect(clip, mView.Box(box, t), inner)) return;
    mDraw.SetClip(inner);
    const auto widthOf = [&](size_t bytes) {
        return bytes == 0 ? 0.f : static_cast<float>(mText.MeasurePart(shown, bytes, px, false)) / k;
    };
    const size_t caretAt = caret + std::min(in.CompositionCaret(), composing.size());
    const float caretX = widthOf(caretAt);
    const float full = widthOf(shown.size());
    const float scroll = full > box.X - 3 ? std::clamp(caretX - (box.X - 3), 0.f, full - (box.X - 3)) : 0.f;
    const float left = -box.X / 2 - scroll;
    if (!shown.empty()) {
        // A selected default sits on the selection's colour until a key replaces it.
        if (in.AllSelected() && composing.empty())
            mDraw.SolidQuad({left + full / 2, 0}, {full + 4, fontSize * 1.25f}, t,
                            Color::Rgb(0x5a9cff, lightBg ? 0.45f : 0.6f));
        if (const TextTexture* tt = mText.Get(shown, px, false, false, 0)) {
            const float w = tt->Width / k, h = tt->Height / k;
            const TransientScope transient(mDraw);
            mDraw.Blit(tt->Fill, nullptr, {left + w / 2, 0}, {w, h}, t, ink);
        }
        if (!composing.empty()) {
            const float x0 = left + widthOf(caret), x1 = left + widthOf(caret + composing.size());
            mDraw.SolidQuad({(x0 + x1) / 2, -fontSize * 0.62f}, {std::max(x1 - x0, 2.f), 1.6f}, t, ink);
        }
    } else if (!in.Placeholder().empty()) {
        DrawText(in.Placeholder(), fontSize, false, false, 0, box, t, Color{0.55f, 0.57f, 0.62f, 1});
    }
    if (in.Focused() && CaretVisible) mDraw.SolidQuad({left + caretX + 1, 0}, {2, fontSize * 1.15f}, t, ink);
    mDraw.SetClip(clip);
}

} // namespace App
