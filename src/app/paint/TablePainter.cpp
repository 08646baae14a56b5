/*
 * Draws the felt table, the room backdrop, the chips and the seat, avatar and rank pictures as
 * layers of distance functions filled with flat or graded colour. AddJobs queues each painter
 * under a name and a size, and the painter later works on the Canvas it is handed. The order of
 * the Fill calls is the stacking order, so what is painted later covers what came before. Shapes
 * combine by sign, negative being inside: max intersects, min unites and a negated distance cuts
 * out. The backdrop also writes pixels straight into the canvas rows, before its pattern goes on
 * top.
 */
#include "app/paint/TablePainter.h"
#include "app/paint/Shapes.h"

#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace App {
using namespace Shapes;

namespace {
struct ChipColors {
    Rgba Base, Stripe;
};
// Indexed by the kind given to PaintChip and by the order table in PaintStack, neither of which
// checks the range, so an entry may only go once both agree.
const ChipColors kChips[] = {
    {Rgba::Hex(0xd62f35), Rgba::Hex(0xffffff)}, {Rgba::Hex(0x2767d8), Rgba::Hex(0xffffff)},
    {Rgba::Hex(0x1f9e55), Rgba::Hex(0xffffff)}, {Rgba::Hex(0x2a2d36), Rgba::Hex(0xf2c230)},
    {Rgba::Hex(0x8a3bc4), Rgba::Hex(0xffe27a)},
};

// Stadium (a rectangle with fully rounded ends) centred at (cx, cy).
float Stadium(float x, float y, float cx, float cy, float hw, float hh) {
    // The corner radius equals the half height, which turns the short sides into half circles;
    // this needs hw to be at least hh.
    return RoundBox(x, y, cx, cy, hw, hh, hh);
}

// One chip seen from above, centred at (cx, cy) with radius r.
void Chip(Canvas& c, float cx, float cy, float r, const ChipColors& col) {
    const Bounds b = Around(cx, cy, r, r);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r); }, Solid{Darken(col.Base, 0.35f)}, b);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r - 1.5f); },
           Vertical(cy - r, cy + r, Lighten(col.Base, 0.15f), Darken(col.Base, 0.1f)), b);
    // edge stripes: six blocks around the rim
    auto stripes = [=](float x, float y) {
        // The angle in units of a sixth of a turn: whole values are block centres, so t - round(t)
        // is the offset to the nearest block. Six blocks fit the circle exactly, so there is no
        // seam where atan2 jumps from pi to -pi.
        const float t = std::atan2(y - cy, x - cx) / (2 * Pi / 6);
        // The offset becomes an arc length at the middle radius of the rim, less half a block.
        // With r = 29, a point at 50 degrees is 10 degrees from a centre: 0.175 * 22.5 - 4.93 is
        // about -1, so it lies in a block.
        const float along = std::fabs(t - std::round(t)) * (2 * Pi / 6) * (r - 6.5f) - r * 0.17f;
        const float ring = std::fabs(Len(x - cx, y - cy) - (r - 6.5f)) - r * 0.16f;
        return std::max(ring, along);
    };
    c.Fill(stripes, Solid{col.Stripe}, b);
    // inner disc with a dashed ring
    const float ri = r * 0.55f;
    // The disc must stay inside the stripes, which are already painted. With r = 29 it ends at
    // radius 17.45 and the stripes start at 17.86, so a thin line of the base colour parts them.
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, ri + 1.5f); }, Solid{Darken(col.Base, 0.3f)},
           b);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, ri); },
           Radial{cx, cy - ri * 0.5f, ri * 1.6f, Lighten(col.Base, 0.3f), col.Base}, b);
    // Same folding of the angle as in the stripes, with 16 dashes on a circle of 0.78 ri. With ri
    // = 15.95 each dash is about 3.2 long, 2 thick and repeats every 4.9.
    auto dashes = [=](float x, float y) {
        const float t = std::atan2(y - cy, x - cx) / (2 * Pi / 16);
        const float along = std::fabs(t - std::round(t)) * (2 * Pi / 16) * ri * 0.78f - ri * 0.1f;
        return std::max(std::fabs(Len(x - cx, y - cy) - ri * 0.78f) - 1.f, along);
    };
    c.Fill(dashes, Solid{col.Stripe.WithAlpha(0.8f)}, b);
    // gloss
    c.Fill(
        [=](float x, float y) { return Ellipse(x, y, cx - r * 0.25f, cy - r * 0.45f, r * 0.5f, r * 0.25f); },
        Solid{Rgba{1, 1, 1, 0.22f}}, b, r * 0.3f);
}

} // namespace

