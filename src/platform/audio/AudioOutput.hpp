// Where the engine's audio sources send their sound: a device (SDL audio) or nothing.
// Clips are found by name; an unknown name plays silence.
#pragma once
#include <string>

namespace pl {

enum class AudioChannel : int { Music = 0, Effect = 1 };

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts clip on the channel from its beginning; a new clip cuts off the one playing.
    virtual void play(AudioChannel channel, const std::string& clip, bool loop) = 0;
    virtual void stop(AudioChannel channel) = 0;
    // Muting silences without stopping: the clip keeps its place.
    virtual void setMuted(AudioChannel channel, bool muted) = 0;
};

// Plays nothing; used by tests and headless runs.
class NullAudioOutput final : public AudioOutput {
public:
    void play(AudioChannel, const std::string&, bool) override {}
    void stop(AudioChannel) override {}
    void setMuted(AudioChannel, bool) override {}
};

} // namespace pl
