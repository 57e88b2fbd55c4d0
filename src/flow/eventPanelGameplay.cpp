// Pause button and skip by video.
#include "eventPanelGameplay.hpp"

#include "ads/AdsManager.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/ui/Button.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

namespace {
bool shown(pl::GameObject* o) { return o && o->activeInHierarchy(); }
} // namespace

void eventPanelGameplay::OnEnable() {
    if (btnPause) btnPause->SetActive(true);
    joinAds_ = AdsManager::OnRewardVideoClosed.join([this] { finishAds(); });
}

void eventPanelGameplay::OnDisable() {
    AdsManager::OnRewardVideoClosed.leave(joinAds_);
    joinAds_ = 0;
}

void eventPanelGameplay::eventSkipLevel() {
    indexAds = 1;
    skipLevel_ = loadLevels::instanceLoadlevel ? loadLevels::instanceLoadlevel->currentLevel() : nullptr;
    if (AdsManager::instance) AdsManager::instance->ShowRewardVideo();
}

void eventPanelGameplay::finishAds() {
    if (indexAds != 1) return;
    indexAds = 0;
    loadLevels* loader = loadLevels::instanceLoadlevel;
    hideShowPanel* panels = hideShowPanel::instanceHideShowPanel;
    // A skip asked for earlier that pays only once the level is already decided would win
    // it a second time; the level's own result stands.
    if ((loader && loader->isBlockEvent) || (panels && (shown(panels->panelWin) || shown(panels->panelLose)))) {
        pl::Log::info("skip reward after the level was decided: ignored");
        return;
    }
    // Nor does it skip a later level that the player never asked to skip.
    if (loader && loader->currentLevel() != skipLevel_) {
        pl::Log::info("skip reward for an earlier level: ignored");
        return;
    }
    if (loader && loader->btnHint)
        if (auto* b = loader->btnHint->getComponent<pl::Button>()) b->interactable = true;
    if (loader && loader->btnSkip) loader->btnSkip->SetActive(false);
    if (loader) loader->isBlockEvent = true;
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::win);
    pl::Log::info("WIN");
    getSetInfoPlayer::winLevel();
    if (loader && loader->particleWin) loader->particleWin->Play();
    StartCoroutine(waitShowPanel());
}

pl::Task eventPanelGameplay::waitShowPanel() {
    co_await pl::seconds(delayPanel);
    if (hideShowPanel* panels = hideShowPanel::instanceHideShowPanel; panels && panels->panelWin)
        panels->panelWin->SetActive(true);
}
