// Additive and FM synthesis of the game's sounds with simple envelopes and one-pole filters.
// Tunes are summed from their notes block by block; a note running past the end wraps to the
// start, so their loops are seamless.
#include "content/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "shell/ClipNames.hpp"

namespace content {
namespace {

constexpr double kRate = pl::SoundBank::kSampleRate;
constexpr double kTau = 6.283185307179586;

// Single-cycle wave tables, linearly interpolated. Phases are 32-bit fractions of a cycle,
// so they wrap by themselves and sum exactly for FM.
using Phase = uint32_t;
constexpr int kTableBits = 12, kTable = 1 << kTableBits;
Phase step(double hz) { return Phase(int64_t(hz / kRate * 4294967296.0)); }
Phase cycles(double c) { return Phase(int64_t(c * 4294967296.0)); }

struct Wave {
    std::array<float, kTable + 1> v{};
    explicit Wave(std::initializer_list<double> harmonics) {
        float peak = 0;
        for (int i = 0; i <= kTable; ++i) {
            double s = 0;
            int n = 1;
            for (double h : harmonics) s += h * std::sin(kTau * n++ * i / kTable);
            v[i] = float(s);
            peak = std::max(peak, std::abs(v[i]));
        }
        for (float& x : v) x /= peak;
    }
    float at(Phase p) const {
        const uint32_t i = p >> (32 - kTableBits);
        const float t = float(p & ((1u << (32 - kTableBits)) - 1)) * (1.0f / (1u << (32 - kTableBits)));
        return v[i] + (v[i + 1] - v[i]) * t;
    }
};
const Wave& sine() {
    static const Wave w{1.0};
    return w;
}
// Warm, hollow-ish tone for pads.
const Wave& soft() {
    static const Wave w{1.0, 0.35, 0.18, 0.08, 0.05};
    return w;
}
// Band-limited saw for the brass of the fanfare.
const Wave& saw() {
    static const Wave w{1.0, 1 / 2.0, 1 / 3.0, 1 / 4.0, 1 / 5.0, 1 / 6.0, 1 / 7.0, 1 / 8.0, 1 / 9.0, 1 / 10.0};
    return w;
}

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
float lowpassCoefficient(double hz) { return float(1 - std::exp(-kTau * hz / kRate)); }

// One rendered note, placed into a mix at a frame offset. Most notes are one signal panned
// (r empty, l scaled by gl and gr as it is mixed).
template <class T> struct Samples {
    std::vector<T> l, r;
    float gl = 1, gr = 1;
    long size() const { return long(l.size()); }
    // Adds frames [from, from + count) of the clip into out.
    void addTo(long from, long count, float* outL, float* outR) const {
        if (r.empty()) {
            for (long i = 0; i < count; ++i) {
                outL[i] += float(l[from + i]) * gl;
                outR[i] += float(l[from + i]) * gr;
            }
        } else {
            for (long i = 0; i < count; ++i) {
                outL[i] += float(l[from + i]) * gl;
                outR[i] += float(r[from + i]) * gr;
            }
        }
    }
};
using Clip = Samples<float>;
// A tune's notes are kept as 16-bit samples at their own scale (noise far below hearing), so
// all of a tune's notes take half the memory.
using StoredClip = Samples<int16_t>;

// A clip kept as a StoredClip, quantised a stretch at a time.
class Storing {
public:
    Storing(const Clip& from, StoredClip& to) : from_(from), to_(to) {
        float peak = 1e-9f;
        for (float v : from.l) peak = std::max(peak, std::abs(v));
        for (float v : from.r) peak = std::max(peak, std::abs(v));
        step_ = peak / 32767;
        to = {std::vector<int16_t>(from.l.size()), std::vector<int16_t>(from.r.size()), from.gl * step_, from.gr * step_};
    }
    // True once the whole clip is stored.
    bool next() {
        const size_t left = from_.l.size(), all = left + from_.r.size(), end = std::min(all, done_ + kStretch);
        for (; done_ < std::min(end, left); ++done_) to_.l[done_] = quantise(from_.l[done_]);
        for (; done_ < end; ++done_) to_.r[done_ - left] = quantise(from_.r[done_ - left]);
        return done_ == all;
    }

private:
    static constexpr size_t kStretch = 65536;
    int16_t quantise(float v) const { return int16_t(std::lround(v / step_)); }
    const Clip& from_;
    StoredClip& to_;
    float step_;
    size_t done_ = 0;
};

// Builds a clip of frames samples from sample(i), panned with equal power.
template <class F> Clip render(long frames, float pan, F&& sample) {
    const float a = float((pan + 1) * kTau / 8);
    Clip c{std::vector<float>(frames), {}, std::cos(a), std::sin(a)};
    for (long i = 0; i < frames; ++i) c.l[i] = sample(i);
    return c;
}

// Stereo float mix of a short effect; what runs past its end is cut.
struct Mix {
    std::vector<float> l, r;
    explicit Mix(size_t frames) : l(frames), r(frames) {}
    size_t size() const { return l.size(); }
    void add(long start, const Clip& c) {
        const long len = std::min(c.size(), long(size()) - start);
        if (len > 0) c.addTo(0, len, l.data() + start, r.data() + start);
    }
};

long frameAt(double seconds) { return long(std::llround(seconds * kRate)); }
// Per-sample factor of an exponential decay with time constant tau seconds.
float decayFactor(double tau) { return float(std::exp(-1.0 / (tau * kRate))); }

// Soft (quarter-sine) attack, sustain until dur, exponential release over rel seconds
// (about -60 dB at its end). Stepped once per sample.
struct Envelope {
    long attack, hold;
    float release, level = 1;
    Envelope(double attackS, double dur, double rel)
        : attack(frameAt(attackS)), hold(frameAt(dur)), release(decayFactor(rel / 6.9)) {}
    float next(long i) {
        if (i > hold) level *= release;
        return i < attack ? level * sine().at(cycles(0.25 * i / attack)) : level;
    }
};

// An exponential decay stepped once per sample.
struct Decay {
    float value, factor;
    Decay(float start, double tau) : value(start), factor(decayFactor(tau)) {}
    float next() {
        const float v = value;
        value *= factor;
        return v;
    }
};

// Identical notes recur throughout a tune; each is rendered once and placed many times.
// A note is only written down when placed and rendered later, a stretch at a time, so that a
// tune can be made in short steps. A maker renders the next stretch of its note into the clip
// and says whether the note is complete.
struct Notes {
    using Maker = std::function<bool(Clip&)>;
    std::map<std::array<double, 6>, StoredClip> cache;
    std::vector<std::pair<StoredClip*, Maker>> toMake;
    size_t made = 0;
    Clip making;
    std::optional<Storing> storing;
    const StoredClip& get(std::array<double, 6> key, Maker make) {
        auto [it, fresh] = cache.try_emplace(key);
        if (fresh) toMake.emplace_back(&it->second, std::move(make));
        return it->second;
    }
    // Renders the next stretch of the notes placed; false once all are rendered.
    bool makeNext() {
        if (made == toMake.size()) return false;
        auto& [clip, make] = toMake[made];
        if (make) {
            if (!make(making)) return true;
            make = nullptr;
            storing.emplace(making, *clip);
        }
        if (!storing->next()) return true;
        storing.reset();
        making = {};
        ++made;
        return true;
    }
};

// Electric-piano-like pluck: FM with a fast-decaying index over an exponential decay.
Clip pluckClip(double note, double dur, float amp, float pan, float bright) {
    const Wave& s = sine();
    const Phase f = step(midi(note));
    const double rel = 0.25;
    const float k = lowpassCoefficient(4200);
    Phase pc = 0;
    float y = 0;
    Decay index(bright * 1.6f, 0.12), click(0.2f, 0.05), body(amp, 0.35 + 0.25 * dur);
    Envelope env(0.004, dur, rel);
    return render(frameAt(dur + rel), pan, [&](long i) {
        const float x = s.at(pc + cycles(index.next() * s.at(pc) / kTau)) + click.next() * s.at(2 * pc);
        pc += f;
        y += k * (x - y);
        return y * body.next() * env.next(i);
    });
}

// Bell: inharmonic FM (ratio 3.5) ringing out.
Clip bellClip(double note, float amp, float pan, double ring) {
    const Wave& s = sine();
    const Phase f = step(midi(note)), fm = step(3.5 * midi(note));
    Phase pc = 0, pm = 0;
    Decay index(1.4f, 0.2), body(amp, ring);
    const long attack = frameAt(0.002);
    return render(frameAt(ring * 5), pan, [&](long i) {
        const float x = s.at(pc + cycles(index.next() * s.at(pm) / kTau));
        pc += f;
        pm += fm;
        return x * body.next() * std::min(1.0f, float(i) / attack);
    });
}

// Pad: a held chord of three detuned soft oscillators per note spread left, centre and
// right, through a two-pole low-pass, with a slow tremolo. The filter and envelope are
// linear and shared, so the oscillators are summed per side first. Nine voices make it the
// slowest note to render, so it is rendered a stretch at a time.
class Pad {
public:
    Pad(const std::array<double, 3>& chord, double dur, float amp) : env_(0.5, dur, kRelease), frames_(frameAt(dur + kRelease)) {
        for (int v = 0; v < kVoices; ++v) {
            const int spread = v % 3 - 1;
            f_[v] = step(midi(chord[v / 3] + spread * 0.07));
            ph_[v] = cycles(0.31 * v); // start phases apart so the voices do not sum at t = 0
            const float a = float((0.55 * spread + 1) * kTau / 8);
            gl_[v] = amp * std::cos(a);
            gr_[v] = amp * std::sin(a);
        }
    }
    // Renders the next stretch into c; true once the note is complete.
    bool render(Clip& c) {
        const Wave &s = sine(), &w = soft();
        if (c.l.empty()) c = {std::vector<float>(frames_), std::vector<float>(frames_)};
        for (const long end = std::min(frames_, i_ + kStretch); i_ < end; ++i_) {
            float xl = 0, xr = 0;
            for (int v = 0; v < kVoices; ++v) {
                const float x = w.at(ph_[v]);
                ph_[v] += f_[v];
                xl += gl_[v] * x;
                xr += gr_[v] * x;
            }
            l1_ += k_ * (xl - l1_);
            l2_ += k_ * (l1_ - l2_);
            r1_ += k_ * (xr - r1_);
            r2_ += k_ * (r1_ - r2_);
            const float g = (1.0f - 0.06f * (1 + s.at(lp_))) * env_.next(i_);
            lp_ += lfo_;
            c.l[i_] = l2_ * g;
            c.r[i_] = r2_ * g;
        }
        return i_ == frames_;
    }

private:
    static constexpr int kVoices = 9;
    static constexpr double kRelease = 1.4;
    static constexpr long kStretch = 8192;
    std::array<Phase, kVoices> ph_{}, f_{};
    std::array<float, kVoices> gl_{}, gr_{};
    float k_ = lowpassCoefficient(1100);
    Phase lfo_ = step(0.25), lp_ = 0;
    float l1_ = 0, l2_ = 0, r1_ = 0, r2_ = 0;
    Envelope env_;
    long frames_, i_ = 0;
};

Clip bassClip(double note, double dur, float amp) {
    const Wave& s = sine();
    const Phase f = step(midi(note));
    const double rel = 0.12;
    Phase ph = 0;
    Decay punch(0.3f, 0.25);
    Envelope env(0.008, dur, rel);
    return render(frameAt(dur + rel), 0.0f, [&](long i) {
        const float x = s.at(ph) + 0.3f * s.at(2 * ph) + 0.08f * s.at(3 * ph);
        ph += f;
        return amp * x * (0.7f + punch.next()) * env.next(i);
    });
}

// Closed hi-hat / shaker: seeded noise, differentiated (high-pass), short decay.
Clip hatClip(float amp, float pan) {
    uint32_t seed = 12345u;
    float prev = 0;
    Decay body(amp, 0.022);
    return render(frameAt(0.09), pan, [&](long) {
        seed = seed * 1664525u + 1013904223u;
        const float n = float(int32_t(seed)) / 2147483648.0f;
        const float x = n - prev;
        prev = n;
        return x * body.next();
    });
}

Clip kickClip(float amp) {
    Phase ph = 0;
    Decay sweep(70.0f, 0.035), body(amp, 0.11);
    const long attack = frameAt(0.002);
    return render(frameAt(0.35), 0.0f, [&](long i) {
        ph += step(48 + sweep.next());
        return sine().at(ph) * body.next() * std::min(1.0f, float(i) / attack);
    });
}

// Brass-like tone: saw with a filter that opens on the attack, late vibrato.
Clip brassClip(double note, double dur, float amp, float pan) {
    const double f = midi(note), rel = 0.18;
    const long vibStart = frameAt(0.15), vibRamp = frameAt(0.2);
    const Phase vib = step(5.5);
    Phase ph = 0, vp = 0;
    float y = 0;
    Decay open(2400.0f, 0.08);
    Envelope env(0.02, dur, rel);
    return render(frameAt(dur + rel), pan, [&](long i) {
        const float depth = std::clamp(float(i - vibStart) / vibRamp, 0.0f, 1.0f);
        ph += step(f * (1 + 0.004 * depth * sine().at(vp)));
        vp += vib;
        const float k = lowpassCoefficient(1400 + open.next());
        y += k * (saw().at(ph) - y);
        return amp * y * env.next(i);
    });
}

// A sighing tone gliding from one pitch to another, for the "aww".
Clip sighClip(double from, double to, double dur, float amp) {
    const double rel = 0.15;
    const long frames = frameAt(dur);
    const Wave& s = sine();
    const Phase vib = step(5);
    Phase ph = 0, vp = 0;
    float y = 0;
    const float k = lowpassCoefficient(1600);
    Envelope env(0.04, dur, rel);
    return render(frameAt(dur + rel), 0.0f, [&](long i) {
        const double u = std::min(1.0, double(i) / frames);
        ph += step(midi(from + (to - from) * u * u) * (1 + 0.006 * s.at(vp) * u));
        vp += vib;
        const float x = s.at(ph) + 0.25f * s.at(3 * ph) + 0.1f * s.at(5 * ph);
        y += k * (x - y);
        return amp * y * env.next(i);
    });
}

// Ping-pong feedback delay line: each side's echo feeds the other's.
struct EchoLine {
    std::vector<float> bl, br;
    float feedback;
    long w = 0;
    EchoLine(long delay, float fb) : bl(delay), br(delay), feedback(fb) {}
    // Feeds count frames of send through the line; what comes out goes to outL / outR.
    void run(const float* sl, const float* sr, long count, float* outL, float* outR) {
        const long d = long(bl.size());
        for (long i = 0; i < count; ++i) {
            const float oL = bl[w], oR = br[w];
            bl[w] = sr[i] + oR * feedback;
            br[w] = sl[i] + oL * feedback;
            if (++w == d) w = 0;
            outL[i] = oL;
            outR[i] = oR;
        }
    }
};

int16_t toPcm(float v) {
    v = std::clamp(v, -32767.0f, 32767.0f);
    return int16_t(v < 0 ? v - 0.5f : v + 0.5f);
}

std::vector<int16_t> finish(Mix& m, double peakDb) {
    const long fade = std::min<long>(frameAt(0.012), long(m.size())); // effects end exactly at silence
    for (long i = 0; i < fade; ++i) {
        const float g = float(i) / fade;
        m.l[m.size() - 1 - i] *= g;
        m.r[m.size() - 1 - i] *= g;
    }
    float peak = 1e-9f;
    for (size_t i = 0; i < m.size(); ++i) peak = std::max({peak, std::abs(m.l[i]), std::abs(m.r[i])});
    const float gain = float(std::pow(10.0, peakDb / 20) * 32767.0) / peak;
    std::vector<int16_t> out(m.size() * 2);
    for (size_t i = 0; i < m.size(); ++i) {
        out[2 * i] = toPcm(m.l[i] * gain);
        out[2 * i + 1] = toPcm(m.r[i] * gain);
    }
    return out;
}

// A looping tune kept as a score (each note placed at a frame, in the order placed) and
// summed in short blocks: the whole tune only ever exists as its final 16-bit PCM.
class Tune {
public:
    Tune(long frames, double echoDelay, float feedback, float wet)
        : frames_(frames), delay_(frameAt(echoDelay)), feedback_(feedback), wet_(wet) {}
    long frames() const { return frames_; }
    void add(long start, const StoredClip& c) { dry_.push_back({start % frames_, &c}); }
    // Placed on the mix and sent to the echo.
    void addEchoed(long start, const StoredClip& c) {
        add(start, c);
        sent_.push_back({start % frames_, &c});
    }

