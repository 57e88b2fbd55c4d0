// The delayed Next button: visible 0.8 s after its panel opens, clickable 1.9 s after, and
// back to hidden, disabled and scale 0 for every later showing.
#include "flow/eventBtnNext.hpp"

#include "FlowFixture.hpp"

namespace {

using namespace flow_test;

class EventBtnNextTest : public FlowFixture {};

TEST_F(EventBtnNextTest, TapsCountOnlyFromOnePointNineSecondsOfEachShowing) {
    start(3);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        winNow();
        pl::Button* next = obj(kNext)->getComponent<pl::Button>();
        seconds(0.75);
        EXPECT_FLOAT_EQ(obj(kNext)->localScale.x, 0.0f) << "not yet visible";
        seconds(0.2);
        EXPECT_GT(obj(kNext)->localScale.x, 0.0f) << "zooming in";
        seconds(0.5); // 1.45 s in
        const int clicks = next->clicks;
        tap(kNext);
        EXPECT_EQ(next->clicks, clicks);
        EXPECT_TRUE(shown(kWin));
        seconds(0.5); // past 1.9 s
        tap(kNext);
        EXPECT_EQ(next->clicks, clicks + 1);
        EXPECT_FALSE(shown(kWin));
        EXPECT_FALSE(obj(kNext)->activeSelf()) << "a hidden Next switches itself off";
        EXPECT_FALSE(next->enabled);
        seconds(0.5);
        EXPECT_FLOAT_EQ(obj(kNext)->localScale.x, 0.0f);
    }
}

} // namespace