void TablePainter::PaintFelt(Canvas& c) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    // The margins leave room for the shadow, which reaches lower than the table. On the 1100 by
    // 560 canvas hw is 536 and hh is 262.
    const float hw = cx - 14, hh = cy - 18;
    const float rail = 38;
    const Bounds all = Full(c);
    // The inset shortens both half sizes and with them the end radius, so outlines of different
    // insets run parallel. The layers below are all placed by such insets: rail from 0, felt from
    // 38.
    auto table = [=](float x, float y, float inset) { return Stadium(x, y, cx, cy, hw - inset, hh - inset); };
    // Every layer but the felt is a ring, so the tiles it does not touch are skipped.
    auto ring = [=](float x, float y, float outer, float inner) {
        return std::max(table(x, y, outer), -table(x, y, inner));
    };
    // drop shadow
    c.Fill([=](float x, float y) { return std::max(Stadium(x, y, cx, cy + 8, hw, hh), -table(x, y, 30)); },
           Solid{Rgba{0, 0, 0, 0.55f}}, all, 16);
    // wooden rail: dark edge, wood gradient, grain, top highlight
    c.Fill([=](float x, float y) { return ring(x, y, 0, rail - 2); }, Solid{Rgba::Hex(0x2b140a)}, all);
    // Starting at 3 instead of 0 leaves a rim of the dark layer visible along the outside.
    c.Fill([=](float x, float y) { return ring(x, y, 3, rail - 2); },
           Vertical(cy - hh, cy + hh, Rgba::Hex(0x9a5a2c), Rgba::Hex(0x4e2511)), all);
    c.Fill(
        [=](float x, float y) {
            const float d = table(x, y, 3);
            const float band = std::fabs(std::fmod(-d + 200, 7.f) - 3.5f) - 0.6f;
            // Limits the lines to depths 0 to 34 below inset 3, that is to the rail.
            return std::max(band, std::max(d, -d - 34));
        },
        Solid{Rgba{0.2f, 0.08f, 0.02f, 0.18f}}, all);
    // The cut-out is 2 units smaller and 5 lower than the shape it cuts. That leaves a crescent 7
    // high at the top, 2 wide at the sides and nothing at the bottom, as if lit from above.
    c.Fill([=](float x,
               float y) { return std::max(table(x, y, 6), -Stadium(x, y, cx, cy + 5, hw - 8, hh - 8)); },
           Solid{Rgba{1, 0.85f, 0.6f, 0.35f}}, all, 3);
    // brass inner trim
    c.Fill([=](float x, float y) { return ring(x, y, rail - 3, rail + 1); },
           Vertical(cy - hh, cy + hh, Rgba::Hex(0xf3d27a), Rgba::Hex(0x8a6420)), all);
    // felt: radial green, darker at the rim, with a soft pool of light in the middle
    const Radial felt{cx, cy - 40, hw * 0.95f, Rgba::Hex(0x2f9a5f), Rgba::Hex(0x0f4d2c)};
    // Painted after the brass trim, which reaches to inset 39, so the felt covers the trim's last
    // unit and no gap opens between them.
    c.Fill([=](float x, float y) { return table(x, y, rail); },
           [=](float x, float y) {
               Rgba col = felt(x, y);
               const float e = Ellipse(x, y, cx, cy - 20, hw * 0.45f, hh * 0.4f);
               // Fades across the ellipse's outline: full at 90 units inside (0.5 + 0.5), half on
               // the outline, none from 90 units outside. Even at full strength only 7 percent of
               // the pale green is mixed in.
               const float glow = 0.07f * std::clamp(0.5f - e / 180, 0.f, 1.f);
               return Mix(col, Rgba{0.8f, 1, 0.8f, 1}, glow);
           },
           all);
    // inner shadow under the rail
    c.Fill(
        [=](float x, float y) {
            const float d = table(x, y, rail);
            // Keeps the band from the felt's edge to 18 units inside it, where d runs from 0 to
            // -18.
            return std::max(d, -(d + 18));
        },
        Solid{Rgba{0, 0.05f, 0.02f, 0.45f}}, all, 14);
    // betting line
    c.Fill([=](float x, float y) { return std::fabs(table(x, y, rail + 62)) - 1.5f; },
           Solid{Rgba{0.95f, 0.85f, 0.45f, 0.35f}}, all);
}

