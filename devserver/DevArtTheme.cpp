/*
 * Paints a theme's pictures in code and returns them as PNG bytes. The entry point finds the slot
 * by name, makes a canvas of the slot's size and hands it to one painter, which builds the picture
 * from layered fills. A fill takes a shape function, negative inside and positive outside, and a
 * paint function giving the colour at a pixel. Later fills cover earlier ones, so the order of
 * calls is the depth order. Scattered details take their positions from a hash of fixed indexes
 * instead of a random generator, so a slot looks the same each time it is painted.
 */
#include "DevArtTheme.h"

#include "DevCanvas.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
using C = DevCanvas;
using Rgba = DevRgba;

const Rgba Gold = Rgba::Hex(0xf6c453);
const Rgba GoldLight = Rgba::Hex(0xfff1b0);
const Rgba GoldDark = Rgba::Hex(0xa8700f);
const Rgba Navy = Rgba::Hex(0x0b1a3f);

// A repeatable pseudo-random number in [0, 1) for an index.
float Hash(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // A float holds 24 bits exactly, so the largest result, 0xffffff / 0x1000000, stays just below
    // 1. Dividing all 32 bits could round up to 1 and break the half-open range.
    return static_cast<float>(n & 0xffffff) / static_cast<float>(0x1000000);
}

// A paint function that ignores the position. The colour is captured by value, so the returned
// lambda does not depend on the argument's lifetime.
auto Solid(Rgba c) {
    return [c](float, float) { return c; };
}
// A shape function whose distance is hugely negative at any point, which puts the whole canvas
// deep inside the shape, far from a soft edge. The paint function alone then decides the picture.
auto Everywhere() {
    return [](float, float) { return -1e9f; };
}

// A night sky: deep blue above, a warm glow near the bottom edge, and stars.
void NightSky(C& c, Rgba top, Rgba middle, Rgba glow, int stars) {
    const float h = static_cast<float>(c.Height()), w = static_cast<float>(c.Width());
    c.Fill(Everywhere(), [=](float, float y) {
        const float t = y / h;
        // Two gradients that meet at 60% of the height. In a picture 720 high, y = 216 gives t =
        // 0.3, halfway from top to middle; y = 432 gives exactly middle from either side, so no
        // seam shows.
        return t < 0.6f ? Rgba::Mix(top, middle, t / 0.6f) : Rgba::Mix(middle, glow, (t - 0.6f) / 0.4f);
    });
    for (int i = 0; i < stars; ++i) {
        // Each star uses three indexes of its own: 1, 2, 3 for the first, 4, 5, 6 for the second.
        // With 160 stars these end at 480, clear of the brightness indexes that start at 999. The
        // 0.7 keeps stars out of the lowest 30% of the sky, where the glow is.
        const float x = Hash(static_cast<std::uint32_t>(i * 3 + 1)) * w;
        const float y = Hash(static_cast<std::uint32_t>(i * 3 + 2)) * h * 0.7f;
        const float r = 0.6f + Hash(static_cast<std::uint32_t>(i * 3 + 3)) * 1.3f;
        const float a = 0.35f + 0.5f * Hash(static_cast<std::uint32_t>(i + 999));
        c.FillAround(
            x, y, r + 4, [=](float px, float py) { return C::Circle(px, py, x, y, r); },
            Solid(Rgba{1, 1, 0.92f, a}), 1.5f);
    }
}

// A firework: rays of sparks fading outwards around a glow.
void Firework(C& c, float cx, float cy, float r, Rgba color, int rays, std::uint32_t seed) {
    c.FillAround(
        cx, cy, r * 1.2f, [=](float x, float y) { return C::Circle(x, y, cx, cy, r * 0.9f); },
        [=](float x, float y) {
            // The glow reaches zero alpha at r * 0.9, the radius of the circle it fills, so no rim
            // of a disc shows.
            return C::Radial(x, y, cx, cy, r * 0.9f, color.WithAlpha(0.34f), color.WithAlpha(0));
        },
        r * 0.6f);
    for (int k = 0; k < rays; ++k) {
        // Rays are spaced evenly, then turned by up to 0.12 radians. At 26 rays the spacing is
        // about 0.24, so the jitter stays near half a gap and neighbouring rays do not swap
        // places.
        const float a = 2 * Pi * static_cast<float>(k) / static_cast<float>(rays) + Hash(seed + k) * 0.12f;
        // Lengths run from 0.8 r to r. The offset of 77 keeps these indexes apart from the angles'
        // as long as a firework has at most 77 rays.
        const float len = r * (0.8f + 0.2f * Hash(seed + 77 + k));
        for (int s = 1; s <= 6; ++s) {
            // t goes from 1/6 to 1 along the ray. The spark's radius grows from about 1.6 to 3.8
            // while its colour moves from near white to the firework's own and its alpha falls
            // from about 0.93 to 0.6.
            const float t = static_cast<float>(s) / 6.f;
            const float px = cx + std::cos(a) * len * t, py = cy + std::sin(a) * len * t;
            const float size = 1.2f + 2.6f * t;
            const Rgba spark = Rgba::Mix(Rgba{1, 1, 0.9f, 1}, color, t).WithAlpha(1.f - 0.4f * t);
            c.FillAround(
                px, py, size + 3, [=](float x, float y) { return C::Circle(x, y, px, py, size); },
                Solid(spark), 1.4f);
        }
        // the trail between the sparks
        const float ex = cx + std::cos(a) * len * 0.85f, ey = cy + std::sin(a) * len * 0.85f;
        // The explicit box limits the fill to the trail's own rectangle, with a few pixels to
        // spare for its width and soft edge. The min and max are needed because a ray may point
        // left or up, which puts its end before the centre.
        c.Fill([=](float x, float y) { return C::Segment(x, y, cx, cy, ex, ey, 0.8f); },
               Solid(color.WithAlpha(0.35f)), static_cast<int>(std::min(cx, ex) - 3),
               static_cast<int>(std::min(cy, ey) - 3), static_cast<int>(std::max(cx, ex) + 4),
               static_cast<int>(std::max(cy, ey) + 4));
    }
    // The bright core comes last to cover the point where all the trails meet.
    c.FillAround(
        cx, cy, 10, [=](float x, float y) { return C::Circle(x, y, cx, cy, 4); }, Solid(Rgba{1, 1, 0.95f, 1}),
        2.5f);
}

