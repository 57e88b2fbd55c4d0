// A player reaching each fixed-slot, memory and hidden-items level through the headless
// driver wins it the way a script author would: the pieces are read from the scene, the
// pointer is driven by driver commands, and the win panel opens a second after the win.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/DriverFixture.hpp"
#include "special/eventPrefabItemBai.hpp"
#include "content/LevelValidator.hpp"
#include "flow/loadLevels.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "special/eventPrefabItemSpecial.hpp"
#include "special/loadLevelSpecialType6.hpp"

namespace {

using nlohmann::json;

class SpecialTypesDriverTest : public testing_support::DriverFixture {
protected:
    // Launches a player whose current level is the one read from `file`, and presses Play.
    void playLevelOf(const std::string& file) {
        std::vector<pl::LevelError> errors;
        const pl::LevelSet set = pl::loadLevelSet(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors);
        int index = -1;
        for (size_t i = 0; i < set.levels.size(); ++i)
            if (set.levels[i].file == file) index = static_cast<int>(i);
        ASSERT_GT(index, 0) << file << " is not in the play order";

        ASSERT_NO_FATAL_FAILURE(launch(3));
        run("clock set 2026-03-14 10:00:00");
        session->store().setInt("levelPlayer", index);
        session->store().setString("timeDailySave", "2026:03:14"); // no calendar opening by itself
        getSetInfoPlayer::loadInfo(&session->store());
        run("seconds 1");
        run("tappath Canvas/panelLobby/btnPlay");
        run("seconds 0.5");
        level = loadLevels::instanceLoadlevel->currentLevel();
        ASSERT_EQ(state()["game"]["level"]["index"], index);
    }

    bool winShown() { return run("where Overlay/panelWin").value("active", false); }
    std::string at(const pl::GameObject* o) const {
        const pl::Vec2 s = session->world().camera().worldToScreen(o->position());
        return std::to_string(s.x) + " " + std::to_string(s.y);
    }
    // The last moves of a win: the panel waits a second, then opens.
    void expectWinPanelAfterASecond() {
        run("seconds 0.8");
        EXPECT_FALSE(winShown());
        run("seconds 0.3");
        EXPECT_TRUE(winShown());
    }

    pl::GameObject* level = nullptr;
};

TEST_F(SpecialTypesDriverTest, FixedSlotLevelsAreWonByDraggingEachAnswerOntoItsSlot) {
    for (const char* file : {"special3a.json", "special4a.json"}) {
        SCOPED_TRACE(file);
        playLevelOf(file);
        pl::GameObject* answers = level->find("answers");
        ASSERT_NE(answers, nullptr);
        for (pl::GameObject* a : answers->children()) {
            EXPECT_FALSE(winShown());
            auto* item = a->getComponent<eventPrefabItemSpecial>();
            ASSERT_TRUE(item && item->slotOfItem);
            run("drag " + at(a) + " " + at(item->slotOfItem) + " 10");
            EXPECT_EQ(a->position().x, item->slotOfItem->position().x) << "snapped onto its slot";
        }
        expectWinPanelAfterASecond();
        TearDown();
    }
}

TEST_F(SpecialTypesDriverTest, MemoryLevelIsWonByTurningEveryPair) {
    playLevelOf("special5a.json");
    pl::GameObject* cards = level->find("cards");
    ASSERT_NE(cards, nullptr);
    std::map<int, std::vector<pl::GameObject*>> byId;
    for (pl::GameObject* c : cards->children()) byId[c->getComponent<eventPrefabItemBai>()->idItem].push_back(c);
    ASSERT_EQ(byId.size(), 6u);
    // A wrong pair first: both turn back and the level goes on.
    run("tap " + at(byId[1][0]));
    run("tap " + at(byId[2][0]));
    run("seconds 0.7");
    EXPECT_FALSE(byId[1][0]->child(0)->activeSelf());
    for (auto& [id, pair] : byId) {
        EXPECT_FALSE(winShown());
        run("tap " + at(pair[0]));
        run("tap " + at(pair[1]));
    }
    expectWinPanelAfterASecond();
    EXPECT_EQ(std::stoi(state()["stored"]["isTutorialType5"].get<std::string>()), 1);
}

TEST_F(SpecialTypesDriverTest, HiddenItemsLevelIsWonByFindingEnoughItems) {
    playLevelOf("special6d.json"); // finds fewer than it hides
    pl::GameObject* items = level->find("items");
    ASSERT_NE(items, nullptr);
    const int goal = items->getComponent<loadLevelSpecialType6>()->countItemFinish;
    ASSERT_LT(goal, static_cast<int>(items->childCount()));
    pl::GameObject* decoy = level->find("covers/decoy1");
    ASSERT_NE(decoy, nullptr);
    run("tap " + at(decoy));
    for (int i = 0; i < goal; ++i) {
        EXPECT_FALSE(winShown());
        // The tap lands on the cover the item hides in.
        run("tap " + at(level->find("covers/cover" + std::to_string(i + 1))));
        EXPECT_TRUE(items->child(i)->getComponent<pl::SpriteRenderer>()->enabled);
    }
    expectWinPanelAfterASecond();
}

} // namespace
