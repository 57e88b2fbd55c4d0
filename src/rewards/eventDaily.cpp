// The daily gift calendar.
#include "eventDaily.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ads/AdsManager.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/loadLevels.hpp"
#include "platform/system/Clock.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "popupNotiGiveGif.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventPanelLobbly.hpp"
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
    // A restarted cycle and a freed wait are one change: a crash must not keep only one.
    pl::StoreTransaction save(world().store());
    // A count no cycle can reach (an edited or broken save) starts the cycle over.
    if (countDayDaily < 0 || countDayDaily > kCells) resetDaily();
    else if (countDayDaily != 0) limitTime();
    checkFinishTimeDaily();
    save.commit();
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    joinAds_ = AdsManager::OnRewardVideoClosed.join([this] { finishAds(); });
}

void eventDaily::OnDisable() {
    if (tableDaily) {
        world().tweens().kill(tableDaily);
        tableDaily->localScale = {scaleClosed, scaleClosed, scaleClosed};
    }
    CancelInvoke();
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
    // The lobby's test: any date but the claim's frees the gift, a clock moved back included,
    // so the lobby's mark and the calendar never disagree.
    if (eventPanelLobbly::isDailyGiftWaiting(world())) {
        pl::StoreTransaction save(world().store());
        setKey("isFinishWaitTimeDaily", 0, isFinishWaitTimeDaily);
        if (countDayDaily == kCells) resetDaily();
        save.commit();
    }
    if (isFinishWaitTimeDaily != 0) {
        showButtons(false);
        CancelInvoke();
        InvokeRepeating([this] { countDownTimeDaily(); }, kTick);
    } else {
        showButtons(true);
    }
    updateDaily();
}

int64_t eventDaily::secondsToEndOfWait() const {
    const int64_t now = pl::Clock::toSeconds(world().clock().now());
    pl::DateTime end = pl::Clock::fromSeconds(now + static_cast<int64_t>(countDay) * 60);
    end.hour = 23, end.minute = 59, end.second = 59;
    return pl::Clock::toSeconds(end) - now;
}

int64_t eventDaily::secondsToGift() const {
    const pl::DateTime now = world().clock().now();
    const int64_t toNextDate = 24 * 3600 - ((now.hour * 60 + now.minute) * 60 + now.second);
    // An end pushed by countDay moves on to the next date before it comes, and the end of
    // day 7's wait only restarts the cycle: in both the date turning frees the gift.
    if (countDay > 0 || countDayDaily == kCells) return toNextDate;
    // Past the end (the cycle just restarted) the next tick frees it.
    return std::max<int64_t>(secondsToEndOfWait(), 1);
}

void eventDaily::countDownTimeDaily() {
    if (eventPanelLobbly::isDailyGiftWaiting(world())) {
        // The date turned while the panel stayed open (a missed last tick, a long pause, a
        // clock moved): the new date frees the gift as an opening would.
        pl::Log::info("DONE");
        CancelInvoke();
        checkFinishTimeDaily();
        return;
    }
    if (secondsToEndOfWait() < 1) {
        pl::Log::info("DONE");
        // After day 7 the cycle restarts but waits on for the next date, which this tick sees come.
        if (countDayDaily != kCells) CancelInvoke();
        endTimeDaily();
    }
    showWait();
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
    // The hints, the day, its date and the wait are one claim: a crash keeps all or none.
    pl::StoreTransaction save(world().store());
    getSetInfoPlayer::setInt("countHint", plusHints(countHint), getSetInfoPlayer::countHint);
    refreshHints();
    setKey("countDayDaily", countDayDaily + 1, countDayDaily);
    giveGif(false);
    save.commit();
    refreshHints();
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
    pl::StoreTransaction save(world().store());
    getSetInfoPlayer::setInt("countHint", plusHints(countHint), getSetInfoPlayer::countHint);
    refreshHints();
    setKey("countDayDaily", countDayDaily + 1, countDayDaily);
    giveGif(true);
    save.commit();
    refreshHints();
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
    showWait();
}

void eventDaily::showWait() {
    if (!txtCountDown) return;
    txtCountDown->text =
        isFinishWaitTimeDaily == 0 ? "Your gift is ready!" : "Next gift in " + formatLeft(secondsToGift());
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
    if (store->inTransaction()) store->afterCommit([store, key, &mirror] { mirror = store->getInt(key); });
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


