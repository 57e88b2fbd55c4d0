// The screen switch: exactly one menu panel of allPanelMenu is shown at a time.
#pragma once
#include <vector>

#include "idAllPanel.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class showAllPanelMenu : public pl::Component {
public:
    static showAllPanelMenu* instanceShowAllPanelMenu; // set when the object is created

    std::vector<pl::GameObject*> allPanelMenu; // entry i is the panel with index i (idAllPanel)
    bool isPlayingGame = false;                // the last switch went to the gameplay panel

    void Awake() override;
    // Shows panel idPanel and hides the others; an index outside the list hides them all.
    void showHideAllPanelMenu(idAllPanel::Id idPanel);
};
