// The driver's "ads" command, over the simulated ad networks.
#include "DriverAds.hpp"

namespace app {

bool driverAds(pl::World&, const std::vector<std::string>&, std::string& why) {
    why = "the simulated ad networks are not part of this build yet";
    return false;
}

} // namespace app
