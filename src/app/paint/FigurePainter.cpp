/*
 * Draws the logo, the dealer, the winner's banner, rays and badge and a closed red envelope from
 * layered shapes, and queues their jobs. Shapes are functions that are negative inside: max
 * intersects, min unites, and adding a positive number shrinks. Later fills cover earlier ones, so
 * each painter runs from back to front. AddJobs renders the title masks at once and shares them
 * with the logo's callback, while the other pictures are computed wholly when their job runs. The
 * dealer's blink reuses the full dealer painter and copies out only the strip around the eyes.
 */
#include "app/paint/FigurePainter.h"
#include "app/paint/Shapes.h"

#include <memory>

namespace App {
using namespace Shapes;

namespace {
// Returns the ten corners of a five-pointed star, alternating between tip radius r0 and notch
// radius r1 every 36 degrees. The first corner points straight up, as y grows downwards.
std::vector<P> Star(float cx, float cy, float r0, float r1) {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
        const float a = -Pi / 2 + i * Pi / 5;
        const float r = i % 2 == 0 ? r0 : r1;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

} // namespace

// Both masks have to be rendered for the canvas's own density, since their pixel height is
// converted to design units here.
void FigurePainter::PaintLogo(Canvas& c, const Mask& title, const Mask& outline) {
    const Bounds all = Full(c);
    const float cx = c.Width() / 2;
    // a fan of five cards behind the title
    const float pivotY = 150;
    const int suits[] = {0, 1, 3, 2, 0};
    for (int i = 0; i < 5; ++i) {
        // The five angles are -36, -18, 0, 18 and 36 degrees. Each card is described upright above
        // the pivot and then turned about it, so everything printed on the card must be turned
        // about the same pivot by the same angle.
        const float deg = -36 + i * 18.f;
        auto card = [=](float x, float y) { return RoundBox(x, y, cx, pivotY - 62, 34, 48, 6); };
        auto rc = Rotated(card, cx, pivotY, deg);
        // The offset is applied outside the rotation, so every shadow falls straight down however
        // far its card is tilted.
        c.Fill([&](float x, float y) { return rc(x, y - 3); }, Solid{Rgba{0, 0, 0, 0.35f}}, all, 6);
        c.Fill(rc, Solid{Rgba::Hex(0xb9bcc4)}, all);
        c.Fill([&](float x, float y) { return rc(x, y) + 1.5f; },
               Vertical(pivotY - 110, pivotY, Rgba::Hex(0xffffff), Rgba::Hex(0xeeeae0)), all);
        const int suit = suits[i];
        // In this numbering suits 1 and 2 are the red ones.
        const Rgba ink = (suit == 1 || suit == 2) ? Rgba::Hex(0xd2232a) : Rgba::Hex(0x1d2230);
        // a corner pip shows on every card of the fan, a big one on the top card
        auto corner = Rotated([=](float x, float y) { return Suit(suit, x, y, cx - 22, pivotY - 94, 8); }, cx,
                              pivotY, deg);
        c.Fill(corner, Solid{ink}, all);
        // The last card is painted over the others, so it is the one whose middle stays uncovered
        // and needs the large pip.
        if (i == 4) {
            auto pip = Rotated([=](float x, float y) { return Suit(suit, x, y, cx, pivotY - 62, 20); }, cx,
                               pivotY, deg);
            c.Fill(pip, Solid{ink}, all);
        }
    }
    // title: drop shadow, dark outline, gold gradient, gloss
    const float ty = 172;
    // Mask heights are in pixels, hence the division by the density. A mask 120 pixels high at 1.5
    // is 80 units, so with ty = 172 the gradient would run from 132 to 212.
    const float top = ty - title.Height / (2 * c.Density()), bottom = ty + title.Height / (2 * c.Density());
    c.FillMask(outline, cx, ty + 5, Solid{Rgba{0, 0, 0, 0.5f}});
    c.FillMask(outline, cx, ty, Solid{Rgba::Hex(0x3a1a05)});
    c.FillMask(title, cx, ty, Vertical(top, bottom, Rgba::Hex(0xfff4b0), Rgba::Hex(0xe39a12)));
    // A paint can be any function from position to colour; this one whitens the upper half of the
    // letters and leaves the lower half as it is.
    c.FillMask(title, cx, ty, [=](float, float y) {
        return y < (top + bottom) / 2 ? Rgba{1, 1, 1, 0.35f} : Rgba{1, 1, 1, 0};
    });
    // sparkles
    for (auto [sx, sy, sr] :
         {std::tuple{cx - 200.f, 120.f, 10.f}, {cx + 205.f, 95.f, 8.f}, {cx + 160.f, 215.f, 6.f}}) {
        auto v = Star(sx, sy, sr, sr * 0.3f);
        c.Fill([&](float x, float y) { return Polygon(x, y, v); }, Solid{Rgba::Hex(0xfff6c8)}, all);
    }
}

// The coordinates are fixed for a 260 x 300 canvas. Only the eyes depend on eyesOpen; the rest
// must come out the same in both states, because the shut strip is laid over the open figure and
// its borders would show otherwise.
void FigurePainter::PaintDealer(Canvas& c, bool eyesOpen) {
    const Bounds all = Full(c);
    const float cx = c.Width() / 2;
    const Rgba skin = Rgba::Hex(0xf6c9a0), skinShade = Rgba::Hex(0xd99a70);
    const Rgba hair = Rgba::Hex(0x3b2417), ink = Rgba::Hex(0x2a1a12);
    // shoulders and jacket
    auto torso = [=](float x, float y) { return Ellipse(x, y, cx, 330, 118, 120); };
    c.Fill([&](float x, float y) { return torso(x, y - 4); }, Solid{Rgba{0, 0, 0, 0.35f}}, all, 8);
    c.Fill(torso, Vertical(210, 300, Rgba::Hex(0x2b2f3e), Rgba::Hex(0x141620)), all);
    // white shirt V with a red bow tie
    auto shirt = [=](float x, float y) {
        // Intersecting with the torso shrunk by one unit keeps the shirt from spilling over the
        // jacket's shoulders.
        return std::max(torso(x, y) + 1, Polygon(x, y, {{cx - 34, 214}, {cx + 34, 214}, {cx, 300}}));
    };
    c.Fill(shirt, Vertical(210, 300, Rgba::Hex(0xffffff), Rgba::Hex(0xd8dde6)), all);
    c.Fill(
        [=](float x, float y) {
            return std::max(torso(x, y) + 1, std::min(Segment(x, y, {cx - 36, 212}, {cx - 4, 290}, 2),
                                                      Segment(x, y, {cx + 36, 212}, {cx + 4, 290}, 2)));
        },
        Solid{Rgba::Hex(0x0b0c12)}, all);
    // neck
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, 200, 24, 22, 10); },
           Vertical(180, 222, skinShade, skin), all);
    const Rgba bow = Rgba::Hex(0xd62f35);
    c.Fill(
        [=](float x, float y) {
            // The two triangles meet in a point at (cx, 228), which the round knot painted next
            // covers.
            return std::min(Polygon(x, y, {{cx, 228}, {cx - 26, 214}, {cx - 26, 244}}),
                            Polygon(x, y, {{cx, 228}, {cx + 26, 214}, {cx + 26, 244}}));
        },
        Vertical(212, 246, Lighten(bow, 0.2f), Darken(bow, 0.2f)), all);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, 228, 7); }, Solid{Darken(bow, 0.15f)}, all);
    // ears
    for (float side : {-1.f, 1.f}) {
        // The ears are centred on the head's side edges, 64 units out, and painted before it, so
        // the head hides their inner halves.
        c.Fill([=](float x, float y) { return Ellipse(x, y, cx + side * 64, 122, 12, 17); }, Solid{skinShade},
               all);
        c.Fill([=](float x, float y) { return Ellipse(x, y, cx + side * 63, 122, 7, 11); }, Solid{skin}, all);
    }
    // head
    auto head = [=](float x, float y) { return Ellipse(x, y, cx, 118, 64, 74); };
    c.Fill(head, Radial{cx - 14, 100, 90, Lighten(skin, 0.2f), skinShade}, all);
    // hair: a rounded cap cut above the brows, a side-swept lock and sideburns
    c.Fill(
        [=](float x, float y) {
            // The cut at y = 90 has to come before the unions. Applied afterwards, it would also
            // trim the lock, which reaches 102, and the sideburns, which reach 120.
            float d = std::max(Ellipse(x, y, cx, 80, 68, 46), y - 90);
            d = std::min(d, Ellipse(x, y, cx - 24, 88, 38, 14));
            d = std::min(d, Ellipse(x, y, cx - 60, 100, 9, 20));
            return std::min(d, Ellipse(x, y, cx + 60, 100, 9, 20));
        },
        Vertical(28, 120, Lighten(hair, 0.15f), hair), all);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx - 20, 50, 22, 8); }, Solid{Rgba{1, 1, 1, 0.15f}},
           all, 6);
    // green dealer visor
    c.Fill([=](float x,
               float y) { return std::max(Arc(x, y, cx, 160, 100, -2.2f, -0.94f, 7), -head(x, y) - 200); },
           Solid{Rgba::Hex(0x1fa35a).WithAlpha(0.9f)}, all);
    // cheeks
    for (float side : {-1.f, 1.f})
        c.Fill([=](float x, float y) { return Circle(x, y, cx + side * 36, 146, 9); },
               Solid{Rgba::Hex(0xf07f7f).WithAlpha(0.45f)}, all, 8);
    // eyes
    for (float side : {-1.f, 1.f}) {
        // Eyes and brows must stay within kEyesBand, x 86 to 174 and y 102 to 140, for the blink
        // to replace them fully. The open eyes span x 96 to 164 and y 109 to 135.
        const float ex = cx + side * 23, ey = 122;
        if (eyesOpen) {
            c.Fill([=](float x, float y) { return Ellipse(x, y, ex, ey, 11, 13); },
                   Solid{Rgba::Hex(0xffffff)}, all);
            c.Fill([=](float x, float y) { return Circle(x, y, ex + 1, ey + 2, 7); },
                   Solid{Rgba::Hex(0x3b2a20)}, all);
            c.Fill([=](float x, float y) { return Circle(x, y, ex + 1, ey + 2, 3.5f); },
                   Solid{Rgba::Hex(0x0d0806)}, all);
            // The highlight is shifted the same way in both eyes rather than mirrored, so the
            // light seems to come from one side.
            c.Fill([=](float x, float y) { return Circle(x, y, ex + 3.5f, ey - 1.5f, 2.4f); },
                   Solid{Rgba::Hex(0xffffff)}, all);
        } else {
            // With y growing downwards, angles between 0 and Pi trace the lower half of the
            // circle, so the shut lid curves down.
            c.Fill([=](float x, float y) { return Arc(x, y, ex, ey - 4, 10, 0.35f, Pi - 0.35f, 2.2f); },
                   Solid{ink}, all);
        }
        // brows
        c.Fill([=](float x, float y) { return Arc(x, y, ex, ey + 6, 24, -2.0f, -1.15f, 2.6f); },
               Solid{Darken(hair, 0.1f)}, all);
    }
    // nose and smile
    c.Fill([=](float x, float y) { return Arc(x, y, cx, 138, 6, 0.2f, Pi - 0.2f, 2); }, Solid{skinShade},
           all);
    // The ellipse runs from 148 to 172, and cutting it at 156 leaves an open mouth with a flat
    // top. The next fill keeps only the strip from 156 to 160, as teeth.
    c.Fill([=](float x, float y) { return std::max(Ellipse(x, y, cx, 160, 20, 12), 156 - y); },
           Solid{Rgba::Hex(0x8f2f2f)}, all);
    c.Fill([=](float x,
               float y) { return std::max(Ellipse(x, y, cx, 160, 20, 12), std::max(156 - y, y - 160)); },
           Solid{Rgba::Hex(0xffffff)}, all);
}

