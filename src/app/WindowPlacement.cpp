// A few key=value lines, so a player can read or delete the file by hand.
#include "WindowPlacement.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

std::string WindowPlacement::defaultPath() {
    namespace fs = std::filesystem;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return (fs::path(x) / "pairline/window.ini").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".config/pairline/window.ini").string();
    return {};
}

bool WindowPlacement::load(const std::string& path, WindowPlacement& out) {
    std::ifstream in(path);
    if (!in) return false;
    // Values gather in a fresh p, so out changes only once the file has been read through.
    WindowPlacement p;
    int seen = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        char* end = nullptr;
        const long v = std::strtol(line.c_str() + eq + 1, &end, 10);
        // No digits after '=' or a value beyond 100000 either way skips the line. This also covers
        // overflow, where strtol returns LONG_MIN or LONG_MAX, and keeps the casts to int in
        // range.
        if (end == line.c_str() + eq + 1 || v < -100000 || v > 100000) continue;
        if (key == "x") p.x = int(v), seen |= 1;
        else if (key == "y") p.y = int(v), seen |= 2;
        else if (key == "width") p.width = int(v);
        else if (key == "height") p.height = int(v);
        else if (key == "fullscreen") p.fullscreen = v != 0;
    }
    // x sets 1 and y sets 2: a file with only x leaves seen at 1 and so gives no position.
    p.hasPosition = seen == 3;
    // One bad dimension discards both: width=800 without a height becomes 0 by 0.
    if (p.width <= 0 || p.height <= 0) p.width = p.height = 0;
    out = p;
    return true;
}

bool WindowPlacement::save(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::trunc);
    out << "x=" << x << "\ny=" << y << "\nwidth=" << width << "\nheight=" << height
        << "\nfullscreen=" << (fullscreen ? 1 : 0) << "\n";
    return bool(out);
}

} // namespace app
