/*
 * Draws the interface's buttons, panels, header and icons from layered distance functions. AddJobs
 * queues one job per picture, and its callback carries the colour, the dark flag or the icon
 * number that the shared painter needs. The frames come with slice margins that hold their rounded
 * corners. Most icons are a Disc with a Glyph on top, while the gift, envelope and coin build
 * their own layers. Later fills cover earlier ones, so shadows are painted first.
 */
#include "app/paint/UiPainter.h"
#include "app/paint/Shapes.h"

namespace App {
using namespace Shapes;

namespace {
// The order must match the icons table in AddJobs, whose index is passed to PaintIcon as this
// value: Gift is 6, and so is "icon/gift". A new icon needs an entry in both, a case in the switch
// and a higher loop count.
enum Icon { Close, Back, Chat, Shop, Settings, Rank, Gift, Envelope, Coin, Emotion, Sticker, Send, History };

// Glossy round disc the glyph icons sit on.
void Disc(Canvas& c, Rgba base) {
    const float r = c.Width() / 2;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r + 2, r - 4); }, Solid{Rgba{0, 0, 0, 0.45f}}, all,
           4);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r, r - 4); }, Solid{Darken(base, 0.45f)}, all);
    // The face is 2 units smaller than the dark disc and sits 1 higher, so the rim shows 1 unit at
    // the top and 3 at the bottom, which reads as thickness.
    c.Fill([=](float x, float y) { return Circle(x, y, r, r - 1, r - 6); },
           Vertical(4, 2 * r - 6, Lighten(base, 0.3f), Darken(base, 0.15f)), all);
    c.Fill([=](float x, float y) { return Ellipse(x, y, r, r * 0.62f, r * 0.62f, r * 0.36f); },
           Solid{Rgba{1, 1, 1, 0.22f}}, all, 4);
}

// White glyph with a soft dark shadow.
template <class Sdf> void Glyph(Canvas& c, const Sdf& sdf) {
    const Bounds all = Full(c);
    // Sampling at y - 1.5 moves the shape 1.5 down, so the shadow shows below the white glyph
    // painted next.
    c.Fill([&](float x, float y) { return sdf(x, y - 1.5f); }, Solid{Rgba{0, 0, 0, 0.35f}}, all, 2.5f);
    c.Fill(sdf, Vertical(10, c.Height() - 10, Rgba::Hex(0xffffff), Rgba::Hex(0xdfe6ef)), all);
}

} // namespace

void UiPainter::PaintButton(Canvas& c, Rgba base) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, hw = w / 2 - 6, hh = h / 2 - 8, r = 26;
    const Bounds all = Full(c);
    // Slightly above the middle, to leave room for the lip and the shadow. At a height of 90 the
    // face runs from 6 to 80, the lip to 83 and the shadow to 86.
    const float cy = h / 2 - 2;
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 6, hw, hh, r); },
           Solid{Rgba{0, 0, 0, 0.45f}}, all, 7);
    // the darker lip under the face gives it depth
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 3, hw, hh, r); }, Solid{Darken(base, 0.5f)},
           all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); },
           Vertical(cy - hh, cy + hh, Lighten(base, 0.28f), Darken(base, 0.12f)), all);
    // glossy top half and a bright rim line
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy - hh * 0.45f, hw - 8, hh * 0.45f, r - 8); },
           Vertical(cy - hh, cy, Rgba{1, 1, 1, 0.32f}, Rgba{1, 1, 1, 0.06f}), all);
    c.Fill(
        [=](float x, float y) {
            const float d = RoundBox(x, y, cx, cy, hw - 1.5f, hh - 1.5f, r - 1.5f);
            return std::max(std::fabs(d) - 1.0f, y - cy);
        },
        Solid{Rgba{1, 1, 1, 0.35f}}, all);
}

