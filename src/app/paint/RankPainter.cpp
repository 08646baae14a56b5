/*
 * Builds the ranking's pictures from signed-distance shapes laid over one another, so the order of
 * the Fill calls decides what covers what. AddJobs paints nothing itself: it queues closures that
 * ProceduralArt runs later, on its worker threads or when a sprite is painted on demand. Rows and
 * medals take their colours from the same palette lookup and draw their medals through the same
 * disc routine, so a change to either one shows in both kinds of sprite.
 */
#include "app/paint/RankPainter.h"
#include "app/paint/Shapes.h"

#include <string>

namespace App {
using namespace Shapes;

namespace {
// A medal disc at (cx, cy): a rim, a face lit from the top left and a shine.
void Disc(Canvas& c, float cx, float cy, float r, const RankPainter::Metal& m) {
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy + 2, r); }, Solid{Rgba{0, 0, 0, 0.45f}}, all,
           3);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r); },
           Linear{cx - r, cy - r, cx + r, cy + r, m.Light, m.Dark}, all);
    // This gradient starts at the bottom right, opposite to the rim's, so the face is lighter
    // where the rim is darker and the two stay distinct.
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r * 0.8f); },
           Linear{cx + r, cy + r, cx - r, cy - r, Lighten(m.Base, 0.2f), m.Base}, all);
    // a ring of small beads round the face
    c.Fill(
        [=](float x, float y) {
            // The angle is measured in twentieths of a turn and folded to the nearest whole step,
            // so one distance formula serves twenty beads. With r = 27 they sit 24.3 from the
            // centre, about 7.6 apart and 1.5 in radius.
            const float a = std::atan2(y - cy, x - cx);
            const float t = a / (2 * Pi / 20);
            const float along = std::fabs(t - std::round(t)) * (2 * Pi / 20) * r * 0.9f;
            return Len(along, Len(x - cx, y - cy) - r * 0.9f) - r * 0.055f;
        },
        Solid{Lighten(m.Light, 0.3f)}, all);
    c.Fill(
        [=](float x, float y) { return Ellipse(x, y, cx - r * 0.25f, cy - r * 0.38f, r * 0.45f, r * 0.22f); },
        Solid{Rgba{1, 1, 1, 0.35f}}, all, 3);
}

} // namespace

// The values fill Metal by position: Light, Base, Dark, PlateTop, PlateBottom, Edge. A place
// outside 1 to 3 takes the plain palette.
RankPainter::Metal RankPainter::MetalOf(int place) {
    switch (place) {
    case 1:
        return {Rgba::Hex(0xfff3b0), Rgba::Hex(0xf0b627), Rgba::Hex(0x9a6a10),
                Rgba::Hex(0x5a3c0c), Rgba::Hex(0x2a1a06), Rgba::Hex(0xf6cf55)};
    case 2:
        return {Rgba::Hex(0xffffff), Rgba::Hex(0xc3cad6), Rgba::Hex(0x6f7888),
                Rgba::Hex(0x414a5c), Rgba::Hex(0x1e2330), Rgba::Hex(0xdfe5ee)};
    case 3:
        return {Rgba::Hex(0xffd6a8), Rgba::Hex(0xd0834a), Rgba::Hex(0x7c4220),
                Rgba::Hex(0x4e2c18), Rgba::Hex(0x24140a), Rgba::Hex(0xe8a06a)};
    default:
        return {Rgba::Hex(0xe8edf5), Rgba::Hex(0xb9c3d4), Rgba::Hex(0x6a7690),
                Rgba::Hex(0x27324f), Rgba::Hex(0x141a2d), Rgba::Hex(0x56648a)};
    }
}

