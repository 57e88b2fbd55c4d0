// Question levels: questions come in id order with only the current one visible, a right
// answer lands on the slot and fades out with its question, wrong ones go back, and the last
// answer wins with the last question still showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "TypeLevelFixture.hpp"
#include "platform/system/Log.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType2.hpp"
#include "special/slotLevelSpecial.hpp"

namespace {

// Plays a quiz of three questions through the loader and follows it from the deal to the win. The
// current id, idQuestionNow, ties the pieces together: the slot carries the same id, the pictures
// with that id are the visible ones, and a right drop moves both ids on by one. A case finds its
// answer with answerFor(), drags it to slotGame and then looks at parents, alpha and the log. A
// placed answer moves under posItemQues, so shownWith() returns it along with its question from
// then on. Fades take a second, which is why several cases let time pass between drops.
class Type2Test : public type_level::TypeLevelFixture {
protected:
    loadLevelSpecialType2* quiz = nullptr;
    pl::GameObject* slotGame = nullptr;

    // Three questions of two pictures each; each id's last picture is its answer.
    void build(int tutorial = 1, uint64_t seed = 5) {
        // play() does not set this flag, so it must be in the store before the world loads.
        store->setInt("isTutorialType2", tutorial);
        makeWorld(seed);
        pl::World& w = *world;
        pl::GameObject* prefab = w.create("itemSpecial", w.templateRoot());
        prefab->addComponent<pl::SpriteRenderer>();
        prefab->addComponent<eventPrefabItemSpecial>();
        quiz = level->addComponent<loadLevelSpecialType2>();
        quiz->prefabItemSpecial = prefab;
        // Three questions of two pictures plus one answer each use up the nine entries of
        // sprIconItem and idItem.
        quiz->countQuestion = 3;
        quiz->countItemQuestion = 2;
        quiz->countItemHozi = 2;
        quiz->spacingItemQuestion = 0.2f;
        // Starting from posItemAnswer at x -1.5, this spacing puts the three answers at x -1.5, 0
        // and 1.5.
        quiz->spacingItemAnswer = 1.5f;
        quiz->fadeSeconds = 1.0f;
        quiz->answerSortingOrder = 2;
        quiz->timing = kTiming;
        quiz->sprIconItem = {"🍎", "🍌", "🍓", "🐶", "🐱", "🐹", "🚗", "🚌", "🚂"};
        // Runs parallel to sprIconItem in groups of three. The answer of an id is at index 3 * id
        // - 1, so id 2 has index 5, the hamster.
        quiz->idItem = {1, 1, 1, 2, 2, 2, 3, 3, 3};
        quiz->posItemQues = w.create("posItemQues", level);
        quiz->posItemQues->localPosition = {-1, 2.5f, 0};
        quiz->posItemAnswer = w.create("posItemAnswer", level);
        quiz->posItemAnswer->localPosition = {-1.5f, -3, 0};
        // An authored child among the answers, which a restart has to leave in place.
        w.create("tray", quiz->posItemAnswer);
        quiz->posItemAnswerNow = w.create("posItemAnswerNow", level);
        // Its z of -1 differs from the slot's 0, so a landed answer can be told from one resting
        // at the slot's own position.
        quiz->posItemAnswerNow->localPosition = {0, 0, -1};
        slotGame = w.create("slotGame", level);
        slotGame->addComponent<slotLevelSpecial>();
        // The slot gets no collider here. This picture size is the extent it is given: 0.75 to
        // each side of the centre.
        slotGame->addComponent<pl::SpriteRenderer>()->size = {1.5f, 1.5f};
        quiz->slotGame = slotGame;
        play();
    }
    static int idOf(const pl::GameObject* o) { return o->getComponent<eventPrefabItemSpecial>()->idItem; }
    static float alphaOf(const pl::GameObject* o) { return o->getComponent<pl::SpriteRenderer>()->color.a; }
    pl::GameObject* answerFor(int id) const {
        for (auto* a : quiz->arrAnswer)
            if (idOf(a) == id) return a;
        return nullptr;
    }
    // Question pictures (and placed answers) of one id.
    std::vector<pl::GameObject*> shownWith(int id) const {
        std::vector<pl::GameObject*> out;
        for (auto* c : quiz->posItemQues->children())
            if (idOf(c) == id) out.push_back(c);
        return out;
    }
    bool failLogged() const {
        // Looks through the recent lines for an exact match, so a caller has to clear the log
        // before the drop it wants to judge.
        const auto& lines = pl::Log::recent();
        return std::find(lines.begin(), lines.end(), "info: FAIL") != lines.end();
    }
    bool handShown() const { return loader->handTutorial->activeSelf(); }
};

TEST_F(Type2Test, OnlyTheFirstQuestionShowsAndTheAnswersStandInARow) {
    build();
    ASSERT_EQ(quiz->arrQuestion.size(), 6u);
    ASSERT_EQ(quiz->arrAnswer.size(), 3u);
    EXPECT_EQ(quiz->idQuestionNow, 1);
    EXPECT_EQ(slotGame->getComponent<slotLevelSpecial>()->idSlot, 1);
    // Read one frame after the level starts, when a fade of 1 s would still leave the later
    // questions almost opaque.
    for (auto* q : quiz->arrQuestion)
        EXPECT_FLOAT_EQ(alphaOf(q), idOf(q) == 1 ? 1.0f : 0.0f) << "hidden at once, not faded";
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(shownWith(id).size(), 2u);
        EXPECT_EQ(answerFor(id)->getComponent<pl::SpriteRenderer>()->sprite, quiz->sprIconItem[3 * id - 1])
            << "each id's last picture is its answer";
        EXPECT_NE(answerFor(id)->getComponent<pl::BoxCollider2D>(), nullptr);
        EXPECT_EQ(answerFor(id)->getComponent<pl::SpriteRenderer>()->sortingOrder, 2);
        // Two per grid row, one picture width plus the spacing apart.
        const auto pics = shownWith(id);
        // Dividing an offset by this step and rounding gives a whole grid cell, so the check does
        // not depend on which picture the deal put where or on float error.
        const float step = pl::SpriteRenderer::kEmojiWidth + 0.2f;
        std::set<std::pair<long, long>> cells;
        for (auto* p : pics) {
            const pl::Vec3 d = p->position() - quiz->posItemQues->position();
            cells.insert({std::lround(d.x / step), std::lround(d.y / step)});
        }
        EXPECT_EQ(cells.size(), 2u) << "no two pictures of a question on one cell";
    }
    std::set<long> places;
    // Turns x into a place number: -1.5 gives 0, 0 gives 1 and 1.5 gives 2. The set then has to
    // hold each place once, in whatever order the answers were dealt.
    for (auto* a : quiz->arrAnswer) places.insert(std::lround((a->position().x + 1.5f) / 1.5f));
    EXPECT_EQ(places, (std::set<long>{0, 1, 2}));
}

