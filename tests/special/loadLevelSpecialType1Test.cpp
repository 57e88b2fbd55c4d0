// Sorting levels: drops line up in their row, misses go back, the tutorial hand guides the
// first answer only, the level is won when every picture is used, and a restart starts over.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TypeLevelFixture.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType1.hpp"
#include "special/slotLevelSpecial.hpp"

namespace {

// Builds a three-row sorting level by hand, starts it through the loader and plays it with
// simulated presses, moves and releases. build() fills the sorter before calling play() at its
// end, because the rows and the answer are dealt when the level becomes active. The cases do not
// count on a fixed deal: they read the waiting answer from the sorter and find its row through
// rowOf, keyed by picture. sortOne() is the right move, and repeating it leads to the win. Results
// are read from parents, positions, the hand and the win count.
class Type1Test : public type_level::TypeLevelFixture {
protected:
    loadLevelSpecialType1* sorter = nullptr;
    pl::GameObject* answerPos = nullptr;
    std::map<std::string, int> rowOf; // picture -> row id

    // Rows 1..3 at y 2, 0.5, -1 (each a 5 x 1 drop band from x -2.5), answers wait at (0, -3).
    void build(std::vector<std::pair<std::string, int>> pictures, int tutorial = 1) {
        // play() overwrites the flags of types 3 to 5 but not this one, so it has to be in the
        // store before the world is made and loaded.
        store->setInt("isTutorialType1", tutorial);
        makeWorld();
        pl::World& w = *world;
        // The prefab has no collider. The one found later on an answer is therefore added during
        // the deal, while a question stays without one and cannot be picked up.
        pl::GameObject* prefab = w.create("itemSpecial", w.templateRoot());
        prefab->addComponent<pl::SpriteRenderer>();
        prefab->addComponent<eventPrefabItemSpecial>();
        sorter = level->addComponent<loadLevelSpecialType1>();
        sorter->prefabItemSpecial = prefab;
        sorter->spacingLeft = 0.5f;
        sorter->itemScale = 0.6f;
        sorter->timing = kTiming;
        for (const auto& [picture, row] : pictures) {
            // Picture and row id are pushed in step: the same index in both lists describes one
            // picture.
            sorter->iconItemSpecial.push_back(picture);
            sorter->idItemSpecial.push_back(row);
            rowOf[picture] = row;
        }
        for (int k = 0; k < 3; ++k) {
            pl::GameObject* slot = w.create("slot" + std::to_string(k + 1), level);
            // Rows are 1.5 apart and their bands 1 tall, so 0.5 stays free between them (row 1
            // covers y 1.5 to 2.5, row 2 covers 0 to 1) and a point lies in one row at most.
            slot->localPosition = {-2.5f, 2.0f - 1.5f * k, 0};
            slot->addComponent<slotLevelSpecial>()->idSlot = k + 1;
            auto* box = slot->addComponent<pl::BoxCollider2D>();
            box->size = {5, 1};
            // Half the width as offset puts the band's left edge on the slot's own origin, the
            // point from which the pictures in the row are spaced.
            box->offset = {2.5f, 0};
            sorter->slotSpecial.push_back(slot);
        }
        answerPos = w.create("posItemAnswer", level);
        answerPos->localPosition = {0, -3, 0};
        // An authored child next to the dealt answer, so the restart case can tell clearing the
        // answers from clearing the whole container.
        w.create("spot", answerPos);
        sorter->posItemAnswer = answerPos;
        play();
    }
    void buildSixPictures(int tutorial = 1) {
        build({{"🐟", 1}, {"🐙", 1}, {"🐦", 2}, {"🦜", 2}, {"🍎", 3}, {"🍌", 3}}, tutorial);
    }
    pl::GameObject* answer() const { return sorter->itemSpecialAnw; }
    std::string pictureOf(const pl::GameObject* o) const { return o->getComponent<pl::SpriteRenderer>()->sprite; }
    pl::GameObject* slot(int row) const { return sorter->slotSpecial[static_cast<size_t>(row - 1)]; }
    // The slot's origin is its left edge, so 3.5 to the right is world x 1.0, well inside the band
    // that ends at 2.5.
    pl::Vec3 rowPoint(int row) const { return slot(row)->position() + pl::Vec3{3.5f, 0, 0}; }
    bool handShown() const { return loader->handTutorial->activeSelf(); }
    // Drops the current answer into its own row and returns it.
    pl::GameObject* sortOne() {
        // Read before the drag: a right drop makes the next picture the current answer, and
        // answer() would then return a different object.
        pl::GameObject* a = answer();
        drag(a->position(), rowPoint(rowOf[pictureOf(a)]));
        return a;
    }
};

TEST_F(Type1Test, EachRowStartsWithOneOfItsOwnPicturesAndOneAnswerWaits) {
    buildSixPictures();
    for (int row = 1; row <= 3; ++row) {
        ASSERT_EQ(slot(row)->childCount(), 1u);
        pl::GameObject* q = slot(row)->child(0);
        EXPECT_EQ(rowOf[pictureOf(q)], row);
        EXPECT_EQ(q->getComponent<pl::BoxCollider2D>(), nullptr) << "a question cannot be dragged";
        EXPECT_FLOAT_EQ(q->position().x, -2.0f) << "spacingLeft right of the row";
        EXPECT_FLOAT_EQ(q->localScale.x, 0.6f);
    }
    ASSERT_NE(answer(), nullptr);
    EXPECT_EQ(answer()->parent(), answerPos);
    EXPECT_NE(answer()->getComponent<pl::BoxCollider2D>(), nullptr);
    const auto* item = answer()->getComponent<eventPrefabItemSpecial>();
    EXPECT_EQ(item->slotOfItem, slot(rowOf[pictureOf(answer())]));
    EXPECT_EQ(item->typeGame, 1);
    EXPECT_FALSE(loader->btnHint->activeSelf()) << "special levels have no hint button";
    EXPECT_TRUE(loader->btnSkip->activeSelf());
}

TEST_F(Type1Test, DropsLineUpOneColliderWidthApartAndTheLastPictureWins) {
    buildSixPictures();
    std::map<int, int> placed; // row -> answers already in it
    // Six pictures less the three questions leave three drops to the win.
    for (int n = 0; n < 3; ++n) {
        pl::GameObject* a = sortOne();
        const int row = rowOf[pictureOf(a)];
        // Counted before the place is compared. With two pictures per row and one of them the
        // question, each row takes one answer here, so the expected x is x0 + w * 1.
        ++placed[row];
        SCOPED_TRACE(pictureOf(a));
        EXPECT_EQ(a->parent(), slot(row));
        const float w = a->getComponent<pl::BoxCollider2D>()->size.x;
        const float x0 = slot(row)->child(0)->localPosition.x;
        EXPECT_FLOAT_EQ(a->localPosition.x, x0 + w * static_cast<float>(placed[row]))
            << "n counts the pictures already in the row, the question included";
        EXPECT_FLOAT_EQ(a->localPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(a->localScale.x, 0.6f);
        EXPECT_FALSE(a->getComponent<pl::BoxCollider2D>()->enabled) << "a placed picture stays";
        // After the third drop no picture is left to wait and the win has run, so these two hold
        // for the first two drops alone.
        if (n < 2) {
            EXPECT_NE(answer(), a) << "the next answer waits";
            EXPECT_EQ(wins(), 0);
        }
    }
    EXPECT_EQ(sorter->arrIndexSelected.size(), 6u);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(effect(), "Win");
    // 54 frames and then 12 more lie on either side of the panel's wait of 60 frames.
    seconds(0.9);
    EXPECT_FALSE(winShown());
    seconds(0.2);
    EXPECT_TRUE(winShown());
}

TEST_F(Type1Test, AWrongRowOrAMissReturnsTheAnswerAndTheHandStaysUntilTheFirstRightDrop) {
    buildSixPictures(0);
    seconds(0.15);
    ASSERT_TRUE(handShown());
    pl::GameObject* a = answer();
    const int row = rowOf[pictureOf(a)];
    // Linear yoyo of 1.5 s from the answer to one step beyond the row's question picture.
    auto handAt = [&](pl::Vec3 p) {
        const pl::Vec3 h = loader->handTutorial->position();
        EXPECT_NEAR(h.x, p.x, 0.35f);
        EXPECT_NEAR(h.y, p.y, 0.35f);
    };
    handAt(a->position());
    seconds(1.5);
    handAt(slot(row)->position() + pl::Vec3{1.0f, 0, 0});
    seconds(1.5);
    handAt(a->position());
    // row % 3 + 1 gives another row for each id (1 to 2, 2 to 3, 3 to 1). The second target, y
    // 4.5, is above the top band, which ends at 2.5.
    for (pl::Vec3 target : {rowPoint(row % 3 + 1), pl::Vec3{0, 4.5f, 0}}) {
        drag(a->position(), target);
        EXPECT_EQ(a->parent(), answerPos);
        EXPECT_EQ(a->position(), answerPos->position());
        EXPECT_TRUE(a->getComponent<pl::BoxCollider2D>()->enabled);
        EXPECT_TRUE(handShown()) << "a wrong drop leaves the hand pointing";
    }
    EXPECT_EQ(answer(), a);
    sortOne();
    EXPECT_FALSE(handShown());
    seconds(0.5);
    EXPECT_FALSE(handShown()) << "the next answer gets no hand";
}

TEST_F(Type1Test, AFirstDropBeforeTheHandAppearsKeepsItAway) {
    buildSixPictures(0);
    pl::GameObject* a = answer();
    // Pressing, one move and releasing take three frames. drag() would take six, 0.1 s, and so use
    // up the hand's whole wait.
    press(a->position());
    moveTo(rowPoint(rowOf[pictureOf(a)]));
    release(); // within the hand's 0.1 s wait
    ASSERT_NE(a->parent(), answerPos);
    seconds(0.5);
    EXPECT_FALSE(handShown());
}

TEST_F(Type1Test, APressWhileInputIsBlockedStartsNoDrag) {
    buildSixPictures();
    loader->isBlockEvent = true;
    pl::GameObject* a = answer();
    const pl::Vec3 start = a->position();
    press(start);
    moveTo(rowPoint(1));
    EXPECT_FALSE(a->getComponent<eventPrefabItemSpecial>()->isMoving());
    // Compared before the release, because a drop judged as wrong would bring the answer back to
    // the same place.
    EXPECT_EQ(a->position(), start);
    release();
    EXPECT_EQ(a->parent(), answerPos);
}

TEST_F(Type1Test, AsManyPicturesAsRowsIsWonOnActivationWithoutAHand) {
    // One picture per row makes each of them a question, so nothing is left to sort and the win
    // comes without a move.
    build({{"🐟", 1}, {"🐦", 2}, {"🍎", 3}}, 0);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(storedInt("isTutorialType1"), 1);
    EXPECT_EQ(getSetInfoPlayer::isTutorialType1, 1);
    seconds(0.3);
    EXPECT_FALSE(handShown());
    seconds(1);
    EXPECT_TRUE(winShown());
}

TEST_F(Type1Test, RestartClearsTheRowsAndTheTutorialComesBackUntilTheFirstWin) {
    buildSixPictures(0);
    // Puts a second picture into one row, so the restart has a placed answer to clear besides the
    // questions.
    sortOne();
    loader->reloadLevel();
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(slot(row)->childCount(), 1u) << "only a new question";
    EXPECT_EQ(answerPos->childCount(), 2u) << "the authored spot and one new answer";
    EXPECT_EQ(answerPos->child(0)->name(), "spot");
    seconds(0.2);
    EXPECT_TRUE(handShown()) << "not won yet: the tutorial shows again";

    while (wins() == 0) sortOne();
    EXPECT_EQ(storedInt("isTutorialType1"), 1);
    // Leaving comes right after the win, inside the panel's 1 s wait. The delayed opening has to
    // be dropped with the level, or it would show over whatever follows.
    loader->outGamePlay();
    seconds(2);
    EXPECT_FALSE(winShown()) << "left during the wait: no win panel";
    loader->loadGameLevels();
    seconds(0.3);
    EXPECT_FALSE(handShown()) << "won once: no tutorial again";
}

} // namespace
