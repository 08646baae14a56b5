/*
 * Builds a festive red panel, two small tags and four opened-envelope pictures out of filled
 * shapes, and queues one paint job for each. A shape is a function of (x, y) that is negative
 * inside, so max intersects two shapes, adding a positive number shrinks one, and fabs(d) - w
 * turns an edge into a line of half-width w. Each Fill lands on top of the earlier ones, so the
 * order of calls decides what hides what: shadow, body, trim, then detail. AddJobs only stores
 * callbacks; the painters keep no state and draw on the canvas the job hands them.
 */
#include "app/paint/EnvelopePainter.h"
#include "app/paint/Shapes.h"

#include <cmath>

namespace App {
using namespace Shapes;

namespace {
const Rgba kEnvelopeRed = Rgba::Hex(0xd7262f);
const Rgba kDeepRed = Rgba::Hex(0x6e0710);
const Rgba kGold = Rgba::Hex(0xf4c34a);
const Rgba kGoldLight = Rgba::Hex(0xfff0a0);
const Rgba kGoldDark = Rgba::Hex(0xb0740c);

// A round paper lantern hanging from a cord, centred at (cx, cy).
void Lantern(Canvas& c, float cx, float cy, float r) {
    const Bounds all = Full(c);
    c.Fill(
        [=](float x, float y) {
            // The cord goes first and ends at cy - r, just above the body's top at cy - 0.9r, so
            // that the cap painted later hides its end. With r = 38 and cy = 92 it stops at 54,
            // within the cap's span of about 52 to 62.
            return Segment(x, y, {cx, 0}, {cx, cy - r}, 1.5f);
        },
        Solid{kGoldDark}, all);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx, cy + 6, r * 1.05f, r * 0.95f); },
           Solid{Rgba{0, 0, 0, 0.35f}}, all, 8);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx, cy, r * 1.05f, r * 0.9f); },
           Radial{cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, Rgba::Hex(0xff5a3c), Rgba::Hex(0x9e0c14)}, all);
    for (float k : {-0.55f, 0.f, 0.55f})
        c.Fill(
            [=](float x, float y) {
                // The added 0.5 keeps the ellipse from collapsing at k = 0, where it becomes a
                // hair-thin upright that serves as the middle rib.
                return std::fabs(Ellipse(x, y, cx, cy, r * std::fabs(k) + 0.5f, r * 0.9f)) - 1.f;
            },
            Solid{kGold.WithAlpha(0.55f)}, all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy - r * 0.92f, r * 0.45f, 5, 2); },
           Solid{kGold}, all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + r * 0.92f, r * 0.45f, 5, 2); },
           Solid{kGold}, all);
    for (int i = -2; i <= 2; ++i)
        c.Fill(
            [=](float x, float y) {
                // The threads start 3 units apart and end 4 apart, so the tassel widens as it
                // falls. They are painted after the lower cap and begin on it.
                return Segment(x, y, {cx + i * 3.f, cy + r * 0.95f}, {cx + i * 4.f, cy + r * 1.6f}, 1.2f);
            },
            Solid{Rgba::Hex(0xe8b040)}, all);
}

// A small gold coin with a square hole.
void LuckyCoin(Canvas& c, float cx, float cy, float r, float alpha = 1) {
    const Bounds all = Full(c);
    c.Fill(
        [=](float x, float y) {
            // The maximum with the negated box cuts the square hole out of the disc, so whatever
            // was painted beneath shows through.
            return std::max(Circle(x, y, cx, cy, r), -RoundBox(x, y, cx, cy, r * 0.3f, r * 0.3f, 1));
        },
        Linear{cx - r, cy - r, cx + r, cy + r, kGoldLight.WithAlpha(alpha), kGoldDark.WithAlpha(alpha)}, all);
    c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, cx, cy, r * 0.78f)) - 0.8f; },
           Solid{kGoldDark.WithAlpha(0.8f * alpha)}, all);
}

} // namespace

