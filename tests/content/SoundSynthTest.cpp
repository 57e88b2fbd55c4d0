// The synthesised sounds: every clip the game names exists, is deterministic and clean
// (no clipping, effects start and end in silence, tunes loop without a jump, long enough)
// and no clip is much louder than the rest.
#include "content/SoundSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const content::SoundSynth synth;

double rms(const std::vector<int16_t>& pcm) {
    double sum = 0;
    for (int16_t v : pcm) sum += double(v) * v;
    return std::sqrt(sum / double(pcm.size()));
}

TEST(SoundSynth, EveryClipIsCleanAndTunesLoopWithoutASeam) {
    struct Case {
        const char* name;
        bool music;
    };
    const Case cases[] = {{"Click", false}, {"giveStar", false}, {"Win", false}, {"Lose", false},
                          {"soundMenu", true}, {"soundInGame", true}};
    std::vector<double> loudness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(synth.isKnown(c.name));
        EXPECT_EQ(synth.isMusic(c.name), c.music);
        const std::vector<int16_t> pcm = synth.render(c.name);
        ASSERT_FALSE(pcm.empty());
        ASSERT_EQ(pcm.size() % pl::SoundBank::kChannels, 0u);
        EXPECT_EQ(pcm, synth.render(c.name));
        const double seconds = double(pcm.size()) / pl::SoundBank::kChannels / pl::SoundBank::kSampleRate;
        if (c.music) EXPECT_GE(seconds, 20.0);
        else EXPECT_LE(seconds, 1.5);
        EXPECT_LT(*std::max_element(pcm.begin(), pcm.end()), 32767) << "clipped";
        EXPECT_GT(*std::min_element(pcm.begin(), pcm.end()), -32767) << "clipped";
        const size_t last = pcm.size() - 2;
        if (c.music) {
            // The step from the end back to the start is no bigger than steps inside the tune.
            int typical = 0;
            for (size_t i = 2; i < pcm.size(); i += 2) typical = std::max(typical, std::abs(pcm[i] - pcm[i - 2]));
            EXPECT_LE(std::abs(pcm[0] - pcm[last]), typical / 4);
            EXPECT_LE(std::abs(pcm[1] - pcm[last + 1]), typical / 4);
        } else {
            EXPECT_LT(std::abs(pcm[0]), 200);
            EXPECT_LT(std::abs(pcm[last]) + std::abs(pcm[last + 1]), 200) << "ends with a click";
        }
        loudness.push_back(20 * std::log10(rms(pcm)));
    }
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < loudness.size(); ++i)
        EXPECT_LT(std::abs(loudness[i] - median), 7.0) << cases[i].name << " is out of balance with the others";
}

TEST(SoundSynth, UnknownNamesAreSilent) {
    for (const char* name : {"", "click", "Win ", "soundmenu"}) {
        EXPECT_FALSE(synth.isKnown(name)) << name;
        EXPECT_TRUE(synth.render(name).empty()) << name;
        EXPECT_TRUE(synth.renderInSteps(name)->whole()) << name;
        EXPECT_TRUE(synth.renderInSteps(name)->samples().empty()) << name;
    }
}

// A clip made in steps, its frames taken as they come (as a browser hands them on), is the
// clip render gives; a tune comes in pieces no longer than a mix block, so no step is long.
TEST(SoundSynth, ClipsMadeInStepsMatchTheWholeRender) {
    for (const char* name : {"Click", "Win", "soundMenu", "soundInGame"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> whole = synth.render(name);
        const std::unique_ptr<pl::ClipRender> steps = synth.renderInSteps(name);
        // Another render going on at the same time must not disturb this one.
        const std::unique_ptr<pl::ClipRender> other = synth.renderInSteps("soundMenu");
        std::vector<int16_t> taken;
        long stepCount = 0, longestPiece = 0;
        while (!steps->whole()) {
            steps->step();
            other->step();
            ++stepCount;
            const std::vector<int16_t>& s = steps->samples();
            ASSERT_EQ(s.size(), size_t(steps->framesDone()) * pl::SoundBank::kChannels);
            if (steps->framesDone() > 0) {
                ASSERT_EQ(steps->frames() * pl::SoundBank::kChannels, long(whole.size()));
            }
            longestPiece = std::max(longestPiece, long(s.size() - taken.size()) / pl::SoundBank::kChannels);
            taken.insert(taken.end(), s.begin() + long(taken.size()), s.end());
        }
        EXPECT_EQ(taken, whole);
        EXPECT_EQ(steps->take(), whole);
        if (synth.isMusic(name)) {
            EXPECT_LE(longestPiece, 4096);
            EXPECT_GT(stepCount, 2 * steps->frames() / 4096) << "a tune's mix is made in one go";
        }
    }
}

} // namespace
