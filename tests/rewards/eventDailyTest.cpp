// The daily calendar on the real scene: what an opening shows on each kind of date, claims
// plain and doubled by video, the wait to the end of the claim's date, and the stored keys.
#include "rewards/eventDaily.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../support/GameFixture.hpp"
#include "ads/AdsManager.hpp"
#include "flow/loadLevels.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/ui/Image.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/eventPanelLobbly.hpp"

namespace {

// Stores an earlier claim, launches the scene at a chosen local time, opens the calendar, taps its
// buttons and compares panel, labels and stored keys. The fixture supplies these steps, and the
// order matters: the store is filled before the launch that reads it. What a player sees of the
// seven days is packed into a string of one digit per cell. Where the wait itself is under test,
// the local clock is moved along with the frames or set by hand.
const std::string kPanel = "Canvas/panelMenuDaily";
const std::string kClaim = kPanel + "/btnNhanQua";
const std::string kClaimX2 = kPanel + "/btnNhanQuaX2";
const std::string kNotice = "Overlay/popupNotiGiveGif/panelNoti";
const std::string kNoticeText = kNotice + "/bgNoti/txtNoti";

struct Saved {
    int countDayDaily = 0;
    int isFinishWaitTimeDaily = 0;
    std::optional<pl::DateTime> claim; // date of the last claim
};

class DailyTest : public testing_support::GameFixture {
protected:
    void seed(const Saved& s) {
        store->setInt("countDayDaily", s.countDayDaily);
        store->setInt("isFinishWaitTimeDaily", s.isFinishWaitTimeDaily);
        // Without a claim none of the four date keys is written, as in a save that has never
        // claimed. With one, the same date goes in twice: as three numbers and as text such as
        // 2026:03:14.
        if (s.claim) {
            store->setInt("yearSave", s.claim->year);
            store->setInt("monthSave", s.claim->month);
            store->setInt("daySave", s.claim->day);
            store->setString("timeDailySave", pl::Clock::formatDate(*s.claim));
        }
    }
    // The calendar on show, opened by hand when the lobby did not open it by itself.
    void open() {
        // At launch the calendar opens by itself when a gift is waiting, so it is opened by hand
        // only if it is not on show yet.
        if (!shown(kPanel)) eventAllBtnMenu::instanceEventAllBtnMenu->eventDaily();
        frames(2);
        ASSERT_TRUE(shown(kPanel));
    }
    // Goes through the lobby so that the calendar is really closed and its opening logic runs
    // again on the current date.
    void reopen() {
        eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
        frames(1);
        open();
    }
    // Network A is left without fill, so a video can come only from B; with fill off there too, no
    // video is served at all. The short video ends well within the 1.5 seconds the tests wait.
    void useNetworkB(bool fill) {
        auto* b = world->service<pl::AdNetworkB>();
        ASSERT_NE(b, nullptr);
        b->settings = {fill, false, pl::AdOutcome::Complete};
        b->videoSeconds = 0.2f;
        world->service<pl::AdNetworkA>()->setFill(false);
    }
    // Game time and the local clock run on together, a frame at a time.
    void live(double s) {
        // The added half rounds to the nearest frame: 1.0/60 gives one frame even if the product
        // falls just under 1, and 7 seconds give 420. The clock moves before its frame, so that
        // frame already sees the new time.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) {
            world->clock().advance(1.0 / 60);
            frames(1);
        }
    }

    // Looked up on each call, because a restart or a new launch replaces the objects and a kept
    // reference would dangle.
    eventDaily& daily() const { return *obj(kPanel)->getComponent<eventDaily>(); }
    bool shown(const std::string& path) const {
        pl::GameObject* o = obj(path);
        return o && o->activeInHierarchy();
    }
    bool buttons() const {
        // Both claim buttons must show and hide together, so every use of this helper checks that
        // as well, and one answer stands for the two.
        EXPECT_EQ(shown(kClaim), shown(kClaimX2));
        return shown(kClaim);
    }
    // Each cell's state as it looks: 1 ticked, 2 glowing, 3 veiled ("?" for none or several).
    std::string cells() const {
        std::string out;
        for (pl::GameObject* cell : daily().parentDay->children()) {
            const bool tick = cell->find("tick")->activeSelf(), light = cell->find("light")->activeSelf(),
                       blur = cell->find("blur")->activeSelf();
            // The three flags add up as ints, so the sum is 1 when exactly one mark is on; a cell
            // both ticked and glowing sums to 2 and gives "?". Cells are read in child order:
            // "1123333" means two days claimed, the third ready and four still to come.
            out += tick + light + blur != 1 ? '?' : tick ? '1' : light ? '2' : '3';
        }
        return out;
    }
    pl::Color day7Colour() const {
        return daily().parentDay->child(6)->find("bgIconDay")->getComponent<pl::Image>()->color;
    }
    int stored(const std::string& key) const { return store->getInt(key); }
};

