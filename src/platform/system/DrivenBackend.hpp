// A backend the headless driver can steer: it takes injected input for the next frame and
// writes screenshots at a size the driver picks.
#pragma once
#include "platform/system/Backend.hpp"

namespace pl {

class DrivenBackend : public Backend {
public:
    // The sample the next poll() returns. Its one-frame parts (pressed, released, focus
    // change, keys) are cleared after that poll; held state, position and quit carry on.
    virtual void inject(const InputSample& sample) = 0;
    virtual void setScreenshotSize(int width, int height) = 0;
};

} // namespace pl
