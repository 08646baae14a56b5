/*
 * Builds the paint jobs for the card faces and two card backs, and paints them from distance
 * functions. AddJobs comes first: it renders the text masks and one blank card, then queues jobs
 * whose closures share them. When a job runs, a face copies the blank, adds its corner indices and
 * then one big pip, a framed emblem or rows of pips, depending on rank; a back paints its own body
 * and pattern. Layers go from back to front, since each fill blends over what is already there.
 */
#include "app/paint/CardPainter.h"
#include "app/paint/Shapes.h"

#include <array>
#include <memory>
#include <string>

namespace App {
using namespace Shapes;

namespace {

constexpr float W = CardPainter::kWidth, H = CardPainter::kHeight;
constexpr float kRadius = 10;
const Rgba kRed = Rgba::Hex(0xd2232a), kRedDark = Rgba::Hex(0x9c1118);
const Rgba kInk = Rgba::Hex(0x1d2230), kInkLight = Rgba::Hex(0x3a4256);
// Indexed by rank itself, 2 to 14, so the first two entries only fill the places of ranks 0 and 1.
const char* const kRankText[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

bool IsRed(int suit) {
    return suit == 1 || suit == 2;
}

// Card outline with a thin grey edge and a paper gradient.
void PaintBody(Canvas& c, Rgba top, Rgba bottom, Rgba edge) {
    const Bounds all{0, 0, static_cast<int>(W), static_cast<int>(H)};
    c.Fill([](float x, float y) { return RoundBox(x, y, W / 2, H / 2, W / 2 - 0.5f, H / 2 - 0.5f, kRadius); },
           Solid{edge}, all);
    // The paper is 1.5 units smaller on each side than the fill below it, which leaves that much
    // of the edge colour as a rim. The radius shrinks by the same 1.5 to keep the rim even round
    // the corners.
    c.Fill(
        [](float x, float y) { return RoundBox(x, y, W / 2, H / 2, W / 2 - 2, H / 2 - 2, kRadius - 1.5f); },
        Vertical(0, H, top, bottom), all);
}

// A suit pip; flipped pips (lower half of the card) are turned upside down.
void Pip(Canvas& c, int suit, float cx, float cy, float s, bool flipped) {
    const Rgba light = IsRed(suit) ? Lighten(kRed, 0.25f) : kInkLight;
    const Rgba dark = IsRed(suit) ? kRedDark : Darken(kInk, 0.3f);
    auto sdf = [=](float x, float y) {
        // Mirroring the sample point through the pip's centre turns the shape by 180 degrees: a
        // point 3 units below the centre reads the shape 3 units above it.
        if (flipped) {
            x = 2 * cx - x;
            y = 2 * cy - y;
        }
        return Suit(suit, x, y, cx, cy, s);
    };
    const Bounds b = Around(cx, cy, s, s * 1.05f);
    const float top = cy - s, bottom = cy + s;
    // Swapping the two colours turns the shading along with the shape, so a flipped pip is an
    // exact half turn of an upright one.
    c.Fill(sdf, Vertical(top, bottom, flipped ? dark : light, flipped ? light : dark), b);
}

// The rank's symbol is centred 14 units above the card's middle and the suit pip 26 below it.
// PaintFace calls this for ranks 11 to 13, so the last branch is the jack.
void PaintEmblem(Canvas& c, int rank, int suit) {
    // Framed portrait panel with a crown (K), a tiara (Q) or a shield (J).
    const float cx = W / 2, cy = H / 2;
    const float hw = 30, hh = 50;
    const Rgba tint = IsRed(suit) ? Rgba::Hex(0xfbe3e1) : Rgba::Hex(0xe3e8f3);
    const Rgba frame = Rgba::Hex(0xc9a23a);
    // The margin of 3 takes in the frame, which reaches 2 units beyond the panel on each side.
    const Bounds b = Around(cx, cy, hw, hh, 3);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw + 2, hh + 2, 7); }, Solid{frame}, b);
    c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy, hw, hh, 6); },
           Vertical(cy - hh, cy + hh, Lighten(tint, 0.5f), tint), b);
    const Rgba gold = Rgba::Hex(0xf2c230), goldDark = Rgba::Hex(0xb8860b);
    const Rgba main = IsRed(suit) ? kRed : Rgba::Hex(0x2c3e7a);
    const float ey = cy - 14;
    if (rank == 13) {
        auto crown = [=](float x, float y) {
            return Polygon(x, y,
                           {{cx - 22, ey + 14},
                            {cx - 24, ey - 12},
                            {cx - 11, ey + 1},
                            {cx, ey - 18},
                            {cx + 11, ey + 1},
                            {cx + 24, ey - 12},
                            {cx + 22, ey + 14}});
        };
        c.Fill(crown, Vertical(ey - 18, ey + 14, gold, goldDark), Around(cx, ey, 26, 20));
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, ey + 14, 23, 4, 2); }, Solid{goldDark},
               Around(cx, ey + 14, 24, 5));
        for (float dx : {-24.f, 0.f, 24.f}) {
            // Each jewel sits one unit above its point of the crown: the middle point is at ey -
            // 18, the outer ones at ey - 12.
            const float jy = dx == 0 ? ey - 19 : ey - 13;
            c.Fill([=](float x, float y) { return Circle(x, y, cx + dx, jy, 3.5f); }, Solid{main},
                   Around(cx + dx, jy, 4, 4));
        }
        c.Fill([=](float x, float y) { return Circle(x, y, cx, ey + 4, 4); }, Solid{main},
               Around(cx, ey + 4, 5, 5));
    } else if (rank == 12) {
        auto tiara = [=](float x, float y) {
            const float arc = Arc(x, y, cx, ey + 30, 30, -2.6f, -0.54f, 4);
            const float peak = Heart(x, y, cx, ey - 6, 9, true);
            // The smaller of two distances is the union of the shapes, so both parts are filled in
            // one pass under one gradient.
            return std::min(arc, peak);
        };
        c.Fill(tiara, Vertical(ey - 16, ey + 16, gold, goldDark), Around(cx, ey, 30, 22));
        for (float a : {-2.3f, -1.9f, -1.25f, -0.85f}) {
            // Points on the tiara's own arc, centre ey + 30 and radius 30; y runs down, so
            // negative angles lie above the centre. For a = -1.9 this gives about cx - 9.7, ey +
            // 1.6, and the jewel is drawn 5 units higher. Change these numbers together with the
            // arc's.
            const float px = cx + 30 * std::cos(a), py = ey + 30 + 30 * std::sin(a);
            c.Fill([=](float x, float y) { return Circle(x, y, px, py - 5, 3); }, Solid{main},
                   Around(px, py - 5, 4, 4));
        }
        c.Fill([=](float x, float y) { return Circle(x, y, cx, ey - 4, 3); }, Solid{Rgba::Hex(0xffffff)},
               Around(cx, ey - 4, 4, 4));
    } else {
        auto shield = [=](float x, float y) {
            const float top = RoundBox(x, y, cx, ey - 6, 17, 10, 3);
            const float point = Polygon(x, y, {{cx - 17, ey - 2}, {cx + 17, ey - 2}, {cx, ey + 20}});
            return std::min(top, point);
        };
        c.Fill(shield, Solid{goldDark}, Around(cx, ey, 20, 24));
        // Adding 3 to the distance pulls the outline in by 3 units, so the dark gold shield below
        // shows as a rim of that width.
        c.Fill([&](float x, float y) { return shield(x, y) + 3; },
               Vertical(ey - 16, ey + 20, Lighten(main, 0.2f), main), Around(cx, ey, 20, 24));
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {cx, ey - 12}, {cx, ey + 12}, 2);
            },
            Solid{gold}, Around(cx, ey, 4, 14));
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {cx - 10, ey - 4}, {cx + 10, ey - 4}, 2);
            },
            Solid{gold}, Around(cx, ey - 4, 12, 4));
    }
    Pip(c, suit, cx, cy + 26, 13, false);
}

