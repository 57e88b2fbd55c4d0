// Fixed-slot matching (variants 3 and 4): the deal, drops on the right and wrong slots, the
// win and its per-variant tutorial flag, the first-time hand and what a restart restores.
#include <gtest/gtest.h>

#include <set>

#include "TypeLevelFixture.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType3.hpp"
#include "special/slotLevelSpecial.hpp"

namespace {

// Plays a level in which each answer has one slot of its own, for both variants that share this
// code. build() lays out slots and answers, and the level deals pictures and ids onto the answers
// when it becomes active. An answer's id is therefore unknown until play() has run, and the cases
// look up objects with answerWithId() and slotWithId() instead of by index. dropOn() then makes
// the move, and countQuesSelected follows the right drops up to the win.
class Type3Test : public type_level::TypeLevelFixture {
protected:
    loadLevelSpecialType3* game = nullptr;
    // The objects belong to the world and build() appends to these lists. A case that builds more
    // than once has to clear them first, or it would use pointers into a destroyed world.
    std::vector<pl::GameObject*> slots, answers;
    std::vector<pl::Vec3> authored; // the answers' places as built

    // Slots with ids 3 1 2 left to right on top, `n` answers below; pictures "p1".."p4" with
    // ids 1..4 (only the first n are dealt).
    void build(int variant, int tutorialFlags = 1, int n = 3, uint64_t seed = 5) {
        makeWorld(seed);
        game = level->addComponent<loadLevelSpecialType3>();
        game->typeGame = variant;
        game->timing = kTiming;
        pl::GameObject* slotRow = world->create("slots", level);
        pl::GameObject* answerRow = world->create("answers", level);
        // No slot's id matches its place in the row (id 1 is at index 1, the second slot), so
        // pairing answers with slots by index would show up as an error. The fourth id is used
        // when n is 4.
        const int slotIds[] = {3, 1, 2, 4};
        for (int i = 0; i < n; ++i) {
            pl::GameObject* s = world->create("slot" + std::to_string(i), slotRow);
            // Centres 1.8 apart with colliders 1.4 wide leave a gap of 0.4, so no point lies on
            // two slots.
            s->localPosition = {-1.8f + 1.8f * i, 2, 0};
            s->addComponent<slotLevelSpecial>()->idSlot = slotIds[i];
            s->addComponent<pl::BoxCollider2D>()->size = {1.4f, 1.4f};
            slots.push_back(s);
            pl::GameObject* a = item(answerRow, "answer" + std::to_string(i), {-1.8f + 1.8f * i, -2, 0}, "");
            a->addComponent<eventPrefabItemSpecial>();
            answers.push_back(a);
            authored.push_back(a->position());
        }
        game->parenSlot = slotRow;
        game->parenAnswer = answerRow;
        // Four pictures go in whatever n is, so a level of three answers has one too many to deal.
        for (int id = 1; id <= 4; ++id) {
            game->sprIcon.push_back("p" + std::to_string(id));
            game->IdItem.push_back(id);
        }
        play(tutorialFlags);
    }
    eventPrefabItemSpecial* record(const pl::GameObject* a) const { return a->getComponent<eventPrefabItemSpecial>(); }
    pl::GameObject* answerWithId(int id) const {
        for (auto* a : answers)
            if (record(a)->idItem == id) return a;
        // Records the failure and still returns an object, so the caller can go on without
        // following a null pointer.
        ADD_FAILURE() << "no answer with id " << id;
        return answers[0];
    }
    pl::GameObject* slotWithId(int id) const {
        for (auto* s : slots)
            if (s->getComponent<slotLevelSpecial>()->idSlot == id) return s;
        return nullptr;
    }
    bool draggable(const pl::GameObject* a) const { return a->getComponent<pl::BoxCollider2D>()->enabled; }
    void dropOn(pl::GameObject* a, const pl::GameObject* target) { drag(a->position(), target->position()); }
};

TEST_F(Type3Test, DealsTheFirstPicturesOnceEachAndPairsEachAnswerWithItsSlot) {
    // The seed drives the deal. Several of them show that the rules hold for more than one order.
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        slots.clear(), answers.clear(), authored.clear();
        build(4, 1, 3, seed);
        std::set<int> ids;
        for (auto* a : answers) {
            const auto* r = record(a);
            ids.insert(r->idItem);
            EXPECT_EQ(a->getComponent<pl::SpriteRenderer>()->sprite, "p" + std::to_string(r->idItem));
            EXPECT_EQ(r->typeGame, 4);
            ASSERT_NE(r->slotOfItem, nullptr);
            EXPECT_EQ(r->slotOfItem->getComponent<slotLevelSpecial>()->idSlot, r->idItem);
        }
        EXPECT_EQ(ids, (std::set<int>{1, 2, 3})) << "picture 4 is past the answers and never dealt";
        world.reset();
    }
}

TEST_F(Type3Test, OnlyTheAnswersOwnSlotTakesIt) {
    build(3);
    pl::GameObject* a = answerWithId(1);
    const pl::Vec3 start = a->position();
    dropOn(a, slotWithId(2));
    EXPECT_EQ(a->position(), start) << "another answer's slot sends it back";
    // The answer is back at start, so the second drag can begin there. The slots' colliders end at
    // y 1.3, which makes the origin open space.
    drag(start, {0, 0, 0});
    EXPECT_EQ(a->position(), start) << "so does open space";
    // Neither miss may count, or the level would be won with a slot still empty.
    EXPECT_EQ(game->countQuesSelected, 0);

    dropOn(a, slotWithId(1));
    EXPECT_EQ(a->position(), slotWithId(1)->position()) << "it snaps onto its slot";
    EXPECT_FALSE(draggable(a));
    EXPECT_EQ(game->countQuesSelected, 1);
    EXPECT_TRUE(game->isClickAnswerFirst);
}

