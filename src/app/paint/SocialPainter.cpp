/*
 * Draws the table's animated faces, stickers and animated gifts from signed-distance shapes.
 * AddJobs queues one closure per frame or sticker; when run, the closure looks its name up in a
 * table of painter functions, which then lays shapes on the canvas from back to front. The
 * painters keep no state between calls, and even their irregular details come from a fixed hash,
 * because frames are painted separately, in no set order and possibly on several threads. Small
 * helpers for shadow, inked edge, stroke and twinkle carry the common look. Words on stickers are
 * the exception to late painting: their masks are rendered while the jobs are being queued.
 */
#include "app/paint/SocialPainter.h"
#include "app/paint/Shapes.h"
#include "social/SocialKinds.h"

#include <map>
#include <memory>

namespace App {
using namespace Shapes;

namespace {
const Rgba kInkBrown = Rgba::Hex(0x4a2308);
const Rgba kWhite = Rgba::Hex(0xffffff);

// The shape stretched by (sx, sy) about (px, py).
template <class Sdf> auto Scaled(Sdf sdf, float px, float py, float sx, float sy) {
    // Stretching breaks true distances, so the result is multiplied by the smaller factor and does
    // not overstate them. The outline stays exact, but an edge measured from it comes out wider
    // along the more stretched axis. Neither factor may be zero.
    const float k = std::min(sx, sy);
    return [=](float x, float y) { return sdf(px + (x - px) / sx, py + (y - py) / sy) * k; };
}

// Returns 2 * points corners that alternate between radius r0 and r1, starting straight up and
// going clockwise. Four points give eight corners 45 degrees apart. The turn is in radians, unlike
// the degrees that Rotated takes.
std::vector<P> StarPoints(float cx, float cy, float r0, float r1, int points, float turn = 0) {
    std::vector<P> v;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = -Pi / 2 + turn + i * Pi / points;
        const float r = i % 2 == 0 ? r0 : r1;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

// A drop with its point up and its round end centred at (cx, cy).
float Drop(float x, float y, float cx, float cy, float r) {
    // The triangle's two lower corners lie on the circle, since 0.94 squared plus 0.34 squared is
    // about 1, so the sides leave the round end without a step. The tip is 2.4 radii above the
    // centre, which the callers' gradients rely on.
    return std::min(
        Circle(x, y, cx, cy, r),
        Polygon(x, y,
                {{cx - r * 0.94f, cy - r * 0.34f}, {cx + r * 0.94f, cy - r * 0.34f}, {cx, cy - r * 2.4f}}));
}

// A small fixed scatter: the same "random" spread for every run.
float Scatter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the hash is the same on every platform. The low
    // 16 bits are scaled to 0..1, both ends included. The salt gives the same index independent
    // values, for instance one for x and another for y.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffff) / 65535.f;
}

// Lays a blurred dark copy of a shape dy pixels lower. It has to be called before the shape itself
// is filled, or it would darken it.
template <class Sdf>
void Shadow(Canvas& c, const Sdf& sdf, float dy = 3, float alpha = 0.35f, float soft = 4) {
    // Sampling the shape at y - dy moves its picture down by dy, not up.
    c.Fill([&](float x, float y) { return sdf(x, y - dy); }, Solid{Rgba{0, 0, 0, alpha}}, Full(c), soft);
}

// A shape with an edge of its own colour around its fill.
template <class Sdf, class Paint>
void Inked(Canvas& c, const Sdf& sdf, const Paint& fill, Rgba edge, float width, float opacity = 1) {
    // The whole shape is filled with the edge colour first and the paint then covers a copy shrunk
    // by width, so the border lies inside the outline and does not enlarge it. A face of radius 52
    // with a 2.6 edge keeps a fill of radius 49.4. At an opacity below 1 the edge colour shows
    // through the fill.
    c.Fill(sdf, Solid{edge}, Full(c), 1, opacity);
    c.Fill([&](float x, float y) { return sdf(x, y) + width; }, fill, Full(c), 1, opacity);
}

// Draws a band on both sides of the shape's zero line, so the visible line is twice the given
// width. Callers that pass an Arc give it a half-width of 0, since the thickness is added here.
template <class Sdf> void Stroke(Canvas& c, const Sdf& sdf, float width, Rgba color, float opacity = 1) {
    c.Fill([&](float x, float y) { return std::fabs(sdf(x, y)) - width; }, Solid{color}, Full(c), 1, opacity);
}

// A four-pointed twinkle.
void Twinkle(Canvas& c, float cx, float cy, float r, Rgba color, float opacity = 1) {
    // The inner corners at 0.22 of the radius make the four arms thin. The glow behind them fades
    // to nothing at 0.9 r, so only the arms' tips reach past it.
    auto v = StarPoints(cx, cy, r, r * 0.22f, 4);
    c.Fill([&](float x, float y) { return Circle(x, y, cx, cy, r * 0.9f); },
           Radial{cx, cy, r * 0.9f, color.WithAlpha(0.45f), color.WithAlpha(0)}, Full(c), 3, opacity);
    c.Fill([&](float x, float y) { return Polygon(x, y, v); }, Solid{color}, Full(c), 1, opacity);
}

// Rays from a point, for flashes and bursts.
void Rays(Canvas& c, float cx, float cy, float r, int count, Rgba inner, Rgba outer, float opacity = 1) {
    // Folds the plane into count equal sectors and draws one wedge in the middle of each. The
    // distance is measured across the wedge's axis, and the wedge widens by 0.14 per pixel from a
    // 1.5 base.
    auto wedges = [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx);
        const float sector = 2 * Pi / count;
        // Adding Pi keeps the argument of fmod from going negative. The result is the angle from
        // the sector's middle, 0 up to half a sector.
        const float t = std::fabs(std::fmod(a + Pi + sector / 4, sector) - sector / 2);
        const float d = Len(x - cx, y - cy);
        // Gaps between rays need sin(Pi / count) above 0.14. With 16 rays it is 0.195, so they run
        // together up to about 27 pixels from the centre and separate beyond that. The last term
        // ends them at radius r.
        return std::max(d * std::sin(std::min(t, sector / 2)) - d * 0.14f - 1.5f, d - r);
    };
    c.Fill(wedges, Radial{cx, cy, r, inner, outer}, Full(c), 2, opacity);
}

// The position and shine scale with the size, but the edge stays 1.2 wide, so it looks heavier on
// the smallest hearts. The opacity is applied to each of the three layers, not to the finished
// heart.
void SmallHeart(Canvas& c, float cx, float cy, float size, Rgba color, float opacity = 1) {
    auto h = [=](float x, float y) { return Heart(x, y, cx, cy, size); };
    Inked(c, h, Vertical(cy - size, cy + size, Lighten(color, 0.3f), color), Darken(color, 0.45f), 1.2f,
          opacity);
    c.Fill([=](float x, float y) { return Circle(x, y, cx - size * 0.35f, cy - size * 0.25f, size * 0.18f); },
           Solid{Rgba{1, 1, 1, 0.6f}}, Full(c), 1, opacity);
}

// ---------------------------------------------------------------- emotions

struct FaceColours {
    // Light is the colour at the highlight, Dark the one toward the far rim and Edge the border
    // drawn around the disc.
    Rgba Light, Dark, Edge;
};
const FaceColours kSunny{Rgba::Hex(0xffe872), Rgba::Hex(0xf5a31a), Rgba::Hex(0x9a5306)};
const FaceColours kFurious{Rgba::Hex(0xff9a66), Rgba::Hex(0xd9302a), Rgba::Hex(0x74120a)};

// Base layer of the emotions: shadow, inked disc and a soft highlight. Features go on top
// afterwards, since this covers whatever was there.
void Face(Canvas& c, float cx, float cy, float r, const FaceColours& k) {
    auto disc = [=](float x, float y) { return Circle(x, y, cx, cy, r); };
    Shadow(c, disc, 4, 0.38f, 5);
    // The gradient's centre is 0.5 r up and to the left, so the farthest rim point is 1.5 r away.
    // That is just short of the 1.55 r radius, and the face never quite reaches Dark.
    Inked(c, disc, Radial{cx - r * 0.3f, cy - r * 0.4f, r * 1.55f, k.Light, k.Dark}, k.Edge, 2.6f);
    c.Fill(
        [=](float x, float y) { return Ellipse(x, y, cx - r * 0.28f, cy - r * 0.58f, r * 0.42f, r * 0.2f); },
        Solid{Rgba{1, 1, 1, 0.38f}}, Full(c), 4);
}

// The offsets are plain pixels that suit a face of radius 52. They do not scale with another
// radius, nor do they follow a painter's tilt.
void Cheeks(Canvas& c, float cx, float cy, float alpha = 0.45f) {
    for (float s : {-1.f, 1.f})
        c.Fill([=](float x, float y) { return Ellipse(x, y, cx + s * 31, cy + 10, 9, 5.5f); },
               Solid{Rgba::Hex(0xff5d73, alpha)}, Full(c), 4);
}

// Lower half of a disc: an open, laughing mouth.
float OpenSmile(float x, float y, float cx, float cy, float r) {
    // Taking the larger of two distances keeps only what is inside both shapes: the circle and the
    // half plane below cy.
    return std::max(Circle(x, y, cx, cy, r), cy - y);
}

// Draws an open mouth with an optional tongue and teeth. The 2.2 added to the mouth's distance
// below equals its edge width, so tongue and teeth stop at the ink line; the numbers have to
// change together. The teeth come last and cover the tongue where they meet.
void Mouth(Canvas& c, float cx, float cy, float r, bool teeth, bool tongue) {
    auto m = [=](float x, float y) { return OpenSmile(x, y, cx, cy, r); };
    Inked(c, m, Vertical(cy, cy + r, Rgba::Hex(0x8e2418), Rgba::Hex(0x5a0f08)), kInkBrown, 2.2f);
    if (tongue)
        c.Fill([=](float x,
                   float y) { return std::max(Circle(x, y, cx, cy + r * 0.95f, r * 0.52f), m(x, y) + 2.2f); },
               Solid{Rgba::Hex(0xff7088)}, Full(c));
    if (teeth)
        c.Fill([=](float x, float y) { return std::max(m(x, y) + 2.2f, y - (cy + r * 0.26f)); },
               Solid{kWhite}, Full(c));
}

// The drop turns about the centre of its round end, clockwise for positive degrees, so (cx, cy)
// stays put and the tip swings. The gradient and the shine are not turned with it.
void Tear(Canvas& c, float cx, float cy, float r, float deg, float opacity = 1) {
    auto d = Rotated([=](float x, float y) { return Drop(x, y, cx, cy, r); }, cx, cy, deg);
    Inked(c, d, Vertical(cy - r * 2.4f, cy + r, Rgba::Hex(0xc4ecff), Rgba::Hex(0x3a9be0)),
          Rgba::Hex(0x1d5f99), 1.1f, opacity);
    c.Fill([=](float x, float y) { return Circle(x, y, cx - r * 0.3f, cy - r * 0.2f, r * 0.25f); },
           Solid{Rgba{1, 1, 1, 0.7f}}, Full(c), 1, opacity);
}

void ZLetter(Canvas& c, float cx, float cy, float s, float opacity) {
    // Three capsules joined by their smallest distance: top bar, diagonal, bottom bar. Neighbours
    // share an end point, which rounds the corners. s is half the letter's width, and the stroke
    // radius follows it.
    auto z = [=](float x, float y) {
        float d = Segment(x, y, {cx - s, cy - s}, {cx + s, cy - s}, s * 0.28f);
        d = std::min(d, Segment(x, y, {cx + s, cy - s}, {cx - s, cy + s}, s * 0.28f));
        return std::min(d, Segment(x, y, {cx - s, cy + s}, {cx + s, cy + s}, s * 0.28f));
    };
    Inked(c, z, Solid{Rgba::Hex(0xd0e4ff)}, Rgba::Hex(0x2f5fb3), 1.4f, opacity);
}

// Three overlapping circles merged into one distance before inking, so the edge runs round the
// cloud and not through it.
void Puff(Canvas& c, float cx, float cy, float s, float opacity) {
    auto cloud = [=](float x, float y) {
        float d = Circle(x, y, cx, cy, 7 * s);
        d = std::min(d, Circle(x, y, cx - 7 * s, cy + 3 * s, 5.5f * s));
        return std::min(d, Circle(x, y, cx + 7 * s, cy + 2 * s, 6 * s));
    };
    Inked(c, cloud, Vertical(cy - 8 * s, cy + 8 * s, kWhite, Rgba::Hex(0xd9dee6)), Rgba::Hex(0x8a94a6), 1.3f,
          opacity);
}

// On a 128 pixel canvas with the centre near y = 66 this leaves about 10 pixels below the face for
// its shadow. The features' offsets in the painters are fixed numbers chosen against this radius,
// so changing it alone would pull them out of place.
constexpr float kFaceRadius = 52;

// Frames 0 to 3 bob, tilt and open the mouth by the tables, which repeat after four. The tears use
// the plain frame number instead: none at 0, then 47, 50 and 53 pixels out from the centre,
// turning further with each frame.
void EmotionLaugh(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    static constexpr float kBob[] = {0, -3, 0, -2}, kTilt[] = {0, -7, 0, 7}, kMouth[] = {25, 29, 25, 28};
    const float cy = 66 + kBob[f % 4], tilt = kTilt[f % 4];
    Face(c, cx, cy, r, kSunny);
    Cheeks(c, cx, cy);
    for (float s : {-1.f, 1.f})
        Stroke(c,
               Rotated([=](float x,
                           float y) { return Arc(x, y, cx + s * 19, cy - 7, 10, -Pi + 0.55f, -0.55f, 0); },
                       cx, cy, tilt),
               3.2f, kInkBrown);
    // the mouth laughs wider every other frame
    const float mr = kMouth[f % 4];
    // The mouth, tongue and teeth are tilted about the face's centre by the same angle, so they
    // keep together. The disc and cheeks are not tilted.
    auto mouth = Rotated([=](float x, float y) { return OpenSmile(x, y, cx, cy + 6, mr); }, cx, cy, tilt);
    Inked(c, mouth, Vertical(cy, cy + 36, Rgba::Hex(0x8e2418), Rgba::Hex(0x5a0f08)), kInkBrown, 2.2f);
    // OpenSmile is evaluated again here because the clip has to happen in the untilted frame,
    // before Rotated is applied to the combined shape.
    c.Fill(Rotated(
               [=](float x, float y) {
                   return std::max(Circle(x, y, cx, cy + 6 + mr * 0.95f, mr * 0.52f),
                                   OpenSmile(x, y, cx, cy + 6, mr) + 2.2f);
               },
               cx, cy, tilt),
           Solid{Rgba::Hex(0xff7088)}, all);
    c.Fill(Rotated(
               [=](float x, float y) {
                   return std::max(OpenSmile(x, y, cx, cy + 6, mr) + 2.2f, y - (cy + 6 + mr * 0.26f));
               },
               cx, cy, tilt),
           Solid{kWhite}, all);
    // tears of joy fly off
    if (f > 0)
        for (float s : {-1.f, 1.f})
            Tear(c, cx + s * (44 + f * 3), cy - 14 + f * 3, 6, s * (50 + f * 10));
}

// The face itself stays still; only the mouth and the falling drops depend on the frame.
void EmotionCry(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    const float cy = 66;
    Face(c, cx, cy, r, kSunny);
    // A blue wash over the upper half. The radius is smaller by the face's 2.6 edge width, so the
    // border keeps its colour.
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r - 2.6f); },
           Vertical(cy - r, cy, Rgba{0.3f, 0.5f, 1, 0.38f}, Rgba{0.3f, 0.5f, 1, 0}), all);
    for (float s : {-1.f, 1.f}) {
        // The inner ends of the brows are 7 pixels higher than the outer ones, which gives the
        // pleading look. The anger face slopes them the other way.
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {cx + s * 9, cy - 24}, {cx + s * 28, cy - 17}, 2.6f);
            },
            Solid{kInkBrown}, all);
        Stroke(
            c, [=](float x, float y) { return Arc(x, y, cx + s * 19, cy - 10, 9, 0.45f, Pi - 0.45f, 0); }, 3,
            kInkBrown);
    }
    // a wobbling, wailing mouth
    const float wob = f % 2 ? 2.5f : 0;
    // An ellipse with its top cut off at cy + 22. On odd frames it gets 2.5 wider and 2.5 lower in
    // half size, which makes it tremble.
    auto mouth = [=](float x, float y) {
        return std::max(Ellipse(x, y, cx, cy + 30, 16 + wob, 13 - wob), cy + 22 - y);
    };
    Inked(c, mouth, Solid{Rgba::Hex(0x6e150c)}, kInkBrown, 2.2f);
    // streams down the cheeks and drops that fall from them
    for (float s : {-1.f, 1.f}) {
        c.Fill([=](float x, float y) { return RoundBox(x, y, cx + s * 20, cy + 14, 5, 20, 5); },
               Vertical(cy - 4, cy + 34, Rgba::Hex(0xb8e6ff, 0.95f), Rgba::Hex(0x4aa8ef, 0.8f)), all);
        for (int k = 0; k < 2; ++k) {
            // The two drops on a side are 18 pixels apart in a 26 pixel loop. Frames 0 to 3 put
            // the first at 0, 9, 18 and 1 and the second at 18, 1, 10 and 19, so one starts again
            // while the other is still falling.
            const float y = cy + 40 + std::fmod(f * 9.f + k * 18.f, 26.f);
            Tear(c, cx + s * (21 + k * 4), y, 4.5f, 0);
        }
    }
}