constexpr pl::DateTime kNoon{2026, 3, 14, 12, 0, 0};

// The saved state and the local time go in; the last three fields are what must be found after the
// opening, with the count checked both on the panel and in the store.
struct OpeningCase {
    const char* name;
    Saved saved;
    pl::DateTime now;
    int countDayDaily;
    bool claimable;
    const char* cells;
};

// A stored wait of 1 holds only on the claim's own date. A claim on the 13th read on the 14th
// carries the count on, and so does 28 February read on 1 March, while one on the 12th has skipped
// a date and restarts at 0. A full count of 7 restarts on another date but stays on its own. While
// waiting no cell glows, so a count of 0 on the claim date shows "3333333".
const OpeningCase kOpenings[] = {
    {"first launch", {}, kNoon, 0, true, "2333333"},
    {"claim date, still waiting", {1, 1, pl::DateTime{2026, 3, 14}}, {2026, 3, 14, 18, 0, 0}, 1, false, "1333333"},
    {"claim date, wait over", {2, 0, pl::DateTime{2026, 3, 14}}, kNoon, 2, true, "1123333"},
    {"next date", {1, 1, pl::DateTime{2026, 3, 13}}, kNoon, 1, true, "1233333"},
    {"next date, last second", {3, 1, pl::DateTime{2026, 3, 13}}, {2026, 3, 14, 23, 59, 59}, 3, true, "1112333"},
    {"a whole date skipped", {3, 0, pl::DateTime{2026, 3, 12}}, {2026, 3, 14, 0, 0, 1}, 0, true, "2333333"},
    {"over a month end", {5, 1, pl::DateTime{2026, 2, 28}}, {2026, 3, 1, 8, 0, 0}, 5, true, "1111123"},
    {"day 7 done, next date", {7, 1, pl::DateTime{2026, 3, 13}}, kNoon, 0, true, "2333333"},
    {"day 7 done, same date", {7, 1, pl::DateTime{2026, 3, 14}}, kNoon, 7, false, "1111111"},
    {"day 7 wait over, same date", {0, 1, pl::DateTime{2026, 3, 14}}, kNoon, 0, false, "3333333"},
    // Any date but the claim's frees the gift, as the lobby says: a clock once set forward
    // and put right must not hold the calendar shut until the claim's date comes round.
    {"clock set back before the claim", {2, 1, pl::DateTime{2026, 3, 15}}, kNoon, 2, true, "1123333"},
    {"a claim months ahead", {7, 1, pl::DateTime{2026, 9, 1}}, kNoon, 0, true, "2333333"},
    {"count past the last day", {9, 0, pl::DateTime{2026, 3, 13}}, kNoon, 0, true, "2333333"},
    {"negative count", {-3, 1, pl::DateTime{2026, 3, 14}}, kNoon, 0, false, "3333333"},
    {"count without a claim date", {4, 0, std::nullopt}, kNoon, 0, true, "2333333"},
};

TEST_F(DailyTest, AnOpeningShowsTheCycleByTheDateOfTheLastClaim) {
    for (const OpeningCase& c : kOpenings) {
        SCOPED_TRACE(c.name);
        // Each row starts on an empty store of its own; keys left by the row before would change
        // what this opening finds.
        store = pl::KeyValueStore::openInMemory();
        seed(c.saved);
        launch(7, c.now);
        open();
        EXPECT_EQ(daily().countDayDaily, c.countDayDaily);
        EXPECT_EQ(stored("countDayDaily"), c.countDayDaily);
        EXPECT_EQ(buttons(), c.claimable);
        EXPECT_EQ(daily().isFinishWaitTimeDaily, c.claimable ? 0 : 1);
        EXPECT_TRUE(store->hasKey("isFinishWaitTimeDaily")) << "an opening stores the wait it found";
        EXPECT_EQ(stored("isFinishWaitTimeDaily"), c.claimable ? 0 : 1);
        EXPECT_EQ(cells(), c.cells);
        EXPECT_EQ(day7Colour(), daily().bgDay7.top) << "the seventh cell keeps its own look";
        // The world goes before the next row replaces the store it was launched on.
        world.reset();
    }
}

