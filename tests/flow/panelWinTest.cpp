// The win panel on the real scene: the experience bar and rank-up, the every-third-level
// offer, the tenth-level notice, the rank-up popup with its doubling, and Next.
#include "flow/panelWin.hpp"

#include <algorithm>
#include <climits>

#include "FlowFixture.hpp"
#include "flow/hightLightStar.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using namespace flow_test;

// The tests share one course: start() opens a zero-based level with the given experience, rank and
// hint count, winNow() wins it, and seconds() lets the bar and popups run. What a win pays reaches
// the store apart from what the panel shows, so the two are checked separately and often at
// different moments.
class PanelWinTest : public FlowFixture {};

// Levels 22 to 26 pay expMin (10) and are neither tenth nor third levels after the advance
// only where the case says so.
TEST_F(PanelWinTest, ExperienceBarFillsToTheNewValueAndAFullBarRanksUp) {
    // The level is an index, so 21 is level 22. The bar texts are those at opening and after the
    // run, while expStored and rankAfter are what the store must hold in the end.
    struct Case {
        const char* name;
        int level, expBefore, rank;
        const char* barAtOpen;
        const char* barAtEnd;
        int expStored, rankAfter;
        bool popup;
    } cases[] = {
        {"90 + 10 fills the bar exactly", 21, 90, 0, "90 %", "0 %", 0, 1, true},
        {"95 + 10 stops full, the 5 above are lost", 21, 95, 3, "95 %", "0 %", 0, 4, true},
        {"80 + 10 ends at 90", 21, 80, 0, "80 %", "90 %", 90, 0, false},
        {"a full bar at the highest rank only empties", 21, 95, 10, "95 %", "0 %", 0, 10, false},
        {"105 left by an earlier panel starts full", 24, 105, 2, "105 %", "0 %", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world of the previous case is torn down before its store is replaced, and start()
        // then builds on an empty store.
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(c.level, c.expBefore, c.rank, 4);
        // The reward belongs to the rank being left, so it is looked up with the old rank:
        // climbing from 3 to 4 pays rankUpReward(3).
        const int reward = table()->rankUpReward(c.rank);
        winNow();
        EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), c.barAtOpen) << "the bar starts at the old value";
        // The level has already advanced while the bar still shows the old experience.
        EXPECT_EQ(getSetInfoPlayer::levelPlayer, c.level + 1);
        seconds(3);
        EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), c.barAtEnd);
        EXPECT_EQ(store->getInt("expPlayer"), c.expStored);
        EXPECT_EQ(store->getInt("rankNow"), c.rankAfter);
        EXPECT_EQ(textOf(kCard + "/txtNameRank"), table()->nameOf(c.rankAfter));
        EXPECT_EQ(shown(kWin + "/panelRankUp"), c.popup);
        // The reward is in the store before OK is tapped. With 4 hints it already holds 4 +
        // reward, while the counter on the screen still reads 4.
        EXPECT_EQ(store->getInt("countHint"), c.popup ? 4 + reward : 4);
        if (c.popup) {
            EXPECT_EQ(textOf(kPopup + "/card/txtNoti"), "Rank up!");
            EXPECT_EQ(textOf(kPopup + "/card/txtNameRankPopup"), table()->nameOf(c.rankAfter));
            EXPECT_EQ(textOf(kPopup + "/card/reward/txtStarRankUp"), "+ " + std::to_string(reward));
            EXPECT_EQ(loader().txtCountHint->text, "4") << "the counter waits for OK";
        }
    }
}

