// The player record on the real scene: fresh defaults, the write rule, the three progress
// steps of a win and the clamping of stored values that are out of range.
#include "progress/getSetInfoPlayer.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "flow/loadLevels.hpp"
#include "progress/infoDetailRank.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "../support/GameFixture.hpp"

namespace {

using P = getSetInfoPlayer;

class RecordTest : public testing_support::GameFixture {
protected:
    infoDetailRank& ranks() { return *infoDetailRank::instanceInfoDeailRank; }
    loadLevels& loader() { return *loadLevels::instanceLoadlevel; }
    // Makes levelPlayer what the case needs without a store write of its own.
    void atLevel(int index) { P::setInt("levelPlayer", index, P::levelPlayer); }
};

TEST_F(RecordTest, FreshInstallReadsEveryKeyAsAbsent) {
    launch();
    EXPECT_EQ(P::levelPlayer, 0);
    EXPECT_EQ(P::expPlayer, 0);
    EXPECT_EQ(P::rankNow, 0);
    EXPECT_EQ(P::countHint, 0);
    for (int v : {P::isTutorialType1, P::isTutorialType2, P::isTutorialType3, P::isTutorialType4, P::isTutorialType5})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(P::isMuteSound, 0);
    EXPECT_EQ(P::isMuteMusic, 0);
    EXPECT_EQ(P::hintPlus, 0);
    EXPECT_EQ(P::expAddX2, 0);
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);
    EXPECT_EQ(pageViewLevels::levelFromPageView, 0);
    // The calendar opens by itself on a first launch and clears its wait; nothing else is written.
    EXPECT_EQ(store->keys(), std::vector<std::string>{"isFinishWaitTimeDaily"});
    EXPECT_EQ(store->getInt("isFinishWaitTimeDaily"), 0);
}

TEST_F(RecordTest, LoadsStoredValuesAndMemoryOnlyFieldsStartAtZero) {
    store->setInt("levelPlayer", 7);
    store->setInt("expPlayer", 40);
    store->setInt("rankNow", 2);
    store->setInt("countHint", 5);
    store->setInt("isTutorialType3", 1);
    store->setInt("isMuteMusic", 1);
    launch();
    EXPECT_EQ(P::levelPlayer, 7);
    EXPECT_EQ(P::expPlayer, 40);
    EXPECT_EQ(P::rankNow, 2);
    EXPECT_EQ(P::countHint, 5);
    EXPECT_EQ(P::isTutorialType3, 1);
    EXPECT_EQ(P::isMuteMusic, 1);
    P::hintPlus = 9;
    pageViewLevels::isPlayFromPageView = true;
    restart();
    EXPECT_EQ(P::hintPlus, 0);
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);
}

TEST_F(RecordTest, TenthLevelBonusFollowsTheLevelNumber) {
    launch();
    loader().allLevel = 300; // the bonus tiers of a longer game
    const int hintMin = ranks().hintMin, hintMid = ranks().hintMid, hintMax = ranks().hintMax;
    ASSERT_GT(hintMin, 0);
    struct Case {
        int number; // as the player counts
        int bonus;
    } cases[] = {{10, hintMin}, {99, 0}, {100, hintMid}, {190, hintMid}, {200, hintMax}, {205, 0}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        P::setInt("countHint", 4, P::countHint);
        P::hintPlus = -1;
        atLevel(c.number - 1);
        P::giveStar();
        EXPECT_EQ(P::countHint, 4 + c.bonus);
        EXPECT_EQ(store->getInt("countHint"), 4 + c.bonus);
        EXPECT_EQ(P::hintPlus, c.bonus == 0 ? -1 : c.bonus) << "only a paid bonus sets hintPlus";
        if (c.bonus > 0) {
            EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), std::to_string(4 + c.bonus));
        }
    }
}

TEST_F(RecordTest, WinExperienceDropsAfterLevelTwenty) {
    launch();
    ASSERT_NE(ranks().expMin, ranks().expMax);
    for (auto [number, amount] : {std::pair{20, ranks().expMax}, {21, ranks().expMin}, {1, ranks().expMax}}) {
        SCOPED_TRACE(number);
        P::setInt("expPlayer", 95, P::expPlayer);
        atLevel(number - 1);
        P::setExp();
        EXPECT_EQ(P::expPlayer, 95 + amount) << "no cap here";
        EXPECT_EQ(store->getInt("expPlayer"), 95 + amount);
        EXPECT_EQ(P::expAddX2, amount);
    }
}

TEST_F(RecordTest, WinningTheLastLevelKeepsItCurrentAndPaysAgain) {
    launch();
    ASSERT_GE(loader().allLevel, 10);
    // Make the last level a tenth one by shrinking the playable count.
    loader().allLevel = 10;
    atLevel(9);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int hints = P::countHint, exp = P::expPlayer;
        P::giveStar();
        P::setExp();
        P::saveLevelNew();
        EXPECT_EQ(P::levelPlayer, 9);
        EXPECT_EQ(store->getInt("levelPlayer"), 9);
        EXPECT_EQ(P::countHint, hints + ranks().hintMin);
        EXPECT_EQ(P::expPlayer, exp + ranks().expMax);
    }
    atLevel(3);
    P::saveLevelNew();
    EXPECT_EQ(P::levelPlayer, 4);
    EXPECT_EQ(store->getInt("levelPlayer"), 4);
}

