// The level loader and the controls every level shares.
#include "loadLevels.hpp"

#include <algorithm>

#include "flow/BoardHints.hpp"
#include "flow/hideShowPanel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/ReplayMode.hpp"
#include "shell/showAllPanelMenu.hpp"

// Opens one level of the container and switches the others off, taking the index from the player
// record or, in a replay, from the page view. Start publishes the loader and joins the hint and
// level-kind events, and OnDestroy leaves them. Hint requests reach the board through BoardHints,
// and a player's request costs nothing when the published board reports that it has nothing to
// show.
loadLevels* loadLevels::instanceLoadlevel = nullptr;

namespace {
const char* const kSpecialTag = "LevelSpecial";

void setInteractable(pl::GameObject* o, bool on) {
    if (auto* b = o ? o->getComponent<pl::Button>() : nullptr) b->interactable = on;
}

void showHint() {
    if (BoardHints::published) BoardHints::published->showOneHint();
}

// A board with no pair left to show (complete, or won a moment ago) must not take a hint
// for nothing.
bool nothingToShow() { return BoardHints::published && BoardHints::published->hasNothingToShow(); }
} // namespace

void loadLevels::Awake() {
    world().resetOnTeardown(instanceLoadlevel);
    world().resetOnTeardown(LevelPlay::published);
}

void loadLevels::Start() {
    instanceLoadlevel = this;
    published = this;
    getSetInfoPlayer::levelCount = [this] { return allLevel; };
    joinHints_ = getSetInfoPlayer::hintsChanged.join([this] { refreshCountHint(); });
    refreshCountHint();
    joinNormal_ = activeLevelNormal.join([this] { ActiveLevelNormal(); });
    joinSpecial_ = activeLevelSpecial.join([this] { ActiveLevelSpecial(); });
}

// The joined callbacks and levelCount capture this, so they have to go before the loader does.
void loadLevels::OnDestroy() {
    getSetInfoPlayer::hintsChanged.leave(joinHints_);
    getSetInfoPlayer::levelCount = nullptr;
    activeLevelNormal.leave(joinNormal_);
    activeLevelSpecial.leave(joinSpecial_);
}

void loadLevels::refreshCountHint() {
    if (txtCountHint) txtCountHint->text = std::to_string(getSetInfoPlayer::countHintShown());
}

void loadLevels::loadGameLevels() {
    refreshCountHint();
    if (!posLevelNormal) return;
    const size_t children = posLevelNormal->childCount();
    // Stored or advanced indices can point past the levels; play the nearest real one.
    const int playable = static_cast<int>(allLevel > 0 ? std::min<size_t>(allLevel, children) : children);
    const bool replay = ReplayMode::isPlayFromPageView;
    const int wanted = replay ? ReplayMode::levelFromPageView : getSetInfoPlayer::levelPlayer;
    // With 30 playable levels a stored index of 30 plays index 29, and a negative one plays 0.
    // With none, clamp would get an upper bound below its lower one, so the index is left as it
    // is.
    const int index = playable > 0 ? std::clamp(wanted, 0, playable - 1) : wanted;
    for (size_t i = 0; i < children; ++i) {
        pl::GameObject* level = posLevelNormal->child(i);
        if (static_cast<int>(i) != index) {
            level->SetActive(false);
            continue;
        }
        // Set before the activation, so code that runs while the level is being enabled already
        // gets it from currentLevel.
        levelNow = level;
        if (prepareLevel) prepareLevel(level);
        level->SetActive(true);
        // The first level leaves the button to its tutorial.
        if (!replay && level->tag != kSpecialTag && index != 0) setInteractable(btnHint, true);
    }
    // Widened before the addition, so that even the largest int cannot overflow; index 0 reads
    // "LEVEL 1".
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(static_cast<long long>(index) + 1);
}

void loadLevels::outGamePlay() {
    if (posLevelNormal)
        for (pl::GameObject* level : posLevelNormal->children()) level->SetActive(false);
    if (handTutorial) handTutorial->SetActive(false);
    if (lineTutorial) lineTutorial->SetActive(false);
}

void loadLevels::reloadLevel() {
    if (!levelNow) return;
    // Switching the level off and on reruns its enabling code; prepareLevel is not called again.
    levelNow->SetActive(false);
    levelNow->SetActive(true);
}

// With isHintFirst the hint is free and countHint stays untouched. Otherwise it takes a count of
// at least 1 and no win panel in view. When that fails, or no game is being played, control falls
// through to noHintToUse.
void loadLevels::hintGame(bool isHintFirst) {
    showAllPanelMenu* panels = showAllPanelMenu::instanceShowAllPanelMenu;
    if (panels && panels->isPlayingGame) {
        if (isHintFirst) {
            if (!nothingToShow()) showHint();
            return;
        }
        hideShowPanel* results = hideShowPanel::instanceHideShowPanel;
        const bool winShowing = results && results->panelWin && results->panelWin->activeInHierarchy();
        if (getSetInfoPlayer::countHint >= 1 && !winShowing) {
            if (nothingToShow()) return;
            showHint();
            getSetInfoPlayer::setInt("countHint", getSetInfoPlayer::countHint - 1, getSetInfoPlayer::countHint);
            refreshCountHint();
            return;
        }
    }
    noHintToUse.raise();
}

void loadLevels::ActiveUIHint() {
    // A skip paid by video sets this block and hides btnSkip; both are undone here.
    isBlockEvent = false;
    if (btnSkip) btnSkip->SetActive(true);
}

void loadLevels::ActiveLevelNormal() {
    if (btnHint) btnHint->SetActive(true);
}

void loadLevels::ActiveLevelSpecial() {
    if (btnHint) btnHint->SetActive(false);
}