// A paper sky lantern rising, lit from inside, with its halo.
void SkyLantern(C& c, float cx, float cy, float s, float alpha) {
    // The halo is drawn before the body so the lantern stays crisp on top of it. Its circle ends
    // at 1.6 s while the gradient runs on to 2.6 s, so the wide soft edge is what makes it fade
    // out.
    c.FillAround(
        cx, cy, s * 3.2f, [=](float x, float y) { return C::Circle(x, y, cx, cy + s * 0.2f, s * 1.6f); },
        [=](float x, float y) {
            return C::Radial(x, y, cx, cy, s * 2.6f, Rgba{1, 0.72f, 0.3f, 0.5f * alpha},
                             Rgba{1, 0.6f, 0.2f, 0});
        },
        s * 0.8f);
    // a trapezoid, wider at the top
    auto body = [=](float x, float y) {
        // t is 0 at the top edge and 1 at the bottom, and the half width shrinks from 0.85 s to
        // 0.6 s: for s = 10, from 8.5 to 6 pixels. The max below intersects the slanted sides with
        // the top and bottom edges.
        const float t = std::clamp((y - (cy - s)) / (2 * s), 0.f, 1.f);
        const float half = s * (0.85f - 0.25f * t);
        return std::max(std::fabs(x - cx) - half, std::fabs(y - cy) - s);
    };
    c.FillAround(cx, cy, s * 1.4f, body, [=](float, float y) {
        return C::Vertical(y, cy - s, cy + s, Rgba{1, 0.86f, 0.55f, alpha}, Rgba{1, 0.48f, 0.14f, alpha});
    });
    // The opening at the bottom, lit brightest. Its half width of 0.5 s fits inside the body's 0.6
    // s there.
    c.FillAround(
        cx, cy + s, s * 0.5f,
        [=](float x, float y) { return C::Ellipse(x, y, cx, cy + s, s * 0.5f, s * 0.18f); },
        Solid(Rgba{1, 0.95f, 0.7f, alpha}), 2.f);
}

// Triangle flags hanging from a sagging cord across the picture.
void Bunting(C& c, float y0, float sag, float flagW, float flagH, std::uint32_t seed) {
    const float w = static_cast<float>(c.Width());
    const Rgba colors[] = {Rgba::Hex(0xff4f9a), Gold, Rgba::Hex(0x29c6c1), Rgba::Hex(0xff8a3d),
                           Rgba::Hex(0x9b6bff)};
    // A parabola with t running from -1 at the left edge to 1 at the right: the cord is at y0 at
    // both ends and at y0 + sag in the middle. With y0 = 106 and sag = 22 it hangs from 106 down
    // to 128.
    auto cordY = [=](float x) {
        const float t = x / w * 2 - 1;
        return y0 + sag * (1 - t * t);
    };
    // Measures straight up and down instead of at right angles to the cord, which is close enough
    // while the sag is small beside the width. A steep cord would come out too thin. The box spans
    // the cord's full height range, so it must follow changes to cordY.
    c.Fill([=](float x, float y) { return std::fabs(y - cordY(x)) - 1.2f; }, Solid(Rgba{1, 1, 1, 0.55f}), 0,
           static_cast<int>(y0 - 4), c.Width(), static_cast<int>(y0 + sag + 6));
    int k = 0;
    // Flags are 1.25 widths apart, leaving a gap of a quarter width: at 24 wide, centres lie at
    // 16.8, 46.8 and so on with 6 pixels between flags. The loop stops before a flag would cross
    // the right edge.
    for (float x = flagW * 0.7f; x < w - flagW * 0.5f; x += flagW * 1.25f, ++k) {
        const float top = cordY(x);
        // The seed shifts which colour comes first, so two strings with different seeds do not
        // line up in colour.
        const Rgba col = colors[(k + seed) % std::size(colors)];
        auto tri = [=](float px, float py) {
            // a triangle pointing down from the cord
            const float t = std::clamp((py - top) / flagH, 0.f, 1.f);
            // The max of three distances is their intersection: inside the narrowing sides, below
            // the cord and above the tip. The half width falls from flagW / 2 at the cord to zero
            // flagH lower.
            return std::max({std::fabs(px - x) - flagW * 0.5f * (1 - t), top - py, py - top - flagH});
        };
        c.Fill(
            tri,
            [=](float, float py) {
                return C::Vertical(py, top, top + flagH, col, DevRgba::Mix(col, Navy, 0.35f));
            },
            static_cast<int>(x - flagW), static_cast<int>(top - 2), static_cast<int>(x + flagW),
            static_cast<int>(top + flagH + 2));
    }
}

