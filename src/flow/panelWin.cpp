// The win panel, its experience bar and the rank-up popup.
#include "panelWin.hpp"

#include <cmath>

#include "ads/AdsManager.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/loadLevels.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"
#include "progress/ReplayMode.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

namespace {
// Halves go to the even neighbour, as the bar's percent must.
int percentOf(float fill) { return static_cast<int>(std::nearbyint(fill * 100.0f)); }

// One flag is kept per level index, so index 6 uses "levelPlayer6"; a stored 1 means that its
// bonus was paid.
std::string bonusKey(int level) { return "levelPlayer" + std::to_string(level); }

// Without a store the answer is 0, which OnEnable reads as a bonus not yet paid.
int storedInt(const std::string& key) {
    pl::KeyValueStore* s = getSetInfoPlayer::store();
    return s ? s->getInt(key) : 0;
}

void playSound(const char* clip) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clip);
}

// The reward is looked up by the rank just left: at rank 3 this asks for rankUpReward(2). The
// payment, the popup's text and the doubling all call it, so their amounts agree. Without a table
// it is 0.
int rankUpPay() {
    infoDetailRank* t = infoDetailRank::instanceInfoDeailRank;
    return t ? t->rankUpReward(t->clampRank(getSetInfoPlayer::rankNow) - 1) : 0;
}
} // namespace

void panelWin::showExp(int percent) {
    if (txtExp) txtExp->text = std::to_string(percent) + " %";
}

// Draws the bar at the experience held before the win and, unless this is a replay, lets startBar
// run it up to the stored total. Then it decides on the bonus offer and listens for closed videos
// until the panel shuts.
void panelWin::OnEnable() {
    infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
    const int rank = getSetInfoPlayer::rankNow;
    if (txtNameRank && table) txtNameRank->text = table->nameOf(rank);
    if (zoomWin) world().tweens().scale(zoomWin, pl::Vec3::one(), timeZoomIn).setEase(pl::Ease::OutBack);
    // The win was stored whole when the level was judged won; this shows it from where the
    // player stood before it. Opened again without a new win, it shows the record as it is.
    getSetInfoPlayer::Win win = getSetInfoPlayer::lastWin;
    // The copy above keeps the flag as it was; clearing the original makes each win count as new
    // only once.
    getSetInfoPlayer::lastWin.pending = false;
    if (!win.pending) {
        win.replay = ReplayMode::isPlayFromPageView;
        win.levelWon = win.replay ? ReplayMode::levelFromPageView : getSetInfoPlayer::levelPlayed();
        win.expBefore = getSetInfoPlayer::expPlayer;
    }
    if (imageExp) imageExp->setFillAmount(win.expBefore / 100.0f);
    showExp(win.expBefore);
    if (imgIconRank && table) imgIconRank->sprite = table->spriteOf(rank);

    if (win.replay) {
        if (objPlusHint) objPlusHint->SetActive(false);
    } else {
        // levelWon counts from 0 and the bonus check from 1, so index 9 is passed as 10.
        const bool tenth = infoDetailRank::paysBonus(static_cast<long long>(win.levelWon) + 1);
        if (tenth && txtPlusHint) txtPlusHint->text = "+" + std::to_string(getSetInfoPlayer::hintPlus);
        if (objPlusHint) objPlusHint->SetActive(tenth);
        startBar();
    }

    const int n = win.replay ? ReplayMode::levelFromPageView : getSetInfoPlayer::levelPlayed();
    // With a levelWon of 4, an n of 5 means the record has moved on, while an n still at 4 sets
    // the flag.
    stayedOnLastLevel_ = !win.replay && n == win.levelWon;

    // Indices 0, 3, 6 and so on get the offer, until the flag stored for that index says it was
    // paid.
    showGetIQ(n % 3 == 0 && storedInt(bonusKey(n)) == 0);

    askedForBonus_ = false;
    showWayOut();
    joinAds_ = AdsManager::OnRewardVideoClosed.join([this] { finishAds(); });
}

// Whether a video is ready can change while the panel is open, so the way out is judged anew each
// frame.
void panelWin::Update() { showWayOut(); }

void panelWin::showWayOut() {
    if (!btnNoThanks || !btnGetIQ || !btnGetIQ->activeSelf()) return;
    // No video to watch, or one asked for that never paid: without it the player is stuck.
    // A video on the screen is still answering the request.
    AdsManager* ads = AdsManager::instance;
    const bool ready = ads && ads->isAnyVideoReady();
    const bool showing = ads && ads->isVideoShowing();
    // With no video on screen, the button shows if none is ready, or if the bonus was asked for
    // and indexads is still 1, since finishAds would have cleared it.
    btnNoThanks->SetActive(!showing && (!ready || (askedForBonus_ && indexads == 1)));
}