// Pip rows for 2..10 as (column -1/0/1, row 0..1 from top), standard layouts.
std::vector<std::array<float, 2>> PipLayout(int rank) {
    switch (rank) {
    case 2:
        return {{0, 0}, {0, 1}};
    case 3:
        return {{0, 0}, {0, 0.5f}, {0, 1}};
    case 4:
        return {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    case 5:
        return {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}};
    case 6:
        return {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
    case 7:
        return {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}};
    case 8:
        return {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1}, {1, 1}};
    case 9:
        return {{-1, 0},       {1, 0},       {-1, 1 / 3.f}, {1, 1 / 3.f}, {0, 0.5f},
                {-1, 2 / 3.f}, {1, 2 / 3.f}, {-1, 1},       {1, 1}};
    // Rank 10 as PaintFace uses it; any other rank not listed above would get this layout too.
    default:
        return {{-1, 0},       {1, 0},       {0, 1 / 6.f}, {-1, 1 / 3.f}, {1, 1 / 3.f},
                {-1, 2 / 3.f}, {1, 2 / 3.f}, {0, 5 / 6.f}, {-1, 1},       {1, 1}};
    }
}

} // namespace

void CardPainter::PaintFace(Canvas& c, int rank, int suit, const Mask& rankMask, const Canvas& blank) {
    // The blank must have this canvas's pixel width, or nothing is copied and the card has no
    // body. If the canvas holds only a band of rows, just those rows are taken.
    c.CopyFrom(blank);
    const Rgba ink = IsRed(suit) ? kRed : kInk;
    // Corner indices: rank over a small pip, repeated upside down.
    c.FillMask(rankMask, 15, 19, Solid{ink});
    Pip(c, suit, 15, 39, 7.5f, false);
    // The same distances measured from the opposite corner, so the card looks the same after a
    // half turn.
    c.FillMask(Rotate180(rankMask), W - 15, H - 19, Solid{ink});
    Pip(c, suit, W - 15, H - 39, 7.5f, true);

    if (rank == 14) {
        // Subtracting 4 grows the outline by 4 units, and the soft edge blurs it. It goes down
        // before the pip, which covers its middle.
        c.Fill([=](float x, float y) { return Suit(suit, x, y + 3, W / 2, H / 2, 34) - 4; },
               Solid{Rgba{0, 0, 0, 0.07f}}, Around(W / 2, H / 2, 42, 44), 4);
        Pip(c, suit, W / 2, H / 2, 34, false);
        // a glint on the big pip
        c.Fill([=](float x, float y) { return Ellipse(x, y, W / 2 - 12, H / 2 - 12, 7, 4); },
               Solid{Rgba{1, 1, 1, 0.35f}}, Around(W / 2 - 12, H / 2 - 12, 8, 5), 3);
    } else if (rank >= 11) {
        PaintEmblem(c, rank, suit);
    } else {
        const float x0 = 38, x1 = 82, y0 = 30, y1 = H - 30;
        for (auto [col, row] : PipLayout(rank)) {
            const float px = col < 0 ? x0 : col > 0 ? x1 : W / 2;
            // Row 0 lies 30 units below the top edge and row 1 as far above the bottom, so row 0.5
            // falls on the card's middle.
            const float py = y0 + (y1 - y0) * row;
            // The limit of 0.55 keeps the middle row (0.5) upright, while the next rows down, from
            // 2/3 on, are flipped.
            Pip(c, suit, px, py, rank == 10 ? 11.5f : 12.5f, row > 0.55f);
        }
    }
}