// Sea waves: rows of overlapping scales of rings, each later row over the one above.
void Waves(C& c, float R, Rgba deep, Rgba light, Rgba line) {
    const float step = R * 0.5f;
    c.Fill(Everywhere(), [=](float x, float y) {
        // Rows lie R / 2 apart and a scale reaches R above its centre, so just a few rows can
        // touch a pixel. For R = 72 and y = 100, rowLow is 4 and rowHigh is 3; row 2 is tried too,
        // and skipped because its centre at 72 is above the pixel.
        const int rowLow = static_cast<int>(std::floor((y + R) / step));
        const int rowHigh = static_cast<int>(std::ceil(y / step));
        // Goes from the lowest row on the picture upwards and returns at the first scale that
        // covers the pixel. That is what puts each lower row in front; counting the other way
        // would turn the overlap round.
        for (int row = rowLow; row >= rowHigh - 1; --row) {
            const float cy = static_cast<float>(row) * step;
            // A scale is the upper half of a circle. The half pixel of slack belongs to the row
            // just above y, which is why the loop runs to rowHigh - 1.
            if (y > cy + 0.5f) continue;
            const float offset = (row % 2 != 0) ? R : 0.f;
            // Snaps x to the nearest centre in this row. Centres are 2R apart and odd rows are
            // shifted by R: with R = 72 and x = 200 in an odd row, 128 / 144 rounds to 1, giving a
            // centre at 216.
            const float cx = std::round((x - offset) / (2 * R)) * 2 * R + offset;
            const float d = std::hypot(x - cx, y - cy);
            if (d > R) continue;
            // rings: alternate bands, a fine line at every band's edge
            const float band = d / R * 4;
            // Turns the distance to the nearest band border back into pixels, so lines keep their
            // thickness whatever R is. With R = 72 bands are 18 wide: d = 19 is 1 pixel from a
            // border and gets a cover of 0.6, while d = 21 gets none.
            const float edge = std::fabs(band - std::round(band)) * R / 4;
            const Rgba base = (static_cast<int>(band) % 2 == 0) ? deep : light;
            const float lineCover = std::clamp(1.6f - edge, 0.f, 1.f);
            // The line's alpha is used as mixing strength and its colour is made opaque first, so
            // alpha counts once and the waves stay solid when the other two colours are.
            return Rgba::Mix(base, line.WithAlpha(1), lineCover * line.A);
        }
        return deep;
    });
}

// Darkens towards the corners, over whatever is already painted, so call it after the layers it
// should shade. The squared distance is 0 in the centre, 1 at the middle of an edge and 2 in a
// corner; after the clamp that gives 0, about 0.46 and 1 times the strength.
void Vignette(C& c, float strength) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(Everywhere(), [=](float x, float y) {
        const float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        const float v = std::clamp((dx * dx + dy * dy - 0.35f) / 1.4f, 0.f, 1.f);
        return Rgba{0, 0, 0.03f, v * strength};
    });
}

// A rounded panel with a gold double border; `inside` paints its face.
void Panel(C& c, float radius, const std::function<Rgba(float, float)>& inside) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    auto body = [=](float x, float y) {
        return C::RoundBox(x, y, w / 2, h / 2, w / 2 - 3, h / 2 - 3, radius);
    };
    c.Fill(body, inside);
    c.Fill([=](float x, float y) { return std::fabs(body(x, y) + 5) - 2.2f; },
           [=](float x, float y) { return Rgba::Mix(GoldLight, GoldDark, (x / w + y / h) / 2); });
    c.Fill([=](float x, float y) { return std::fabs(body(x, y) + 13) - 0.9f; }, Solid(Gold.WithAlpha(0.6f)));
}

void Coin(C& c, float cx, float cy, float r, float alpha) {
    c.FillAround(
        cx, cy, r + 2, [=](float x, float y) { return C::Circle(x, y, cx, cy, r); },
        [=](float x, float y) {
            // Lights the coin from the upper left. On the rim at 45 degrees the mix is about 0.15
            // at the upper left and 0.85 at the lower right, with 0.5 in the centre.
            return Rgba::Mix(GoldLight, GoldDark, ((x - cx) + (y - cy)) / (4 * r) + 0.5f).WithAlpha(alpha);
        });
    c.FillAround(
        cx, cy, r + 2, [=](float x, float y) { return std::fabs(C::Circle(x, y, cx, cy, r * 0.72f)) - 0.9f; },
        Solid(GoldDark.WithAlpha(alpha)));
    c.FillAround(
        cx, cy, r, [=](float x, float y) { return C::Star(x, y, cx, cy, r * 0.5f, r * 0.22f, 5); },
        Solid(GoldDark.WithAlpha(alpha * 0.9f)));
}

// ---- the slots ----

void Lobby(C& c) {
    NightSky(c, Rgba::Hex(0x071236), Rgba::Hex(0x173a7a), Rgba::Hex(0xd0567a), 160);
    // far city of lights along the bottom
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(
        [=](float x, float y) {
            // Two sine waves of unrelated lengths keep the skyline from visibly repeating. The
            // roof stays between h - 95 and h - 141, and roof - y is negative below it, so the
            // city fills down to the lower edge.
            const float roof =
                h - 95 - 28 * std::fabs(std::sin(x * 0.013f)) - 18 * std::fabs(std::sin(x * 0.037f + 1));
            return roof - y;
        },
        [=](float, float y) { return C::Vertical(y, h - 150, h, Rgba::Hex(0x1a1440), Rgba::Hex(0x0a0820)); });
    for (int i = 0; i < 90; ++i) {
        const float x = Hash(static_cast<std::uint32_t>(4000 + i)) * w;
        // Lit windows lie between h - 80 and h - 20, under the lowest possible roof at h - 95, so
        // none can float in the sky.
        const float y = h - 20 - Hash(static_cast<std::uint32_t>(5000 + i)) * 60;
        c.FillAround(
            x, y, 4, [=](float px, float py) { return C::RoundBox(px, py, x, y, 1.6f, 2.2f, 0.6f); },
            Solid(Rgba{1, 0.8f, 0.4f, 0.7f}));
    }
    // Fireworks are placed in fixed pixels, unlike the skyline, so they do not move when the
    // slot's size changes.
    Firework(c, 190, 250, 120, Rgba::Hex(0xff5fa8), 26, 11);
    Firework(c, 800, 175, 82, Gold, 22, 23);
    Firework(c, 905, 470, 95, Rgba::Hex(0x4fe0d2), 24, 37);
    Firework(c, 120, 520, 64, Rgba::Hex(0xffa040), 18, 51);
    Firework(c, 1180, 560, 70, Rgba::Hex(0xb48bff), 20, 67);
    // sky lanterns drifting up, smaller far away
    const float lanterns[][3] = {{360, 560, 15}, {420, 610, 11},  {640, 590, 9},  {700, 520, 7},
                                 {560, 150, 6},  {1010, 600, 13}, {1100, 460, 9}, {300, 120, 7},
                                 {1230, 200, 8}, {80, 160, 9},    {470, 240, 5},  {960, 120, 6},
                                 {760, 640, 12}, {240, 660, 10}};
    // A row holds x, y and half the lantern's height. The lanterns come after the fireworks and
    // therefore hang in front of them.
    for (const auto& l : lanterns)
        SkyLantern(c, l[0], l[1], l[2], 0.95f);
    // below the lobby's top bar and the line of the player's id under it
    Bunting(c, 106, 22, 24, 30, 2);
    // The second cord sinks to 158 in the middle against the first one's 128, and its larger flags
    // are drawn in front.
    Bunting(c, 112, 46, 34, 42, 0);
    Vignette(c, 0.45f);
}