    static constexpr long kBlock = 4096;

    // Hands out the finished mix a block at a time. The echo first takes in the tune's last
    // stretch (long enough for its feedback to die away), so the end's echo is heard at the start.
    class Mixer {
    public:
        explicit Mixer(const Tune& t)
            : t_(t), echo_(t.delay_, t.feedback_), from_(std::max(0L, t.frames_ - 16 * t.delay_)) {}
        // Mixes the next block; false once the whole tune has been handed out. A block of the
        // echo's run-in hands out nothing (count() is 0).
        bool next() {
            count_ = 0;
            if (warming_ && from_ >= t_.frames_) {
                warming_ = false;
                from_ = 0;
            }
            if (from_ >= t_.frames_) return false;
            const long count = std::min(kBlock, t_.frames_ - from_);
            t_.sum(t_.sent_, from_, count, sl_.data(), sr_.data());
            echo_.run(sl_.data(), sr_.data(), count, el_.data(), er_.data());
            if (!warming_) {
                t_.sum(t_.dry_, from_, count, l_.data(), r_.data());
                for (long i = 0; i < count; ++i) {
                    l_[i] += t_.wet_ * el_[i];
                    r_[i] += t_.wet_ * er_[i];
                }
                at_ = from_;
                count_ = count;
            }
            from_ += kBlock;
            return true;
        }
        long at() const { return at_; }
        long count() const { return count_; }
        const float* l() const { return l_.data(); }
        const float* r() const { return r_.data(); }

