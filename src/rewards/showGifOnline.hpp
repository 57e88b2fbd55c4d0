// Grows a popup in each time it opens and snaps it back small when it closes.
#pragma once
#include "platform/Component.hpp"

class showGifOnline : public pl::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