namespace {
// The backdrop's room light: a warm pool from above and dark corners, all of
// it centred on the middle column. What depends on the column alone is kept by
// column, what depends on the row alone is worked out once a row; a pixel then
// costs five roots and five divisions, done four pixels at a time where the
// processor can (the same operations in the same order: the same pixels).
class RoomLight {
  public:
    explicit RoomLight(const Canvas& c) : mW(c.Width()), mH(c.Height()) {
        const float unit = 1.f / c.Density();
        for (int x = 0; x < c.PixelWidth(); ++x) {
            // Pixel centres in canvas units, the same units as Width(); the half pixel also makes
            // columns x and width - 1 - x lie equally far from the middle, which the mirroring in
            // PaintBackground relies on.
            const float px = (x + 0.5f) * unit;
            mRoomDx2.push_back((px - mW / 2) * (px - mW / 2));
            const float sx = (px - mW / 2) / mSpotRx, ex = (px - mW / 2) / mEdgeRx;
            mSpotDx2.push_back(sx * sx);
            // Second root term of the ellipse distance: the offset divided by the radius twice,
            // squared. Together with the once divided term it is what Distance() needs, so no
            // pixel has to divide by the radii again.
            mSpotEx2.push_back((sx / mSpotRx) * (sx / mSpotRx));
            mEdgeDx2.push_back(ex * ex);
            mEdgeEx2.push_back((ex / mEdgeRx) * (ex / mEdgeRx));
        }
    }
    struct Row {
        float RoomDy2, SpotDy2, SpotEy2, EdgeDy2, EdgeEy2;
    };
    // Only the vertical centres differ between the three lights, 0.42, 0.45 and 0.5 of the height.
    // Their horizontal centre is shared and must stay so for the mirrored half to be right.
    Row At(float py) const {
        const float sy = (py - mH * 0.45f) / mSpotRy, ey = (py - mH / 2) / mEdgeRy;
        return {(py - mH * 0.42f) * (py - mH * 0.42f), sy * sy, (sy / mSpotRy) * (sy / mSpotRy), ey * ey,
                (ey / mEdgeRy) * (ey / mEdgeRy)};
    }
    // Ellipse()'s distance from its parts.
    static float Distance(float dx2, float dy2, float ex2, float ey2, float deep) {
        const float k0 = std::sqrt(dx2 + dy2);
        // At the centre both roots are 0 and the quotient would be 0 / 0. The caller passes minus
        // the smaller radius, the value the formula tends to along the shorter axis.
        if (k0 < 1e-6f) return deep;
        const float k1 = std::sqrt(ex2 + ey2);
        // Zero on the outline, where k0 is 1, and negative within it.
        return k0 * (k0 - 1) / k1;
    }
    Rgba At(const Row& r, int x) const {
        Rgba col = Mix(kInner, kOuter, std::sqrt(mRoomDx2[x] + r.RoomDy2) / mRadius);
        const float spot = std::clamp(
            0.5f -
                Distance(mSpotDx2[x], r.SpotDy2, mSpotEx2[x], r.SpotEy2, -std::min(mSpotRx, mSpotRy)) / 280,
            0.f, 1.f);
        col = Mix(col, kWarm, 0.08f * spot);
        // Rises from 0 at 120 units inside the ellipse to 1 at 120 outside. On the outline it is
        // 0.5, so the last step darkens by a quarter there and by half at most.
        const float edge = std::clamp(
            0.5f +
                Distance(mEdgeDx2[x], r.EdgeDy2, mEdgeEx2[x], r.EdgeEy2, -std::min(mEdgeRx, mEdgeRy)) / 240,
            0.f, 1.f);
        return Darken(col, 0.5f * edge);
    }
    // Paints the columns [0, end) of a row of premultiplied pixels (opaque:
    // they replace what is there).
    void Paint(const Row& r, float* row, int end) const {
        int x = 0;
#if defined(__SSE2__)
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), half = _mm_set1_ps(0.5f);
        auto clamp01 = [&](__m128 v) { return _mm_min_ps(_mm_max_ps(v, zero), one); };
        auto distance = [&](__m128 dx2, __m128 dy2, __m128 ex2, __m128 ey2, float deep) {
            const __m128 k0 = _mm_sqrt_ps(_mm_add_ps(dx2, dy2));
            const __m128 k1 = _mm_sqrt_ps(_mm_add_ps(ex2, ey2));
            const __m128 d = _mm_div_ps(_mm_mul_ps(k0, _mm_sub_ps(k0, one)), k1);
            const __m128 near = _mm_cmplt_ps(k0, _mm_set1_ps(1e-6f));
            // Picks deep where k0 is tiny and d elsewhere. Lanes cannot branch, so the division
            // runs for the centre as well, and the mask drops its meaningless result before it
            // reaches a clamp.
            return _mm_or_ps(_mm_and_ps(near, _mm_set1_ps(deep)), _mm_andnot_ps(near, d));
        };
        auto mix = [](__m128 a, float b, __m128 t) {
            return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(b), a), t));
        };
        const __m128 roomDy2 = _mm_set1_ps(r.RoomDy2), spotDy2 = _mm_set1_ps(r.SpotDy2),
                     spotEy2 = _mm_set1_ps(r.SpotEy2), edgeDy2 = _mm_set1_ps(r.EdgeDy2),
                     edgeEy2 = _mm_set1_ps(r.EdgeEy2);
        const float spotDeep = -std::min(mSpotRx, mSpotRy), edgeDeep = -std::min(mEdgeRx, mEdgeRy);
        // Whole groups of four only; with end = 641 this covers 0 to 639 and the plain loop paints
        // column 640. Arithmetic changed here must change in At() too, or the leftover columns
        // differ from their neighbours.
        for (; x + 4 <= end; x += 4) {
            const __m128 t = clamp01(_mm_div_ps(_mm_sqrt_ps(_mm_add_ps(_mm_loadu_ps(&mRoomDx2[x]), roomDy2)),
                                                _mm_set1_ps(mRadius)));
            __m128 cr = mix(_mm_set1_ps(kInner.R), kOuter.R, t);
            __m128 cg = mix(_mm_set1_ps(kInner.G), kOuter.G, t);
            __m128 cb = mix(_mm_set1_ps(kInner.B), kOuter.B, t);
            const __m128 spot =
                clamp01(_mm_sub_ps(half, _mm_div_ps(distance(_mm_loadu_ps(&mSpotDx2[x]), spotDy2,
                                                             _mm_loadu_ps(&mSpotEx2[x]), spotEy2, spotDeep),
                                                    _mm_set1_ps(280))));
            const __m128 warm = clamp01(_mm_mul_ps(_mm_set1_ps(0.08f), spot));
            cr = mix(cr, kWarm.R, warm);
            cg = mix(cg, kWarm.G, warm);
            cb = mix(cb, kWarm.B, warm);
            const __m128 edge =
                clamp01(_mm_add_ps(half, _mm_div_ps(distance(_mm_loadu_ps(&mEdgeDx2[x]), edgeDy2,
                                                             _mm_loadu_ps(&mEdgeEx2[x]), edgeEy2, edgeDeep),
                                                    _mm_set1_ps(240))));
            const __m128 dark = clamp01(_mm_mul_ps(half, edge));
            // Mixing towards 0 is the lane form of the Darken() call in At().
            cr = mix(cr, 0, dark);
            cg = mix(cg, 0, dark);
            cb = mix(cb, 0, dark);
            // The lanes hold one channel of four pixels, while the row holds four channels of one
            // pixel, so the values are spread out by hand. _mm_store_ps needs the 16 byte
            // alignment.
            alignas(16) float rs[4], gs[4], bs[4];
            _mm_store_ps(rs, cr);
            _mm_store_ps(gs, cg);
            _mm_store_ps(bs, cb);
            for (int i = 0; i < 4; ++i) {
                float* p = row + (x + i) * 4;
                p[0] = rs[i];
                p[1] = gs[i];
                p[2] = bs[i];
                p[3] = 1;
            }
        }
