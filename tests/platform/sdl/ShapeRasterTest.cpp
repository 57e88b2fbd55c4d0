// Rounded rectangles as rasters: the inside is the fill itself, the outline its own colour,
// the corners cut away, and every pixel matches its mirror image, whichever way a row is
// worked out (the inside of a row takes a shortcut the rim does not).
#include "platform/sdl/ShapeRaster.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

using pl::Color;
using pl::ShapeRaster;

uint32_t at(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

uint32_t argb(Color c) {
    auto b = [](float v) { return uint32_t(v * 255.0f + 0.5f); };
    return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

TEST(ShapeRaster, RoundedRectInsideOutlineCornersAndMirrors) {
    const Color fill{0.2f, 0.6f, 0.4f, 1.0f}, faded{0.8f, 0.4f, 0.2f, 0.6f}, edge{1.0f, 1.0f, 0.0f, 1.0f};
    struct Case {
        const char* what;
        int w, h;
        float radius, outline;
        Color top, bottom;
    };
    const Case cases[] = {
        {"square corners", 40, 30, 0.0f, 0.0f, fill, fill},
        {"round corners", 41, 31, 9.5f, 0.0f, fill, fill},
        {"outlined", 60, 44, 12.0f, 3.0f, fill, fill},
        {"half transparent", 33, 50, 7.0f, 2.0f, faded, faded},
        {"pill", 80, 24, 12.0f, 0.0f, fill, fill},
        {"circle", 48, 48, 24.0f, 0.0f, faded, faded},
        {"gradient", 50, 40, 10.0f, 2.5f, fill, faded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = ShapeRaster::roundedRect(c.w, c.h, c.radius, c.outline, c.top, c.bottom, edge);
        ASSERT_NE(s, nullptr);
        const bool flat = c.top.a == c.bottom.a && c.top.r == c.bottom.r;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                ASSERT_EQ(at(s, x, y), at(s, c.w - 1 - x, y)) << x << "," << y;
                if (flat) {
                    ASSERT_EQ(at(s, x, y), at(s, x, c.h - 1 - y)) << x << "," << y;
                }
            }
        const int mx = c.w / 2, my = c.h / 2;
        if (flat) {
            EXPECT_EQ(at(s, mx, my), argb(c.top));
        }
        // Where a side runs straight (not all corner), its middle pixel is wholly inside.
        const bool topStraight = 2 * c.radius + 2 < c.w, sideStraight = 2 * c.radius + 2 < c.h;
        const uint32_t rim = c.outline >= 1.0f ? argb(edge) : argb(c.top);
        if (c.outline >= 1.0f || flat) {
            if (topStraight) {
                EXPECT_EQ(at(s, mx, 0), rim);
            }
            if (sideStraight) {
                EXPECT_EQ(at(s, 0, my), rim);
            }
        }
        if (c.radius >= 4.0f) {
            EXPECT_EQ(at(s, 0, 0) >> 24, 0u) << "the corner is cut away";
        } else {
            EXPECT_EQ(at(s, 0, 0), at(s, mx, my)) << "a square corner is filled";
        }
        SDL_FreeSurface(s);
    }
}

TEST(ShapeRaster, GradientRowsRunFromTopToBottom) {
    const Color top{1.0f, 0.0f, 0.0f, 1.0f}, bottom{0.0f, 0.0f, 1.0f, 1.0f}, none{0, 0, 0, 0};
    SDL_Surface* s = ShapeRaster::roundedRect(30, 64, 6.0f, 0.0f, top, bottom, none);
    ASSERT_NE(s, nullptr);
    uint32_t lastRed = 256;
    for (int y = 0; y < 64; ++y) {
        const uint32_t p = at(s, 15, y), red = (p >> 16) & 0xff;
        EXPECT_EQ(p >> 24, 255u);
        EXPECT_LT(red, lastRed) << "row " << y;
        lastRed = red;
        // The whole inside of a row is one colour.
        for (int x = 6; x < 24; ++x) ASSERT_EQ(at(s, x, y), p) << x << "," << y;
    }
    SDL_FreeSurface(s);
}

} // namespace
