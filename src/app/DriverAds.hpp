// The driver's "ads" command: sets the simulated ad networks' fill and outcome.
#pragma once
#include <string>
#include <vector>

#include "platform/World.hpp"

namespace app {

// args: NETWORK(A|B) fill on|off | NETWORK outcome complete|skip|fail | countdown SECONDS.
bool driverAds(pl::World& world, const std::vector<std::string>& args, std::string& why);

} // namespace app