void CardPainter::PaintBack(Canvas& c, bool unknown, const Mask& question) {
    PaintBody(c, Rgba::Hex(0xffffff), Rgba::Hex(0xf2f2f2), Rgba::Hex(0xb9bcc4));
    const float inset = 8;
    const Bounds inner = Around(W / 2, H / 2, W / 2 - inset, H / 2 - inset);
    // The lattice and the gold line reuse this distance: adding 4 moves the edge 4 units inward,
    // so both follow the panel's rounded corners.
    auto panel = [=](float x, float y) {
        return RoundBox(x, y, W / 2, H / 2, W / 2 - inset, H / 2 - inset, kRadius - 4);
    };
    const Rgba deep = unknown ? Rgba::Hex(0x4a4f63) : Rgba::Hex(0x8e1b2c);
    const Rgba bright = unknown ? Rgba::Hex(0x6b7189) : Rgba::Hex(0xc4303f);
    c.Fill(panel, Radial{W / 2, H / 2, H / 2, bright, deep}, inner);
    // diamond lattice
    const float step = 12;
    auto lattice = [=](float x, float y) {
        // u and v are whole numbers on the two sets of diagonal lines. The factor 0.7071 turns an
        // offset along an axis into the distance square to the line: at x = 15, y = 0, u is 1.25,
        // which is 3 units along x but 2.12 from the line.
        const float u = (x + y) / step, v = (x - y) / step;
        const float du = std::fabs(u - std::round(u)) * step * 0.7071f;
        const float dv = std::fabs(v - std::round(v)) * step * 0.7071f;
        return std::max(std::min(du, dv) - 0.7f, panel(x, y) + 4);
    };
    c.Fill(lattice, Solid{Rgba{1, 1, 1, 0.16f}}, inner);
    // gold frame line
    c.Fill([=](float x, float y) { return std::fabs(panel(x, y) + 4) - 1; }, Solid{Rgba::Hex(0xe9c45a)},
           inner);
    // centre medallion
    const float cx = W / 2, cy = H / 2;
    // One unit larger than the medallion and 2 lower, so its blurred edge shows mostly below it as
    // a shadow.
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy + 2, 28); }, Solid{Rgba{0, 0, 0, 0.3f}},
           Around(cx, cy, 34, 34), 5);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, 27); },
           Vertical(cy - 27, cy + 27, Rgba::Hex(0xf7dc7a), Rgba::Hex(0xb8860b)), Around(cx, cy, 28, 28));
    // A radius of 23 inside 27 leaves a gold ring 4 units wide.
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, 23); }, Radial{cx, cy - 6, 28, bright, deep},
           Around(cx, cy, 24, 24));
    if (unknown) {
        c.FillMask(question, cx, cy, Solid{Rgba{1, 1, 1, 0.75f}});
    } else {
        // a small pine in the medallion
        const Rgba pine = Rgba::Hex(0xf7dc7a);
        for (int i = 0; i < 3; ++i) {
            // Each tier is 13 units tall but starts 8 below the last, so tiers overlap by 5; the
            // half-widths are 7, 11 and 15.
            const float ty = cy - 14 + i * 8, hw = 7 + i * 4;
            c.Fill(
                [=](float x, float y) {
                    return Polygon(x, y, {{cx, ty - 5}, {cx + hw, ty + 8}, {cx - hw, ty + 8}});
                },
                Solid{pine}, Around(cx, ty + 2, hw + 1, 8));
        }
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx, cy + 15, 2.5f, 4, 1); }, Solid{pine},
               Around(cx, cy + 15, 3, 5));
    }
}

