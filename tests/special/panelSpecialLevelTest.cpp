// The special-level panel on the real scene: the level's corner button opens it, Restart
// builds the puzzle anew and closes it, Close only closes it.
#include <gtest/gtest.h>

#include "content/LevelValidator.hpp"
#include "flow/loadLevels.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType1.hpp"
#include "../support/GameFixture.hpp"

namespace {

// Starts the whole game at the first sorting level, drives it through screen taps and drags, and
// reads the puzzle and the panel between steps. playFirstSortingLevel must run first: it stores
// the progress, launches, enters play and fills levelPath, on which the later button paths are
// built. placed() counts the items dropped into slots and so shows whether a button left the
// puzzle alone or rebuilt it.
class PanelSpecialLevelTest : public testing_support::GameFixture {
protected:
    std::string levelPath;

    void playFirstSortingLevel() {
        std::vector<pl::LevelError> errors;
        const auto set = pl::loadLevelSet(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors);
        int index = -1;
        for (size_t i = 0; i < set.levels.size() && index < 0; ++i)
            if (set.levels[i].kind == pl::LevelKind::Special && set.levels[i].special.type == 1)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << "the play order holds a sorting level";
        // Written before launch, so the game starts at this level and with the tutorial of this
        // type already done.
        store->setInt("levelPlayer", index);
        store->setInt("isTutorialType1", 1);
        launch();
        if (obj("Canvas/panelMenuDaily")->activeSelf()) tap("Canvas/panelMenuDaily/btnBack");
        tap("Canvas/panelLobby/btnPlay");
        seconds(0.5);
        levelPath = "Canvas/panelGamePlay/levelContainer/level" + std::to_string(index + 1);
    }
    loadLevelSpecialType1* sorter() const { return loadLevelSpecialType1::instanceLoadLevelSpecial; }
    bool panelShown() const { return obj("Overlay/panelLevelSpecial")->activeSelf(); }
    size_t placed() const {
        size_t n = 0;
        // A slot keeps one child of its own, so a slot with two children adds 1 and an untouched
        // one adds 0.
        for (auto* slot : sorter()->slotSpecial) n += slot->childCount() - 1;
        return n;
    }
};

TEST_F(PanelSpecialLevelTest, RestartBuildsThePuzzleAnewAndCloseOnlyCloses) {
    playFirstSortingLevel();
    ASSERT_NE(sorter(), nullptr);
    // One right drop, through the screen.
    pl::GameObject* a = sorter()->itemSpecialAnw;
    const auto* item = a->getComponent<eventPrefabItemSpecial>();
    press(worldToScreen(a->position()));
    move(worldToScreen(item->slotOfItem->position() + pl::Vec3{4, 0, 0}));
    release();
    ASSERT_EQ(placed(), 1u);

    tap(levelPath + "/btnRestart");
    EXPECT_TRUE(panelShown());
    tap("Overlay/panelLevelSpecial/card/btnClose");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(placed(), 1u) << "closing changes nothing";

    // The puzzle still holds its one placed item here, so the drop to 0 below comes from Restart.
    tap(levelPath + "/btnRestart");
    tap("Overlay/panelLevelSpecial/card/btnRestart");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(placed(), 0u);
    EXPECT_EQ(sorter()->arrIndexSelected.size(), sorter()->slotSpecial.size() + 1) << "fresh questions, one answer";
    EXPECT_TRUE(obj(levelPath)->activeInHierarchy());
}

} // namespace
