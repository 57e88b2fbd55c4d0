// Builds the whole authored scene of the game into a world, ready for load().
#pragma once
#include <memory>
#include <string>

#include "content/GameData.hpp"
#include "platform/scene/World.hpp"

namespace content {

struct LevelSet;

// Builds every panel, level and manager from checked content. Returns false (with the reason
// in `error`) when the scene cannot be put together.
bool buildScene(pl::World& world, std::shared_ptr<const GameData> data, std::string& error);
// Loads the content of assetsDir first; every broken rule of it, one per line, in `error`.
bool buildScene(pl::World& world, const std::string& assetsDir, std::string& error);

// The builders of the parts of the scene, each in its own file; buildScene calls them. The
// panels hidden at start publish their root at once and fill it on its first show
// (GameObject::buildOnFirstShow), tuning it then.
struct SceneRefs;
void buildNormalLevels(SceneRefs& refs); // levels of the container from the level files
void buildAds(SceneRefs& refs);          // the rewarded-video broker
void buildResultPanels(SceneRefs& refs); // win, lose and rank-up panels and their switch
// The level menu and the pause panel, tuned by levelselect.json. The pause panel goes over
// the gameplay screen, whose pause button opens it; false when that screen is missing.
pl::GameObject* buildLevelMenu(SceneRefs& refs);
bool buildPause(SceneRefs& refs, std::string& error);
pl::GameObject* buildSettings(SceneRefs& refs); // the sound switches and the store page
// The online-time gift (lobby button, popup) and the shop, from rewards.json.
void buildOnlineGift(SceneRefs& refs);
void buildShop(SceneRefs& refs);
// The daily calendar panel, from daily.json.
pl::GameObject* buildDaily(SceneRefs& refs);
void buildNotice(SceneRefs& refs); // the reward notice popup
// The timing, scales and angles of the animated behaviours, from tuning.json, set on every
// instance once the scene is built; applyTuningTo does the same for a part made on first show.
void applyTuning(SceneRefs& refs);
void applyTuningTo(const GameData& data, pl::GameObject& root);

} // namespace content
