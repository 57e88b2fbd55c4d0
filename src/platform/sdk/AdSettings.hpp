// How the simulated ad networks behave: fill, load failure and outcome of each, the video
// length, and ad network A's key. Read once at start from the environment and a config file.
#pragma once
#include <string>
#include <string_view>

namespace pl {

// How the viewer ends a simulated video.
enum class AdOutcome {
    Watch,    // a person watches; the close button waits for a tap once the reward is earned
    Complete, // watched to the end and closed at once: reward earned
    Skip,     // closed halfway: no reward
    Fail,     // the video cannot be shown at all
};

struct AdNetworkSettings {
    bool fill = true;        // the network has a video to serve
    bool loadFails = false;  // every load attempt fails
    AdOutcome outcome = AdOutcome::Watch;
};

struct AdSettings {
    std::string adNetworkASdkKey; // never logged
    AdNetworkSettings a, b;
    float videoSeconds = 5;

    // The environment variable PAIRLINE_AD_NETWORK_A_KEY wins over the config file
    // ($XDG_CONFIG_HOME/pairline/config.ini, else ~/.config/pairline/config.ini).
    static AdSettings fromEnvironment();
    // Applies `name=value` lines (# comments, blank lines and other parts' names ignored). A
    // line that breaks a rule is logged by its number and the rule, never by its text.
    void applyConfigText(std::string_view text);

    static bool parseOutcome(std::string_view s, AdOutcome& out);
    static const char* outcomeName(AdOutcome o);
};

} // namespace pl
