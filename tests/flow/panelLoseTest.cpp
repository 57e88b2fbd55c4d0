// The lose panel on the real scene: what it shows, and that replay changes nothing stored.
#include "flow/panelLose.hpp"

#include "FlowFixture.hpp"

namespace {

using namespace flow_test;

class PanelLoseTest : public FlowFixture {};

TEST_F(PanelLoseTest, ShowsTheRecordAsItStandsAndReplaysTheSameLevel) {
    struct Case {
        const char* name;
        int level, exp, rank;
        float fill;
        const char* text;
    } cases[] = {
        {"stored experience above 100", 6, 105, 2, 1.0f, "105 %"},
        {"mid bar", 3, 40, 0, 0.4f, "40 %"},
        {"the last level", 29, 0, 5, 0.0f, "0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        store = pl::KeyValueStore::openInMemory();
        start(c.level, c.exp, c.rank, 2);
        const auto keys = store->keys();
        hideShowPanel::instanceHideShowPanel->showHidePanelLose(true);
        seconds(1);
        EXPECT_FLOAT_EQ(fillOf(kLose + "/zoomLose/card/barExp/imageExp"), c.fill);
        EXPECT_EQ(textOf(kLose + "/zoomLose/card/barExp/txtExp"), c.text);
        EXPECT_EQ(textOf(kLose + "/zoomLose/card/nameRank"), table()->nameOf(c.rank));
        EXPECT_EQ(obj(kLose + "/zoomLose/card/iconRank")->getComponent<pl::Image>()->sprite, table()->spriteOf(c.rank));
        EXPECT_FLOAT_EQ(obj(kLose + "/zoomLose")->localScale.x, 1.0f);

        tap(kLose + "/zoomLose/card/btnReplay");
        EXPECT_FALSE(shown(kLose));
        EXPECT_EQ(activeLevel(), c.level);
        EXPECT_FLOAT_EQ(obj(kLose + "/zoomLose")->localScale.x, 0.1f);
        EXPECT_EQ(store->keys(), keys);
        EXPECT_EQ(store->getInt("levelPlayer"), c.level);
        EXPECT_EQ(store->getInt("expPlayer"), c.exp);
        EXPECT_EQ(store->getInt("rankNow"), c.rank);
        EXPECT_EQ(store->getInt("countHint"), 2);
    }
}

} // namespace