void BackPanel(C& c, Rgba deep, Rgba light, Rgba line) {
    Waves(c, 72, deep, light, line);
    const float h = static_cast<float>(c.Height());
    // A dark wash over the waves, strongest at the top: alpha 0.55 at y = 0, about 0.28 halfway
    // down and nothing at the lower edge.
    c.Fill(Everywhere(), [=](float, float y) {
        return Rgba{0.02f, 0.06f, 0.1f, std::clamp(0.55f - y / h * 0.55f, 0.f, 0.55f)};
    });
    Vignette(c, 0.55f);
}

void Felt(C& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float cx = w / 2, cy = h / 2;
    // The 14 pixel margin leaves room for the shadow. Taking hh as the corner radius gives the
    // table half-round ends, which needs a picture at least as wide as it is high.
    const float hw = w / 2 - 14, hh = h / 2 - 14;
    auto rim = [=](float x, float y) { return C::RoundBox(x, y, cx, cy, hw, hh, hh); };
    // Both half sizes and the radius shrink by the same 34 pixels, which keeps the rim equally
    // wide along the sides and round the ends.
    auto felt = [=](float x, float y) { return C::RoundBox(x, y, cx, cy, hw - 34, hh - 34, hh - 34); };
    // a soft shadow under the table
    c.Fill([=](float x, float y) { return rim(x, y - 6); }, Solid(Rgba{0, 0, 0, 0.5f}), 12.f);
    // the padded navy rim
    c.Fill(rim, [=](float x, float y) {
        const float d = -rim(x, y); // 0 at the outer edge, 34 at the felt
        const float t = std::clamp(d / 34, 0.f, 1.f);
        // Half a sine wave across the rim: dark at both edges and brightest 17 pixels in, which
        // makes it look padded.
        const float shine = std::sin(t * Pi);
        return Rgba::Mix(Rgba::Hex(0x0a1430), Rgba::Hex(0x2b3f78), shine * 0.9f);
    });
    c.Fill([=](float x, float y) { return std::fabs(rim(x, y) + 3) - 1.6f; }, Solid(Gold));
    // gold studs along the middle of the rim
    const int studs = 46;
    for (int i = 0; i < studs; ++i) {
        // walk the stadium's middle line by its length
        const float straight = 2 * (hw - hh), arc = Pi * (hh - 17);
        const float total = 2 * straight + 2 * arc;
        // Dividing by studs, not studs - 1, leaves the last stud one step short of the start,
        // where it would otherwise land on the first.
        float s = total * static_cast<float>(i) / studs;
        float px, py;
        // Each failed test takes the finished stretch off s, so the tests must keep this order:
        // top side to the right, right end, bottom side to the left, left end. With straight = 600
        // and arc = 700, s = 1000 fails the first test, becomes 400 and lands on the right end.
        if (s < straight) {
            px = cx - (hw - hh) + s, py = cy - (hh - 17);
        } else if ((s -= straight) < arc) {
            // Angles grow clockwise on the picture because y points down. The right end runs from
            // -Pi / 2 at the top to Pi / 2 at the bottom, and the left end carries on from there
            // back to the top.
            const float a = -Pi / 2 + s / (hh - 17);
            px = cx + (hw - hh) + std::cos(a) * (hh - 17), py = cy + std::sin(a) * (hh - 17);
        } else if ((s -= arc) < straight) {
            px = cx + (hw - hh) - s, py = cy + (hh - 17);
        } else {
            s -= straight;
            const float a = Pi / 2 + s / (hh - 17);
            px = cx - (hw - hh) + std::cos(a) * (hh - 17), py = cy + std::sin(a) * (hh - 17);
        }
        c.FillAround(
            px, py, 5, [=](float x, float y) { return C::Circle(x, y, px, py, 2.6f); },
            [=](float x, float y) { return C::Radial(x, y, px - 1, py - 1, 3.5f, GoldLight, GoldDark); });
    }
    // the blue felt with a grain
    c.Fill(felt, [=](float x, float y) {
        // Coordinates are cut to whole pixels and given different multipliers, so neighbouring
        // pixels get unrelated grain and rows do not repeat. The grain darkens the felt by at most
        // 7%.
        const float grain =
            Hash(static_cast<std::uint32_t>(x) * 7919u + static_cast<std::uint32_t>(y) * 104729u);
        const Rgba base = C::Radial(x, y, cx, cy - 30, w * 0.55f, Rgba::Hex(0x2f7fe0), Rgba::Hex(0x0e2f78));
        return Rgba::Mix(base, Rgba{0, 0, 0.1f, 1}, grain * 0.07f);
    });
    c.Fill([=](float x, float y) { return std::fabs(felt(x, y)) - 1.2f; }, Solid(Rgba{0.7f, 0.85f, 1, 0.5f}));
    // an inner line round the pot and a faint lotus in the middle
    c.Fill([=](float x,
               float y) { return std::fabs(C::RoundBox(x, y, cx, cy, hw - 110, hh - 100, hh - 100)) - 1.4f; },
           Solid(Rgba{0.75f, 0.88f, 1, 0.28f}));
    for (int k = 0; k < 8; ++k) {
        const float a = 2 * Pi * static_cast<float>(k) / 8;
        // Petal centres lie on a flattened ellipse, 46 by 30, as if the flower were lying on the
        // table. The factor 1.5 in the petal's own axes undoes that flattening: straight below the
        // centre, 30 * 1.5 = 45, close to the 46 where the petal is centred.
        const float px = cx + std::cos(a) * 46, py = cy + std::sin(a) * 30;
        c.FillAround(
            px, py, 50,
            [=](float x, float y) {
                // a petal along its angle
                const float u = (x - cx) * std::cos(a) + (y - cy) * std::sin(a) * 1.5f;
                const float v = -(x - cx) * std::sin(a) + (y - cy) * std::cos(a) * 1.5f;
                return C::Ellipse(u, v, 46, 0, 40, 15);
            },
            Solid(Rgba{0.8f, 0.9f, 1, 0.1f}));
    }
    c.FillAround(
        cx, cy, 20, [=](float x, float y) { return C::Circle(x, y, cx, cy, 12); },
        Solid(Rgba{1, 0.9f, 0.6f, 0.18f}));
}

