// The game's sounds, synthesised in code (no files): four short effects and two looping
// tunes, as 16-bit stereo PCM at 44.1 kHz. Output is deterministic: same name, same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.hpp"

namespace content {

class SoundSynth final : public pl::SoundBank {
public:
    // The clips of clipName; empty for any other name. A music clip is a whole number of bars
    // whose end runs into its start, so looping it has no seam. Rendering a tune takes tens of
    // milliseconds: do it off the frame loop, or in steps.
    std::vector<int16_t> render(const std::string& name) const override;
    // A tune's steps are its notes, then blocks of 4096 frames of its mix, twice over.
    std::unique_ptr<pl::ClipRender> renderInSteps(const std::string& name) const override;
    bool isMusic(const std::string& name) const override;
    bool isKnown(const std::string& name) const override;
};

} // namespace content