// The whole face shakes sideways: x0 carries the shift, and the features hang on x0, not on cx.
// Something added at cx would seem to stand still while the head moves.
void EmotionAngry(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    static constexpr float kShake[] = {0, -3, 3, -2};
    const float cy = 66, dx = kShake[f % 4];
    const float x0 = cx + dx;
    Face(c, x0, cy, r, kFurious);
    for (float s : {-1.f, 1.f}) {
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {x0 + s * 8, cy - 12}, {x0 + s * 30, cy - 25}, 3.8f);
            },
            Solid{kInkBrown}, all);
        c.Fill([=](float x, float y) { return Ellipse(x, y, x0 + s * 18, cy - 3, 5.5f, 7); },
               Solid{kInkBrown}, all);
        // The glint is moved to the left in both eyes and not mirrored by s, as if one light fell
        // on them.
        c.Fill([=](float x, float y) { return Circle(x, y, x0 + s * 18 - 1.5f, cy - 5.5f, 1.8f); },
               Solid{kWhite}, all);
    }
    // gritted teeth
    auto teeth = [=](float x, float y) { return RoundBox(x, y, x0, cy + 25, 20, 8, 4); };
    Inked(c, teeth, Solid{kWhite}, kInkBrown, 2.2f);
    c.Fill(
        [=](float x, float y) {
            // One line across and three down, clipped to the mouth box less 1 pixel, so the gaps
            // between the teeth end inside the ink edge.
            float d = Segment(x, y, {x0 - 18, cy + 25}, {x0 + 18, cy + 25}, 1.1f);
            for (float t : {-10.f, 0.f, 10.f})
                d = std::min(d, Segment(x, y, {x0 + t, cy + 18}, {x0 + t, cy + 32}, 1.1f));
            return std::max(d, teeth(x, y) + 1);
        },
        Solid{kInkBrown}, all);
    // the anger mark throbs; steam puffs on alternate frames
    const float k = f % 2 ? 1.2f : 1.f;
    c.Fill(
        [=](float x, float y) {
            float d = 1e9f;
            // Four short arcs sit on the diagonals around one point. Each covers the quarter turn
            // that faces that point, from a + 0.75 Pi to a + 1.25 Pi, so they curve toward each
            // other as a cross-shaped mark. The angles can exceed Pi, which Arc folds back.
            for (int q = 0; q < 4; ++q) {
                const float a = Pi / 4 + q * Pi / 2;
                const float px = x0 + 30 + std::cos(a) * 9 * k, py = cy - 34 + std::sin(a) * 9 * k;
                d = std::min(d, Arc(x, y, px, py, 5 * k, a + Pi * 0.75f, a + Pi * 1.25f, 2.2f));
            }
            return d;
        },
        Solid{Rgba::Hex(0xb3000c)}, all);
    if (f % 2 == 1) {
        Puff(c, x0 - 46, cy - 42, 1.1f, 0.95f);
        Puff(c, x0 + 48, cy - 46, 0.9f, 0.9f);
    }
}

void EmotionLove(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    static constexpr float kBeat[] = {1, 1.22f, 1, 1.14f};
    const float cy = 66;
    Face(c, cx, cy, r, kSunny);
    Cheeks(c, cx, cy, 0.55f);
    for (float s : {-1.f, 1.f})
        SmallHeart(c, cx + s * 19, cy - 8, 12 * kBeat[f % 4], Rgba::Hex(0xff2e57));
    Mouth(c, cx, cy + 12, 17, false, true);
    // little hearts float up past the face
    for (int k = 0; k < 2; ++k) {
        // The two small hearts are half a cycle apart. At frame 0 they stand at 0 and 0.5 of their
        // rise, at frame 2 the other way round, and the picture repeats after four frames. Each
        // climbs 30 pixels while its opacity drops toward 0.4.
        const float t = std::fmod(f * 0.25f + k * 0.5f, 1.f);
        SmallHeart(c, cx + (k ? -46.f : 44.f), cy - 20 - t * 30, 7, Rgba::Hex(0xff4d6d), 1 - t * 0.6f);
    }
}