void Dealer(C& c) {
    // She is drawn from back to front in fixed pixels around this middle line. The dress spans x
    // from 16 to 184, so another slot size would crop her or leave space, not scale her.
    const float cx = 100;
    const Rgba hair = Rgba::Hex(0x1c1028), skin = Rgba::Hex(0xf7d3b8), red = Rgba::Hex(0xc8102e);
    // the dress, cut off by the picture's lower edge
    c.Fill(
        [=](float x, float y) { return C::RoundBox(x, y, cx, 212, 84, 62, 46); },
        [=](float, float y) { return C::Vertical(y, 150, 230, Rgba::Hex(0xe3263f), Rgba::Hex(0x7c0718)); });
    // gold trim down the front of the dress, as on a qipao
    c.Fill([=](float x, float y) { return C::Arc(x, y, cx + 34, 150, 34, Pi * 0.5f, Pi * 0.95f, 2.2f); },
           Solid(Gold));
    // Starts at (cx + 34, 184), exactly where the arc above ends at its angle Pi / 2, so the trim
    // reads as one line.
    c.Fill([=](float x, float y) { return C::Segment(x, y, cx + 34, 184, cx + 50, 230, 2.2f); }, Solid(Gold));
    for (int k = 0; k < 3; ++k) {
        const float py = 176.f + 14.f * static_cast<float>(k);
        c.FillAround(
            cx + 22, py, 6, [=](float x, float y) { return C::Circle(x, y, cx + 22, py, 2.5f); },
            Solid(GoldLight));
    }
    // the hair behind the head, with a bun and its pin
    c.Fill([=](float x, float y) { return C::Ellipse(x, y, cx, 92, 60, 66); }, Solid(hair));
    c.Fill([=](float x, float y) { return C::Circle(x, y, cx + 30, 26, 22); }, Solid(hair));
    c.Fill([=](float x, float y) { return C::Segment(x, y, cx + 8, 12, cx + 58, 40, 2.4f); }, Solid(Gold));
    // a red flower at the bun
    for (int k = 0; k < 5; ++k) {
        // Subtracting Pi / 2 points the first petal straight up.
        const float a = 2 * Pi * static_cast<float>(k) / 5 - Pi / 2;
        const float px = cx + 50 + std::cos(a) * 8, py = 44 + std::sin(a) * 8;
        c.FillAround(
            px, py, 9, [=](float x, float y) { return C::Circle(x, y, px, py, 6.5f); },
            Solid(Rgba::Hex(0xff3b6b)));
    }
    c.FillAround(
        cx + 50, 44, 5, [=](float x, float y) { return C::Circle(x, y, cx + 50, 44, 3.5f); }, Solid(Gold));
    // neck and face
    c.Fill([=](float x, float y) { return C::RoundBox(x, y, cx, 146, 14, 18, 6); },
           Solid(Rgba::Hex(0xe9bfa0)));
    // Shares its centre with the hair's ellipse and is 18 pixels smaller each way, which leaves an
    // even frame of hair. Drawn after the neck, so the chin covers the neck's top.
    c.Fill([=](float x, float y) { return C::Ellipse(x, y, cx, 92, 42, 48); },
           [=](float x, float y) { return C::Radial(x, y, cx - 10, 80, 60, skin, Rgba::Hex(0xe8b896)); });
    // the collar over the neck
    c.Fill([=](float x, float y) { return C::RoundBox(x, y, cx, 158, 26, 8, 5); }, Solid(red));
    c.Fill([=](float x, float y) { return std::fabs(C::RoundBox(x, y, cx, 158, 26, 8, 5)) - 1.2f; },
           Solid(Gold));
    // bangs swept to one side
    c.Fill(
        [=](float x, float y) {
            const float cap = C::Ellipse(x, y, cx, 62, 46, 30);
            // Negative above a slanted line, so the max keeps the part of the cap over it. The
            // edge is at y = 44 for x = cx - 40 and at 72 for x = cx + 40, leaving more hair on
            // the right.
            const float sweep = (y - 58) - (x - cx) * 0.35f; // the lower edge slants
            return std::max(cap, sweep);
        },
        Solid(hair));
    // eyes, brows, blush and a smile
    for (float side : {-1.f, 1.f}) {
        const float ex = cx + side * 17;
        c.FillAround(
            ex, 97, 9, [=](float x, float y) { return C::Ellipse(x, y, ex, 97, 5.5f, 7.5f); },
            Solid(Rgba::Hex(0x2a1a22)));
        // The glint is shifted right in both eyes instead of being mirrored by side, so the light
        // seems to come from one direction. The blush and earrings do use side and sit outwards.
        c.FillAround(
            ex + 2, 94, 3, [=](float x, float y) { return C::Circle(x, y, ex + 2, 94, 1.8f); },
            Solid(Rgba{1, 1, 1, 0.95f}));
        // With y pointing down, negative angles are the upper half of the circle, which arches the
        // brow. The smile uses positive angles for the lower half.
        c.FillAround(
            ex, 84, 12,
            [=](float x, float y) { return C::Arc(x, y, ex, 92, 11, -Pi * 0.8f, -Pi * 0.2f, 1.3f); },
            Solid(hair));
        c.FillAround(
            ex + side * 9, 112, 10, [=](float x, float y) { return C::Circle(x, y, ex + side * 9, 112, 7); },
            Solid(Rgba{1, 0.45f, 0.55f, 0.3f}), 4.f);
        // a gold earring
        c.FillAround(
            cx + side * 43, 114, 6,
            [=](float x, float y) { return C::Circle(x, y, cx + side * 43, 114, 3.5f); }, Solid(Gold));
    }
    c.Fill([=](float x, float y) { return C::Arc(x, y, cx, 110, 11, Pi * 0.2f, Pi * 0.8f, 1.8f); },
           Solid(Rgba::Hex(0xc2304a)));
}

