// What the software renderer draws, read back from an offscreen canvas: lines are one even
// stroke at any slant and the same drawn band by band as in one pass, a plain gradient panel
// comes out as its colours say, a target that keeps its pixels, repainted only where frames
// differ, shows what a whole repaint shows and leaves alone a picture whose whole pixels
// stay, confetti of mixed opacity lands in draw order, cached art follows what is on screen,
// and a rounded panel drawn from its cached pieces comes out as its whole raster.
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/ShapeRaster.hpp"

namespace {

using pl::Color;
using pl::DrawCmd;
using pl::DrawKind;
using pl::DrawList;
using pl::Vec2;

constexpr int kW = 540, kH = 960; // half the logical screen: 2 logical px per output px

// A screen-sized surface and a software renderer drawing into it, freed together.
struct SoftwareScreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SoftwareScreen() = default;
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;
    ~SoftwareScreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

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

// A frame of the board's kinds of commands; `step` moves, adds, drops and recolours some.
// The backdrop spans `backWidth` of the 1080 logical columns; the clear shows beside it.
DrawList boardFrame(int step, const std::vector<std::string>& names, float backWidth) {
    DrawList list;
    list.clear = Color::rgb(0x101830);
    auto add = [&](DrawKind kind, Vec2 pos, float w, float h, Color color, const std::string* text = nullptr) -> DrawCmd& {
        DrawCmd c;
        c.kind = kind;
        c.pos = pos;
        c.w = w;
        c.h = h;
        c.color = c.color2 = color;
        c.text = text;
        list.cmds.push_back(c);
        return list.cmds.back();
    };
    DrawCmd& back = add(DrawKind::Rect, {540, 960}, backWidth, 1920, Color::rgb(0x3040a0));
    back.color2 = Color::rgb(0x20a0e0);
    for (int i = 0; i < 6; ++i) // pictures on discs; one grows from step 2
        add(DrawKind::Sprite, {200.0f + 340 * (i % 3), 500.0f + 400 * (i / 3)}, i == 4 && step >= 2 ? 300 : 240,
            i == 4 && step >= 2 ? 300 : 240, Color::rgb(0xffc800), &names[0]);
    DrawCmd& line = add(DrawKind::Line, {200, 500}, 30, 0, Color{1, 0.8f, 0, 0.9f});
    line.pos2 = {540.0f + 60 * step, 900.0f - 40 * step}; // the dragged end
    if (step != 3) add(DrawKind::Text, {540, 200}, 600, 100, Color::rgb(0x202020), &names[1]).textSize = 64;
    DrawCmd& panel = add(DrawKind::Rect, {540, 1650}, 500, 160, step == 4 ? Color::rgb(0xe04080) : Color::rgb(0x40c080));
    panel.radius = 40;
    panel.outline = Color::white();
    panel.outlineWidth = 6;
    if (step >= 1) // a burst: more confetti than the region keeps boxes, turning as it flies
        for (int i = 0; i < 40 + 10 * step; ++i) {
            const float a = i * 2.4f;
            DrawCmd& bit = add(DrawKind::Sprite, {540 + (120 + 35.0f * step) * std::cos(a) * (1 + i % 5),
                                                  1200 + (90 + 30.0f * step) * std::sin(a) * (1 + i % 4)},
                               36, 36, Color{1, float(i % 7) / 7, float(i % 3) / 3, 1}, &names[i % 2 ? 2 : 3]);
            bit.rotation = 15.0f * (i + step);
        }
    return list;
}

TEST(SdlRenderer, RepaintingOnlyWhatChangedShowsWhatAWholeRepaintShows) {
    auto fonts = std::make_shared<pl::FontLibrary>();
    // A screen-wide backdrop stands in for the clear; a narrower one leaves strips where
    // confetti flies over the clear alone.
    for (float backWidth : {1080.0f, 900.0f}) {
    SCOPED_TRACE(backWidth);
    SoftwareScreen screen;
    ASSERT_NE(screen.renderer, nullptr);
    SDL_Surface* kept = screen.surface;
    SDL_Renderer* target = screen.renderer;
    {
        pl::SdlRenderer retained(target, fonts);
        retained.setRetained(true);
        pl::OffscreenCanvas whole(fonts);
        const std::vector<std::string> names{"@circle", "Level 15", "@square", "@star"};
        // Each step changes something (growing, a line's end, a label gone and back, a burst
        // spreading, a colour); the last steps repeat a frame and then go back to the first.
        for (int step : {0, 1, 2, 3, 4, 4, 0}) {
            SCOPED_TRACE(step);
            const DrawList frame = boardFrame(step, names, backWidth);
            retained.draw(frame);
            SDL_RenderFlush(target);
            SDL_Surface* ref = whole.render(frame, kW, kH);
            ASSERT_NE(ref, nullptr);
            int worst = 0, off = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t p = pixel(kept, x, y), q = pixel(ref, x, y);
                    int d = 0;
                    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(channel(p, shift) - channel(q, shift)));
                    worst = std::max(worst, d);
                    off += d > 2;
                }
            // A stale picture or a hole left by a moved one differs by far more than this
            // and over thousands of pixels; a stretched picture cut at a box edge may sample
            // its neighbouring texel there.
            EXPECT_LE(worst, 48);
            EXPECT_LE(off, 2000) << "worst difference " << worst;
        }
    }
    }
}

