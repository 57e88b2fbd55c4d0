// The popup's open and close zoom.
#include "showGifOnline.hpp"

#include "platform/scene/World.hpp"

void showGifOnline::OnEnable() {
    world().tweens().kill(gameObject());
    world().tweens().scale(gameObject(), pl::Vec3::one(), timeGrow).setEase(pl::Ease::OutBack);
}

void showGifOnline::OnDisable() {
    // Small at once, and a grow still running stops.
    world().tweens().kill(gameObject());
    gameObject()->localScale = {scaleClosed, scaleClosed, scaleClosed};
}