void DrawScreen(C& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    auto body = [=](float x, float y) { return C::RoundBox(x, y, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 26); };
    c.Fill(body, [=](float x, float y) {
        return C::Radial(x, y, w / 2, h * 0.45f, w * 0.62f, Rgba::Hex(0x2f56c8), Rgba::Hex(0x0a1650));
    });
    // a ring of soft rays behind where the envelopes lie
    c.Fill([=](float x, float y) { return body(x, y); },
           [=](float x, float y) {
               const float a = std::atan2(y - h * 0.55f, x - w / 2);
               // Makes 18 soft rays. The factor must be a whole number, or a seam would show on
               // the left where atan2 jumps from Pi to -Pi.
               const float ray = 0.5f + 0.5f * std::cos(a * 18);
               const float fade =
                   std::clamp(1 - std::hypot(x - w / 2, (y - h * 0.55f) * 1.4f) / (w * 0.5f), 0.f, 1.f);
               return Rgba{0.6f, 0.75f, 1, 0.13f * ray * fade};
           });
    Firework(c, 150, 470, 90, Rgba::Hex(0xff6fb0), 22, 101);
    // Items on the right are measured from w, so they keep their distance from that edge if the
    // width changes; heights are fixed.
    Firework(c, w - 150, 480, 96, Gold, 24, 131);
    Firework(c, w - 260, 150, 60, Rgba::Hex(0x6ff0e0), 18, 151);
    Firework(c, 250, 150, 55, Rgba::Hex(0xffb060), 18, 171);
    for (const auto& l : {std::array<float, 3>{90, 120, 12},
                          {w - 90, 110, 14},
                          {w / 2 - 330, 560, 10},
                          {w / 2 + 340, 570, 11},
                          {w / 2, 600, 8}})
        SkyLantern(c, l[0], l[1], l[2], 0.9f);
    // The gold frame comes after the fireworks and lanterns, so it covers any part that reaches
    // the border. The lines lie 10 and 20 pixels inside the body's edge.
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 10) - 2.5f; },
           [=](float x, float y) { return Rgba::Mix(GoldLight, GoldDark, (x / w + y / h) / 2); });
    c.Fill([&](float x, float y) { return std::fabs(body(x, y) + 20) - 1.f; }, Solid(Gold.WithAlpha(0.7f)));
}

// "2X" in strokes: the 2's bowl, its diagonal and foot, then the cross.
void TwoTimes(C& c, float x0, float y0, float s, Rgba fill, Rgba outline, float grow) {
    // Strokes are laid out in units of s from the corner (x0, y0), so the whole sign scales with
    // s. The bowl's arc ends near (0.78 s, 0.65 s), where the diagonal takes over. The min joins
    // the strokes into one shape, and subtracting grow thickens it by that many pixels.
    auto glyphs = [=](float x, float y) {
        const float bowl =
            C::Arc(x, y, x0 + s * 0.5f, y0 + s * 0.42f, s * 0.36f, -Pi * 1.05f, Pi * 0.22f, s * 0.1f);
        const float diag =
            C::Segment(x, y, x0 + s * 0.78f, y0 + s * 0.6f, x0 + s * 0.16f, y0 + s * 1.3f, s * 0.1f);
        const float foot =
            C::Segment(x, y, x0 + s * 0.16f, y0 + s * 1.3f, x0 + s * 0.9f, y0 + s * 1.3f, s * 0.1f);
        const float x1 =
            C::Segment(x, y, x0 + s * 1.15f, y0 + s * 0.55f, x0 + s * 1.85f, y0 + s * 1.3f, s * 0.11f);
        const float x2 =
            C::Segment(x, y, x0 + s * 1.85f, y0 + s * 0.55f, x0 + s * 1.15f, y0 + s * 1.3f, s * 0.11f);
        return std::min({bowl, diag, foot, x1, x2}) - grow;
    };
    // The box must hold the strokes plus their outline. The cross reaches about 1.96 s to the
    // right and the outline adds 0.06 s, which fits in 2.2 s; a large grow would be cut off here.
    const int bx0 = static_cast<int>(x0 - s * 0.3f), by0 = static_cast<int>(y0 - s * 0.2f);
    const int bx1 = static_cast<int>(x0 + s * 2.2f), by1 = static_cast<int>(y0 + s * 1.6f);
    // Shifting the sample point by (-4, -6) moves the shadow right and down. Shadow, outline and
    // face are painted in that order; the outline is the same shape made fatter, 9 pixels at s =
    // 150, so just its rim shows round the face.
    c.Fill([&](float x, float y) { return glyphs(x - 4, y - 6) - s * 0.06f; }, Solid(Rgba{0, 0, 0, 0.45f}),
           bx0, by0, bx1 + 8, by1 + 8, 6.f);
    c.Fill([&](float x, float y) { return glyphs(x, y) - s * 0.06f; }, Solid(outline), bx0, by0, bx1, by1);
    c.Fill(
        glyphs, [=](float, float y) { return C::Vertical(y, y0, y0 + s * 1.4f, GoldLight, fill); }, bx0, by0,
        bx1, by1);
}

