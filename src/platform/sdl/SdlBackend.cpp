// The SDL2 window, its renderer and event pump. Under a virtual X server (no GPU) the
// software renderer presents through XShm, which is far cheaper than Mesa's llvmpipe.
#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system/Log.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/PngWriter.hpp"
#include "platform/sdl/SdlAudioOutput.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace pl {
namespace {

// A GPU the kernel knows about. Without one every "accelerated" renderer is a CPU
// emulation of OpenGL, slower than SDL's own software renderer.
bool machineHasGpu() {
    // With an error code passed, a missing /dev/dri gives an empty range instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The OpenGL renderer string of the current context ("llvmpipe (LLVM 15...)"), "" if none.
std::string glRendererString() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up through SDL, so nothing links to OpenGL directly. The string can be read only
    // while a context is current, which is why createRenderer() asks after making the renderer.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return {};
    const unsigned char* s = get(0x1F01); // GL_RENDERER
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Matches by substring, because the renderer string carries versions and other detail. An empty
// string matches nothing, so a renderer that is not OpenGL does not count as emulated.
bool isSoftwareGl(const std::string& gl) {
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
        if (gl.find(word) != std::string::npos) return true;
    return false;
}

// Shift matters only for Tab. Keys without a meaning here become Key::None, which poll() drops.
Key gameKey(SDL_Keycode k, uint16_t mod) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
    }
}

double seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

} // namespace

// Sets things up in dependency order: hints, video, window, renderer, then what draws with it. A
// step that fails leaves its reason in error_ and returns early, and the destructor releases
// whatever was made until then.
SdlBackend::SdlBackend(const Options& options) {
    std::string choice = options.renderer;
    // The environment variable overrides the option, but an empty one counts as unset. The value
    // goes through the same check below, so an unknown name falls back to the automatic choice.
    if (const char* env = std::getenv("PAIRLINE_RENDERER"); env && *env) choice = env;
    if (choice != "auto" && choice != "software" && choice != "accelerated") {
        Log::error("unknown renderer '" + choice + "', choosing automatically");
        choice = "auto";
    }
    if (choice == "auto") choice = machineHasGpu() ? "accelerated" : "software";
    // Must be set before the window's framebuffer exists; a caller's own setting wins.
    if (choice == "software") SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches are handled as touches
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("no display for the game window: ") + SDL_GetError();
        return;
    }
    // Tells the destructor that the subsystems were started and must be quit, even if the window
    // never opens.
    videoReady_ = true;

    // Shrink the default window to fit short screens, keeping the portrait aspect.
    int w = std::max(1, options.width), h = std::max(1, options.height);
    SDL_Rect usable;
    // The limit is nine tenths of the usable height, and both sides shrink by the same factor. On
    // 1000 usable rows a 1000 x 1800 window gets k = 0.5 and opens at 500 x 900. A remembered size
    // is left as it was.
    if (!options.remembered && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
        const double k = usable.h * 0.9 / h;
        w = std::max(1, int(w * k));
        h = std::max(1, int(h * k));
    }
    // A remembered place counts only while some display still shows the window's middle.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.hasPosition)
        for (int d = 0, n = SDL_GetNumVideoDisplays(); d < n; ++d) {
            SDL_Rect r;
            // Uses the size after any shrinking, so the point tested is the middle of the window
            // about to open. If no display holds it, the window is centred.
            const SDL_Point mid{options.x + w / 2, options.y + h / 2};
            if (SDL_GetDisplayBounds(d, &r) == 0 && SDL_PointInRect(&mid, &r)) {
                x = options.x;
                y = options.y;
                break;
            }
        }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("the game window could not be opened: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, kLogicalWidth / 8, kLogicalHeight / 8);
    // Records where the window really landed, which may differ from what was asked, before full
    // screen can hide it.
    noteFrame();
    if (options.fullscreen) toggleFullscreen();
    if (!createRenderer(choice)) {
        error_ = std::string("no renderer for the game window: ") + SDL_GetError();
        return;
    }
    fonts_ = std::make_shared<FontLibrary>();
    drawer_ = std::make_unique<SdlRenderer>(renderer_, fonts_);
    // The software renderer draws into the window's own surface, which keeps its pixels.
    drawer_->setRetained(rendererName_ == "software");
    // Only the object is made here; poll() first calls its update(), which opens the device, once
    // a frame has been presented.
    if (options.audio && options.sounds) audio_ = std::make_unique<SdlAudioOutput>(*options.sounds);
    pace_ = options.pace;
    // A switch to full screen above ran before there was a renderer, when the output size read as
    // 0 x 0, so the letterbox has to be fitted again now.
    refreshLetterbox();
    // Both clocks start here, so the time spent on set-up does not count towards the first frame.
    lastTick_ = lastPresent_ = SDL_GetPerformanceCounter();
    Log::info("window renderer: " + rendererName_ + (vsync_ ? " (vsync)" : ""));
}

