// Grows a popup in each time it opens and snaps it back small when it closes.
#pragma once
#include "platform/scene/Component.hpp"

class showGifOnline : public pl::Component {
public:
    // Set from tuning.json ("showGifOnline").
    float timeGrow{};  // s
    float scaleClosed{};  // while the popup is shut

    void OnEnable() override;
    void OnDisable() override;
};