#endif
        // Without SSE2 x is still 0 here and this loop paints the whole range.
        for (; x < end; ++x) {
            const Rgba col = At(r, x);
            float* p = row + x * 4;
            p[0] = col.R;
            p[1] = col.G;
            p[2] = col.B;
            p[3] = col.A;
        }
    }

  private:
    static constexpr Rgba kInner = Rgba::Hex(0x3a2a55), kOuter = Rgba::Hex(0x0c0914),
                          kWarm{1, 0.85f, 0.6f, 1};
    // Must stay declared before the radii below: members are initialised in declaration order and
    // those are computed from mW and mH.
    float mW, mH;
    float mRadius = mW * 0.62f;
    float mSpotRx = mW * 0.42f, mSpotRy = mH * 0.4f, mEdgeRx = mW * 0.62f, mEdgeRy = mH * 0.62f;
    std::vector<float> mRoomDx2, mSpotDx2, mSpotEx2, mEdgeDx2, mEdgeEx2;
};
} // namespace

void TablePainter::PaintBackground(Canvas& c) {
    const float w = c.Width();
    // The room light, the first layer: each row painted half way and mirrored.
    const RoomLight light(c);
    // Rounded up so that an odd width paints its middle column. With width 5, half is 3, and
    // columns 3 and 4 copy columns 1 and 0.
    const int width = c.PixelWidth(), half = (width + 1) / 2;
    const float unit = 1.f / c.Density();
    // Only the canvas's current rows are touched. Since Paint() overwrites pixels, this must come
    // before the diamonds.
    for (int y = c.RowBegin(); y < c.RowEnd(); ++y) {
        float* row = c.Row(y);
        light.Paint(light.At((y + 0.5f) * unit), row, half);
        for (int x = half; x < width; ++x)
            std::copy_n(row + (width - 1 - x) * 4, 4, row + x * 4);
    }
    // damask-like wallpaper: faint diamonds in offset columns, each painted
    // within its own box (they lie far apart)
    const float step = 64;
    const Rgba damask{1, 0.9f, 1, 0.035f};
    // The range of diamond rows that can touch these pixel rows. Rows 128 to 256 at density 1 give
    // 1 to 5. The spare step at each end allows for the half step shift of odd columns and for the
    // diamonds' own height.
    const int rowFirst =
        static_cast<int>(std::floor(static_cast<float>(c.RowBegin()) / c.Density() / step)) - 1;
    const int rowLast = static_cast<int>(std::ceil(static_cast<float>(c.RowEnd()) / c.Density() / step)) + 1;
    for (int col = 0; col * step <= w + step; ++col) {
        const float cx = col * step;
        const float off = (col % 2 == 0) ? 0.f : step / 2;
        for (int k = rowFirst; k <= rowLast; ++k) {
            const float cy = k * step + off;
            c.Fill([=](float x, float y) { return Diamond(x, y, cx, cy, 12, 18); }, Solid{damask},
                   Around(cx, cy, 12, 18, 4), 3);
        }
    }
}