// The frame number is used directly as the strength of the shock, without wrapping. From frame 0
// to 2 the eyes widen from 10.5 to 12.9, the pupils shrink from 3.6 to 3, the mouth opens from 7 x
// 9 to 14 x 17, and the blue wash deepens from 0.22 to 0.5.
void EmotionShock(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    const float cy = 66;
    Face(c, cx, cy, r, kSunny);
    c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, r - 2.6f); },
           Vertical(cy - r, cy - 5, Rgba{0.25f, 0.45f, 1, 0.22f + 0.14f * f}, Rgba{0.25f, 0.45f, 1, 0}), all);
    for (float s : {-1.f, 1.f}) {
        auto eye = [=](float x, float y) { return Circle(x, y, cx + s * 19, cy - 8, 10.5f + f * 1.2f); };
        Inked(c, eye, Solid{kWhite}, kInkBrown, 2.2f);
        c.Fill([=](float x, float y) { return Circle(x, y, cx + s * 19, cy - 8, 3.6f - f * 0.3f); },
               Solid{kInkBrown}, all);
        Stroke(
            c,
            [=](float x, float y) {
                return Arc(x, y, cx + s * 20, cy - 24 - f * 2, 10, -Pi + 0.7f, -0.7f, 0);
            },
            2.4f, kInkBrown);
    }
    auto mouth = [=](float x, float y) { return Ellipse(x, y, cx, cy + 27, 7.f + f * 3.5f, 9.f + f * 4); };
    Inked(c, mouth, Solid{Rgba::Hex(0x6e150c)}, kInkBrown, 2.2f);
    if (f >= 1) Tear(c, cx + 41, cy - 22 + f * 3, 5, 15);
    if (f == 2)
        for (float s : {-1.f, 1.f}) {
            // The exclamation marks, one on either side, belong to frame 2 alone: a bar and a dot
            // joined into one shape.
            const float ex = cx + s * 50;
            c.Fill(
                [=](float x, float y) {
                    return std::min(RoundBox(x, y, ex, 12, 3.2f, 8, 3), Circle(x, y, ex, 26, 3.2f));
                },
                Solid{Rgba::Hex(0xe03131)}, all);
        }
}

// Only the glint moves in this animation. The bridge and arms are filled before the lenses, so the
// frames cover their inner ends.
void EmotionCool(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    const float cy = 66;
    Face(c, cx, cy, r, kSunny);
    auto lenses = [=](float x, float y) {
        return std::min(RoundBox(x, y, cx - 19, cy - 9, 16, 11, 8),
                        RoundBox(x, y, cx + 19, cy - 9, 16, 11, 8));
    };
    c.Fill(
        [=](float x, float y) {
            float d = Segment(x, y, {cx - 5, cy - 14}, {cx + 5, cy - 14}, 2.6f);
            d = std::min(d, Segment(x, y, {cx - 34, cy - 14}, {cx - 50, cy - 19}, 2.6f));
            return std::min(d, Segment(x, y, {cx + 34, cy - 14}, {cx + 50, cy - 19}, 2.6f));
        },
        Solid{Rgba::Hex(0x15151c)}, all);
    Inked(c, lenses, Vertical(cy - 20, cy + 2, Rgba::Hex(0x3a3a4a), Rgba::Hex(0x050507)), Rgba::Hex(0x000000),
          1.5f);
    // a glint sweeps across the glasses
    const float gx = cx - 34 + f * 22.f;
    // A slanted stripe 7 pixels wide in x, clipped to the lenses less 2 pixels. It stands at -34,
    // -12, 10 and 32 from the centre in frames 0 to 3; a step later it would be past the right
    // lens.
    c.Fill([=](float x,
               float y) { return std::max(lenses(x, y) + 2, std::fabs((x - gx) + (y - cy) * 0.7f) - 3.5f); },
           Solid{Rgba{1, 1, 1, 0.75f}}, all);
    // The arc's centre is 4 to the right and it runs further up on that side than on the left,
    // which makes the smile a crooked one.
    Stroke(
        c, [=](float x, float y) { return Arc(x, y, cx + 4, cy + 12, 18, 0.35f, 1.9f, 0); }, 3.2f, kInkBrown);
}

// Six frames make one breath: the head sinks and comes back while the nose bubble grows from 4 to
// 16. A radius of 0 in the last entry means that it has burst.
void EmotionSleepy(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    static constexpr float kTilt[] = {0, 3, 6, 8, 6, 3};
    static constexpr float kBubble[] = {4, 7, 10, 13, 16, 0};
    const float cy = 66, tilt = kTilt[f % 6];
    Face(c, cx, cy, r, kSunny);
    for (float s : {-1.f, 1.f})
        Stroke(
            c,
            Rotated([=](float x, float y) { return Arc(x, y, cx + s * 19, cy - 9, 10, 0.5f, Pi - 0.5f, 0); },
                    cx, cy, tilt),
            2.6f, kInkBrown);
    auto mouth =
        Rotated([=](float x, float y) { return Ellipse(x, y, cx + 2, cy + 25, 5, 6.5f); }, cx, cy, tilt);
    Inked(c, mouth, Solid{Rgba::Hex(0x6e150c)}, kInkBrown, 1.8f);
    // the nose bubble grows and pops
    const float br = kBubble[f % 6];
    if (br > 0) {
        // The centre moves out as the radius grows, so the bubble swells away from the nose
        // instead of spreading evenly over the face.
        const float bx = cx + 8 + br * 0.7f, by = cy + 8 + br * 0.2f;
        auto bubble = [=](float x, float y) { return Circle(x, y, bx, by, br); };
        c.Fill(bubble,
               Radial{bx - br * 0.3f, by - br * 0.3f, br * 1.3f, Rgba{0.85f, 0.95f, 1, 0.5f},
                      Rgba{0.5f, 0.8f, 1, 0.75f}},
               all);
        Stroke(c, bubble, 0.9f, Rgba{1, 1, 1, 0.9f});
        c.Fill([=](float x, float y) { return Circle(x, y, bx - br * 0.35f, by - br * 0.35f, br * 0.22f); },
               Solid{Rgba{1, 1, 1, 0.85f}}, all);
    } else {
        // Six short dashes around (18, 12) from the face's centre, close to where the bubble of
        // radius 16 was centred one frame earlier, show the burst.
        for (int q = 0; q < 6; ++q) {
            const float a = q * Pi / 3;
            c.Fill(
                [=](float x, float y) {
                    return Segment(x, y, {cx + 18 + std::cos(a) * 9, cy + 12 + std::sin(a) * 9},
                                   {cx + 18 + std::cos(a) * 15, cy + 12 + std::sin(a) * 15}, 1.6f);
                },
                Solid{Rgba::Hex(0x74c0fc)}, all);
        }
    }
    // One, two, then three letters, starting over every third frame. Each next one is 11 further
    // right, 14 higher, larger and a little fainter.
    const int zs = 1 + f % 3;
    for (int i = 0; i < zs; ++i)
        ZLetter(c, cx + 34 + i * 11.f, cy - 34 - i * 14.f, 5 + i * 1.8f, 1 - i * 0.15f);
}

// The head's tilt wraps after four frames, but the wink is tied to frames 1 and 2 themselves.
// Tongue and twinkle appear with the closed eye.
void EmotionWink(Canvas& c, int f) {
    const float cx = c.Width() / 2, r = kFaceRadius;
    const Bounds all = Full(c);
    static constexpr float kTilt[] = {0, -5, -8, -3};
    const float cy = 66, tilt = kTilt[f % 4];
    const bool winking = f == 1 || f == 2;
    Face(c, cx, cy, r, kSunny);
    Cheeks(c, cx, cy);
    // Takes the eye's centre, so the left eye and, when it is open, the right one come from the
    // same code and share the tilt.
    auto eye = [&](float ex) {
        c.Fill(Rotated([=](float x, float y) { return Ellipse(x, y, ex, cy - 8, 6.5f, 9); }, cx, cy, tilt),
               Solid{kInkBrown}, all);
        c.Fill(Rotated([=](float x, float y) { return Circle(x, y, ex - 2, cy - 11, 2.2f); }, cx, cy, tilt),
               Solid{kWhite}, all);
    };
    eye(cx - 19);
    if (winking)
        Stroke(c,
               Rotated([=](float x, float y) { return Arc(x, y, cx + 19, cy - 5, 9, -Pi + 0.5f, -0.5f, 0); },
                       cx, cy, tilt),
               3.2f, kInkBrown);
    else
        eye(cx + 19);
    auto mouth = Rotated([=](float x, float y) { return OpenSmile(x, y, cx, cy + 9, 20); }, cx, cy, tilt);
    Inked(c, mouth, Solid{Rgba::Hex(0x7a1c10)}, kInkBrown, 2.2f);
    if (winking) {
        // The ellipse is cut flat at cy + 18, inside the mouth that spans cy + 9 to cy + 29, so
        // the tongue seems to come out of it and hangs over the lower lip.
        auto tongue = Rotated(
            [=](float x, float y) { return std::max(Ellipse(x, y, cx + 7, cy + 27, 8, 11), cy + 18 - y); },
            cx, cy, tilt);
        Inked(c, tongue, Solid{Rgba::Hex(0xff7088)}, Rgba::Hex(0xa8323e), 1.6f);
        Twinkle(c, cx + 44, cy - 32, f == 1 ? 9.f : 12.f, Rgba::Hex(0xfff3a0));
    }
}

using EmotionPaint = void (*)(Canvas& c, int frame);

// The emotions' painters by name, one for each of SocialKinds' emotions.
const std::map<std::string, EmotionPaint>& EmotionPainters() {
    // A function-local static is initialised once even when several painter threads arrive
    // together, and it is only read after that, so the lookups need no lock. The sticker and gift
    // tables work the same way.
    static const std::map<std::string, EmotionPaint> kPainters = {
        {"laugh", &EmotionLaugh}, {"cry", &EmotionCry},   {"angry", &EmotionAngry},   {"love", &EmotionLove},
        {"shock", &EmotionShock}, {"cool", &EmotionCool}, {"sleepy", &EmotionSleepy}, {"wink", &EmotionWink},
    };
    return kPainters;
}

} // namespace

// Returns false and leaves the canvas untouched for an unknown name. The frame must not be
// negative, since the painters use it, wrapped by a remainder, as an index into their tables.
bool SocialPainter::PaintEmotion(Canvas& c, const std::string& name, int frame) {
    const auto it = EmotionPainters().find(name);
    if (it == EmotionPainters().end()) return false;
    it->second(c, frame);
    return true;
}

