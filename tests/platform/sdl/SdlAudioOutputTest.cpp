// Sound on SDL's dummy audio device (no speakers needed): the two-voice mixer, tunes made
// off the frame loop, one tune held at a time, clips cut off, muted and stopped.
#include "platform/sdl/SdlAudioOutput.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/SoundSynth.hpp"

namespace {

// Checks the mixer directly on hand-made samples, then the whole output through requests made by
// clip name. The fixture builds its output from the same synth that the tests use to work out
// expected sizes, so held memory can be compared to the byte. A requested tune sounds once
// finishPending has run, which also opens the device; with the device open, an effect sounds
// straight from play.
const content::SoundSynth synth;

using pl::AudioChannel;
using pl::SdlAudioOutput;

std::shared_ptr<const SdlAudioOutput::Pcm> pcm(std::initializer_list<int16_t> v) {
    return std::make_shared<const SdlAudioOutput::Pcm>(v);
}

TEST(SdlAudioOutputMix, VoicesSumAtTheirVolumeLoopOrEndAndNeverWrapAround) {
    struct Case {
        const char* what;
        SdlAudioOutput::Voice music, effect;
        std::vector<int16_t> out;
    };
    // A volume of 128 is full, so 96 is three quarters: 100 * 96 / 128 = 75, plus 10 from the
    // effect gives 85. In the clamping case 30000 + 30000 = 60000 is held at 32767.
    const Case cases[] = {
        {"sum at volume", {pcm({100, -100, 200, -200}), 0, false, 96}, {pcm({10, 10, 10, 10}), 0, false, 128},
         {85, -65, 160, -140}},
        {"looping wraps, a finished clip is silent", {pcm({1, 2}), 0, true, 128}, {pcm({5, 5}), 0, false, 128},
         {6, 7, 1, 2, 1, 2}},
        {"loud sums clamp instead of wrapping", {pcm({30000, -30000}), 0, false, 128},
         {pcm({30000, -30000}), 0, false, 128}, {32767, -32768}},
        {"no clip, or an empty one, is silence", {}, {pcm({}), 0, true, 128}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<SdlAudioOutput::Voice, 2> voices{c.music, c.effect};
        // The buffer starts with a value no case expects, so mix must write every sample, silence
        // included, instead of adding to what was there.
        std::vector<int16_t> out(c.out.size(), 12345);
        SdlAudioOutput::mix(voices, out.data(), out.size());
        EXPECT_EQ(out, c.out);
    }
    // A clip picks up where the last block left off, and keeps its place while muted.
    std::array<SdlAudioOutput::Voice, 2> voices{SdlAudioOutput::Voice{pcm({1, 2, 3, 4}), 0, false, 0}, {}};
    // The first block takes two samples at volume 0 and the second starts at sample 3, so the
    // position moves on even when nothing is heard.
    std::vector<int16_t> a(2), b(4);
    SdlAudioOutput::mix(voices, a.data(), a.size());
    voices[0].volume = 128;
    SdlAudioOutput::mix(voices, b.data(), b.size());
    EXPECT_EQ(a, (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(b, (std::vector<int16_t>{3, 4, 0, 0}));
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlAudioOutput> audio;
    void SetUp() override {
        // SDL picks its driver from this variable when audio is initialised, so it is set before
        // the output exists.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudioOutput>(synth);
    }
    static size_t bytes(const char* clip) { return synth.render(clip).size() * sizeof(int16_t); }
};

TEST_F(SdlAudioOutputTest, RequestsBeforeTheDeviceOpensAreKeptAndOnlyTheTuneInUseIsHeld) {
    audio->play(AudioChannel::Music, "soundMenu", true);
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_FALSE(audio->sounding(AudioChannel::Music));
    audio->finishPending();
    ASSERT_TRUE(audio->deviceOpen());
    EXPECT_TRUE(audio->sounding(AudioChannel::Music));
    EXPECT_EQ(audio->current(AudioChannel::Music), "soundMenu");
    EXPECT_EQ(audio->heldBytes(), bytes("soundMenu"));

    audio->play(AudioChannel::Effect, "Click", false);
    EXPECT_TRUE(audio->sounding(AudioChannel::Effect));
    audio->play(AudioChannel::Music, "soundInGame", true);
    EXPECT_FALSE(audio->sounding(AudioChannel::Music)) << "the old tune kept playing after the new one was asked for";
    audio->finishPending();
    EXPECT_TRUE(audio->sounding(AudioChannel::Music));
    // The finished Click still counts towards the held bytes; only the replaced tune is let go.
    EXPECT_EQ(audio->heldBytes(), bytes("soundInGame") + bytes("Click")) << "the menu tune is still held";

    // Back to the first tune: made again, and the second let go.
    audio->play(AudioChannel::Music, "soundMenu", true);
    audio->finishPending();
    EXPECT_TRUE(audio->sounding(AudioChannel::Music));
    EXPECT_EQ(audio->heldBytes(), bytes("soundMenu") + bytes("Click"));
}

TEST_F(SdlAudioOutputTest, UnknownClipsCutOffMutingKeepsPlayingStopSilences) {
    // A plain update opens the device too, with no request waiting.
    audio->update();
    ASSERT_TRUE(audio->deviceOpen());
    audio->play(AudioChannel::Effect, "Win", false);
    EXPECT_TRUE(audio->sounding(AudioChannel::Effect));
    audio->play(AudioChannel::Effect, "NoSuchClip", false);
    EXPECT_EQ(audio->current(AudioChannel::Effect), "");
    EXPECT_FALSE(audio->sounding(AudioChannel::Effect)) << "an unknown clip left the old one playing";

    audio->play(AudioChannel::Music, "soundInGame", true);
    audio->finishPending();
    audio->setMuted(AudioChannel::Music, true);
    EXPECT_TRUE(audio->muted(AudioChannel::Music));
    // Sounding means that a clip is playing, not that it can be heard, so a muted tune still
    // counts.
    EXPECT_TRUE(audio->sounding(AudioChannel::Music));
    audio->stop(AudioChannel::Music);
    EXPECT_FALSE(audio->sounding(AudioChannel::Music));
    EXPECT_EQ(audio->current(AudioChannel::Music), "");
}

} // namespace