// The kind runs from 0 to 4. On the 64-unit canvas the shadow's lower edge falls at 63, just
// inside the picture.
void TablePainter::PaintChip(Canvas& c, int kind) {
    const float r = c.Width() / 2;
    c.Fill([=](float x, float y) { return Circle(x, y, r, r + 1.5f, r - 2.5f); }, Solid{Rgba{0, 0, 0, 0.4f}},
           Full(c), 3);
    Chip(c, r, r - 0.5f, r - 3, kChips[kind]);
}

// Measured in fixed units for the 80 by 80 job: the top face starts at 8 and the ground shadow
// ends at 80.
void TablePainter::PaintStack(Canvas& c) {
    // side-on stack of chips: ellipses with edge stripes, topped by a full chip face
    const float cx = 40, rx = 30, ry = 12;
    const int order[] = {3, 0, 1, 2, 4, 0};
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx, 66, rx + 2, ry + 2); },
           Solid{Rgba{0, 0, 0, 0.45f}}, Full(c), 5);
    // Bottom chip first. Each chip rises 7 above the last and its silhouette covers the face below
    // it, so only the sixth face stays visible.
    for (int i = 0; i < 6; ++i) {
        const float cy = 62 - i * 7.f;
        const ChipColors& col = kChips[order[i]];
        auto side = [=](float x, float y) {
            // A box 7 high, joined with the ellipses at its lower and upper ends, makes the
            // outline of a short cylinder.
            const float body = std::max(std::fabs(x - cx) - rx, std::max(y - cy, cy - 7 - y));
            return std::min(std::min(body, Ellipse(x, y, cx, cy, rx, ry)), Ellipse(x, y, cx, cy - 7, rx, ry));
        };
        c.Fill(side, Vertical(cy - 7, cy + ry, Darken(col.Base, 0.1f), Darken(col.Base, 0.45f)), Full(c));
        auto marks = [=](float x, float y) {
            // Stripes 5 wide every 15 units across. Adding 100 keeps the fmod argument positive,
            // as x - cx goes down to -40.
            const float k = std::fabs(std::fmod(x - cx + 100, 15.f) - 7.5f) - 2.5f;
            // Clipped to the chip's side and to just above the centre of its face; the face,
            // painted next, hides what spills onto it.
            return std::max(std::max(side(x, y), k), -(y - (cy - 7)) - ry * 0.2f);
        };
        c.Fill(marks, Solid{col.Stripe.WithAlpha(0.85f)}, Full(c));
        c.Fill([=](float x, float y) { return Ellipse(x, y, cx, cy - 7, rx, ry); },
               Vertical(cy - 7 - ry, cy - 7 + ry, Lighten(col.Base, 0.25f), col.Base), Full(c));
        c.Fill([=](float x,
                   float y) { return std::fabs(Ellipse(x, y, cx, cy - 7, rx * 0.6f, ry * 0.6f)) - 0.8f; },
               Solid{col.Stripe.WithAlpha(0.6f)}, Full(c));
    }
}

