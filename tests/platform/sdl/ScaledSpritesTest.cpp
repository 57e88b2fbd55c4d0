// Kept stretches of pictures on SDL's software renderer: drawn unscaled they give exactly the
// pixels of SDL's own scaled draw (tinted, faded, cut by the target's edge or a clip), and a
// copy is made only for a size asked for twice, replaced when the size moves, kept within
// the budget and dropped once unused.
#include "platform/sdl/ScaledSprites.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kW = 160, kH = 120;

// A software renderer on its own surface, filled with a pattern so blending shows.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void backdrop() {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (int y = 0; y < kH; y += 8)
            for (int x = 0; x < kW; x += 8) {
                SDL_SetRenderDrawColor(renderer, Uint8(x * 3), Uint8(y * 5), Uint8((x + y) * 7), 255);
                const SDL_Rect cell{x, y, 8, 8};
                SDL_RenderFillRect(renderer, &cell);
            }
    }
    std::vector<uint32_t> pixels() {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> out;
        for (int y = 0; y < kH; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            out.insert(out.end(), row, row + kW);
        }
        return out;
    }
};

// A picture with soft edges and every alpha, as the emoji are.
SDL_Texture* picture(SDL_Renderer* r, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = uint32_t((x * 255) / (w - 1) ^ (y * 37 & 0x3f)) & 0xff;
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                a << 24 | uint32_t(x * 7 & 0xff) << 16 | uint32_t(y * 11 & 0xff) << 8 | uint32_t((x ^ y) * 5 & 0xff);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TEST(ScaledSprites, AKeptStretchBlendsTheSamePixelsAsSdlsScaledDraw) {
    const struct {
        SDL_FRect at;
        SDL_Color tint;
        bool clip;
    } cases[] = {
        {{20.3f, 10.7f, 97.9f, 91.2f}, {255, 255, 255, 255}, false}, // grown, at fractional place and size
        {{40, 30, 23, 17}, {255, 255, 255, 255}, false},             // shrunk
        {{10, 5, 70, 60}, {255, 200, 0, 130}, false},                // tinted and faded
        {{-25.5f, 80, 90, 75}, {255, 255, 255, 255}, false},         // cut by the target's edges
        {{30, 20, 110, 90}, {120, 255, 255, 255}, true},             // cut by a clip, as a box repaint
    };
    const SDL_Rect clip{45, 25, 60, 50};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " " << c.at.w << "x" << c.at.h);
        // SDL's scaled draw, unclipped; the kept copy, clipped where the case says; the backdrop.
        std::vector<uint32_t> shots[3];
        for (int kept = 0; kept < 3; ++kept) {
            Target target;
            ASSERT_NE(target.renderer, nullptr);
            SDL_Texture* source = picture(target.renderer, 68, 64);
            ASSERT_NE(source, nullptr);
            pl::ScaledSprites scaled(target.renderer);
            target.backdrop();
            SDL_RenderSetClipRect(target.renderer, kept == 1 && c.clip ? &clip : nullptr);
            SDL_Texture* t = source;
            SDL_FRect at = c.at;
            if (kept == 1) {
                const int w = int(c.at.w), h = int(c.at.h);
                EXPECT_EQ(scaled.get(source, w, h, 1), nullptr); // asked once: not worth keeping yet
                t = scaled.get(source, w, h, 1);
                ASSERT_NE(t, nullptr);
                at.w = float(w);
                at.h = float(h);
            }
            SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(t, c.tint.a);
            if (kept < 2) SDL_RenderCopyF(target.renderer, t, nullptr, &at);
            shots[kept] = target.pixels();
            SDL_DestroyTexture(source);
        }
        // Under a clip the copy shows what the whole draw shows there (SDL's own clipped
        // stretch samples the cut source anew, a texel off at the cut).
        int off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = !c.clip || (x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h);
                const size_t i = size_t(y) * kW + size_t(x);
                off += shots[1][i] != shots[inside ? 0 : 2][i];
            }
        EXPECT_EQ(off, 0) << "pixels that differ from SDL's own scaled draw";
    }
}

TEST(ScaledSprites, KeepsOneCopyPerPictureForASizeAskedForTwiceWithinTheBudget) {
    Target target;
    ASSERT_NE(target.renderer, nullptr);
    SDL_Texture* a = picture(target.renderer, 68, 64);
    SDL_Texture* b = picture(target.renderer, 68, 64);
    pl::ScaledSprites scaled(target.renderer);

    EXPECT_EQ(scaled.get(a, 90, 80, 1), nullptr);
    SDL_Texture* first = scaled.get(a, 90, 80, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scaled.get(a, 90, 80, 3), first);
    EXPECT_EQ(scaled.bytes(), size_t(90 * 80 * 4));
    // A tween moves the size on: the old copy goes at once, the new size waits for a second ask.
    EXPECT_EQ(scaled.get(a, 91, 81, 4), nullptr);
    EXPECT_EQ(scaled.bytes(), 0u);
    EXPECT_NE(scaled.get(a, 91, 81, 5), nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(scaled.get(a, 91, 81, 5), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 91);
    EXPECT_EQ(h, 81);

    // Nothing is kept that would pass the budget.
    const int side = 1024; // 4 MiB
    EXPECT_EQ(scaled.get(b, side, side, 6), nullptr);
    EXPECT_EQ(scaled.get(b, side, side, 6), nullptr);
    EXPECT_EQ(scaled.bytes(), size_t(91 * 81 * 4));

    // Unused copies are dropped after maxAge frames; used ones stay.
    EXPECT_EQ(scaled.evict(5 + 10, 10), 0u);
    EXPECT_EQ(scaled.evict(5 + 11, 10), 1u);
    EXPECT_EQ(scaled.bytes(), 0u);
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
}

} // namespace