void FigurePainter::PaintBanner(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), cx = w / 2, cy = 62;
    const Rgba red = Rgba::Hex(0xd62f35), redDark = Rgba::Hex(0x8c1419);
    // folded tails behind the ribbon
    for (float side : {-1.f, 1.f}) {
        // Multiplying by side mirrors the tail, including the notch that cuts 16 units into its
        // outer end. The ribbon is painted later and overlaps the inner ends.
        const float x0 = cx + side * 150, x1 = cx + side * 205;
        auto tail = [=](float x, float y) {
            return Polygon(
                x, y, {{x0, cy - 18}, {x1, cy - 18}, {x1 - side * 16, cy + 6}, {x1, cy + 30}, {x0, cy + 30}});
        };
        c.Fill([&](float x, float y) { return tail(x, y - 3); }, Solid{Rgba{0, 0, 0, 0.35f}}, all, 5);
        c.Fill(tail, Vertical(cy - 18, cy + 30, Darken(red, 0.1f), redDark), all);
    }
    auto ribbon = [=](float x, float y) {
        // Adding the bend to y lifts the shape where the bend is large: nothing at the centre,
        // about 26 units at the ends, 170 units out. So the ribbon curves upwards at both sides.
        const float bend = 0.0009f * (x - cx) * (x - cx);
        return RoundBox(x, y + bend, cx, cy - 6, 170, 28, 6);
    };
    c.Fill([&](float x, float y) { return ribbon(x, y - 5); }, Solid{Rgba{0, 0, 0, 0.4f}}, all, 6);
    // The full shape in gold, then the same shape shrunk by 4 in red, leaves a gold rim.
    c.Fill(ribbon, Solid{Rgba::Hex(0xf6c445)}, all);
    c.Fill([&](float x, float y) { return ribbon(x, y) + 4; },
           Vertical(cy - 40, cy + 20, Lighten(red, 0.2f), Darken(red, 0.2f)), all);
    c.Fill([&](float x, float y) { return std::max(ribbon(x, y) + 6, y - cy + 10); },
           Solid{Rgba{1, 1, 1, 0.15f}}, all);
    for (auto [sx, sy, sr] : {std::tuple{cx, 16.f, 13.f}, {cx - 40.f, 22.f, 8.f}, {cx + 40.f, 22.f, 8.f}}) {
        auto v = Star(sx, sy, sr, sr * 0.42f);
        c.Fill([&](float x, float y) { return Polygon(x, y + 1.5f, v); }, Solid{Rgba{0, 0, 0, 0.35f}}, all,
               2);
        c.Fill([&](float x, float y) { return Polygon(x, y, v); },
               Vertical(sy - sr, sy + sr, Rgba::Hex(0xfff4b0), Rgba::Hex(0xe39a12)), all);
    }
}