TEST_F(DailyTest, AClaimPaysTheDaysHintsOnceAndWaitsForTheNextDate) {
    store->setInt("countHint", 5);
    launch(7, {2026, 3, 14, 10, 0, 0});
    open();
    ASSERT_EQ(daily().countGifDaily.at(0), 2) << "written for the authored amounts";
    EXPECT_EQ(textOf(kPanel + "/tableDaily/parentDay/day1/txtAmount"), "x2");
    tap(kClaim);
    EXPECT_EQ(stored("countHint"), 7);
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), "7");
    EXPECT_EQ(stored("countDayDaily"), 1);
    EXPECT_EQ(stored("isFinishWaitTimeDaily"), 1);
    EXPECT_EQ(store->getString("timeDailySave"), "2026:03:14");
    // Packs the three keys into one number, 2026 * 10000 + 3 * 100 + 14, so a single check covers
    // the whole date.
    EXPECT_EQ(stored("yearSave") * 10000 + stored("monthSave") * 100 + stored("daySave"), 20260314);
    EXPECT_TRUE(shown(kNotice));
    EXPECT_EQ(textOf(kNoticeText), "You have received 2 hint\nThanks!");
    EXPECT_EQ(cells(), "1333333");
    EXPECT_FALSE(buttons());
    // The wait ends at 23:59:59, the last second of the claim's date, so from 10:00:00 the label
    // shows one second less than 14 hours.
    EXPECT_EQ(textOf(kPanel + "/countDown/txtCountDown"), "Next gift in 13:59:59");

    // Called directly, since the buttons are hidden by now: the refusal has to come from the
    // method and not from the missing buttons.
    daily().eventGif(); // no second gift on the same date, whoever asks
    EXPECT_EQ(stored("countHint"), 7);
    EXPECT_EQ(stored("countDayDaily"), 1);

    reopen();
    EXPECT_FALSE(buttons());
    restart();
    open();
    EXPECT_FALSE(buttons());
    EXPECT_EQ(cells(), "1333333");
}

TEST_F(DailyTest, AGiftOnAnEditedHugeHintCountStopsAtTheTopOfTheRange) {
    // One below the top plus a gift of 2 would overflow. The count stops at the maximum, yet the
    // claim still uses up its day.
    store->setInt("countHint", std::numeric_limits<int>::max() - 1);
    launch();
    open();
    tap(kClaim);
    EXPECT_EQ(stored("countHint"), std::numeric_limits<int>::max());
    EXPECT_EQ(stored("countDayDaily"), 1);
}

TEST_F(DailyTest, AWatchedVideoDoublesTheGiftButAdvancesOneDay) {
    launch();
    useNetworkB(true);
    open();
    tap(kClaimX2);
    // The tap only sets a mark; the payment comes with the reward event. Then the day's 2 hints
    // are paid twice, giving 4, while the day count goes up by one.
    EXPECT_EQ(daily().pendingVideo(), 1);
    EXPECT_EQ(stored("countHint"), 0) << "nothing before the video has paid";
    seconds(1.5);
    EXPECT_EQ(daily().pendingVideo(), 0);
    EXPECT_EQ(stored("countHint"), 4);
    EXPECT_EQ(stored("countDayDaily"), 1);
    EXPECT_EQ(textOf(kNoticeText), "You have received 4 hint\nThanks!");
    EXPECT_EQ(cells(), "1333333");
    EXPECT_FALSE(buttons());
}

TEST_F(DailyTest, WithoutAVideoNothingIsPaidAndTheMarkWaitsForTheNextReward) {
    launch();
    useNetworkB(false);
    open();
    tap(kClaimX2);
    seconds(1.5);
    EXPECT_EQ(stored("countHint"), 0);
    EXPECT_TRUE(buttons());
    // No video was served, so the mark stays set and the next reward event that reaches the open
    // calendar pays the doubled gift.
    EXPECT_EQ(daily().pendingVideo(), 1);

    // A reward raised while the calendar is closed does not reach it.
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    frames(1);
    AdsManager::OnRewardVideoClosed.raise();
    EXPECT_EQ(stored("countHint"), 0);

    open();
    AdsManager::OnRewardVideoClosed.raise();
    EXPECT_EQ(stored("countHint"), 4);
    EXPECT_EQ(stored("countDayDaily"), 1);
}

TEST_F(DailyTest, AMarkLeftOverFromAnUnservedVideoPaysNothingAfterAClaim) {
    launch();
    useNetworkB(false);
    open();
    tap(kClaimX2);
    seconds(1.5);
    // The plain claim is made with the video mark still set. The reward event raised afterwards
    // must add nothing to the 2 hints and must leave the mark at 0.
    tap(kClaim);
    ASSERT_EQ(stored("countHint"), 2);
    AdsManager::OnRewardVideoClosed.raise();
    EXPECT_EQ(stored("countHint"), 2);
    EXPECT_EQ(stored("countDayDaily"), 1);
    EXPECT_EQ(daily().pendingVideo(), 0);
}

