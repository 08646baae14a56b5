/*
 * Paints the store's pictures: the card, the two tab states, the three chip piles, the channel
 * marks and the closed clock. AddJobs only queues named jobs with a size, a density and a paint
 * function; the painters draw later, when a job is handed a Canvas. Each picture is built back to
 * front from shape functions that are negative inside and positive outside, so std::min joins
 * shapes, std::max intersects them, and fabs minus a width leaves an outline. Paint order is
 * therefore part of each picture: shadow, rim, face, then details. Text is the exception, as its
 * masks are rendered while the jobs are queued and shared with the paint functions.
 */
#include "app/paint/StorePainter.h"
#include "app/paint/Shapes.h"

#include <memory>

namespace App {
using namespace Shapes;

namespace {
struct StackColors {
    // Base colours the side and the top face; Stripe colours the edge marks and the ring on top.
    Rgba Base, Stripe;
};
// Stack indexes this table directly and wraps with a literal 6, so a change in the number of
// entries must be made there too.
const StackColors kStackChips[] = {
    {Rgba::Hex(0xd62f35), Rgba::Hex(0xffffff)}, {Rgba::Hex(0x2767d8), Rgba::Hex(0xffffff)},
    {Rgba::Hex(0x1f9e55), Rgba::Hex(0xffffff)}, {Rgba::Hex(0x2a2d36), Rgba::Hex(0xf2c230)},
    {Rgba::Hex(0x8a3bc4), Rgba::Hex(0xffe27a)}, {Rgba::Hex(0xe6a91e), Rgba::Hex(0xfff4c2)},
};

// Chips seen a little from above: a stack of `n` chips standing on (cx, base).
constexpr float kRx = 21, kRy = 8.5f, kThick = 6.5f;

// Paints one chip whose lower face is centred on (cx, cy) and whose top face lies kThick higher.
// The side comes first and the top face last, because the top has to cover the upper ends of the
// side and its marks.
void ChipSide(Canvas& c, float cx, float cy, const StackColors& col) {
    // The box is centred halfway up the chip. The chip spans cy - 15 to cy + 8.5, and the box cy -
    // 18.25 to cy + 11.75, so a larger kRy or kThick still fits.
    const Bounds b = Around(cx, cy - kThick / 2, kRx, kRy + kThick);
    auto side = [=](float x, float y) {
        // A flat band between the two face centres; joining it with both ellipses gives the curved
        // bottom and top edges.
        const float body = std::max(std::fabs(x - cx) - kRx, std::max(y - cy, cy - kThick - y));
        return std::min(std::min(body, Ellipse(x, y, cx, cy, kRx, kRy)),
                        Ellipse(x, y, cx, cy - kThick, kRx, kRy));
    };
    c.Fill(side, Vertical(cy - kThick, cy + kRy, Darken(col.Base, 0.05f), Darken(col.Base, 0.5f)), b);
    // edge marks around the rim
    auto marks = [=](float x, float y) {
        // Stripes 3.6 wide, repeating every 11 units. The + 100 keeps fmod's argument positive
        // across the chip (79 to 121), since a negative one would give a negative remainder and
        // shift the pattern. The centres fall at cx - 17.5, - 6.5, + 4.5 and + 15.5, the same for
        // each chip, so the marks line up down a stack.
        const float k = std::fabs(std::fmod(x - cx + 100, 11.f) - 5.5f) - 1.8f;
        // The last term cuts the marks off just above the top face's centre line; the top face,
        // painted next, hides what still reaches into it.
        return std::max(std::max(side(x, y), k), -(y - (cy - kThick)) - kRy * 0.15f);
    };
    c.Fill(marks, Solid{col.Stripe.WithAlpha(0.85f)}, b);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx, cy - kThick, kRx, kRy); },
           Vertical(cy - kThick - kRy, cy - kThick + kRy, Lighten(col.Base, 0.3f), col.Base), b);
    c.Fill(
        [=](float x, float y) {
            return std::fabs(Ellipse(x, y, cx, cy - kThick, kRx * 0.62f, kRy * 0.62f)) - 0.7f;
        },
        Solid{col.Stripe.WithAlpha(0.7f)}, b);
}