void FigurePainter::PaintEnvelope(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), h = c.Height(), cx = w / 2;
    const Rgba red = Rgba::Hex(0xd7262f), gold = Rgba::Hex(0xf4c34a);
    auto body = [=](float x, float y) { return RoundBox(x, y, cx, h / 2, w / 2 - 8, h / 2 - 8, 10); };
    c.Fill([&](float x, float y) { return body(x, y - 4); }, Solid{Rgba{0, 0, 0, 0.45f}}, all, 7);
    c.Fill(body, Vertical(8, h - 8, Lighten(red, 0.12f), Darken(red, 0.3f)), all);
    // the flap: a curved V over the top third
    auto flap = [=](float x, float y) {
        // The edge lies at y = 70 on the centre line and at about 7.8 where x - cx is 72, next to
        // the body's top at 8, so the curve spans the full width of the envelope.
        return std::max(body(x, y), y - (62 - 0.012f * (x - cx) * (x - cx)) - 8 + 0.0f * x);
    };
    c.Fill([&](float x, float y) { return flap(x, y - 3); }, Solid{Rgba{0, 0, 0, 0.25f}}, all, 4);
    c.Fill(flap, Vertical(8, 70, Lighten(red, 0.25f), red), all);
    // gold trim and the seal
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 6) - 1.2f; }, Solid{gold.WithAlpha(0.9f)},
           all);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, 72, 22); },
           Linear{cx - 22, 50, cx + 22, 94, Rgba::Hex(0xfff0a0), Rgba::Hex(0xc68a12)}, all);
    c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, cx, 72, 16)) - 1.2f; },
           Solid{Rgba::Hex(0xb0740c)}, all);
    c.Fill([=](float x, float y) { return Diamond(x, y, cx, 72, 9, 9); }, Solid{red}, all);
    // a lattice of small gold diamonds on the lower part
    for (int row = 0; row < 3; ++row)
        for (int col = -2; col <= 2; ++col) {
            const float dx = cx + col * 24 + (row % 2) * 12, dy = 122 + row * 22;
            // Odd rows shift by 12, which puts their last diamond 60 units from the centre, past
            // the limit of 56. Dropping it leaves four, at -36, -12, 12 and 36, and the row stays
            // symmetric.
            if (std::fabs(dx - cx) > w / 2 - 24) continue;
            c.Fill([=](float x, float y) { return Diamond(x, y, dx, dy, 5, 7); },
                   Solid{gold.WithAlpha(0.55f)}, all);
        }
}

