// The delayed appearance of a button.
#include "eventBtnNext.hpp"

#include "platform/ui/Button.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

// Each activation starts a chain of two waits: delayShow before the zoom in, then delayEnable,
// counted from the zoom's start, before taps count. Disabling runs the hiding branch at once.
void eventBtnNext::OnEnable() { StartCoroutine(waitZoomOut()); }

void eventBtnNext::OnDisable() { zoomInOutBtnNext(false); }

pl::Task eventBtnNext::waitZoomOut() {
    co_await pl::seconds(delayShow);
    zoomInOutBtnNext(true);
}

pl::Task eventBtnNext::waitEnabled() {
    co_await pl::seconds(delayEnable);
    if (auto* b = gameObject()->getComponent<pl::Button>()) b->enabled = true;
}

void eventBtnNext::zoomInOutBtnNext(bool isZoom) {
    pl::GameObject* self = gameObject();
    if (isZoom) {
        // OutBack swings past full size before it settles, so the button is switched on by a wait
        // of its own and not along with the zoom.
        world().tweens().scale(self, pl::Vec3::one(), timeZoomIn).setEase(pl::Ease::OutBack);
        StartCoroutine(waitEnabled());
        return;
    }
    world().tweens().scale(self, {0, 0, 0}, timeZoomOut);
    if (auto* b = self->getComponent<pl::Button>()) b->enabled = false;
    if (self->name() == "btnNext") self->SetActive(false);
}
