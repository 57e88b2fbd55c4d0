// The online-time gift on the real scene: ready at first launch, a claim pays and starts the
// countdown, which runs only while the game does and survives pauses and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../support/GameFixture.hpp"
#include "flow/loadLevels.hpp"
#include "platform/system/Log.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "rewards/eventCountDownTime.hpp"
#include "rewards/eventOnlineGame.hpp"

namespace {

// The button and its two children sit under Canvas, while the popup hangs under Overlay. The
// longer paths are built from the shorter ones, so renaming a parent object in the scene needs one
// edit here.
const std::string kButton = "Canvas/panelLobby/btnOnlineGift";
const std::string kTimer = kButton + "/txtTimeOnline";
const std::string kMark = kButton + "/iconGif/iconNotiGif";
const std::string kPopup = "Overlay/popupGifOnline";
const std::string kClaim = kPopup + "/body/card/btnClaim";
const std::string kClose = kPopup + "/body/card/btnClose";

class OnlineGiftTest : public testing_support::GameFixture {
protected:
    // Keys a test puts in the store must be written before this call, because launch() is where
    // the game reads them. The assertions on 300 seconds and 2 hints guard the numbers worked out
    // below: if the scene's values change, the expected labels and totals must change too.
    void start() {
        store->setString("timeDailySave", "2026:03:14"); // the calendar stays shut
        launch();
        ASSERT_NE(eventOnlineGame::instanceEventOnlineGame, nullptr);
        ASSERT_EQ(gift().countTimeOnline, 300.0f) << "the cases below are written for the authored wait";
        ASSERT_EQ(gift().countHintGif, 2);
    }
    // Looks the instance up again on each call, so after a restart it gives the new run's object
    // instead of a stale reference.
    eventOnlineGame& gift() const { return *eventOnlineGame::instanceEventOnlineGame; }
    // A path that finds nothing also counts as not shown, so a negative check passes for a missing
    // object too.
    bool shown(const std::string& path) const { return obj(path) && obj(path)->activeInHierarchy(); }
    bool claimable() const { return obj(kClaim)->getComponent<pl::Button>()->interactable; }
    // Leaves the popup open. Tests that follow can read or tap the claim button again without
    // reopening it.
    void claim() {
        tap(kButton);
        tap(kClaim);
    }
    // Ready: mark shown, no countdown, nothing waiting in the store.
    void expectReady() {
        // The field and the stored key are checked separately, since a state changed in memory
        // alone would be lost at the next launch.
        EXPECT_EQ(gift().isGiveGif, 0);
        EXPECT_EQ(store->getInt("isGiveGif"), 0);
        EXPECT_TRUE(shown(kMark));
        EXPECT_FALSE(shown(kTimer));
    }
    // The mirror of expectReady(): state 1 in memory and in the store, with the countdown label in
    // place of the mark.
    void expectWaiting() {
        EXPECT_EQ(gift().isGiveGif, 1);
        EXPECT_EQ(store->getInt("isGiveGif"), 1);
        EXPECT_FALSE(shown(kMark));
        EXPECT_TRUE(shown(kTimer));
    }
};

TEST_F(OnlineGiftTest, FirstLaunchIsReadyAndAClaimPaysAndStartsTheWait) {
    start();
    expectReady();

    tap(kButton);
    ASSERT_TRUE(shown(kPopup));
    EXPECT_EQ(textOf(kPopup + "/body/card/amount/txtHintGif"), "+2");
    EXPECT_TRUE(claimable());
    tap(kClaim);

    EXPECT_EQ(getSetInfoPlayer::countHint, 2);
    EXPECT_EQ(store->getInt("countHint"), 2);
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), "2");
    EXPECT_FALSE(claimable());
    // The claim stores the full wait. The first tick has already lowered the value in memory, but
    // a tick does not write to the store.
    EXPECT_FLOAT_EQ(store->getFloat("timeRemaining"), 300.0f);
    expectWaiting();
    // One tick takes a second plus a frame: 300 - 1.017 = 298.983. The label adds one second and
    // drops the fraction, so 299.983 reads 04:59.
    EXPECT_EQ(textOf(kTimer), "04:59") << "the first tick comes at once";

    tap(kClose);
    seconds(1);
    EXPECT_FALSE(shown(kPopup));
}