void RankPainter::PaintRow(Canvas& c, int place) {
    const Metal m = MetalOf(place);
    const float w = c.Width(), h = c.Height();
    // The 4 pixel margin leaves room for the shadow, which is shifted down by 2 and blurred.
    const float cx = w / 2, cy = h / 2, hw = w / 2 - 4, hh = h / 2 - 4, r = 18;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 2, hw, hh, r); },
           Solid{Rgba{0, 0, 0, 0.5f}}, all, 4);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); },
           Linear{0, 0, w, h, m.Edge, Darken(m.Edge, 0.45f)}, all);
    // The corner radius shrinks by the same 2.5 as the half extents, which keeps the inner corners
    // concentric with the outer ones and the border evenly wide.
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2.5f, hh - 2.5f, r - 2.5f); },
           Vertical(cy - hh, cy + hh, m.PlateTop, m.PlateBottom), all);
    if (place >= 1) {
        // the metal's glow from the medal's side, fading along the row
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2.5f, hh - 2.5f, r - 2.5f); },
               Linear{0, cy, w * 0.6f, cy, m.Base.WithAlpha(0.35f), m.Base.WithAlpha(0)}, all);
    }
    c.Fill(
        [=](float x, float y) {
            // The absolute value turns an inset box into a thin outline, and the second term keeps
            // only its top: for an 80 high row, the part above y = 18.
            const float d = RoundBox(x, y, cx, cy, hw - 4, hh - 4, r - 4);
            return std::max(std::fabs(d) - 0.8f, y - (cy - hh + 14));
        },
        Solid{Rgba{1, 1, 1, 0.18f}}, all);
    const float mx = 48;
    if (place >= 1) {
        // ribbon tails behind the medal
        const Rgba ribbon = place == 1   ? Rgba::Hex(0xc8283a)
                            : place == 2 ? Rgba::Hex(0x2f6fd8)
                                         : Rgba::Hex(0x2a9a52);
        // The two tails are mirror images. The fourth point lies higher than its neighbours and
        // cuts the notch into the ribbon's end.
        for (float side : {-1.f, 1.f}) {
            c.Fill(
                [=](float x, float y) {
                    return Polygon(x, y,
                                   {{mx + side * 4, cy + 4},
                                    {mx + side * 18, cy + 6},
                                    {mx + side * 22, cy + 34},
                                    {mx + side * 14, cy + 28},
                                    {mx + side * 8, cy + 36}});
                },
                Vertical(cy, cy + 36, Lighten(ribbon, 0.15f), Darken(ribbon, 0.3f)), all);
        }
        Disc(c, mx, cy - 2, 27, m);
    } else {
        c.Fill([=](float x, float y) { return Circle(x, y, mx, cy + 1.5f, 23); }, Solid{Rgba{0, 0, 0, 0.4f}},
               all, 3);
        c.Fill([=](float x, float y) { return Circle(x, y, mx, cy, 23); },
               Vertical(cy - 23, cy + 23, m.Light, m.Base), all);
    }
}

void RankPainter::PaintMedal(Canvas& c, int place) {
    const float r = c.Width() / 2;
    Disc(c, r, r, r - 4, MetalOf(place));
}

void RankPainter::PaintCheck(Canvas& c) {
    const float s = c.Width(), m = s / 2;
    const Bounds all = Full(c);
    const Rgba green = Rgba::Hex(0x22a45d);
    c.Fill([=](float x, float y) { return Circle(x, y, m, m + 2, m - 4); }, Solid{Rgba{0, 0, 0, 0.45f}}, all,
           4);
    c.Fill([=](float x, float y) { return Circle(x, y, m, m, m - 4); }, Solid{Darken(green, 0.45f)}, all);
    // A smaller disc moved up by 1 leaves the dark edge 1 pixel wide at the top and 3 at the
    // bottom, which gives the button its thickness.
    c.Fill([=](float x, float y) { return Circle(x, y, m, m - 1, m - 6); },
           Vertical(4, 2 * m - 6, Lighten(green, 0.3f), Darken(green, 0.15f)), all);
    auto tick = [=](float x, float y) {
        return std::min(Segment(x, y, {m - 12, m + 1}, {m - 3, m + 10}, 4),
                        Segment(x, y, {m - 3, m + 10}, {m + 13, m - 9}, 4));
    };
    c.Fill([&](float x, float y) { return tick(x, y - 1.5f); }, Solid{Rgba{0, 0, 0, 0.35f}}, all, 2.5f);
    c.Fill(tick, Solid{Rgba::Hex(0xffffff)}, all);
}

void RankPainter::AddJobs(ArtText& /*text*/, std::vector<ArtJob>& jobs) {
    // At density 1.5 a row comes to 1320 x 120 = 158400 pixels, above the 150000 where Generate
    // splits a picture into bands, so PaintRow may run more than once for one sprite and must draw
    // the same thing each time.
    for (int place = 0; place <= 3; ++place)
        jobs.push_back({"rank/row" + std::to_string(place), 880, 80, 1.5f, {}, [place](Canvas& c) {
                            PaintRow(c, place);
                        }});
    for (int place = 1; place <= 3; ++place)
        jobs.push_back({"badge/rank" + std::to_string(place), 56, 56, 2, {}, [place](Canvas& c) {
                            PaintMedal(c, place);
                        }});
    jobs.push_back({"icon/check", 64, 64, 2, {}, PaintCheck});
}

} // namespace App
