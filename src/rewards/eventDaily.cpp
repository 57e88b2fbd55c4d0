// The daily gift calendar.
#include "eventDaily.hpp"

#include <climits>
#include <cstdio>

#include "ads/AdsManager.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/loadLevels.hpp"
#include "platform/system/Clock.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "popupNotiGiveGif.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

eventDaily* eventDaily::instanceEventDaily = nullptr;

namespace {
constexpr double kTick = 1.0;         // s between countdown calls
constexpr int kCells = 7;             // the cycle's length; day 7 ends it

void playClick() {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
}

// The player's hints plus a gift; an edited save near the top of the range stops there.
int plusHints(int gift) {
    const long long sum = static_cast<long long>(getSetInfoPlayer::countHint) + gift;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

std::string formatLeft(long long s) {
    if (s < 0) s = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// The date of the last claim as stored, if it is a real date.
bool storedDate(const pl::KeyValueStore* store, pl::DateTime& out) {
    if (!store) return false;
    pl::DateTime d{store->getInt("yearSave"), store->getInt("monthSave"), store->getInt("daySave"), 0, 0, 0};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
    if (pl::Clock::fromSeconds(pl::Clock::toSeconds(d)) != d) return false;
    out = d;
    return true;
}
} // namespace

void eventDaily::Awake() {
    world().resetOnTeardown(instanceEventDaily);
}

void eventDaily::Start() { setGif(); }

void eventDaily::OnDestroy() {
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    if (instanceEventDaily == this) instanceEventDaily = nullptr;
}

void eventDaily::OnEnable() {
    if (tableDaily) world().tweens().scale(tableDaily, pl::Vec3::one(), timeOpen).setEase(pl::Ease::OutBack);
    refreshHints();
    instanceEventDaily = this;
    isFinishWaitTimeDaily = readKey("isFinishWaitTimeDaily");
    countDayDaily = readKey("countDayDaily");
    // A count no cycle can reach (an edited or broken save) starts the cycle over.
    if (countDayDaily < 0 || countDayDaily > kCells) resetDaily();
    else if (countDayDaily != 0) limitTime();
    checkFinishTimeDaily();
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    joinAds_ = AdsManager::OnRewardVideoClosed.join([this] { finishAds(); });
}

void eventDaily::OnDisable() {
    if (tableDaily) {
        world().tweens().kill(tableDaily);
        tableDaily->localScale = {scaleClosed, scaleClosed, scaleClosed};
    }
    CancelInvoke();
    timerRunning_ = false;
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    joinAds_ = 0;
}

void eventDaily::setGif() {
    if (!parentDay) return;
    for (size_t i = 0; i < parentDay->childCount() && i < countGifDaily.size(); ++i) {
        pl::GameObject* amount = parentDay->child(i)->child(3);
        auto* txt = amount ? amount->getComponent<pl::Text>() : nullptr;
        if (txt) txt->text = "x" + std::to_string(countGifDaily[i]);
    }
}

void eventDaily::limitTime() {
    pl::DateTime claim;
    if (!storedDate(world().store(), claim)) {
        resetDaily(); // a cycle without a readable claim date cannot be continued
        return;
    }
    const long long since = pl::Clock::toSeconds(world().clock().now()) - pl::Clock::toSeconds(claim);
    if (since / 86400 >= 2) resetDaily();
}

void eventDaily::checkFinishTimeDaily() {
    // Only a date after the claim's is a new date: a clock set back does not free the gift.
    if (todayAgainstClaim() > 0) {
        // Absent reads as 0, so a first launch leaves the store untouched.
        if (isFinishWaitTimeDaily != 0) setKey("isFinishWaitTimeDaily", 0, isFinishWaitTimeDaily);
        if (countDayDaily == kCells) resetDaily();
    }
    if (isFinishWaitTimeDaily != 0) {
        showButtons(false);
        CancelInvoke();
        timerRunning_ = true;
        InvokeRepeating([this] { countDownTimeDaily(); }, kTick);
    } else {
        showButtons(true);
    }
    updateDaily();
}

void eventDaily::countDownTimeDaily() {
    const pl::DateTime now = world().clock().now();
    const int64_t nowS = pl::Clock::toSeconds(now);
    pl::DateTime end = pl::Clock::fromSeconds(nowS + static_cast<int64_t>(countDay) * 60);
    end.hour = 23, end.minute = 59, end.second = 59;
    const int64_t left = pl::Clock::toSeconds(end) - nowS;
    showCountDown(left);

    const int day = todayAgainstClaim();
    if (day < 0) return; // the clock went back before the claim: keep waiting
    if (day > 0) {
        // The date turned while the panel stayed open (a missed last tick, a long pause):
        // the new date frees the gift as an opening would.
        pl::Log::info("DONE");
        CancelInvoke();
        timerRunning_ = false;
        checkFinishTimeDaily();
        return;
    }
    if (left < 1) {
        pl::Log::info("DONE");
        CancelInvoke();
        timerRunning_ = false;
        endTimeDaily();
        updateDaily(); // the label of a stopped countdown
    }
}

void eventDaily::endTimeDaily() {
    if (countDayDaily == kCells) {
        resetDaily();
        return;
    }
    showButtons(true);
    setKey("isFinishWaitTimeDaily", 0, isFinishWaitTimeDaily);
    updateDaily();
}

void eventDaily::eventGif() {
    playClick();
    const int gift = giftOfNextDay();
    if (gift <= 0) return; // nothing to claim now
    countHint = gift;
    getSetInfoPlayer::setInt("countHint", plusHints(countHint), getSetInfoPlayer::countHint);
    refreshHints();
    setKey("countDayDaily", countDayDaily + 1, countDayDaily);
    giveGif(false);
    updateDaily();
}

void eventDaily::eventX2Gif() {
    playClick();
    if (giftOfNextDay() <= 0) return;
    indexads = 1;
    if (AdsManager::instance) AdsManager::instance->ShowRewardVideo();
}

void eventDaily::finishAds() {
    if (indexads != 1) return;
    indexads = 0;
    // A mark left from a video that never came must not pay a second gift on a claimed date.
    const int gift = giftOfNextDay();
    if (gift <= 0) return;
    countHint = 2 * gift;
    getSetInfoPlayer::setInt("countHint", plusHints(countHint), getSetInfoPlayer::countHint);
    refreshHints();
    setKey("countDayDaily", countDayDaily + 1, countDayDaily);
    giveGif(true);
    updateDaily();
    StartCoroutine(waitHightlight());
}

pl::Task eventDaily::waitHightlight() {
    co_await pl::seconds(delayHighlight);
    if (hightLightStar::Instance) hightLightStar::Instance->runHightLight();
}

void eventDaily::giveGif(bool isX2) {
    pl::Log::info(isX2 ? "X2" : "X1");
    showButtons(false);
    const pl::DateTime now = world().clock().now();
    int mirror = 0;
    setKey("yearSave", now.year, mirror);
    setKey("monthSave", now.month, mirror);
    setKey("daySave", now.day, mirror);
    if (pl::KeyValueStore* store = world().store()) store->setString("timeDailySave", pl::Clock::formatDate(now));
    setKey("isFinishWaitTimeDaily", 1, isFinishWaitTimeDaily);
    CancelInvoke();
    timerRunning_ = true;
    InvokeRepeating([this] { countDownTimeDaily(); }, kTick);
    showNoti("Star");
}

void eventDaily::updateDaily() {
    if (parentDay) {
        for (size_t i = 0; i < parentDay->childCount(); ++i) {
            const int index = static_cast<int>(i);
            DayState state = DayState::Locked;
            if (index < countDayDaily) state = DayState::Claimed;
            else if (index == countDayDaily && isFinishWaitTimeDaily == 0) state = DayState::Claimable;
            if (auto* cell = parentDay->child(i)->getComponent<stateDaily>()) cell->setState(state, index + 1);
        }
    }
    if (txtCountDown) {
        if (isFinishWaitTimeDaily == 0) txtCountDown->text = "Your gift is ready!";
        else if (!timerRunning_) txtCountDown->text = "New gifts start tomorrow!";
    }
}

void eventDaily::resetDaily() {
    setKey("countDayDaily", 0, countDayDaily);
    updateDaily();
}

void eventDaily::showNoti(const std::string& typeProduct) {
    if (popupNotiGiveGif::instance) popupNotiGiveGif::instance->setInfoNoti(typeProduct, countHint);
}

void eventDaily::setKey(const std::string& key, int value, int& mirror) {
    pl::KeyValueStore* store = world().store();
    if (!store) {
        mirror = value;
        return;
    }
    store->setInt(key, value);
    mirror = store->getInt(key);
}

int eventDaily::readKey(const std::string& key) const {
    const pl::KeyValueStore* store = world().store();
    return store ? store->getInt(key) : 0;
}

void eventDaily::refreshHints() {
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->refreshCountHint();
    if (txtCountHint) txtCountHint->text = std::to_string(getSetInfoPlayer::countHintShown());
}

void eventDaily::showButtons(bool on) {
    if (btnNhanQua) btnNhanQua->SetActive(on);
    if (btnNhanQuaX2) btnNhanQuaX2->SetActive(on);
}

int eventDaily::giftOfNextDay() const {
    if (isFinishWaitTimeDaily != 0 || countDayDaily < 0) return 0;
    const size_t index = static_cast<size_t>(countDayDaily);
    return index < countGifDaily.size() ? countGifDaily[index] : 0;
}

int eventDaily::todayAgainstClaim() const {
    const pl::KeyValueStore* store = world().store();
    const std::string saved = store ? store->getString("timeDailySave") : std::string();
    auto claim = pl::Clock::parseDate(saved);
    if (!claim) return 1;
    const int days = pl::Clock::daysBetween(*claim, world().clock().now());
    return days > 0 ? 1 : (days < 0 ? -1 : 0);
}

void eventDaily::showCountDown(long long secondsLeft) {
    if (txtCountDown) txtCountDown->text = "Next gift in " + formatLeft(secondsLeft);
}
