// Reading the simulated ad networks' configuration.
#include "platform/sdk/AdSettings.hpp"

#include <cstdlib>

#include "platform/store/DataFile.hpp"
#include "platform/system/Log.hpp"

namespace pl {
namespace {

// Builds the ad settings from the defaults, lays the config file's lines over them and then the
// key from the environment, so the later source wins. Each line is trimmed, split and matched by
// exact name; a refused value is logged by line number and name while the setting stays as it was.
// The word parsers return false without touching their output when they do not know a word.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The flag picks the word pair: on/off when true, ok/fail when false. The forms 1, true, 0 and
// false work for both.
bool parseSwitch(std::string_view v, bool on, bool& out) {
    if (v == (on ? "on" : "ok") || v == "1" || v == "true") return out = true, true;
    if (v == (on ? "off" : "fail") || v == "0" || v == "false") return out = false, true;
    return false;
}

#ifndef __EMSCRIPTEN__
// An empty variable counts as unset, and an empty result means there is no path to read.
std::string configPath() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/pairline/config.ini";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/pairline/config.ini";
    return {};
}
#endif

} // namespace

bool AdSettings::parseOutcome(std::string_view s, AdOutcome& out) {
    if (s == "watch") return out = AdOutcome::Watch, true;
    if (s == "complete") return out = AdOutcome::Complete, true;
    if (s == "skip") return out = AdOutcome::Skip, true;
    if (s == "fail") return out = AdOutcome::Fail, true;
    return false;
}

const char* AdSettings::outcomeName(AdOutcome o) {
    switch (o) {
    case AdOutcome::Watch: return "watch";
    case AdOutcome::Complete: return "complete";
    case AdOutcome::Skip: return "skip";
    case AdOutcome::Fail: return "fail";
    }
    // Reached only by a value outside the named outcomes.
    return "?";
}

void AdSettings::applyConfigText(std::string_view text) {
    // A line's text is never logged, not even a part of it: a line without "=" may be the key.
    auto refuse = [](size_t lineNo, std::string_view why) {
        Log::error("ad config line " + std::to_string(lineNo) + ": " + std::string(why));
    };
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // With no newline left this was the last line, and the emptied view ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        // Only the first equals sign splits, so a value may itself contain more of them.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            refuse(lineNo, "not a name=value line; ignored");
            continue;
        }
        std::string_view name = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        const char* rule = nullptr;
        if (name == "adNetworkASdkKey") {
            adNetworkASdkKey = std::string(value);
        } else if (name == "adNetworkAFill" || name == "adNetworkBFill") {
            if (!parseSwitch(value, true, (name == "adNetworkAFill" ? a : b).fill)) rule = "must be on or off";
        } else if (name == "adNetworkALoad" || name == "adNetworkBLoad") {
            bool ok = true;
            // The switch speaks of success, the field of failure: "fail" gives ok = false and so
            // loadFails = true.
            if (parseSwitch(value, false, ok)) (name == "adNetworkALoad" ? a : b).loadFails = !ok;
            else rule = "must be ok or fail";
        } else if (name == "adNetworkAOutcome" || name == "adNetworkBOutcome") {
            if (!parseOutcome(value, (name == "adNetworkAOutcome" ? a : b).outcome))
                rule = "must be watch, complete, skip or fail";
        } else if (name == "adVideoSeconds") {
            char* stop = nullptr;
            std::string v(value);
            float s = std::strtof(v.c_str(), &stop);
            // An empty text would also stop at its terminator, hence the separate check. 7.5
            // passes; 5s stops at the s and is refused, and nan fails the range test.
            if (!v.empty() && *stop == '\0' && s >= 0 && s <= 600) videoSeconds = s;
            else rule = "must be seconds from 0 to 600";
        }
        // Other names belong to other parts of the game, which share the file.
        if (rule) refuse(lineNo, std::string(name) + " " + rule + "; keeping the default");
    }
}

AdSettings AdSettings::fromEnvironment() {
    AdSettings s;
    // The browser build has no files and only the runtime's stand-in environment, so nothing to
    // read there; not asking keeps the runtime from building that environment at every start.
#ifndef __EMSCRIPTEN__
    std::string path = configPath();
    if (!path.empty()) {
        if (std::string text; readTextFile(path, text)) s.applyConfigText(text);
    }
    // An empty variable leaves the file's key in place.
    if (const char* k = std::getenv("PAIRLINE_AD_NETWORK_A_KEY"); k && *k) s.adNetworkASdkKey = k;
#endif
    return s;
}

} // namespace pl