TEST_F(PanelWinTest, EveryThirdLevelOffersTheBonusVideoUntilItIsTaken) {
    struct Case {
        const char* name;
        int level;
        bool flagTaken;
        bool offer;
    } cases[] = {
        {"level 3", 2, false, true},
        {"level 3 with its bonus taken", 2, true, false},
        {"level 4", 3, false, false},
        {"level 6", 5, false, true},
        {"the last level stays where it is", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker -1 stands for the last level, whose index depends on the scene.
        const int level = c.level < 0 ? lastLevelIndex() : c.level;
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        // The flag's key uses the number counted from one, so index 2 is recorded as
        // "levelPlayer3". It is written before start() so that the game finds it there.
        if (c.flagTaken) store->setInt("levelPlayer" + std::to_string(level + 1), 1);
        start(level);
        winNow();
        seconds(1);
        // Offer and Next exclude each other: exactly one of them must be showing.
        EXPECT_EQ(shown(kGetIQ), c.offer);
        EXPECT_EQ(shown(kNext), !c.offer);
    }
}

// "No thanks" leads past the offer only where it would be a dead end: no network has a video
// ready, or the video asked for never paid.
TEST_F(PanelWinTest, TheBonusOfferHasAWayOutOnlyWhenNoVideoCanPayIt) {
    struct Case {
        const char* name;
        bool fill;
        pl::AdOutcome outcome;
        bool ask;          // the player taps the offer first
        bool wayOutBefore; // before any request
        bool wayOutAfter;  // once the request has had its chance
    } cases[] = {
        {"a video is ready", true, pl::AdOutcome::Watch, false, false, false},
        {"no network fills", false, pl::AdOutcome::Complete, false, true, true},
        {"the video was closed halfway", true, pl::AdOutcome::Skip, true, false, true},
        {"the video could not be shown", true, pl::AdOutcome::Fail, true, false, true},
        {"no video, asked anyway", false, pl::AdOutcome::Complete, true, true, true},
        {"the video still plays", true, pl::AdOutcome::Watch, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(2);
        // The ad behaviour is set before the win, since the panel already has to know on opening
        // whether a video is ready.
        b->settings = {c.fill, false, c.outcome};
        winNow();
        seconds(2);
        ASSERT_TRUE(shown(kGetIQ));
        EXPECT_EQ(shown(kGetIQ + "/btnNoThanks"), c.wayOutBefore);
        if (c.ask) {
            tap(kGetIQ);
            // The request is pending even in the case where no network fills; the way out appears
            // once that request has come to nothing.
            ASSERT_EQ(win().pendingVideo(), 1);
            frames(1);
            // Without a fill no video starts, so this check applies only to the cases where one is
            // on the screen.
            if (videoPlaying()) {
                EXPECT_FALSE(shown(kGetIQ + "/btnNoThanks")) << "the request is being answered";
            }
            // Long enough for a skipped or failed video to report back, yet a video that is being
            // watched is still running, so the last case must show no way out.
            seconds(3);
        }
        EXPECT_EQ(shown(kGetIQ + "/btnNoThanks"), c.wayOutAfter);
        EXPECT_EQ(store->getInt("levelPlayer3"), 0) << "nothing was paid";
        if (!c.wayOutAfter) continue;
        tap(kGetIQ + "/btnNoThanks");
        EXPECT_FALSE(shown(kGetIQ));
        EXPECT_TRUE(shown(kNext));
    }
}

TEST_F(PanelWinTest, BonusVideoPaysTwiceMoreLetsTheBarRunOnAndSetsTheFlag) {
    start(2); // level 3 pays expMax
    // The win pays this amount once and the video twice more. At 25 that makes 25 + 50 = 75, short
    // of a full bar, so no rank-up mixes into the check.
    const int amount = table()->expMax;
    winNow();
    seconds(2.5); // the bar reached this win's amount
    ASSERT_TRUE(shown(kGetIQ));
    win().giveIQ();
    EXPECT_EQ(win().pendingVideo(), 1);
    watchVideo();
    EXPECT_EQ(win().pendingVideo(), 0);
    EXPECT_EQ(store->getInt("expPlayer"), 3 * amount);
    EXPECT_EQ(store->getInt("levelPlayer3"), 1);
    seconds(0.2);
    EXPECT_FALSE(shown(kGetIQ));
    EXPECT_TRUE(shown(kNext));
    // The bar needs a second run for the video's share, on top of the one it finished before.
    seconds(6);
    EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), std::to_string(3 * amount) + " %");

    // The next win on level 3 (a replay from the grid) no longer offers it.
    hideShowPanel::instanceHideShowPanel->showHidePanelWin(false);
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 2;
    // The current level is moved well away from index 2, so the missing offer has to come from the
    // flag of the replayed level.
    getSetInfoPlayer::levelPlayer = 10;
    winNow();
    seconds(1);
    EXPECT_TRUE(shown(kNext));
}

