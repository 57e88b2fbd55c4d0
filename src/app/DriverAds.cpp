// The driver's "ads" command, over the simulated ad networks.
#include "DriverAds.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/sdk/AdSettings.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"

namespace app {

namespace {
// Carries out one "ads" command on the simulated networks of the current scene. driverAds needs
// both networks present, then tries close and countdown before the three-word form that names one
// network. The usage text is put in why up front, so a refusal without a message of its own
// returns that text, and why means something only when the result is false.
constexpr const char* kUsage =
    "use: ads A|B fill on|off | ads A|B load ok|fail | ads A|B outcome watch|complete|skip|fail | "
    "ads countdown SECONDS | ads close";
}

bool driverAds(pl::World& world, const std::vector<std::string>& args, std::string& why) {
    auto* a = world.service<pl::AdNetworkA>();
    auto* b = world.service<pl::AdNetworkB>();
    if (!a || !b) {
        why = "this scene has no simulated ad networks";
        return false;
    }
    why = kUsage;
    if (args.size() == 1 && args[0] == "close") {
        pl::RewardedVideoOverlay* v = a->overlay;
        if (!v || !v->playing()) {
            why = "no video is playing";
            return false;
        }
        v->close();
        return true;
    }
    if (args.size() == 2 && args[0] == "countdown") {
        char* end = nullptr;
        float s = std::strtof(args[1].c_str(), &end);
        // strtof leaves end on the first character it can't read, so "5s" is refused. An empty
        // word would pass that test and is caught on its own; NaN fails neither comparison, hence
        // isfinite.
        if (args[1].empty() || *end != '\0' || !std::isfinite(s) || s < 0 || s > 600) {
            why = "ads countdown needs seconds between 0 and 600";
            return false;
        }
        a->videoSeconds = b->videoSeconds = s;
        return true;
    }
    if (args.size() != 3 || (args[0] != "A" && args[0] != "B")) return false;
    pl::AdNetworkSettings& set = args[0] == "A" ? a->settings : b->settings;
    const std::string& what = args[1];
    const std::string& v = args[2];
    if (what == "fill" && (v == "on" || v == "off")) {
        if (args[0] == "A") a->setFill(v == "on");
        else set.fill = v == "on";
        return true;
    }
    if (what == "load" && (v == "ok" || v == "fail")) {
        set.loadFails = v == "fail";
        return true;
    }
    if (what == "outcome") return pl::AdSettings::parseOutcome(v, set.outcome);
    return false;
}

} // namespace app