    private:
        const Tune& t_;
        EchoLine echo_;
        long from_, at_ = 0, count_ = 0;
        bool warming_ = true;
        std::array<float, kBlock> l_, r_, sl_, sr_, el_, er_;
    };

private:
    struct Placed {
        long at;
        const StoredClip* clip;
    };

    // Sums notes over frames [from, from + count) into l, r. A note running past the end
    // carries on at the start, so the loop has no seam.
    void sum(const std::vector<Placed>& notes, long from, long count, float* l, float* r) const {
        std::fill(l, l + count, 0.0f);
        std::fill(r, r + count, 0.0f);
        for (const Placed& p : notes) {
            const long len = std::min(p.clip->size(), frames_);
            for (long base : {p.at, p.at - frames_}) {
                const long lo = std::max(from, base), hi = std::min(from + count, base + len);
                if (lo < hi) p.clip->addTo(lo - base, hi - lo, l + (lo - from), r + (lo - from));
            }
        }
    }

    long frames_, delay_;
    float feedback_, wet_;
    std::vector<Placed> dry_, sent_;
};

struct Note {
    double beat, len, pitch;
};

// Instrument front ends with memoised notes.
struct Band {
    // Most notes are quick enough to render in one go.
    template <class F> static Notes::Maker whole(F make) {
        return [make](Clip& c) {
            c = make();
            return true;
        };
    }
    Notes notes;
    const StoredClip& pluck(double note, double dur, float amp, float pan, float bright = 1.0f) {
        return notes.get({0, note, dur, amp, pan, bright}, whole([=] { return pluckClip(note, dur, amp, pan, bright); }));
    }
    const StoredClip& bell(double note, float amp, float pan, double ring) {
        return notes.get({1, note, 0, amp, pan, ring}, whole([=] { return bellClip(note, amp, pan, ring); }));
    }
    const StoredClip& bass(double note, double dur, float amp) {
        return notes.get({3, note, dur, amp, 0, 0}, whole([=] { return bassClip(note, dur, amp); }));
    }
    const StoredClip& hat(float amp, float pan) {
        return notes.get({4, 0, 0, amp, pan, 0}, whole([=] { return hatClip(amp, pan); }));
    }
    const StoredClip& kick(float amp) {
        return notes.get({5, 0, 0, amp, 0, 0}, whole([=] { return kickClip(amp); }));
    }
    const StoredClip& pad(const std::array<double, 3>& chord, double dur, float amp) {
        return notes.get({6, chord[0], chord[1], chord[2], dur, amp}, [pad = Pad(chord, dur, amp)](Clip& c) mutable { return pad.render(c); });
    }
};

// A tune made in steps: its notes one at a time, then its mix block by block twice, first to
// find its peak, then to write it at the gain that peak sets.
class TuneRender final : public pl::ClipRender {
public:
    TuneRender(long frames, double echoDelay, float feedback, float wet, double peakDb)
        : tune(frames, echoDelay, feedback, wet), peakDb_(peakDb) {}
    Tune tune;
    Band band;

