// A small world with the real level builder, loader, result-panel switch and sound player
// around boards given as data, driven by pointer strokes. Items are named "column:picture id"
// ("1:3" is the item of column 1 showing picture 3), so a case reads like the board it plays.
// Every frame ends with the board's invariant check.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/LevelRig.hpp"
#include "../support/SourceContent.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "board/hintNormal.hpp"
#include "board/line.hpp"
#include "content/SceneBuilder.hpp"
#include "content/SceneRefs.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/audio/RecordingAudioOutput.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace board_test {

inline const char* const kPictures[3][5] = {{"🐶", "🐱", "🐰", "🐵", "🐼"},
                                             {"🦴", "🐟", "🥕", "🍌", "🎋"},
                                             {"🏠", "🧺", "🌱", "🌴", "🏔️"}};

// A board of `columns` columns with picture ids 1..pairs in each.
inline pl::NormalLevelData boardData(int columns, int pairs, double spacing = 1.6) {
    pl::NormalLevelData d;
    d.countColumn = columns;
    d.spacing = spacing;
    d.countCoupleFinish = pairs * (columns - 1);
    for (int c = 0; c < columns; ++c) {
        pl::NormalColumnData col;
        col.indexColumn = c + 1;
        col.typeItem = c == 1 ? 2 : 1;
        for (int k = 0; k < pairs; ++k) col.items.push_back({kPictures[c][k], k + 1});
        d.columns.push_back(col);
    }
    return d;
}

class BoardFixture : public ::testing::Test {
protected:
    std::unique_ptr<pl::KeyValueStore> store = pl::KeyValueStore::openInMemory();
    pl::RecordingAudioOutput audio;
    std::unique_ptr<pl::World> world;
    pl::LevelSet set;
    content::GameData data; // the game's own look and timing around the fixture's levels
    loadLevels* loader = nullptr;
    hideShowPanel* results = nullptr;
    pl::GameObject* container = nullptr;
    pl::GameObject* level = nullptr; // the level played
    GameManager1* board = nullptr;
    hintNormal* hints = nullptr;

    // Builds the levels and the managers around them; `levelPlayer` is the player's level (0:
    // the first level, with its tutorial).
    void build(std::vector<pl::NormalLevelData> levels, int levelPlayer = 5, uint64_t seed = 3) {
        pageViewLevels::resetReplay();
        world = std::make_unique<pl::World>(store.get(), &audio, seed);
        pl::World& w = *world;
        showAllPanelMenu* panels = nullptr;
        const testing_support::LevelRig rig =
            testing_support::buildLevelRig(w, [&](pl::GameObject* root) { panels = root->addComponent<showAllPanelMenu>(); });
        loader = rig.loader;
        results = rig.results;
        container = loader->posLevelNormal;
        rig.sounds->click = "Click";
        rig.sounds->lose = "Lose";
        loader->lineTutorial = w.create("lineTutorial", nullptr, false);
        loader->lineTutorial->addComponent<pl::LineRenderer>();
        loader->btnHint->addComponent<pl::Button>()->raycastTarget = false; // off the board's way

        // Earlier levels fill the container up to the player's level, so the first board
        // given is the one the loader plays.
        for (int i = 0; i < levelPlayer; ++i) set.levels.push_back({pl::LevelKind::Normal, "filler.json", levels[0]});
        for (auto& d : levels) set.levels.push_back({pl::LevelKind::Normal, "fixture.json", d});
        data = testing_support::sourceContent();
        data.levels = set;
        content::SceneRefs refs{w, data, nullptr, nullptr, {}};
        refs.put("levelContainer", container);
        refs.put("loader", loader->gameObject());
        content::buildNormalLevels(refs);
        w.load();
        panels->isPlayingGame = true;
        getSetInfoPlayer::setInt("levelPlayer", levelPlayer, getSetInfoPlayer::levelPlayer);
        getSetInfoPlayer::setInt("countHint", 3, getSetInfoPlayer::countHint);
        frames(1);
    }
    void TearDown() override { world.reset(); }

