// Connection play and judging on small fixture boards: two columns of four, three of three.
#include "board/GameManager1.hpp"

#include "BoardFixture.hpp"
#include "content/Theme.hpp"
#include "platform/scene/BoxCollider2D.hpp"

namespace board_test {
namespace {

using Names = std::set<std::string>;

// Plays short scripts of taps and drags on a small board and checks what the board then holds. A
// test deals a board with build, starts it with play and sends input through the fixture. It then
// reads the couples, the items' records and the line renderers. The stroke table covers
// connecting, replacing and pending lines on boards that are never filled. The later tests fill
// the board, since filling it is what triggers judging, and then step time past the one-second
// delay before a result panel opens.
struct StrokeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    int columns;
    // Comma-separated steps. An item is written column:idCouple, so a script means the same
    // pictures however the column was shuffled.
    const char* script;
    // A couple is written with the lower column first, whichever end was drawn first: "tap 2:3,tap
    // 1:3" gives 1:3-2:3.
    Names couples;
    // True when a line has been started and still waits for its second item.
    bool pending;
    Names borders; // every item not listed shows none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeTest : public BoardFixture, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTest, EndsWithTheseCouplesAndBorders) {
    const StrokeCase& c = GetParam();
    // No script here draws more than two couples, while a full board takes four on two columns and
    // six on three, so judging stays out of these cases.
    build({c.columns == 2 ? boardData(2, 4) : boardData(3, 3)});
    play();
    run(c.script);
    EXPECT_EQ(couples(), c.couples);
    EXPECT_EQ(board->isClickQuestion, c.pending);
    frames(1); // borders follow the records every frame
    // Goes over the whole board, so a border left behind on an item whose couple was replaced
    // fails as well.
    for (eventPrefabItem* it : board->allItems())
        EXPECT_EQ(border(nameOf(it)), c.borders.count(nameOf(it)) == 1) << "border of " << nameOf(it);
}

// On three columns a line that reaches a middle item goes on from it. In OuterToMiddleReplaces,
// 1:1 and 2:1 connect, and the tap on 3:2 then adds 2:1-3:2 without a new start. Tapping 1:2 and
// 2:1 replaces only the couple towards column 1, so 2:1-3:2 survives. Picking a connected outer
// item removes its couple and starts a line there, while picking a middle item clears both couples
// if it has two and keeps a single one.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(
        StrokeCase{"TapThenTap", 2, "tap 1:1,tap 2:1", {"1:1-2:1"}, false, {"1:1", "2:1"}},
        StrokeCase{"TapOtherKindFirst", 2, "tap 2:3,tap 1:3", {"1:3-2:3"}, false, {"1:3", "2:3"}},
        StrokeCase{"DragConnectsBeforeRelease", 2, "press 1:1,move 2:1", {"1:1-2:1"}, false, {"1:1", "2:1"}},
        StrokeCase{"ReleaseOverNothingKeepsPending", 2, "press 1:1,releaseEmpty", {}, true, {"1:1"}},
        StrokeCase{"PendingThenLaterTap", 2, "press 1:1,releaseEmpty,tap 2:2", {"1:1-2:2"}, false, {"1:1", "2:2"}},
        StrokeCase{"PendingMovesWithinColumn", 2, "tap 1:1,tap 1:2", {}, true, {"1:2"}},
        StrokeCase{"MovedLineConnects", 2, "tap 1:1,tap 1:2,tap 2:1", {"1:2-2:1"}, false, {"1:2", "2:1"}},
        StrokeCase{"TwoColPickConnected", 2, "tap 1:1,tap 2:1,tap 1:1", {}, true, {"1:1"}},
        StrokeCase{"TwoColDrawToConnected", 2, "tap 1:2,tap 2:1,tap 1:1,tap 2:1", {"1:1-2:1"}, false, {"1:1", "2:1"}},
        StrokeCase{"OuterToOuterNothing", 3, "tap 1:1,tap 3:1", {}, true, {"1:1"}},
        StrokeCase{"OneStrokeThroughMiddle", 3, "drag 1:1 2:1 3:1", {"1:1-2:1", "2:1-3:1"}, false,
                   {"1:1", "2:1", "3:1"}},
        StrokeCase{"ThreeColPickConnectedOuter", 3, "drag 1:1 2:1 3:1,tap 1:1", {"2:1-3:1"}, true,
                   {"1:1", "2:1", "3:1"}},
        StrokeCase{"PickMiddleWithTwoCouples", 3, "drag 1:1 2:1 3:1,tap 2:1", {}, true, {"2:1"}},
        StrokeCase{"PickMiddleWithOneCouple", 3, "tap 1:1,tap 2:1,tap 2:2,tap 2:1", {"1:1-2:1"}, true,
                   {"1:1", "2:1"}},
        StrokeCase{"ThreeColDrawToConnectedOuter", 3, "tap 1:1,tap 2:1,tap 2:2,tap 1:1", {"1:1-2:2"}, false,
                   {"1:1", "2:2"}},
        StrokeCase{"MiddleToColumnReplaces", 3, "tap 1:1,tap 2:1,tap 1:2", {"1:2-2:1"}, false, {"1:2", "2:1"}},
        StrokeCase{"OuterToMiddleReplaces", 3, "tap 1:1,tap 2:1,tap 3:2,tap 1:2,tap 2:1", {"1:2-2:1", "2:1-3:2"},
                   false, {"1:2", "2:1", "3:2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Indices start at 1 because 0 in an item's slot means that it has no couple there.
TEST_F(BoardFixture, TapDrawsTheLineBetweenTheTwoItems) {
    build({boardData(2, 4)});
    play();
    run("tap 1:1,tap 2:1");
    ASSERT_EQ(board->arrSaveIndexCouple, std::vector<int>{1});
    pl::LineRenderer* l = lineOf(1);
    ASSERT_NE(l, nullptr);
    const pl::Vec3 a = item("1:1")->gameObject()->position(), b = item("2:1")->gameObject()->position();
    // The ends take x and y from the items, but z is fixed at -1 whatever depth the items lie at.
    EXPECT_EQ(l->getPosition(0), (pl::Vec3{a.x, a.y, -1}));
    EXPECT_EQ(l->getPosition(1), (pl::Vec3{b.x, b.y, -1}));
    // Both items carry the line's index, which is how the other tests get from an item to its
    // line.
    EXPECT_EQ(item("1:1")->indexCouple, 1);
    EXPECT_EQ(item("2:1")->indexCouple, 1);
}

// A quick click on a touchpad sends its press and release within one frame.
TEST_F(BoardFixture, ClicksWhosePressAndReleaseShareAFrameStillConnect) {
    build({boardData(2, 4)});
    play();
    quickClick("1:1");
    quickClick("2:1");
    EXPECT_EQ(board->arrSaveIndexCouple.size(), 1u);
    EXPECT_TRUE(item("1:1")->isSelect && item("2:1")->isSelect);
    // A second pair shows that the first one left no press or pending line behind to disturb the
    // next click.
    quickClick("1:2");
    quickClick("2:2");
    EXPECT_EQ(board->arrSaveIndexCouple.size(), 2u);
}

// Only end 1 of a pending line moves; end 0 stays on the item where the line began.
TEST_F(BoardFixture, PendingLineFollowsTheDragAndShrinksBackOnARelease) {
    build({boardData(3, 3)});
    play();
    press(at("1:1"));
    // Halfway between two columns no item is hit, so the line's free end has to be at the pointer
    // itself.
    const pl::Vec2 mid = (at("1:1") + at("2:1")) * 0.5f;
    moveTo(mid);
    const pl::Vec3 w = world->camera().screenToWorld(mid);
    EXPECT_NEAR(pendingLine()->getPosition(1).x, w.x, 1e-4);
    EXPECT_NEAR(pendingLine()->getPosition(1).y, w.y, 1e-4);
    moveTo(at("3:2")); // an outer item of the other outer column
    release();
    // Columns 1 and 3 are not neighbours, so releasing over 3:2 connects nothing and the line from
    // 1:1 stays pending.
    ASSERT_TRUE(board->isClickQuestion);
    const pl::Vec3 a = item("1:1")->gameObject()->position();
    EXPECT_EQ(pendingLine()->getPosition(0), (pl::Vec3{a.x, a.y, -1}));
    // With both ends on 1:1 the line has no length, yet it can still be finished by a later tap.
    EXPECT_EQ(pendingLine()->getPosition(1), (pl::Vec3{a.x, a.y, -1}));
}

// Picking 1:2 frees index 2, and the couple drawn next takes it instead of 4. The list is kept in
// drawing order, so the reused index goes to its end: 1, 3, 2.
TEST_F(BoardFixture, RemovedIndexIsIssuedAgain) {
    build({boardData(2, 4)});
    play();
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:2,tap 1:3,tap 2:3");
    ASSERT_EQ(board->arrSaveIndexCouple, (std::vector<int>{1, 2, 3}));
    run("tap 1:2,tap 2:4");
    EXPECT_EQ(board->indexCouple, 2);
    EXPECT_EQ(board->arrSaveIndexCouple, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(couples(), (Names{"1:1-2:1", "1:2-2:4", "1:3-2:3"}));
}

TEST_F(BoardFixture, PressFeedbackSwellsTheItemAndSettlesBack) {
    build({boardData(2, 4)});
    play();
    pl::GameObject* o = item("1:1")->gameObject();
    press(at("1:1"));
    // The swell is brief, so the largest scale is collected frame by frame; 0.44 is a tenth above
    // the resting 0.4.
    float peak = 0;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        peak = std::max(peak, o->localScale.x);
    }
    EXPECT_GT(peak, 0.44f);
    // No release has been sent, so the item settles on its own while the pointer is still down.
    seconds(0.25);
    EXPECT_NEAR(o->localScale.x, 0.4f, 0.01f);
}

// ---------------------------------------------------------------- judging

const pl::Color kTemplate = content::theme::kLine;

TEST_F(BoardFixture, RightBoardWinsInTheFrameItFillsAndShowsTheWinPanelASecondLater) {
    build({boardData(2, 4)});
    play();
    // Shown by hand first, so that finding it hidden below proves that the win hid it.
    loader->btnSkip->SetActive(true);
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:2,tap 1:3,tap 2:3,tap 1:4");
    // A press without its release: the couple is made and the board judged on the press already.
    press(at("2:4")); // the last couple
    EXPECT_EQ(effect(), "Win");
    EXPECT_TRUE(board->isWin);
    EXPECT_TRUE(loader->isBlockEvent);
    EXPECT_FALSE(loader->btnSkip->activeSelf());
    EXPECT_EQ(loader->particleWin->playCount(), 1);
    for (int q : board->arrSaveIndexCouple) EXPECT_EQ(lineOf(q)->color, kTemplate);
    release();
    // 0.9 s and then 1.05 s lie on either side of the one-second delay, so a panel that opens
    // early fails as well as one that opens late.
    seconds(0.9);
    EXPECT_FALSE(results->panelWin->activeSelf());
    seconds(0.15);
    EXPECT_TRUE(results->panelWin->activeSelf());
    EXPECT_FALSE(results->panelLose->activeSelf());

    // Blocked: a press neither removes nor starts anything.
    tap("1:1");
    // On a board still in play, a tap on the connected 1:1 would have removed its couple and left
    // a line pending.
    EXPECT_EQ(couples().size(), 4u);
    EXPECT_FALSE(board->isClickQuestion);
}

TEST_F(BoardFixture, CrossedBoardLosesWithRedLinesAndStaysPlayable) {
    build({boardData(2, 4)});
    play();
    // Pictures 1 and 2 are crossed and 3 and 4 are right, so one board shows both kinds of line.
    run("tap 1:1,tap 2:2,tap 1:2,tap 2:1,tap 1:3,tap 2:3,tap 1:4,tap 2:4");
    EXPECT_FALSE(board->isWin);
    EXPECT_EQ(effect(), "Lose");
    // Input stays open after a loss, which the redrawing further down depends on.
    EXPECT_FALSE(loader->isBlockEvent);
    // Wrong reads by shape as well as colour: dashed and crossed out; right stays solid.
    auto shaped = [](const pl::LineRenderer* l) { return l->dash > 0 && l->markSize > 0 && l->outline > 0; };
    auto plain = [](const pl::LineRenderer* l) { return l->dash == 0 && l->markSize == 0 && l->outline == 0; };
    for (const char* wrong : {"1:1", "1:2"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(lineOf(item(wrong)->indexCouple)->color, pl::Color::red());
        EXPECT_TRUE(shaped(lineOf(item(wrong)->indexCouple)));
    }
    for (const char* right : {"1:3", "1:4"}) {
        SCOPED_TRACE(right);
        EXPECT_EQ(lineOf(item(right)->indexCouple)->color, kTemplate);
        EXPECT_TRUE(plain(lineOf(item(right)->indexCouple)));
    }
    seconds(1.05);
    EXPECT_TRUE(results->panelLose->activeSelf());
    EXPECT_FALSE(results->panelWin->activeSelf());

    // Drawn right again, the full board is judged afresh and wins.
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:2");
    // Tapping 1:1 frees its wrong couple, and drawing it to 2:1 replaces the other wrong one,
    // which leaves three couples. Only 1:2-2:2 fills the board again, so it is judged once, with
    // every couple right.
    EXPECT_EQ(couples(), (Names{"1:1-2:1", "1:2-2:2", "1:3-2:3", "1:4-2:4"}));
    EXPECT_TRUE(board->isWin);
    EXPECT_EQ(effect(), "Win");
    EXPECT_TRUE(loader->isBlockEvent);
    EXPECT_FALSE(results->panelLose->activeSelf()) << "the loss no longer stands";
    for (int q : board->arrSaveIndexCouple) {
        EXPECT_EQ(lineOf(q)->color, kTemplate);
        EXPECT_TRUE(plain(lineOf(q)));
    }
}

// The loss has already started its one-second wait when the win comes, so the win has to call that
// panel off.
TEST_F(BoardFixture, BoardMendedBeforeTheLosePanelOpensShowsOnlyTheWinPanel) {
    build({boardData(2, 4)});
    play();
    run("tap 1:1,tap 2:2,tap 1:2,tap 2:1,tap 1:3,tap 2:3,tap 1:4,tap 2:4");
    ASSERT_FALSE(board->isWin);
    run("tap 1:1,tap 2:1,tap 1:2,tap 2:2"); // well inside the second the lose panel waits
    ASSERT_TRUE(board->isWin);
    // Long enough for both waits to run out, the loss's and the win's.
    seconds(1.5);
    EXPECT_TRUE(results->panelWin->activeSelf());
    EXPECT_FALSE(results->panelLose->activeSelf()) << "the earlier loss no longer stands";
}

TEST_F(BoardFixture, WrongCoupleDrawnToAMiddleItemReddensBothOfItsLines) {
    build({boardData(3, 3)});
    play();
    // 1:2 -> 2:1 is wrong and drawn to the middle item, whose couple with 3:1 is right.
    run("tap 1:2,tap 2:1,tap 3:1,tap 2:2,tap 1:1,tap 2:2,tap 3:2,tap 1:3,tap 2:3,tap 3:3");
    ASSERT_EQ(couples().size(), 6u);
    EXPECT_FALSE(board->isWin);
    // A middle item has two slots, indexCouple and indexCouple1, one for each of its couples.
    const eventPrefabItem* m = item("2:1");
    EXPECT_EQ(lineOf(m->indexCouple)->color, pl::Color::red());
    EXPECT_EQ(lineOf(m->indexCouple1)->color, pl::Color::red()); // the right one too
    EXPECT_EQ(lineOf(item("1:1")->indexCouple)->color, pl::Color::red());
    // The other wrong couple, 1:1-2:2, was drawn from the middle item to the outer one. It reddens
    // only its own line, so 3:2, joined to the same middle item, keeps the normal colour.
    for (const char* right : {"3:2", "1:3", "3:3"}) {
        const eventPrefabItem* it = item(right);
        // An outer item has a single couple, which may sit in either slot, so the one that is not
        // zero is taken.
        EXPECT_EQ(lineOf(it->indexCouple ? it->indexCouple : it->indexCouple1)->color, kTemplate) << right;
    }
}

TEST_F(BoardFixture, LeavingTheLevelClearsLinesRecordsAndThePendingPanel) {
    build({boardData(2, 4)});
    play();
    // The last tap picks 1:1 up again, so the level is left with three couples and a pending line.
    run("tap 1:1,tap 2:2,tap 1:2,tap 2:1,tap 1:3,tap 2:3,tap 1:4,tap 2:4,tap 1:1");
    loader->reloadLevel(); // within the second before the lose panel
    frames(1);
    EXPECT_EQ(board->parentLine->childCount(), 0u);
    EXPECT_TRUE(board->arrAllCouple.empty());
    // A reset board has isWin set although nothing is drawn, so the flag tells of a win only once
    // the board has been judged.
    EXPECT_TRUE(board->isWin);
    EXPECT_TRUE(board->clickFirst);
    for (eventPrefabItem* it : board->allItems()) {
        EXPECT_FALSE(it->hasCouple() || it->isSelect || it->isTrueCouple1);
        EXPECT_NE(it->idCouple, 0); // dealt again
    }
    // Past the moment when the loss's panel would have opened, so a wait that outlived the reload
    // would show here.
    seconds(1.2);
    EXPECT_FALSE(results->panelLose->activeSelf());
}

} // namespace
} // namespace board_test