TEST_F(Type2Test, ARightAnswerLandsOnTheSlotAndFadesOutWithItsQuestion) {
    build();
    std::map<int, float> placeOf;
    // Remembers where the other two answers stand before the first one leaves the row.
    for (int id = 2; id <= 3; ++id) placeOf[id] = answerFor(id)->position().x;
    pl::GameObject* a = answerFor(1);
    drag(a->position(), slotGame->position());
    EXPECT_EQ(a->parent(), quiz->posItemQues);
    EXPECT_EQ(a->position(), quiz->posItemAnswerNow->position());
    EXPECT_FALSE(a->getComponent<pl::BoxCollider2D>()->enabled);
    // The id moves on with the drop itself, while the old question still has its whole fade ahead.
    EXPECT_EQ(quiz->idQuestionNow, 2);
    EXPECT_EQ(slotGame->getComponent<slotLevelSpecial>()->idSlot, 2);
    seconds(0.5);
    // Strictly between the ends, and not a fixed 0.5, so the exact frame does not matter.
    const float mid = alphaOf(shownWith(1)[0]);
    EXPECT_GT(mid, 0.0f) << "fading over a second, not at once";
    EXPECT_LT(mid, 1.0f);
    // 1.1 s after the drop, the old question's fade out and the next one's fade in must both be
    // over. shownWith(1) now returns three objects, the placed answer included.
    seconds(0.6);
    for (auto* o : shownWith(1)) EXPECT_FLOAT_EQ(alphaOf(o), 0.0f) << "question 1 and its answer are gone";
    for (auto* o : shownWith(2)) EXPECT_FLOAT_EQ(alphaOf(o), 1.0f);
    for (int id = 2; id <= 3; ++id) EXPECT_FLOAT_EQ(answerFor(id)->position().x, placeOf[id]) << "no gap closes";
}

