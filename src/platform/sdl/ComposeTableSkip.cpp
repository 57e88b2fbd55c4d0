/*
 * Points XCOMPOSEFILE at /dev/null only when it is unset; release() undoes just that, and only
 * once.
 */
#include "ComposeTableSkip.hpp"

#include <cstdlib>

namespace pl {

namespace {
constexpr const char* kVariable = "XCOMPOSEFILE";
}

ComposeTableSkip::ComposeTableSkip() {
    if (std::getenv(kVariable)) return;
    set_ = setenv(kVariable, "/dev/null", 0) == 0;
}

void ComposeTableSkip::release() {
    if (!set_) return;
    set_ = false;
    unsetenv(kVariable);
}

} // namespace pl