// `colour` must be 0 to 5, as it is used as an index without a check. With n of 0 only the shadow
// is painted.
void Stack(Canvas& c, float cx, float base, int n, int colour) {
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx + 2, base + 2, kRx + 4, kRy + 3); },
           Solid{Rgba{0, 0, 0, 0.45f}}, Around(cx, base, kRx + 8, kRy + 8), 4);
    // Bottom chip first, so each next one covers the top face of the chip below and only the last
    // top stays visible. The odd chip is at i = 3, 7, 11 and so on; colour 5 then gives (5 + 2) %
    // 6 = 1.
    for (int i = 0; i < n; ++i) {
        // A stack of one colour with a different chip now and then.
        const int k = (i % 4 == 3) ? (colour + 2) % 6 : colour;
        ChipSide(c, cx, base - kThick * static_cast<float>(i), kStackChips[k]);
    }
}

// A chip lying flat in front of the stacks.
void Loose(Canvas& c, float cx, float cy, int colour) {
    Stack(c, cx, cy, 1, colour);
}

// A four-pointed glint.
void Sparkle(Canvas& c, float cx, float cy, float r) {
    // Two crossed bars, each reaching r from the centre and r / 5 to the side: for r = 11 that is
    // 11 by 2.2. The factor 0.5 flattens the slope of the field without moving its zero line.
    auto glint = [=](float x, float y) {
        const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return std::min(std::max(dx * 5 - r, dy - r), std::max(dy * 5 - r, dx - r)) * 0.5f;
    };
    c.Fill(glint, Solid{Rgba{1, 1, 0.9f, 0.95f}}, Around(cx, cy, r, r), 1.2f);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r * 0.8f); },
           Solid{Rgba{1, 0.95f, 0.7f, 0.35f}}, Around(cx, cy, r, r), r * 0.6f);
}

// A round mark with a soft shadow, the ground of the channel marks.
void Medal(Canvas& c, Rgba top, Rgba bottom, Rgba rim) {
    // Only the width is read and used for both axes, so the canvas has to be square. At 128 the
    // centre is 64 and the radius 56.
    const float s = c.Width(), m = s / 2, r = m - 8;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return Circle(x, y, m, m + 3, r); }, Solid{Rgba{0, 0, 0, 0.45f}}, all, 6);
    c.Fill([=](float x, float y) { return Circle(x, y, m, m, r); }, Solid{rim}, all);
    // The face is 4 smaller than the disc beneath it, which leaves the rim showing as a ring.
    c.Fill([=](float x, float y) { return Circle(x, y, m, m, r - 4); }, Vertical(m - r, m + r, top, bottom),
           all);
    c.Fill([=](float x, float y) { return Ellipse(x, y, m, m - r * 0.5f, r * 0.7f, r * 0.38f); },
           Solid{Rgba{1, 1, 1, 0.18f}}, all, 6);
}

// The square counterpart of Medal, also for square canvases only. The inner box shrinks by 4 in
// half-size and in corner radius (26 to 22), which keeps the rim equally wide around the corners.
void RoundedSquare(Canvas& c, Rgba top, Rgba bottom, Rgba rim) {
    const float s = c.Width(), m = s / 2, h = m - 10;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m + 3, h, h, 26); }, Solid{Rgba{0, 0, 0, 0.45f}},
           all, 6);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m, h, h, 26); }, Solid{rim}, all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m, h - 4, h - 4, 22); },
           Vertical(m - h, m + h, top, bottom), all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m - h * 0.5f, h - 14, h * 0.36f, 16); },
           Solid{Rgba{1, 1, 1, 0.16f}}, all, 5);
}

