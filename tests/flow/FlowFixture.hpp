// The real scene with a player record seeded in the store, the gameplay screen open and
// network B alone serving short videos that close by themselves once earned. Wins are made
// the way every winner makes them: the win stored, then the win panel is switched on.
#pragma once
#include <string>
#include <vector>

#include "../support/BoardColumns.hpp"
#include "../support/GameFixture.hpp"
#include "ads/AdsManager.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "content/LevelValidator.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "flow/panelWin.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/ui/Image.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "shell/eventAllBtnMenu.hpp"

namespace flow_test {

inline const std::string kWin = "Overlay/panelWin";
inline const std::string kCard = kWin + "/zoomWin/card";
inline const std::string kNext = kCard + "/btnNext";
inline const std::string kGetIQ = kCard + "/btnGetIQ";
inline const std::string kPopup = kWin + "/panelRankUp/popupRankUp";
inline const std::string kLose = "Overlay/panelLose";
inline const std::string kSkip = "Canvas/panelGamePlay/hud/btnSkip";

// The last level of the authored set, however many special levels sit among the boards.
inline int lastLevelIndex() {
    std::vector<pl::LevelError> errors;
    return static_cast<int>(pl::loadLevelSet(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors).levels.size()) - 1;
}

class FlowFixture : public testing_support::GameFixture {
protected:
    // Seeds the record, launches and opens the gameplay screen on the current level.
    void start(int level, int exp = 0, int rank = 0, int hints = 0) {
        store->setString("timeDailySave", "2026:03:14"); // no daily gift opening by itself
        store->setInt("levelPlayer", level);
        store->setInt("expPlayer", exp);
        store->setInt("rankNow", rank);
        store->setInt("countHint", hints);
        launch();
        ASSERT_NE(table(), nullptr);
        ASSERT_EQ(table()->expMin, 10) << "the cases below are written for the authored rank table";
        b = world->service<pl::AdNetworkB>();
        ASSERT_NE(b, nullptr);
        b->settings = {true, false, pl::AdOutcome::Complete};
        world->service<pl::AdNetworkA>()->setFill(false); // whatever the machine's config says
        b->videoSeconds = 0.2f;
        eventAllBtnMenu::instanceEventAllBtnMenu->eventBtnStartGame();
        frames(2);
    }
    void winNow() {
        getSetInfoPlayer::winLevel();
        hideShowPanel::instanceHideShowPanel->showHidePanelWin(true);
    }
    // The two columns of the board in play, each sorted by picture id.
    std::vector<eventPrefabItem*> column(int index) const { return testing_support::boardColumn(index); }
    void tapItem(eventPrefabItem* it) { tapAt(worldToScreen(it->gameObject()->position())); }
    // Joins item k of the first column with item k + shift of the second, by taps.
    void drawBoard(int shift) {
        const auto left = column(1), right = column(2);
        ASSERT_EQ(left.size(), right.size());
        for (size_t k = 0; k < left.size(); ++k) {
            tapItem(left[k]);
            tapItem(right[(k + shift) % right.size()]);
        }
    }
    // Long enough for any video of these tests to be watched, closed and paid.
    void watchVideo() { seconds(1.5); }

    infoDetailRank* table() const { return infoDetailRank::instanceInfoDeailRank; }
    loadLevels& loader() const { return *loadLevels::instanceLoadlevel; }
    panelWin& win() const { return *obj(kWin)->getComponent<panelWin>(); }
    bool shown(const std::string& path) const {
        pl::GameObject* o = obj(path);
        return o && o->activeInHierarchy();
    }
    float fillOf(const std::string& path) const { return obj(path)->getComponent<pl::Image>()->fillAmount(); }
    int activeLevel() const {
        for (size_t i = 0; i < loader().posLevelNormal->childCount(); ++i)
            if (loader().posLevelNormal->child(i)->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    bool videoPlaying() const { return b->overlay && b->overlay->playing(); }

    pl::AdNetworkB* b = nullptr;
};

} // namespace flow_test
