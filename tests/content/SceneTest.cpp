// The authored scene as a whole: start-up order, teardown of the static instances, boards
// made when first played, refusal of a broken rank table, and a fresh player's first minute
// through the headless driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/BoardColumns.hpp"
#include "../support/GameFixture.hpp"
#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/loadLevels.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "progress/infoDetailRank.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/showAllPanelMenu.hpp"

namespace fs = std::filesystem;

namespace {

class SceneTest : public testing_support::GameFixture {};

TEST_F(SceneTest, RegistrationsComeBeforeTheCalendarOpensItself) {
    launch();
    EXPECT_NE(showAllPanelMenu::instanceShowAllPanelMenu, nullptr);
    EXPECT_NE(eventAllBtnMenu::instanceEventAllBtnMenu, nullptr);
    EXPECT_NE(loadLevels::instanceLoadlevel, nullptr);
    EXPECT_NE(hideShowPanel::instanceHideShowPanel, nullptr);
    EXPECT_NE(infoDetailRank::instanceInfoDeailRank, nullptr);
    ASSERT_NE(Audiomanager::Instance, nullptr);
    // The automatic opening switched panels with a click, so the sound player was there.
    EXPECT_EQ(Audiomanager::Instance->sound->clip, "Click");
    // Exactly one play: the calendar's opening is the one panel switch of a fresh launch that
    // clicks.
    EXPECT_EQ(Audiomanager::Instance->sound->playCount(), 1);
    EXPECT_TRUE(obj("Canvas/panelMenuDaily")->activeSelf());
}

TEST_F(SceneTest, TeardownResetsEveryStaticOfTheShellAndTheRecord) {
    // A nonzero count is saved before launch, so a zero after teardown cannot simply be the saved
    // value.
    store->setInt("countHint", 8);
    launch();
    // These statics get values other than their cleared ones first; otherwise the checks below
    // would pass even if teardown left them alone.
    pageViewLevels::isPlayFromPageView = true;
    pageViewLevels::levelFromPageView = 3;
    getSetInfoPlayer::hintPlus = 2;
    // Statics outlive the world, so destroying it has to clear them. A pointer left behind would
    // refer to a destroyed component when the next test launches in the same process.
    world.reset();
    EXPECT_EQ(showAllPanelMenu::instanceShowAllPanelMenu, nullptr);
    EXPECT_EQ(eventAllBtnMenu::instanceEventAllBtnMenu, nullptr);
    EXPECT_EQ(loadLevels::instanceLoadlevel, nullptr);
    EXPECT_EQ(hideShowPanel::instanceHideShowPanel, nullptr);
    EXPECT_EQ(infoDetailRank::instanceInfoDeailRank, nullptr);
    EXPECT_EQ(Audiomanager::Instance, nullptr);
    EXPECT_EQ(getSetInfoPlayer::countHint, 0);
    EXPECT_EQ(getSetInfoPlayer::hintPlus, 0);
    EXPECT_EQ(getSetInfoPlayer::store(), nullptr);
    EXPECT_FALSE(pageViewLevels::isPlayFromPageView);
    EXPECT_EQ(pageViewLevels::levelFromPageView, 0);
}

// Close rows get smaller cards: on every authored board two rows' cards leave room for a finger.
TEST_F(SceneTest, CardsOfEveryBoardLeaveAGapBetweenRows) {
    launch();
    std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels/board.json");
    const nlohmann::json look = nlohmann::json::parse(in);
    const float tile = look["tileSize"], gap = look["rowGap"], rest = look["itemScale"];
    std::ifstream indexFile(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels/index.json");
    const nlohmann::json index = nlohmann::json::parse(indexFile);
    // Boards are made when first played: make them all.
    loadLevels* loader = loadLevels::instanceLoadlevel;
    // prepareLevel is a callable that may be unset, so it is tested along with the loader before
    // the loop calls it.
    ASSERT_TRUE(loader && loader->prepareLevel);
    for (pl::GameObject* level : loader->posLevelNormal->children()) loader->prepareLevel(level);
    int boards = 0, shrunk = 0;
    for (size_t i = 0; i < index["levels"].size(); ++i) {
        std::ifstream f(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels/" + index["levels"][i].get<std::string>());
        const nlohmann::json level = nlohmann::json::parse(f);
        if (level["kind"] != "normal") continue;
        // Index entries count from 0 while level objects are named from 1, so entry 0 is checked
        // on level1. The first card of the first column stands for its whole board.
        const pl::GameObject* item =
            obj("Canvas/panelGamePlay/levelContainer/level" + std::to_string(i + 1) + "/columns/column1/item1");
        ASSERT_NE(item, nullptr) << "level " << i + 1;
        // A card's drawn height is its scale times the tile size. With a tile of 2, rows 2.2 apart
        // and a required gap of 0.3, for instance, the scale could be at most 0.95, since 2.2 -
        // 1.9 = 0.3.
        const float card = item->localScale.x * tile, spacing = level["spacing"];
        EXPECT_GE(spacing - card, gap - 1e-4f) << "level " << i + 1;
        // Shrinking is the only change allowed: wide spacing must not enlarge a card past
        // itemScale. The small tolerances here and above absorb float rounding.
        EXPECT_LE(item->localScale.x, rest + 1e-6f);
        ++boards;
        // The comparison adds 1 for a reduced board and 0 for a full-size one. The checks after
        // the loop need both kinds, so neither a rule that shrinks everything nor one that shrinks
        // nothing can pass.
        shrunk += item->localScale.x < rest;
    }
    EXPECT_GT(boards, 0);
    EXPECT_GT(shrunk, 0) << "the six-row boards are drawn smaller";
    EXPECT_LT(shrunk, boards) << "roomy boards keep the full size";
}

// A launch makes no board; playing a level makes its board once, and only its own.
TEST_F(SceneTest, BoardsAreMadeWhenFirstPlayed) {
    launch();
    loadLevels* loader = loadLevels::instanceLoadlevel;
    ASSERT_NE(loader, nullptr);
    // Components are held through a base pointer, so the cast picks out the boards. A count of 2
    // would mean that playing again had added a second board to the same level.
    auto boardsOn = [](const pl::GameObject* o) {
        size_t n = 0;
        for (const auto& c : o->components()) n += dynamic_cast<const GameManager1*>(c.get()) != nullptr;
        return n;
    };
    // Lists the levels that already have a board, numbered from 1. The level objects exist from
    // launch, so the sign of a made board is its "columns" child, not the level object itself.
    auto made = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < loader->posLevelNormal->childCount(); ++i)
            if (loader->posLevelNormal->child(i)->find("columns")) out.push_back(int(i + 1));
        return out;
    };
    EXPECT_EQ(made(), std::vector<int>{});
    // A fresh launch ends on the calendar, which has to be closed before the lobby's play button
    // can be tapped.
    tap("Canvas/panelMenuDaily/btnBack");
    seconds(1);
    tap("Canvas/panelLobby/btnPlay");
    seconds(1);
    EXPECT_EQ(made(), std::vector<int>{1});
    pl::GameObject* level = loader->currentLevel();
    ASSERT_NE(level, nullptr);
    // The card's address is kept so that the check after the replay can tell the same board from
    // an equal one built in its place.
    const pl::GameObject* first = level->find("columns/column1/item1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(boardsOn(level), 1u);
    // Played again: the same board, not a second one beside it.
    loader->loadGameLevels();
    loader->reloadLevel();
    frames(1);
    EXPECT_EQ(made(), std::vector<int>{1});
    EXPECT_EQ(level->find("columns/column1/item1"), first);
    EXPECT_EQ(level->childCount(), 2u) << "columns and lines";
    EXPECT_EQ(boardsOn(level), 1u);
}

// Special levels are made like boards: none at launch, the one played once it is shown, once.
TEST_F(SceneTest, SpecialLevelsAreMadeWhenFirstPlayed) {
    launch();
    loadLevels* loader = loadLevels::instanceLoadlevel;
    ASSERT_NE(loader, nullptr);
    // An unplayed special level is an empty tagged object, so having children is what marks it as
    // made. Numbers count from 1, as in the level names.
    auto made = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < loader->posLevelNormal->childCount(); ++i) {
            const pl::GameObject* level = loader->posLevelNormal->child(i);
            if (level->tag == "LevelSpecial" && level->childCount() > 0) out.push_back(int(i + 1));
        }
        return out;
    };
    EXPECT_EQ(made(), std::vector<int>{});
    tap("Canvas/panelMenuDaily/btnBack");
    seconds(1);
    // levelPlayer counts from 0, so 7 selects the object that made() reports as 8. It is set after
    // launch, directly in the running record, and before the tap that loads the level.
    getSetInfoPlayer::levelPlayer = 7; // the first special level of the play order
    tap("Canvas/panelLobby/btnPlay");
    seconds(1);
    pl::GameObject* level = loader->currentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->tag, "LevelSpecial");
    EXPECT_EQ(made(), std::vector<int>{8});
    const pl::GameObject* restart = level->find("btnRestart");
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->activeInHierarchy());
    // The count is taken from the level itself before it is loaded again, so the test holds
    // whatever parts this level has.
    const size_t children = level->childCount();
    loader->loadGameLevels();
    loader->reloadLevel();
    frames(1);
    EXPECT_EQ(made(), std::vector<int>{8});
    EXPECT_EQ(level->find("btnRestart"), restart);
    EXPECT_EQ(level->childCount(), children);
}

