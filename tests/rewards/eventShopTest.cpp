// The shop on the real scene: hints for a rewarded video through the broker with the shop's
// own pending mark, over any screen, and opened by the hint button when no hint is left.
#include <gtest/gtest.h>

#include <limits>

#include "../support/GameFixture.hpp"
#include "ads/AdsManager.hpp"
#include "flow/loadLevels.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "rewards/eventShop.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace {

const std::string kShop = "Overlay/panelMenuShop";
const std::string kVideo = kShop + "/product/card/btnVideo";
const std::string kClose = kShop + "/btnClose";
const std::string kHintCount = "Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint";
const std::string kNotice = "Overlay/popupNotiGiveGif/panelNoti";

class ShopTest : public testing_support::GameFixture {
protected:
    // The store is filled before launch() so that the game starts with these values. The ad
    // services belong to the launched world, so they are set up after it, and b is null until
    // then.
    void start(int hints = 0) {
        store->setString("timeDailySave", "2026:03:14"); // the calendar stays shut
        store->setInt("countHint", hints);
        store->setInt("levelPlayer", 2); // past the first level's free tutorial hints
        launch();
        b = world->service<pl::AdNetworkB>();
        ASSERT_NE(b, nullptr);
        // With this network unable to fill, the request is left to network B, whose outcome the
        // tests control.
        world->service<pl::AdNetworkA>()->setFill(false); // whatever the machine's config says
        serve(pl::AdOutcome::Complete);
        b->videoSeconds = 0.2f;
    }
    // Replaces the whole settings object. Call it after start(), which fetches b and resets the
    // outcome to a completed video.
    void serve(pl::AdOutcome outcome, bool fill = true) { b->settings = {fill, false, outcome}; }
    void openShop() {
        eventAllBtnMenu::instanceEventAllBtnMenu->eventShop(true);
        frames(2);
        ASSERT_TRUE(shown(kShop));
    }
    // The video lasts 0.2 s here, which leaves over a second for closing and paying.
    void watchVideo() { seconds(1.5); } // long enough to be shown, closed and paid
    // Also used while the shop is closed, as its object can still be found by path when inactive.
    eventShop& shop() const { return *obj(kShop)->getComponent<eventShop>(); }
    bool shown(const std::string& path) const { return obj(path) && obj(path)->activeInHierarchy(); }

    pl::AdNetworkB* b = nullptr;
};

TEST_F(ShopTest, EveryCompletedVideoPaysTheListedHintsWithANotice) {
    start(1);
    openShop();
    EXPECT_EQ(textOf(kShop + "/product/card/pack/badge/txtXHint"), "X3");

    for (int round = 1; round <= 2; ++round) {
        tap(kVideo);
        // The mark is set by the tap and cleared by the payment, so it is 1 just between the two.
        EXPECT_EQ(shop().pendingVideo(), 1);
        watchVideo();
        EXPECT_EQ(shop().pendingVideo(), 0);
        // Starting from 1 hint, the rounds end at 4 and 7. Memory, store and the gameplay counter
        // must agree after each.
        EXPECT_EQ(getSetInfoPlayer::countHint, 1 + 3 * round) << "no limit on videos";
        EXPECT_EQ(store->getInt("countHint"), 1 + 3 * round);
        EXPECT_EQ(textOf(kHintCount), std::to_string(1 + 3 * round));
        EXPECT_TRUE(shown(kNotice));
        EXPECT_EQ(textOf(kNotice + "/bgNoti/txtNoti"), "You have received 3 hint\nThanks!");
        // Without this wait the first round's notice could still be open and make the second
        // round's check pass by itself.
        seconds(3); // the notice closes by itself
    }
}

// How the shop's request ends, and what it leaves.
struct VideoCase {
    const char* name;
    pl::AdOutcome outcome;
    bool fill;
    int paid;
    // 1 when the request got no reward and the shop is still waiting for one.
    int pendingAfter;
};

class ShopVideoTest : public ShopTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ShopVideoTest, OnlyAnEarnedRewardPaysAndAnUnansweredRequestStaysPending) {
    const VideoCase& c = GetParam();
    start(0);
    // Must follow start(), which would otherwise put the completed outcome back.
    serve(c.outcome, c.fill);
    openShop();
    tap(kVideo);
    watchVideo();
    EXPECT_EQ(getSetInfoPlayer::countHint, c.paid);
    EXPECT_EQ(shop().pendingVideo(), c.pendingAfter);
    EXPECT_EQ(shown(kNotice), c.paid > 0);