// Releases in reverse order of making: audio and drawer first, then the renderer, then the window
// it draws to, and the subsystems last.
SdlBackend::~SdlBackend() {
    audio_.reset();
    drawer_.reset(); // its textures belong to renderer_
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Tries the accelerated renderer if chosen and falls back to the software one when that fails or
// turns out to be emulated. Returns false only when the software renderer cannot be made either.
bool SdlBackend::createRenderer(const std::string& choice) {
    if (choice == "accelerated") {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            const std::string name = info.name;
            // Asked only of OpenGL renderers, as others have no such string and keep the empty
            // one.
            const std::string gl = name.starts_with("opengl") ? glRendererString() : "";
            // A renderer named in the environment is kept even when emulated; the automatic choice
            // and the option give way to the software renderer.
            if (isSoftwareGl(gl) && std::getenv("PAIRLINE_RENDERER") == nullptr) {
                Log::info("OpenGL is emulated (" + gl + "); using the software renderer");
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
        }
        // The constructor sets this hint only when software was chosen from the start, so the
        // fallback needs it too, before the window's surface is made.
        if (!renderer_) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "";
    // SDL's software renderer accepts the vsync flag but never waits; the loop paces itself.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && rendererName_ != "software";
    return true;
}

// Has to run after each change of output size, because windowToLogical() maps pointer positions
// through box_.
void SdlBackend::refreshLetterbox() {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    box_ = Letterbox::fit(ow, oh);
}

// Gives 0 x 0 while there is no renderer, which callers must expect.
void SdlBackend::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// Goes from window units to output pixels, then through the letterbox to logical units. With a
// window 540 wide and an output of 1080, kx is 2 and x = 100 becomes pixel 200. An empty window
// uses a factor of 1 to avoid dividing by zero.
Vec2 SdlBackend::windowToLogical(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    outputSize(ow, oh);
    const float kx = ww > 0 ? float(ow) / ww : 1, ky = wh > 0 ? float(oh) / wh : 1; // HiDPI
    return box_.toLogical({x * kx, y * ky});
}

void SdlBackend::pointerDown(Vec2 at, InputSample& s) {
    s.pointer = at;
    s.pointerDown = true;
    s.pressedThisFrame = true;
}

// A release without a press still moves the pointer but is not reported. A press and release
// within one poll leave both frame flags set and pointerDown false, so a quick tap is not lost.
void SdlBackend::pointerUp(Vec2 at, InputSample& s) {
    s.pointer = at;
    if (!s.pointerDown) return;
    s.pointerDown = false;
    s.releasedThisFrame = true;
}

InputSample SdlBackend::poll() {
    if (audio_ && presents_ > 0) audio_->update(); // opening the device never delays the first frame
    // Pointer position and button state carry over from the last poll. Fields that describe a
    // single frame are cleared, or an old press or key would be seen again.
    InputSample s = held_;
    s.pressedThisFrame = s.releasedThisFrame = false;
    s.focusChange = 0;
    s.quit = false;
    s.keys.clear();
    if (!ok()) {
        s.quit = true;
        return s;
    }
    // Focus changes are gathered here and compared once after the loop, so losing and regaining
    // focus within one poll reports nothing.
    bool focused = focused_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: s.quit = true; break;
        case SDL_WINDOWEVENT:
            if (drawer_) drawer_->invalidate(); // a new or uncovered surface: paint it whole
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: s.quit = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                refreshLetterbox();
                noteFrame();
                break;
            case SDL_WINDOWEVENT_MOVED: noteFrame(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            // F11 and F12 are used up here and do not reach s.keys. Ignoring repeats keeps a held
            // F11 from flipping the window back and forth.
            if (!e.key.repeat && k == SDLK_F11) toggleFullscreen();
            else if (!e.key.repeat && k == SDLK_F12) screenshotAsked_ = true;
            else if (const Key key = gameKey(k, e.key.keysym.mod); key != Key::None) {
                // Held moving keys repeat; a held Enter or Escape must not press twice.
                const bool moves = key != Key::Enter && key != Key::Space && key != Key::Escape;
                if (!e.key.repeat || moves) s.keys.push_back(key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, and the real mouse is ignored
            // while a finger holds the pointer, so one source drives it at a time.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
                pointerDown(windowToLogical(float(e.button.x), float(e.button.y)), s);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
                pointerUp(windowToLogical(float(e.button.x), float(e.button.y)), s);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
                s.pointer = windowToLogical(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger takes the pointer unless the mouse button is already down. finger_
            // is -1 while no finger has it.
            if (e.type == SDL_FINGERDOWN && finger_ < 0 && !s.pointerDown) finger_ = int64_t(e.tfinger.fingerId);
            if (int64_t(e.tfinger.fingerId) != finger_) break; // later fingers are ignored
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions are fractions of the window, so they are scaled first: 0.5 across a
            // window 800 wide is x = 400.
            const Vec2 at = windowToLogical(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) pointerDown(at, s);
            else if (e.type == SDL_FINGERMOTION) s.pointer = at;
            else {
                // The release is recorded before the finger is let go, and from then on a new
                // finger or the mouse may take over.
                pointerUp(at, s);
                finger_ = -1;
            }
            break;
        }
        default: break;
        }
    }
    if (focused != focused_) {
        focused_ = focused;
        s.focusChange = focused ? 1 : -1;
        // A press cannot survive the window losing focus: its release would never come.
        if (!focused) {
            // Ends the press at the last known position. pointerUp() reports nothing if no press
            // was held, and clearing finger_ lets the next touch start afresh.
            pointerUp(s.pointer, s);
            finger_ = -1;
        }
    }
    // Saved after the focus handling, so the next poll does not start with a press that was just
    // ended.
    held_ = s;
    return s;
}

void SdlBackend::present(const DrawList& frame) {
    if (!ok()) return;
    drawer_->draw(frame);
    SDL_RenderPresent(renderer_);
    // Counted before pace(), which skips waiting on the first frame; poll() also waits for this
    // count before it updates the audio.
    ++presents_;
    pace();
}

// Waits out the rest of the frame time when vsync does not do it and pacing is on.
void SdlBackend::pace() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first frame has no frame before it to keep time with: show it at once.
    if (!vsync_ && pace_ && presents_ > 1) {
        const double left = kTargetFrameTime - seconds(now - lastPresent_);
        // The delay is cut to whole milliseconds: with 6.7 ms left it asks for 6. A millisecond or
        // less is not worth a sleep.
        if (left > 0.001) SDL_Delay(Uint32(left * 1000));
    }
    // Read again after the wait, so the next frame is timed from the end of this one.
    lastPresent_ = SDL_GetPerformanceCounter();
}

// Time since the previous call, held to at most kMaxFrameTime so that a long stall does not reach
// the caller as one huge step.
double SdlBackend::frameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = seconds(now - lastTick_);
    lastTick_ = now;
    return std::clamp(dt, 0.0, kMaxFrameTime);
}

// Without real audio the caller gets silence_, so it need not test for a missing output.
AudioOutput& SdlBackend::audio() {
    if (audio_) return *audio_;
    return silence_;
}

// Draws the frame without presenting it and reads the result back. An empty vector with a size of
// 0 x 0 means failure; width and height are set only once the pixels have been read.
std::vector<uint32_t> SdlBackend::readPixels(const DrawList& frame, int& width, int& height) {
    width = height = 0;
    if (!ok()) return {};
    drawer_->invalidate(); // read back a whole frame, as the headless renderer draws it
    drawer_->draw(frame);
    int w = 0, h = 0;
    outputSize(w, h);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    // Rows are packed at four bytes a pixel in ARGB order, the layout PngWriter expects from
    // screenshot().
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        Log::error(std::string("the window's pixels could not be read: ") + SDL_GetError());
        return {};
    }
    width = w;
    height = h;
    return pixels;
}

