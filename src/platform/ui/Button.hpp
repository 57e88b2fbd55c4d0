// A UI button: a click fires when a press that began on it is released over it.
// Not interactable: greyed and deaf to taps. Disabled (enabled = false): deaf, looks normal.
#pragma once
#include <functional>
#include <vector>

#include "platform/system/Backend.hpp"
#include "platform/ui/UIElement.hpp"

namespace pl {

class Button : public UIElement {
public:
    Button() {
        raycastTarget = true;
        flags_ |= kButton;
    }
    bool interactable = true;
    std::vector<std::function<void()>> onClick; // authored bindings, called in order
    int clicks = 0;                             // how often it fired (for the driver and tests)
    // Keyboard: a key that presses it while it is on show and not covered (Escape for a
    // panel's way back, PageUp / PageDown for page arrows), and whether Enter or Space
    // presses it when the focus ring is not out (CLAIM, NEXT, TRY AGAIN, OK).
    Key shortcut = Key::None;
    bool isDefault = false;

    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    // Fires the bindings as a real tap would; false when the button ignores taps.
    bool click();
    // Template copies keep the look and flags; bindings stay with the template.
    Component* cloneOnto(GameObject& target) const override;
};

} // namespace pl
