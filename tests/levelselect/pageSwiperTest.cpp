// The page swiper on the real level menu: drags under and over the threshold, the edge pages,
// the arrow buttons, and the content following the finger.
#include "levelselect/pageSwiper.hpp"

#include "LevelMenuFixture.hpp"

namespace {

using namespace levelselect_test;

class SwiperTest : public LevelMenuFixture {
protected:
    int lastPage() const { return pageSwiper::totalPages; }
    void startOn(int page) {
        launchAt(12 * (page - 1)); // the first level of that page is current
        openMenu();
        ASSERT_EQ(pageSwiper::currentPage, page);
    }
};

TEST_F(SwiperTest, AReleaseTurnsThePageFromAFifthOfItsWidthWhenAPageIsThere) {
    launchAt(0);
    ASSERT_GE(levelCount(), 25);
    const int last = (levelCount() + 11) / 12;
    struct Case {
        int from;
        float fraction; // of the page width; positive drags to the left
        int to;
    } cases[] = {
        {1, 0.19f, 1},  {1, 0.2f, 2},   {2, -0.19f, 2}, {2, -0.2f, 1}, {2, 0.5f, 3},
        {1, -0.6f, 1},  // right on the first page
        {last, 0.6f, last}, // left on the last page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.from) + " fraction " + std::to_string(c.fraction));
        startOn(c.from);
        dragBy(-c.fraction * 1080);
        EXPECT_EQ(pageSwiper::currentPage, c.to);
        EXPECT_EQ(textOf(kPanel + "/moveUp/txtPage"), "Page " + std::to_string(c.from)) << "the label waits";
        EXPECT_FLOAT_EQ(swiper().restingPosition().x, restX(c.to));
        seconds(0.6);
        EXPECT_FLOAT_EQ(pagesX(), restX(c.to)) << "settled exactly";
        EXPECT_EQ(textOf(kPanel + "/moveUp/txtPage"), "Page " + std::to_string(c.to));
    }
}

TEST_F(SwiperTest, TheContentFollowsTheFingerFromItsRestingPlace) {
    startOn(2);
    const pl::Vec2 from = areaCentre();
    press(from);
    move({from.x - 150, from.y + 40});
    EXPECT_FLOAT_EQ(pagesX(), restX(2) - 150) << "only the sideways distance moves it, unscaled";
    move({from.x + 90, from.y});
    EXPECT_FLOAT_EQ(pagesX(), restX(2) + 90);
    release();
    seconds(0.6);
    EXPECT_FLOAT_EQ(pagesX(), restX(2));
    EXPECT_EQ(pageSwiper::currentPage, 2);
}

TEST_F(SwiperTest, ArrowsTurnOnePageAndOnlyClickAtTheEdges) {
    startOn(1);
    const std::string pre = kPanel + "/moveUp/btnPre", next = kPanel + "/moveUp/btnNext";
    int clicks = sound().playCount();
    tap(pre);
    EXPECT_EQ(sound().playCount(), clicks + 1);
    EXPECT_EQ(pageSwiper::currentPage, 1);
    EXPECT_FLOAT_EQ(pagesX(), restX(1));
    for (int p = 2; p <= lastPage(); ++p) {
        tap(next);
        seconds(0.6);
        EXPECT_EQ(pageSwiper::currentPage, p);
        EXPECT_FLOAT_EQ(pagesX(), restX(p));
    }
    clicks = sound().playCount();
    tap(next);
    seconds(0.6);
    EXPECT_EQ(sound().playCount(), clicks + 1);
    EXPECT_EQ(pageSwiper::currentPage, lastPage());
    EXPECT_FLOAT_EQ(pagesX(), restX(lastPage()));
    tap(pre);
    seconds(0.6);
    EXPECT_EQ(pageSwiper::currentPage, lastPage() - 1);
    EXPECT_EQ(textOf(kPanel + "/moveUp/txtPage"), "Page " + std::to_string(lastPage() - 1));
}

TEST_F(SwiperTest, TwoQuickTurnsEndOnThePageTwoAwayAndClosingMidMoveRestoresTheBase) {
    startOn(1);
    const std::string next = kPanel + "/moveUp/btnNext";
    tap(next);
    tap(next);
    seconds(0.8);
    EXPECT_EQ(pageSwiper::currentPage, 3);
    EXPECT_FLOAT_EQ(pagesX(), restX(3));
    // Leaving while a movement runs ends it; the next opening starts from the same base.
    tap(kPanel + "/moveUp/btnPre");
    eventAllBtnMenu::instanceEventAllBtnMenu->eventLobbly();
    seconds(0.6);
    EXPECT_FLOAT_EQ(pagesX(), restX(1));
    openMenu();
    EXPECT_EQ(pageSwiper::currentPage, 1);
    EXPECT_FLOAT_EQ(pagesX(), restX(1));
}

} // namespace