TEST(SdlRenderer, APictureIsRepaintedWhenItsWholePixelsChangeAndOnlyThen) {
    // SDL draws a sprite at the whole part of its place and size: a pulse within the same
    // whole pixels puts the same pixels on screen and is left alone, one that crosses a pixel
    // or a new tint is repainted. A dot poked into the kept target shows which happened.
    const struct {
        float from, to; // logical sizes; 2 logical px per output px
        Color tint;
        bool repainted;
    } cases[] = {
        {200.4f, 201.2f, Color::white(), false},        // 100.2 -> 100.6 px, left at 219 both
        {200.4f, 202.4f, Color::white(), true},         // 100 -> 101 px wide
        {200.4f, 200.4f, Color{1, 1, 1, 0.5f}, true},   // faded
    };
    auto fonts = std::make_shared<pl::FontLibrary>();
    static const std::string circle = "@circle";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        SoftwareScreen screen;
        ASSERT_NE(screen.renderer, nullptr);
        SDL_Surface* kept = screen.surface;
        SDL_Renderer* target = screen.renderer;
        {
            pl::SdlRenderer drawer(target, fonts);
            drawer.setRetained(true);
            auto frame = [&](float size, Color tint) {
                DrawList list;
                list.clear = Color::rgb(0x101830);
                DrawCmd pic;
                pic.kind = DrawKind::Sprite;
                pic.pos = {540, 960};
                pic.w = pic.h = size;
                pic.color = tint;
                pic.text = &circle;
                list.cmds.push_back(pic);
                return list;
            };
            drawer.draw(frame(c.from, Color::white()));
            SDL_RenderFlush(target);
            const uint32_t dot = 0xff00ff00;
            static_cast<uint32_t*>(kept->pixels)[size_t(kH / 2) * size_t(kept->pitch / 4) + kW / 2] = dot;
            drawer.draw(frame(c.to, c.tint));
            SDL_RenderFlush(target);
            EXPECT_EQ(pixel(kept, kW / 2, kH / 2) != dot, c.repainted);
        }
    }
}

TEST(SdlRenderer, ConfettiOfMixedOpacityLandsInDrawOrder) {
    // Turned plain squares go out as batched geometry, cut into runs of one opacity; a run
    // drawn out of turn shows where they overlap.
    pl::OffscreenCanvas canvas(std::make_shared<pl::FontLibrary>());
    static const std::string square = "@square";
    DrawList list;
    list.clear = Color::rgb(0x000000);
    const Color colors[] = {Color::rgb(0xff0000), Color{0, 0, 1, 0.5f}, Color::rgb(0x00ff00)};
    for (int i = 0; i < 3; ++i) {
        DrawCmd bit;
        bit.kind = DrawKind::Sprite;
        bit.pos = {500.0f + 40 * i, 900};
        bit.w = bit.h = 80; // 40 output px: a square reaches 20 px from its centre at any turn
        bit.rotation = 30;
        bit.color = colors[i];
        bit.text = &square;
        list.cmds.push_back(bit);
    }
    SDL_Surface* s = canvas.render(list, kW, kH);
    ASSERT_NE(s, nullptr);
    const struct {
        int x;
        int r, g, b;
    } expect[] = {
        {235, 255, 0, 0},   // the first, alone
        {258, 128, 0, 127}, // the fading one over the first
        {282, 0, 255, 0},   // the last over the fading one
    };
    for (const auto& e : expect) {
        SCOPED_TRACE(e.x);
        const uint32_t p = pixel(s, e.x, 450);
        EXPECT_NEAR(channel(p, 16), e.r, 2);
        EXPECT_NEAR(channel(p, 8), e.g, 2);
        EXPECT_NEAR(channel(p, 0), e.b, 2);
    }
}