TEST_F(PanelWinTest, BonusPaidWhileTheBarStillRunsRanksUpOnlyOnce) {
    start(2, 80); // 80 + 25 fills the bar, and the video adds 50 before it is full
    winNow();
    // The bar is still in its first run here, so the payment lands in the middle of it.
    seconds(0.8);
    win().giveIQ(); // the video pays while the first run of the bar is still filling
    // Time for the video and for whatever runs of the bar follow. 80 + 25 + 50 makes 155, yet the
    // result is a single rank-up and an empty bar: the 55 above the full bar are dropped and do
    // not count towards another rank.
    seconds(14);
    EXPECT_EQ(store->getInt("rankNow"), 1);
    EXPECT_EQ(store->getInt("expPlayer"), 0);
    EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), "0 %");
}

TEST_F(PanelWinTest, ARewardForAnotherScreenPaysNothingHere) {
    start(2);
    winNow();
    seconds(3);
    const int exp = store->getInt("expPlayer"), hints = store->getInt("countHint");
    // The closing event is shared by the screens that show videos. The win panel has no request
    // pending here, so it must ignore the event and leave its own offer standing.
    AdsManager::OnRewardVideoClosed.raise(); // the shop's or the calendar's video
    seconds(1);
    EXPECT_EQ(store->getInt("expPlayer"), exp);
    EXPECT_EQ(store->getInt("countHint"), hints);
    EXPECT_TRUE(shown(kGetIQ));
}

TEST_F(PanelWinTest, TenthLevelShowsItsHintBonusAndAReplayShowsNoneAndLeavesTheBar) {
    start(9, 20);
    winNow();
    EXPECT_TRUE(shown(kCard + "/objPlusHint"));
    EXPECT_EQ(textOf(kCard + "/objPlusHint/txtPlusHint"), "+" + std::to_string(table()->hintMin));
    EXPECT_EQ(store->getInt("countHint"), table()->hintMin);
    // Next closes the first win, so the replay below opens the panel afresh.
    win().eventNextLevel();

    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 9;
    // The current level is 15 and the replayed index 9, so it shows which of the two the panel
    // works from.
    getSetInfoPlayer::levelPlayer = 15;
    winNow();
    EXPECT_FALSE(shown(kCard + "/objPlusHint"));
    seconds(3);
    // The sum holds one expMax, the one from the first win.
    EXPECT_EQ(store->getInt("expPlayer"), 20 + table()->expMax) << "a replay pays no experience";
    EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), std::to_string(20 + table()->expMax) + " %");
    // A replay moves its own index on from 9 to 10, so Next follows the grid and not the player's
    // current level.
    EXPECT_EQ(pageViewLevels::levelFromPageView, 10);
}

TEST_F(PanelWinTest, RankUpPaysOnceOnOkAndTwiceWithTheVideoWhichFliesTheStars) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "x2 by video" : "OK");
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(21, 90, 1, 3);
        const int reward = table()->rankUpReward(1);
        // With a reward of zero the single and the doubled payment would be equal and the test
        // would prove nothing.
        ASSERT_GT(reward, 0);
        winNow();
        seconds(3);
        ASSERT_TRUE(shown(kWin + "/panelRankUp"));
        // The popup needs this extra time to open fully before its highlight shows and its buttons
        // can be tapped.
        seconds(1.2);
        EXPECT_TRUE(shown(kPopup + "/startHightLight"));
        // Fetched again in each round, because the star of the previous world went with that
        // world.
        hightLightStar* star = win().hight;
        if (doubled) {
            tap(kPopup + "/card/btnX2RankUp");
            bool flying = false;
            // Waits frame by frame, up to 120 of them, and stops once an icon is in the air. The
            // checks that follow therefore run during the flight and show that the hints are
            // stored and counted before the stars land.
            for (int i = 0; i < 120 && !flying; ++i) {
                for (auto* icon : star->iconStarLight) flying |= icon->activeSelf();
                frames(1);
            }
            EXPECT_TRUE(flying) << "the doubled reward flies to the counter";
        } else {
            tap(kPopup + "/card/btnOkRankUp");
        }
        // A disabled OK button is the sign that the reward has been settled, whichever button did
        // it.
        EXPECT_FALSE(win().btnOkRankUp->enabled);
        EXPECT_EQ(store->getInt("countHint"), 3 + (doubled ? 2 : 1) * reward);
        EXPECT_EQ(loader().txtCountHint->text, std::to_string(3 + (doubled ? 2 : 1) * reward));
        seconds(2);
        EXPECT_FALSE(shown(kWin + "/panelRankUp"));
        for (auto* icon : star->iconStarLight) EXPECT_FALSE(icon->activeSelf());
        EXPECT_TRUE(shown(kNext)) << "the panel stays for Next";
    }
}

