// The backend for tests and `--headless`: no window and no audio device. Input is what the
// driver injects, time advances 1/60 s per frame, screenshots come from a software surface.
#pragma once
#include <memory>
#include <string>

#include "platform/system/DrivenBackend.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"

struct SDL_Surface;

namespace pl {

class FontLibrary;
class OffscreenCanvas;

class HeadlessBackend final : public DrivenBackend {
public:
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
    static constexpr double kFrameTime = 1.0 / 60.0;

    HeadlessBackend();
    ~HeadlessBackend() override;

    void inject(const InputSample& sample) override { pending_ = sample; }
    InputSample poll() override;
    // Keeps a copy of the commands; their strings stay borrowed from the scene.
    void present(const DrawList& frame) override { last_ = frame; }
    bool screenshot(const DrawList& frame, const std::string& path) override;
    AudioOutput& audio() override { return audio_; }
    RecordingAudioOutput& recorder() { return audio_; }
    double frameTime() override { return kFrameTime; }

    void setScreenshotSize(int width, int height) override;
    int screenshotWidth() const { return width_; }
    int screenshotHeight() const { return height_; }
    const DrawList& lastFrame() const { return last_; }
    // Renders at the screenshot size; the surface is owned here and valid until the next
    // render or screenshot. nullptr on failure.
    SDL_Surface* render(const DrawList& frame);

private:
    InputSample pending_;
    DrawList last_;
    RecordingAudioOutput audio_;
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
    std::unique_ptr<OffscreenCanvas> canvas_;
};

} // namespace pl