TEST_F(DailyTest, APanelLeftOpenFreesTheNextCellInTheLastSecondsOfTheDate) {
    launch(7, {2026, 3, 14, 23, 59, 50});
    open();
    tap(kClaim);
    live(7);
    EXPECT_FALSE(buttons());
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // last digit open.
    EXPECT_EQ(textOf(kPanel + "/countDown/txtCountDown").rfind("Next gift in 00:00:0", 0), 0u);
    bool freedOnTheClaimDate = false;
    // Steps frame by frame and ends when the gift is freed or the date turns, whichever comes
    // first. The check after it therefore passes only if the buttons came back while it was still
    // the 14th.
    while (pl::Clock::formatDate(world->clock().now()) == "2026:03:14" && !freedOnTheClaimDate) {
        live(1.0 / 60);
        freedOnTheClaimDate = buttons() && pl::Clock::formatDate(world->clock().now()) == "2026:03:14";
    }
    EXPECT_TRUE(freedOnTheClaimDate);
    EXPECT_EQ(stored("isFinishWaitTimeDaily"), 0);
    EXPECT_EQ(cells(), "1233333");
}

TEST_F(DailyTest, AfterDaySevenTheCycleRestartsButWaitsForTheNextDate) {
    seed({6, 0, pl::DateTime{2026, 3, 13}});
    launch(7, {2026, 3, 14, 23, 59, 55});
    open();
    ASSERT_EQ(cells(), "1111112");
    EXPECT_EQ(textOf(kPanel + "/tableDaily/parentDay/day7/txtAmount"), "x7");
    tap(kClaim);
    EXPECT_EQ(stored("countDayDaily"), 7);
    EXPECT_EQ(cells(), "1111111");
    // Runs from 23:59:55 past the end of the wait. After day 7 that only sets the count back to 0:
    // the wait stays at 1 and all cells are veiled, because the date of the claim still blocks the
    // gift.
    live(5);
    EXPECT_EQ(stored("countDayDaily"), 0);
    EXPECT_EQ(cells(), "3333333");
    EXPECT_FALSE(buttons());
    EXPECT_EQ(stored("isFinishWaitTimeDaily"), 1);
    live(2); // past midnight
    reopen();
    EXPECT_TRUE(buttons());
    EXPECT_EQ(cells(), "2333333");
    EXPECT_EQ(daily().countGifDaily.at(0), 2);
}

TEST_F(DailyTest, ADateThatTurnsWhileThePanelIsOpenFreesTheGiftEvenWithoutTheLastTick) {
    launch(7, {2026, 3, 14, 20, 0, 0});
    open();
    tap(kClaim);
    // The jump of 14430 seconds passes over 23:59:59, so no tick sees the wait end. The next tick,
    // within the 1.1 seconds that follow, has to notice the changed date instead.
    world->clock().advance(4 * 3600 + 30); // a long pause: 00:00:30 on the next date
    seconds(1.1);
    EXPECT_TRUE(buttons());
    EXPECT_EQ(cells(), "1233333");
}

TEST_F(DailyTest, ACloseStopsTheCountdownAndShrinksTheTable) {
    launch();
    open();
    tap(kClaim);
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    frames(1);
    EXPECT_FLOAT_EQ(daily().tableDaily->localScale.x, 0.2f);
    // Set to the very second at which a running countdown would end the wait, so a stored 1 after
    // two more seconds shows that none was running.
    world->clock().fix({2026, 3, 14, 23, 59, 59});
    seconds(2);
    EXPECT_EQ(stored("isFinishWaitTimeDaily"), 1) << "no countdown runs while the calendar is closed";
}