// ---------------------------------------------------------------- stickers

namespace {

// A sticker cut out with a white margin round its outline.
template <class Sdf> void StickerBase(Canvas& c, const Sdf& outline, float margin = 7) {
    // Subtracting the margin grows the outline by that many pixels. The base has to be laid first
    // and its outline must take in every part of the sticker, or a part would stick out past the
    // white border.
    auto cut = [&](float x, float y) { return outline(x, y) - margin; };
    Shadow(c, cut, 4, 0.4f, 5);
    c.Fill(cut, Solid{kWhite}, Full(c), 1.2f);
}

void Baht(Canvas& c, float cx, float cy, float s, Rgba color) {
    // The sign is a union of strokes, so the crossings show no seams: a stem, three bars, two
    // right-hand half circles and a taller thin line through them. The upper bowl runs from cy -
    // 20 s to cy and the lower from cy to cy + 20 s, so they meet the ends of the bars.
    auto b = [=](float x, float y) {
        const float x0 = cx - 9 * s, w = 2.6f * s;
        float d = Segment(x, y, {x0, cy - 20 * s}, {x0, cy + 20 * s}, w);
        d = std::min(d, Segment(x, y, {x0, cy - 20 * s}, {cx + 1 * s, cy - 20 * s}, w));
        d = std::min(d, Segment(x, y, {x0, cy}, {cx + 3 * s, cy}, w));
        d = std::min(d, Segment(x, y, {x0, cy + 20 * s}, {cx + 3 * s, cy + 20 * s}, w));
        d = std::min(d, Arc(x, y, cx + 1 * s, cy - 10 * s, 10 * s, -Pi / 2, Pi / 2, w));
        d = std::min(d, Arc(x, y, cx + 3 * s, cy + 10 * s, 10 * s, -Pi / 2, Pi / 2, w));
        return std::min(d, Segment(x, y, {cx - 2 * s, cy - 27 * s}, {cx - 2 * s, cy + 27 * s}, 1.8f * s));
    };
    c.Fill(b, Solid{color}, Full(c));
}

// A coin lying flat: a darker copy 3 pixels lower is drawn first and its visible rim serves as the
// coin's thickness.
void StickerCoin(Canvas& c, float cx, float cy, float r) {
    auto disc = [=](float x, float y) { return Ellipse(x, y, cx, cy, r, r * 0.5f); };
    Inked(
        c, [=](float x, float y) { return Ellipse(x, y, cx, cy + 3, r, r * 0.5f); },
        Solid{Rgba::Hex(0xc58a10)}, Rgba::Hex(0x7a5206), 1.4f);
    Inked(c, disc, Linear{cx - r, cy - r, cx + r, cy + r, Rgba::Hex(0xfff0a0), Rgba::Hex(0xe0a423)},
          Rgba::Hex(0x7a5206), 1.4f);
}

void Word(Canvas& c, float cx, float cy, const Mask& word, const Mask& edge, Rgba top, Rgba bottom,
          Rgba ink) {
    // The mask's height is in device pixels while drawing uses design pixels, so it is divided by
    // the density. A mask 90 high at density 1.5 gives a half height of 30, and the gradient then
    // spans the letters exactly.
    const float half = word.Height / (2 * c.Density());
    // The layers go from back to front: a shadow made of the wide mask, the same mask in ink, the
    // word itself, then a gloss on its upper part. Drawing the ink after the word would hide the
    // letters.
    c.FillMask(edge, cx, cy + 3, Solid{Rgba{0, 0, 0, 0.35f}});
    c.FillMask(edge, cx, cy, Solid{ink});
    c.FillMask(word, cx, cy, Vertical(cy - half, cy + half, top, bottom));
    c.FillMask(word, cx, cy, [=](float, float y) {
        return y < cy - half * 0.15f ? Rgba{1, 1, 1, 0.3f} : Rgba{1, 1, 1, 0};
    });
}

// The two masks are unnamed because this picture has no word; they are there to match the
// StickerPaint signature.
void StickerThumbsup(Canvas& c, const Mask&, const Mask&) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const Bounds all = Full(c);
    auto fist = [=](float x, float y) { return RoundBox(x, y, cx + 4, cy + 20, 34, 30, 14); };
    auto thumb = [=](float x, float y) { return Segment(x, y, {cx - 16, cy + 4}, {cx - 8, cy - 42}, 13); };
    auto cuff = [=](float x, float y) { return RoundBox(x, y, cx + 46, cy + 20, 11, 34, 5); };
    StickerBase(c, [&](float x, float y) { return std::min({fist(x, y), thumb(x, y), cuff(x, y)}); });
    const Rgba skin0 = Rgba::Hex(0xffd766), skin1 = Rgba::Hex(0xf2a104), edge = Rgba::Hex(0x8a5200);
    // Fist and thumb are inked as one shape, so no border runs between them.
    Inked(
        c, [&](float x, float y) { return std::min(fist(x, y), thumb(x, y)); },
        Linear{cx - 40, cy - 50, cx + 30, cy + 50, skin0, skin1}, edge, 2.6f);
    c.Fill(
        [&](float x, float y) {
            // Three finger lines, clipped to 3 pixels inside the fist so they do not touch its
            // edge.
            float d = 1e9f;
            for (float fy : {8.f, 20.f, 32.f})
                d = std::min(d, Segment(x, y, {cx - 2, cy + fy}, {cx + 30, cy + fy}, 1.6f));
            return std::max(d, fist(x, y) + 3);
        },
        Solid{edge.WithAlpha(0.75f)}, all);
    // Painted after the fist, whose right end reaches 3 pixels under the cuff, so that no gap
    // opens between them.
    Inked(c, cuff, Vertical(cy - 14, cy + 54, Rgba::Hex(0x74c0fc), Rgba::Hex(0x1c6fd6)), Rgba::Hex(0x0b3d80),
          2.4f);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx - 18, cy - 26, 4, 9); },
           Solid{Rgba{1, 1, 1, 0.5f}}, all, 3);
    Twinkle(c, cx + 42, cy - 40, 11, Rgba::Hex(0xffe066));
    Twinkle(c, cx + 22, cy - 58, 6, Rgba::Hex(0xffe066));
}

void StickerHeart(Canvas& c, const Mask&, const Mask&) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const Bounds all = Full(c);
    // One shape serves both the white base and the red fill, which keeps the margin even if the
    // heart is moved or resized.
    auto h = [=](float x, float y) { return Heart(x, y, cx, cy + 6, 64); };
    StickerBase(c, h);
    Inked(c, h, Radial{cx - 18, cy - 20, 90, Rgba::Hex(0xff6b8b), Rgba::Hex(0xc2103a)}, Rgba::Hex(0x7a0622),
          2.6f);
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx - 22, cy - 20, 12, 7); },
           Solid{Rgba{1, 1, 1, 0.55f}}, all, 3);
    Twinkle(c, cx + 40, cy - 38, 12, kWhite);
    Twinkle(c, cx - 46, cy + 12, 7, Rgba::Hex(0xffe066));
}

void StickerFire(Canvas& c, const Mask&, const Mask&) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const Bounds all = Full(c);
    // A large drop with two smaller ones leaning outward, -28 degrees on the left and 30 on the
    // right. Each is turned about the centre of its own round end and evaluated at once at (x, y).
    auto flame = [=](float x, float y) {
        float d = Drop(x, y, cx, cy + 28, 36);
        d = std::min(d, Rotated([=](float u, float v) { return Drop(u, v, cx - 26, cy + 36, 18); }, cx - 26,
                                cy + 36, -28)(x, y));
        return std::min(d, Rotated([=](float u, float v) { return Drop(u, v, cx + 27, cy + 38, 16); },
                                   cx + 27, cy + 38, 30)(x, y));
    };
    StickerBase(c, flame);
    Inked(c, flame, Vertical(cy - 60, cy + 64, Rgba::Hex(0xff7b00), Rgba::Hex(0xe3170a)), Rgba::Hex(0x8a0c00),
          2.4f);
    // The inner flames are the same outline shrunk about a point near the bottom, 2 pixels above
    // the lowest edge. They therefore stay at the foot of the fire, and the outer colour shows
    // mostly at the top and sides.
    c.Fill(Scaled(flame, cx, cy + 62, 0.68f, 0.7f),
           Vertical(cy - 20, cy + 64, Rgba::Hex(0xffb700), Rgba::Hex(0xff7b00)), all);
    c.Fill(Scaled(flame, cx, cy + 62, 0.38f, 0.42f),
           Vertical(cy + 10, cy + 64, Rgba::Hex(0xfff3b0), Rgba::Hex(0xffd000)), all);
}

void StickerMoneybag(Canvas& c, const Mask&, const Mask&) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    // The round body, a neck that widens upward and the flat mouth are joined into one shape, so a
    // single ink line goes round the bag.
    auto bag = [=](float x, float y) {
        float d = Ellipse(x, y, cx, cy + 22, 46, 42);
        d = std::min(
            d,
            Polygon(x, y, {{cx - 15, cy - 10}, {cx + 15, cy - 10}, {cx + 28, cy - 42}, {cx - 28, cy - 42}}));
        return std::min(d, Ellipse(x, y, cx, cy - 44, 30, 7));
    };
    // The coins are represented here by two slightly larger ellipses. Moving the coins below means
    // moving these too, or the white margin no longer surrounds them.
    StickerBase(c, [&](float x, float y) {
        return std::min(
            {bag(x, y), Ellipse(x, y, cx + 46, cy + 50, 20, 12), Ellipse(x, y, cx - 48, cy + 54, 16, 10)});
    });
    Inked(c, bag, Radial{cx - 14, cy, 80, Rgba::Hex(0xe9bf6a), Rgba::Hex(0x9c6418)}, Rgba::Hex(0x5a3506),
          2.6f);
    Inked(
        c, [=](float x, float y) { return RoundBox(x, y, cx, cy - 14, 21, 5, 3); },
        Vertical(cy - 19, cy - 9, Rgba::Hex(0xff8787), Rgba::Hex(0xc92a2a)), Rgba::Hex(0x6b0b0b), 1.6f);
    Baht(c, cx, cy + 26, 1.05f, Rgba::Hex(0x2b6e1f));
    // The lower coin of the right-hand pair is drawn first, so the upper one rests on it.
    StickerCoin(c, cx + 46, cy + 46, 19);
    StickerCoin(c, cx + 42, cy + 36, 17);
    StickerCoin(c, cx - 48, cy + 50, 15);
    Twinkle(c, cx + 38, cy - 36, 10, Rgba::Hex(0xfff3a0));
}