// The masks are rendered here and not in the jobs, because the text renderer stays on the thread
// that builds them.
void CardPainter::AddJobs(ArtText& text, std::vector<ArtJob>& jobs) {
    // Laid out on a card of kWidth x kHeight but painted at the size the
    // table draws its largest cards (64 x 90, at the art's density of 1.5):
    // one to one in a 1920-wide window, a little smaller and kept so in a
    // smaller one, never a large picture shrunk again at every frame.
    const float density = 1.5f * 64 / kWidth;
    // Every face starts from the same blank card.
    auto blank = std::make_shared<Canvas>(kWidth, kHeight, density);
    PaintBody(*blank, Rgba::Hex(0xffffff), Rgba::Hex(0xf0efe9), Rgba::Hex(0xb9bcc4));
    // FillMask draws a mask pixel for pixel without scaling, so the text size is multiplied by the
    // density the cards are painted at.
    auto question = std::make_shared<Mask>(text.Render("?", static_cast<int>(40 * density), true));
    for (int rank = 2; rank <= 14; ++rank) {
        // One mask serves all four suits, as the ink colour is only chosen when painting. The 10
        // has two characters and is set smaller.
        auto mask = std::make_shared<Mask>(
            text.Render(kRankText[rank], static_cast<int>((rank == 10 ? 19 : 22) * density), true));
        for (int suit = 0; suit < 4; ++suit) {
            ArtJob job;
            // The suit becomes a letter from A to D: rank 10, suit 2 is "card/10C".
            job.Name = "card/" + std::to_string(rank) + static_cast<char>('A' + suit);
            job.Width = kWidth;
            job.Height = kHeight;
            // FollowsWindow stays false, so DensityFor returns this value for any window. The
            // blank and masks are made for it; at another density the text would be the wrong size
            // and the blank might not be copied.
            job.Density = density;
            // Copies the shared pointers, so the mask and the blank live as long as a job needs
            // them. Jobs only read them.
            job.Paint = [=](Canvas& c) { PaintFace(c, rank, suit, *mask, *blank); };
            jobs.push_back(std::move(job));
        }
    }
    jobs.push_back(
        {"card/back", kWidth, kHeight, density, {}, [=](Canvas& c) { PaintBack(c, false, *question); }});
    jobs.push_back(
        {"card/x", kWidth, kHeight, density, {}, [=](Canvas& c) { PaintBack(c, true, *question); }});
}

} // namespace App
