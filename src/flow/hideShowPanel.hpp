// Holds the win, lose and special-level panels and switches them on and off for the rest of
// the game; the panels' own activation code does the work.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class hideShowPanel : public pl::Component {
public:
    static hideShowPanel* instanceHideShowPanel; // published before the first frame

    pl::GameObject* panelWin = nullptr;
    pl::GameObject* panelLose = nullptr;
    pl::GameObject* panelLevelSpecial = nullptr;

    void Awake() override;
    void Start() override;

    void showHidePanelWin(bool isShow);
    void showHidePanelLose(bool isShow);
    void showPanelLevelSpecial(bool isShow);
};
