// Hidden items: what a tap finds, when the level is won, and what a restart puts back.
#include <gtest/gtest.h>

#include "TypeLevelFixture.hpp"
#include "special/loadLevelSpecialType6.hpp"

namespace {

// Lays out four hidden items and a picture that is not one of them, then taps them and reads what
// is shown and how many finds are counted. build must come first, as it fills items and starts
// play. A find switches on the item's renderer and raises found(); reaching countItemFinish wins
// at once, while the win panel follows later in simulated time.
class Type6Test : public type_level::TypeLevelFixture {
protected:
    loadLevelSpecialType6* finder = nullptr;
    std::vector<pl::GameObject*> items;
    pl::GameObject* stray = nullptr; // a picture of the level that is no hidden item

    // Four items on a row, `toFind` of them win.
    void build(int toFind, int tutorialFlags = 1) {
        makeWorld();
        pl::GameObject* holder = world->create("items", level);
        finder = holder->addComponent<loadLevelSpecialType6>();
        finder->countItemFinish = toFind;
        finder->revealSeconds = 0.25f;
        finder->timing = kTiming;
        for (int i = 0; i < 4; ++i) {
            items.push_back(item(holder, "item" + std::to_string(i), {-1.8f + 1.2f * i, 0, 0}, "🐱"));
            items.back()->getComponent<pl::SpriteRenderer>()->enabled = false;
        }
        // A child of the level and not of the holder, so it stays hidden and uncounted when
        // tapped.
        stray = item(level, "stray", {0, -3, 0}, "📦");
        stray->getComponent<pl::SpriteRenderer>()->enabled = false;
        play(tutorialFlags);
    }
    bool shown(int i) const { return items[i]->getComponent<pl::SpriteRenderer>()->enabled; }
};

TEST_F(Type6Test, TapsRevealItemsOnceAndEnoughWinBeforeAllAreFound) {
    build(2);
    tap(items[0]);
    EXPECT_TRUE(shown(0));
    tap(items[0]);
    tap({0, 3, 0}); // nothing there
    tap(stray);
    EXPECT_EQ(finder->found(), 1) << "a found item, an empty spot and a stray picture count nothing";
    EXPECT_FALSE(stray->getComponent<pl::SpriteRenderer>()->enabled);
    EXPECT_EQ(wins(), 0);

    tap(items[2]);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(effect(), "Win");
    EXPECT_FALSE(winShown());
    seconds(1);
    EXPECT_TRUE(winShown());

    tap(items[3]);
    EXPECT_TRUE(shown(3)) << "input stays live until the level is replaced";
    EXPECT_EQ(finder->found(), 3);
    EXPECT_EQ(wins(), 1) << "counting past the goal wins no second time";
    EXPECT_FALSE(shown(1));
}

TEST_F(Type6Test, BlockedInputFindsNothing) {
    build(1);
    loader->isBlockEvent = true;
    tap(items[1]);
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(finder->found(), 0);
}

TEST_F(Type6Test, RestartHidesEverythingAndCountsFromZero) {
    build(3);
    tap(items[0]);
    tap(items[1]);
    loader->reloadLevel();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown(i)) << "item " << i;
    EXPECT_EQ(finder->found(), 0);
    // With a goal of 3, two finds kept from before the restart would already win on this first
    // tap, 2 + 1.
    tap(items[0]);
    tap(items[1]);
    EXPECT_EQ(wins(), 0) << "finds before the restart are gone";
    tap(items[3]);
    EXPECT_EQ(wins(), 1);
}

TEST_F(Type6Test, LeavingDuringTheWinWaitOpensNoWinPanel) {
    build(1);
    tap(items[0]);
    ASSERT_EQ(wins(), 1);
    // Half a second falls inside the wait between win and panel, so the level is left while the
    // panel is still due; the two seconds after it would give a late panel time to show.
    seconds(0.5);
    loader->outGamePlay();
    seconds(2);
    EXPECT_FALSE(winShown());
}

} // namespace