TEST_F(OnlineGiftTest, TheWaitEndsAtTheFirstTickAtOrBelowZeroAndFreesTheOpenPopup) {
    start();
    claim();
    // 296 ticks of 61/60 s take off 300.93, leaving about -0.93. The label adds one and gets 0.07,
    // hence 00:00. The extra half second keeps the check midway between two ticks, so a frame more
    // or less does not matter.
    seconds(295.5); // ticks at 0..295 s: 296 ticks of a second and a frame
    expectWaiting();
    EXPECT_EQ(textOf(kTimer), "00:00") << "just below zero still reads 00:00";
    EXPECT_FALSE(claimable());

    // Reaching zero does not end the wait by itself. The tick that brings the time below zero
    // still shows a label, and the next one sees it and switches to ready.
    seconds(1); // the tick at 296 s finds the wait over
    expectReady();
    EXPECT_TRUE(claimable()) << "the open popup's button is freed at once";

    tap(kClaim); // the next gift
    // 2 from the first claim and 2 from this one, taken without closing the popup in between.
    EXPECT_EQ(getSetInfoPlayer::countHint, 4);
    expectWaiting();
}

TEST_F(OnlineGiftTest, AClaimWhileWaitingPaysNothingAndKeepsTheCountdown) {
    start();
    claim();
    seconds(10.5);
    const float left = gift().timeRemaining;

    tap(kClaim); // greyed
    // The direct call goes past the greyed button, so the method itself has to refuse while a wait
    // is running.
    gift().eventGiveGifOnline(); // and straight from code
    frames(1);

    EXPECT_EQ(getSetInfoPlayer::countHint, 2);
    // Exact equality works because the frames between the two readings fall between ticks.
    EXPECT_EQ(gift().timeRemaining, left);
    EXPECT_FLOAT_EQ(store->getFloat("timeRemaining"), 300.0f);
    seconds(2);
    // Two seconds hold two ticks, about 2.033 in total. Had the refused claim started a second
    // countdown, twice as much would be gone.
    EXPECT_NEAR(gift().timeRemaining, left - 2 * (1 + 1.0f / 60), 1e-3) << "still one tick a second";
}

TEST_F(OnlineGiftTest, AGiftOnAnEditedHugeHintCountStopsAtTheTopOfTheRange) {
    // One below the top, so adding 2 would overflow an int. The sum has to stop at the maximum,
    // both in the store and in memory.
    store->setInt("countHint", std::numeric_limits<int>::max() - 1);
    start();
    claim();
    EXPECT_EQ(store->getInt("countHint"), std::numeric_limits<int>::max());
    EXPECT_EQ(getSetInfoPlayer::countHint, std::numeric_limits<int>::max());
    expectWaiting();
}

TEST_F(OnlineGiftTest, AGarbledStoredStateIsAReadyGiftThatCanBeClaimed) {
    // 7 is neither ready (0) nor waiting (1). The mark is checked on its own here because
    // expectReady() also demands a stored 0, which this test does not ask for before the claim.
    store->setInt("isGiveGif", 7);
    start();
    EXPECT_TRUE(shown(kMark));
    claim();
    EXPECT_EQ(getSetInfoPlayer::countHint, 2);
    expectWaiting();
}

TEST_F(OnlineGiftTest, PausedTimeDoesNotCountAndThePauseSavesTheTimeLeft) {
    start();
    claim();
    // Ticks at 0 to 20 s make 21, so about 278.65 is left, clearly different from the 300 stored
    // by the claim.
    seconds(20.5);
    const float left = gift().timeRemaining;

    world->setPaused(true);
    EXPECT_FLOAT_EQ(store->getFloat("timeRemaining"), left);
    // A minute of steps while paused would cost about 60 ticks if the countdown still ran.
    seconds(60);
    EXPECT_EQ(gift().timeRemaining, left);

    world->setPaused(false);
    EXPECT_FLOAT_EQ(store->getFloat("timeRemaining"), left) << "nothing happens on resume";
    seconds(1);
    EXPECT_LT(gift().timeRemaining, left);
}

// How the last run ended, and where the next launch resumes.
struct RestartCase {
    const char* name;
    // A plain function pointer, which the lambdas below can convert to because they capture
    // nothing.
    void (*end)(pl::World&);
    bool fromLastTick; // else from the claim's full wait
};

class OnlineGiftRestartTest : public OnlineGiftTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(OnlineGiftRestartTest, ALaunchWhileWaitingResumesFromTheLastSave) {
    start();
    claim();
    seconds(100.5);
    // Read before the run ends, since gift() refers to the new run's object after restart(). 101
    // ticks have passed, so about 197.32 is left.
    const float left = gift().timeRemaining;
    GetParam().end(*world);
    restart();