void UiPainter::PaintPanel(Canvas& c, bool dark) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, cy = h / 2, hw = w / 2 - 8, hh = h / 2 - 8, r = 22;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 4, hw, hh, r); },
           Solid{Rgba{0, 0, 0, 0.5f}}, all, 8);
    const Rgba edge = dark ? Rgba::Hex(0x56648a) : Rgba::Hex(0xd3b77a);
    // The border is the part of this box that the face leaves uncovered, 2.5 units all round. The
    // face's corner radius shrinks by the same 2.5, which keeps the border even around the
    // corners.
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); }, Solid{edge}, all);
    const Rgba top = dark ? Rgba::Hex(0x2c3654) : Rgba::Hex(0xfffaf0);
    const Rgba bottom = dark ? Rgba::Hex(0x151a2b) : Rgba::Hex(0xefe3c8);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2.5f, hh - 2.5f, r - 2.5f); },
           Vertical(cy - hh, cy + hh, top, bottom), all);
    c.Fill(
        [=](float x, float y) {
            const float d = RoundBox(x, y, cx, cy, hw - 4, hh - 4, r - 4);
            // Keeps the highlight to the top 30 units of the panel. It ends at y = 38, within the
            // 40-unit slice margin set in AddJobs; a longer line would run into the part between
            // the margins.
            return std::max(std::fabs(d) - 0.8f, y - (cy - hh + 30));
        },
        Solid{Rgba{1, 1, 1, dark ? 0.18f : 0.7f}}, all);
}

void UiPainter::PaintHeader(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, cy = h / 2, hw = w / 2 - 6, hh = h / 2 - 8, r = 18;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 4, hw, hh, r); },
           Solid{Rgba{0, 0, 0, 0.45f}}, all, 6);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); }, Solid{Rgba::Hex(0x7a3e06)},
           all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2.5f, hh - 2.5f, r - 2.5f); },
           Vertical(cy - hh, cy + hh, Rgba::Hex(0xffd36b), Rgba::Hex(0xe07b12)), all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy - hh * 0.5f, hw - 10, hh * 0.4f, r - 8); },
           Solid{Rgba{1, 1, 1, 0.25f}}, all, 3);
}

