// The online-time gift.
#include "eventOnlineGame.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "flow/loadLevels.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

eventOnlineGame* eventOnlineGame::instanceEventOnlineGame = nullptr;

namespace {
constexpr double kTick = 1.0;       // s between countdown ticks

void click() {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
}

// The player's hints plus a gift; an edited save near the top of the range stops there.
int plusHints(int gift) {
    const long long sum = static_cast<long long>(getSetInfoPlayer::countHint) + gift;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// x and y of the rotation quaternion of Euler angles in degrees (z, then x, then y).
pl::Vec3 quaternionXY(pl::Vec3 e) {
    const float d = 3.14159265f / 360.0f;
    const float cx = std::cos(e.x * d), sx = std::sin(e.x * d);
    const float cy = std::cos(e.y * d), sy = std::sin(e.y * d);
    const float cz = std::cos(e.z * d), sz = std::sin(e.z * d);
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, 0};
}
} // namespace

void eventOnlineGame::Awake() {
    world().resetOnTeardown(instanceEventOnlineGame);
}

void eventOnlineGame::OnDestroy() {
    if (instanceEventOnlineGame == this) instanceEventOnlineGame = nullptr;
}

void eventOnlineGame::Start() {
    instanceEventOnlineGame = this;
    pl::KeyValueStore* store = world().store();
    // Anything but a running wait is a ready gift: a garbled stored value must not lock the claim.
    isGiveGif = store && store->getInt("isGiveGif") == 1 ? 1 : 0;
    if (isGiveGif == 1) {
        showLabel(true);
        // A stored wait can be longer than a full one only if the save was edited or the
        // wait was shortened since; either way it never outlasts a fresh claim.
        timeRemaining = std::min(store->getFloat("timeRemaining"), countTimeOnline);
        showNotiGifOnline(false);
        CancelInvoke();
        InvokeRepeating([this] { countDownTimeOnline(); }, kTick);
    } else {
        showNotiGifOnline(true);
    }
    if (txtHintGif) txtHintGif->text = "+" + std::to_string(countHintGif);
}

void eventOnlineGame::openPopupGif(bool isOpen) {
    click();
    if (!popupGifOnline) return;
    popupGifOnline->SetActive(isOpen);
    if (isOpen && btnClaim) btnClaim->interactable = isGiveGif == 0;
}

void eventOnlineGame::eventGiveGifOnline() {
    // Only a ready gift pays: a call while waiting would pay again and restart the wait.
    if (isGiveGif == 1) return;
    click();
    pl::Log::info("NhanQua");
    // The hints and the wait they start are one claim.
    pl::StoreTransaction save(world().store());
    getSetInfoPlayer::setInt("countHint", plusHints(countHintGif), getSetInfoPlayer::countHint);
    if (btnClaim) btnClaim->interactable = false;
    showLabel(true);
    eventResetRunTimeOnline();
    save.commit();
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->refreshCountHint();
}

void eventOnlineGame::eventResetRunTimeOnline() {
    getSetInfoPlayer::setInt("isGiveGif", 1, isGiveGif);
    showLabel(true);
    timeRemaining = countTimeOnline;
    if (auto* store = world().store()) store->setFloat("timeRemaining", timeRemaining);
    showNotiGifOnline(false);
    CancelInvoke(); // one countdown at a time
    InvokeRepeating([this] { countDownTimeOnline(); }, kTick);
}

void eventOnlineGame::countDownTimeOnline() {
    if (paused_) return;
    if (timeRemaining > 0) {
        timeRemaining -= 1.0f + world().deltaTime();
        DisplayTime(timeRemaining);
        return;
    }
    pl::Log::info("DONEOnline");
    if (btnClaim) btnClaim->interactable = true;
    showLabel(false);
    getSetInfoPlayer::setInt("isGiveGif", 0, isGiveGif);
    showNotiGifOnline(true);
    CancelInvoke();
}

std::string eventOnlineGame::formatTime(float t) {
    // Just under -1 the whole minutes and seconds would both read -01.
    const float u = std::max(t + 1.0f, 0.0f);
    const int minutes = static_cast<int>(std::floor(u / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.0f)));
    // No printf: the countdown's first line comes in the first frame, where printf's big
    // formatter would be compiled for it alone.
    return pl::Clock::formatMinutes(minutes, seconds);
}

void eventOnlineGame::DisplayTime(float timeToDisplay) {
    if (txtTimeOnline) txtTimeOnline->text = formatTime(timeToDisplay);
}

void eventOnlineGame::showNotiGifOnline(bool isShow) {
    if (!iconGif || !iconNotiGif) return;
    auto& tw = world().tweens();
    // Back to the start values first, so a second showing never stacks a second loop.
    tw.rewind(iconNotiGif);
    tw.rewind(iconGif);
    if (!isShow) {
        iconNotiGif->SetActive(false);
        return;
    }
    iconNotiGif->SetActive(true);
    tw.scale(iconGif, {scalePulse, scalePulse, scalePulse}, timePulse).setLoops(-1, pl::LoopType::Yoyo);
    const pl::Vec3 q = quaternionXY(iconNotiGif->localEuler);
    tw.rotate(iconNotiGif, {q.x, q.y, angleMarkTilt}, timePulse).setLoops(-1, pl::LoopType::Yoyo);
}

void eventOnlineGame::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (paused && storedWaiting()) saveRemaining();
}

void eventOnlineGame::OnApplicationQuit() {
    if (storedWaiting()) saveRemaining();
    pl::Log::info("LEAVE");
}

void eventOnlineGame::showLabel(bool show) {
    if (txtTimeOnline) txtTimeOnline->gameObject()->SetActive(show);
}

bool eventOnlineGame::storedWaiting() const {
    return world().store() && world().store()->getInt("isGiveGif") == 1;
}

void eventOnlineGame::saveRemaining() { world().store()->setFloat("timeRemaining", timeRemaining); }
