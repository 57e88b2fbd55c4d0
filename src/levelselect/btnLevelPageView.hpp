// One level button of the grid: played, current or locked, and a tap that replays its level.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class btnLevelPageView : public pl::Component {
public:
    static constexpr int kPlayed = 0, kCurrent = 1, kLocked = 2;

    int stateBtn = kLocked;
    int idLevel = 0; // index of the level, from 0
    pl::Image* bgBtn = nullptr;
    pl::GameObject* iconState = nullptr; // carries an Image
    pl::Text* txtLevel = nullptr;

    void Awake() override; // binds the click of its own button
    pl::Component* cloneOnto(pl::GameObject& target) const override;

    void updateState();
    void btnStatePlayed();
    void btnStateNow();
    void btnStateLock();
    void eventLoadLevel();

private:
    void showUnlocked(int look);
};