// The dark disc shows as a rim around the face, which is 2 smaller, so r must be well above 2. The
// face sits half a unit high, making the rim a little thicker at the bottom.
void GoldCoin(Canvas& c, float cx, float cy, float r) {
    const Bounds b = Around(cx, cy, r, r, 6);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy + 2, r); }, Solid{Rgba{0, 0, 0, 0.4f}}, b, 3);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r); }, Solid{Rgba::Hex(0x9a6a10)}, b);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy - 0.5f, r - 2); },
           Linear{cx - r, cy - r, cx + r, cy + r, Rgba::Hex(0xfff0a0), Rgba::Hex(0xd49a1c)}, b);
    c.Fill([=](float x, float y) { return std::fabs(Circle(x, y, cx, cy, r * 0.7f)) - 1.2f; },
           Solid{Rgba::Hex(0xb07d14)}, b);
}

void PaintStoreMark(Canvas& c) {
    RoundedSquare(c, Rgba::Hex(0x25b585), Rgba::Hex(0x0f6e50), Rgba::Hex(0x0a4a36));
    const float m = c.Width() / 2;
    const Bounds all = Full(c);
    // a shopping bag with its handle
    auto bag = [=](float x, float y) { return RoundBox(x, y, m - 6, m + 10, 26, 24, 6); };
    // The arc is centred on the bag's top edge, m - 14. With y pointing down, Pi to 2 * Pi is the
    // upper half, so the handle stands above the bag.
    auto handle = [=](float x, float y) { return Arc(x, y, m - 6, m - 14, 13, Pi, 2 * Pi, 3.5f); };
    // Sampling at y - 2 moves the joined shape down by 2 for the shadow. The shapes are captured
    // by reference, so Fill must be done with the function before this painter returns.
    c.Fill([&](float x, float y) { return std::min(bag(x, y - 2), handle(x, y - 2)); },
           Solid{Rgba{0, 0, 0, 0.3f}}, all, 3);
    c.Fill(handle, Solid{Rgba::Hex(0xf2f6f4)}, all);
    c.Fill(bag, Vertical(m - 14, m + 34, Rgba::Hex(0xffffff), Rgba::Hex(0xd7e6df)), all);
    // Painted last so the coin overlaps the bag's lower right corner, at (m + 20, m + 34).
    GoldCoin(c, m + 22, m + 24, 17);
}

void PaintWallet(Canvas& c) {
    RoundedSquare(c, Rgba::Hex(0xff9a2e), Rgba::Hex(0xe0520c), Rgba::Hex(0x9a3306));
    const float m = c.Width() / 2;
    const Bounds all = Full(c);
    // The body's top edge is at m - 18 and the card reaches from m - 30 to m - 10, so painting the
    // body after the card leaves 12 units of it peeking out.
    auto body = [=](float x, float y) { return RoundBox(x, y, m, m + 6, 34, 24, 8); };
    auto flap = [=](float x, float y) { return RoundBox(x, y, m + 22, m + 6, 14, 10, 5); };
    c.Fill([&](float x, float y) { return body(x, y - 2); }, Solid{Rgba{0, 0, 0, 0.3f}}, all, 3);
    // a card peeking out of the wallet
    c.Fill([=](float x, float y) { return RoundBox(x, y, m - 4, m - 20, 26, 10, 3); },
           Solid{Rgba::Hex(0xffd23f)}, all);
    c.Fill(body, Vertical(m - 18, m + 30, Rgba::Hex(0xffffff), Rgba::Hex(0xf0e2d6)), all);
    c.Fill(flap, Solid{Rgba::Hex(0xe0520c)}, all);
    c.Fill([=](float x, float y) { return Circle(x, y, m + 24, m + 6, 4); }, Solid{Rgba::Hex(0xffffff)}, all);
}

} // namespace

