// Resolution of the save and asset folders.
#include "Paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;

std::optional<std::string> dataDirectory(const std::string& override) {
    if (!override.empty()) return override;
    // An empty variable counts as unset, so the search falls through to HOME rather than yielding
    // a relative path.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "pairline").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/pairline").string();
    return std::nullopt;
}

std::string assetsDirectory() {
    if (const char* a = std::getenv("PAIRLINE_ASSETS"); a && *a) return a;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the binary: /usr/bin/pairline gives /usr, and so
        // /usr/share/pairline/assets.
        fs::path installed = exe.parent_path().parent_path() / "share/pairline/assets";
        // The levels folder is the test; with ec passed, a failed lookup moves on to the source
        // tree.
        if (fs::exists(installed / "levels", ec)) return installed.string();
    }
    return PAIRLINE_SOURCE_ASSETS;
}

} // namespace app
