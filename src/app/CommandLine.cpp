// Command-line parsing: long options only, each value checked before the game starts.
#include "CommandLine.hpp"

#include <charconv>

#include "HeadlessDriver.hpp"

namespace app {

// Turns the argument list into an Options record and supplies the help text. parseCommandLine
// walks the arguments once from left to right and writes into the caller's record as it goes, so
// after a refusal the record may be partly filled. The rule that ties two options together is
// checked after the walk, which lets --script stand before --headless. The help text ends with the
// driver's command table, so a command added there appears here as well.
std::string usage() {
    return "Usage: pairline [options]\n"
           "  A picture-matching puzzle game: draw lines between pictures that belong together.\n"
           "\n"
           "Options:\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep the save file in DIR (default: $XDG_DATA_HOME/pairline,\n"
           "                         else ~/.local/share/pairline; with neither XDG_DATA_HOME nor\n"
           "                         HOME set, the game refuses to start without --data-dir)\n"
           "  --seed N               fix the random seed (a whole number)\n"
           "  --headless             run without a window, reading driver commands from stdin\n"
           "  --script FILE          with --headless: read the commands from FILE\n"
           "  --check-content [DIR]  check every content file of the assets folder DIR (default:\n"
           "                         the game's own) and exit; --check-levels is the same\n"
           "  --verbose              echo the diagnostic log to standard error\n"
           "\n"
           "Headless commands (one a line, each answered by one JSON line; see the README):\n" +
           HeadlessDriver::help();
}

bool parseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i onto it, so the loop's own ++i then
        // steps past both. A following "--verbose" counts as the next option and is refused as a
        // value, while "-5" is let through.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // An empty folder name would read as "not given", which Options takes as the default
            // location.
            if (o.dataDir.empty()) {
                error = "option --data-dir needs a folder";
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--seed") {
            std::string v;
            if (!value(v)) return false;
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character it can't use: "12x" leaves p on the x. "-5",
            // an empty word and a number beyond 64 bits set ec instead.
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "option --seed needs a whole number, not '" + v + "'";
                return false;
            }
            o.seed = n;
        } else if (a == "--check-content" || a == "--check-levels") {
            // The folder is optional. Without one the empty string is stored, so the option still
            // counts as set.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) o.checkContent = args[++i];
            else o.checkContent = "";
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    if (!o.script.empty() && !o.headless) {
        error = "option --script needs --headless";
        return false;
    }
    return true;
}

} // namespace app