    void step() override {
        if (whole_) return;
        if (!mixer_) {
            if (!band.notes.makeNext()) mixer_.emplace(tune);
            return;
        }
        const bool more = mixer_->next();
        const float* l = mixer_->l();
        const float* r = mixer_->r();
        const long at = mixer_->at(), count = mixer_->count();
        if (!writing_) {
            for (long i = 0; i < count; ++i) peak_ = std::max({peak_, std::abs(l[i]), std::abs(r[i])});
            if (more) return;
            gain_ = float(std::pow(10.0, peakDb_ / 20) * 32767.0) / peak_;
            frames_ = tune.frames();
            samples_.reserve(size_t(frames_) * 2); // filled a block at a time, so no step touches it all
            writing_ = true;
            mixer_.emplace(tune);
            return;
        }
        if (count > 0) {
            samples_.resize(size_t(at + count) * 2);
            for (long i = 0; i < count; ++i) {
                samples_[2 * (at + i)] = toPcm(l[i] * gain_);
                samples_[2 * (at + i) + 1] = toPcm(r[i] * gain_);
            }
            framesDone_ = at + count;
        }
        whole_ = framesDone_ == frames_;
    }

private:
    double peakDb_;
    std::optional<Tune::Mixer> mixer_;
    bool writing_ = false;
    float peak_ = 1e-9f, gain_ = 1;
};

// A short effect, made in one step.
class EffectRender final : public pl::ClipRender {
public:
    explicit EffectRender(std::vector<int16_t> (*make)()) : make_(make) { whole_ = !make; }
    void step() override {
        if (whole_) return;
        samples_ = make_();
        frames_ = framesDone_ = long(samples_.size() / 2);
        whole_ = true;
    }

private:
    std::vector<int16_t> (*make_)();
};

std::vector<int16_t> click() {
    Mix m(frameAt(0.06));
    Phase ph = 0, ph2 = 0;
    Decay sweep(900.0f, 0.008), tick(1.0f, 0.009), body(0.45f, 0.018);
    const long attack = frameAt(0.0008);
    m.add(0, render(long(m.size()), 0.0f, [&](long i) {
        ph += step(900 + sweep.next());
        ph2 += step(520);
        return std::min(1.0f, float(i) / attack) * (tick.next() * sine().at(ph) + body.next() * sine().at(ph2));
    }));
    return finish(m, -6);
}

std::vector<int16_t> giveStar() {
    Mix m(frameAt(0.55));
    const std::array<double, 5> notes{84, 88, 91, 96, 100}; // C6 E6 G6 C7 E7, rising
    for (size_t i = 0; i < notes.size(); ++i) {
        const long at = frameAt(0.055 * i);
        const float pan = i % 2 ? 0.35f : -0.35f;
        m.add(at, bellClip(notes[i], 0.5f + 0.1f * i, pan, 0.11));
        m.add(at, pluckClip(notes[i] + 12, 0.05, 0.18f, -pan, 1.4f));
    }
    return finish(m, -4);
}

std::vector<int16_t> win() {
    Mix m(frameAt(1.25));
    const std::array<Note, 4> pickup{{{0.0, 0.09, 67}, {0.1, 0.09, 72}, {0.2, 0.09, 76}, {0.3, 0.13, 79}}};
    for (const Note& n : pickup) m.add(frameAt(n.beat), brassClip(n.pitch, n.len, 0.5f, 0.0f));
    const std::array<double, 4> chord{72, 76, 79, 84}; // C major, held
    for (size_t i = 0; i < chord.size(); ++i)
        m.add(frameAt(0.45), brassClip(chord[i], 0.55, 0.32f, (float(i) - 1.5f) * 0.3f));
    m.add(frameAt(0.45), kickClip(0.5f));
    const std::array<double, 3> sparkle{96, 100, 103};
    for (size_t i = 0; i < sparkle.size(); ++i)
        m.add(frameAt(0.45 + 0.09 * i), bellClip(sparkle[i], 0.16f, float(i) - 1.0f, 0.15));
    return finish(m, -3);
}

std::vector<int16_t> lose() {
    Mix m(frameAt(0.9));
    m.add(0, sighClip(67, 66.6, 0.3, 0.5f));                 // G4, sagging
    m.add(frameAt(0.36), sighClip(63, 61.5, 0.36, 0.5f));    // E-flat 4 sliding down
    return finish(m, -13); // a held tone: kept as loud as the short effects, not louder
}

// Calm menu tune: C major, 100 bpm, I-vi-IV-V, pads, pluck melody with echo, soft bass.
std::unique_ptr<pl::ClipRender> menuTune() {
    const double beat = 60.0 / 100;
    const int bars = 16;
    auto tune = std::make_unique<TuneRender>(frameAt(bars * 4 * beat), 0.75 * beat, 0.35f, 0.35f, -3);
    Tune& m = tune->tune;
    Band& band = tune->band;
    auto at = [&](double beats) { return frameAt(beats * beat); };
    const std::array<std::array<double, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}}};
    const std::array<double, 4> roots{48, 45, 41, 43};
    const std::vector<std::vector<Note>> phrases{
        {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}, {4, 1, 81}, {5, 0.5, 79}, {5.5, 1.5, 76},
         {7, 1, 72}, {8, 1, 77}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81}, {12, 1.5, 79}, {13.5, 0.5, 77},
         {14, 1, 76}, {15, 1, 74}},
        {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 88}, {4, 1.5, 86}, {5.5, 0.5, 84}, {6, 2, 81},
         {8, 0.5, 77}, {8.5, 0.5, 79}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81}, {12, 1, 83}, {13, 1, 86},
         {14, 2, 79}},
        {{0, 3, 88}, {3, 1, 86}, {4, 2, 84}, {6, 1, 81}, {7, 1, 84}, {8, 3, 81}, {11, 1, 84},
         {12, 2, 83}, {14, 1, 79}, {15, 1, 83}},
        {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}, {4, 1, 81}, {5, 0.5, 79}, {5.5, 1.5, 76},
         {7, 1, 72}, {8, 1, 77}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81}, {12, 1, 74}, {13, 1, 79},
         {14, 1, 83}, {15, 1, 86}},
    };
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double b0 = bar * 4;
        m.add(at(b0), band.pad(chords[c], 4 * beat, 0.09f));
        m.add(at(b0), band.bass(roots[c], 1.8 * beat, 0.32f));
        m.add(at(b0 + 2), band.bass(roots[c] + 7, 0.9 * beat, 0.24f));
        m.add(at(b0 + 3), band.bass(roots[c], 0.9 * beat, 0.26f));
        if (bar >= 4) { // gentle broken chords join from the second phrase on
            const std::array<int, 8> order{0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < 8; ++e)
                m.add(at(b0 + e * 0.5), band.pluck(chords[c][order[e]] + 12, beat * 0.4, 0.06f, e % 2 ? 0.45f : -0.45f, 0.5f));
        }
    }
    for (size_t p = 0; p < phrases.size(); ++p)
        for (const Note& n : phrases[p]) {
            const StoredClip& note = band.pluck(n.pitch, n.len * beat * 0.9, 0.26f, 0.0f);
            m.addEchoed(at(p * 16 + n.beat), note);
        }
    return tune;
}