void StickerCrown(Canvas& c, const Mask&, const Mask&) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    auto body = [=](float x, float y) {
        return Polygon(x, y,
                       {{cx - 50, cy + 24},
                        {cx - 58, cy - 28},
                        {cx - 27, cy - 2},
                        {cx, cy - 44},
                        {cx + 27, cy - 2},
                        {cx + 58, cy - 28},
                        {cx + 50, cy + 24}});
    };
    // The band overlaps the crown's lower edge by 6 pixels, from cy + 18 to cy + 24, and is inked
    // last of the three so that it hides the join.
    auto band = [=](float x, float y) { return RoundBox(x, y, cx, cy + 30, 52, 12, 4); };
    auto tips = [=](float x, float y) {
        return std::min({Circle(x, y, cx - 58, cy - 30, 7), Circle(x, y, cx, cy - 47, 8),
                         Circle(x, y, cx + 58, cy - 30, 7)});
    };
    // The base follows the union of the three parts, tips included, while each part below gets an
    // ink edge of its own.
    StickerBase(c, [&](float x, float y) { return std::min({body(x, y), band(x, y), tips(x, y)}); });
    const Rgba gold0 = Rgba::Hex(0xfff0a0), gold1 = Rgba::Hex(0xe09a12), edge = Rgba::Hex(0x7a4b02);
    Inked(c, body, Vertical(cy - 44, cy + 24, gold0, gold1), edge, 2.4f);
    Inked(c, tips, Radial{cx, cy - 40, 70, gold0, gold1}, edge, 2);
    Inked(c, band, Vertical(cy + 18, cy + 42, Rgba::Hex(0xffd75e), Rgba::Hex(0xb8740a)), edge, 2.2f);
    const uint32_t gems[] = {0xe03131, 0x1c7ed6, 0x2f9e44};
    for (int i = 0; i < 3; ++i) {
        // Places the gems at -30, 0 and 30 from the middle of the band.
        const float gx = cx - 30 + i * 30.f;
        const Rgba g = Rgba::Hex(gems[i]);
        Inked(
            c, [=](float x, float y) { return Diamond(x, y, gx, cy + 30, 8, 8); },
            Vertical(cy + 22, cy + 38, Lighten(g, 0.4f), g), Darken(g, 0.5f), 1.3f);
    }
    Inked(
        c, [=](float x, float y) { return Circle(x, y, cx, cy + 6, 8); },
        Radial{cx - 3, cy + 3, 11, Rgba::Hex(0xff8fa3), Rgba::Hex(0xc2103a)}, Rgba::Hex(0x6b0b1e), 1.5f);
    Twinkle(c, cx - 30, cy - 14, 7, kWhite);
}

// The word stickers: a burst (or a badge) behind a bold word.
struct WordStyle {
    // The sticker table fills these fields by position, so a field added or moved here changes the
    // meaning of its lists. Points to Turn count only for a burst and stay 0 for a badge.
    bool Badge = false;
    int Points = 0; // the burst's
    float Outer = 0, Inner = 0, Turn = 0;
    Rgba Back0, Back1, Top, Bottom, Ink;
};

void WordSticker(Canvas& c, const WordStyle& k, const Mask& word, const Mask& wordEdge) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const bool badge = k.Badge;
    const Rgba back0 = k.Back0, back1 = k.Back1, ink = k.Ink, top = k.Top, bottom = k.Bottom;
    std::vector<P> burst;
    // Left empty for a badge. The shape below must then not call Polygon, which reads the first
    // corner without checking that there is one.
    if (!badge) burst = StarPoints(cx, cy, k.Outer, k.Inner, k.Points, k.Turn);
    auto shape = [&](float x, float y) {
        return badge ? RoundBox(x, y, cx, cy, 66, 44, 24) : Polygon(x, y, burst);
    };
    // A burst radius of 74 plus this margin of 6 comes to 80, half the 160 pixel canvas, so a
    // larger burst would be cut off at the border.
    StickerBase(c, shape, 6);
    Inked(c, shape, Radial{cx, cy - 10, 80, back0, back1}, Darken(back1, 0.45f), 2.4f);
    if (badge)
        Stroke(
            c, [=](float x, float y) { return RoundBox(x, y, cx, cy, 58, 36, 18); }, 2.2f,
            Rgba::Hex(0xffd43b));
    Word(c, cx, cy + 2, word, wordEdge, top, bottom, ink);
    Twinkle(c, cx + 48, cy - 40, 9, kWhite);
}

using StickerPaint = void (*)(Canvas& c, const Mask& word, const Mask& wordEdge);

// A sticker's painter and, for a word sticker, its word and the word's size
// (design pixels).
struct StickerArt {
    // A null Word marks a pure picture: AddJobs then renders no text, and the painter receives two
    // empty masks that it ignores. The pointer is not owned; the table below gives it string
    // literals, which last as long as the program.
    StickerPaint Paint = nullptr;
    const char* Word = nullptr;
    float WordSize = 0;
};

// The stickers' painters by name, one for each of SocialKinds' stickers; the
// word stickers get their word painted by ArtText.
const std::map<std::string, StickerArt>& StickerPainters() {
    // The word stickers use lambdas without captures, which convert to the plain function pointer
    // StickerArt holds. Their colours and burst shape stand here, next to the word they belong to.
    static const std::map<std::string, StickerArt> kPainters = {
        {"thumbsup", {&StickerThumbsup}},
        {"heart", {&StickerHeart}},
        {"fire", {&StickerFire}},
        {"moneybag", {&StickerMoneybag}},
        {"crown", {&StickerCrown}},
        {"555",
         {[](Canvas& c, const Mask& word, const Mask& wordEdge) {
              WordSticker(c,
                          {false, 12, 74, 56, 0, Rgba::Hex(0xfff3a0), Rgba::Hex(0xffa94d),
                           Rgba::Hex(0xffffff), Rgba::Hex(0xffd43b), Rgba::Hex(0xc92a2a)},
                          word, wordEdge);
          },
          "555", 58}},
        {"wow",
         {[](Canvas& c, const Mask& word, const Mask& wordEdge) {
              WordSticker(c,
                          {false, 10, 74, 50, 0.2f, Rgba::Hex(0xffc9de), Rgba::Hex(0xe64980),
                           Rgba::Hex(0xfffbe0), Rgba::Hex(0xffd43b), Rgba::Hex(0x5f0f40)},
                          word, wordEdge);
          },
          "WOW!", 34}},
        {"gg",
         {[](Canvas& c, const Mask& word, const Mask& wordEdge) {
              WordSticker(c,
                          {true, 0, 0, 0, 0, Rgba::Hex(0x74c0fc), Rgba::Hex(0x1864ab), Rgba::Hex(0xffffff),
                           Rgba::Hex(0xd0ebff), Rgba::Hex(0x0b2a5b)},
                          word, wordEdge);
          },
          "GG", 58}},
    };
    return kPainters;
}

} // namespace

// Returns false without drawing when the name is unknown. Both masks must have been rendered for
// this canvas's density, as Word converts their height with it.
bool SocialPainter::PaintSticker(Canvas& c, const std::string& name, const Mask& word, const Mask& wordEdge) {
    const auto it = StickerPainters().find(name);
    if (it == StickerPainters().end()) return false;
    it->second.Paint(c, word, wordEdge);
    return true;
}

// ---------------------------------------------------------------- gifts

