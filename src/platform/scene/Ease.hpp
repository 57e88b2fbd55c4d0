// Easing curves as functions of normalised time t in [0, 1].
#pragma once

namespace pl {

// Maps normalised time to progress by closed formulas that run from 0 to 1. Input is not clamped,
// so callers keep t in range.
enum class Ease { OutQuad, Linear, OutBack, InBack, InQuad, InOutQuad, OutCubic, OutSine, InOutSine };

constexpr float kBackOvershoot = 1.70158f;

inline float evaluate(Ease e, float t) {
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::OutSine: return __builtin_sinf(t * 1.57079632679f);
    case Ease::InOutSine: return -0.5f * (__builtin_cosf(3.14159265359f * t) - 1);
    case Ease::OutBack: {
        float u = t - 1;
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088. InBack
        // mirrors this, giving about -0.088 there.
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    }
    return t;
}

} // namespace pl