void TablePainter::PaintSeatFrame(Canvas& c) {
    const float r = c.Width() / 2;
    const Bounds all = Full(c);
    auto ring = [=](float x, float y, float r0, float r1) {
        const float d = Len(x - r, y - r);
        return std::max(d - r1, r0 - d);
    };
    c.Fill([=](float x, float y) { return ring(x, y + 2, r - 10, r - 2); }, Solid{Rgba{0, 0, 0, 0.5f}}, all,
           4);
    c.Fill([=](float x, float y) { return ring(x, y, r - 10, r - 3); },
           Linear{r * 0.3f, 0, r * 1.7f, 2 * r, Rgba::Hex(0xfff0b0), Rgba::Hex(0x9a6a12)}, all);
    // A narrow band inside the gold ring, radii 47 to 49.5 for r = 55, shaded along the other
    // diagonal so that it stands out from the ring.
    c.Fill([=](float x, float y) { return ring(x, y, r - 8, r - 5.5f); },
           Linear{0, 2 * r, 2 * r, 0, Rgba::Hex(0xf6cf55), Rgba::Hex(0xb5831d)}, all);
    c.Fill([=](float x, float y) { return std::fabs(Len(x - r, y - r) - (r - 10)) - 0.8f; },
           Solid{Rgba{0.25f, 0.15f, 0, 0.7f}}, all);
}

void TablePainter::PaintSeatEmpty(Canvas& c) {
    const float r = c.Width() / 2;
    const Bounds all = Full(c);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r, r - 4); },
           Radial{r, r * 0.7f, r, Rgba{0.15f, 0.18f, 0.25f, 0.75f}, Rgba{0.05f, 0.06f, 0.1f, 0.8f}}, all);
    // 24 dashes at radius r - 7. For r = 55 they are 7 long and repeat about every 12.6 units,
    // which leaves gaps of 5.6.
    auto dashed = [=](float x, float y) {
        const float t = std::atan2(y - r, x - r) / (2 * Pi / 24);
        const float along = std::fabs(t - std::round(t)) * (2 * Pi / 24) * (r - 7) - 3.5f;
        return std::max(std::fabs(Len(x - r, y - r) - (r - 7)) - 1.6f, along);
    };
    c.Fill(dashed, Solid{Rgba{1, 1, 1, 0.55f}}, all);
    const float a = r * 0.32f;
    auto plus = [=](float x, float y) {
        return std::min(Segment(x, y, {r - a, r}, {r + a, r}, 4.5f),
                        Segment(x, y, {r, r - a}, {r, r + a}, 4.5f));
    };
    c.Fill([&](float x, float y) { return plus(x, y - 2); }, Solid{Rgba{0, 0, 0, 0.5f}}, all, 3);
    c.Fill(plus, Vertical(r - a, r + a, Rgba::Hex(0xffffff), Rgba::Hex(0xcfd8e6)), all);
}

