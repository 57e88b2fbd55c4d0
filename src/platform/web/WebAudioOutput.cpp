#include "platform/web/WebAudioOutput.hpp"

#include <emscripten.h>

#include <vector>

namespace pl {
namespace {

EM_JS(void, webAudioClip, (const char* name, const int16_t* pcm, int samples, int music), {
    Module.page.audioClip(UTF8ToString(name), HEAP16.subarray(pcm >> 1, (pcm >> 1) + samples), music);
});
EM_JS(void, webAudioPlay, (int channel, const char* name, int loop),
      { Module.page.audioPlay(channel, UTF8ToString(name), loop); });
EM_JS(void, webAudioStop, (int channel), { Module.page.audioStop(channel); });
EM_JS(void, webAudioMute, (int channel, int muted), { Module.page.audioMute(channel, muted); });

} // namespace

void WebAudioOutput::play(AudioChannel channel, const std::string& clip, bool loop) {
    Channel& c = channels_[index(channel)];
    c.clip = sounds_.isKnown(clip) ? clip : std::string();
    c.loop = loop;
    if (!ready_) return;
    webAudioStop(index(channel)); // a new clip cuts off the one playing, even an unknown one
    if (!c.clip.empty()) start(index(channel));
}

void WebAudioOutput::stop(AudioChannel channel) {
    channels_[index(channel)].clip.clear();
    if (ready_) webAudioStop(index(channel));
}

void WebAudioOutput::setMuted(AudioChannel channel, bool muted) {
    channels_[index(channel)].muted = muted;
    if (ready_) webAudioMute(index(channel), muted);
}

void WebAudioOutput::ready() {
    if (ready_) return;
    ready_ = true;
    for (int ch = 0; ch < 2; ++ch) webAudioMute(ch, channels_[ch].muted);
    // An effect asked for before the tap is over by now; the tune is not.
    if (!channels_[0].clip.empty()) start(0);
}

void WebAudioOutput::start(int ch) {
    const Channel& c = channels_[ch];
    if (!sent_.count(c.clip)) {
        const std::vector<int16_t> pcm = sounds_.render(c.clip);
        const bool music = sounds_.isMusic(c.clip);
        if (music) std::erase_if(sent_, [&](const std::string& n) { return sounds_.isMusic(n); });
        webAudioClip(c.clip.c_str(), pcm.data(), int(pcm.size()), music);
        sent_.insert(c.clip);
    }
    webAudioPlay(ch, c.clip.c_str(), c.loop);
}

} // namespace pl