TEST_F(RecordTest, ReplayPaysNothingAndAdvancesOnlyTheReplayIndex) {
    launch();
    atLevel(25);
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 9; // level 10, a tenth level
    P::giveStar();
    P::saveLevelNew();
    EXPECT_TRUE(pageViewLevels::isPlayFromPageView);
    EXPECT_EQ(pageViewLevels::levelFromPageView, 10);
    EXPECT_EQ(P::countHint, 0);
    EXPECT_EQ(P::levelPlayer, 25);
    EXPECT_FALSE(store->hasKey("countHint"));
}

TEST_F(RecordTest, WinningTheCurrentLevelPickedInTheGridIsNormalProgress) {
    launch();
    atLevel(9);
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 9;
    P::giveStar();
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);
    P::setExp();
    P::saveLevelNew();
    EXPECT_EQ(P::countHint, ranks().hintMin);
    EXPECT_EQ(P::expPlayer, ranks().expMax);
    EXPECT_EQ(P::levelPlayer, 10);
}

// Old or edited saves must never index outside a table; the stored values stay as they are.
TEST_F(RecordTest, OutOfRangeStoredValuesAreClampedWhereReadNotRewritten) {
    store->setInt("countHint", -4);
    store->setInt("rankNow", 999);
    store->setInt("levelPlayer", 5000);
    launch();
    const int last = loader().allLevel - 1;
    EXPECT_EQ(textOf("Canvas/panelLobby/levelPill/txtLevel"), "Level: " + std::to_string(last + 1));
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), "0");
    EXPECT_EQ(ranks().nameOf(P::rankNow), ranks().nameRank.back());
    EXPECT_EQ(ranks().spriteOf(-3), ranks().spriteRank.front());
    EXPECT_EQ(ranks().rankUpReward(999), 0);
    tap("Canvas/panelMenuDaily/btnBack");
    tap("Canvas/panelLobby/btnPlay");
    EXPECT_TRUE(loader().posLevelNormal->child(last)->activeSelf()) << "the last level stands in";
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/levelPill/txtLevel"), "LEVEL " + std::to_string(last + 1));
    tap("Canvas/panelGamePlay/hud/btnHint");
    EXPECT_EQ(store->getInt("countHint"), -4) << "no hint spent from a negative count";
    EXPECT_EQ(store->getInt("rankNow"), 999);
    EXPECT_EQ(store->getInt("levelPlayer"), 5000);
}

// A tenth level won, then replayed from the pause panel (or left) before its win panel
// opened, is won again without the level having moved on: its bonus is paid once, not once
// per win. Once the win panel has advanced the level, the last level pays again.
TEST_F(RecordTest, BonusOfAWinNotYetSettledIsNotPaidTwice) {
    launch();
    loader().allLevel = 10;
    atLevel(9);
    P::giveStar();
    P::giveStar();
    EXPECT_EQ(P::countHint, ranks().hintMin);
    EXPECT_EQ(P::hintPlus, ranks().hintMin) << "still the bonus this level paid";
    P::setExp();
    P::saveLevelNew(); // the last level: it stays current
    P::giveStar();
    EXPECT_EQ(P::countHint, 2 * ranks().hintMin);
}

// An edited save at either end of the int range: the steps of a win stop at the top, never
// wrap round to a negative count, and a level below the first moves on like the first.
TEST_F(RecordTest, SavesAtEitherEndOfTheRangeNeitherWrapNorStall) {
    store->setInt("levelPlayer", INT_MAX);
    store->setInt("expPlayer", INT_MAX - 1);
    store->setInt("countHint", INT_MAX);
    launch();
    const int last = loader().allLevel - 1;
    EXPECT_EQ(textOf("Canvas/panelLobby/levelPill/txtLevel"), "Level: " + std::to_string(last + 1));
    P::setExp();
    P::saveLevelNew();
    P::giveStar();
    EXPECT_EQ(P::expPlayer, INT_MAX);
    EXPECT_EQ(P::levelPlayer, INT_MAX) << "past the last level: nothing to advance to";
    EXPECT_EQ(P::countHint, INT_MAX);
    atLevel(9); // a tenth level pays its bonus onto the full count
    P::giveStar();
    EXPECT_EQ(P::countHint, INT_MAX);
    EXPECT_EQ(store->getInt("countHint"), INT_MAX);
    EXPECT_EQ(textOf("Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"), std::to_string(INT_MAX));

    atLevel(INT_MIN); // plays as level 1
    P::saveLevelNew();
    EXPECT_EQ(P::levelPlayer, 1);
    EXPECT_EQ(store->getInt("levelPlayer"), 1);
}

// Another program holding the save file refuses the bonus, or the whole win: the win panel
// must not announce hints the player never got, and the record reads back what the store kept.
TEST_F(RecordTest, ARefusedWinAnnouncesNothingPaidAndTheRecordMatchesTheStore) {
    const std::string path = ::testing::TempDir() + "pairline_record_lock_" + std::to_string(getpid()) + ".db";
    const std::pair<const char*, void (*)()> steps[] = {{"bonus alone", &P::giveStar}, {"whole win", &P::winLevel}};
    for (auto [name, step] : steps) {
        SCOPED_TRACE(name);
        for (const char* end : {"", "-wal", "-shm", ".lock"}) std::remove((path + end).c_str());
        store = pl::KeyValueStore::open(path);
        launch();
        atLevel(9);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        step();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(P::countHint, 0);
        EXPECT_EQ(P::hintPlus, 0);
        EXPECT_EQ(P::levelPlayer, store->getInt("levelPlayer"));
        EXPECT_EQ(P::expPlayer, store->getInt("expPlayer"));
        EXPECT_EQ(P::countHint, store->getInt("countHint"));
        world.reset();
        store.reset();
    }
    for (const char* end : {"", "-wal", "-shm", ".lock"}) std::remove((path + end).c_str());
}

} // namespace
