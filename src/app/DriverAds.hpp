// The driver's "ads" command: sets the simulated ad networks' fill, load failure, outcome and
// video length, and closes a playing video as its viewer would.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

namespace app {

// args: A|B fill on|off | A|B load ok|fail | A|B outcome watch|complete|skip|fail |
//       countdown SECONDS | close
bool driverAds(pl::World& world, const std::vector<std::string>& args, std::string& why);

} // namespace app