// Playful in-game tune: G major, 120 bpm, I-V-vi-IV, bouncy bass, off-beat stabs, light drums.
std::unique_ptr<pl::ClipRender> gameTune() {
    const double beat = 60.0 / 120;
    const int bars = 16;
    auto tune = std::make_unique<TuneRender>(frameAt(bars * 4 * beat), 0.5 * beat, 0.25f, 0.25f, -3);
    Tune& m = tune->tune;
    Band& band = tune->band;
    auto at = [&](double beats) { return frameAt(beats * beat); };
    const std::array<std::array<double, 3>, 4> chords{{{67, 71, 74}, {66, 69, 74}, {67, 71, 76}, {67, 72, 76}}};
    const std::array<double, 4> roots{43, 38, 40, 36};
    const std::array<Note, 6> bassLine{{{0, 0, 0}, {1, 0, 12}, {1.5, 0, 0}, {2, 0, 7}, {3, 0, 12}, {3.5, 0, 7}}};
    const std::vector<Note> theme{
        {0, .5, 71}, {.5, .5, 74}, {1, .5, 79}, {1.5, .5, 74}, {2, .5, 71}, {2.5, .5, 74}, {3, 1, 79},
        {4, .5, 69}, {4.5, .5, 74}, {5, .5, 78}, {5.5, .5, 74}, {6, 1, 81}, {7, 1, 78},
        {8, .5, 79}, {8.5, .5, 76}, {9, .5, 71}, {9.5, .5, 76}, {10, .5, 79}, {10.5, .5, 81}, {11, 1, 83},
        {12, .5, 81}, {12.5, .5, 79}, {13, .5, 76}, {13.5, .5, 72}, {14, 1.5, 74}};
    const std::vector<Note> answer{
        {0, 1, 83}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 83}, {3, 1, 86}, {4, 1.5, 81}, {5.5, .5, 78},
        {6, 1, 74}, {7, 1, 78}, {8, .5, 79}, {8.5, .5, 83}, {9, 1, 88}, {10, .5, 86}, {10.5, .5, 83},
        {11, 1, 79}, {12, .5, 76}, {12.5, .5, 79}, {13, .5, 84}, {13.5, .5, 83}, {14, 1, 81}, {15, 1, 78}};
    const std::array<const std::vector<Note>*, 4> phrases{&theme, &answer, &theme, &theme};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double b0 = bar * 4;
        m.add(at(b0), band.pad({chords[c][0] - 12, chords[c][1] - 12, chords[c][2] - 12}, 4 * beat, 0.035f));
        for (const Note& n : bassLine) m.add(at(b0 + n.beat), band.bass(roots[c] + n.pitch, beat * 0.35, 0.3f));
        for (int b = 0; b < 4; ++b) {
            for (double p : chords[c]) m.add(at(b0 + b + 0.5), band.pluck(p, beat * 0.2, 0.045f, 0.25f, 0.4f));
            m.add(at(b0 + b + 0.5), band.hat(0.06f, -0.3f));
        }
        m.add(at(b0), band.kick(0.45f));
        m.add(at(b0 + 2), band.kick(0.35f));
    }
    for (size_t p = 0; p < phrases.size(); ++p)
        for (const Note& n : *phrases[p]) {
            const StoredClip& note = band.pluck(n.pitch, n.len * beat * 0.8, 0.24f, 0.0f, 1.2f);
            m.addEchoed(at(p * 16 + n.beat), note);
        }
    return tune;
}

} // namespace

bool SoundSynth::isMusic(const std::string& name) const { return name == clipName::soundMenu || name == clipName::soundInGame; }

bool SoundSynth::isKnown(const std::string& name) const {
    return isMusic(name) || name == clipName::click || name == clipName::giveStar || name == clipName::win || name == clipName::lose;
}

std::vector<int16_t> SoundSynth::render(const std::string& name) const { return renderInSteps(name)->take(); }

std::unique_ptr<pl::ClipRender> SoundSynth::renderInSteps(const std::string& name) const {
    if (name == clipName::soundMenu) return menuTune();
    if (name == clipName::soundInGame) return gameTune();
    std::vector<int16_t> (*effect)() = nullptr;
    if (name == clipName::click) effect = click;
    else if (name == clipName::giveStar) effect = giveStar;
    else if (name == clipName::win) effect = win;
    else if (name == clipName::lose) effect = lose;
    return std::make_unique<EffectRender>(effect);
}

} // namespace content
