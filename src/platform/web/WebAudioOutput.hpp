// AudioOutput on Web Audio: the page holds one source per channel behind a gain. Browsers
// let sound start only after a tap, so until then requests are only remembered; the tune
// asked for last starts when the page's audio is unlocked. The page has no thread to make a
// tune on, so the wanted tune is made after each frame, a few milliseconds at a time, and handed
// to the page as it comes: by the first tap it is usually whole, and if not, it starts as soon
// as it is. Effects are short and made when first played. The page keeps every clip it was
// handed but only the tune in use.
#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/SoundBank.hpp"

namespace pl {

class WebAudioOutput final : public AudioOutput {
public:
    // A frame and the tune's share of it take about kFrameWorkMs together; a slow frame still
    // gives the tune kLeastWorkMs, so that a busy board does not hold it back for long.
    static constexpr double kFrameWorkMs = 4.0, kLeastWorkMs = 1.0;

    explicit WebAudioOutput(const SoundBank& sounds) : sounds_(sounds) {}

    void play(AudioChannel channel, const std::string& clip, bool loop) override;
    void stop(AudioChannel channel) override;
    void setMuted(AudioChannel channel, bool muted) override;
    // The page's audio is unlocked: the wanted tune starts, if it is made.
    void ready();
    // After a frame is drawn: goes on making the wanted tune. frameStart is when the frame
    // began, on emscripten_get_now's clock.
    void update(double frameStart);

private:
    struct Channel {
        std::string clip;
        bool loop = false;
        bool muted = false;
    };
    struct Making {
        std::string name;
        std::unique_ptr<ClipRender> render;
        long sent = 0; // frames the page holds
    };
    static int index(AudioChannel c) { return c == AudioChannel::Music ? 0 : 1; }
    void start(int channel);
    // Hands the page the frames made since last time.
    void send(Making& m);

    const SoundBank& sounds_;
    bool ready_ = false;
    std::array<Channel, 2> channels_{};
    std::set<std::string> sent_; // clips the page holds whole
    Making making_;              // the tune on its way (no name when none)
};

} // namespace pl