    expectWaiting();
    // Quit and pause save the current time, so the new run shows about 196.30 after its launch
    // tick. A killed run leaves the claim's 300 in the store and comes back at about 298.98.
    const float from = GetParam().fromLastTick ? left : 300.0f;
    EXPECT_NEAR(gift().timeRemaining, from - (1 + 1.0f / 60), 1e-3) << "one tick at launch";
    EXPECT_EQ(textOf(kTimer), eventOnlineGame::formatTime(gift().timeRemaining));
    tap(kButton);
    EXPECT_FALSE(claimable());
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ends, OnlineGiftRestartTest,
                         ::testing::Values(RestartCase{"Quit", [](pl::World& w) { w.quit(); }, true},
                                           RestartCase{"Pause", [](pl::World& w) { w.setPaused(true); }, true},
                                           RestartCase{"Killed", [](pl::World&) {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a launch makes of the stored keys.
struct StoredCase {
    const char* name;
    int isGiveGif;
    // Keeps a missing key apart from a stored zero: when false, timeRemaining is not written at
    // all.
    bool hasTime;
    float time;
    bool waitingAfterLaunch;
    // Compared just for cases that are still waiting after launch; the ready ones leave it empty.
    const char* label;
};

class OnlineGiftStoredTest : public OnlineGiftTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(OnlineGiftStoredTest, LaunchReadsTheStoredWait) {
    const StoredCase& c = GetParam();
    store->setInt("isGiveGif", c.isGiveGif);
    if (c.hasTime) store->setFloat("timeRemaining", c.time);
    start();
    if (c.waitingAfterLaunch) {
        expectWaiting();
        EXPECT_EQ(textOf(kTimer), c.label);
    } else {
        expectReady();
    }
}

// A stale time is ignored when the state is ready, and a wait with no stored time becomes ready at
// launch. 120 loses one tick and reads 01:59. 1e7 is cut to the full 300 first, so it reads 04:59
// like a fresh claim.
INSTANTIATE_TEST_SUITE_P(
    Keys, OnlineGiftStoredTest,
    ::testing::Values(StoredCase{"NothingStored", 0, false, 0, false, ""},
                      StoredCase{"ReadyWithAStaleTime", 0, true, 120, false, ""},
                      StoredCase{"WaitingWithoutATime", 1, false, 0, false, ""},
                      StoredCase{"WaitingTwoMinutes", 1, true, 120, true, "01:59"},
                      StoredCase{"WaitingLongerThanAFullWait", 1, true, 1e7f, true, "04:59"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding one before dropping the fraction turns 59.0 into 60, shown as 01:00, and -0.5 into 0.5,
// shown as 00:00. -1.01 would still be negative after that, so it is held at zero. Minutes are not
// carried into hours: 5999 gives 100:00.
TEST(OnlineGiftTime, LabelReadsWholeMinutesAndSecondsOfTheTimePlusOne) {
    const struct {
        float t;
        const char* shown;
    } cases[] = {
        {298.98f, "04:59"}, {59.0f, "01:00"}, {0.0f, "00:01"}, {-0.5f, "00:00"},
        {-1.01f, "00:00"}, // a tick can overshoot past -1; never "-01:-01"
        {5999.0f, "100:00"}, {599.0f, "10:00"}, {8.5f, "00:09"}, {9.0f, "00:10"},
    };
    for (const auto& c : cases) EXPECT_EQ(eventOnlineGame::formatTime(c.t), c.shown) << c.t;
}

TEST_F(OnlineGiftTest, TheSceneRunsTheStandAloneCountdownFromLaunch) {
    pl::Log::clear();
    start();
    pl::GameObject* holder = obj("GameManagers/eventCountDownTime");
    ASSERT_NE(holder, nullptr);
    auto* timer = holder->getComponent<eventCountDownTime>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->timerIsRunning);
    EXPECT_EQ(timer->timeRemaining, 10.0f - 1.0f - 1.0f / 60) << "its first call comes at once";
    // From 10, the ninth tick leaves 0.85 (00:01) and the tenth about -0.17 (00:00). The eleventh,
    // ten seconds after launch, reports the end, so 12 seconds is enough.
    seconds(12);
    EXPECT_FALSE(timer->timerIsRunning);
    const auto& lines = pl::Log::recent();
    // Searches for the line instead of comparing the whole log, because other objects of the real
    // scene run beside this timer.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "info: 00:01"), lines.end());
    EXPECT_EQ(lines.back(), "info: Time has run out!");
}

TEST(OnlineGiftDiagnostics, TheStandAloneCountdownLogsItsTimeThenItsEndOnce) {
    pl::World w;
    auto* timer = w.create("countdown")->addComponent<eventCountDownTime>();
    timer->timeRemaining = 2;
    w.load();
    pl::Log::clear();
    // 2 falls to 0.983 and then to -0.033, logged as 00:01 and 00:00, and the third tick ends it.
    // The remaining seconds of the ten show that the end is not logged again.
    for (int i = 0; i < 10 * 60 + 1; ++i) w.step({}, 1.0 / 60);

    std::vector<std::string> expected = {"info: 00:01", "info: 00:00", "info: Time has run out!"};
    EXPECT_EQ(pl::Log::recent(), expected);
    EXPECT_FALSE(timer->timerIsRunning);
    // The overshoot of -0.033 is not kept: ending sets the time to exactly zero.
    EXPECT_EQ(timer->timeRemaining, 0);
}

} // namespace
