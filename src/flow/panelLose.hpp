// The lose panel: shows the rank and experience as they stand and replays the same level.
// A loss changes nothing stored.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class panelLose : public pl::Component {
public:
    pl::GameObject* zoomLose = nullptr;
    pl::Image* imageExp = nullptr; // fill = experience / 100
    pl::Text* txtExp = nullptr;
    pl::Image* iconRank = nullptr;
    pl::Text* nameRank = nullptr;

    // Tuning (assets/tuning.json, "panelLose").
    float timeZoomIn = 0.7f;  // s
    float scaleClosedZoom = 0.1f;  // while the panel is shut

    void OnEnable() override;
    void OnDisable() override;
    void eventReloadLevel();
};
