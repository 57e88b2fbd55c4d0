// The real scene built from a copy of the game's content with one data file edited, every board
// made, and what its components hold read back: for tests that a data value reaches the
// behaviours that use it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/scene/World.hpp"

namespace testing_support {

// Every component of type T in the world, inactive ones and templates included.
template <class T>
std::vector<T*> allComponents(pl::World& w) {
    std::vector<T*> out;
    for (pl::GameObject* root : w.roots()) root->getComponentsInChildren<T>(out, true);
    return out;
}

// What one member holds on every component of type T.
using Seen = std::function<std::vector<double>(pl::World&)>;
template <class T>
Seen field(double (*get)(const T&)) {
    return [get](pl::World& w) {
        std::vector<double> out;
        for (T* t : allComponents<T>(w)) out.push_back(get(*t));
        return out;
    };
}

class EditedContent {
public:
    explicit EditedContent(const std::string& name) : tmp_(name), dir_(tmp_.path() / "assets") {
        std::filesystem::copy(PAIRLINE_SOURCE_ASSETS, dir_, std::filesystem::copy_options::recursive);
    }
    // Changes the file (a path below assets/) through edit, then writes it back.
    void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc;
        std::ifstream(dir_ / file) >> doc;
        change(doc);
        std::ofstream(dir_ / file) << doc.dump(2);
    }
    // Builds the scene into world and makes every board, special level and panel, which are
    // otherwise made when first shown.
    void build(pl::World& world) const {
        std::string error;
        ASSERT_TRUE(content::buildScene(world, dir_.string(), error)) << error;
        const auto loaders = allComponents<loadLevels>(world);
        ASSERT_EQ(loaders.size(), 1u);
        ASSERT_TRUE(loaders[0]->prepareLevel);
        for (pl::GameObject* level : loaders[0]->posLevelNormal->children()) loaders[0]->prepareLevel(level);
        world.buildDeferred();
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    TempDir tmp_;
    std::filesystem::path dir_;
};

} // namespace testing_support
