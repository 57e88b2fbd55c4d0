// Grows a popup in each time it opens and snaps it back small when it closes.
#pragma once
#include "platform/scene/Component.hpp"

class showGifOnline : public pl::Component {
public:
    // Tuning (assets/tuning.json, "showGifOnline").
    float timeGrow = 0.8f;  // s
    float scaleClosed = 0.2f;  // while the popup is shut

    void OnEnable() override;
    void OnDisable() override;
};