void ChipStack(C& c, float cx, float bottom, int chips, Rgba color) {
    for (int i = 0; i < chips; ++i) {
        // Builds from the bottom up, so each chip hides most of the one below. Nine chips on a
        // bottom of 380 end at 380 - 88 = 292. The darker ellipse 4 pixels lower serves as the
        // chip's side.
        const float cy = bottom - static_cast<float>(i) * 11;
        c.FillAround(
            cx, cy + 4, 44, [=](float x, float y) { return C::Ellipse(x, y, cx, cy + 4, 38, 13); },
            Solid(DevRgba::Mix(color, Rgba{0, 0, 0, 1}, 0.45f)));
        c.FillAround(
            cx, cy, 44, [=](float x, float y) { return C::Ellipse(x, y, cx, cy, 38, 13); }, Solid(color));
        c.FillAround(
            cx, cy, 44, [=](float x, float y) { return std::fabs(C::Ellipse(x, y, cx, cy, 27, 9)) - 2.f; },
            Solid(Rgba{1, 1, 1, 0.85f}));
    }
}

void Advert(C& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Panel(c, 30, [=](float x, float y) {
        // The weights add up to 1, so the blend runs from 0 at the upper left corner to 1 at the
        // lower right, mostly across the width.
        const float t = (x / w) * 0.7f + (y / h) * 0.3f;
        return Rgba::Mix(Rgba::Hex(0xd6246e), Rgba::Hex(0x4a1aa8), t);
    });
    // a sunburst behind the offer
    auto inside = [=](float x, float y) {
        // Inset by 20 so that the rays stop short of the panel's inner gold line, which lies about
        // 16 pixels from the picture's edge.
        return C::RoundBox(x, y, w / 2, h / 2, w / 2 - 20, h / 2 - 20, 20);
    };
    c.Fill(inside, [=](float x, float y) {
        const float a = std::atan2(y - h * 0.5f, x - w * 0.5f);
        // The threshold gives 14 hard-edged rays, each filling about 44% of its share of the
        // circle. The fade then takes them to nothing at 0.55 of the width.
        const float ray = std::cos(a * 14) > 0.2f ? 1.f : 0.f;
        const float fade = std::clamp(1 - std::hypot(x - w / 2, y - h / 2) / (w * 0.55f), 0.f, 1.f);
        return Rgba{1, 0.9f, 0.6f, 0.16f * ray * fade};
    });
    for (int i = 0; i < 70; ++i) {
        const float x = 30 + Hash(static_cast<std::uint32_t>(700 + i)) * (w - 60);
        const float y = 30 + Hash(static_cast<std::uint32_t>(800 + i)) * (h - 60);
        // Half a turn is enough, since a strip of confetti looks the same turned by Pi. The three
        // index ranges start 100 apart, so 70 pieces do not share values.
        const float a = Hash(static_cast<std::uint32_t>(900 + i)) * Pi;
        const Rgba colors[] = {Gold, Rgba::Hex(0x4fe0d2), Rgba::Hex(0xffffff), Rgba::Hex(0xff9ad0)};
        const Rgba col = colors[i % 4].WithAlpha(0.85f);
        c.FillAround(
            x, y, 9,
            [=](float px, float py) {
                return C::Segment(px, py, x - std::cos(a) * 5, y - std::sin(a) * 5, x + std::cos(a) * 5,
                                  y + std::sin(a) * 5, 2.f);
            },
            Solid(col));
    }
    // The stacks further down the picture are painted later and so stand in front.
    ChipStack(c, 150, 380, 9, Rgba::Hex(0x1f6fe0));
    ChipStack(c, 230, 395, 6, Rgba::Hex(0xe0303a));
    ChipStack(c, 110, 420, 4, Rgba::Hex(0x20a060));
    // a gift box on the right
    const float gx = w - 170, gy = 300;
    c.Fill([=](float x, float y) { return C::RoundBox(x, y, gx, gy + 40, 92, 78, 10); },
           [=](float, float y) {
               return C::Vertical(y, gy - 40, gy + 120, Rgba::Hex(0x2fd0b0), Rgba::Hex(0x0f7d6a));
           });
    // The lid covers y from 234 to 278 and the box starts at 262, so they overlap by 16 pixels and
    // no gap shows between them. The ribbon follows to cross both.
    c.Fill([=](float x, float y) { return C::RoundBox(x, y, gx, gy - 44, 104, 22, 8); },
           Solid(Rgba::Hex(0x42e6c6)));
    c.Fill([=](float x, float y) { return C::RoundBox(x, y, gx, gy + 20, 16, 104, 2); }, Solid(Gold));
    c.Fill(
        [=](float x, float y) {
            // Joins the two loops of the bow. They overlap slightly at gx, and the knot painted
            // next hides the join.
            return std::min(C::Ellipse(x, y, gx - 34, gy - 80, 36, 18),
                            C::Ellipse(x, y, gx + 34, gy - 80, 36, 18));
        },
        Solid(Gold));
    c.FillAround(
        gx, gy - 72, 20, [=](float x, float y) { return C::Circle(x, y, gx, gy - 72, 13); }, Solid(GoldDark));
    // the offer: twice the chips
    TwoTimes(c, w / 2 - 170, 100, 150, Rgba::Hex(0xf0a020), Rgba::Hex(0x5a1030), 0);
    for (int k = 0; k < 5; ++k) {
        // Five stars 60 pixels apart, from w / 2 - 120 to w / 2 + 120, so the row is centred on
        // the panel.
        const float sx = w / 2 - 120 + static_cast<float>(k) * 60, sy = 400;
        c.FillAround(
            sx, sy, 22, [=](float x, float y) { return C::Star(x, y, sx, sy, 18, 8, 5); }, Solid(GoldLight));
    }
}

