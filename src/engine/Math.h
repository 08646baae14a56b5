#pragma once
#include <cmath>
#include <cstdint>

namespace Engine {

// Screen space is y-up with the origin at the centre of the 1280x720 design area.
struct Vec2 {
    float X = 0, Y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : X(x), Y(y) {}
    constexpr Vec2 operator+(Vec2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vec2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(X * X + Y * Y); }
};

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Colour channels 0..1, as the game's data gives them.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : R(r), G(g), B(b), A(a) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(uint32_t hex, float a = 1) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, a};
    }
};

// 2D affine transform: translation, rotation (degrees, counter-clockwise) and scale.
struct Transform2 {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0; // x' = A x + C y + Tx ; y' = B x + D y + Ty

    static Transform2 Make(Vec2 pos, float rotDeg, Vec2 scale) {
        const float r = rotDeg * 3.14159265358979f / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        return {c * scale.X, s * scale.X, -s * scale.Y, c * scale.Y, pos.X, pos.Y};
    }
    Transform2 operator*(const Transform2& o) const { // this applied after o
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    Vec2 Apply(Vec2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
    Transform2 Inverse() const {
        const float det = A * D - B * C;
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = D / det, ib = -B / det, ic = -C / det, id = A / det;
        return {ia, ib, ic, id, -(ia * Tx + ic * Ty), -(ib * Tx + id * Ty)};
    }
    float RotationDeg() const { return std::atan2(B, A) * 180.f / 3.14159265358979f; }
    Vec2 ScaleXY() const { return {std::sqrt(A * A + B * B), std::sqrt(C * C + D * D)}; }
};

} // namespace Engine
