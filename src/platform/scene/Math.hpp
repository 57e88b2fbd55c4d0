// Small value types shared by the engine and the game: vectors and colours.
// Plain aggregates so they copy freely and never allocate.
#pragma once
#include <cmath>
#include <cstdint>

namespace pl {

// Plain value arithmetic for positions, scales, colours and boxes. Operators take and return
// copies and work component by component, and equality compares floats exactly, with no tolerance.
// Nothing clamps its input, so ranges are up to the caller.
struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Multiplies axis by axis, which is how a parent's scale reaches a child's offset: (2, 3, 1) *
    // (0.5, 2, 1) gives (1, 6, 1).
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    Vec2 xy() const { return {x, y}; }
    static Vec3 one() { return {1, 1, 1}; }
};

// t is not clamped, so a value past 1 overshoots: from 10 to 20 at 1.1 gives 21.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Colour with straight (not premultiplied) alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
    static Color rgb(uint32_t hex, float alpha = 1.0f) {
        // 0xff8000 gives r 1, g 128/255 (about 0.502) and b 0. Bits above the low 24 are ignored,
        // so alpha comes from the argument alone.
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Axis-aligned box in world (or canvas) units.
struct Bounds {
    Vec2 center, size;
    Vec2 min() const { return {center.x - size.x / 2, center.y - size.y / 2}; }
    Vec2 max() const { return {center.x + size.x / 2, center.y + size.y / 2}; }
    bool contains(Vec2 p) const {
        // All four edges count as inside, so touching boxes both contain their shared edge. A
        // negative size contains nothing.
        return p.x >= center.x - size.x / 2 && p.x <= center.x + size.x / 2 &&
               p.y >= center.y - size.y / 2 && p.y <= center.y + size.y / 2;
    }
};

} // namespace pl
