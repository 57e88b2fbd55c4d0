// The content authors' check: the same load the game runs at start, reported in plain lines,
// so broken content is caught before anybody plays it.
#include "content/checkContent.hpp"

#include <filesystem>
#include <ostream>

#include "content/GameData.hpp"

namespace content {

int checkContentCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string assets = dir;
    if (fs::exists(fs::path(dir) / "index.json", ec)) assets = fs::path(dir).lexically_normal().parent_path().string();
    if (assets.empty()) assets = ".";
    ContentErrors errors;
    const auto data = loadGameData(assets, errors);
    for (const pl::LevelError& e : errors) err << e.line() << '\n';
    if (!data) return 1;
    out << data->levels.levels.size() << " levels OK; " << dataFileList() << " OK\n";
    return 0;
}

} // namespace content