// The glow comes last so that it tints what is already there. One body shape serves the fill, the
// pattern test and both borders, so a change to its margin of 6 or its radius moves them all
// together.
void EnvelopePainter::PaintBackground(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    auto body = [=](float x, float y) { return RoundBox(x, y, cx, cy, cx - 6, cy - 6, 26); };
    c.Fill(body, Radial{cx, cy * 0.8f, w * 0.62f, Rgba::Hex(0xc4161f), kDeepRed}, all);
    // a faint lattice of coins and blossoms
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 15; ++col) {
            const float px = 40 + col * 70.f + (row % 2) * 35.f, py = 40 + row * 70.f;
            // A motif needs its centre at least 20 units inside the panel. On the 1060-wide canvas
            // the panel ends at x = 1054, so the last motif of an odd row, at 40 + 980 + 35 =
            // 1055, is dropped, while that of an even row, at 1020, stays.
            if (body(px, py) > -20) continue;
            if ((row + col) % 3 == 0)
                LuckyCoin(c, px, py, 10, 0.16f);
            else
                c.Fill([=](float x, float y) { return Diamond(x, y, px, py, 5, 5); },
                       Solid{kGold.WithAlpha(0.12f)}, all);
        }
    // the gold double border
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 10) - 2.5f; },
           Linear{0, 0, w, h, kGoldLight, kGoldDark}, all);
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 20) - 1.f; }, Solid{kGold.WithAlpha(0.7f)},
           all);
    // corner fans of gold clouds
    for (int corner = 0; corner < 4; ++corner) {
        // Parity picks the side and the half picks the edge: 0 is top left, 1 top right, 2 bottom
        // left, 3 bottom right.
        const float ox = corner % 2 == 0 ? 30.f : w - 30.f, oy = corner < 2 ? 30.f : h - 30.f;
        // The ring radii grow 26, 42, 58 while the opacity falls 0.5, 0.38, 0.26, so each fan
        // fades towards the middle of the panel.
        for (int k = 0; k < 3; ++k)
            c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, ox, oy, 26.f + k * 16.f)) - 2.f; },
                   Solid{kGold.WithAlpha(0.5f - 0.12f * k)}, Around(ox, oy, 80, 80));
    }
    // lanterns hanging from the top edge
    Lantern(c, 120, 92, 38);
    Lantern(c, w - 120, 92, 38);
    Lantern(c, 250, 60, 26);
    Lantern(c, w - 250, 60, 26);
    // a warm glow where the envelopes lie
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx, cy + 30, w * 0.42f, h * 0.28f); },
           Radial{cx, cy + 30, w * 0.42f, Rgba{1, 0.8f, 0.4f, 0.22f}, Rgba{1, 0.8f, 0.4f, 0}}, all, 30);
}

void EnvelopePainter::PaintClassTag(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    auto body = [=](float x, float y) { return RoundBox(x, y, cx, h / 2, w / 2 - 6, h / 2 - 6, 14); };
    // Sampling the shape at y - 4 moves it four units down, which leaves the shadow showing below
    // the body painted next.
    c.Fill([&](float x, float y) { return body(x, y - 4); }, Solid{Rgba{0, 0, 0, 0.45f}}, all, 6);
    c.Fill(body, Vertical(6, h - 6, Lighten(kEnvelopeRed, 0.15f), Darken(kEnvelopeRed, 0.35f)), all);
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 5) - 1.6f; }, Solid{kGold}, all);
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 10) - 0.8f; }, Solid{kGold.WithAlpha(0.6f)},
           all);
    // the flap across the top and a coin seal
    auto flap = [=](float x, float y) {
        // A parabola bounds the flap from below: its edge lies at y = 44 on the centre line and
        // climbs to about 10.4 at the sides, where x - cx is 58. The maximum with body keeps the
        // flap inside the rounded corners.
        return std::max(body(x, y), y - (44 - 0.01f * (x - cx) * (x - cx)));
    };
    c.Fill(flap, Vertical(6, 44, Lighten(kEnvelopeRed, 0.3f), kEnvelopeRed), all);
    // With its centre at 40 and radius 13 the coin spans 27 to 53 and covers the flap's lowest
    // point at 44, so it has to follow the flap.
    LuckyCoin(c, cx, 40, 13);
    // a pale plate behind the amount
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, h * 0.56f, w / 2 - 18, 22, 10); },
           Solid{Rgba{0.35f, 0.02f, 0.05f, 0.55f}}, all);
}