namespace {

void Rose(Canvas& c, float cx, float cy, float s, float deg, float opacity) {
    // The parts go through this one rotation about (cx, cy), so the flower tilts as a whole. The
    // gradients are given in canvas coordinates and do not turn. Ink widths ignore the scale s.
    auto R = [=](auto sdf) { return Rotated(sdf, cx, cy, deg); };
    const Rgba green = Rgba::Hex(0x2f9e44), darkGreen = Rgba::Hex(0x1b5e20);
    Inked(c, R([=](float x, float y) {
              return Segment(x, y, {cx, cy + 8 * s}, {cx + 7 * s, cy + 50 * s}, 3.2f * s);
          }),
          Solid{green}, darkGreen, 1.2f, opacity);
    // Two circles of radius 12 s, shifted 7 s up and down, overlap in a pointed lens about 19.5 s
    // long and 10 s high. It is turned by -35 degrees about its own centre first and then with the
    // rose.
    auto leaf = [=](float x, float y) {
        const float lx = cx + 16 * s, ly = cy + 32 * s;
        return std::max(Circle(x, y, lx, ly - 7 * s, 12 * s), Circle(x, y, lx, ly + 7 * s, 12 * s));
    };
    Inked(c, R(Rotated(leaf, cx + 16 * s, cy + 32 * s, -35)),
          Vertical(cy + 22 * s, cy + 42 * s, Lighten(green, 0.3f), green), darkGreen, 1.2f, opacity);
    // Five circles 72 degrees apart, the first one at the top, form the outer petals. They are
    // drawn after the stem and cover its upper end.
    auto outer = [=](float x, float y) {
        float d = 1e9f;
        for (int i = 0; i < 5; ++i) {
            const float a = -Pi / 2 + i * 2 * Pi / 5;
            d = std::min(d,
                         Circle(x, y, cx + std::cos(a) * 12 * s, cy - 4 * s + std::sin(a) * 11 * s, 13 * s));
        }
        return d;
    };
    Shadow(c, R(outer), 3, 0.3f * opacity, 4);
    Inked(c, R(outer), Radial{cx, cy - 4 * s, 28 * s, Rgba::Hex(0xff4d5e), Rgba::Hex(0x9e0b1b)},
          Rgba::Hex(0x5c0410), 1.6f, opacity);
    Inked(c, R([=](float x, float y) { return Circle(x, y, cx, cy - 6 * s, 14 * s); }),
          Radial{cx - 3 * s, cy - 10 * s, 18 * s, Rgba::Hex(0xff6b6b), Rgba::Hex(0xc1121f)},
          Rgba::Hex(0x6a040f), 1.4f, opacity);
    c.Fill(R([=](float x, float y) { return Arc(x, y, cx, cy - 7 * s, 6 * s, 0.2f, 4.6f, 1.7f * s); }),
           Solid{Rgba::Hex(0x7a0610)}, Full(c), 1, opacity);
    c.Fill(R([=](float x, float y) { return Ellipse(x, y, cx - 6 * s, cy - 14 * s, 5 * s, 3 * s); }),
           Solid{Rgba{1, 1, 1, 0.45f}}, Full(c), 2, opacity);
}

// The half width is 0.55 of the half length. The petal turns about its own centre, so the caller's
// angle sets only its direction and not its place.
void Petal(Canvas& c, float px, float py, float len, float deg, float opacity) {
    auto p = Rotated([=](float x, float y) { return Ellipse(x, y, px, py, len, len * 0.55f); }, px, py, deg);
    Inked(c, p, Solid{Rgba::Hex(0xff6b7a)}, Rgba::Hex(0xa8102a), 1, opacity);
}

void Mug(Canvas& c, float cx, float cy, float s, float deg, bool flip, float opacity) {
    // Mirrors first when flip is set, then tilts, so deg means the same turn on screen for both
    // mugs. The pivot lies 10 s below cy, at the middle of the glass's height.
    auto F = [=](auto sdf) {
        return Rotated([=](float x, float y) { return sdf(flip ? 2 * cx - x : x, y); }, cx, cy + 10 * s, deg);
    };
    auto body =
        F([=](float x, float y) { return RoundBox(x, y, cx - 4 * s, cy + 10 * s, 22 * s, 27 * s, 6 * s); });
    auto handle = F([=](float x, float y) {
        return Arc(x, y, cx + 19 * s, cy + 10 * s, 12 * s, -Pi / 2 - 0.3f, Pi / 2 + 0.3f, 4 * s);
    });
    // The handle is drawn before the body, which hides its two ends. A joint shadow keeps the
    // handle's shadow from falling on the glass.
    Shadow(
        c, [&](float x, float y) { return std::min(body(x, y), handle(x, y)); }, 3, 0.3f * opacity, 4);
    Inked(c, handle, Solid{Rgba::Hex(0xe7eef5)}, Rgba::Hex(0x5c6b7a), 1.4f, opacity);
    Inked(c, body, Solid{Rgba::Hex(0xe7eef5)}, Rgba::Hex(0x5c6b7a), 1.4f, opacity);
    // The drink is the glass shrunk by 3.5 s, and what remains uncovered is the glass wall.
    c.Fill([&](float x, float y) { return body(x, y) + 3.5f * s; },
           Vertical(cy - 14 * s, cy + 36 * s, Rgba::Hex(0xffcf4d), Rgba::Hex(0xd9820f)), Full(c), 1, opacity);
    for (int i = 0; i < 5; ++i) {
        // The bubbles depend only on their index, so they stay at the same places in the glass in
        // every frame.
        const float bx = cx - 14 * s + Scatter(i, 3) * 20 * s, by = cy + 2 * s + Scatter(i, 7) * 28 * s;
        c.Fill(F([=](float x, float y) { return Circle(x, y, bx, by, 1.6f * s); }),
               Solid{Rgba{1, 1, 1, 0.65f}}, Full(c), 1, opacity);
    }
    c.Fill(F([=](float x, float y) {
               return RoundBox(x, y, cx - 17 * s, cy + 10 * s, 2.5f * s, 20 * s, 2.5f * s);
           }),
           Solid{Rgba{1, 1, 1, 0.5f}}, Full(c), 1.5f, opacity);
    // The froth is drawn last so that it covers the upper rim. The narrow box at the end is a run
    // of foam down the side.
    auto foam = F([=](float x, float y) {
        float d = RoundBox(x, y, cx - 4 * s, cy - 16 * s, 24 * s, 6 * s, 3 * s);
        d = std::min(d, Circle(x, y, cx - 20 * s, cy - 19 * s, 8 * s));
        d = std::min(d, Circle(x, y, cx - 8 * s, cy - 24 * s, 10 * s));
        d = std::min(d, Circle(x, y, cx + 6 * s, cy - 23 * s, 9 * s));
        d = std::min(d, Circle(x, y, cx + 15 * s, cy - 18 * s, 7 * s));
        return std::min(d, RoundBox(x, y, cx + 10 * s, cy - 8 * s, 3.5f * s, 7 * s, 3.5f * s));
    });
    Inked(c, foam, Vertical(cy - 34 * s, cy - 4 * s, Rgba::Hex(0xffffff), Rgba::Hex(0xefe4c4)),
          Rgba::Hex(0xa89a72), 1.3f, opacity);
}

void Foam(Canvas& c, float x0, float y0, float r, float opacity) {
    Inked(
        c, [=](float x, float y) { return Circle(x, y, x0, y0, r); }, Solid{Rgba::Hex(0xfffbf0)},
        Rgba::Hex(0xb8a878), 1, opacity);
}

// Built from the plate upward: lower tier, icing, sprinkles, upper tier, candles. The flame factor
// changes only the size of the flames and their glow.
void Cake(Canvas& c, float cx, float cy, float flame, float opacity) {
    Inked(
        c, [=](float x, float y) { return Ellipse(x, y, cx, cy + 36, 50, 9); },
        Vertical(cy + 28, cy + 45, Rgba::Hex(0xffffff), Rgba::Hex(0xc9d1dc)), Rgba::Hex(0x6c7a8c), 1.3f,
        opacity);
    auto bottom = [=](float x, float y) { return RoundBox(x, y, cx, cy + 20, 40, 16, 6); };
    Shadow(c, bottom, 3, 0.3f * opacity, 4);
    Inked(c, bottom, Vertical(cy + 4, cy + 36, Rgba::Hex(0xff9fb8), Rgba::Hex(0xd6336c)), Rgba::Hex(0x7a1237),
          1.6f, opacity);
    // A flat strip with seven round drips 11 pixels apart; every second one hangs 3 pixels lower.
    auto icing = [=](float x, float y) {
        float d = RoundBox(x, y, cx, cy + 7, 40, 4, 4);
        for (int i = 0; i < 7; ++i)
            d = std::min(d, Circle(x, y, cx - 33 + i * 11.f, cy + 10 + (i % 2) * 3.f, 4.5f));
        return d;
    };
    c.Fill(icing, Solid{Rgba::Hex(0xfff8f0)}, Full(c), 1, opacity);
    const uint32_t sprinkles[] = {0x4dabf7, 0xffd43b, 0x69db7c, 0xffffff, 0xb197fc};
    for (int i = 0; i < 9; ++i) {
        // Spreads the sprinkles up to 32 pixels to either side on the lower tier. Position and
        // angle use different salts, so they do not vary together.
        const float sx = cx - 32 + Scatter(i, 11) * 64, sy = cy + 18 + Scatter(i, 5) * 12;
        const float a = Scatter(i, 9) * Pi;
        c.Fill(
            [=](float x, float y) {
                return Segment(x, y, {sx - std::cos(a) * 3, sy - std::sin(a) * 3},
                               {sx + std::cos(a) * 3, sy + std::sin(a) * 3}, 1.3f);
            },
            Solid{Rgba::Hex(sprinkles[i % 5])}, Full(c), 1, opacity);
    }
    auto top = [=](float x, float y) { return RoundBox(x, y, cx, cy - 4, 30, 11, 6); };
    Inked(c, top, Vertical(cy - 15, cy + 7, Rgba::Hex(0xfff6dc), Rgba::Hex(0xf0cf8c)), Rgba::Hex(0x8a6a2a),
          1.5f, opacity);
    for (int i = 0; i < 3; ++i) {
        const float x0 = cx - 14 + i * 14.f;
        auto candle = [=](float x, float y) { return RoundBox(x, y, x0, cy - 24, 3, 9, 1.5f); };
        Inked(
            c, candle,
            [=](float x, float y) {
                // Slanted stripes 3 pixels high in alternating colours. The 100 keeps the argument
                // positive at the places the candles stand, as fmod of a negative value is below 3
                // throughout and would give a single colour.
                return std::fmod(y - x * 0.6f + 100, 6.f) < 3 ? Rgba::Hex(0x4dabf7) : Rgba::Hex(0xffffff);
            },
            Rgba::Hex(0x1c4f80), 1, opacity);
        // With a factor of 1 the flame's lower edge is at cy - 33, exactly the top of the candle;
        // a larger flame overlaps the candle slightly.
        const float fy = cy - 37, fr = 4 * flame;
        c.Fill([=](float x, float y) { return Circle(x, y, x0, fy - 2, 9 * flame); },
               Radial{x0, fy - 2, 9 * flame, Rgba::Hex(0xffe066, 0.5f), Rgba::Hex(0xffe066, 0)}, Full(c), 3,
               opacity);
        c.Fill([=](float x, float y) { return Drop(x, y, x0, fy, fr); },
               Vertical(fy - fr * 2.4f, fy + fr, Rgba::Hex(0xfff3b0), Rgba::Hex(0xff7b00)), Full(c), 1,
               opacity);
    }
}

void Confetti(Canvas& c, float cx, float cy, float spread, float fall, float opacity) {
    const uint32_t colours[] = {0xff6b6b, 0xffd43b, 0x4dabf7, 0x69db7c, 0xda77f2, 0xff922b};
    for (int i = 0; i < 16; ++i) {
        // Each scrap keeps its own direction and lies at 0.4 to 1 of the spread. With the same
        // index in every frame, the scraps appear to travel although the frames know nothing of
        // one another.
        const float a = Scatter(i, 21) * 2 * Pi, d = (0.4f + Scatter(i, 22) * 0.6f) * spread;
        // Every scrap falls at its own pace, by 0.6 to 1.6 times the common fall, and turns 4
        // degrees for each unit of it.
        const float px = cx + std::cos(a) * d,
                    py = cy + std::sin(a) * d * 0.8f + fall * (0.6f + Scatter(i, 23));
        const float turn = Scatter(i, 24) * 180 + fall * 4;
        auto bit =
            Rotated([=](float x, float y) { return RoundBox(x, y, px, py, 4.5f, 2.2f, 1); }, px, py, turn);
        c.Fill(bit, Solid{Rgba::Hex(colours[i % 6])}, Full(c), 1, opacity);
    }
}

float Lips(float x, float y, float cx, float cy, float s) {
    // Two side-by-side ellipses cut off just below the middle form the upper lip, and one wide
    // ellipse cut off at the middle the lower. The cuts overlap by 1 s, so no gap opens between
    // them. The final term takes a small circle out of the top to make the notch.
    const float upper = std::max(std::min(Ellipse(x, y, cx - 12 * s, cy - 2 * s, 17 * s, 10 * s),
                                          Ellipse(x, y, cx + 12 * s, cy - 2 * s, 17 * s, 10 * s)),
                                 y - (cy + 1 * s));
    const float lower = std::max(Ellipse(x, y, cx, cy + 1 * s, 28 * s, 14 * s), cy - y);
    return std::max(std::min(upper, lower), -Circle(x, y, cx, cy - 14 * s, 4 * s));
}

void Kiss(Canvas& c, float cx, float cy, float sx, float sy, float deg, float opacity) {
    // Enlarges both factors before anything uses them, so the callers' values, such as 1.28 and
    // 0.76, describe the squash and not the final size.
    sx *= 1.4f;
    sy *= 1.4f;
    // The lips are stretched along their own axes and only then tilted. The other way round, the
    // stretch would skew them.
    auto lips =
        Rotated(Scaled([=](float x, float y) { return Lips(x, y, cx, cy, 1); }, cx, cy, sx, sy), cx, cy, deg);
    Shadow(c, lips, 3, 0.3f * opacity, 4);
    Inked(c, lips, Vertical(cy - 14 * sy, cy + 16 * sy, Rgba::Hex(0xff5c7a), Rgba::Hex(0xb5173a)),
          Rgba::Hex(0x6a0a20), 1.6f, opacity);
    // The line between the lips is clipped by the finished lips shape less its 1.6 edge. That
    // shape is already tilted, and this combination is turned once more as a whole.
    c.Fill(Rotated(
               [=](float x, float y) {
                   return std::max(Segment(x, y, {cx - 26 * sx, cy}, {cx + 26 * sx, cy}, 1.3f),
                                   lips(x, y) + 1.6f);
               },
               cx, cy, deg),
           Solid{Rgba::Hex(0x6a0a20)}, Full(c), 1, opacity);
    c.Fill(
        Rotated([=](float x, float y) { return Ellipse(x, y, cx - 8 * sx, cy + 7 * sy, 7 * sx, 2.6f * sy); },
                cx, cy, deg),
        Solid{Rgba{1, 1, 1, 0.55f}}, Full(c), 1.5f, opacity);
    c.Fill(Rotated([=](float x, float y) { return Ellipse(x, y, cx + 11 * sx, cy - 6 * sy, 4 * sx, 2 * sy); },
                   cx, cy, deg),
           Solid{Rgba{1, 1, 1, 0.5f}}, Full(c), 1.5f, opacity);
}

// sx and sy squash the fruit, with r staying the nominal radius. deg turns only the crown of
// leaves, since an ellipse cannot show a spin; the highlight stays where the light is.
void Tomato(Canvas& c, float cx, float cy, float r, float deg, float sx, float sy, float opacity) {
    auto body = [=](float x, float y) { return Ellipse(x, y, cx, cy, r * sx, r * 0.9f * sy); };
    Shadow(c, body, 3, 0.3f * opacity, 4);
    Inked(c, body, Radial{cx - r * 0.3f, cy - r * 0.35f, r * 1.6f, Rgba::Hex(0xff7b6b), Rgba::Hex(0xb3141c)},
          Rgba::Hex(0x5c0a0a), 1.6f, opacity);
    c.Fill(
        [=](float x, float y) {
            return Ellipse(x, y, cx - r * 0.35f * sx, cy - r * 0.4f * sy, r * 0.3f * sx, r * 0.17f * sy);
        },
        Solid{Rgba{1, 1, 1, 0.5f}}, Full(c), 2.5f, opacity);
    // The crown is tied to the squashed height, so it sinks with the fruit when it hits.
    const float top = cy - r * 0.78f * sy;
    auto leaves = StarPoints(cx, top, r * 0.46f * sx, r * 0.16f, 5, deg * Pi / 180);
    Inked(
        c, [&](float x, float y) { return Polygon(x, y, leaves); }, Solid{Rgba::Hex(0x37b24d)},
        Rgba::Hex(0x1b5e20), 1.2f, opacity);
    Inked(
        c,
        [=](float x, float y) {
            return Segment(x, y, {cx, top}, {cx + 3, top - 8}, 2.2f);
        },
        Solid{Rgba::Hex(0x2b8a3e)}, Rgba::Hex(0x1b5e20), 0.9f, opacity);
}

void Splat(Canvas& c, float cx, float cy, float t, float opacity) {
    // t goes from 0 to 1 as the splash spreads: the middle grows from 36 x 26 to 42 x 30 and the
    // eight lobes move 8 pixels outward. The lobes' irregular places depend on their index alone,
    // so they do not jump between frames.
    auto blob = [=](float x, float y) {
        float d = Ellipse(x, y, cx, cy, 36 + t * 6, 26 + t * 4);
        for (int i = 0; i < 8; ++i) {
            const float a = i * Pi / 4 + Scatter(i, 31) * 0.5f, dist = 30 + Scatter(i, 32) * 14 + t * 8;
            d = std::min(d, Circle(x, y, cx + std::cos(a) * dist, cy + std::sin(a) * dist * 0.75f,
                                   6 + Scatter(i, 33) * 6));
        }
        for (int i = 0; i < 3; ++i) {
            // A drip's box is centred at half its length, which fixes its upper end at cy + 14
            // while the lower end runs down. Its length starts at 10 and grows by 18 to 32 pixels.
            const float dx = -20 + i * 18.f + Scatter(i, 34) * 6, len = 10 + t * (18 + Scatter(i, 35) * 14);
            d = std::min(d, RoundBox(x, y, cx + dx, cy + 18 + len / 2, 4.5f, len / 2 + 4, 4.5f));
        }
        return d;
    };
    Inked(c, blob, Radial{cx - 8, cy - 8, 60, Rgba::Hex(0xff5a4a), Rgba::Hex(0xb3141c)}, Rgba::Hex(0x6b0b0b),
          1.4f, opacity);
    for (int i = 0; i < 7; ++i) {
        // The seeds ignore t and stay in place while the pulp spreads beneath them.
        const float px = cx - 24 + Scatter(i, 41) * 48, py = cy - 14 + Scatter(i, 42) * 28;
        c.Fill(Rotated([=](float x, float y) { return Ellipse(x, y, px, py, 3.2f, 1.8f); }, px, py,
                       Scatter(i, 43) * 180),
               Solid{Rgba::Hex(0xffe8a3)}, Full(c), 1, opacity);
    }
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx - 12, cy - 10, 10, 5); },
           Solid{Rgba{1, 1, 1, 0.35f}}, Full(c), 3, opacity);
}

