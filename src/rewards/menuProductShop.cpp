// The shop's product list.
#include "menuProductShop.hpp"

#include "platform/scene/World.hpp"

menuProductShop* menuProductShop::instanceMenuProductShop = nullptr;

void menuProductShop::Awake() {
    world().resetOnTeardown(instanceMenuProductShop);
}

void menuProductShop::Start() { instanceMenuProductShop = this; }

void menuProductShop::OnDestroy() {
    // Cleared only if it still points here, so destroying an older list does not unregister a
    // newer one.
    if (instanceMenuProductShop == this) instanceMenuProductShop = nullptr;
}

int menuProductShop::hintsOf(int id) const {
    // With one entry, id 0 reads it, while -1 and 1 both give 0.
    return id >= 0 && id < static_cast<int>(countXHint.size()) ? countXHint[static_cast<size_t>(id)] : 0;
}
