// Antialiased built-in pictures and rounded rectangles, drawn in code into surfaces.
// Coverage comes from signed distances (exact at edges) so every size stays smooth.
#include "platform/sdl/ShapeRaster.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pl {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Surface* newSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

uint32_t* row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }
const uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
uint32_t white(float coverage) { return (uint32_t(byte(coverage)) << 24) | 0xffffffu; }
// The hypotenuse worked in double and rounded once: for finite sides the very float std::hypot
// gives, without the library call (this runs for every rim pixel of every rect).
float rimDistance(float x, float y) { return float(std::sqrt(double(x) * x + double(y) * y)); }
float coverageOf(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Signed distance (pixels, negative inside) from p to a closed polygon.
float polygonDistance(const std::vector<Vec2>& poly, Vec2 p) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[j], b = poly[i];
        const Vec2 e = b - a, w = p - a;
        const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const Vec2 d = w - e * t;
        best = std::min(best, d.x * d.x + d.y * d.y);
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x) inside = !inside;
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
}

void fillPolygon(SDL_Surface* s, const std::vector<Vec2>& poly, float rounding) {
    for (int y = 0; y < s->h; ++y) {
        uint32_t* out = row(s, y);
        for (int x = 0; x < s->w; ++x)
            out[x] = white(coverageOf(polygonDistance(poly, {x + 0.5f, y + 0.5f}) - rounding));
    }
}

// Five points up; inner radius half the outer for a friendly, chubby star.
std::vector<Vec2> starPolygon(float size, float rounding) {
    std::vector<Vec2> p;
    const float outer = size * 0.5f - rounding - 0.5f, inner = outer * 0.5f;
    const Vec2 c{size * 0.5f, size * 0.53f};
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / 5;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// The classic parametric heart, fitted into the square with a small margin.
std::vector<Vec2> heartPolygon(float size) {
    std::vector<Vec2> p;
    const int n = 96;
    const float k = (size - 2.0f) / 34.0f; // curve spans x in [-16, 16], y in [-17, 12]
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * i / n;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({size * 0.5f + x * k, size * 0.5f - (y + 2.5f) * k});
    }
    return p;
}

} // namespace

ShapeRaster::Shape ShapeRaster::parse(std::string_view name) {
    if (name == "@circle") return Shape::Circle;
    if (name == "@ring") return Shape::Ring;
    if (name == "@star") return Shape::Star;
    if (name == "@square") return Shape::Square;
    if (name == "@heart") return Shape::Heart;
    return Shape::None;
}

SDL_Surface* ShapeRaster::shape(Shape shape, int size) {
    SDL_Surface* s = newSurface(size, size);
    if (!s) return nullptr;
    const float c = size * 0.5f, radius = size * 0.5f - 0.5f;
    switch (shape) {
    case Shape::Circle:
    case Shape::Ring:
        for (int y = 0; y < size; ++y) {
            uint32_t* out = row(s, y);
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - radius;
                const float ring = std::abs(d + size * 0.07f) - size * 0.07f;
                out[x] = white(coverageOf(shape == Shape::Circle ? d : ring));
            }
        }
        break;
    case Shape::Square: SDL_FillRect(s, nullptr, 0xffffffffu); break;
    case Shape::Star: fillPolygon(s, starPolygon(float(size), size * 0.04f), size * 0.04f); break;
    case Shape::Heart: fillPolygon(s, heartPolygon(float(size)), 0.0f); break;
    case Shape::None: break;
    }
    return s;
}

SDL_Surface* ShapeRaster::roundedRect(int w, int h, float radius, float outlineWidth, Color top, Color bottom,
                                      Color outline) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float hx = w * 0.5f, hy = h * 0.5f;
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? (y + 0.5f) / h : 0.0f;
        const Color fill{lerp(top.r, bottom.r, t), lerp(top.g, bottom.g, t), lerp(top.b, bottom.b, t),
                         lerp(top.a, bottom.a, t)};
        // Blend outline into fill in premultiplied space, then apply the edge coverage.
        auto shade = [&](float cover, float inner) -> uint32_t {
            const float a = lerp(outline.a, fill.a, inner);
            const float pr = lerp(outline.r * outline.a, fill.r * fill.a, inner);
            const float pg = lerp(outline.g * outline.a, fill.g * fill.a, inner);
            const float pb = lerp(outline.b * outline.a, fill.b * fill.a, inner);
            if (a <= 0) return 0;
            return (uint32_t(byte(a * cover)) << 24) | (uint32_t(byte(pr / a)) << 16) | (uint32_t(byte(pg / a)) << 8) |
                   byte(pb / a);
        };
        // Pixels wholly inside the fill and clear of the outline are alike along a row: the
        // rect's area costs one shade per row, only its rim a distance and a shade per pixel.
        uint32_t solid = 0;
        bool solidKnown = false;
        const float qy = std::abs(y + 0.5f - hy) - (hy - radius);
        uint32_t* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            // Rounded-box distance: exact at the straight sides and around the corners.
            const float qx = std::abs(x + 0.5f - hx) - (hx - radius);
            const float d = qx <= 0 && qy <= 0 ? std::max(qx, qy) - radius
                                               : rimDistance(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                                     std::min(std::max(qx, qy), 0.0f) - radius;
            const float cover = coverageOf(d);
            if (cover <= 0) continue;
            const float inner = outlineWidth > 0 ? coverageOf(d + outlineWidth) : 1.0f;
            if (cover == 1.0f && inner == 1.0f) {
                if (!solidKnown) solid = shade(1.0f, 1.0f), solidKnown = true;
                out[x] = solid;
            } else {
                out[x] = shade(cover, inner);
            }
        }
    }
    return s;
}

SDL_Surface* ShapeRaster::halve(const SDL_Surface* src) {
    const int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        const uint32_t* r0 = row(src, std::min(2 * y, src->h - 1));
        const uint32_t* r1 = row(src, std::min(2 * y + 1, src->h - 1));
        uint32_t* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src->w - 1), x1 = std::min(2 * x + 1, src->w - 1);
            const std::array<uint32_t, 4> px{r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (uint32_t p : px) {
                const uint32_t pa = p >> 24;
                a += pa;
                r += ((p >> 16) & 0xff) * pa;
                g += ((p >> 8) & 0xff) * pa;
                b += (p & 0xff) * pa;
            }
            if (a == 0) continue;
            out[x] = ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return s;
}

} // namespace pl
