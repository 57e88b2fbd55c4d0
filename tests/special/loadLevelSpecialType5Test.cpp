// Memory cards: the deal, turning pairs and mismatches, the pause after a mismatch, the win
// and the pulsing first-time hand.
#include <gtest/gtest.h>

#include <set>

#include "TypeLevelFixture.hpp"
#include "special/eventPrefabItemBai.hpp"
#include "special/loadLevelSpecialType5.hpp"

namespace {

// Deals memory-card boards from settings in code, plays them with taps and simulated time, and
// checks the component's state after each step. A test calls build first: it makes the world, the
// card template and the component, then starts play; before that the helpers have nothing to read.
// Cards are looked up by id after the deal, so no test relies on their order. The steps share
// state on the component: isClickFirst and the two held ids tell whether a card waits for its
// partner, isNew whether taps count, and countTrue how many pairs are found.
class Type5Test : public type_level::TypeLevelFixture {
protected:
    loadLevelSpecialType5* memory = nullptr;

    // Pictures of ids 1 1 2 2 3 3 unless told otherwise; three cards to a row, one unit apart.
    void build(int toFind, int tutorialFlags = 1, int cards = 6, uint64_t seed = 5) {
        // Picture i carries ids[i], so pic0 and pic1 are the two cards of id 1. Ids start at 1,
        // since 0 in idItemFirst and idItemLast means that no card is held.
        const std::vector<int> ids{1, 1, 2, 2, 3, 3};
        makeWorld(seed);
        memory = level->addComponent<loadLevelSpecialType5>();
        pl::GameObject* card = world->create("card", world->templateRoot());
        card->localScale = {0.7f, 0.7f, 0.7f};
        card->addComponent<eventPrefabItemBai>();
        card->addComponent<pl::BoxCollider2D>()->size = {1.2f, 1.2f};
        // Has to be made before the back: faceUp and the picture check both read child 0.
        world->create("face", card, false)->addComponent<pl::SpriteRenderer>();
        world->create("back", card)->addComponent<pl::SpriteRenderer>()->sprite = "@circle";
        memory->prbItemBai = card;
        memory->parentBai = world->create("cards", level);
        memory->parentBai->localPosition = {-1, -0.5f, 0};
        memory->allItem = cards;
        memory->countItemHozi = 3;
        memory->spacing = 1;
        memory->countCoupleFinish = toFind;
        // The waits in the tests depend on these times: 0.2 s outlasts a press of 0.1, 0.6 s
        // outlasts the 0.5 s shrink of a pair, and 0.3 s falls inside the 0.5 s mismatch pause.
        memory->pressScale = 0.8f, memory->pressSeconds = 0.1f;
        memory->restScale = 0.7f, memory->restSeconds = 0.1f;
        memory->pairSeconds = 0.5f, memory->mismatchSeconds = 0.5, memory->flipSeconds = 0.12f;
        memory->handPulseScale = 0.3f, memory->handPulseSeconds = 0.6f;
        memory->timing = kTiming;
        memory->idItem = ids;
        for (size_t i = 0; i < ids.size(); ++i) memory->sprIconItem.push_back("pic" + std::to_string(i));
        // Play starts last, since the deal uses the fields set above. A flag of 0 lets the
        // tutorial hand appear; 1 counts the type as already won and keeps it away.
        play(tutorialFlags);
    }
    std::vector<pl::GameObject*> cards() const { return memory->parentBai->children(); }
    int idOf(const pl::GameObject* c) const { return c->getComponent<eventPrefabItemBai>()->idItem; }
    std::vector<pl::GameObject*> withId(int id) const {
        std::vector<pl::GameObject*> out;
        for (auto* c : cards())
            if (idOf(c) == id) out.push_back(c);
        return out;
    }
    static bool faceUp(const pl::GameObject* c) { return c->child(0)->activeSelf(); }
    static float scale(const pl::GameObject* c) { return c->localScale.x; }
    pl::GameObject* hand() const { return loader->handTutorial; }
};

TEST_F(Type5Test, DealsEveryPictureOnceOnAGridFromTheParent) {
    build(3);
    ASSERT_EQ(cards().size(), 6u);
    std::multiset<int> ids;
    std::set<std::string> pictures;
    for (auto* c : cards()) {
        ids.insert(idOf(c));
        pictures.insert(c->child(0)->getComponent<pl::SpriteRenderer>()->sprite);
        EXPECT_FALSE(faceUp(c));
    }
    EXPECT_EQ(ids, (std::multiset<int>{1, 1, 2, 2, 3, 3}));
    // Ids alone would miss a picture dealt twice, as pic0 and pic0 also give 1 1; six different
    // names rule that out.
    EXPECT_EQ(pictures.size(), 6u);
    // Index 4 with three to a row is column 1, row 1: the parent at (-1, -0.5) plus (1, 1) gives
    // (0, 0.5), so rows go upwards.
    EXPECT_EQ(cards()[4]->position(), (pl::Vec3{0, 0.5f, 0})) << "fifth card: second column, second row";
}

TEST_F(Type5Test, APairShrinksAwayAndCannotBeTurnedAgain) {
    build(3);
    auto pair = withId(2);
    tap(pair[0]);
    EXPECT_TRUE(faceUp(pair[0]));
    EXPECT_EQ(memory->idItemFirst, 2);
    EXPECT_FALSE(memory->isClickFirst) << "the release after the first card changes nothing";
    seconds(0.2);
    EXPECT_FLOAT_EQ(scale(pair[0]), 0.8f);

    tap(pair[1]);
    EXPECT_EQ(memory->countTrue, 1);
    EXPECT_EQ(memory->idItemFirst, 0);
    EXPECT_EQ(memory->idItemLast, 0);
    seconds(0.6);
    for (auto* c : pair) {
        EXPECT_FLOAT_EQ(scale(c), 0);
        EXPECT_FALSE(c->getComponent<pl::BoxCollider2D>()->enabled);
    }
    tap(pair[0]->position());
    EXPECT_EQ(memory->idItemFirst, 0) << "a found card is never hit again";
}

TEST_F(Type5Test, AMismatchClosesInputForHalfASecondThenTurnsBothBackToRestScale) {
    build(3);
    pl::GameObject* a = withId(1)[0];
    pl::GameObject* b = withId(2)[0];
    pl::GameObject* c = withId(3)[0];
    tap(a);
    tap(b);
    EXPECT_FALSE(memory->isNew);
    tap(c);
    EXPECT_FALSE(faceUp(c)) << "a tap during the pause is lost";
    seconds(0.3);
    EXPECT_TRUE(faceUp(a));
    EXPECT_TRUE(faceUp(b));
    seconds(0.4);
    EXPECT_FALSE(faceUp(a));
    EXPECT_FALSE(faceUp(b));
    EXPECT_FLOAT_EQ(scale(a), 0.7f);
    EXPECT_FLOAT_EQ(scale(b), 0.7f);
    EXPECT_TRUE(memory->isNew);
    EXPECT_FALSE(faceUp(c)) << "not queued either";
    tap(c);
    EXPECT_TRUE(faceUp(c));
}

TEST_F(Type5Test, ABlockedTapTurnsNoCard) {
    build(3);
    loader->isBlockEvent = true;
    pl::GameObject* a = withId(1)[0];
    tap(a);
    seconds(0.2);
    EXPECT_FALSE(faceUp(a));
    EXPECT_FLOAT_EQ(scale(a), 0.7f) << "not even the press scale";
    EXPECT_TRUE(memory->isClickFirst);
}

TEST_F(Type5Test, TappingAFaceUpCardAgainOnlyRepeatsThePress) {
    build(3);
    pl::GameObject* a = withId(1)[0];
    tap(a);
    seconds(0.2);
    // 0.75 is neither the press scale nor the rest scale. The first tap already left the card at
    // 0.8, so without this the check below would pass even if the second tap did nothing.
    a->localScale = {0.75f, 0.75f, 0.75f};
    tap(a);
    seconds(0.2);
    EXPECT_FLOAT_EQ(scale(a), 0.8f);
    EXPECT_TRUE(faceUp(a));
    EXPECT_FALSE(memory->isClickFirst) << "still waiting for the second card";
    // A card is not taken as its own partner; its id would match itself, 1 with 1, and count as a
    // pair.
    EXPECT_EQ(memory->idItemLast, 0);
}

TEST_F(Type5Test, EnoughPairsWinWithCardsLeftAndSwitchTheTutorialOff) {
    build(2, 0);
    tap(withId(3)[0]);
    tap(withId(3)[1]);
    EXPECT_EQ(wins(), 0);
    tap(withId(1)[0]);
    tap(withId(1)[1]);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(getSetInfoPlayer::isTutorialType5, 1);
    EXPECT_EQ(storedInt("isTutorialType5"), 1);
    seconds(1);
    EXPECT_TRUE(winShown());
}

TEST_F(Type5Test, TheHandPulsesOnTheTutorialPairAndFollowsTheFirstCard) {
    build(3, 0);
    EXPECT_FALSE(hand()->activeSelf());
    seconds(0.15);
    ASSERT_TRUE(hand()->activeSelf());
    pl::GameObject* first = memory->itemFirstTutorial;
    pl::GameObject* last = memory->itemLastTutorial;
    ASSERT_TRUE(first && last);
    EXPECT_EQ(idOf(first), idOf(last));
    EXPECT_EQ(hand()->position(), first->position());

    tap(first);
    EXPECT_EQ(hand()->position(), last->position()) << "turning the first moves the hand to its partner";
    tap(last);
    seconds(0.15);
    EXPECT_FALSE(hand()->activeSelf()) << "the first pair found hides the hand";
    EXPECT_EQ(hand()->localScale, pl::Vec3::one()) << "the shared hand is given back at its size";
}

TEST_F(Type5Test, TurningAnotherCardFirstSendsTheHandBackToTheTutorialCard) {
    build(3, 0);
    seconds(0.15);
    pl::GameObject* other = nullptr;
    for (auto* c : cards())
        if (idOf(c) != idOf(memory->itemFirstTutorial)) other = c;
    // Moved far off first, because the hand already points at the tutorial card and the check
    // would otherwise pass without any move.
    hand()->setPosition({9, 9, 0});
    tap(other);
    EXPECT_EQ(hand()->position(), memory->itemFirstTutorial->position());
}

TEST_F(Type5Test, NoHandOnceTheTypeHasBeenWon) {
    build(3, 1);
    seconds(0.5);
    EXPECT_FALSE(hand()->activeSelf());
}

TEST_F(Type5Test, LeavingDuringAMismatchLeavesNothingForTheNextDeal) {
    build(3);
    tap(withId(1)[0]);
    tap(withId(2)[0]);
    loader->reloadLevel(); // cards destroyed while both ids are held
    ASSERT_EQ(cards().size(), 6u);
    EXPECT_TRUE(memory->isNew);
    pl::GameObject* a = withId(3)[0];
    tap(a);
    EXPECT_TRUE(faceUp(a));
    // An id left over from the old deal could make this tap a mismatch, which would set isNew to
    // false.
    EXPECT_TRUE(memory->isNew) << "the first card of the new deal waits for its partner";
    tap(withId(3)[1]);
    EXPECT_EQ(memory->countTrue, 1);
}

// Fewer cards than pictures: the deal ends, and the hand still points at a pair on the table.
TEST_F(Type5Test, PartDealsFinishAndTheHandPointsAtARealPair) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        build(1, 0, 4, seed); // 4 of 6 cards: at least one pair, maybe not the drawn picture's
        ASSERT_EQ(cards().size(), 4u);
        seconds(0.15);
        // Four cards spread over three ids must share one, so a pair exists for every seed. The
        // assert ends the test before idOf would read a null card.
        ASSERT_TRUE(memory->itemFirstTutorial && memory->itemLastTutorial);
        EXPECT_NE(memory->itemFirstTutorial, memory->itemLastTutorial);
        EXPECT_EQ(idOf(memory->itemFirstTutorial), idOf(memory->itemLastTutorial));
        world.reset();
    }
}

TEST_F(Type5Test, MoreCardsThanPicturesDealsEachPictureOnce) {
    build(3, 1, 9);
    // Nine cards are asked of six pictures, and the deal stops when the pictures run out instead
    // of repeating any.
    EXPECT_EQ(cards().size(), 6u);
}

} // namespace