void EnvelopePainter::PaintCountTag(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), h = c.Height();
    // The corner radius equals the half height, which makes both ends full semicircles.
    auto pill = [=](float x, float y) {
        return RoundBox(x, y, w / 2, h / 2, w / 2 - 3, h / 2 - 3, h / 2 - 3);
    };
    c.Fill(pill, Vertical(3, h - 3, Rgba::Hex(0x3a0208), Rgba::Hex(0x1c0004)), all);
    c.Fill([&](float x, float y) { return std::fabs(pill(x, y)) - 1.2f; }, Solid{kGold}, all);
}

// Paints back to front: open flap, glow, card, prize, envelope front. On the 210-high canvas the
// card reaches down to about 139 and the front begins at 105, so the front must come after the
// card for it to look tucked in.
void EnvelopePainter::PaintOpened(Canvas& c, int kind) {
    const Bounds all = Full(c);
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    auto body = [=](float x, float y) { return RoundBox(x, y, cx, h * 0.74f, w / 2 - 10, h * 0.24f, 10); };
    // the flap folded open behind the card
    auto flap = [=](float x, float y) {
        return Polygon(x, y, {{10, h * 0.52f}, {w - 10, h * 0.52f}, {cx, h * 0.2f}});
    };
    c.Fill(flap, Vertical(h * 0.2f, h * 0.52f, Darken(kEnvelopeRed, 0.35f), Darken(kEnvelopeRed, 0.1f)), all);
    c.Fill([&](float x, float y) { return std::fabs(flap(x, y) + 4) - 1.f; }, Solid{kGold.WithAlpha(0.8f)},
           all);
    // the prize card rising out of the envelope, glowing
    const float py = h * 0.36f, k = 1.5f;
    c.Fill([=](float x, float y) { return Circle(x, y, cx, py, w * 0.46f); },
           Radial{cx, py, w * 0.46f, Rgba{1, 0.92f, 0.45f, 0.8f}, Rgba{1, 0.92f, 0.45f, 0}}, all, 14);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, py, w * 0.38f, h * 0.3f, 8); },
           Vertical(py - h * 0.3f, py + h * 0.3f, Rgba::Hex(0xfffbea), Rgba::Hex(0xf2dc9c)), all);
    c.Fill([=](float x,
               float y) { return std::fabs(RoundBox(x, y, cx, py, w * 0.38f - 4, h * 0.3f - 4, 6)) - 1.f; },
           Solid{kGold}, all);
    // The prizes are placed around iy and sized by k, so these two values move or scale them as a
    // whole.
    const float iy = py - 10;
    switch (kind) {
    case 1: // a stack of chips
        for (int i = 0; i < 4; ++i) {
            // The lowest chip is painted first and each later one sits 13.5 units higher, at iy +
            // 27, + 13.5, 0 and - 13.5, overlapping the one before. The darker ellipse 3 units
            // lower gives each chip its thickness.
            const float yy = iy + k * (18 - i * 9.f);
            c.Fill([=](float x, float y) { return Ellipse(x, y, cx, yy + 3, k * 26, k * 9); },
                   Solid{Darken(i % 2 ? Rgba::Hex(0x1f6fd1) : Rgba::Hex(0xd12c2c), 0.35f)}, all);
            c.Fill([=](float x, float y) { return Ellipse(x, y, cx, yy, k * 26, k * 9); },
                   Solid{i % 2 ? Rgba::Hex(0x1f6fd1) : Rgba::Hex(0xd12c2c)}, all);
            c.Fill([=](float x, float y) { return std::fabs(Ellipse(x, y, cx, yy, k * 19, k * 6)) - 1.4f; },
                   Solid{Rgba{1, 1, 1, 0.85f}}, all);
        }
        break;
    case 2: // a gold ingot
        c.Fill(
            [=](float x, float y) {
                // The ellipse would reach down to iy + 36; the cut at iy + 24 gives the ingot a
                // flat base.
                return std::max(Ellipse(x, y, cx, iy + k * 6, k * 34, k * 18), y - (iy + k * 16));
            },
            Linear{cx - k * 34, iy - k * 10, cx + k * 34, iy + k * 22, kGoldLight, kGoldDark}, all);
        c.Fill([=](float x, float y) { return Ellipse(x, y, cx, iy - k * 4, k * 16, k * 12); },
               Linear{cx - k * 16, iy - k * 16, cx + k * 16, iy + k * 8, kGoldLight, kGold}, all);
        break;
    case 3: // a diamond
        c.Fill(
            [=](float x, float y) {
                return Polygon(x, y,
                               {{cx - k * 30, iy - k * 6},
                                {cx - k * 16, iy - k * 22},
                                {cx + k * 16, iy - k * 22},
                                {cx + k * 30, iy - k * 6},
                                {cx, iy + k * 28}});
            },
            Linear{cx - k * 30, iy - k * 22, cx + k * 30, iy + k * 28, Rgba::Hex(0xc9f3ff),
                   Rgba::Hex(0x2a7fd6)},
            all);
        c.Fill(
            [=](float x, float y) {
                // This line must keep the height of the polygon's two widest corners, iy - k * 6,
                // or it no longer joins them.
                return Segment(x, y, {cx - k * 30, iy - k * 6}, {cx + k * 30, iy - k * 6}, 1.f);
            },
            Solid{Rgba{1, 1, 1, 0.8f}}, all);
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {cx - k * 8, iy - k * 6}, {cx, iy + k * 28}, 0.8f);
            },
            Solid{Rgba{1, 1, 1, 0.6f}}, all);
        break;
    default: { // the jackpot: a gold star over a spill of coins
        std::vector<P> star;
        // Ten corners, 36 degrees apart, alternate between radius 42 and 18. Since y grows
        // downwards, starting at -Pi / 2 points the first tip straight up.
        for (int i = 0; i < 10; ++i) {
            const float a = -Pi / 2 + i * Pi / 5, r = k * (i % 2 == 0 ? 28.f : 12.f);
            star.push_back({cx + r * std::cos(a), iy - 4 + r * std::sin(a)});
        }
        // The coins go before the star so that it overlaps them.
        LuckyCoin(c, cx - k * 26, iy + k * 22, k * 11);
        LuckyCoin(c, cx + k * 26, iy + k * 22, k * 11);
        LuckyCoin(c, cx, iy + k * 26, k * 12);
        c.Fill([=](float x, float y) { return Polygon(x, y, star); },
               Linear{cx - k * 28, iy - k * 30, cx + k * 28, iy + k * 26, kGoldLight, kGoldDark}, all);
        break;
    }
    }
    // the envelope's front in front of the card
    c.Fill([&](float x, float y) { return body(x, y - 4); }, Solid{Rgba{0, 0, 0, 0.4f}}, all, 6);
    c.Fill(body, Vertical(h * 0.5f, h - 6, Lighten(kEnvelopeRed, 0.12f), Darken(kEnvelopeRed, 0.3f)), all);
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 6) - 1.2f; }, Solid{kGold.WithAlpha(0.9f)},
           all);
    for (int col = -2; col <= 2; ++col) {
        const float dx = cx + col * 26.f, dy = h * 0.86f;
        c.Fill([=](float x, float y) { return Diamond(x, y, dx, dy, 5, 7); }, Solid{kGold.WithAlpha(0.55f)},
               all);
    }
}

// The width and height are in design units and the next number scales them to pixels: the class
// tag's 128 x 168 at 1.5 becomes 192 x 252. Several painters use fixed coordinates, so a new size
// here needs a matching change there.
void EnvelopePainter::AddJobs(std::vector<ArtJob>& jobs) {
    jobs.push_back({"envelope/bg", 1060, 640, 1.f, {}, PaintBackground});
    jobs.push_back({"envelope/class", 128, 168, 1.5f, {}, PaintClassTag});
    jobs.push_back({"envelope/counttag", 104, 40, 1.5f, {}, PaintCountTag});
    for (int kind = 1; kind <= 4; ++kind)
        jobs.push_back({"envelope/open" + std::to_string(kind), 168, 210, 1.5f, {}, [kind](Canvas& c) {
                            // The callback holds its own copy of kind, because the loop variable
                            // is gone by the time the job runs.
                            PaintOpened(c, kind);
                        }});
}

} // namespace App