// The popup's buttons stay under the pointer while it shrinks away: a second x2 tap then
// must not buy the reward a third time, nor an x2 tap after OK a second time.
TEST_F(PanelWinTest, ClosingRankUpPopupTakesNoFurtherVideoRequest) {
    for (bool afterOk : {false, true}) {
        SCOPED_TRACE(afterOk ? "x2 after OK" : "x2 twice");
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(21, 90, 1, 3);
        const int reward = table()->rankUpReward(1);
        winNow();
        // The 3 seconds for the bar and the 1.2 for the popup, taken in one go.
        seconds(4.2);
        ASSERT_TRUE(shown(kWin + "/panelRankUp"));
        if (afterOk) {
            tap(kPopup + "/card/btnOkRankUp");
        } else {
            tap(kPopup + "/card/btnX2RankUp");
            // The video takes a while to pay, so the loop waits for OK to be disabled and gives up
            // after 120 frames.
            for (int i = 0; i < 120 && win().btnOkRankUp->enabled; ++i) frames(1);
            ASSERT_FALSE(win().btnOkRankUp->enabled) << "the doubled reward was paid";
        }
        const int paid = store->getInt("countHint");
        // A few frames into the closing, while the popup is still there to be tapped.
        frames(6);
        tap(kPopup + "/card/btnX2RankUp");
        EXPECT_EQ(win().pendingVideo(), 0);
        // Run although nothing is pending, so that a request taken by mistake would get the time
        // to pay and show up in the count.
        watchVideo();
        EXPECT_EQ(store->getInt("countHint"), paid);
        EXPECT_EQ(paid, 3 + (afterOk ? 1 : 2) * reward);
    }
}

TEST_F(PanelWinTest, NextOpensTheLevelNowCurrentAndReplaysTheLastOne) {
    const int last = lastLevelIndex();
    // The second-to-last level, so one win leads to the last level and the next one has nowhere
    // further to go.
    start(last - 1);
    ASSERT_EQ(loader().allLevel, last + 1);
    winNow();
    seconds(2);
    tap(kNext);
    EXPECT_FALSE(shown(kWin));
    EXPECT_EQ(activeLevel(), last) << "second-to-last won: the last level opens";
    EXPECT_EQ(loader().txtLevel->text, "LEVEL " + std::to_string(last + 1));
    EXPECT_FLOAT_EQ(obj(kWin + "/zoomWin")->localScale.x, 0.1f);

    seconds(1);
    winNow();
    // Winning the last level does not advance the index, which is why Next opens the same level
    // again.
    EXPECT_EQ(getSetInfoPlayer::levelPlayer, last);
    seconds(2);
    pl::GameObject* level = loader().posLevelNormal->child(last);
    int before = 0;
    struct Count : pl::Component {
        int* n;
        explicit Count(int* p) : n(p) {}
        void OnEnable() override { ++*n; }
    };
    level->addComponent<Count>(&before);
    // Adding the component to an active level may already count as an enable, so the baseline is
    // read after adding it.
    int enablesAtAdd = before;
    tap(kNext);
    EXPECT_EQ(activeLevel(), last);
    // The active level is the same before and after Next, so the count of enables is what tells a
    // restart from a board left as it was.
    EXPECT_EQ(before, enablesAtAdd + 1) << "the last level restarts";
}