namespace {

// A soft sunburst behind a win: twelve wedges fading out from the centre.
void PaintRays(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), cx = w / 2, cy = c.Height() / 2, r = w / 2 - 2;
    auto wedges = [=](float x, float y) {
        // atan2 returns -Pi to Pi; adding Pi below keeps the value given to fmod from going
        // negative, which would otherwise yield negative remainders and uneven wedges.
        const float a = std::atan2(y - cy, x - cx);
        const float sector = 2 * Pi / 12;
        // This is the angle from the middle of the nearest 30-degree sector, 0 on the ray's axis
        // and 15 degrees midway between rays.
        const float t = std::fabs(std::fmod(a + Pi + sector / 4, sector) - sector / 2);
        const float d = Len(x - cx, y - cy);
        // d * sin(t) is the distance from the ray's axis, so a point is inside while sin(t) is
        // below 0.16, or t below about 9.2 degrees. Each ray therefore widens with d, being 16
        // units to either side at d = 100, and the second term ends it at radius r.
        return std::max(d * std::sin(std::min(t, sector / 2)) - d * 0.16f, d - r);
    };
    // The opacity reaches zero at r, where the wedges are cut, so no rim shows.
    c.Fill(wedges, Radial{cx, cy, r, Rgba{1, 1, 1, 0.95f}, Rgba{1, 1, 1, 0}}, all, 3);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r * 0.35f); },
           Radial{cx, cy, r * 0.35f, Rgba{1, 1, 1, 0.8f}, Rgba{1, 1, 1, 0}}, all, 8);
}

