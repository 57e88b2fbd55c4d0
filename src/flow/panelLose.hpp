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

    // Set from tuning.json ("panelLose").
    float timeZoomIn{};  // s
    float scaleClosedZoom{};  // while the panel is shut

    void OnEnable() override;
    void OnDisable() override;
    void eventReloadLevel();
};
