// The page dots on the real level menu: one per page, all between the arrows and apart from
// each other however many pages the level list makes.
#include "levelselect/pageSwiper.hpp"

#include "LevelMenuFixture.hpp"
#include "platform/ui/UIElement.hpp"

namespace {

using namespace levelselect_test;

class PageDotsTest : public LevelMenuFixture {};

pl::Bounds rectOf(pl::GameObject* o) { return o->getComponent<pl::UIElement>()->screenRect(); }

TEST_F(PageDotsTest, EveryDotSitsBetweenTheArrowsWithoutTouchingItsNeighbour) {
    launchAt(0);
    openMenu();
    seconds(0.2f);
    pl::GameObject* dots = obj(kPanel + "/moveUp/pageDots");
    ASSERT_NE(dots, nullptr);
    ASSERT_GE(pageSwiper::totalPages, 15) << "the case is written for a list too long for the fixed spacing";
    ASSERT_EQ(static_cast<int>(dots->childCount()), pageSwiper::totalPages);
    const pl::Bounds pre = rectOf(obj(kPanel + "/moveUp/btnPre"));
    const pl::Bounds next = rectOf(obj(kPanel + "/moveUp/btnNext"));
    float lastRight = -1e9f;
    for (size_t i = 0; i < dots->childCount(); ++i) {
        SCOPED_TRACE("dot " + std::to_string(i + 1));
        const pl::Bounds r = rectOf(dots->child(i));
        EXPECT_GT(r.min().x, pre.max().x);
        EXPECT_LT(r.max().x, next.min().x);
        EXPECT_GT(r.min().x, lastRight);
        lastRight = r.max().x;
    }
}

} // namespace
