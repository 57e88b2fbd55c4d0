// AudioOutput on Web Audio: the page holds one source per channel behind a gain. Browsers
// let sound start only after a tap, so until then requests are only remembered; the tune
// asked for last starts when the page's audio is unlocked. Clips are made from the sound
// bank when first played and handed to the page once; only the tune in use is kept.
#pragma once
#include <array>
#include <set>
#include <string>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/SoundBank.hpp"

namespace pl {

class WebAudioOutput final : public AudioOutput {
public:
    explicit WebAudioOutput(const SoundBank& sounds) : sounds_(sounds) {}

    void play(AudioChannel channel, const std::string& clip, bool loop) override;
    void stop(AudioChannel channel) override;
    void setMuted(AudioChannel channel, bool muted) override;
    // The page's audio is unlocked: the wanted tune starts.
    void ready();

private:
    struct Channel {
        std::string clip;
        bool loop = false;
        bool muted = false;
    };
    static int index(AudioChannel c) { return c == AudioChannel::Music ? 0 : 1; }
    void start(int channel);

    const SoundBank& sounds_;
    bool ready_ = false;
    std::array<Channel, 2> channels_{};
    std::set<std::string> sent_; // clips the page holds
};

} // namespace pl
