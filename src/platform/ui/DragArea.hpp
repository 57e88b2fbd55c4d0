// A UI rectangle that reports drags: press position and current position in screen pixels.
#pragma once
#include <functional>

#include "platform/ui/UIElement.hpp"

namespace pl {

class DragArea : public UIElement {
public:
    DragArea() { raycastTarget = true; }
    std::function<void(Vec2 press, Vec2 now)> onBeginDrag;
    std::function<void(Vec2 press, Vec2 now)> onDrag;
    std::function<void(Vec2 press, Vec2 now)> onEndDrag;
};

} // namespace pl
