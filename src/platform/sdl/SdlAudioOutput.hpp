// AudioOutput on SDL2_mixer: mixer channel 0 plays the music, channel 1 the effects, from
// PCM that SoundSynth makes. Opening the device and making the tunes wait until after the
// first frame (update()), so neither delays start-up; requests made before are kept.
#pragma once
#include <array>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioOutput.hpp"

struct Mix_Chunk;

namespace pl {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(AudioChannel channel, const std::string& clip, bool loop) override;
    void stop(AudioChannel channel) override;
    void setMuted(AudioChannel channel, bool muted) override;

    // Call once per frame from the frame loop (the backend does, after presenting). The
    // first call opens the device; later ones start tunes whose synthesis has finished.
    void update();
    // Blocks until every requested tune is made and started (tests, orderly shutdown).
    void finishPending();

    // False until update() opened the device, and for good if that failed (then every call
    // is a silent no-op).
    bool deviceOpen() const { return open_; }
    // The clip the channel was last told to play ("" after stop), and whether it is
    // sounding on the device now.
    const std::string& current(AudioChannel channel) const { return state(channel).clip; }
    bool sounding(AudioChannel channel) const;
    bool muted(AudioChannel channel) const { return state(channel).muted; }

private:
    struct Channel {
        std::string clip;      // requested clip, "" = silent
        bool loop = false;
        bool muted = false;
        bool started = false;  // the requested clip has been handed to the mixer
    };
    struct Clip {
        std::vector<int16_t> pcm; // owned here; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    static int index(AudioChannel c) { return c == AudioChannel::Music ? 0 : 1; }
    const Channel& state(AudioChannel c) const { return channels_[index(c)]; }
    // The loaded clip, or nullptr while a tune is still being made (then it is queued).
    Clip* clip(const std::string& name);
    void start(int channel);
    void applyVolume(int channel);

    bool tried_ = false, open_ = false;
    std::array<Channel, 2> channels_{};
    std::map<std::string, Clip> clips_;
    std::map<std::string, std::future<std::vector<int16_t>>> pending_;
};

} // namespace pl