// Each variant's win switches its own flag only.
TEST_F(Type3Test, FillingEverySlotWinsAndSetsOnlyThatVariantsFlag) {
    struct Case {
        int variant;
        const char* won;
        const char* untouched;
    } cases[] = {{3, "isTutorialType3", "isTutorialType4"}, {4, "isTutorialType4", "isTutorialType3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        slots.clear(), answers.clear(), authored.clear();
        // The store outlives each world, so in the second pass it still holds the flag won in the
        // first. play() writes 0 to both flags again, which is what makes the untouched one
        // meaningful.
        build(c.variant, 0);
        // The drops go 3, 1, 2 to show that the order of filling does not matter.
        dropOn(answerWithId(3), slotWithId(3));
        dropOn(answerWithId(1), slotWithId(1));
        EXPECT_EQ(wins(), 0);
        dropOn(answerWithId(2), slotWithId(2));
        EXPECT_EQ(wins(), 1);
        EXPECT_EQ(storedInt(c.won), 1);
        EXPECT_EQ(storedInt(c.untouched), 0);
        seconds(1);
        EXPECT_TRUE(winShown());
        world.reset();
    }
}

TEST_F(Type3Test, TheHandPointsFromOneAnswerToItsSlotUntilTheFirstRightDrop) {
    build(3, 0);
    pl::GameObject* hand = loader->handTutorial;
    seconds(0.15);
    ASSERT_TRUE(hand->activeSelf());
    ASSERT_NE(game->itemSpecialAnw, nullptr);
    EXPECT_EQ(game->slotTutorial, record(game->itemSpecialAnw)->slotOfItem);
    // The hand set off at 0.1 s and has been moving for 0.05 s, so 1.45 s more brings it to the
    // far end. One frame of difference shifts it by about 0.04 on each axis, within the 0.15
    // allowed.
    seconds(1.5 - 0.05); // one way of the yoyo
    EXPECT_NEAR(hand->position().x, game->slotTutorial->position().x, 0.15);
    EXPECT_NEAR(hand->position().y, game->slotTutorial->position().y, 0.15);

    // Any answer placed first hides it, not only the one it shows.
    pl::GameObject* other = nullptr;
    for (auto* a : answers)
        if (a != game->itemSpecialAnw) other = a;
    dropOn(other, record(other)->slotOfItem);
    EXPECT_FALSE(hand->activeSelf());
    // Being inactive is not enough: a yoyo left running would go on changing the hand's position
    // after it was hidden.
    EXPECT_EQ(world->tweens().countFor(hand), 0);
}

TEST_F(Type3Test, ARightDropBeforeTheHandAppearsKeepsItAway) {
    build(3, 0);
    press(answerWithId(1)->position()); // a quick drop, within the hand's 0.1 s wait
    moveTo(slotWithId(1)->position());
    release();
    // Stops here if the drop did not count, since the hand staying away would then have another
    // cause.
    ASSERT_EQ(game->countQuesSelected, 1);
    seconds(0.5);
    EXPECT_FALSE(loader->handTutorial->activeSelf());
}

TEST_F(Type3Test, NoHandForAVariantAlreadyWon) {
    build(4, 0);
    // The level has already started once with the flag at 0, and that hand is still in its 0.1 s
    // wait. The reload has to drop it as well as read the new value.
    getSetInfoPlayer::setInt("isTutorialType4", 1, getSetInfoPlayer::isTutorialType4);
    loader->reloadLevel();
    seconds(0.3);
    EXPECT_FALSE(loader->handTutorial->activeSelf());
}

TEST_F(Type3Test, ARestartPutsEveryAnswerBackDraggableWithANewDeal) {
    build(3);
    // Leaves one answer placed with its collider off and, below, another in mid-drag: two
    // different states the restart has to undo.
    dropOn(answerWithId(2), slotWithId(2));
    press(answerWithId(1)->position());
    moveTo({0, 0, 0}); // left mid-drag
    loader->reloadLevel();
    // The button comes up after the restart. This release belongs to a drag that was cut off, so
    // it must not move the answer or count as a drop.
    release();
    for (size_t i = 0; i < answers.size(); ++i) {
        // Compared object by object: a new deal changes pictures and ids, while each answer keeps
        // its authored place.
        EXPECT_EQ(answers[i]->position(), authored[i]) << "answer " << i;
        EXPECT_TRUE(draggable(answers[i])) << "answer " << i;
    }
    EXPECT_EQ(game->countQuesSelected, 0);
    // Looked up again by id, because the new deal may have given these ids to other objects.
    dropOn(answerWithId(1), slotWithId(1));
    dropOn(answerWithId(2), slotWithId(2));
    dropOn(answerWithId(3), slotWithId(3));
    EXPECT_EQ(wins(), 1) << "the restarted level is won by filling all three again";
}

TEST_F(Type3Test, AFourthAnswerIsNeitherDealtNorMoved) {
    // Slot, answer and picture number four all exist here, so the limit of three comes from the
    // level's code and not from a lack of pieces.
    build(3, 1, 4);
    EXPECT_EQ(game->answerCount(), 3);
    // Dealt ids run from 1, so 0 means that the deal never reached this answer.
    EXPECT_EQ(record(answers[3])->idItem, 0);
    loader->reloadLevel();
    EXPECT_EQ(answers[3]->position(), authored[3]);
}

} // namespace
