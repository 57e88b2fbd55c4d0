// The system's local date and time, read the way each platform reads it best: the desktop's
// C library here, the page's own Date in the browser build (platform/web/LocalTime.cpp).
#pragma once
#include "platform/system/Clock.hpp"

namespace pl {

// Now, in the system's time zone, to the second.
DateTime systemLocalNow();

} // namespace pl
