/*
 * Keeps what each channel should be playing and passes it to the page's script once ready() has
 * been called; before that, calls are only recorded. Music is rendered a little per frame by
 * update() and sent in parts, while other clips are rendered whole when they start. sent_ names
 * the clips the page holds complete, and start() plays nothing else. update() has to run every
 * frame, or a new tune never gets made.
 */
#include "platform/web/WebAudioOutput.hpp"

#include <emscripten.h>

#include <algorithm>

namespace pl {
namespace {

EM_JS(void, webAudioClip, (const char* name, int frames, int music),
      { Module.page.audioClip(UTF8ToString(name), frames, music); });
// pcm is a byte address, halved to index the 16-bit heap. subarray is a view of that memory, not a
// copy.
EM_JS(void, webAudioPart, (const char* name, int at, const int16_t* pcm, int samples), {
    Module.page.audioPart(UTF8ToString(name), at, HEAP16.subarray(pcm >> 1, (pcm >> 1) + samples));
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
    // Muting comes before the tune starts, so a muted channel makes no sound in between.
    for (int ch = 0; ch < 2; ++ch) webAudioMute(ch, channels_[ch].muted);
    // An effect asked for before the tap is over by now; the tune is not.
    if (!channels_[0].clip.empty()) start(0);
}

void WebAudioOutput::update(double frameStart) {
    const std::string& wanted = channels_[0].clip;
    if (wanted.empty() || sent_.count(wanted) || !sounds_.isMusic(wanted)) return;
    // If another tune is wanted midway, the unfinished render is thrown away.
    if (making_.name != wanted) making_ = {wanted, sounds_.renderInSteps(wanted), 0};
    // The later limit wins, so a frame that has already used up its time still gets kLeastWorkMs
    // of rendering.
    const double until = std::max(frameStart + kFrameWorkMs, emscripten_get_now() + kLeastWorkMs);
    while (!making_.render->whole() && emscripten_get_now() < until) making_.render->step();
    send(making_);
    if (!making_.render->whole()) return;
    sent_.insert(wanted);
    making_ = {};
    // If the page is not ready yet, ready() starts the tune instead.
    if (ready_) start(0);
}

void WebAudioOutput::start(int ch) {
    const Channel& c = channels_[ch];
    if (!sent_.count(c.clip)) {
        if (sounds_.isMusic(c.clip)) return; // update() starts it once it is made
        Making effect{c.clip, sounds_.renderInSteps(c.clip), 0};
        while (!effect.render->whole()) effect.render->step();
        send(effect);
        sent_.insert(c.clip);
    }
    webAudioPlay(ch, c.clip.c_str(), c.loop);
}

void WebAudioOutput::send(Making& m) {
    const ClipRender& r = *m.render;
    if (r.framesDone() == m.sent) return;
    if (m.sent == 0) {
        const bool music = sounds_.isMusic(m.name);
        // A new tune's first part forgets the earlier ones, so going back to one renders it again.
        if (music) std::erase_if(sent_, [&](const std::string& n) { return sounds_.isMusic(n); });
        webAudioClip(m.name.c_str(), int(r.frames()), music);
    }
    // sent counts frames, but the buffer holds kChannels samples per frame, so offset and length
    // are multiplied while the position passed stays in frames.
    webAudioPart(m.name.c_str(), int(m.sent), r.samples().data() + m.sent * SoundBank::kChannels,
                 int((r.framesDone() - m.sent) * SoundBank::kChannels));
    m.sent = r.framesDone();
}

} // namespace pl