// The ring spans radii 44 to 54 for r = 55, slightly beyond the gold ring of PaintSeatFrame (45 to
// 52) on a canvas of the same size.
void TablePainter::PaintTimer(Canvas& c) {
    const float r = c.Width() / 2;
    c.Fill([=](float x, float y) { return std::fabs(Len(x - r, y - r) - (r - 6)) - 5; },
           Solid{Rgba{1, 1, 1, 1}}, Full(c));
}

void TablePainter::PaintAvatar(Canvas& c) {
    const float r = c.Width() / 2;
    const Bounds all = Full(c);
    auto disc = [=](float x, float y) { return Circle(x, y, r, r, r - 1); };
    c.Fill(disc, Vertical(0, 2 * r, Rgba::Hex(0x8fa3c0), Rgba::Hex(0x566a88)), all);
    const Rgba body = Rgba::Hex(0xe8eef7);
    // The shoulders are an ellipse centred near the bottom, cut to the disc. For r = 50 they start
    // at 61.5, and the head ends at 57, leaving a gap as the neck.
    c.Fill([=](float x,
               float y) { return std::max(disc(x, y), Ellipse(x, y, r, r * 1.85f, r * 0.72f, r * 0.62f)); },
           Vertical(r, 2 * r, body, Rgba::Hex(0xc2cddd)), all);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r * 0.8f, r * 0.34f); },
           Vertical(r * 0.45f, r * 1.15f, body, Rgba::Hex(0xd2dbe8)), all);
}

void TablePainter::PaintBadge(Canvas& c) {
    const float r = c.Width() / 2;
    const Bounds all = Full(c);
    std::vector<P> star;
    // Ten corners, 36 degrees apart from the top, alternate between the outer and inner radius and
    // so form a five-pointed star. For r = 28 the radii are 17.4 and 7.6, which keeps the star
    // within the blue disc of radius 21.
    for (int i = 0; i < 10; ++i) {
        const float a = -Pi / 2 + i * Pi / 5;
        const float rr = (i % 2 == 0) ? r * 0.62f : r * 0.27f;
        star.push_back({r + rr * std::cos(a), r + 2 + rr * std::sin(a)});
    }
    c.Fill([=](float x, float y) { return Circle(x, y, r, r + 1.5f, r - 3); }, Solid{Rgba{0, 0, 0, 0.45f}},
           all, 3);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r, r - 3); },
           Linear{0, 0, 2 * r, 2 * r, Rgba::Hex(0xfff2b8), Rgba::Hex(0xa8730f)}, all);
    c.Fill([=](float x, float y) { return Circle(x, y, r, r, r - 7); },
           Vertical(0, 2 * r, Rgba::Hex(0x3f6fd8), Rgba::Hex(0x1d3a8a)), all);
    c.Fill([&](float x, float y) { return Polygon(x, y, star); },
           Vertical(r * 0.3f, r * 1.6f, Rgba::Hex(0xfff2b8), Rgba::Hex(0xe0a21e)), all);
}

void TablePainter::AddJobs(ArtText& /*text*/, std::vector<ArtJob>& jobs) {
    jobs.push_back({"table/felt", 1100, 560, 1, {}, PaintFelt});
    jobs.push_back({"table/background", 1280, 720, 1, {}, PaintBackground});
    // Names count from 1 and kinds from 0: chip/1 paints kind 0. The lambda copies i because the
    // job outlives the loop.
    for (int i = 0; i < 5; ++i)
        jobs.push_back({"chip/" + std::to_string(i + 1), 64, 64, 2, {}, [i](Canvas& c) { PaintChip(c, i); }});
    jobs.push_back({"chip/stack", 80, 80, 2, {}, PaintStack});
    jobs.push_back({"seat/frame", 110, 110, 2, {}, PaintSeatFrame});
    jobs.push_back({"seat/empty", 110, 110, 2, {}, PaintSeatEmpty});
    jobs.push_back({"seat/timer", 110, 110, 2, {}, PaintTimer});
    jobs.push_back({"avatar/placeholder", 100, 100, 2, {}, PaintAvatar});
    jobs.push_back({"badge/rank", 56, 56, 2, {}, PaintBadge});
}

} // namespace App
