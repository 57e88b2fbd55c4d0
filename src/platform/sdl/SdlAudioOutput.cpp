// Synthesised clips on SDL's audio device. Tunes are made on a worker thread (std::async)
// and handed over on the frame loop in update(); the device thread only reads the voices,
// which the frame loop changes under the device lock.
#include "platform/sdl/SdlAudioOutput.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/system/Log.hpp"
#include "platform/sdl/QuietAudioLibrary.hpp"

namespace pl {
namespace {

constexpr int kFullVolume = 128;
constexpr int kMusicVolume = kFullVolume * 3 / 4; // music sits under the effects

} // namespace

SdlAudioOutput::SdlAudioOutput(const SoundBank& sounds) : sounds_(sounds) {}

SdlAudioOutput::~SdlAudioOutput() {
    for (auto& [name, job] : pending_)
        if (job.valid()) job.wait();
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
    mix(static_cast<SdlAudioOutput*>(self)->voices_, reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
}

void SdlAudioOutput::mix(std::array<Voice, 2>& voices, int16_t* out, size_t samples) {
    for (size_t i = 0; i < samples; ++i) {
        int32_t sum = 0;
        for (Voice& v : voices) {
            if (!v.pcm || v.pcm->empty()) continue;
            if (v.pos >= v.pcm->size()) {
                if (!v.loop) continue;
                v.pos = 0;
            }
            sum += int32_t((*v.pcm)[v.pos++]) * v.volume / kFullVolume;
        }
        out[i] = int16_t(std::clamp(sum, -32768, 32767));
    }
}

void SdlAudioOutput::update() {
    if (!tried_) {
        tried_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = SoundBank::kSampleRate;
        want.format = AUDIO_S16SYS; // exactly our format: SDL converts if the device differs
        want.channels = SoundBank::kChannels;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::callback;
        want.userdata = this;
        quietAudioLibraries();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::info(std::string("no audio, playing silently: ") + SDL_GetError());
        } else if ((device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) == 0) {
            Log::info(std::string("no audio device, playing silently: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            SDL_PauseAudioDevice(device_, 0);
            Log::info(std::string("audio device open (") + SDL_GetCurrentAudioDriver() + ")");
        }
    }
    if (!device_) return;
    // A tune finished after it stopped being wanted is let go rather than kept.
    for (auto it = pending_.begin(); it != pending_.end();) {
        const bool wanted = it->first == channels_[0].clip && !channels_[0].started;
        if (!wanted && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) it = pending_.erase(it);
        else ++it;
    }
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
    c.clip = sounds_.isKnown(name) ? name : std::string();
    c.loop = loop;
    c.started = false;
    if (channel == AudioChannel::Music) // one tune is held at a time: another is made again if wanted again
        std::erase_if(clips_, [&](const auto& e) { return sounds_.isMusic(e.first) && e.first != c.clip; });
    if (!device_) return;
    setVoice(index(channel), nullptr, false); // a new clip cuts off the one playing, even an unknown one
    if (!c.clip.empty()) start(index(channel));
}

void SdlAudioOutput::stop(AudioChannel channel) {
    Channel& c = channels_[index(channel)];
    c.clip.clear();
    c.started = false;
    if (device_) setVoice(index(channel), nullptr, false);
}

void SdlAudioOutput::setMuted(AudioChannel channel, bool muted) {
    const int ch = index(channel);
    channels_[ch].muted = muted;
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    voices_[ch].volume = volume(ch);
    SDL_UnlockAudioDevice(device_);
}

int SdlAudioOutput::volume(int ch) const {
    return channels_[ch].muted ? 0 : ch == 0 ? kMusicVolume : kFullVolume;
}

bool SdlAudioOutput::sounding(AudioChannel channel) const {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    const Voice& v = voices_[index(channel)];
    const bool on = v.pcm && !v.pcm->empty() && (v.loop || v.pos < v.pcm->size());
    SDL_UnlockAudioDevice(device_);
    return on;
}

size_t SdlAudioOutput::heldBytes() const {
    size_t bytes = 0;
    for (const auto& [name, pcm] : clips_) bytes += pcm->size() * sizeof(int16_t);
    return bytes;
}

void SdlAudioOutput::setVoice(int ch, std::shared_ptr<const Pcm> pcm, bool loop) {
    SDL_LockAudioDevice(device_);
    voices_[ch].pcm.swap(pcm);
    voices_[ch].pos = 0;
    voices_[ch].loop = loop;
    voices_[ch].volume = volume(ch);
    SDL_UnlockAudioDevice(device_);
    // pcm now holds the clip that was playing; it is released here, off the device thread.
}

std::shared_ptr<const SdlAudioOutput::Pcm> SdlAudioOutput::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Pcm pcm;
    if (sounds_.isMusic(name)) {
        auto job = pending_.find(name);
        if (job == pending_.end()) {
            pending_.emplace(name, std::async(std::launch::async, [&sounds = sounds_, name] { return sounds.render(name); }));
            return nullptr;
        }
        if (job->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        pcm = job->second.get();
        pending_.erase(job);
    } else {
        pcm = sounds_.render(name); // effects take a few milliseconds
    }
    auto made = std::make_shared<const Pcm>(std::move(pcm));
    clips_[name] = made;
    return made;
}

void SdlAudioOutput::start(int ch) {
    Channel& c = channels_[ch];
    std::shared_ptr<const Pcm> pcm = clip(c.clip);
    if (!pcm) return; // still being made; update() retries
    c.started = true;
    setVoice(ch, std::move(pcm), c.loop);
}

} // namespace pl
