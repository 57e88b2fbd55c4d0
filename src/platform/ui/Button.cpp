// A button's click: ignored when greyed, disabled or hidden.
#include "platform/ui/Button.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"

namespace pl {

Component* Button::cloneOnto(GameObject& t) const {
    auto* b = t.addComponent<Button>(*this);
    b->onClick.clear();
    b->clicks = 0;
    return b;
}

bool Button::click() {
    if (!interactable || !enabled || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    ++clicks;
    auto handlers = onClick; // a handler may rebind the button
    for (auto& h : handlers) h();
    return true;
}

} // namespace pl
