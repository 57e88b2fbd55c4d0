// The lobby panel.
#include "eventPanelLobbly.hpp"

#include <cctype>
#include <cmath>

#include "eventAllBtnMenu.hpp"
#include "platform/system/Clock.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"

namespace {
// x and y of the rotation quaternion of Euler angles in degrees (z, then x, then y).
pl::Vec3 quaternionXY(pl::Vec3 e) {
    const float d = 3.14159265f / 360.0f;
    const float cx = std::cos(e.x * d), sx = std::sin(e.x * d);
    const float cy = std::cos(e.y * d), sy = std::sin(e.y * d);
    const float cz = std::cos(e.z * d), sz = std::sin(e.z * d);
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, 0};
}
} // namespace

bool eventPanelLobbly::isDailyGiftWaiting(pl::World& world) {
    const std::string saved = world.store() ? world.store()->getString("timeDailySave") : std::string();
    return saved != pl::Clock::formatDate(world.clock().now());
}

void eventPanelLobbly::Start() {
    showLevel(); // again, now that the loader knows how many levels there are
    if (isDailyGiftWaiting(world()) && eventAllBtnMenu::instanceEventAllBtnMenu)
        eventAllBtnMenu::instanceEventAllBtnMenu->eventDaily();
}

void eventPanelLobbly::OnEnable() {
    if (titleGame && posEnd)
        world().tweens().moveY(titleGame, posEnd->position().y, timeTitleSlide).setEase(pl::Ease::OutBack);
    showLevel();
    showNotiDaily();
    showNotSaved();
}

void eventPanelLobbly::OnDisable() {
    if (titleGame && posStart) {
        world().tweens().kill(titleGame);
        titleGame->setPosition(posStart->position());
    }
    if (iconNotiDaily) world().tweens().rewind(iconNotiDaily);
    if (iconDaily) world().tweens().rewind(iconDaily);
}

void eventPanelLobbly::showLevel() {
    if (!txtLevel) return;
    // A stored level past the last one shows (and plays) as the last.
    txtLevel->text = "Level: " + std::to_string(getSetInfoPlayer::levelPlayed() + 1LL);
}

void eventPanelLobbly::showNotiDaily() {
    if (!iconDaily || !iconNotiDaily) return;
    auto& tw = world().tweens();
    if (isDailyGiftWaiting(world())) {
        iconNotiDaily->SetActive(true);
        // A fresh start each time, so a second showing never stacks a second loop.
        tw.rewind(iconDaily);
        tw.rewind(iconNotiDaily);
        tw.scale(iconDaily, {scalePulse, scalePulse, scalePulse}, timePulse).setLoops(-1, pl::LoopType::Yoyo);
        pl::Vec3 q = quaternionXY(iconNotiDaily->localEuler);
        tw.rotate(iconNotiDaily, {q.x, q.y, angleMarkTilt}, timePulse).setLoops(-1, pl::LoopType::Yoyo);
    } else {
        iconNotiDaily->SetActive(false);
        tw.rewind(iconDaily);
        tw.rewind(iconNotiDaily);
    }
}

void eventPanelLobbly::showNotSaved() {
    if (!notiNotSaved) return;
    const pl::KeyValueStore* store = world().store();
    const bool saving = !store || store->saving();
    notiNotSaved->SetActive(!saving);
    if (saving || !txtNotSaved) return;
    std::string why = store->notSavedReason();
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    txtNotSaved->text = "Progress won't be saved this time\n" + why;
}
