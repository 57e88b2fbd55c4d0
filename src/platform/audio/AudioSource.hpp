// An audio source of the scene: plays clips by name on the music or the effect channel.
// Muting silences it without stopping it.
#pragma once
#include <string>

#include "platform/audio/AudioOutput.hpp"
#include "platform/scene/Component.hpp"

namespace pl {

class AudioSource : public Component {
public:
    AudioChannel channel = AudioChannel::Effect;
    std::string clip;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool mute() const { return mute_; }
    void setMute(bool m);
    int playCount() const { return plays_; }

private:
    bool playing_ = false;
    bool mute_ = false;
    int plays_ = 0;
};

} // namespace pl
