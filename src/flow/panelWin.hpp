// The win panel: shows the rank, runs the experience bar from the old value to the new one,
// turns a full bar into a rank-up popup that pays hints, offers the experience video on
// every third level and leads on to the next level. It all starts when the panel opens.
#pragma once
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Task.hpp"
#include "platform/ui/Text.hpp"

class hightLightStar;

class panelWin : public pl::Component {
public:
    pl::GameObject* zoomWin = nullptr;
    pl::Image* imageExp = nullptr; // fill = experience / 100
    pl::Text* txtExp = nullptr;
    pl::Text* txtNameRank = nullptr;
    pl::Image* imgIconRank = nullptr;
    pl::GameObject* objPlusHint = nullptr;
    pl::Text* txtPlusHint = nullptr;
    pl::GameObject* btnNext = nullptr;
    pl::GameObject* btnGetIQ = nullptr;
    // The offer's way out, shown only where it would otherwise be a dead end.
    pl::GameObject* btnNoThanks = nullptr;
    pl::GameObject* panelRankUp = nullptr;
    pl::GameObject* popupRankUp = nullptr;
    pl::Text* txtNoti = nullptr;
    pl::Image* iconPopupRankUp = nullptr;
    pl::Text* txtNameRankPopup = nullptr;
    pl::Text* txtStarRankUp = nullptr;
    pl::Button* btnOkRankUp = nullptr;
    pl::GameObject* startHightLight = nullptr;
    hightLightStar* hight = nullptr;

    // Set from tuning.json ("panelWin").
    float timeZoomIn{};  // s
    double delayBar{};  // s before the bar runs
    float speedBar{};  // fill per second with waitTime 1
    float timePopupIn{};  // s
    double delayHighlight{};  // s
    double delayPopupOut{};  // s
    float timePopupOut{};  // s
    double delayPanelOut{};  // s
    float scaleClosedZoom{};  // while the panel is shut

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void eventNextLevel();
    void giveIQ();
    void eventGiveRankUp();
    void x2eventGiveRankUp();
    void finishAds();
    void showGetIQ(bool isShow);

    // The pending video request: 0 none, 1 experience bonus, 2 rank-up doubling.
    int pendingVideo() const { return indexads; }

private:
    pl::Task setExpPlayer();
    void rankUp();
    void showPopupRankUp();
    void FinishAdsx2();
    pl::Task waitShowIconStar();
    pl::Task waitHidePopupRankUp();
    pl::Task waitHidePanelRankup();
    void showExp(int percent);
    void showWayOut();
    void startBar();

    float waitTime = 1; // divisor of the bar speed
    int indexads = 0;
    pl::Event::Id joinAds_ = 0;
    // Only the newest bar sequence runs: a second one would rank up a second time.
    unsigned barRun_ = 0;
    // The bonus video was asked for since this panel opened.
    bool askedForBonus_ = false;
    // The win left the level index where it was (the last level): Next replays it.
    bool stayedOnLastLevel_ = false;
};