    // A reward earned later by another screen's request reaches the pending open shop.
    AdsManager::OnRewardVideoClosed.raise();
    // A skipped or unfilled request is still pending, so the raised event pays it 3 hints. The
    // completed case has no mark left and stays at 3 instead of rising to 6.
    EXPECT_EQ(getSetInfoPlayer::countHint, c.paid + (c.pendingAfter ? 3 : 0));
    EXPECT_EQ(shop().pendingVideo(), 0);
}

// NotReady carries the Complete outcome, but with no fill no video is shown and that outcome never
// comes into play.
INSTANTIATE_TEST_SUITE_P(Outcomes, ShopVideoTest,
                         ::testing::Values(VideoCase{"Completed", pl::AdOutcome::Complete, true, 3, 0},
                                           VideoCase{"Skipped", pl::AdOutcome::Skip, true, 0, 1},
                                           VideoCase{"NotReady", pl::AdOutcome::Complete, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AVideoOnAnEditedHugeHintCountStopsAtTheTopOfTheRange) {
    // One below the top, so the 3 hints of a video would overflow an int unless the sum stops at
    // the maximum.
    start(std::numeric_limits<int>::max() - 1);
    openShop();
    tap(kVideo);
    watchVideo();
    EXPECT_EQ(store->getInt("countHint"), std::numeric_limits<int>::max());
    EXPECT_EQ(getSetInfoPlayer::countHint, std::numeric_limits<int>::max());
}

TEST_F(ShopTest, ARewardAfterTheShopClosedDoesNotReachIt) {
    start(0);
    // No fill leaves the tap's request unanswered, so the mark is still set when the shop closes.
    serve(pl::AdOutcome::Complete, false);
    openShop();
    tap(kVideo); // nothing to show
    tap(kClose);
    frames(1);
    ASSERT_FALSE(shown(kShop));
    AdsManager::OnRewardVideoClosed.raise();
    EXPECT_EQ(getSetInfoPlayer::countHint, 0);
    // The mark outlives the closing. It is the closed shop not hearing the event that prevents the
    // payment, not a cleared mark.
    EXPECT_EQ(shop().pendingVideo(), 1);
}

TEST_F(ShopTest, TheHintButtonWithoutHintsOpensTheShopOverTheLevelAndClosingReturnsToIt) {
    start(0);
    eventAllBtnMenu::instanceEventAllBtnMenu->eventBtnStartGame();
    frames(2);
    // Kept to compare by address at the end: the same object shows that the level was neither
    // unloaded nor rebuilt behind the shop.
    pl::GameObject* level = loadLevels::instanceLoadlevel->currentLevel();
    ASSERT_NE(level, nullptr);

    tap("Canvas/panelGamePlay/hud/btnHint");
    ASSERT_TRUE(shown(kShop));
    pl::GameObject* title = shop().title;
    EXPECT_TRUE(showAllPanelMenu::instanceShowAllPanelMenu->isPlayingGame);
    EXPECT_TRUE(shown("Canvas/panelGamePlay"));
    // Long enough for the opening animation, which moves the title to posEnd and grows the product
    // to full scale.
    seconds(1.2);
    EXPECT_NEAR(title->position().y, shop().posEnd->position().y, 1e-3);
    EXPECT_NEAR(shop().product->localScale.x, 1.0f, 1e-3);

    tap(kVideo);
    watchVideo();
    EXPECT_EQ(textOf(kHintCount), "3") << "the gameplay counter follows at once";

    // Lets the reward notice disappear before the close button is tapped.
    seconds(3);
    tap(kClose);
    EXPECT_FALSE(shown(kShop));
    // Closing puts the product back to 0.4 and the title back to posStart, so the next opening can
    // play its animation from the beginning.
    EXPECT_EQ(shop().product->localScale.x, 0.4f);
    EXPECT_EQ(title->position().y, shop().posStart->position().y);
    EXPECT_TRUE(showAllPanelMenu::instanceShowAllPanelMenu->isPlayingGame);
    EXPECT_EQ(loadLevels::instanceLoadlevel->currentLevel(), level);
    EXPECT_TRUE(level->activeSelf());

    tap("Canvas/panelGamePlay/hud/btnHint"); // now there is one to spend
    EXPECT_FALSE(shown(kShop));
    // With 3 hints in hand the same button spends one, 3 - 1 = 2, and leaves the shop closed.
    EXPECT_EQ(getSetInfoPlayer::countHint, 2);
}

} // namespace