// Edited saves at the top of the int range: every reward of the panel stops there instead of
// wrapping round to a negative count.
TEST_F(PanelWinTest, RewardsOntoAFullCountStopAtTheTopOfTheRange) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "rank-up doubled by video" : "rank-up with OK");
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        // The hint count starts at the very top, so a reward of even one hint would overflow a
        // plain addition.
        start(21, 90, 1, INT_MAX);
        ASSERT_GT(table()->rankUpReward(1), 0);
        winNow();
        seconds(4.2);
        ASSERT_TRUE(shown(kWin + "/panelRankUp"));
        tap(kPopup + "/card/" + std::string(doubled ? "btnX2RankUp" : "btnOkRankUp"));
        // Runs for the OK case too, where there is no video to finish; there it just lets time
        // pass.
        watchVideo();
        EXPECT_FALSE(win().btnOkRankUp->enabled) << "paid";
        EXPECT_EQ(store->getInt("countHint"), INT_MAX);
        EXPECT_EQ(loader().txtCountHint->text, std::to_string(INT_MAX));
    }

    SCOPED_TRACE("bonus video of a replay onto a nearly full bar");
    world.reset();
    store = pl::KeyValueStore::openInMemory();
    // One below the top, so the video's experience cannot fit and the sum has to be cut at
    // INT_MAX.
    start(10, INT_MAX - 1);
    pageViewLevels::isPlayFromPageView = true; // a replay runs no bar until the video pays
    pageViewLevels::levelFromPageView = 2;
    winNow();
    seconds(1);
    ASSERT_TRUE(shown(kGetIQ));
    win().giveIQ();
    for (int i = 0; i < 120 && win().pendingVideo() != 0; ++i) frames(1);
    // Makes sure the request was answered at all, so a wrong total below cannot be a video that
    // was still running.
    ASSERT_EQ(win().pendingVideo(), 0);
    EXPECT_EQ(store->getInt("expPlayer"), INT_MAX);
    EXPECT_EQ(store->getInt("levelPlayer3"), 1);
}