// Offsets are partly fractions of s and partly plain units, the latter fitted to the 64-unit
// canvas, so another size would need them reworked. An unknown number leaves the canvas as it was.
void UiPainter::PaintIcon(Canvas& c, int which) {
    const float s = c.Width(), m = s / 2;
    const Bounds all = Full(c);
    switch (which) {
    case Close:
        Disc(c, Rgba::Hex(0xd9373e));
        Glyph(c, [=](float x, float y) {
            const float k = s * 0.17f;
            return std::min(Segment(x, y, {m - k, m - k}, {m + k, m + k}, 4),
                            Segment(x, y, {m + k, m - k}, {m - k, m + k}, 4));
        });
        break;
    case Back:
        Disc(c, Rgba::Hex(0x2f7de1));
        Glyph(c, [=](float x, float y) {
            const float k = s * 0.18f;
            // The shaft, then two barbs that start from the same left tip as the shaft.
            float d = Segment(x, y, {m - k, m}, {m + k, m}, 4);
            d = std::min(d, Segment(x, y, {m - k, m}, {m - k * 0.1f, m - k * 0.9f}, 4));
            return std::min(d, Segment(x, y, {m - k, m}, {m - k * 0.1f, m + k * 0.9f}, 4));
        });
        break;
    case Chat:
        Disc(c, Rgba::Hex(0x22a45d));
        Glyph(c, [=](float x, float y) {
            const float bubble = RoundBox(x, y, m, m - 3, s * 0.24f, s * 0.16f, 7);
            // The tail starts at m + 6, while the bubble reaches down to about m + 7.2, so the two
            // overlap and join without a seam.
            const float tail = Polygon(x, y, {{m - 8, m + 6}, {m + 2, m + 6}, {m - 10, m + 16}});
            float d = std::min(bubble, tail);
            // Three dots are cut out of the finished union; cutting them from the bubble alone
            // would let the tail fill any part it overlaps.
            for (float dx : {-9.f, 0.f, 9.f})
                d = std::max(d, -Circle(x, y, m + dx, m - 3, 2.8f));
            return d;
        });
        break;
    case Shop:
        Disc(c, Rgba::Hex(0xf08a1c));
        Glyph(c, [=](float x, float y) {
            // a shopping cart: handle, basket and two wheels
            float d = Segment(x, y, {m - 17, m - 12}, {m - 11, m - 12}, 2.2f);
            d = std::min(d,
                         Polygon(x, y, {{m - 12, m - 9}, {m + 16, m - 9}, {m + 12, m + 5}, {m - 8, m + 5}}));
            d = std::min(d, Circle(x, y, m - 5, m + 12, 3.5f));
            return std::min(d, Circle(x, y, m + 9, m + 12, 3.5f));
        });
        break;
    case Settings:
        Disc(c, Rgba::Hex(0x6d7a8f));
        Glyph(c, [=](float x, float y) {
            const float a = std::atan2(y - m, x - m);
            // Eight teeth, one for each period of the cosine. Scaling by 3 and clamping flattens
            // the wave into broad tips and gaps with steep sides; the radius then swings 3.5 to
            // either side of s * 0.19, from 8.7 to 15.7.
            const float teeth = std::clamp(std::cos(a * 8) * 3.f, -1.f, 1.f);
            const float gear = Len(x - m, y - m) - (s * 0.19f + teeth * 3.5f);
            // The factor 0.7 tempers a value that climbs too fast along the teeth's sides, where
            // the radius changes with the angle. It leaves the outline itself in place, since zero
            // stays zero. The hole is cut afterwards.
            return std::max(gear * 0.7f, -Circle(x, y, m, m, s * 0.08f));
        });
        break;
    case Rank:
        Disc(c, Rgba::Hex(0x8d44c9));
        Glyph(c, [=](float x, float y) {
            // a trophy: bowl, handles, stem and base
            float d = std::max(Circle(x, y, m, m - 14, 13), (m - 14) - y);
            d = std::min(d, RoundBox(x, y, m, m - 15, 13, 1.5f, 1));
            d = std::min(d, Arc(x, y, m - 13, m - 9, 5.5f, Pi / 2, 3 * Pi / 2, 1.8f));
            d = std::min(d, Arc(x, y, m + 13, m - 9, 5.5f, -Pi / 2, Pi / 2, 1.8f));
            d = std::min(d, RoundBox(x, y, m, m + 4, 3, 5, 1));
            return std::min(d, RoundBox(x, y, m, m + 12, 11, 3.5f, 1.5f));
        });
        break;
    // The braces are needed because later case labels may not jump past the initialised locals.
    case Gift: {
        const Rgba red = Rgba::Hex(0xe23a4e), gold = Rgba::Hex(0xf7c948);
        auto box = [=](float x, float y) { return RoundBox(x, y, m, m + 9, 20, 15, 3); };
        auto lid = [=](float x, float y) { return RoundBox(x, y, m, m - 8, 23, 6, 2); };
        c.Fill([&](float x, float y) { return std::min(box(x, y - 2), lid(x, y - 2)); },
               Solid{Rgba{0, 0, 0, 0.4f}}, all, 3);
        c.Fill(box, Vertical(m - 6, m + 24, Lighten(red, 0.1f), Darken(red, 0.25f)), all);
        // Painted after the box, which it overlaps by 4 units (m - 6 to m - 2), so the lid appears
        // to sit over it.
        c.Fill(lid, Vertical(m - 14, m - 2, Lighten(red, 0.3f), red), all);
        // The ribbon is a strip 8 wide, clipped to box and lid together so that it runs over both.
        c.Fill(
            [&](float x, float y) { return std::max(std::fabs(x - m) - 4, std::min(box(x, y), lid(x, y))); },
            Vertical(m - 14, m + 24, Lighten(gold, 0.3f), Darken(gold, 0.2f)), all);
        auto bow = [=](float x, float y) {
            // Each loop is an ellipse's outline thickened by 2.5 to either side.
            return std::min(std::fabs(Ellipse(x, y, m - 8, m - 19, 8, 5)) - 2.5f,
                            std::fabs(Ellipse(x, y, m + 8, m - 19, 8, 5)) - 2.5f);
        };
        c.Fill(bow, Solid{gold}, all);
        break;
    }
    case Envelope: {
        auto body = [=](float x, float y) { return RoundBox(x, y, m, m + 2, 24, 16, 3); };
        c.Fill([&](float x, float y) { return body(x, y - 2); }, Solid{Rgba{0, 0, 0, 0.4f}}, all, 3);
        c.Fill(body, Vertical(m - 14, m + 18, Rgba::Hex(0xffffff), Rgba::Hex(0xdde3ee)), all);
        c.Fill(
            [=](float x, float y) {
                // Two lines from the upper corners meet at (m, m + 4) as the flap's fold; the max
                // with the body trims whatever passes its edge.
                return std::max(std::min(Segment(x, y, {m - 22, m - 12}, {m, m + 4}, 1.5f),
                                         Segment(x, y, {m + 22, m - 12}, {m, m + 4}, 1.5f)),
                                body(x, y));
            },
            Solid{Rgba::Hex(0x8a96ab)}, all);
        c.Fill([=](float x, float y) { return Circle(x, y, m + 19, m - 11, 6); }, Solid{Rgba::Hex(0xe23a4e)},
               all);
        break;
    }
    case Coin: {
        const float r = m - 5;
        c.Fill([=](float x, float y) { return Circle(x, y, m, m + 2, r); }, Solid{Rgba{0, 0, 0, 0.4f}}, all,
               3);
        c.Fill([=](float x, float y) { return Circle(x, y, m, m, r); }, Solid{Rgba::Hex(0x9a6a10)}, all);
        // Raised by 1 and 2 smaller than the dark coin beneath, which gives the same uneven rim as
        // in Disc().
        c.Fill([=](float x, float y) { return Circle(x, y, m, m - 1, r - 2); },
               Linear{m - r, m - r, m + r, m + r, Rgba::Hex(0xfff0a0), Rgba::Hex(0xd49a1c)}, all);
        c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, m, m, r * 0.72f)) - 1.2f; },
               Solid{Rgba::Hex(0xb07d14)}, all);
        std::vector<P> star;
        for (int i = 0; i < 10; ++i) {
            const float a = -Pi / 2 + i * Pi / 5;
            const float rr = (i % 2 == 0) ? r * 0.5f : r * 0.22f;
            star.push_back({m + rr * std::cos(a), m + 1 + rr * std::sin(a)});
        }
        c.Fill([&](float x, float y) { return Polygon(x, y, star); }, Solid{Rgba::Hex(0xc68a12)}, all);
        c.Fill([=](float x, float y) { return Ellipse(x, y, m - 6, m - 10, 9, 5); },
               Solid{Rgba{1, 1, 1, 0.45f}}, all, 4);
        break;
    }
    case Emotion:
        Disc(c, Rgba::Hex(0xf59f00));
        Glyph(c, [=](float x, float y) {
            // a smiling face: eyes and the smile cut out of a round glyph
            float d = Circle(x, y, m, m, s * 0.28f);
            for (float dx : {-6.5f, 6.5f})
                d = std::max(d, -Ellipse(x, y, m + dx, m - 4, 2.6f, 3.6f));
            // As y grows downwards, angles from 0 to pi lie below the centre, so the arc curves as
            // a smile. The 0.45 trimmed at both ends keeps it short of a half circle.
            return std::max(d, -Arc(x, y, m, m + 1, 9, 0.45f, Pi - 0.45f, 2.2f));
        });
        break;
    case Sticker:
        Disc(c, Rgba::Hex(0xe64980));
        Glyph(c, [=](float x, float y) {
            std::vector<P> star;
            for (int i = 0; i < 10; ++i) {
                const float a = -Pi / 2 + i * Pi / 5;
                const float rr = (i % 2 == 0) ? s * 0.3f : s * 0.13f;
                star.push_back({m + rr * std::cos(a), m + 1 + rr * std::sin(a)});
            }
            // Subtracting 1.5 pushes the outline outwards by that much and rounds the star's tips.
            return Polygon(x, y, star) - 1.5f;
        });
        break;
    case Send:
        Disc(c, Rgba::Hex(0x2fae4e));
        Glyph(c, [=](float x, float y) {
            // a paper plane with its fold
            const float plane =
                Polygon(x, y, {{m - 15, m - 1}, {m + 16, m - 13}, {m + 1, m + 16}, {m - 3, m + 4}});
            // The fold is a slit cut from the notch at the tail to the nose, both corners of the
            // plane's own outline.
            return std::max(plane, -Segment(x, y, {m - 3, m + 4}, {m + 16, m - 13}, 1.2f));
        });
        break;
    case History:
        Disc(c, Rgba::Hex(0x3a8f8a));
        Glyph(c, [=](float x, float y) {
            // a clock face with its two hands
            const float r = s * 0.25f;
            float d = std::fabs(Circle(x, y, m, m, r)) - 2.2f;
            d = std::min(d, Segment(x, y, {m, m}, {m, m - r * 0.7f}, 2.2f));
            return std::min(d, Segment(x, y, {m, m}, {m + r * 0.55f, m + r * 0.2f}, 2.2f));
        });
        break;
    default:
        break;
    }
}

