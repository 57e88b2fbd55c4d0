// Builds the whole authored scene of the game into a world, ready for load().
#pragma once
#include <string>

#include "platform/scene/World.hpp"

namespace content {

struct LevelSet;

// Builds every panel, level and manager. Returns false (with the reason in `error`) when the
// content cannot be used, for example a level file that breaks a rule.
bool buildScene(pl::World& world, const std::string& assetsDir, std::string& error);

// The builders of the parts of the scene, each in its own file; buildScene calls them.
struct SceneRefs;
void buildNormalLevels(SceneRefs& refs); // levels of the container from the level files
void buildAds(SceneRefs& refs);          // the rewarded-video broker
void buildResultPanels(SceneRefs& refs); // win, lose and rank-up panels and their switch
// The level menu and the pause panel, tuned by assets/levelselect.json: null or false (with
// the reason in `error`) when that file breaks a rule. The pause panel goes over the gameplay
// screen, whose pause button opens it.
pl::GameObject* buildLevelMenu(SceneRefs& refs, std::string& error);
bool buildPause(SceneRefs& refs, std::string& error);
pl::GameObject* buildSettings(SceneRefs& refs); // the sound switches and the store page
// The online-time gift (lobby button, popup) and the shop, from assets/rewards.json; false
// (with the reason in `error`) when that file breaks a rule.
bool buildOnlineGift(SceneRefs& refs, std::string& error);
bool buildShop(SceneRefs& refs, std::string& error);
// The daily calendar panel, from assets/daily.json; null (with the reason in `error`) when
// that file breaks a rule.
pl::GameObject* buildDaily(SceneRefs& refs, std::string& error);
void buildNotice(SceneRefs& refs); // the reward notice popup
// The timing, scales and angles of the animated behaviours, from assets/tuning.json, set on
// every instance once the scene is built; false (with the reason in `error`) when that file
// breaks a rule.
bool applyTuning(SceneRefs& refs, std::string& error);

} // namespace content
