// No include runs up the layers: the engine (src/platform) names no game folder and no backend,
// the game names no backend, and a game folder names only its own rank and the ranks below it,
// in the order the README's Layout gives. The fixture shows each kind of upward include failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// The game folders from the bottom rank up; folders of one rank may name each other.
const std::vector<std::vector<std::string>> kGameRanks = {
    {"progress"},
    {"ads"},
    {"shell"},
    {"flow"},
    {"board"},
    {"special", "levelselect", "rewards"},
    {"content"},
};

// Where a path inside src/ belongs: "engine", "sdl", "web", a game folder, "app", or "" for
// something outside every layer.
std::string layerOf(const std::string& path) {
    if (path.rfind("platform/sdl/", 0) == 0) return "sdl";
    if (path.rfind("platform/web/", 0) == 0) return "web";
    if (path.rfind("platform/", 0) == 0) return "engine";
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

int rankOf(const std::string& folder) {
    for (size_t r = 0; r < kGameRanks.size(); ++r)
        if (std::find(kGameRanks[r].begin(), kGameRanks[r].end(), folder) != kGameRanks[r].end())
            return static_cast<int>(r);
    return -1;
}

// Why `from` may not include `to`; empty when it may.
std::string rule(const std::string& from, const std::string& to) {
    if (from == to || to.empty() || from == "app") return "";
    if (from == "engine") return "the engine names no game folder and no backend";
    if (from == "sdl" || from == "web") return to == "engine" ? "" : "a backend names only the engine";
    if (to == "engine") return "";
    if (to == "sdl" || to == "web" || to == "app") return "game code names no backend and not the program";
    const int a = rankOf(from), b = rankOf(to);
    if (a < 0) return "the folder " + from + " is in no rank of the layer order";
    if (b < 0) return "the folder " + to + " is in no rank of the layer order";
    if (b > a) return "the game folder " + to + " is above " + from + " in the layer order";
    return "";
}

// The libraries only a backend may name: SDL's headers belong with the desktop backend,
// Emscripten's with the browser's; any other system header is below every layer.
std::string libraryLayerOf(const std::string& header) {
    if (header.rfind("SDL", 0) == 0) return "sdl";
    if (header.rfind("emscripten", 0) == 0) return "web";
    return "";
}

// One line per include that runs up the layers in the tree under src.
std::vector<std::string> upwardIncludes(const fs::path& src) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex kSystemInclude(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".hpp")) continue;
        const std::string file = fs::relative(p, src).generic_string();
        const std::string from = layerOf(file);
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, kSystemInclude)) {
                const std::string why = rule(from, libraryLayerOf(m[1]));
                if (!why.empty())
                    out.push_back("src/" + file + ":" + std::to_string(n) + ": includes <" + std::string(m[1]) + ">: " + why);
                continue;
            }
            if (!std::regex_search(line, m, kInclude)) continue;
            std::string target = m[1];
            // A name without a folder is beside the including file.
            if (fs::exists(p.parent_path() / target))
                target = fs::relative(p.parent_path() / target, src).lexically_normal().generic_string();
            const std::string why = rule(from, layerOf(target));
            if (!why.empty())
                out.push_back("src/" + file + ":" + std::to_string(n) + ": includes " + std::string(m[1]) + ": " + why);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(IncludeLayers, NoIncludeOfTheTreeRunsUpTheLayers) {
    const auto found = upwardIncludes(fs::path(PAIRLINE_SOURCE_ASSETS).parent_path() / "src");
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(IncludeLayers, EachKindOfUpwardIncludeIsNamed) {
    testing_support::TempDir tmp("pairline-layers");
    const fs::path src = tmp.path() / "src";
    auto put = [&](const std::string& file, const std::string& text) {
        fs::create_directories((src / file).parent_path());
        std::ofstream(src / file) << text;
    };
    put("platform/scene/World.hpp", "#pragma once\n");
    put("platform/sdl/Window.hpp", "#pragma once\n#include \"platform/scene/World.hpp\"\n");
    put("progress/record.hpp", "#pragma once\n#include \"platform/scene/World.hpp\"\n");
    put("flow/loader.hpp", "#pragma once\n#include \"progress/record.hpp\"\n#include \"shell/menu.hpp\"\n");
    put("shell/menu.hpp", "#pragma once\n#include \"progress/record.hpp\"\n");
    put("rewards/shop.hpp", "#pragma once\n#include \"levelselect/grid.hpp\"\n#include \"board/board.hpp\"\n");
    put("levelselect/grid.hpp", "#pragma once\n#include \"rewards/shop.hpp\"\n");
    put("board/board.hpp", "#pragma once\n#include \"flow/loader.hpp\"\n");
    put("app/main.cpp", "#include \"platform/sdl/Window.hpp\"\n#include \"content/scene.hpp\"\n");
    put("content/scene.hpp", "#pragma once\n#include \"levels.hpp\"\n");
    put("content/levels.hpp", "#pragma once\n");
    EXPECT_EQ(joined(upwardIncludes(src)), "") << "downward and same-rank includes are fine";

    put("platform/scene/Camera.hpp", "#pragma once\n#include \"flow/loader.hpp\"\n");
    put("platform/scene/Sound.hpp", "#pragma once\n#include \"platform/sdl/Window.hpp\"\n");
    put("board/draw.cpp", "#include \"board/board.hpp\"\n#include \"platform/sdl/Window.hpp\"\n");
    put("progress/hints.cpp", "#include \"record.hpp\"\n\n#include \"flow/loader.hpp\"\n");
    put("flow/panel.cpp", "#include \"content/scene.hpp\"\n");
    put("flow/hint.cpp", "#include \"board/board.hpp\"\n");
    put("shell/pause.cpp", "#include \"menu.hpp\"\n#include \"flow/loader.hpp\"\n");
    EXPECT_EQ(joined(upwardIncludes(src)),
              "src/board/draw.cpp:2: includes platform/sdl/Window.hpp: game code names no backend and not the program\n"
              "src/flow/hint.cpp:1: includes board/board.hpp: the game folder board is above flow in the layer order\n"
              "src/flow/panel.cpp:1: includes content/scene.hpp: the game folder content is above flow in the layer order\n"
              "src/platform/scene/Camera.hpp:2: includes flow/loader.hpp: the engine names no game folder and no backend\n"
              "src/platform/scene/Sound.hpp:2: includes platform/sdl/Window.hpp: the engine names no game folder and no "
              "backend\n"
              "src/progress/hints.cpp:3: includes flow/loader.hpp: the game folder flow is above progress in the layer "
              "order\n"
              "src/shell/pause.cpp:2: includes flow/loader.hpp: the game folder flow is above shell in the layer order\n");
}

// SDL's and Emscripten's headers are found on the system's path, so a game file could name them
// and still build: they count as their backend's.
TEST(IncludeLayers, BackendLibrariesAreNamedOnlyByTheirBackend) {
    testing_support::TempDir tmp("pairline-layers");
    const fs::path src = tmp.path() / "src";
    auto put = [&](const std::string& file, const std::string& text) {
        fs::create_directories((src / file).parent_path());
        std::ofstream(src / file) << text;
    };
    put("platform/sdl/Window.cpp", "#include <SDL2/SDL.h>\n#include <SDL_ttf.h>\n#include <vector>\n");
    put("platform/web/Page.cpp", "#include <emscripten/html5.h>\n");
    put("platform/store/Store.cpp", "#include <sqlite3.h>\n#include <string>\n");
    put("app/main.cpp", "#include <SDL.h>\n#include <emscripten.h>\n");
    put("board/board.cpp", "#include <algorithm>\n#include <nlohmann/json.hpp>\n");
    EXPECT_EQ(joined(upwardIncludes(src)), "") << "each backend's own library, and the standard ones, are fine";

    put("board/draw.cpp", "#include <vector>\n#include <SDL2/SDL.h>\n");
    put("platform/audio/Mixer.cpp", "#include <SDL.h>\n");
    put("platform/sdl/Page.cpp", "#include <emscripten.h>\n");
    put("shell/share.cpp", "#  include <emscripten/html5.h>\n");
    EXPECT_EQ(joined(upwardIncludes(src)),
              "src/board/draw.cpp:2: includes <SDL2/SDL.h>: game code names no backend and not the program\n"
              "src/platform/audio/Mixer.cpp:1: includes <SDL.h>: the engine names no game folder and no backend\n"
              "src/platform/sdl/Page.cpp:1: includes <emscripten.h>: a backend names only the engine\n"
              "src/shell/share.cpp:1: includes <emscripten/html5.h>: game code names no backend and not the program\n");
}

} // namespace
