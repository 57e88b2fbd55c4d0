// An AudioOutput that plays nothing but remembers what each channel was last told, so tests
// and the headless driver can see which clip plays, whether it loops and whether it is muted.
#pragma once
#include <array>
#include <string>

#include "platform/audio/AudioOutput.hpp"

namespace pl {

class RecordingAudioOutput final : public AudioOutput {
public:
    struct Channel {
        std::string clip;     // last clip started (kept after stop)
        bool playing = false; // started and not stopped since (a non-looping clip never ends here)
        bool loop = false;
        bool muted = false;
        int plays = 0; // play() calls so far
        int stops = 0; // stop() calls so far
    };

    void play(AudioChannel channel, const std::string& clip, bool loop) override {
        Channel& c = at(channel);
        c.clip = clip;
        c.playing = true;
        c.loop = loop;
        ++c.plays;
    }
    void stop(AudioChannel channel) override {
        Channel& c = at(channel);
        c.playing = false;
        ++c.stops;
    }
    void setMuted(AudioChannel channel, bool muted) override { at(channel).muted = muted; }

    const Channel& channel(AudioChannel channel) const { return channels_[index(channel)]; }
    void reset() { channels_ = {}; }

private:
    static size_t index(AudioChannel c) { return c == AudioChannel::Music ? 0 : 1; }
    Channel& at(AudioChannel c) { return channels_[index(c)]; }
    std::array<Channel, 2> channels_{};
};

} // namespace pl