// Panels are made on their first show; a player must not see or hear the difference. One
// session through every panel (and a board lost, then won) runs twice, with the parts made
// ahead and on first show, and every frame's drawing and sounds must match.
TEST_F(SceneTest, PanelsMadeOnFirstShowLookAndSoundAsIfMadeAhead) {
    // Writes one frame as text: the draw commands in list order, then the state of both audio
    // sources. Numbers keep four significant digits, so 12.3456 and 12.3461 both read 12.35 and
    // tiny float differences do not count as a change.
    auto digest = [this] {
        std::ostringstream f;
        f.precision(4);
        for (const pl::DrawCmd& c : world->drawList().cmds)
            f << int(c.kind) << ' ' << c.pos.x << ',' << c.pos.y << ' ' << c.pos2.x << ',' << c.pos2.y << ' ' << c.w
              << 'x' << c.h << ' ' << c.rotation << ' ' << c.color.r << c.color.g << c.color.b << c.color.a << ' '
              << c.color2.a << c.outline.a << c.outlineWidth << ' ' << c.radius << ' ' << c.fill << ' ' << c.textSize
              << int(c.align) << int(c.font) << ' ' << (c.text ? *c.text : "") << '\n';
        // Play counts reveal a sound that was started twice or not at all, even when the clip name
        // is the same in both runs.
        for (const pl::AudioSource* s : {Audiomanager::Instance->sound, Audiomanager::Instance->music})
            f << s->clip << s->playCount() << s->mute() << '\n';
        return f.str();
    };
    const auto column = testing_support::boardColumn;
    // Taps left card k and then right card k + shift, wrapping at the end. Shift 0 joins the true
    // couples and wins; with four rows, shift 1 joins 0-1, 1-2, 2-3 and 3-0, which loses.
    auto board = [&](size_t shift) {
        const auto left = column(1), right = column(2);
        for (size_t k = 0; k < left.size(); ++k) {
            tapAt(worldToScreen(left[k]->gameObject()->position()));
            tapAt(worldToScreen(right[(k + shift) % right.size()]->gameObject()->position()));
        }
    };
    // Plays the whole script and returns one entry per recorded frame, followed by the saved keys.
    // makeAhead, the store and the hook are set before launch, and both runs start from a new
    // in-memory save, so only the time at which parts are made differs.
    auto session = [&](bool ahead) {
        std::vector<std::string> seen;
        makeAhead = ahead;
        store = pl::KeyValueStore::openInMemory();
        store->setInt("levelPlayer", 1);
        afterFrame = nullptr;
        launch();
        auto* b = world->service<pl::AdNetworkB>();
        // Network A has nothing to show and B completes after half a second, so a video started by
        // a step ends within the four seconds that step waits.
        b->settings = {true, false, pl::AdOutcome::Complete};
        b->videoSeconds = 0.5f;
        world->service<pl::AdNetworkA>()->setFill(false);
        // Recording begins only now, after launch, so both runs count their frames from the first
        // scripted tap.
        afterFrame = [&] { seen.push_back(digest()); };
        for (const char* step :
             {"Canvas/panelMenuDaily/btnNhanQua", "Canvas/panelMenuDaily/btnBack", "Canvas/panelLobby/btnLevels",
              "Canvas/panelMenuLevel/moveUp/btnNext", "Canvas/panelMenuLevel/btnBack", "Canvas/panelLobby/btnSetting",
              "Canvas/panelMenuSetting/card/btnSoundRow/btnSound", "Canvas/panelMenuSetting/card/btnRate",
              "Canvas/panelMenuSetting/btnBack", "Canvas/panelLobby/btnShop", "Overlay/panelMenuShop/product/card/btnVideo",
              "Overlay/panelMenuShop/btnClose", "Canvas/panelLobby/btnOnlineGift",
              "Overlay/popupGifOnline/body/card/btnClaim", "Overlay/popupGifOnline/body/card/btnClose",
              "Canvas/panelLobby/btnPlay", "Canvas/panelGamePlay/hud/btnPause",
              "Canvas/panelGamePlay/popupPause/panelPause/btnResume"}) {
            SCOPED_TRACE(step);
            tap(step);
            seconds(4);
        }
        // Without a board the column lookups have nothing to work on. The failure is added by hand
        // because gtest's ASSERT macros return nothing, and this lambda must return a list.
        if (!GameManager1::instanceGameManager1) {
            ADD_FAILURE() << "no board in play";
            return seen;
        }
        board(1);
        seconds(2.5);
        EXPECT_TRUE(obj("Overlay/panelLose")->activeInHierarchy());
        tap("Overlay/panelLose/zoomLose/card/btnReplay");
        seconds(2.5);
        board(0);
        seconds(3);
        EXPECT_TRUE(obj("Overlay/panelWin")->activeInHierarchy());
        tap("Overlay/panelWin/zoomWin/card/btnNext");
        seconds(2.5);
        // The hook writes into the local list, so it is removed before the list is handed back.
        // The saved keys then follow as the last entries, which makes a difference in stored
        // progress fail the comparison too.
        afterFrame = nullptr;
        for (const std::string& k : store->keys()) seen.push_back(k + "=" + store->getString(k));
        return seen;
    };
    const std::vector<std::string> ahead = session(true);
    // Destroying the first world clears the static instances, so the second session registers its
    // own from nothing.
    world.reset();
    const std::vector<std::string> late = session(false);
    // Equal lengths come first because the loop indexes both lists. The loop then stops at the
    // first difference, as later frames would mostly repeat it.
    ASSERT_EQ(late.size(), ahead.size());
    for (size_t i = 0; i < late.size(); ++i) ASSERT_EQ(late[i], ahead[i]) << "frame " << i;
}