bool SdlBackend::screenshot(const DrawList& frame, const std::string& path) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = readPixels(frame, w, h);
    if (pixels.empty()) return false;
    if (!PngWriter::write(path, w, h, pixels.data(), w * 4)) {
        Log::error("screenshot could not be written to " + path);
        return false;
    }
    return true;
}

// Reading clears the request, so one press of F12 is answered once.
bool SdlBackend::takeScreenshotRequest() {
    const bool asked = screenshotAsked_;
    screenshotAsked_ = false;
    return asked;
}

bool SdlBackend::fullscreen() const {
    // The desktop flag includes the bit for plain full screen, so testing for any common bit
    // covers both kinds.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Skipped in full screen, so the stored frame stays the last windowed one, which windowedFrame()
// hands out and toggleFullscreen() restores.
void SdlBackend::noteFrame() {
    if (!window_ || fullscreen()) return;
    SDL_GetWindowPosition(window_, &frameX_, &frameY_);
    SDL_GetWindowSize(window_, &frameW_, &frameH_);
}

void SdlBackend::windowedFrame(int& x, int& y, int& w, int& h) const {
    x = frameX_, y = frameY_, w = frameW_, h = frameH_;
}

void SdlBackend::toggleFullscreen() {
    if (!window_) return;
    // Takes effect only when entering full screen. On leaving, the window still counts as full
    // screen here and the earlier frame is kept.
    noteFrame(); // the frame to come back to
    const bool leaving = fullscreen();
    const int x = frameX_, y = frameY_, w = frameW_, h = frameH_;
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::error(std::string("full screen could not be toggled: ") + SDL_GetError());
    if (leaving && w > 0 && h > 0) {
        // Not every window manager gives the old frame back by itself.
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, x, y);
        // Stored directly, so the noted frame is the restored one without waiting for the window's
        // move and size events.
        frameX_ = x, frameY_ = y, frameW_ = w, frameH_ = h;
    }
    // The output size may have changed with the mode, and pointer positions would be mapped
    // through the old letterbox until the next size event.
    refreshLetterbox();
}

} // namespace pl
