// The special-level panel: restarts the special level in play with fresh random choices and
// closes itself.
#pragma once
#include "platform/scene/Component.hpp"

class panelSpecialLevel : public pl::Component {
public:
    void reloadTest();
};
