// Skipping a level by video on the real scene: it counts as a win in every respect, only the
// gameplay panel's own request completes it, and an unanswered request stays pending.
#include "flow/eventPanelGameplay.hpp"

#include "FlowFixture.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

using namespace flow_test;

class EventPanelGameplayTest : public FlowFixture {
protected:
    eventPanelGameplay& gameplay() { return *obj("Canvas/panelGamePlay")->getComponent<eventPanelGameplay>(); }
};

TEST_F(EventPanelGameplayTest, SkipOfTheTenthLevelIsAWinInEveryRespect) {
    start(9, 40, 0, 1);
    ASSERT_TRUE(shown(kSkip));
    const int plays = loader().particleWin->playCount();
    tap(kSkip);
    EXPECT_TRUE(videoPlaying());
    EXPECT_EQ(gameplay().pendingSkip(), 1);
    watchVideo(); // paid; the win panel follows a second after the reward
    EXPECT_EQ(gameplay().pendingSkip(), 0);
    EXPECT_FALSE(shown(kSkip));
    EXPECT_TRUE(loader().isBlockEvent);
    EXPECT_TRUE(loader().btnHint->getComponent<pl::Button>()->interactable);
    EXPECT_GT(loader().particleWin->playCount(), plays);
    EXPECT_EQ(store->getInt("countHint"), 1 + table()->hintMin) << "tenth-level hints";
    seconds(0.5);
    ASSERT_TRUE(shown(kWin));
    EXPECT_TRUE(shown(kCard + "/objPlusHint"));
    EXPECT_EQ(store->getInt("levelPlayer"), 10);
    EXPECT_EQ(store->getInt("expPlayer"), 40 + table()->expMax);
    seconds(3);
    EXPECT_EQ(textOf(kCard + "/barExp/txtExp"), std::to_string(40 + table()->expMax) + " %");
}

TEST_F(EventPanelGameplayTest, SkipOfAThirdLevelGetsItsBonusOffer) {
    start(2);
    tap(kSkip);
    watchVideo();
    seconds(1);
    EXPECT_TRUE(shown(kGetIQ));
}

TEST_F(EventPanelGameplayTest, OnlyItsOwnRequestCompletesASkipAndAnUnansweredOneStaysPending) {
    start(4);
    AdsManager::OnRewardVideoClosed.raise(); // another screen's video
    seconds(2);
    EXPECT_FALSE(shown(kWin));
    EXPECT_TRUE(shown(kSkip));
    EXPECT_EQ(store->getInt("levelPlayer"), 4);

    b->settings.fill = false; // nothing to show: the request goes unanswered
    tap(kSkip);
    EXPECT_FALSE(videoPlaying());
    seconds(2);
    EXPECT_EQ(gameplay().pendingSkip(), 1);
    EXPECT_FALSE(shown(kWin));
    AdsManager::OnRewardVideoClosed.raise(); // a reward someone else asked for later
    seconds(1.1);
    EXPECT_TRUE(shown(kWin)) << "the pending skip completes";
    EXPECT_EQ(store->getInt("levelPlayer"), 5);
}

TEST_F(EventPanelGameplayTest, APendingSkipPaidAfterTheLevelWasWonIsNotASecondWin) {
    start(8, 0, 0, 0);
    b->settings.fill = false;
    tap(kSkip); // unanswered
    seconds(1);
    loader().isBlockEvent = true; // the board is won meanwhile
    winNow();
    seconds(3);
    ASSERT_EQ(getSetInfoPlayer::levelPlayer, 9); // so a second giveStar would pay the tenth-level bonus
    const int level = store->getInt("levelPlayer"), exp = store->getInt("expPlayer");
    const int hints = store->getInt("countHint"), plays = loader().particleWin->playCount();
    AdsManager::OnRewardVideoClosed.raise();
    seconds(2);
    EXPECT_EQ(gameplay().pendingSkip(), 0);
    EXPECT_EQ(store->getInt("countHint"), hints);
    EXPECT_EQ(loader().particleWin->playCount(), plays);
    EXPECT_EQ(store->getInt("levelPlayer"), level);
    EXPECT_EQ(store->getInt("expPlayer"), exp);
}

TEST_F(EventPanelGameplayTest, APendingSkipNeverSkipsALaterLevel) {
    start(4);
    b->settings.fill = false;
    tap(kSkip); // unanswered
    seconds(1);
    loader().isBlockEvent = true; // the board is won meanwhile and the player moves on
    winNow();
    seconds(2.5);
    tap(kNext);
    ASSERT_EQ(activeLevel(), 5);
    ASSERT_FALSE(shown(kWin));
    AdsManager::OnRewardVideoClosed.raise(); // a video the shop asked for, say
    seconds(2);
    EXPECT_EQ(gameplay().pendingSkip(), 0);
    EXPECT_FALSE(shown(kWin)) << "level 6 stays in play";
    EXPECT_TRUE(shown(kSkip));
    EXPECT_EQ(store->getInt("levelPlayer"), 5);
}

TEST_F(EventPanelGameplayTest, LeavingTheScreenWithinTheSecondCancelsTheWinPanel) {
    start(4);
    tap(kSkip);
    for (int i = 0; i < 60 && gameplay().pendingSkip() == 1; ++i) frames(1);
    ASSERT_EQ(gameplay().pendingSkip(), 0);
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    seconds(2);
    EXPECT_FALSE(shown(kWin));
}

} // namespace
