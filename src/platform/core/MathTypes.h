/*
 * Does its arithmetic on plain values that are passed and returned by copy, with no state shared
 * between calls. FromAngle and ToAngle link directions to rotations and undo each other for unit
 * vectors, up to whole turns. Blends come in a form that clamps t to 0..1, and for vectors and
 * floats also in one that extrapolates. Range limits are mostly left to the caller, as
 * constructors store what they are given.
 */
#pragma once
// Small value types shared by the whole game: 2D vectors, colours and the float helpers that game code
// reaches for every frame. Angles are degrees about the z axis, 0 pointing up, growing anticlockwise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both floats; for computed positions, test a small Distance instead.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths: to test for a distance under 5, compare
    // with 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector, or zero for a (near) zero vector.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Goes past the ends: from x = 0 to x = 10, t = 1.5 gives 15, where Lerp stops at 10.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d = target - current;
        const float m = d.magnitude();
        // Returning the target itself makes the last step land exactly, without overshoot. From
        // (0, 0) towards (3, 4) the distance is 5, so a maxDelta of 2 gives (1.2, 1.6). The zero
        // test matters for a negative maxDelta, which would otherwise divide by zero here.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // The direction an object rotated by `degrees` flies along (its local up axis).
    static Vector2 FromAngle(float degrees) {
        const float r = degrees * 0.017453292519943295f;
        // The sine is negated because angles grow anticlockwise from up: 90 degrees gives (-1, 0),
        // which is left, and ToAngle turns that back into 90.
        return {-std::sin(r), std::cos(r)};
    }
    // The rotation whose local up axis points along `dir`.
    static float ToAngle(Vector2 dir) { return std::atan2(-dir.x, dir.y) * 57.29577951308232f; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Channels run from 0 to 1, and a default colour is opaque white.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa" (the '#' is optional); false leaves `out` untouched.
    static bool TryParseHex(std::string_view hex, Color& out);
    static Color Lerp(Color a, Color b, float t);
    uint32_t ToRGBA8() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    // Points on any of the four edges count as inside, so two rectangles sharing an edge both
    // contain its points.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Strict comparisons: rectangles that merely touch do not overlap. One from x = 0 with width 2
    // and one starting at x = 2 give false.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. Reversed ends work too: a = 10, b = 0, v =
    // 2.5 gives -7.5 / -10 = 0.75.
    static constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // The shortest signed difference from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Repeat makes the difference non-negative first. From 350 to 10 it is -340, which wraps
        // to 20; from 10 to 350 it is 340, which the next line turns into -20. Exactly 180 stays
        // positive.
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, but never drops below
    // 0.000008, so values near zero can still match.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
    }
    // Zero counts as positive, so the result is never 0.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};
