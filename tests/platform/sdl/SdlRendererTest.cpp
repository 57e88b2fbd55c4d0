// What the software renderer draws, read back from an offscreen canvas: lines are one even
// stroke at any slant, and a plain gradient panel comes out as its colours say.
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/sdl/OffscreenCanvas.hpp"

namespace {

using pl::Color;
using pl::DrawCmd;
using pl::DrawKind;
using pl::DrawList;
using pl::Vec2;

constexpr int kW = 540, kH = 960; // half the logical screen: 2 logical px per output px

uint32_t pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
}
int channel(uint32_t argb, int shift) { return int(argb >> shift & 0xff); }

TEST(SdlRenderer, TranslucentLinesAreOneEvenStrokeAtEverySlant) {
    pl::OffscreenCanvas canvas(std::make_shared<pl::FontLibrary>());
    const std::string none;
    for (float degrees : {0.0f, 17.0f, 33.0f, 45.0f, 61.0f, 90.0f, 128.0f}) {
        SCOPED_TRACE(degrees);
        DrawList list;
        list.clear = Color::rgb(0x202020);
        const float a = degrees * float(M_PI) / 180, len = 1400;
        const Vec2 mid{540, 960}, dir{std::cos(a), std::sin(a)};
        DrawCmd line;
        line.kind = DrawKind::Line;
        line.pos = mid - dir * (len / 2);
        line.pos2 = mid + dir * (len / 2);
        line.w = 40;
        line.color = Color{1.0f, 0.5f, 0.0f, 0.5f};
        list.cmds.push_back(line);
        SDL_Surface* s = canvas.render(list, kW, kH);
        ASSERT_NE(s, nullptr);
        // Along the middle of the body, away from the caps, every pixel is the same blend:
        // a seam where two triangles meet shows as a darker or doubled pixel.
        int lo = 255, hi = 0;
        const Vec2 from = (mid - dir * (len * 0.4f)) * 0.5f, to = (mid + dir * (len * 0.4f)) * 0.5f;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Vec2 q{x + 0.5f, y + 0.5f}, d = q - from;
                const float along = d.x * dir.x + d.y * dir.y, across = d.x * -dir.y + d.y * dir.x;
                if (along < 0 || along > distance(from, to) || std::fabs(across) > 6) continue;
                const int r = channel(pixel(s, x, y), 16);
                lo = std::min(lo, r);
                hi = std::max(hi, r);
            }
        EXPECT_LE(hi - lo, 2) << "the stroke is uneven (" << lo << ".." << hi << ")";
        EXPECT_NEAR((lo + hi) / 2, (255 + 0x20) / 2, 3);
    }
}

} // namespace