void UiPainter::AddJobs(ArtText& /*text*/, std::vector<ArtJob>& jobs) {
    const std::pair<const char*, uint32_t> buttons[] = {
        {"button/green", 0x2fae4e}, {"button/red", 0xd93a3a},  {"button/blue", 0x2f7de1},
        {"button/gold", 0xf0a81c},  {"button/grey", 0x7d8796},
    };
    // Wide enough for the corners: the face's rounding ends at 6 + 26 = 32 from the left and top,
    // and starts at 80 - 26 = 54 = 90 - 36 towards the bottom.
    const Slice buttonSlice{36, 36, 36, 36};
    for (auto [name, hex] : buttons) {
        const Rgba base = Rgba::Hex(hex);
        jobs.push_back({name, 300, 90, 1.5f, buttonSlice, [base](Canvas& c) { PaintButton(c, base); }});
        // Set on the job just added, so it must directly follow the push_back. In this function
        // only the buttons get the flag.
        jobs.back().FollowsWindow = true;
    }
    const Slice panelSlice{40, 40, 40, 40};
    jobs.push_back({"panel/dark", 400, 300, 1, panelSlice, [](Canvas& c) { PaintPanel(c, true); }});
    jobs.push_back({"panel/light", 400, 300, 1, panelSlice, [](Canvas& c) { PaintPanel(c, false); }});
    // Smaller margins than the panels', because two of 40 would exceed the height of 70; 30 still
    // holds the corner, which ends at 8 + 18 = 26.
    jobs.push_back({"panel/header", 400, 70, 1.5f, {30, 30, 30, 30}, PaintHeader});
    const char* const icons[] = {"icon/close",   "icon/back", "icon/chat",     "icon/shop", "icon/settings",
                                 "icon/rank",    "icon/gift", "icon/envelope", "icon/coin", "icon/emotion",
                                 "icon/sticker", "icon/send", "icon/history"};
    for (int i = 0; i < 13; ++i)
        jobs.push_back({icons[i], 64, 64, 2, {}, [i](Canvas& c) { PaintIcon(c, i); }});
}

} // namespace App