// A gold medal with a star, the marker beside a winning seat.
void PaintBadge(Canvas& c) {
    const Bounds all = Full(c);
    const float w = c.Width(), cx = w / 2, cy = c.Height() / 2, r = w / 2 - 6;
    c.Fill([=](float x, float y) { return Circle(x, y - 3, cx, cy, r); }, Solid{Rgba{0, 0, 0, 0.4f}}, all, 5);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r); },
           Linear{cx - r, cy - r, cx + r, cy + r, Rgba::Hex(0xfff0a0), Rgba::Hex(0xc47a10)}, all);
    c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, cx, cy, r * 0.82f)) - 1.6f; },
           Solid{Rgba::Hex(0xa8650a)}, all);
    // A star reaches less far below its centre than above it, so the 2-unit drop makes it look
    // centred in the medal.
    auto v = Star(cx, cy + 2, r * 0.62f, r * 0.62f * 0.42f);
    c.Fill([&](float x, float y) { return Polygon(x, y - 2, v); }, Solid{Rgba{0.45f, 0.25f, 0, 0.5f}}, all,
           2);
    c.Fill([&](float x, float y) { return Polygon(x, y, v); },
           Vertical(cy - r * 0.6f, cy + r * 0.6f, Rgba::Hex(0xfffbe0), Rgba::Hex(0xf2b630)), all);
}

} // namespace