// Each opening joins again, so a join left standing would run finishAds twice for one video.
void panelWin::OnDisable() {
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    joinAds_ = 0;
}

void panelWin::startBar() { StartCoroutine(setExpPlayer()); }

pl::Task panelWin::setExpPlayer() {
    // Each start takes a new number. An older sequence finds its own out of date after its next
    // wait and ends without touching the bar.
    const unsigned run = ++barRun_;
    co_await pl::seconds(delayBar);
    if (run != barRun_ || !imageExp) co_return;
    const float target = getSetInfoPlayer::expPlayer / 100.0f;
    while (imageExp->fillAmount() < target) {
        // Scaled by the frame time, so the pace does not hang on the frame rate: with a speedBar
        // of 0.5, a frame of 0.02 s adds 0.01.
        imageExp->setFillAmount(imageExp->fillAmount() + speedBar / waitTime * world().deltaTime());
        showExp(percentOf(imageExp->fillAmount()));
        // An experience of 120 makes the target 1.2; a bar that is exactly full ends the loop
        // here.
        if (imageExp->fillAmount() == 1.0f) break;
        co_await pl::nextFrame();
        if (run != barRun_) co_return;
    }
    if (percentOf(imageExp->fillAmount()) == 100) {
        imageExp->setFillAmount(0);
        // The emptied bar, the rank and its hints are one step: never the bar without the rank.
        pl::StoreTransaction save(getSetInfoPlayer::store());
        getSetInfoPlayer::setInt("expPlayer", 0, getSetInfoPlayer::expPlayer);
        showExp(0);
        rankUp();
        save.commit();
    }
}

// Runs inside the transaction that setExpPlayer has open, and so commits nothing itself. Without a
// table, or at the last rank, it returns with no hints paid and no popup.
void panelWin::rankUp() {
    infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
    if (!table) return;
    // A stored rank outside the table shows as its nearest rank, and climbs from there.
    const int from = table->clampRank(getSetInfoPlayer::rankNow);
    if (from >= table->lastRank()) return;
    getSetInfoPlayer::setInt("rankNow", from + 1, getSetInfoPlayer::rankNow);
    const int rank = getSetInfoPlayer::rankNow;
    if (txtNameRank) txtNameRank->text = table->nameOf(rank);
    if (imgIconRank) imgIconRank->sprite = table->spriteOf(rank);
    // The new rank has to be in rankNow first, because rankUpPay works back from it to the rank
    // just left.
    getSetInfoPlayer::setInt("countHint", getSetInfoPlayer::plusClamped(getSetInfoPlayer::countHint, rankUpPay()),
                             getSetInfoPlayer::countHint);
    showPopupRankUp();
}

void panelWin::showPopupRankUp() {
    infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
    const int rank = getSetInfoPlayer::rankNow;
    if (panelRankUp) panelRankUp->SetActive(true);
    if (popupRankUp) world().tweens().scale(popupRankUp, pl::Vec3::one(), timePopupIn).setEase(pl::Ease::OutBack);
    StartCoroutine(waitShowIconStar());
    if (txtNoti) txtNoti->text = "Rank up!";
    if (txtStarRankUp) txtStarRankUp->text = "+ " + std::to_string(rankUpPay());
    if (table && iconPopupRankUp) iconPopupRankUp->sprite = table->spriteOf(rank);
    if (table && txtNameRankPopup) txtNameRankPopup->text = table->nameOf(rank);
    // This flag also serves as the popup's state: on while it can still pay, off once it is
    // closing, which x2eventGiveRankUp checks.
    if (btnOkRankUp) btnOkRankUp->enabled = true;
}

pl::Task panelWin::waitShowIconStar() {
    co_await pl::seconds(delayHighlight);
    if (startHightLight) startHightLight->SetActive(true);
}

// rankUp has already credited the hints, so OK only refreshes the counter and starts the closing.
void panelWin::eventGiveRankUp() {
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->refreshCountHint();
    if (btnOkRankUp) btnOkRankUp->enabled = false;
    StartCoroutine(waitHidePopupRankUp());
}

// Closing takes two waits: delayPopupOut before the shrinking, then delayPanelOut, counted from
// the start of the shrinking, before the panel itself goes.
pl::Task panelWin::waitHidePopupRankUp() {
    co_await pl::seconds(delayPopupOut);
    if (popupRankUp) world().tweens().scale(popupRankUp, {0, 0, 0}, timePopupOut).setEase(pl::Ease::InBack);
    StartCoroutine(waitHidePanelRankup());
}

