// A clip made a short piece at a time, for a backend with no thread to make a tune on: it
// calls step() between frames until the clip is whole. The samples are the same as the
// sound bank's render gives, and they come in order: what samples() holds is final, so it
// can be handed on while the rest is made.
#pragma once
#include <cstdint>
#include <vector>

namespace pl {

class ClipRender {
public:
    virtual ~ClipRender() = default;
    // Does the next piece of the work, a fraction of a millisecond; nothing once whole.
    virtual void step() = 0;

    bool whole() const { return whole_; }
    // The clip's length in frames, known once any of them is done.
    long frames() const { return frames_; }
    // The frames done so far, interleaved as SoundBank gives clips.
    const std::vector<int16_t>& samples() const { return samples_; }
    long framesDone() const { return framesDone_; }
    // Finishes the clip at once and hands its samples over.
    std::vector<int16_t> take() {
        while (!whole_) step();
        return std::move(samples_);
    }

protected:
    std::vector<int16_t> samples_;
    long frames_ = 0, framesDone_ = 0;
    bool whole_ = false;
};

} // namespace pl
