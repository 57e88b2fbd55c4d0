// The game's part of the driver's state answer: the player record, replay mode, the shown
// menu panel and the level in play.
#include "GameState.hpp"

#include "flow/loadLevels.hpp"
#include "platform/ui/Button.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"
#include "progress/ReplayMode.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace app {

// Gathers the game's own state into one JSON object for the driver. The record and replay parts
// are read from static members and are present in each answer. The rank, panel and level parts
// hang on instance pointers, and their keys are left out when the pointer is null. So a missing
// panel key means there is no menu object, while a null value means that the object exists and no
// panel is active.
nlohmann::json gameStateJson(pl::World& world) {
    nlohmann::json j;
    using P = getSetInfoPlayer;
    j["record"] = {{"levelPlayer", P::levelPlayer},         {"expPlayer", P::expPlayer},
                   {"rankNow", P::rankNow},                 {"countHint", P::countHint},
                   {"isTutorialType1", P::isTutorialType1}, {"isTutorialType2", P::isTutorialType2},
                   {"isTutorialType3", P::isTutorialType3}, {"isTutorialType4", P::isTutorialType4},
                   {"isTutorialType5", P::isTutorialType5}, {"isMuteSound", P::isMuteSound},
                   {"isMuteMusic", P::isMuteMusic},         {"hintPlus", P::hintPlus},
                   {"expAddX2", P::expAddX2}};
    j["replay"] = {{"isPlayFromPageView", ReplayMode::isPlayFromPageView},
                   {"levelFromPageView", ReplayMode::levelFromPageView}};
    if (auto* ranks = infoDetailRank::instanceInfoDeailRank)
        j["rank"] = {{"name", ranks->nameOf(P::rankNow)}, {"icon", ranks->spriteOf(P::rankNow)}};
    if (auto* panels = showAllPanelMenu::instanceShowAllPanelMenu) {
        nlohmann::json shown = nullptr;
        // The loop doesn't stop at a hit: with panels 1 and 3 both active, 3 is reported. Empty
        // slots are skipped but keep their index.
        for (size_t i = 0; i < panels->allPanelMenu.size(); ++i)
            if (panels->allPanelMenu[i] && panels->allPanelMenu[i]->activeSelf()) shown = static_cast<int>(i);
        j["panel"] = shown;
        j["isPlayingGame"] = panels->isPlayingGame;
    }
    if (auto* loader = loadLevels::instanceLoadlevel) {
        nlohmann::json level = nullptr;
        // As with the panels, the last active child wins. The test covers the parents too, so a
        // level under a hidden parent leaves the value null.
        if (loader->posLevelNormal)
            for (size_t i = 0; i < loader->posLevelNormal->childCount(); ++i) {
                pl::GameObject* c = loader->posLevelNormal->child(i);
                if (c->activeInHierarchy()) level = {{"index", static_cast<int>(i)}, {"name", c->name()},
                                                      {"special", c->tag == "LevelSpecial"}};
            }
        j["level"] = level;
        j["allLevel"] = loader->allLevel;
        j["isBlockEvent"] = loader->isBlockEvent;
        // hint stays null when the button object or its Button component is absent, and
        // interactable is then reported as false.
        auto* hint = loader->btnHint ? loader->btnHint->getComponent<pl::Button>() : nullptr;
        j["hintButton"] = {{"shown", loader->btnHint && loader->btnHint->activeSelf()},
                           {"interactable", hint && hint->interactable}};
        j["skipShown"] = loader->btnSkip && loader->btnSkip->activeSelf();
    }
    j["board"] = boardStateJson(world);
    return j;
}

} // namespace app
