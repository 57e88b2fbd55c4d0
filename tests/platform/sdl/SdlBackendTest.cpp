// The desktop backend in a real window (needs a display: ./test provides a virtual one):
// pointer mapping through the letterbox, touch and focus handling, and window pixels that
// match the headless renderer's for the same frame.
#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/sdl/HeadlessBackend.hpp"

namespace {

using pl::InputSample;
using pl::SdlBackend;
using pl::Vec2;

// Drives a real window by pushing made-up SDL events into the queue and reading back the
// InputSample that the next poll returns. One poll stands for one frame, so events pushed between
// two polls count as happening together. The helpers that settle or resize the window poll as well
// and throw those samples away, so they have to run before the events a test wants to see. The
// last test leaves input aside and compares the window's pixels with those of a headless render.
class SdlBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlBackend> backend;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run ./test)";
        SdlBackend::Options o;
        o.audio = false;
        backend = std::make_unique<SdlBackend>(o);
        ASSERT_TRUE(backend->ok()) << backend->error();
        settle();
    }

    // Lets the window system deliver pending resizes and focus changes.
    void settle() {
        // About 100 ms in all. The samples are dropped, so a focus change from the window's
        // opening does not turn up in a test's first poll.
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(10);
            backend->poll();
        }
    }

    // A window manager applies a new size in its own time, so this polls for about a second until
    // both the output size and the letterbox agree. FAIL leaves only this helper, which is why
    // callers look at HasFatalFailure before going on.
    void resize(int w, int h) {
        SDL_SetWindowSize(backend->window(), w, h);
        for (int i = 0; i < 100; ++i) {
            int ow = 0, oh = 0;
            backend->poll();
            backend->outputSize(ow, oh);
            // Picture plus both side bars must span the new width, give or take a pixel of
            // rounding: at 800x960 that is 540 + 2 * 130 = 800.
            if (ow == w && oh == h && backend->letterbox().scale > 0 &&
                backend->letterbox().w + 2 * backend->letterbox().x >= w - 1)
                return;
            SDL_Delay(10);
        }
        FAIL() << "the window did not take the size " << w << "x" << h;
    }

    Uint32 windowId() const { return SDL_GetWindowID(backend->window()); }

    // Positions are in window points, and which names the device: 0 for an ordinary mouse,
    // SDL_TOUCH_MOUSEID for the mouse events SDL makes from touches. SDL_PushEvent copies the
    // event, so a local one is enough.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion = {type, SDL_GetTicks(), windowId(), which, 0, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.windowID = windowId();
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    // Touch positions are fractions of the window from 0 to 1, not points, and the finger id is
    // what ties a later motion or release to its press.
    void finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        e.tfinger.windowID = windowId();
        SDL_PushEvent(&e);
    }

    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = windowId();
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlBackendTest, MousePositionsMapThroughTheLetterboxToLogicalPixels) {
    struct Case {
        int w, h;          // window
        int x, y;          // mouse in window points
        float lx, ly;      // expected logical point
    };
    // Logical = (window - bar) / scale. At 800x960 the scale is 960 / 1920 = 0.5, so x = 400 gives
    // (400 - 130) / 0.5 = 540, and x = 50 on the bar gives -160.
    const Case cases[] = {
        {540, 960, 270, 480, 540, 960},  // exact aspect: half scale
        {540, 960, 0, 0, 0, 0},
        {800, 960, 400, 480, 540, 960},  // bars left and right: 130 px each
        {800, 960, 130, 0, 0, 0},
        {800, 960, 50, 100, -160, 200},  // on a bar: outside the logical screen, not clamped
        {540, 1200, 270, 120, 540, 0},   // bars top and bottom: 120 px each
        {540, 1200, 540, 1080, 1080, 1920},
    };
    for (const Case& c : cases) {
        resize(c.w, c.h);
        if (HasFatalFailure()) return;
        mouse(SDL_MOUSEMOTION, c.x, c.y);
        const InputSample s = backend->poll();
        // One window point is two logical pixels at this scale, so the tolerance allows for about
        // one point of rounding.
        EXPECT_NEAR(s.pointer.x, c.lx, 2.5f) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_NEAR(s.pointer.y, c.ly, 2.5f) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST_F(SdlBackendTest, PressAndReleaseOfOneFrameAreBothReportedAndHoldCarriesOver) {
    resize(540, 960);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    InputSample s = backend->poll();
    EXPECT_TRUE(s.pressedThisFrame && s.pointerDown);
    s = backend->poll(); // nothing new: still held, no new press
    EXPECT_TRUE(s.pointerDown);
    EXPECT_FALSE(s.pressedThisFrame || s.releasedThisFrame);
    // This release ends the hold from the earlier frames, then a whole click follows before the
    // next poll. The flags tell that both edges happened, pointerDown tells the state at the end,
    // and the position is the last one: 300 / 0.5 = 600.
    mouse(SDL_MOUSEBUTTONUP, 110, 210);
    mouse(SDL_MOUSEBUTTONDOWN, 300, 400);
    mouse(SDL_MOUSEBUTTONUP, 300, 400);
    s = backend->poll();
    EXPECT_TRUE(s.pressedThisFrame && s.releasedThisFrame);
    EXPECT_FALSE(s.pointerDown);
    EXPECT_NEAR(s.pointer.x, 600, 2.5f);
    EXPECT_NEAR(s.pointer.y, 800, 2.5f);
}

TEST_F(SdlBackendTest, FirstTouchIsThePointerAndItsMouseEchoIsIgnored) {
    resize(540, 960);
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    // Were the echo taken as well, the pointer would jump to logical 20, 20 instead of staying at
    // 0.25 * 540 / 0.5 = 270.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID); // what SDL makes of the same touch
    InputSample s = backend->poll();
    EXPECT_TRUE(s.pressedThisFrame && s.pointerDown);
    EXPECT_NEAR(s.pointer.x, 270, 2.5f);
    EXPECT_NEAR(s.pointer.y, 960, 2.5f);

    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger neither presses nor moves
    // Lifting the second finger must not release the pointer, which finger 7 still holds.
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    s = backend->poll();
    EXPECT_FALSE(s.pressedThisFrame || s.releasedThisFrame);
    EXPECT_TRUE(s.pointerDown);
    EXPECT_NEAR(s.pointer.x, 540, 2.5f);
    EXPECT_NEAR(s.pointer.y, 480, 2.5f);

    finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    s = backend->poll();
    EXPECT_TRUE(s.releasedThisFrame);
    EXPECT_FALSE(s.pointerDown);
}

TEST_F(SdlBackendTest, LosingFocusPausesOnceAndLetsGoOfAHeldPointer) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Takes the press out of the way, so that the next sample shows only what losing focus does.
    backend->poll();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // the same loss, reported twice
    InputSample s = backend->poll();
    EXPECT_EQ(s.focusChange, -1);
    // No button-up was pushed: the release comes from the focus loss alone, so a drag cannot stay
    // held while the window is away.
    EXPECT_TRUE(s.releasedThisFrame);
    EXPECT_FALSE(s.pointerDown);
    EXPECT_EQ(backend->poll().focusChange, 0);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(backend->poll().focusChange, 1);
    // Lost and regained within one frame: nothing to tell the game.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(backend->poll().focusChange, 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(backend->poll().quit);
}

// Every kind of draw command, with the cases that are easy to get wrong: rotation, fill
// amount, gradient with outline, a two-line label, a translucent sprite.
struct SampleFrame {
    std::string dog = "\U0001F436", star = "@star", label = "Two\nlines", title = "Pairline";
    pl::DrawList list;
    SampleFrame() {
        list.clear = pl::Color::rgb(0x3b2f8f);
        auto add = [&](pl::DrawCmd c) { list.cmds.push_back(c); };
        pl::DrawCmd panel;
        panel.kind = pl::DrawKind::Rect;
        panel.pos = {540, 700};
        panel.w = 900, panel.h = 900, panel.radius = 60;
        panel.color = pl::Color::rgb(0xffffff), panel.color2 = pl::Color::rgb(0xd0d8ff);
        panel.outline = pl::Color::rgb(0x1f2a60), panel.outlineWidth = 10;
        add(panel);
        pl::DrawCmd bar = panel;
        // The bar starts as a copy of the panel, so the outline width has to be set back to 0 and
        // both colours replaced, or it would inherit the outline and the gradient. A fill of 0.4
        // shows 320 of its 800 logical pixels.
        bar.pos = {540, 1500}, bar.w = 800, bar.h = 80, bar.radius = 40, bar.fill = 0.4f, bar.outlineWidth = 0;
        bar.color = bar.color2 = pl::Color::rgb(0x40c040);
        add(bar);
        pl::DrawCmd sprite;
        sprite.kind = pl::DrawKind::Sprite;
        sprite.pos = {300, 500}, sprite.w = 272, sprite.h = 256, sprite.text = &dog;
        add(sprite);
        sprite.pos = {760, 500}, sprite.rotation = 30, sprite.color = pl::Color::white().withAlpha(0.5f);
        add(sprite);
        // The same sprite command is used again, so the turn and the half opacity of the one
        // before are undone here.
        sprite.text = &star, sprite.pos = {540, 900}, sprite.w = sprite.h = 200, sprite.rotation = 0;
        sprite.color = pl::Color::rgb(0xffc800);
        add(sprite);
        pl::DrawCmd line;
        line.kind = pl::DrawKind::Line;
        line.pos = {200, 1100}, line.pos2 = {880, 1300}, line.w = 24, line.color = pl::Color::rgb(0xff5050);
        add(line);
        pl::DrawCmd text;
        text.kind = pl::DrawKind::Text;
        text.pos = {540, 220}, text.w = 900, text.h = 200, text.textSize = 120, text.font = pl::FontFace::Title;
        text.color = pl::Color::white(), text.text = &title;
        add(text);
        text.pos = {540, 1750}, text.textSize = 70, text.font = pl::FontFace::Body, text.text = &label;
        add(text);
    }
};

TEST_F(SdlBackendTest, WindowPixelsMatchTheHeadlessRendererForTheSameFrame) {
    const SampleFrame frame;
    // The first size has exactly the logical aspect and no bars; the second is wider and leaves
    // about 97 px on each side.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{700, 900}}) {
        resize(w, h);
        if (HasFatalFailure()) return;
        backend->present(frame.list);
        int ww = 0, wh = 0;
        const std::vector<uint32_t> window = backend->readPixels(frame.list, ww, wh);
        ASSERT_EQ(ww, w);
        ASSERT_EQ(wh, h);
        pl::HeadlessBackend headless;
        headless.setScreenshotSize(w, h);
        SDL_Surface* off = headless.render(frame.list);
        ASSERT_NE(off, nullptr);
        size_t differing = 0;
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = window[size_t(y) * w + x];
                // Surface rows may be padded, so they are stepped by pitch, while the window's
                // pixels are packed w to a row.
                const uint32_t b = static_cast<const uint32_t*>(off->pixels)[size_t(y) * (off->pitch / 4) + x];
                int worst = 0;
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
                    worst = std::max(worst, d);
                    sum += d;
                }
                // Two limits work together: the mean catches a slight shift over the whole
                // picture, and the count catches a small part that is badly wrong. A pixel counts
                // once its worst channel is more than 24 levels off, and at 540x960 fewer than
                // 2592 of those are allowed.
                differing += worst > 24;
            }
        EXPECT_LT(sum / (double(w) * h * 3), 1.0) << w << "x" << h;
        EXPECT_LT(double(differing) / (double(w) * h), 0.005) << w << "x" << h;
        // The bars beside a wide window are black, the logical screen has the clear colour.
        if (w * 1920 > h * 1080) {
            EXPECT_EQ(window[size_t(h / 2) * w + 2] & 0xffffff, 0u);
            // Two rows above the bottom edge, in the middle column, lies below everything the
            // sample frame draws, so only the clear colour can show.
            EXPECT_EQ(window[size_t(h - 2) * w + w / 2] & 0xffffff, 0x3b2f8fu);
        }
    }
}

} // namespace
