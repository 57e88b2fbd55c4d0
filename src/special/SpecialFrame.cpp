// The shared frame of the special levels: loader hand-offs, tutorial hand, flags and win.
#include "SpecialFrame.hpp"

#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/StoreTransaction.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

namespace special {

void announceActive() {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (!loader) return;
    loader->activeLevelSpecial.raise();
    loader->ActiveUIHint();
}

// Without a loader nothing is blocked, so items can still be dragged.
bool inputBlocked() {
    const loadLevels* loader = loadLevels::instanceLoadlevel;
    return loader && loader->isBlockEvent;
}

void showHand(pl::Vec3 from, pl::Vec3 to, float seconds) {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    pl::GameObject* hand = loader ? loader->handTutorial : nullptr;
    if (!hand) return;
    // An earlier loop never ends by itself and would go on moving the hand beside the new one, so
    // it is killed first.
    hand->world().tweens().kill(hand);
    hand->SetActive(true);
    // Placed before the tween is made, so that the swing starts at from.
    hand->setPosition(from);
    hand->world().tweens().moveLocal(hand, to, seconds).setEase(pl::Ease::Linear).setLoops(-1, pl::LoopType::Yoyo);
}

void hideHand() {
    loadLevels* loader = loadLevels::instanceLoadlevel;
    pl::GameObject* hand = loader ? loader->handTutorial : nullptr;
    if (!hand) return;
    hand->SetActive(false);
    hand->world().tweens().kill(hand);
}

// Only a flag still at 0 is written, so later wins of the same type cost no further write.
void setTutorialDone(const std::string& key, int& flag) {
    if (flag == 0) getSetInfoPlayer::setInt(key, 1, flag);
}

void winSequence(const std::string& tutorialKey, int* tutorialFlag) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::win);
    loadLevels* loader = loadLevels::instanceLoadlevel;
    if (loader && loader->particleWin) loader->particleWin->Play(true);
    // The tutorial is done with the win that finished it, in the same save.
    pl::StoreTransaction save(getSetInfoPlayer::store());
    // The award and the flag both have to be written before commit. Saved separately, the store
    // could end up holding a win whose tutorial still counts as not done.
    getSetInfoPlayer::winLevel();
    if (tutorialFlag) setTutorialDone(tutorialKey, *tutorialFlag);
    save.commit();
}

// The type 1 level calls this from waitWin, after winDelay, so the sound and particles of
// winSequence get their time before the panel covers the level.
void openWinPanel() {
    hideShowPanel* panels = hideShowPanel::instanceHideShowPanel;
    if (panels && panels->panelWin) panels->panelWin->SetActive(true);
}

} // namespace special