void FigurePainter::AddJobs(ArtText& text, std::vector<ArtJob>& jobs) {
    const float density = 1.5f;
    const int px = static_cast<int>(76 * density);
    // The text renderer is needed only during this call. The callback copies the shared pointers,
    // which keeps both masks alive until the job is gone.
    auto title = std::make_shared<Mask>(text.Render("harlowpine", px, true));
    // The same text at the same size, widened by int(7.5) = 7 pixels, so it shows as a border
    // around the title.
    auto outline = std::make_shared<Mask>(text.Render("harlowpine", px, true, static_cast<int>(5 * density)));
    jobs.push_back({"logo", 520, 240, density, {}, [=](Canvas& c) { PaintLogo(c, *title, *outline); }});
    jobs.push_back({"dealer/open", 260, 300, 1.5f, {}, [](Canvas& c) { PaintDealer(c, true); }});
    // back() means the job just pushed, so this line must directly follow its push.
    jobs.back().FollowsWindow = true;
    // The blink: only the band of the face around the eyes, shut, which the
    // table lays over the figure (so a blink redraws the eyes, not the dealer).
    jobs.push_back(
        {"dealer/closed", kEyesBand.W, kEyesBand.H, 1.5f, {}, [](Canvas& c) {
             const float d = c.Density();
             // The strip's corner in whole pixels of the full figure; at density 1.5 it is column
             // 129, row 153.
             const int x0 = static_cast<int>(kEyesBand.X * d), y0 = static_cast<int>(kEyesBand.Y * d);
             // The scratch canvas has the figure's full width but only the strip's rows, 153 up to
             // 210 at density 1.5, so PaintDealer can use its usual coordinates without filling
             // the whole height.
             Canvas whole(260, 300, d, y0, y0 + c.PixelHeight());
             PaintDealer(whole, false);
             const int w = whole.PixelWidth();
             const std::vector<float> px = whole.Release(); // premultiplied, rows from y0
             // A constant far below zero counts as deep inside everywhere, so the paint function
             // alone decides each pixel.
             c.Fill([](float, float) { return -1e9f; },
                    [&](float x, float y) {
                        // Columns need the x0 offset because the scratch canvas is full width;
                        // rows do not, as its buffer already starts at y0. The clamps keep
                        // rounding at the borders from reading outside the buffer.
                        const int ix = std::clamp(static_cast<int>(x * d) + x0, 0, w - 1);
                        const int iy = std::clamp(static_cast<int>(y * d), 0, c.PixelHeight() - 1);
                        const float* p = &px[(static_cast<size_t>(iy) * w + ix) * 4];
                        const float a = p[3];
                        // Fill takes colours that are not multiplied by alpha, so the stored
                        // values are divided back: (0.2, 0.1, 0.05, 0.5) becomes (0.4, 0.2, 0.1,
                        // 0.5). Nearly transparent pixels skip the division, which would blow up
                        // at zero alpha.
                        return a > 1e-6f ? Rgba{p[0] / a, p[1] / a, p[2] / a, a} : Rgba{0, 0, 0, 0};
                    },
                    Full(c));
         }});
    jobs.back().FollowsWindow = true; // as the open figure it lies on
    jobs.push_back({"winner/banner", 420, 120, 1.5f, {}, PaintBanner});
    jobs.push_back({"envelope/red", 160, 200, 1.5f, {}, PaintEnvelope});
    jobs.push_back({"winner/rays", 256, 256, 1.5f, {}, PaintRays});
    jobs.push_back({"winner/badge", 110, 110, 1.5f, {}, PaintBadge});
}

} // namespace App
