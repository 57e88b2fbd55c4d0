// The delayed appearance of a button.
#include "eventBtnNext.hpp"

#include "platform/Button.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace {
constexpr double kShowDelay = 0.8;   // after the panel opens
constexpr float kZoomInTime = 1.0f;  // OutBack overshoot settles here
constexpr double kEnableDelay = 1.1; // after the zoom starts
constexpr float kZoomOutTime = 0.1f;
} // namespace

void eventBtnNext::OnEnable() { StartCoroutine(waitZoomOut()); }

void eventBtnNext::OnDisable() { zoomInOutBtnNext(false); }

pl::Task eventBtnNext::waitZoomOut() {
    co_await pl::seconds(kShowDelay);
    zoomInOutBtnNext(true);
}

pl::Task eventBtnNext::waitEnabled() {
    co_await pl::seconds(kEnableDelay);
    if (auto* b = gameObject()->getComponent<pl::Button>()) b->enabled = true;
}

void eventBtnNext::zoomInOutBtnNext(bool isZoom) {
    pl::GameObject* self = gameObject();
    if (isZoom) {
        world().tweens().scale(self, pl::Vec3::one(), kZoomInTime).setEase(pl::Ease::OutBack);
        StartCoroutine(waitEnabled());
        return;
    }
    world().tweens().scale(self, {0, 0, 0}, kZoomOutTime);
    if (auto* b = self->getComponent<pl::Button>()) b->enabled = false;
    if (self->name() == "btnNext") self->SetActive(false);
}
