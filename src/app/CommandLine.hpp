// The program's command line: what the player or a script asked for.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    std::string dataDir;   // empty: the default per-user location
    std::string script;    // headless commands from this file instead of standard input
    std::optional<uint64_t> seed;
    std::optional<std::string> checkContent; // run the content check on this folder ("" = built-in)
};

// Parses argv; false with a one-line message in `error` for an unknown option or bad value.
bool parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();

} // namespace app