void ProfilePanel(C& c) {
    const float h = static_cast<float>(c.Height());
    Panel(c, 26,
          [=](float, float y) { return C::Vertical(y, 0, h, Rgba::Hex(0x12406a), Rgba::Hex(0x061a34)); });
    // waves rising from the lower edge
    const float w = static_cast<float>(c.Width());
    c.Fill(
        [=](float x, float y) {
            const float inside = C::RoundBox(x, y, w / 2, h / 2, w / 2 - 16, h / 2 - 16, 16);
            const float crest = (h - 120 + 14 * std::sin(x * 0.02f)) - y;
            // Keeps what is both inside the border and below the crest. The crest swings 14 pixels
            // either way around h - 120.
            return std::max(inside, crest);
        },
        [=](float x, float y) {
            // Repeats every 22 pixels down the picture, with the first 2 of them drawn brighter as
            // a ripple line. The sine bends the lines, and y is large enough here for fmod's
            // argument to stay positive.
            const float band = std::fmod(y + 8 * std::sin(x * 0.03f), 22.f);
            return Rgba{0.45f, 0.8f, 1, band < 2.f ? 0.22f : 0.07f};
        });
}

void RankPanel(C& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Panel(c, 26, [=](float x, float y) {
        return C::Radial(x, y, w / 2, h * 0.2f, w * 0.8f, Rgba::Hex(0x3a2a8a), Rgba::Hex(0x120a36));
    });
    for (int i = 0; i < 40; ++i) {
        const float x = 40 + Hash(static_cast<std::uint32_t>(1200 + i)) * (w - 80);
        // Stars start 90 pixels down and end 40 above the lower edge. At alpha 0.16 they stay a
        // faint pattern in the background.
        const float y = 90 + Hash(static_cast<std::uint32_t>(1300 + i)) * (h - 130);
        const float r = 4 + Hash(static_cast<std::uint32_t>(1400 + i)) * 7;
        c.FillAround(
            x, y, r + 2, [=](float px, float py) { return C::Star(px, py, x, y, r, r * 0.45f, 5); },
            Solid(Gold.WithAlpha(0.16f)));
    }
}

void ShopPanel(C& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    Panel(c, 26, [=](float x, float y) {
        return C::Radial(x, y, w / 2, h / 2, w * 0.7f, Rgba::Hex(0x11704e), Rgba::Hex(0x052a1e));
    });
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 11; ++col) {
            // Odd rows shift by 44, half the column spacing, to stagger the coins. The first row
            // runs from 60 to 940 and the second from 104 to 984.
            const float x = 60 + static_cast<float>(col) * 88 + (row % 2) * 44.f,
                        y = 100 + static_cast<float>(row) * 80;
            // Drops coins too near the right edge when the panel is narrower than the grid. Height
            // has no such test: the last row is at y = 500.
            if (x > w - 40) continue;
            Coin(c, x, y, 16, 0.14f);
        }
}

} // namespace

// Looks the slot up in Slots, which also supplies the canvas size. A new slot needs an entry there
// and a branch here; with the entry alone the result would be an unpainted canvas.
std::string DevArtTheme::Png(std::string_view slot) {
    for (const Slot& s : Slots) {
        if (slot != s.Name) continue;
        DevCanvas canvas(s.Width, s.Height);
        const std::string_view name = s.Name;
        if (name == "ads") {
            Advert(canvas);
        } else if (name == "bg_lobby") {
            Lobby(canvas);
        } else if (name == "bg_room") {
            // The two wave colours are close together, so the scales show mainly through the pale
            // lines, mixed in at 0.3.
            BackPanel(canvas, Rgba::Hex(0x3a1450), Rgba::Hex(0x45195d), Rgba::Hex(0xe9a6ff, 0.3f));
        } else if (name == "bg_angpao") {
            DrawScreen(canvas);
        } else if (name == "bg_gameroom") {
            Felt(canvas);
        } else if (name == "bg_back") {
            BackPanel(canvas, Rgba::Hex(0x0b3a4c), Rgba::Hex(0x0e4558), Rgba::Hex(0x8fe3ff, 0.3f));
        } else if (name == "bg_profile") {
            ProfilePanel(canvas);
        } else if (name == "bg_rank") {
            RankPanel(canvas);
        } else if (name == "bg_shop") {
            ShopPanel(canvas);
        } else if (name == "dealer") {
            Dealer(canvas);
        }
        return canvas.Png();
    }
    // A name not in the table gives an empty string, which callers can tell from a picture.
    return {};
}