TEST(SdlRenderer, SlantedLinesDrawnBandByBandMatchOnePass) {
    auto fonts = std::make_shared<pl::FontLibrary>();
    // Thin and wide, opaque and translucent, crossing each other and the screen's edge, and
    // drawn inside a clip as a partial repaint does: a gap between bands, a pixel blended
    // twice or a band cut too narrow for a wide line's caps all show as a different pixel.
    DrawList list;
    list.clear = Color::rgb(0x202020);
    const struct {
        Vec2 a, b;
        float w;
        Color color;
    } lines[] = {
        {{100, 300}, {980, 1700}, 16, Color::rgb(0xffc800)},
        {{950, 200}, {130, 1500}, 60, Color{0.2f, 0.6f, 1.0f, 0.6f}},
        {{-200, 900}, {1300, 1100}, 9, Color::rgb(0xff5e7e)},
        {{540, 100}, {560, 1850}, 140, Color{1, 1, 1, 0.5f}},
        {{300, 1800}, {400, 1700}, 24, Color::rgb(0x40c080)},
    };
    for (const auto& l : lines) {
        DrawCmd c;
        c.kind = DrawKind::Line;
        c.pos = l.a;
        c.pos2 = l.b;
        c.w = l.w;
        c.color = l.color;
        list.cmds.push_back(c);
    }
    std::vector<uint32_t> shots[2];
    for (bool banded : {false, true}) {
        SoftwareScreen screen;
        ASSERT_NE(screen.renderer, nullptr);
        SDL_Surface* s = screen.surface;
        SDL_Renderer* target = screen.renderer;
        {
            pl::SdlRenderer drawer(target, fonts);
            drawer.setBandedLines(banded);
            drawer.setRetained(true);
            drawer.draw(list);
            // A second frame that changes one small sprite repaints a box the lines cross.
            DrawList next = list;
            static const std::string square = "@square";
            DrawCmd bit;
            bit.kind = DrawKind::Sprite;
            bit.pos = {520, 960};
            bit.w = bit.h = 120;
            bit.color = Color::rgb(0x8040ff);
            bit.text = &square;
            next.cmds.push_back(bit);
            drawer.draw(next);
            SDL_RenderFlush(target);
        }
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        for (int y = 0; y < kH; ++y) {
            const uint32_t* row = px + size_t(y) * size_t(s->pitch / 4);
            shots[banded].insert(shots[banded].end(), row, row + kW);
        }
    }
    int off = 0;
    for (size_t i = 0; i < shots[0].size(); ++i) off += shots[0][i] != shots[1][i];
    EXPECT_EQ(off, 0) << "pixels that differ between banded and one-pass lines";
}

// A panel with its label grows in over a static backdrop panel and label, each size held for
// two frames, then settles. Every size passed through must be gone in the first frame that
// does not draw it, on a target repainted whole each frame and on one repainted only where
// frames differ (there the backdrop is not redrawn, yet still shows and must stay cached).
TEST(SdlRenderer, CachedArtFollowsWhatIsShown) {
    auto fonts = std::make_shared<pl::FontLibrary>();
    const std::string title = "Daily Gifts", day = "Day 1";
    auto frameAt = [&](float grow) {
        DrawList list;
        list.clear = Color::rgb(0x101830);
        auto rect = [&](Vec2 pos, float w, float h, Color color) {
            DrawCmd c;
            c.kind = DrawKind::Rect;
            c.pos = pos;
            c.w = w;
            c.h = h;
            c.color = c.color2 = color;
            c.radius = 30;
            c.outline = Color::white();
            c.outlineWidth = 4;
            list.cmds.push_back(c);
        };
        auto label = [&](Vec2 pos, const std::string& text, float size) {
            DrawCmd c;
            c.kind = DrawKind::Text;
            c.pos = pos;
            c.color = Color::white();
            c.text = &text;
            c.textSize = size;
            list.cmds.push_back(c);
        };
        rect({540, 300}, 900, 300, Color::rgb(0x3040a0));
        label({540, 300}, title, 80);
        rect({540, 1300}, 300 * grow, 260 * grow, Color::rgb(0xe08020));
        label({540, 1300}, day, 48 * grow);
        return list;
    };
    for (bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "repainted where frames differ" : "repainted whole");
        SoftwareScreen screen;
        ASSERT_NE(screen.renderer, nullptr);
        SDL_Renderer* target = screen.renderer;
        {
            pl::SdlRenderer drawer(target, fonts);
            drawer.setRetained(keepsPixels);
            int frames = 0;
            for (int step = 1; step <= 20; ++step)
                for (int twice = 0; twice < 2; ++twice, ++frames) {
                    drawer.draw(frameAt(0.5f + step * 0.025f));
                    // The size before goes in the first frame that does not draw it.
                    ASSERT_EQ(drawer.cachedRectCount(), 2u) << "frame " << frames;
                    ASSERT_EQ(drawer.cachedTextCount(), 2u) << "frame " << frames;
                }
            // Long enough for a leftover to be noticed, far shorter than the unused-for-long rule.
            static_assert(10 < pl::SdlRenderer::kEvictAfterFrames);
            for (; frames < 40 + 10; ++frames) drawer.draw(frameAt(1.0f));
            EXPECT_EQ(drawer.cachedRectCount(), 2u);
            EXPECT_EQ(drawer.cachedTextCount(), 2u);
            // Held on screen long after that rule's age, nothing shown is dropped or added.
            for (uint64_t i = 0; i < 2 * pl::SdlRenderer::kEvictAfterFrames; ++i) drawer.draw(frameAt(1.0f));
            EXPECT_EQ(drawer.cachedRectCount(), 2u);
            EXPECT_EQ(drawer.cachedTextCount(), 2u);
        }
    }
}

