// SDL2_mixer output of synthesised clips. Tunes are made on a worker thread (std::async)
// and handed back on the frame loop in update(); all mixer calls happen on that one thread.
#include "platform/sdl/SdlAudioOutput.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.hpp"
#include "platform/SoundSynth.hpp"

namespace pl {
namespace {

constexpr int kMusicVolume = MIX_MAX_VOLUME * 3 / 4; // music sits under the effects

} // namespace

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput() {
    for (auto& [name, job] : pending_)
        if (job.valid()) job.wait();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : clips_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::update() {
    if (!tried_) {
        tried_ = true;
        // Exactly our format: SDL converts if the device differs, so the raw PCM plays true.
        if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, SoundSynth::kChannels, 1024, nullptr, 0) != 0) {
            Log::error(std::string("no audio device, playing silently: ") + Mix_GetError());
        } else {
            open_ = true;
            Mix_AllocateChannels(2);
            Mix_ReserveChannels(2);
            Log::info(std::string("audio device open (") + SDL_GetCurrentAudioDriver() + ")");
        }
    }
    if (!open_) return;
    for (int ch = 0; ch < 2; ++ch)
        if (!channels_[ch].started && !channels_[ch].clip.empty()) start(ch);
}

void SdlAudioOutput::finishPending() {
    if (!tried_) update();
    for (auto& [name, job] : pending_)
        if (job.valid()) job.wait();
    update();
}

void SdlAudioOutput::play(AudioChannel channel, const std::string& name, bool loop) {
    Channel& c = channels_[index(channel)];
    c.clip = SoundSynth::isKnown(name) ? name : std::string();
    c.loop = loop;
    c.started = false;
    if (open_) start(index(channel));
}

void SdlAudioOutput::stop(AudioChannel channel) {
    Channel& c = channels_[index(channel)];
    c.clip.clear();
    c.started = false;
    if (open_) Mix_HaltChannel(index(channel));
}

void SdlAudioOutput::setMuted(AudioChannel channel, bool muted) {
    channels_[index(channel)].muted = muted;
    if (open_) applyVolume(index(channel));
}

bool SdlAudioOutput::sounding(AudioChannel channel) const {
    return open_ && Mix_Playing(index(channel)) != 0;
}

void SdlAudioOutput::applyVolume(int ch) {
    const Channel& c = channels_[ch];
    Mix_Volume(ch, c.muted ? 0 : ch == 0 ? kMusicVolume : MIX_MAX_VOLUME);
}

SdlAudioOutput::Clip* SdlAudioOutput::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    std::vector<int16_t> pcm;
    if (SoundSynth::isMusic(name)) {
        auto job = pending_.find(name);
        if (job == pending_.end()) {
            pending_.emplace(name, std::async(std::launch::async, [name] { return SoundSynth::render(name); }));
            return nullptr;
        }
        if (job->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        pcm = job->second.get();
        pending_.erase(job);
    } else {
        pcm = SoundSynth::render(name); // effects take a few milliseconds
    }
    Clip& c = clips_[name];
    c.pcm = std::move(pcm);
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * sizeof(int16_t)));
    if (!c.chunk) Log::error("clip " + name + " could not be loaded: " + Mix_GetError());
    return &c;
}

void SdlAudioOutput::start(int ch) {
    Channel& c = channels_[ch];
    Clip* k = clip(c.clip);
    if (!k) return; // still being made; update() retries
    c.started = true;
    applyVolume(ch);
    if (k->chunk && Mix_PlayChannel(ch, k->chunk, c.loop ? -1 : 0) < 0)
        Log::error("clip " + c.clip + " could not be played: " + Mix_GetError());
}

} // namespace pl
