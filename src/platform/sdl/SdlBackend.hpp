// The desktop backend: a resizable portrait window with the logical screen letterboxed into
// it at native resolution, mouse and touch as the one pointer, focus as pause, sound on SDL audio.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Backend.hpp"
#include "platform/sdl/Letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace pl {

class FontLibrary;
class SdlRenderer;
class SdlAudioOutput;
class SoundBank;

class SdlBackend final : public Backend {
public:
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
    // Longest frame the game is told about, so a stall (dragging the window) is no jump.
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr double kTargetFrameTime = 1.0 / 60.0; // pacing when there is no vsync

    struct Options {
        int width = kDefaultWidth, height = kDefaultHeight; // window size in screen points
        bool remembered = false;   // width and height are the player's: not shrunk to fit
        bool hasPosition = false;  // x, y place the window (when on a display), else centred
        int x = 0, y = 0;
        bool fullscreen = false;
        std::string title = "Pairline";
        // "auto": accelerated when the machine has a hardware renderer, else software.
        // "software" / "accelerated" force one (PAIRLINE_RENDERER sets it from outside).
        std::string renderer = "auto";
        // The clips to play; the bank must outlive the backend. Without one (or with audio
        // false) the game is silent and the device is never opened.
        const SoundBank* sounds = nullptr;
        bool audio = true;
        bool pace = true;  // without vsync, hold presents to kTargetFrameTime (off: as fast as it goes)
    };

    // Opens the window; on failure ok() is false and error() says why.
    explicit SdlBackend(const Options& options);
    SdlBackend() : SdlBackend(Options{}) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    bool ok() const { return window_ && renderer_; }
    const std::string& error() const { return error_; }

    InputSample poll() override;
    void present(const DrawList& frame) override;
    // Renders frame in the window's renderer at its output size and writes that as PNG.
    bool screenshot(const DrawList& frame, const std::string& path) override;
    AudioOutput& audio() override;
    double frameTime() override;

    // Reads back what the window's renderer holds after drawing frame (ARGB8888, row major,
    // output pixels); empty on failure.
    std::vector<uint32_t> readPixels(const DrawList& frame, int& width, int& height);

    // F12 asks for a screenshot; true once per press.
    bool takeScreenshotRequest();
    void toggleFullscreen();
    bool fullscreen() const;
    // The windowed frame last seen (kept while full screen), for the next launch.
    void windowedFrame(int& x, int& y, int& w, int& h) const;
    // The renderer SDL runs ("software", "opengl", ...) and whether presents wait for vsync.
    const std::string& rendererName() const { return rendererName_; }
    bool vsync() const { return vsync_; }
    // Output pixels of the window's renderer (larger than the window on HiDPI screens).
    void outputSize(int& w, int& h) const;
    const Letterbox& letterbox() const { return box_; }
    SDL_Window* window() const { return window_; }

private:
    bool createRenderer(const std::string& choice);
    void refreshLetterbox();
    void noteFrame(); // remembers the windowed frame while not full screen
    Vec2 windowToLogical(float x, float y) const;
    void pointerDown(Vec2 at, InputSample& s);
    void pointerUp(Vec2 at, InputSample& s);
    void pace();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    NullAudioOutput silence_;
    std::string error_, rendererName_;
    bool vsync_ = false;
    bool pace_ = true;
    bool videoReady_ = false;
    Letterbox box_;
    InputSample held_;          // pointer state carried between frames
    bool focused_ = true;       // as last reported to the game
    int64_t finger_ = -1;       // the touch that is the pointer, -1 none
    bool screenshotAsked_ = false;
    int frameX_ = 0, frameY_ = 0, frameW_ = 0, frameH_ = 0; // windowed position and size
    uint64_t lastTick_ = 0, lastPresent_ = 0;
    uint64_t presents_ = 0;
};

} // namespace pl
