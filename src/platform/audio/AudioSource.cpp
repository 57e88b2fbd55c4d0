// Audio sources forward to the world's output; the model keeps what tests need to see.
#include "platform/audio/AudioSource.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace pl {

void AudioSource::Play() {
    playing_ = true;
    ++plays_;
    world().audio().setMuted(channel, mute_);
    world().audio().play(channel, clip, loop);
}

void AudioSource::Stop() {
    playing_ = false;
    world().audio().stop(channel);
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    world().audio().setMuted(channel, m);
}

} // namespace pl
