// Where a backend's audio gets its clips: the game hands one to the backend, which plays
// what it renders. Clips are 16-bit stereo PCM, interleaved, at kSampleRate.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipRender.hpp"

namespace pl {

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2; // interleaved left, right

    virtual ~SoundBank() = default;
    virtual bool isKnown(const std::string& name) const = 0;
    // Music is long and loops; a backend makes it off the frame loop and holds one at a time.
    virtual bool isMusic(const std::string& name) const = 0;
    // Empty for an unknown name. Safe to call from any thread; the same name gives the same
    // samples every time.
    virtual std::vector<int16_t> render(const std::string& name) const = 0;
    // The same samples made in short steps, for a backend that has no thread to make music
    // on; independent of any other render. Whole at once (and empty) for an unknown name.
    virtual std::unique_ptr<ClipRender> renderInSteps(const std::string& name) const = 0;
};

} // namespace pl