TEST_F(Type2Test, AWrongAnswerOnTheSlotGoesBackAndLogsFailAMissGoesBackSilently) {
    build();
    // The first target is 0.3 from the centre on both axes, inside the slot's half size of 0.75.
    // The second, at x 2.0 and y 1.5, is outside, so even the right answer counts as a miss there
    // and no drop is judged wrong.
    struct Case {
        const char* name;
        int answerId;
        pl::Vec3 target;
        bool logged;
    } cases[] = {
        {"wrong answer on the slot", 2, {0.3f, 0.3f, 0}, true},
        {"right answer beside the slot", 1, {2.0f, 1.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the FAIL line of the first case would still be found in the second.
        pl::Log::clear();
        pl::GameObject* a = answerFor(c.answerId);
        const pl::Vec3 start = a->position();
        drag(start, c.target);
        EXPECT_EQ(a->position(), start);
        EXPECT_EQ(a->parent(), quiz->posItemAnswer);
        EXPECT_TRUE(a->getComponent<pl::BoxCollider2D>()->enabled);
        EXPECT_EQ(failLogged(), c.logged);
        EXPECT_EQ(quiz->idQuestionNow, 1);
    }
}

TEST_F(Type2Test, TheLastAnswerWinsWithTheLastQuestionStillShowing) {
    build(0);
    seconds(0.2);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(quiz->itemSpecialAnw, answerFor(1)) << "the hand starts at the first question's answer";
    for (int id = 1; id <= 3; ++id) {
        if (id > 1) seconds(1.1); // the next question has faded in
        drag(answerFor(id)->position(), slotGame->position());
        EXPECT_FALSE(handShown()) << "gone after the first right answer";
    }
    // One past the last id: the third right answer still counts up, although no fourth question
    // exists.
    EXPECT_EQ(quiz->idQuestionNow, 4);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(storedInt("isTutorialType2"), 1);
    EXPECT_FALSE(loader->isBlockEvent) << "a special win leaves input live";
    for (auto* o : shownWith(3)) EXPECT_FLOAT_EQ(alphaOf(o), 1.0f) << "no fading on the win";
    // A fade begun at the win would be nearly finished after 0.9 s, so full alpha here shows that
    // none was started.
    seconds(0.9);
    for (auto* o : shownWith(3)) EXPECT_FLOAT_EQ(alphaOf(o), 1.0f) << "still there when the panel opens";
    EXPECT_FALSE(winShown());
    seconds(0.2);
    EXPECT_TRUE(winShown());
}

TEST_F(Type2Test, RestartRebuildsInIdOrderAndKeepsTheAuthoredTray) {
    build();
    drag(answerFor(1)->position(), slotGame->position());
    // Reloads while the first question is still fading. The new pictures must not inherit anything
    // from fades that belonged to the old ones.
    loader->reloadLevel();
    EXPECT_EQ(quiz->idQuestionNow, 1);
    // Three questions of two pictures. The drop had made it seven.
    EXPECT_EQ(quiz->posItemQues->childCount(), 6u) << "the placed answer went with the old questions";
    // The tray and three new answers. The tray staying first shows that it was kept and not made
    // again behind them.
    ASSERT_EQ(quiz->posItemAnswer->childCount(), 4u);
    EXPECT_EQ(quiz->posItemAnswer->child(0)->name(), "tray");
    EXPECT_EQ(slotGame->getComponent<slotLevelSpecial>()->idSlot, 1);
}

} // namespace
