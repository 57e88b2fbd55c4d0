// What the scene builders share while they put the scene together: the world, the canvases,
// the level set, and the authored objects each builder publishes by name for the others.
#pragma once
#include <map>
#include <string>

#include "GameData.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace content {

struct SceneRefs {
    pl::World& world;
    const GameData& data; // outlives the world: builders may keep pointers into it
    pl::GameObject* canvas = nullptr;  // the menus (canvas order 0)
    pl::GameObject* overlay = nullptr; // popups, shop and video overlays (canvas order 100)
    // Published by the shell's builder (SceneBuilder.cpp), for the others:
    //   "GameManagers"  the object of the run-long managers; "loader" and "hideShowPanel"
    //                   name the same object (getComponent<loadLevels>, <hideShowPanel>)
    //   "panelLobby", "panelGamePlay", "panelMenuDaily", "panelMenuLevel",
    //   "panelMenuSetting", "panelMenuShop"  the menu panels and the shop
    //   "levelContainer" the loader's container, a child of panelGamePlay at the world
    //                   origin; buildNormalLevels adds the levels to it
    //   "hud"           the gameplay panel's controls layer (canvas order 0)
    //   "btnPause", "btnHint", "btnSkip", "handTutorial", "lineTutorial", "particleWin"
    // buildResultPanels runs last and sets hideShowPanel's panels.
    std::map<std::string, pl::GameObject*> named;

    void put(const std::string& name, pl::GameObject* o) { named[name] = o; }
    // Null (and a log line) when no builder published the name.
    pl::GameObject* get(const std::string& name) const;
};

} // namespace content