void Gem(Canvas& c, float cx, float cy, float s, int phase, float opacity) {
    const P L{cx - 42 * s, cy - 10 * s}, R{cx + 42 * s, cy - 10 * s}, TL{cx - 22 * s, cy - 32 * s},
        TR{cx + 22 * s, cy - 32 * s}, B{cx, cy + 40 * s}, ML{cx - 11 * s, cy - 10 * s},
        MR{cx + 11 * s, cy - 10 * s};
    // Three facets above the girdle, then three below it, each from left to right. The shades are
    // assigned in this order, so the two lists belong together.
    const std::vector<std::vector<P>> facets = {{L, TL, ML}, {TL, TR, MR, ML}, {TR, R, MR},
                                                {L, ML, B},  {ML, MR, B},      {MR, R, B}};
    const uint32_t shades[] = {0xd0f0ff, 0x74c8ff, 0x2f95e6, 0x1a5fb4, 0xa5dcff, 0x3aa0f0};
    auto outline = [=](float x, float y) { return Polygon(x, y, {L, TL, TR, R, B}); };
    c.Fill([&](float x, float y) { return outline(x, y) - 8 * s; },
           Radial{cx, cy, 60 * s, Rgba::Hex(0x9ad8ff, 0.5f), Rgba::Hex(0x9ad8ff, 0)}, Full(c), 6, opacity);
    Shadow(c, outline, 3, 0.3f * opacity, 4);
    // A dark layer under the facets. Each facet is shrunk by 1.1 pixels, which leaves this colour
    // as a line of about 2.2 between two neighbours.
    c.Fill(outline, Solid{Rgba::Hex(0x0b3d80)}, Full(c), 1, opacity);
    for (size_t i = 0; i < facets.size(); ++i) {
        const auto& v = facets[i];
        c.Fill([&](float x, float y) { return Polygon(x, y, v) + 1.1f; },
               Solid{Rgba::Hex(shades[(i + phase) % 6])}, Full(c), 1, opacity);
    }
    c.Fill(
        [=](float x, float y) {
            return Polygon(
                x, y, {{TL.X + 4 * s, TL.Y + 3 * s}, {TL.X + 16 * s, TL.Y + 3 * s}, {ML.X, ML.Y - 4 * s}});
        },
        Solid{Rgba{1, 1, 1, 0.55f}}, Full(c), 1, opacity);
}

// Where a gift's frame falls in its flight.
struct GiftMoment {
    // Flying and Landing are not both set, and when neither is, the gift is in its aftermath.
    // After stays 0 until then.
    int Frame = 0;
    bool Flying = false;  // before the impact
    bool Landing = false; // the impact's own frame
    float After = 0;      // how far into the aftermath (0 just after the impact, 1 at the end)
};

// The rose turns 12 degrees per frame in flight, starting at -25. On impact it stands upright and
// larger, and afterwards it shrinks and fades to just over half.
void GiftRose(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    if (flying) {
        for (int k = 0; k < 3; ++k)
            Twinkle(c, cx - 40 + k * 6.f, cy + 26 - k * 12.f, 4 + k * 1.5f, Rgba::Hex(0xffc9d6),
                    0.5f + k * 0.15f);
        Rose(c, cx, cy - 4, 0.95f, -25 + f * 12.f, 1);
    } else if (landing) {
        Rays(c, cx, cy - 6, 62, 12, Rgba::Hex(0xffe3ea, 0.95f), Rgba::Hex(0xff8fab, 0));
        for (int i = 0; i < 8; ++i) {
            const float a = i * Pi / 4;
            Petal(c, cx + std::cos(a) * 40, cy - 6 + std::sin(a) * 36, 7, a * 180 / Pi, 1);
        }
        Rose(c, cx, cy - 6, 1.1f, 0, 1);
    } else {
        for (int i = 0; i < 8; ++i) {
            // At t = 0 this gives the angles and the distance of 40 that the impact frame uses, so
            // the ring of petals carries on from there. It then widens to 60, turns, sinks by 10
            // and fades to 0.4.
            const float a = i * Pi / 4 + t * 0.6f, d = 40 + t * 20;
            Petal(c, cx + std::cos(a) * d, cy - 6 + std::sin(a) * d * 0.9f + t * 10, 7 - t * 2,
                  a * 180 / Pi + t * 90, 1 - t * 0.6f);
        }
        Rose(c, cx, cy - 4, 1.05f - t * 0.15f, 0, 1 - t * 0.45f);
        SmallHeart(c, cx - 30, cy - 18 - t * 28, 8, Rgba::Hex(0xff4d6d), 1 - t * 0.5f);
        SmallHeart(c, cx + 30, cy - 8 - t * 34, 7, Rgba::Hex(0xff6b8b), 1 - t * 0.5f);
    }
}

