// A button's click: ignored when greyed, disabled or hidden.
#include "Button.hpp"

#include <algorithm>
#include <cmath>

#include "GameObject.hpp"

namespace pl {

bool Button::click() {
    if (!interactable || !enabled || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    ++clicks;
    auto handlers = onClick; // a handler may rebind the button
    for (auto& h : handlers) h();
    return true;
}

} // namespace pl