// The lobby's mark, the calendar's opening by itself at launch and its buttons all follow one
// rule, whichever way the clock went since the last claim.
TEST_F(DailyTest, LobbyAndCalendarAgreeOnAWaitingGiftAfterTheClockWasMoved) {
    struct Case {
        const char* name;
        std::optional<pl::DateTime> claim;
        bool waiting;
    } cases[] = {
        {"never claimed", std::nullopt, true},
        {"claimed today", pl::DateTime{2026, 3, 14}, false},
        {"claimed yesterday", pl::DateTime{2026, 3, 13}, true},
        {"claimed on a date the clock was once set forward to", pl::DateTime{2026, 6, 30}, true},
        {"claimed tomorrow", pl::DateTime{2026, 3, 15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = pl::KeyValueStore::openInMemory();
        // The count and the wait of 1 are the same in every case, so the claim's date alone
        // decides the outcome.
        seed({3, 1, c.claim});
        launch(7, kNoon);
        EXPECT_EQ(shown(kPanel), c.waiting) << "the calendar opens by itself only for a gift";
        EXPECT_EQ(eventPanelLobbly::isDailyGiftWaiting(*world), c.waiting);
        eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
        frames(1);
        EXPECT_EQ(shown("Canvas/panelLobby/btnDaily/iconNotiDaily"), c.waiting);
        open();
        EXPECT_EQ(buttons(), c.waiting) << "the gift the lobby marks can be claimed";
        // Either branch leaves a claim dated today, which the checks after the restart rely on.
        if (c.waiting) tap(kClaim);
        EXPECT_FALSE(buttons());
        restart();
        EXPECT_FALSE(shown(kPanel)) << "claimed today: nothing opens by itself";
        EXPECT_FALSE(shown("Canvas/panelLobby/btnDaily/iconNotiDaily"));

        // The clock set back while the calendar waits: the other date frees the gift at once.
        open();
        world->clock().fix({2026, 3, 1, 9, 0, 0});
        seconds(1.1);
        EXPECT_TRUE(buttons());
        EXPECT_EQ(textOf(kPanel + "/countDown/txtCountDown"), "Your gift is ready!");
        world.reset();
    }
}

// Whatever the countdown says is what a tap will find: it reaches the moment the buttons come
// back, then says the gift is ready. The end of the wait pushed by countDay moves on to the next
// date before it comes, and the end of day 7's wait only restarts the cycle: then the date
// turning frees the gift, and the countdown runs to midnight.
TEST_F(DailyTest, TheCountdownRunsToTheMomentTheGiftIsFreed) {
    struct Case {
        const char* name;
        int countDay;    // minutes
        int daysClaimed; // before this claim
        pl::DateTime freed;
    } cases[] = {
        {"wait to the end of the date", 0, 1, {2026, 3, 14, 23, 59, 59}},
        {"end pushed by an hour", 60, 1, {2026, 3, 15, 0, 0, 0}},
        {"end pushed by a whole day", 1440, 1, {2026, 3, 15, 0, 0, 0}},
        {"day 7", 0, 6, {2026, 3, 15, 0, 0, 0}},
        {"day 7, end pushed", 60, 6, {2026, 3, 15, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = pl::KeyValueStore::openInMemory();
        seed({c.daysClaimed, 0, pl::DateTime{2026, 3, 13}});
        launch(7, {2026, 3, 14, 23, 59, 40});
        open();
        // Set before the tap, so that the claim starts its wait with this case's minutes.
        daily().countDay = c.countDay;
        tap(kClaim);
        const int64_t freed = pl::Clock::toSeconds(c.freed);
        bool sawFree = false;
        // The launch is 20 seconds before midnight, so 40 seconds of frames cover every expected
        // moment and also end the loop if the gift is not freed.
        for (int frame = 0; frame < 40 * 60 && !sawFree; ++frame) {
            live(1.0 / 60);
            const int64_t now = pl::Clock::toSeconds(world->clock().now());
            const std::string text = textOf(kPanel + "/countDown/txtCountDown");
            if (buttons()) {
                EXPECT_EQ(text, "Your gift is ready!");
                EXPECT_LE(std::abs(now - freed), 1) << "freed at " << pl::Clock::formatDate(world->clock().now());
                sawFree = true;
                continue;
            }
            ASSERT_EQ(text.rfind("Next gift in ", 0), 0u) << text;
            // The prefix is 13 characters long, so the hours start at 13, the minutes at 16 and
            // the seconds at 19. Clock plus remaining time must give the expected moment: at
            // 23:59:50 a label of 00:00:09 points to 23:59:59.
            const int h = std::stoi(text.substr(13, 2)), m = std::stoi(text.substr(16, 2)),
                      s = std::stoi(text.substr(19, 2));
            // A tick a second: the label may be up to a second behind the clock.
            EXPECT_NEAR(static_cast<double>(now + (h * 60 + m) * 60 + s), static_cast<double>(freed), 1.0) << text;
        }
        EXPECT_TRUE(sawFree) << "the open calendar frees the gift by itself";
        EXPECT_EQ(stored("isFinishWaitTimeDaily"), 0);
        // With 6 days claimed before, this claim was the seventh and the cycle starts over at the
        // first cell; with 1 before, two are ticked and the third glows.
        EXPECT_EQ(cells(), c.daysClaimed == 6 ? "2333333" : "1123333");
        world.reset();
    }
}

} // namespace