// Panels are drawn from a cached strip of their corners (a flat one keeps a single row between
// its corner bands) stretched over the rest: the pieces must meet without a gap, a doubled or
// a misplaced row, also when cut by the fill amount or repainted only in part.
TEST(SdlRenderer, RoundedPanelsComeOutAsTheirWholeRaster) {
    auto fonts = std::make_shared<pl::FontLibrary>();
    const struct {
        const char* name;
        float w, h, radius, outline, fill;
        Color top, bottom;
    } cases[] = {
        {"flat opaque, outlined", 600, 1400, 60, 8, 1, Color::rgb(0xfff8ec), Color::rgb(0xfff8ec)},
        {"flat translucent", 700, 900, 44, 0, 1, Color{0.2f, 0.4f, 0.9f, 0.6f}, Color{0.2f, 0.4f, 0.9f, 0.6f}},
        {"flat, narrower than its corners", 90, 1000, 50, 6, 1, Color::rgb(0x40c080), Color::rgb(0x40c080)},
        {"flat, partly filled", 800, 300, 40, 4, 0.6f, Color::rgb(0xe04080), Color::rgb(0xe04080)},
        {"gradient, outlined", 600, 1200, 60, 8, 1, Color::rgb(0xfff8ec), Color::rgb(0xfbe7c6)},
    };
    const Color clear = Color::rgb(0x203040), edge = Color::rgb(0xe9c48f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.clear = clear;
        DrawCmd panel;
        panel.kind = DrawKind::Rect;
        panel.pos = {540, 960};
        panel.w = c.w;
        panel.h = c.h;
        panel.radius = c.radius;
        panel.outlineWidth = c.outline;
        panel.outline = edge;
        panel.fill = c.fill;
        panel.color = c.top;
        panel.color2 = c.bottom;
        list.cmds.push_back(panel);

        // The whole panel rasterised at once and blended over the clear.
        SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(ref, nullptr);
        SDL_FillRect(ref, nullptr, SDL_MapRGB(ref->format, 0x20, 0x30, 0x40));
        // Edges rounded to pixels as the renderer rounds them.
        const int x0 = int(std::lround(kW / 2.0f - c.w / 4)), y0 = int(std::lround(kH / 2.0f - c.h / 4));
        const int w = int(std::lround(kW / 2.0f + c.w / 4)) - x0, h = int(std::lround(kH / 2.0f + c.h / 4)) - y0;
        SDL_Surface* whole = pl::ShapeRaster::roundedRect(w, h, c.radius / 2, c.outline / 2, c.top, c.bottom, edge);
        ASSERT_NE(whole, nullptr);
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_BLEND);
        SDL_Rect src{0, 0, int(std::lround(w * c.fill)), h}, dst{x0, y0, src.w, h};
        SDL_BlitSurface(whole, &src, ref, &dst);
        SDL_FreeSurface(whole);

        SoftwareScreen screen;
        ASSERT_NE(screen.renderer, nullptr);
        SDL_Surface* s = screen.surface;
        SDL_Renderer* target = screen.renderer;
        {
            pl::SdlRenderer drawer(target, fonts);
            drawer.setRetained(true);
            // Whole, then with a dot over its left edge, then without it: the last frame
            // repaints only the dot's box, cutting the stretched pieces there.
            DrawList dotted = list;
            static const std::string dot = "@circle";
            DrawCmd d;
            d.kind = DrawKind::Sprite;
            d.pos = {540 - c.w / 2, 960 + c.h / 8};
            d.w = d.h = 90;
            d.color = Color::rgb(0xffc800);
            d.text = &dot;
            dotted.cmds.push_back(d);
            for (const DrawList* frame : {&list, &dotted, &list}) {
                drawer.draw(*frame);
                SDL_RenderFlush(target);
            }
            int worst = 0, off = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const uint32_t p = pixel(s, x, y), q = pixel(ref, x, y);
                    int diff = 0;
                    for (int shift : {0, 8, 16}) diff = std::max(diff, std::abs(channel(p, shift) - channel(q, shift)));
                    worst = std::max(worst, diff);
                    off += diff > 0;
                }
            EXPECT_LE(worst, 1) << off << " pixels differ";
        }
        SDL_FreeSurface(ref);
    }
}

} // namespace