    // Plays the player's level (the first board given) through the loader, as the game does.
    void play() { playCurrent(); }
    void playCurrent() {
        loader->loadGameLevels();
        level = loader->currentLevel();
        board = level->getComponent<GameManager1>();
        hints = level->getComponent<hintNormal>();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->step(input_, 1.0 / 60);
            input_.pressedThisFrame = input_.releasedThisFrame = false;
            if (board) {
                ASSERT_EQ(board->checkInvariants(), "") << "after frame " << world->frameCount();
            }
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    eventPrefabItem* item(const std::string& name) const {
        const auto colon = name.find(':');
        const std::string column = "column" + name.substr(0, colon);
        const int id = std::stoi(name.substr(colon + 1));
        pl::GameObject* col = level->find("columns/" + column);
        for (pl::GameObject* o : col ? col->children() : std::vector<pl::GameObject*>{})
            if (auto* it = o->getComponent<eventPrefabItem>(); it && it->idCouple == id) return it;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    std::string nameOf(const eventPrefabItem* it) const {
        return std::to_string(it->indexColumn) + ":" + std::to_string(it->idCouple);
    }
    pl::Vec2 at(const std::string& name) const { return world->camera().worldToScreen(item(name)->gameObject()->position()); }
    // A point of the screen where no item is.
    pl::Vec2 empty() const { return {540, 1800}; }

    void press(pl::Vec2 p) { input_ = {true, true, false, p}; frames(1); }
    void moveTo(pl::Vec2 p) { input_.pointer = p; frames(1); }
    void release() { input_.pointerDown = false; input_.releasedThisFrame = true; frames(1); }
    void tap(const std::string& name) { press(at(name)); release(); }
    // A press and its release inside one frame, then a frame of nothing.
    void quickClick(const std::string& name) {
        input_ = {false, true, true, at(name)};
        frames(2);
    }
    // A press on one item, a drag to each of the others in turn, a release at the last. Each
    // leg runs through the gap between the columns, so it passes over no other item.
    void drag(std::vector<std::string> path) {
        press(at(path[0]));
        for (size_t i = 1; i < path.size(); ++i) {
            const pl::Vec2 a = at(path[i - 1]), b = at(path[i]);
            const float gapX = (a.x + b.x) / 2;
            for (pl::Vec2 to : {pl::Vec2{gapX, a.y}, pl::Vec2{gapX, b.y}, b}) {
                const pl::Vec2 from = input_.pointer;
                for (int s = 1; s <= 3; ++s) moveTo(from + (to - from) * (s / 3.0f));
            }
        }
        release();
    }
    // Runs a script: "tap 1:2", "press 1:2", "move 2:3", "release", "releaseEmpty", "drag 1:1 2:1 3:1".
    void run(const std::string& script) {
        std::istringstream in(script);
        std::string step;
        while (std::getline(in, step, ',')) {
            std::istringstream words(step);
            std::string verb, arg;
            words >> verb;
            if (verb == "tap") { words >> arg; tap(arg); }
            else if (verb == "press") { words >> arg; press(at(arg)); }
            else if (verb == "move") { words >> arg; moveTo(at(arg)); }
            else if (verb == "release") release();
            else if (verb == "releaseEmpty") { moveTo(empty()); release(); }
            else if (verb == "drag") {
                std::vector<std::string> path;
                while (words >> arg) path.push_back(arg);
                drag(path);
            } else ADD_FAILURE() << "unknown step " << step;
        }
    }

    // The couples on the board as "a-b" with the lower column first, sorted.
    std::set<std::string> couples() const {
        std::set<std::string> out;
        for (const auto& c : board->arrAllCouple) {
            std::string a = nameOf(c[0]), b = nameOf(c[1]);
            if (b < a) std::swap(a, b);
            out.insert(a + "-" + b);
        }
        return out;
    }
    bool border(const std::string& name) const { return item(name)->gameObject()->child(0)->activeSelf(); }
    pl::LineRenderer* lineOf(int index) const {
        auto ls = board->linesOf(index);
        return ls.size() == 1 ? ls[0]->getComponent<pl::LineRenderer>() : nullptr;
    }
    pl::LineRenderer* pendingLine() const { return board->line ? board->line->getComponent<pl::LineRenderer>() : nullptr; }
    std::string effect() const { return audio.channel(pl::AudioChannel::Effect).clip; }
    bool hintButtonInteractable() const { return loader->btnHint->getComponent<pl::Button>()->interactable; }

private:
    pl::InputSample input_;
};

} // namespace board_test