// A stored level or rank outside its range plays as the nearest real one, and a win pays
// and offers what that level pays and offers.
TEST_F(PanelWinTest, AStoredLevelOrRankOutOfRangeWinsAsTheNearestOne) {
    const int last = lastLevelIndex();
    const bool lastIsTenth = (last + 1) % 10 == 0;
    // The last level's index does not move on after a win, so the index itself must not be a
    // multiple of three, or the offer would be due.
    ASSERT_NE(last % 3, 0) << "the cases below want a last level without the video offer";
    // The level is the stored value before it is brought into range. For -11 the raw number plus
    // one is -10, which divides by ten, so a bonus worked out from the raw value would wrongly
    // appear; INT_MAX plus one would not even fit an int.
    struct Case {
        const char* name;
        int level;
        bool plusHint; // the tenth-level bonus
        bool offer;    // the every-third-level video
    } cases[] = {
        {"level 10", 9, true, false},
        {"stored past the end plays the last level", last + 100, lastIsTenth, false},
        {"stored -11 plays level 1", -11, false, false},
        {"stored INT_MAX plays the last level", INT_MAX, lastIsTenth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(c.level, 0, 0, 5);
        // The expected level is the stored one held between 0 and the last index: -11 gives 0, and
        // last + 100 gives last.
        const int played = std::clamp(c.level, 0, last);
        EXPECT_EQ(activeLevel(), played);
        winNow();
        EXPECT_EQ(shown(kCard + "/objPlusHint"), c.plusHint);
        // The bonus grows with the level number counted from one: hintMin up to 99, hintMid up to
        // 199, hintMax beyond. Index 9 is level 10 and pays hintMin.
        const int tier = played + 1 <= 99 ? table()->hintMin : played + 1 <= 199 ? table()->hintMid : table()->hintMax;
        EXPECT_EQ(store->getInt("countHint"), 5 + (c.plusHint ? tier : 0));
        // From index 20 on a win pays expMin, below that expMax. The stored -11 plays as index 0
        // and so earns expMax.
        EXPECT_EQ(store->getInt("expPlayer"), played >= 20 ? table()->expMin : table()->expMax);
        seconds(1);
        EXPECT_EQ(shown(kGetIQ), c.offer);
        EXPECT_EQ(shown(kNext), !c.offer);
        win().eventNextLevel();
        // Next continues from the level really played: -11 played index 0 and leads to 1, while
        // the last level leads to itself.
        EXPECT_EQ(activeLevel(), std::min(played + 1, last));
    }

    SCOPED_TRACE("a negative stored rank climbs to the second rank");
    world.reset();
    store = pl::KeyValueStore::openInMemory();
    // The rank -3 counts as 0, so 90 + 10 lifts it to 1 and the reward is that of rank 0. Adding
    // one to the raw value would have given -2.
    start(21, 90, -3, 4);
    winNow();
    seconds(3);
    ASSERT_TRUE(shown(kWin + "/panelRankUp"));
    EXPECT_EQ(store->getInt("rankNow"), 1);
    EXPECT_EQ(textOf(kPopup + "/card/txtNameRankPopup"), table()->nameOf(1));
    EXPECT_EQ(textOf(kPopup + "/card/reward/txtStarRankUp"), "+ " + std::to_string(table()->rankUpReward(0)));
    EXPECT_EQ(store->getInt("countHint"), 4 + table()->rankUpReward(0));
}

// A won board left through the pause menu before its win panel opens keeps the whole win,
// paid once: the next level is current and nothing of the win is paid again later.
TEST_F(PanelWinTest, AWinLeftBeforeItsPanelOpensIsKeptWholeAndPaidOnce) {
    const std::string pause = "Canvas/panelGamePlay/popupPause/panelPause";
    for (const char* way : {"btnHome", "btnReplay"}) {
        SCOPED_TRACE(way);
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(9, 0, 0, 5); // level 10 pays the tenth-level bonus
        // The boards drawn below rely on two columns, so the count is asserted first.
        ASSERT_EQ(GameManager1::instanceGameManager1->countColumn, 2);
        drawBoard(0);
        ASSERT_TRUE(GameManager1::instanceGameManager1->isWin);
        tap("Canvas/panelGamePlay/hud/btnPause");
        seconds(0.5);
        tap(pause + "/" + way); // well inside the second before the win panel
        // Runs past the moment the win panel would have opened, so a panel still scheduled for the
        // old board would show itself here.
        seconds(1.5);
        EXPECT_FALSE(shown(kWin)) << "the board that won is gone";
        // The win is complete in the store without its panel: the next level, the tenth-level
        // hints on top of the 5, and the experience.
        EXPECT_EQ(store->getInt("levelPlayer"), 10);
        EXPECT_EQ(store->getInt("countHint"), 5 + table()->hintMin);
        EXPECT_EQ(store->getInt("expPlayer"), table()->expMax);

        // Home ends in the lobby and needs a tap on Play, while Replay goes straight on to a
        // board.
        if (shown("Canvas/panelLobby")) {
            tap("Canvas/panelLobby/btnPlay");
            frames(2);
        }
        ASSERT_EQ(activeLevel(), 10) << "level 11 is current";
        ASSERT_EQ(GameManager1::instanceGameManager1->countColumn, 2);
        // The second win is on level 11, which pays experience but no hint bonus. Two wins make 2
        // * expMax; a first win paid again would push the experience or the hints above the
        // expected values.
        drawBoard(0);
        seconds(1.5);
        ASSERT_TRUE(shown(kWin));
        EXPECT_EQ(store->getInt("levelPlayer"), 11);
        EXPECT_EQ(store->getInt("countHint"), 5 + table()->hintMin) << "the bonus is not paid again";
        EXPECT_EQ(store->getInt("expPlayer"), 2 * table()->expMax);
    }
}

} // namespace
