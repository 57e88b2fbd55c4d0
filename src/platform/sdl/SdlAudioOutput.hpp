// AudioOutput on SDL's own audio device: two voices, one for the music and one for the
// effects, mixed in the device callback from the 16-bit PCM its sound bank makes. Opening the
// device and making the tunes wait until after the first frame (update()), so neither delays
// start-up; requests made before are kept. Only the tune in use is held in memory.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/SoundBank.hpp"

namespace pl {

class SdlAudioOutput final : public AudioOutput {
public:
    using Pcm = std::vector<int16_t>; // interleaved stereo, the sound bank's rate

    // The bank must outlive the output (tunes are made from it on a worker thread).
    explicit SdlAudioOutput(const SoundBank& sounds);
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
    bool deviceOpen() const { return device_ != 0; }
    // The clip the channel was last told to play ("" after stop), and whether it is
    // sounding on the device now.
    const std::string& current(AudioChannel channel) const { return state(channel).clip; }
    bool sounding(AudioChannel channel) const;
    bool muted(AudioChannel channel) const { return state(channel).muted; }
    // Bytes of PCM held for playing (the tune in use and the effects made so far).
    size_t heldBytes() const;

    // One voice: a clip read from pos onwards, scaled by volume (0..128).
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        size_t pos = 0;
        bool loop = false;
        int volume = 128;
    };
    // Adds the voices into out (samples, interleaved stereo) and moves them on; a looping
    // voice wraps to its start, a finished one lets its clip go.
    static void mix(std::array<Voice, 2>& voices, int16_t* out, size_t samples);

private:
    struct Channel {
        std::string clip;      // requested clip, "" = silent
        bool loop = false;
        bool muted = false;
        bool started = false;  // the requested clip has been handed to the device
    };
    static int index(AudioChannel c) { return c == AudioChannel::Music ? 0 : 1; }
    const Channel& state(AudioChannel c) const { return channels_[index(c)]; }
    // The made clip, or nullptr while a tune is still being made (then it is queued).
    std::shared_ptr<const Pcm> clip(const std::string& name);
    void start(int channel);
    void setVoice(int channel, std::shared_ptr<const Pcm> pcm, bool loop);
    int volume(int channel) const;
    static void callback(void* self, uint8_t* stream, int bytes);

    const SoundBank& sounds_;
    bool tried_ = false;
    uint32_t device_ = 0;
    std::array<Channel, 2> channels_{};
    std::array<Voice, 2> voices_{}; // read by the device thread: changed under its lock
    std::map<std::string, std::shared_ptr<const Pcm>> clips_;
    std::map<std::string, std::future<Pcm>> pending_;
};

} // namespace pl