// The shadow and gold plate are laid first, then the dark panel, inset by 3 so the gold remains as
// a rim. The spotlight and the price band reuse the panel's outline to stay off that rim. On the
// 300 by 350 card the band starts at y = 254.
void StorePainter::PaintCard(Canvas& c) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, cy = h / 2, hw = w / 2 - 8, hh = h / 2 - 8, r = 24;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 5, hw, hh, r); },
           Solid{Rgba{0, 0, 0, 0.5f}}, all, 8);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); },
           Vertical(cy - hh, cy + hh, Rgba::Hex(0xffe08a), Rgba::Hex(0xb9791d)), all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 3, hh - 3, r - 3); },
           Vertical(cy - hh, cy + hh, Rgba::Hex(0x3b2c63), Rgba::Hex(0x171228)), all);
    // a spotlight on the pile
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 3, hh - 3, r - 3); },
           Radial{cx, 150, 130, Rgba{1, 0.85f, 0.45f, 0.3f}, Rgba{1, 0.85f, 0.45f, 0}}, all);
    // the band behind the price
    c.Fill([=](float x,
               float y) { return std::max(RoundBox(x, y, cx, cy, hw - 3, hh - 3, r - 3), (h - 96) - y); },
           Solid{Rgba{0, 0, 0, 0.28f}}, all);
}

// The two states are different kinds of picture. Off is a full opaque plate with a shadow; on is a
// translucent tint, glow and rim with no plate of its own, so it needs one beneath it.
void StorePainter::PaintTab(Canvas& c, bool on) {
    const float w = c.Width(), h = c.Height();
    const float cx = w / 2, cy = h / 2, hw = w / 2 - 6, hh = h / 2 - 6, r = 18;
    const Bounds all = Full(c);
    if (!on) {
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 3, hw, hh, r); },
               Solid{Rgba{0, 0, 0, 0.4f}}, all, 5);
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, r); },
               Solid{Rgba::Hex(0x56648a)}, all);
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2, hh - 2, r - 2); },
               Vertical(cy - hh, cy + hh, Rgba::Hex(0x34406a), Rgba::Hex(0x1a2039)), all);
        return;
    }
    // the chosen tab: a warm glow and a gold rim over the plate
    c.Fill([=](float x, float y) { return std::fabs(RoundBox(x, y, cx, cy, hw - 1, hh - 1, r - 1)) - 2; },
           Solid{Rgba{1, 0.8f, 0.3f, 0.7f}}, all, 4);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw - 2, hh - 2, r - 2); },
           Vertical(cy - hh, cy + hh, Rgba{1, 0.84f, 0.4f, 0.42f}, Rgba{0.9f, 0.5f, 0.1f, 0.32f}), all);
    // A band 3.2 wide, centred on the outline of the tint, so it covers the tint's edge.
    c.Fill([=](float x, float y) { return std::fabs(RoundBox(x, y, cx, cy, hw - 2, hh - 2, r - 2)) - 1.6f; },
           Solid{Rgba::Hex(0xffd75e)}, all);
}