TEST(SceneAssets, BrokenRankTableRefusesTheScene) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("pairline-scene-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(PAIRLINE_SOURCE_ASSETS) / "levels", dir / "levels", fs::copy_options::recursive);
    // The empty string stands for a missing ranks.json: nothing is written in that pass. It has to
    // come first, because the file written for the empty rank list stays in the directory.
    for (const char* table : {"", "{\"ranks\": []}"}) {
        SCOPED_TRACE(table);
        if (*table) std::ofstream(dir / "ranks.json") << table;
        pl::World w;
        std::string error;
        EXPECT_FALSE(content::buildScene(w, dir.string(), error));
        // The levels are copied whole, so the refusal must name the rank table and not some other
        // content.
        EXPECT_NE(error.find("ranks.json"), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

// Runs the game without a window on a script, on a fixed local clock so the calendar never
// meets the real midnight; one JSON answer per command after the clock's.
std::vector<nlohmann::json> drive(const fs::path& dataDir, const std::string& script) {
    fs::path file = dataDir / "script.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the game starts.
    std::ofstream(file) << "clock set 2026-03-14 10:00:00\n" << script;
    std::string cmd = std::string(PAIRLINE_BINARY) + " --headless --seed 3 --data-dir " + dataDir.string() +
                      " --script " + file.string() + " 2>/dev/null";
    std::vector<nlohmann::json> out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[1 << 16];
        std::string all;
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) all.append(buf, n);
        // Output is gathered whole before it is split, since a read can end in the middle of a
        // line. If the process cannot be started the list stays empty, and the callers' size
        // checks fail.
        pclose(p);
        std::istringstream lines(all);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    if (!out.empty()) out.erase(out.begin());
    return out;
}

TEST(SceneDriver, FreshStartLobbyCalendarPlayAndStoredKeysAfterRestart) {
    fs::path dir = fs::temp_directory_path() / ("pairline-driver-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto first = drive(dir, "frames 2\nstate\n"
                            "tappath Canvas/panelMenuDaily/btnBack\nseconds 1\nstate\n"
                            "tappath Canvas/panelLobby/btnPlay\nframes 5\nstate\n");
    // One answer per command, in script order, so the three state commands are found at 1, 4 and
    // 7.
    ASSERT_EQ(first.size(), 8u);
    const auto& opened = first[1]["state"];
    EXPECT_EQ(opened["shown"], nlohmann::json::array({"panelMenuDaily"})) << "the calendar opens by itself";
    const auto& lobby = first[4]["state"];
    EXPECT_EQ(lobby["shown"], nlohmann::json::array({"panelLobby"}));
    EXPECT_EQ(lobby["labels"]["Canvas/panelLobby/levelPill/txtLevel"], "Level: 1");
    const auto& game = first[7]["state"];
    EXPECT_EQ(game["shown"], nlohmann::json::array({"panelGamePlay"}));
    EXPECT_EQ(game["labels"]["Canvas/panelGamePlay/hud/levelPill/txtLevel"], "LEVEL 1");
    EXPECT_EQ(game["game"]["level"]["index"], 0);
    EXPECT_EQ(game["game"]["isPlayingGame"], true);

    {   // Progress made elsewhere (a later session), written to the same save.
        // The first run has exited by now. The block closes this store before the second run opens
        // the same file.
        auto s = pl::KeyValueStore::open((dir / "pairline.db").string());
        // levelPlayer counts from 0 and the labels from 1, so 4 is shown as level 5.
        s->setInt("levelPlayer", 4);
        s->setInt("countHint", 3);
        s->setInt("isMuteMusic", 1);
        s->setString("timeDailySave", "2000:01:01");
    }
    auto second = drive(dir, "frames 2\ntappath Canvas/panelMenuDaily/btnBack\nframes 2\nstate\n"
                             "tappath Canvas/panelLobby/btnPlay\nframes 2\ntappath Canvas/panelGamePlay/hud/btnHint\n"
                             "frames 2\nstate\n");
    ASSERT_EQ(second.size(), 9u);
    const auto& back = second[3]["state"];
    EXPECT_EQ(back["labels"]["Canvas/panelLobby/levelPill/txtLevel"], "Level: 5");
    const auto& after = second[8]["state"];
    EXPECT_EQ(after["labels"]["Canvas/panelGamePlay/hud/levelPill/txtLevel"], "LEVEL 5");
    // Three hints were saved and the script taps the hint button once, leaving 2.
    EXPECT_EQ(after["labels"]["Canvas/panelGamePlay/hud/btnHint/badge/txtCountHint"], "2");
    // Every player key in the save is what the record says.
    const auto& record = after["game"]["record"];
    EXPECT_EQ(record["countHint"], 2);
    EXPECT_EQ(record["levelPlayer"], 4);
    EXPECT_EQ(record["isMuteMusic"], 1);
    for (auto& [key, value] : after["stored"].items())
        if (record.contains(key)) {
            // The save reports text and the record numbers, so the number is converted: 2 must
            // match "2". The contains test comes first because reading a missing key from a const
            // JSON object is not allowed.
            EXPECT_EQ(value.get<std::string>(), std::to_string(record[key].get<int>())) << key;
        }
    // Checked by name because the loop would pass silently if countHint were absent from the save.
    EXPECT_EQ(after["stored"]["countHint"], "2");
    fs::remove_all(dir);
}

} // namespace
