// The popup's open and close zoom.
#include "showGifOnline.hpp"

#include "platform/World.hpp"

namespace {
constexpr float kGrow = 0.8f;         // s
constexpr float kClosedScale = 0.2f;
} // namespace

void showGifOnline::OnEnable() {
    world().tweens().kill(gameObject());
    world().tweens().scale(gameObject(), pl::Vec3::one(), kGrow).setEase(pl::Ease::OutBack);
}

void showGifOnline::OnDisable() {
    // Small at once, and a grow still running stops.
    world().tweens().kill(gameObject());
    gameObject()->localScale = {kClosedScale, kClosedScale, kClosedScale};
}