// `pack` is 0 to 2, smallest to largest. Positions are fixed for the 250 by 170 canvas AddJobs
// asks for; X is a stack's middle and Y the level it stands on.
void StorePainter::PaintPile(Canvas& c, int pack) {
    // Shared by three lists that read it differently: for stacks N is the chip count, for coins it
    // is the radius and Colour is unused, and for loose chips N is ignored because Loose paints
    // one.
    struct S {
        float X, Y;
        int N, Colour;
    };
    const float w = c.Width();
    const Bounds all = Full(c);
    // A warm glow under the pile, wider for the bigger packs.
    const float glow = 60 + 25.f * static_cast<float>(pack);
    c.Fill([=](float x, float y) { return Ellipse(x, y, w / 2, 140, glow, glow * 0.3f); },
           Radial{w / 2, 140, glow, Rgba{1, 0.8f, 0.35f, 0.4f}, Rgba{1, 0.8f, 0.35f, 0}}, all, 10);
    std::vector<S> stacks;
    std::vector<S> loose;
    std::vector<S> coins;
    if (pack == 0) {
        stacks = {{108, 140, 5, 0}, {148, 146, 3, 1}};
        loose = {{182, 150, 1, 2}};
    } else if (pack == 1) {
        stacks = {{100, 124, 8, 2}, {146, 120, 9, 0}, {76, 146, 5, 1}, {123, 150, 6, 3}, {170, 148, 4, 4}};
        loose = {{204, 154, 1, 0}};
        coins = {{44, 152, 13, 0}};
    } else {
        // Back row first, then the front row, since the lists are painted in order and later
        // stacks cover earlier ones. Height is limited by the canvas: the 14 chips at Y = 106 have
        // their top face centred at 106 - 14 * 6.5 = 15 and its upper edge at 6.5.
        stacks = {{78, 114, 11, 4}, {125, 106, 14, 0}, {172, 112, 12, 3}, {54, 140, 7, 1},
                  {100, 148, 9, 2}, {148, 146, 8, 5},  {194, 140, 6, 0}};
        loose = {{222, 154, 1, 1}, {28, 156, 1, 3}};
        coins = {{62, 160, 14, 0}, {176, 162, 13, 0}, {214, 128, 12, 0}};
    }
    for (const auto& s : stacks)
        Stack(c, s.X, s.Y, s.N, s.Colour);
    for (const auto& s : loose)
        Loose(c, s.X, s.Y, s.Colour);
    for (const auto& s : coins)
        GoldCoin(c, s.X, s.Y, static_cast<float>(s.N));
    // The main glint rises with the pile: y = 52 for pack 1 and 38 for pack 2.
    if (pack >= 1) Sparkle(c, 160, 52 - 14.f * static_cast<float>(pack - 1), 11);
    if (pack == 2) {
        Sparkle(c, 60, 56, 8);
        Sparkle(c, 208, 78, 9);
    }
}

// A clock on an amber disc: the channel is closed for now, come back later.
void PaintClosed(Canvas& c) {
    Medal(c, Rgba::Hex(0xffc247), Rgba::Hex(0xe07b12), Rgba::Hex(0x8a4a06));
    const float m = c.Width() / 2;
    const Bounds all = Full(c);
    auto face = [=](float x, float y) { return Circle(x, y, m, m + 1, 34); };
    c.Fill([&](float x, float y) { return face(x, y - 2); }, Solid{Rgba{0, 0, 0, 0.3f}}, all, 3);
    c.Fill(face, Vertical(m - 34, m + 34, Rgba::Hex(0xffffff), Rgba::Hex(0xe9edf3)), all);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * Pi / 6;
        // Each third tick starts further in, so the quarter marks are 6 long and the others 3. All
        // end at 30, inside the face's radius of 34.
        const float r0 = i % 3 == 0 ? 24.f : 27.f;
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {m + r0 * std::cos(a), m + 1 + r0 * std::sin(a)},
                               {m + 30 * std::cos(a), m + 1 + 30 * std::sin(a)}, 1.6f);
            },
            Solid{Rgba::Hex(0x6b4a1a)}, all);
    }
    c.Fill(
        [=](float x, float y) {
            // Both hands start at the face's centre, (m, m + 1). One points straight up for 22
            // units; the other goes 15 right and 8 down, about 118 degrees clockwise from the top,
            // so the clock reads about four.
            return std::min(Segment(x, y, {m, m + 1}, {m, m - 21}, 3),
                            Segment(x, y, {m, m + 1}, {m + 15, m + 9}, 3));
        },
        Solid{Rgba::Hex(0x3a2a10)}, all);
    c.Fill([=](float x, float y) { return Circle(x, y, m, m + 1, 4); }, Solid{Rgba::Hex(0xd9373e)}, all);
}

