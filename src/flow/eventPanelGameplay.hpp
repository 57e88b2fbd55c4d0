// The gameplay panel's own controls: the pause button, and skipping the level by watching a
// rewarded video, which then counts as a win in every respect.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class eventPanelGameplay : public pl::Component {
public:
    pl::GameObject* btnPause = nullptr;

    // Set from tuning.json ("eventPanelGameplay").
    double delayPanel{};  // s, as after a won board

    void OnEnable() override;
    void OnDisable() override;

    void eventSkipLevel();
    void finishAds();

    // The pending skip: 1 while a skip video was asked for and has not paid.
    int pendingSkip() const { return indexAds; }

private:
    pl::Task waitShowPanel();
    int indexAds = 0;
    pl::GameObject* skipLevel_ = nullptr; // the level the pending skip was asked on
    pl::Event::Id joinAds_ = 0;
};
