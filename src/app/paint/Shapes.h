#pragma once
#include "app/paint/Canvas.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

// Signed distance functions (negative inside, in pixels) and paints for the
// procedural art. Coordinates are canvas pixels, y down.
namespace App::Shapes {

inline constexpr float Pi = std::numbers::pi_v<float>;

// The whole canvas, in pixels.
inline Bounds Full(const Canvas& c) {
    return {0, 0, static_cast<int>(std::ceil(c.Width())), static_cast<int>(std::ceil(c.Height()))};
}

// Evaluates sdf in a frame rotated by deg about (px, py).
template <class Sdf> auto Rotated(Sdf sdf, float px, float py, float deg) {
    const float a = deg * Pi / 180, cs = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - px, dy = y - py;
        return sdf(px + dx * cs + dy * sn, py - dx * sn + dy * cs);
    };
}

struct P {
    float X, Y;
};
inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
inline float Dot(P a, P b) {
    return a.X * b.X + a.Y * b.Y;
}

inline float Circle(float x, float y, float cx, float cy, float r) {
    return Len(x - cx, y - cy) - r;
}

// Rounded box centred at (cx, cy) with half extents (hw, hh) and corner radius r.
inline float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// Approximate ellipse distance, good for edges and soft shadows.
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k0 = Len(dx, dy);
    if (k0 < 1e-6f) return -std::min(rx, ry);
    const float k1 = Len(dx / rx, dy / ry);
    return k0 * (k0 - 1) / k1;
}

// Capsule from a to b with radius r.
inline float Segment(float x, float y, P a, P b, float r) {
    const float pax = x - a.X, pay = y - a.Y, bax = b.X - a.X, bay = b.Y - a.Y;
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay + 1e-9f), 0.f, 1.f);
    return Len(pax - bax * h, pay - bay * h) - r;
}

// Circular arc of radius R around (cx, cy), from angle a0 to a1 (radians,
// 0 = right, growing clockwise on screen), stroke half-width w.
inline float Arc(float x, float y, float cx, float cy, float R, float a0, float a1, float w) {
    float a = std::atan2(y - cy, x - cx);
    const float mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
    float d = a - mid;
    while (d > 3.14159265f)
        d -= 6.2831853f;
    while (d < -3.14159265f)
        d += 6.2831853f;
    if (std::fabs(d) <= half) return std::fabs(Len(x - cx, y - cy) - R) - w;
    const float e = d > 0 ? a1 : a0;
    return Len(x - (cx + R * std::cos(e)), y - (cy + R * std::sin(e))) - w;
}

// Convex or concave polygon (even-odd inside test).
inline float Polygon(float x, float y, const P* v, size_t n) {
    float d = Dot({x - v[0].X, y - v[0].Y}, {x - v[0].X, y - v[0].Y});
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const P e{v[j].X - v[i].X, v[j].Y - v[i].Y};
        const P w{x - v[i].X, y - v[i].Y};
        const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
        const P b{w.X - e.X * h, w.Y - e.Y * h};
        d = std::min(d, Dot(b, b));
        const bool c1 = y >= v[i].Y, c2 = y<v[j].Y, c3 = e.X * w.Y> e.Y * w.X;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
inline float Polygon(float x, float y, std::initializer_list<P> v) {
    return Polygon(x, y, v.begin(), v.size());
}
inline float Polygon(float x, float y, const std::vector<P>& v) {
    return Polygon(x, y, v.data(), v.size());
}

// Heart of height ~1.2*size with its tip at (cx, tipY) pointing down (or up).
inline float Heart(float x, float y, float cx, float cy, float size, bool pointUp = false) {
    // unit heart: tip at origin, lobes up to y ~ 1.1 (y up)
    float px = std::fabs(x - cx) / size;
    float py = (pointUp ? (y - cy) : (cy - y)) / size + 0.55f;
    float d;
    if (py + px > 1.0f) {
        d = Len(px - 0.25f, py - 0.75f) - 0.35355339f;
    } else {
        const float m = 0.5f * std::max(px + py, 0.f);
        const float d1 = (px) * (px) + (py - 1) * (py - 1);
        const float d2 = (px - m) * (px - m) + (py - m) * (py - m);
        d = std::sqrt(std::min(d1, d2)) * (px - py > 0 ? 1.f : -1.f);
    }
    return d * size;
}

inline float Diamond(float x, float y, float cx, float cy, float hw, float hh) {
    // exact rhombus distance
    const float px = std::fabs(x - cx), py = std::fabs(y - cy);
    const float bx = hw, by = hh;
    const float ndot = bx * (bx - 2 * px) - by * (by - 2 * py);
    const float h = std::clamp(ndot / (bx * bx + by * by), -1.f, 1.f);
    const float dx = px - 0.5f * bx * (1 - h), dy = py - 0.5f * by * (1 + h);
    return Len(dx, dy) * ((px * by + py * bx - bx * by) > 0 ? 1.f : -1.f);
}

inline float Spade(float x, float y, float cx, float cy, float s) {
    const float body = Heart(x, y, cx, cy - 0.12f * s, s, true);
    const float stem = Polygon(x, y,
                               {{cx - 0.06f * s, cy + 0.2f * s},
                                {cx + 0.06f * s, cy + 0.2f * s},
                                {cx + 0.3f * s, cy + 0.62f * s},
                                {cx - 0.3f * s, cy + 0.62f * s}});
    return std::min(body, stem);
}

inline float Club(float x, float y, float cx, float cy, float s) {
    const float r = 0.27f * s;
    float d = Circle(x, y, cx, cy - 0.3f * s, r);
    d = std::min(d, Circle(x, y, cx - 0.29f * s, cy + 0.08f * s, r));
    d = std::min(d, Circle(x, y, cx + 0.29f * s, cy + 0.08f * s, r));
    d = std::min(d, Circle(x, y, cx, cy, 0.14f * s));
    const float stem = Polygon(x, y,
                               {{cx - 0.06f * s, cy + 0.05f * s},
                                {cx + 0.06f * s, cy + 0.05f * s},
                                {cx + 0.28f * s, cy + 0.62f * s},
                                {cx - 0.28f * s, cy + 0.62f * s}});
    return std::min(d, stem);
}

// Suits: 0 spades, 1 hearts, 2 diamonds, 3 clubs; s is about half the height.
inline float Suit(int suit, float x, float y, float cx, float cy, float s) {
    switch (suit) {
    case 0:
        return Spade(x, y, cx, cy, s);
    case 1:
        return Heart(x, y, cx, cy, s);
    case 2:
        return Diamond(x, y, cx, cy, 0.72f * s, s);
    default:
        return Club(x, y, cx, cy, s);
    }
}

// --- paints ---
struct Solid {
    Rgba C;
    Rgba operator()(float, float) const { return C; }
};

struct Linear {
    float X0, Y0, X1, Y1;
    Rgba C0, C1;
    Rgba operator()(float x, float y) const {
        const float dx = X1 - X0, dy = Y1 - Y0;
        const float t = ((x - X0) * dx + (y - Y0) * dy) / (dx * dx + dy * dy + 1e-9f);
        return Mix(C0, C1, t);
    }
};
inline Linear Vertical(float y0, float y1, Rgba top, Rgba bottom) {
    return {0, y0, 0, y1, top, bottom};
}

struct Radial {
    float Cx, Cy, R;
    Rgba Inner, Outer;
    Rgba operator()(float x, float y) const { return Mix(Inner, Outer, Len(x - Cx, y - Cy) / R); }
};

} // namespace App::Shapes