// `text` is used only during this call; the paint functions keep masks, not a reference to it.
void StorePainter::AddJobs(ArtText& text, std::vector<ArtJob>& jobs) {
    jobs.push_back({"store/card", 300, 350, 1.5f, {40, 40, 40, 110}, PaintCard});
    jobs.push_back({"store/tab", 256, 72, 1.5f, {24, 24, 24, 24}, [](Canvas& c) { PaintTab(c, false); }});
    jobs.push_back({"store/tab-on", 256, 72, 1.5f, {24, 24, 24, 24}, [](Canvas& c) { PaintTab(c, true); }});
    // Names count from 1 and packs from 0, so "store/pack1" paints pack 0. The index is captured
    // by value because the loop has ended by the time the job runs.
    for (int i = 0; i < 3; ++i)
        jobs.push_back(
            {"store/pack" + std::to_string(i + 1), 250, 170, 2, {}, [i](Canvas& c) { PaintPile(c, i); }});

    // Scales both the marks' jobs and the pixel sizes of their text, so the two stay in step: 46 *
    // 2 renders "12" at 92.
    const float density = 2;
    jobs.push_back({"store/logo-store", 128, 128, density, {}, PaintStoreMark});
    jobs.push_back({"store/logo-truemoney", 128, 128, density, {}, PaintWallet});
    jobs.push_back({"store/closed", 128, 128, density, {}, PaintClosed});
    // Marks with letters: the masks are rendered here, on the art thread.
    auto twelve = std::make_shared<Mask>(text.Render("12", static_cast<int>(46 * density), true));
    // The paint function captures the shared pointers by value, so the masks outlive this call and
    // copies of the function share one mask instead of duplicating it.
    auto call = std::make_shared<Mask>(text.Render("call", static_cast<int>(20 * density), true));
    jobs.push_back(
        {"store/logo-12call", 128, 128, density, {}, [=](Canvas& c) {
             Medal(c, Rgba::Hex(0xff7a2a), Rgba::Hex(0xd8361a), Rgba::Hex(0x8a1e0c));
             const float m = c.Width() / 2;
             // a handset arc around the number
             c.Fill([=](float x, float y) { return Arc(x, y, m, m + 2, 44, -Pi * 0.95f, -Pi * 0.05f, 2.5f); },
                    Solid{Rgba{1, 1, 1, 0.55f}}, Full(c));
             c.FillMask(*twelve, m, m - 6, Solid{Rgba::Hex(0xffffff)});
             c.FillMask(*call, m, m + 28, Solid{Rgba::Hex(0xffe3c4)});
         }});
    auto mol = std::make_shared<Mask>(text.Render("M", static_cast<int>(58 * density), true));
    auto points = std::make_shared<Mask>(text.Render("points", static_cast<int>(15 * density), true));
    jobs.push_back({"store/logo-mol", 128, 128, density, {}, [=](Canvas& c) {
                        Medal(c, Rgba::Hex(0x3560d0), Rgba::Hex(0x15307a), Rgba::Hex(0xf2c230));
                        const float m = c.Width() / 2;
                        c.FillMask(*mol, m, m - 8, Solid{Rgba::Hex(0xffd75e)});
                        c.FillMask(*points, m, m + 30, Solid{Rgba::Hex(0xe7eeff)});
                    }});
    auto zest = std::make_shared<Mask>(text.Render("Z", static_cast<int>(54 * density), true));
    jobs.push_back({"store/logo-zest", 128, 128, density, {}, [=](Canvas& c) {
                        RoundedSquare(c, Rgba::Hex(0x9ad44c), Rgba::Hex(0x4f9a1e), Rgba::Hex(0x2f6410));
                        const float m = c.Width() / 2;
                        // a leaf behind the letter
                        c.Fill(
                            [=](float x, float y) {
                                // The overlap of two discs of radius 26 whose centres are about
                                // 28.3 apart: a pointed lens about 23.7 thick, running from upper
                                // left to lower right.
                                return std::max(Circle(x, y, m + 14, m - 16, 26),
                                                Circle(x, y, m - 6, m + 4, 26));
                            },
                            Solid{Rgba{1, 1, 1, 0.22f}}, Full(c));
                        c.FillMask(*zest, m, m + 2, Solid{Rgba::Hex(0xffffff)});
                    }});
}

} // namespace App
