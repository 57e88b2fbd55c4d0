// Frames go to the page as one array of numbers per frame; strings are sent once each and
// named by their number afterwards, so a frame copies no text.
#include "platform/web/WebBackend.hpp"

#include <emscripten.h>

#include <algorithm>

#include "platform/system/Log.hpp"
#include "platform/web/WebAudioOutput.hpp"

namespace pl {
namespace {

constexpr int kStride = 28; // numbers per command, as the page reads them

// HEAPF32 is indexed in 4-byte floats while cmds is a byte address, hence the shift: address 4096
// becomes index 1024.
EM_JS(void, webDraw, (const float* cmds, int count, float r, float g, float b), {
    Module.page.draw(HEAPF32, cmds >> 2, count, r, g, b);
});
EM_JS(void, webString, (int id, const char* text), { Module.page.strings[id] = UTF8ToString(text); });
EM_JS(double, webRandom, (), {
    const a = new Uint32Array(2);
    crypto.getRandomValues(a);
    return a[0] * 4294967296 + a[1];
});

} // namespace

WebBackend::WebBackend(const SoundBank& sounds)
    : audio_(std::make_unique<WebAudioOutput>(sounds)) {
    // Starting the clock here makes the first frameTime() measure from construction rather than
    // from 0.
    lastTick_ = emscripten_get_now();
}

// Defined here because the header only forward-declares WebAudioOutput, and unique_ptr needs the
// whole type to delete it.
WebBackend::~WebBackend() = default;

// An injected sample stands in for one frame and leaves live_ untouched, so real input waits for
// the next poll. frameTime() and present() read drivenFrame_, so poll() has to come first in a
// frame.
InputSample WebBackend::poll() {
    drivenFrame_ = hasInjected_;
    if (hasInjected_) {
        hasInjected_ = false;
        return injected_;
    }
    InputSample out = live_;
    // Only the one-frame marks are cleared; position and pointerDown stay, so a held pointer
    // remains held.
    live_.pressedThisFrame = live_.releasedThisFrame = false;
    live_.focusChange = 0;
    live_.keys.clear();
    return out;
}

void WebBackend::inject(const InputSample& sample) {
    injected_ = sample;
    hasInjected_ = true;
}

double WebBackend::frameTime() {
    const double now = emscripten_get_now();
    const double dt = (now - lastTick_) / 1000.0;
    // Moved on driven frames too, so the next live frame does not count their time; present() also
    // passes it on as the frame's start.
    lastTick_ = now;
    if (drivenFrame_) return kDrivenFrameTime;
    // A gap of 250 ms counts as 0.1 s.
    return std::clamp(dt, 0.0, kMaxFrameTime);
}

// A down and an up between two polls leave both marks set, so a quick tap still reaches the game;
// a move changes the position only.
void WebBackend::pointer(int type, float x, float y) {
    live_.pointer = {x, y};
    if (type == 0) {
        live_.pointerDown = true;
        live_.pressedThisFrame = true;
    } else if (type == 2) {
        live_.pointerDown = false;
        live_.releasedThisFrame = true;
    }
}

void WebBackend::key(int code) {
    if (code > int(Key::None) && code <= int(Key::PageDown)) live_.keys.push_back(Key(code));
}

void WebBackend::visibility(bool hidden) { live_.focusChange = hidden ? -1 : 1; }

void WebBackend::audioReady() { audio_->ready(); }

AudioOutput& WebBackend::audio() { return *audio_; }

uint64_t WebBackend::randomSeed() { return uint64_t(webRandom()); }

// Ids count up from 0 in order of first use, and the text reaches the page before any command
// names its id.
int WebBackend::stringId(const std::string& s) {
    auto it = strings_.find(s);
    if (it != strings_.end()) return it->second;
    const int id = int(strings_.size());
    strings_.emplace(s, id);
    webString(id, s.c_str());
    return id;
}

void WebBackend::present(const DrawList& frame) {
    if (drivenFrame_) return; // the page's next frame shows where the driver left the game
    packed_.resize(frame.cmds.size() * kStride);
    float* o = packed_.data();
    for (const DrawCmd& c : frame.cmds) {
        // The order is what the page reads by position, so a change here needs the same change
        // there. Text without a string is -1, since 0 is a real id; the last 0 fills the stride.
        const float v[kStride] = {float(c.kind), c.pos.x, c.pos.y, c.pos2.x, c.pos2.y, c.w, c.h, c.rotation,
                                  c.color.r, c.color.g, c.color.b, c.color.a,
                                  c.color2.r, c.color2.g, c.color2.b, c.color2.a,
                                  c.outline.r, c.outline.g, c.outline.b, c.outline.a,
                                  c.outlineWidth, c.radius, c.fill, c.textSize, float(c.align), float(c.font),
                                  c.text ? float(stringId(*c.text)) : -1.0f, 0.0f};
        std::copy(v, v + kStride, o);
        o += kStride;
    }
    webDraw(packed_.data(), int(frame.cmds.size()), frame.clear.r, frame.clear.g, frame.clear.b);
    // Nothing may hold back the first frame; after it, the frames make the tune in turns.
    if (drawnOnce_) audio_->update(lastTick_);
    drawnOnce_ = true;
}

bool WebBackend::screenshot(const DrawList&, const std::string&) {
    Log::error("screenshots of the page are taken by the browser");
    return false;
}

} // namespace pl
