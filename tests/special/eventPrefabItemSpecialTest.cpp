// The drag of a special item: its centre follows the pointer in front of the level, and a
// release with no drop rule of its type leaves it where it was let go.
#include <gtest/gtest.h>

#include "TypeLevelFixture.hpp"
#include "special/eventPrefabItemSpecial.hpp"

namespace {

class SpecialItemTest : public type_level::TypeLevelFixture {};

TEST_F(SpecialItemTest, FollowsThePointerWithoutOffsetAndAnUnknownTypeStaysWhereReleased) {
    for (int typeGame : {0, 7}) {
        SCOPED_TRACE(typeGame);
        makeWorld();
        pl::GameObject* o = item(level, "answer", {1, 1, 0}, "🍎");
        auto* drag = o->addComponent<eventPrefabItemSpecial>();
        drag->typeGame = typeGame;
        play();
        press({1.3f, 1.2f, 0}); // off centre, still on the picture
        moveTo({-1, -2, 0});
        EXPECT_TRUE(drag->isMoving());
        EXPECT_EQ(drag->dragStart(), (pl::Vec3{1, 1, 0}));
        const pl::Vec3 p = o->position();
        EXPECT_NEAR(p.x, -1.0f, 1e-4);
        EXPECT_NEAR(p.y, -2.0f, 1e-4);
        EXPECT_FLOAT_EQ(p.z, -2.0f) << "in front of everything while dragged";
        release();
        EXPECT_FALSE(drag->isMoving());
        EXPECT_NEAR(o->position().x, -1.0f, 1e-4);
        world.reset();
    }
}

// A blocked press starts no drag, so its release must not judge a drop either: the item has
// no drag start yet and would be sent to a stale place.
TEST_F(SpecialItemTest, AReleaseAfterABlockedPressLeavesTheItemWhereItIs) {
    for (int typeGame : {1, 2, 3, 4}) {
        SCOPED_TRACE(typeGame);
        makeWorld();
        pl::GameObject* o = item(level, "answer", {1, 1, 0}, "🍎");
        o->addComponent<eventPrefabItemSpecial>()->typeGame = typeGame;
        play();
        loader->isBlockEvent = true;
        press({1, 1, 0});
        moveTo({-1, -2, 0});
        release();
        EXPECT_EQ(o->position(), (pl::Vec3{1, 1, 0}));
        world.reset();
    }
}

TEST_F(SpecialItemTest, ALevelLeftMidDragDoesNotFindItsItemFollowingThePointerLater) {
    makeWorld();
    pl::GameObject* o = item(level, "answer", {1, 1, 0}, "🍎");
    auto* drag = o->addComponent<eventPrefabItemSpecial>();
    drag->typeGame = 3;
    play();
    press({1, 1, 0});
    moveTo({0, -1, 0});
    loader->reloadLevel(); // the level goes and comes back while the button is held
    moveTo({-2, -3, 0});
    EXPECT_FALSE(drag->isMoving());
    EXPECT_NEAR(o->position().x, 0.0f, 1e-4) << "stays where the drag was cut off";
}

} // namespace