void GiftBeer(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    // Indexed by the frame without a remainder while the mug is flying. The table has five
    // entries, so GiftImpactFrame may be at most 5. The tables of the cake and the kiss carry the
    // same limit.
    static constexpr float kRock[] = {-14, -6, 4, 12, 6};
    if (flying) {
        Mug(c, cx + 2, cy - 2, 1, kRock[f], false, 1);
        Foam(c, cx - 34, cy - 20 + f * 2.f, 3.5f, 0.8f);
        Foam(c, cx - 44, cy - 8 + f * 2.f, 2.5f, 0.6f);
    } else {
        // From the clink on, the mugs move up to 8 pixels apart each and their tilt eases from 24
        // to 8 degrees. The right one is mirrored and tilts the opposite way.
        const float apart = landing ? 0 : t * 8;
        Rays(c, cx, cy - 30, 48, 10, Rgba::Hex(0xfff3b0, 0.95f), Rgba::Hex(0xffd43b, 0), landing ? 1 : 1 - t);
        Mug(c, cx - 22 - apart, cy + 2, 0.74f, 24 - apart * 2, false, 1);
        Mug(c, cx + 22 + apart, cy + 2, 0.74f, -24 + apart * 2, true, 1);
        // the froth jumps out of both glasses
        for (int i = 0; i < 8; ++i) {
            // Directions stay within 1.2 radians of straight up. The distance grows evenly with t
            // while the t * t term pulls the drops back down, 7.5 pixels at half time and 30 at
            // the end, so they follow an arc.
            const float a = -Pi / 2 + (Scatter(i, 51) - 0.5f) * 2.4f, d = 18 + Scatter(i, 52) * 16 + t * 22;
            Foam(c, cx + std::cos(a) * d, cy - 30 + std::sin(a) * d + t * t * 30, 3 + Scatter(i, 53) * 3,
                 landing ? 1 : 1 - t * 0.7f);
        }
        if (landing) Twinkle(c, cx, cy - 34, 12, kWhite);
    }
}

void GiftCake(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    static constexpr float kFlame[] = {1, 0.8f, 1.15f, 0.9f, 1.05f};
    if (flying) {
        // The cake hops up 2 pixels on odd frames while the table varies its candle flames.
        Cake(c, cx, cy + 2 + (f % 2 ? -2.f : 0.f), kFlame[f], 1);
    } else if (landing) {
        Rays(c, cx, cy - 8, 64, 14, Rgba::Hex(0xfff9db, 1), Rgba::Hex(0xffa8d2, 0));
        Confetti(c, cx, cy - 14, 50, 0, 1);
        Cake(c, cx, cy + 4, 1.2f, 1);
    } else {
        // Frames past the impact can run beyond the flame table, hence the remainder. The confetti
        // is drawn after the cake here and falls in front of it, while in the impact frame it
        // bursts out behind it.
        Cake(c, cx, cy + 4, kFlame[f % 5], 1);
        Confetti(c, cx, cy - 30, 50 + t * 10, t * 50, 1 - t * 0.3f);
    }
}

void GiftKiss(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    static constexpr float kPulse[] = {1, 1.1f, 1, 1.12f, 1.04f};
    if (flying) {
        SmallHeart(c, cx - 40, cy + 20 - f * 3.f, 6, Rgba::Hex(0xff8fab), 0.7f);
        Kiss(c, cx, cy, kPulse[f], kPulse[f], -10 + f * 4.f, 1);
    } else if (landing) {
        // The absolute value leaves an 8 pixel wide outline of a heart; the paler fill that
        // follows is a slightly smaller heart.
        c.Fill([=](float x, float y) { return std::fabs(Heart(x, y, cx, cy - 2, 52)) - 4; },
               Solid{Rgba::Hex(0xff6b8b, 0.85f)}, Full(c), 2);
        c.Fill([=](float x, float y) { return Heart(x, y, cx, cy - 2, 48); },
               Solid{Rgba::Hex(0xffc9d6, 0.6f)}, Full(c), 3);
        // Wider and flatter than in flight, as if the lips were pressed against something.
        Kiss(c, cx, cy, 1.28f, 0.76f, 0, 1);
        for (int i = 0; i < 6; ++i) {
            const float a = i * Pi / 3 + 0.3f;
            SmallHeart(c, cx + std::cos(a) * 46, cy + std::sin(a) * 40, 6, Rgba::Hex(0xff2e57), 1);
        }
    } else {
        // the lipstick print stays a moment; hearts drift up from it
        Kiss(c, cx, cy + 6, 1.05f, 0.9f, -8, 0.85f - t * 0.35f);
        // Each next heart is larger and climbs faster, by 26, 34 and 42 pixels over the aftermath.
        for (int i = 0; i < 3; ++i)
            SmallHeart(c, cx - 26 + i * 26.f, cy - 14 - t * (26 + i * 8.f), 7 + i, Rgba::Hex(0xff4d6d),
                       1 - t * 0.5f);
    }
}

void GiftTomato(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    if (flying) {
        // Shows the spin by 40 degrees per frame; only the leaves follow it.
        Tomato(c, cx, cy, 34, f * 40.f, 1, 1, 1);
    } else if (landing) {
        for (int i = 0; i < 8; ++i) {
            // Eight drops on a flattened ring, with radii of 5, 6 and 7 in turn so that they do
            // not look alike. The squashed tomato is painted over them.
            const float a = i * Pi / 4 + 0.2f;
            Inked(
                c,
                [=](float x, float y) {
                    return Circle(x, y, cx + std::cos(a) * 48, cy + 8 + std::sin(a) * 36, 5 + (i % 3));
                },
                Solid{Rgba::Hex(0xe03131)}, Rgba::Hex(0x6b0b0b), 1.2f);
        }
        Tomato(c, cx, cy + 10, 34, 0, 1.4f, 0.62f, 1);
    } else {
        Splat(c, cx, cy + 4, t, 0.95f - t * 0.35f);
    }
}

void GiftDiamond(Canvas& c, const GiftMoment& m) {
    const float cx = c.Width() / 2, cy = c.Height() / 2;
    const int f = m.Frame;
    const bool flying = m.Flying, landing = m.Landing;
    const float t = m.After;
    if (flying) {
        // The frame number serves as the phase, so the facets trade colours from frame to frame
        // and the stone glitters without moving.
        Gem(c, cx, cy, 0.9f, f, 1);
        Twinkle(c, cx - 22 + f * 10.f, cy - 26, 7, kWhite);
    } else if (landing) {
        Rays(c, cx, cy, 64, 16, Rgba::Hex(0xffffff, 1), Rgba::Hex(0x74c0fc, 0));
        Gem(c, cx, cy, 1.05f, 5, 1);
        Twinkle(c, cx, cy - 8, 18, kWhite);
    } else {
        Rays(c, cx, cy, 60 - t * 20, 16, Rgba::Hex(0xe7f5ff, 0.7f), Rgba::Hex(0x74c0fc, 0), 1 - t);
        Gem(c, cx, cy, 1, f, 1 - t * 0.35f);
        for (int i = 0; i < 6; ++i) {
            // Swings between 0 and 1. Each sparkle has its own offset, so they do not light up
            // together; the value drives size, 4 to 12, and opacity, 0.4 to 1, alike.
            const float pulse = 0.5f + 0.5f * std::sin(f * 1.7f + i * 2.1f);
            Twinkle(c, cx - 48 + Scatter(i, 61) * 96, cy - 48 + Scatter(i, 62) * 96, 4 + pulse * 8,
                    Rgba::Hex(0xe7f5ff), 0.4f + pulse * 0.6f);
        }
    }
}

using GiftPaint = void (*)(Canvas& c, const GiftMoment& m);

// The gifts' painters by name, one for each of SocialKinds' gifts.
const std::map<std::string, GiftPaint>& GiftPainters() {
    static const std::map<std::string, GiftPaint> kPainters = {
        {"rose", &GiftRose}, {"beer", &GiftBeer},     {"cake", &GiftCake},
        {"kiss", &GiftKiss}, {"tomato", &GiftTomato}, {"diamond", &GiftDiamond},
    };
    return kPainters;
}

} // namespace

// Turns a frame number into a moment of the flight, so the painters need not know how many frames
// there are. Returns false without drawing for an unknown name.
bool SocialPainter::PaintGift(Canvas& c, const std::string& name, int f, int frames) {
    const auto it = GiftPainters().find(name);
    if (it == GiftPainters().end()) return false;
    const int impact = SocialKinds::GiftImpactFrame;
    GiftMoment m;
    m.Frame = f;
    m.Flying = f < impact;
    m.Landing = f == impact;
    // Spreads the frames after the impact evenly up to 1 at the last one. If the impact were at 4
    // of 9 frames, frames 5 to 8 would get 0.25, 0.5, 0.75 and 1. The lower limit of 1 prevents a
    // division by zero when the impact is the last frame.
    m.After = f > impact
                  ? static_cast<float>(f - impact) / static_cast<float>(std::max(1, frames - 1 - impact))
                  : 0;
    it->second(c, m);
    return true;
}

// The closures hold copies of the name and frame, because they run long after these loops have
// ended. The text renderer is used only here and must not be captured.
void SocialPainter::AddJobs(ArtText& text, std::vector<ArtJob>& jobs) {
    constexpr float kDensity = 1.5f;
    // The faces and gifts are drawn at their design size: painted at the
    // window's scale.
    for (const auto& e : SocialKinds::Emotions())
        for (int f = 0; f < e.Frames; ++f) {
            jobs.push_back(
                {SocialKinds::EmotionFrame(e.Name, f), 128, 128, kDensity, {}, [name = e.Name, f](Canvas& c) {
                     PaintEmotion(c, name, f);
                 }});
            jobs.back().FollowsWindow = true;
        }
    for (const auto& s : SocialKinds::Stickers()) {
        // Shared pointers let copies of the job refer to the same two masks, and keep them alive
        // for as long as the sprite may have to be painted again. For a sticker without a word
        // they stay empty.
        auto word = std::make_shared<Mask>();
        auto edge = std::make_shared<Mask>();
        const auto art = StickerPainters().find(s.Name);
        if (art != StickerPainters().end() && art->second.Word) {
            // Text size is in device pixels: 58 design pixels at density 1.5 become 87, and the 4
            // pixel outline becomes 6. The masks fit this one density, and the stickers are not
            // marked to follow the window.
            const int px = static_cast<int>(art->second.WordSize * kDensity);
            *word = text.Render(art->second.Word, px, true);
            *edge = text.Render(art->second.Word, px, true, static_cast<int>(4 * kDensity));
        }
        jobs.push_back({SocialKinds::StickerSprite(s.Name),
                        160,
                        160,
                        kDensity,
                        {},
                        [name = s.Name, word, edge](Canvas& c) { PaintSticker(c, name, *word, *edge); }});
    }
    for (const auto& g : SocialKinds::Gifts())
        for (int f = 0; f < g.Frames; ++f) {
            jobs.push_back({SocialKinds::GiftFrame(g.Name, f),
                            128,
                            128,
                            kDensity,
                            {},
                            [name = g.Name, f, n = g.Frames](Canvas& c) { PaintGift(c, name, f, n); }});
            jobs.back().FollowsWindow = true;
        }
}

} // namespace App