pl::Task panelWin::waitHidePanelRankup() {
    co_await pl::seconds(delayPanelOut);
    if (startHightLight) startHightLight->SetActive(false);
    if (panelRankUp) panelRankUp->SetActive(false);
}

void panelWin::giveIQ() {
    playSound(clipName::click);
    // The closing event is shared with other requests, the level skip among them, so this number
    // tells finishAds what to pay. It is set before the video is asked for, to be in place
    // whenever the event comes.
    indexads = 1;
    askedForBonus_ = true;
    if (AdsManager::instance) AdsManager::instance->ShowRewardVideo();
}

void panelWin::x2eventGiveRankUp() {
    playSound(clipName::click);
    // OK off means the popup is closing, paid in full: its shrinking x2 buys nothing more.
    if (btnOkRankUp && !btnOkRankUp->enabled) return;
    indexads = 2;
    if (AdsManager::instance) AdsManager::instance->ShowRewardVideo();
}

// The number is cleared before anything is paid, so one request pays once. A video that closes
// with 0 pending pays nothing here.
void panelWin::finishAds() {
    if (indexads == 2) {
        indexads = 0;
        FinishAdsx2();
        return;
    }
    if (indexads != 1) return;
    indexads = 0;
    const bool replay = ReplayMode::isPlayFromPageView;
    // In a replay the amount is looked up for the replayed level, index 6 as level 7; otherwise
    // expAddX2 is used as it stands.
    if (replay) {
        infoDetailRank* table = infoDetailRank::instanceInfoDeailRank;
        if (table)
            getSetInfoPlayer::expAddX2 = table->expOf(ReplayMode::levelFromPageView + 1LL);
    }
    {
        // The bonus and its flag together: never the flag without the experience, nor twice.
        pl::StoreTransaction save(getSetInfoPlayer::store());
        // Twice expAddX2 is added to the stored value: 40 with an expAddX2 of 15 becomes 70. The
        // 2LL does the doubling in a wider type, so it cannot overflow int before plusClamped gets
        // it.
        getSetInfoPlayer::setInt("expPlayer",
                                 getSetInfoPlayer::plusClamped(getSetInfoPlayer::expPlayer,
                                                               2LL * getSetInfoPlayer::expAddX2),
                                 getSetInfoPlayer::expPlayer);
        // The index is chosen as in OnEnable, so the flag set here is the one the offer checks.
        const int n = replay ? ReplayMode::levelFromPageView : getSetInfoPlayer::levelPlayed();
        if (pl::KeyValueStore* s = getSetInfoPlayer::store()) s->setInt(bonusKey(n), 1);
        save.commit();
    }
    // The new run retires any bar sequence still going and climbs from the present fill to the
    // raised total.
    startBar();
    showGetIQ(false);
}

// rankUp has paid the reward once, so paying it again doubles it: 5 then and 5 now make 10. The
// popup then closes by the same waits as after OK.
void panelWin::FinishAdsx2() {
    pl::StoreTransaction save(getSetInfoPlayer::store());
    getSetInfoPlayer::setInt("countHint", getSetInfoPlayer::plusClamped(getSetInfoPlayer::countHint, rankUpPay()),
                             getSetInfoPlayer::countHint);
    save.commit();
    if (loadLevels::instanceLoadlevel) loadLevels::instanceLoadlevel->refreshCountHint();
    if (btnOkRankUp) btnOkRankUp->enabled = false;
    StartCoroutine(waitHidePopupRankUp());
    if (hight) hight->runHightLight();
}

// The offer and Next take turns: btnNext stays hidden while the offer stands, and finishAds brings
// it back after paying.
void panelWin::showGetIQ(bool isShow) {
    if (btnGetIQ) btnGetIQ->SetActive(isShow);
    if (btnNext) btnNext->SetActive(!isShow);
}

void panelWin::eventNextLevel() {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (loader) {
        // loadGameLevels picks the index anew, from the page view in a replay and from the record
        // otherwise. Only a normal win that stayed on its level restarts that level in place.
        if (ReplayMode::isPlayFromPageView || !stayedOnLastLevel_) loader->loadGameLevels();
        else loader->reloadLevel();
    }
    if (hideShowPanel::instanceHideShowPanel) hideShowPanel::instanceHideShowPanel->showHidePanelWin(false);
    else gameObject()->SetActive(false);
    // The next opening zooms in from this scale.
    if (zoomWin) zoomWin->localScale = {scaleClosedZoom, scaleClosedZoom, scaleClosedZoom};
}
