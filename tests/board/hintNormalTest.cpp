// Hints and the first-level tutorial on small fixture boards.
#include "board/hintNormal.hpp"

#include "BoardFixture.hpp"

namespace board_test {
namespace {

using Names = std::set<std::string>;

// Checks which pair a hint shows, when it moves on or goes away, and what it costs. Hints come
// from the tutorial, which starts by itself on the first level, or from hintGame, which spends
// one. Either way two items are marked, the hand glides between them and the hint button is
// locked. Connecting the pair ends the hint, and in the tutorial the next one follows at once.
// Tests compare the items marked on the board with the pair that hints reports.
Names marked(BoardFixture& f, GameManager1* board) {
    (void)f;
    Names out;
    for (eventPrefabItem* it : board->allItems())
        if (it->isHint) out.insert(std::to_string(it->indexColumn) + ":" + std::to_string(it->idCouple));
    return out;
}

class HintTest : public BoardFixture {
protected:
    bool handShown() const { return loader->handTutorial->activeSelf(); }
    // The shown pair must be of two kinds with one picture.
    void expectShownPairIsTrue() {
        // A failed assertion leaves only this helper, but it does so before the null item would be
        // read below.
        ASSERT_NE(hints->hintFirst(), nullptr);
        ASSERT_NE(hints->hintSecond(), nullptr);
        EXPECT_NE(hints->hintFirst()->typeItem, hints->hintSecond()->typeItem);
        EXPECT_EQ(hints->hintFirst()->idCouple, hints->hintSecond()->idCouple);
        EXPECT_EQ(marked(*this, board), (Names{nameOf(hints->hintFirst()), nameOf(hints->hintSecond())}));
        // One tween on the hand means one glide; a second would mean that two hints run at once.
        EXPECT_EQ(world->tweens().countFor(loader->handTutorial), 1);
    }
    void connectShownPair() {
        // The names are taken before tapping, because connecting the pair hides the hint or moves
        // it to another pair.
        const std::string a = nameOf(hints->hintFirst()), b = nameOf(hints->hintSecond());
        tap(a);
        tap(b);
    }
};

TEST_F(HintTest, FirstLevelTeachesPairAfterPairForFreeAndJudgesTheLast) {
    build({boardData(2, 3)}, 0);
    play();
    // The tutorial's hand comes a moment after the level starts, not with its first frame.
    EXPECT_FALSE(handShown());
    seconds(0.25);
    ASSERT_TRUE(handShown());
    EXPECT_TRUE(loader->lineTutorial->activeSelf());
    EXPECT_FALSE(hintButtonInteractable());
    expectShownPairIsTrue();
    const pl::Vec3 p1 = hints->hintFirst()->gameObject()->position();
    const pl::Vec3 p2 = hints->hintSecond()->gameObject()->position();
    const pl::Vec3 hand = loader->handTutorial->position();
    EXPECT_GE(hand.x, std::min(p1.x, p2.x)); // gliding between the two items
    EXPECT_LE(hand.x, std::max(p1.x, p2.x));
    EXPECT_EQ(hand.z, -3);

    // Three pictures make three pairs: two are followed by another hint, and the third, drawn
    // after the loop, fills the board.
    for (int pair = 0; pair < 2; ++pair) {
        const Names before = marked(*this, board);
        connectShownPair();
        ASSERT_TRUE(handShown()) << "the next pair follows at once";
        EXPECT_NE(marked(*this, board), before);
        expectShownPairIsTrue();
        EXPECT_FALSE(hints->hintFirst()->isTrueCouple1);
    }
    connectShownPair();
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(marked(*this, board).empty());
    EXPECT_TRUE(board->isWin);
    EXPECT_TRUE(loader->isBlockEvent);
    // A hint asked for through hintGame would have brought this down from 3 to 2.
    EXPECT_EQ(getSetInfoPlayer::countHint, 3) << "tutorial hints are free";
}

TEST_F(HintTest, ConnectingOtherItemsLeavesTheHintInPlace) {
    build({boardData(2, 4)}, 0);
    play();
    seconds(0.25);
    const Names shown = marked(*this, board);
    for (int id = 1; id <= 4; ++id) {
        const std::string a = "1:" + std::to_string(id), b = "2:" + std::to_string(id);
        // With two columns the shown pair is 1:id and 2:id, so looking for the column 1 name is
        // enough to skip it.
        if (shown.count(a)) continue;
        run("tap " + a + ",tap " + b);
        break;
    }
    EXPECT_TRUE(handShown());
    EXPECT_EQ(marked(*this, board), shown);
}

TEST_F(HintTest, NewPlayerOpeningTheFirstLevelFromTheGridGetsOneHintAtATime) {
    build({boardData(2, 4)}, 0);
    // Set before the level opens, so that it starts by way of the grid, at index 0.
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 0;
    playCurrent();
    seconds(0.25);
    expectShownPairIsTrue();
    connectShownPair();
    expectShownPairIsTrue(); // one pair marked, one glide: not two hints at once
}

TEST_F(HintTest, CandidatesSkipRightCouplesOnTwoColumns) {
    build({boardData(2, 4)});
    play();
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:3"); // 1 right, 2-3 wrong
    hints->getAllItem();
    Names candidates;
    for (auto* it : hints->candidates()) candidates.insert(nameOf(it));
    // Only the right couple's items drop out. The wrongly joined 1:2 and 2:3 stay, as their true
    // partners are still to be drawn.
    EXPECT_EQ(candidates, (Names{"1:2", "1:3", "1:4", "2:2", "2:3", "2:4"}));
    // The pick is random, so it is repeated to give a bad pair a chance to turn up.
    for (int i = 0; i < 20; ++i) {
        hints->randomItem();
        expectShownPairIsTrue();
        EXPECT_FALSE(hints->hintFirst()->isTrueCouple1);
    }
}

TEST_F(HintTest, MiddleItemStaysACandidateUntilBothOfItsCouplesAreRight) {
    build({boardData(3, 3)});
    play();
    run("tap 1:1,tap 2:1"); // 2:1 right towards column 1, nothing towards column 3
    hints->getAllItem();
    Names candidates;
    for (auto* it : hints->candidates()) candidates.insert(nameOf(it));
    // Only 1:1 is finished. 2:1 still lacks its couple with 3:1, so both of these stay in.
    EXPECT_EQ(candidates, (Names{"1:2", "1:3", "2:1", "2:2", "2:3", "3:1", "3:2", "3:3"}));
    bool pickedMiddle = false;
    // With eight candidates equally likely, 60 picks miss 2:1 about once in 3000 runs; the loop
    // stops at the first hit.
    for (int i = 0; i < 60 && !pickedMiddle; ++i) {
        hints->randomItem();
        if (nameOf(hints->hintFirst()) != "2:1") continue;
        pickedMiddle = true;
        // The partner has to be the side still open, since 2:1 is already joined to 1:1.
        EXPECT_EQ(nameOf(hints->hintSecond()), "3:1");
    }
    EXPECT_TRUE(pickedMiddle);
}

TEST_F(HintTest, HintWithNothingToShowShowsNothingAndLeavesTheButton) {
    build({boardData(2, 3)});
    play();
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:2,tap 1:3,tap 2:3"); // won; the panel is a second away
    ASSERT_TRUE(board->isWin);
    // Only a change matters here, so the button's state is noted rather than assumed.
    const bool interactable = hintButtonInteractable();
    EXPECT_FALSE(hints->canShowHint());
    loader->hintGame(false);
    EXPECT_FALSE(handShown());
    EXPECT_EQ(hintButtonInteractable(), interactable);
    EXPECT_EQ(getSetInfoPlayer::countHint, 3);
}

TEST_F(HintTest, SpentHintIsHiddenWhenItsPairIsConnectedAndNoneFollows) {
    build({boardData(2, 4)});
    play();
    loader->hintGame(false);
    // The hint is paid for when it is shown, not when its pair is connected.
    EXPECT_EQ(getSetInfoPlayer::countHint, 2);
    ASSERT_TRUE(handShown());
    EXPECT_FALSE(hintButtonInteractable());
    connectShownPair();
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(hintButtonInteractable());
    EXPECT_TRUE(marked(*this, board).empty());
}

TEST_F(HintTest, LeavingTheLevelHidesTheHintAndUnlocksTheButton) {
    build({boardData(2, 4)});
    play();
    loader->hintGame(false);
    ASSERT_TRUE(handShown());
    loader->outGamePlay();
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(loader->lineTutorial->activeSelf());
    EXPECT_TRUE(hintButtonInteractable());
    // Hiding the hand is not enough; its glide has to be stopped too.
    EXPECT_EQ(world->tweens().countFor(loader->handTutorial), 0);
}

} // namespace
} // namespace board_test
