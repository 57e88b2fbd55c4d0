// The browser backend: the draw list replayed on the page's canvas, pointer events as the one
// pointer, the page's visibility as pause and resume, sound through Web Audio. The page's
// script (page/pairline-page.js) does the drawing; frames are driven by its animation loop.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundBank.hpp"
#include "platform/system/DrivenBackend.hpp"

namespace pl {

class WebAudioOutput;

class WebBackend final : public DrivenBackend {
public:
    static constexpr double kMaxFrameTime = 0.1; // a hidden tab or a long driver command is no jump
    static constexpr double kDrivenFrameTime = 1.0 / 60.0;

    explicit WebBackend(const SoundBank& sounds);
    ~WebBackend() override;

    InputSample poll() override;
    void present(const DrawList& frame) override;
    // The browser takes screenshots of the page itself; this one writes nothing.
    bool screenshot(const DrawList& frame, const std::string& path) override;
    AudioOutput& audio() override;
    double frameTime() override;
    void inject(const InputSample& sample) override;
    void setScreenshotSize(int, int) override {}

    // From the page: a pointer went down (0), moved (1) or up (2) at a logical point. The page
    // passes only its primary pointer (the first touch).
    void pointer(int type, float x, float y);
    // From the page: a key the game answers to went down (the number of its Key).
    void key(int code);
    // The page was hidden (true) or shown again.
    void visibility(bool hidden);
    // The first tap unlocked the page's audio.
    void audioReady();
    // A seed from the browser's random source.
    static uint64_t randomSeed();

private:
    int stringId(const std::string& s);

    InputSample live_, injected_;
    bool hasInjected_ = false, drivenFrame_ = false, drawnOnce_ = false;
    double lastTick_ = 0;
    std::unique_ptr<WebAudioOutput> audio_;
    std::vector<float> packed_;
    std::unordered_map<std::string, int> strings_;
};

} // namespace pl
