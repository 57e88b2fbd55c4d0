// A player through the headless driver, reading only what the screen shows: a sorting level
// and a question level played to the win panel.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>

#include "../support/DriverFixture.hpp"
#include "platform/store/KeyValueStore.hpp"

namespace {

using nlohmann::json;

// Plays whole levels by sending text commands and parsing the JSON state that comes back, without
// touching game objects. startAt() prepares a store in a temporary folder, launches the game on it
// and returns the level file, from which the tests work out the right moves. Each move then reads
// fresh sprite positions from the state, drags from one to another and checks the result. Both
// levels end with the same check of the pause before the win panel.
class SpecialDriverTest : public testing_support::DriverFixture {
protected:
    // Holds the store of the running game, so it has to outlive that run; startAt() closes the
    // game before replacing it.
    std::unique_ptr<testing_support::TempDir> dir;

    // Starts the game with the player at the level of this file, and presses Play.
    json startAt(const std::string& file) {
        const json index = readJson("index.json");
        // The saved level is a position in the play order of index.json, so the file name is first
        // turned into that position; -1 marks a name that is not listed.
        int level = -1;
        for (size_t i = 0; i < index["levels"].size(); ++i)
            if (index["levels"][i] == file) level = static_cast<int>(i);
        if (level < 0) throw std::runtime_error(file + " is not in the play order");
        close(); // before the folder of an earlier start goes
        dir = std::make_unique<testing_support::TempDir>("pairline-special");
        // Written before launch(), so the game finds the level in its store when it starts.
        pl::KeyValueStore::open(*dir / "pairline.db")->setInt("levelPlayer", level);
        launch(3, dir->path().string());
        if (!driver) throw std::runtime_error("the game did not start");
        run("seconds 1");
        run("tappath Canvas/panelMenuDaily/btnBack"); // the calendar opens by itself for a new player
        run("seconds 1");
        run("tappath Canvas/panelLobby/btnPlay");
        run("seconds 0.5");
        const json game = run("state")["state"]["game"];
        // Makes sure that the intended level was loaded before a test begins to drag things about.
        EXPECT_EQ(game["level"]["index"], level);
        EXPECT_TRUE(game["level"]["special"].get<bool>());
        return readJson(file);
    }
    static json readJson(const std::string& name) {
        std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels/" + name);
        return json::parse(in);
    }
    // Sprites whose path holds `part`, as the screen shows them.
    std::vector<json> sprites(const std::string& part) {
        std::vector<json> out;
        // Asks for a new state on each call, so the positions are those after the last command.
        const json state = run("state");
        for (const json& s : state["state"]["sprites"])
            if (s["path"].get<std::string>().find(part) != std::string::npos) out.push_back(s);
        return out;
    }
    static std::string at(const json& point) {
        return std::to_string(point[0].get<float>()) + " " + std::to_string(point[1].get<float>());
    }
    // A reply without an "active" field counts as not shown.
    bool winShown() { return run("where Overlay/panelWin").value("active", false); }
};

TEST_F(SpecialDriverTest, SortingLevelPlayedRowByRowToTheWinPanel) {
    const json level = startAt("special1a.json");
    // Maps each picture to its row, so the test can place whichever answer the game offers first.
    std::map<std::string, int> rowOf;
    for (size_t i = 0; i < level["iconItemSpecial"].size(); ++i)
        rowOf[level["iconItemSpecial"][i]] = level["idItemSpecial"][i];
    // countSlot of the pictures already stand in the rows and the rest arrive as answers: nine
    // pictures with three in place would leave six drags.
    const size_t answers = level["iconItemSpecial"].size() - static_cast<size_t>(level["countSlot"].get<int>());
    for (size_t n = 0; n < answers; ++n) {
        const auto waiting = sprites("/posItemAnswer/itemSpecial");
        ASSERT_EQ(waiting.size(), 1u) << "one answer at a time";
        const int row = rowOf[waiting[0]["sprite"]];
        const auto question = sprites("/rows/slot" + std::to_string(row) + "/itemSpecial");
        ASSERT_FALSE(question.empty());
        // The height comes from a picture already in the row, so the drop hits the right row
        // wherever the layout puts it.
        const float rowY = question[0]["center"][1];
        run("drag " + at(waiting[0]["center"]) + " 760 " + std::to_string(rowY) + " 10");
        // One picture more in the row shows that the answer was accepted and did not go back to
        // wait.
        EXPECT_EQ(sprites("/rows/slot" + std::to_string(row) + "/itemSpecial").size(), question.size() + 1);
    }
    EXPECT_TRUE(sprites("/posItemAnswer/itemSpecial").empty());
    EXPECT_EQ(run("state")["state"]["game"]["record"]["isTutorialType1"], 1);
    // The win panel must come between 0.9 and 1.1 seconds after the last drop; the two checks
    // enclose that moment.
    run("seconds 0.9");
    EXPECT_FALSE(winShown());
    run("seconds 0.2");
    EXPECT_TRUE(winShown());
}

TEST_F(SpecialDriverTest, QuestionLevelAnsweredInTurnToTheWinPanel) {
    const json level = startAt("special2a.json");
    std::map<std::string, int> idOf;
    std::map<int, std::string> answerOf; // each id's last picture
    for (size_t i = 0; i < level["sprIconItem"].size(); ++i) {
        idOf[level["sprIconItem"][i]] = level["idItem"][i];
        // Pictures with the same id overwrite each other here, so the last one in the file remains
        // as the answer.
        answerOf[level["idItem"][i]] = level["sprIconItem"][i];
    }
    // Read once, before the first question, and used as the drop point for all of them.
    const json slot = sprites("/slotGame")[0];
    for (int q = 1; q <= level["countQuestion"].get<int>(); ++q) {
        SCOPED_TRACE(q);
        int shown = 0;
        for (const json& s : sprites("/posItemQues/itemSpecial")) {
            // Pictures that are faded out or still fading are passed over, so only fully visible
            // ones count towards the question.
            if (s["alpha"].get<float>() < 0.99f) continue;
            EXPECT_EQ(idOf[s["sprite"]], q) << "questions come in id order, one at a time";
            ++shown;
        }
        EXPECT_EQ(shown, level["countItemQuestion"].get<int>());
        json answer;
        // The answer stays null if no waiting picture matches, which the check below reports
        // before its position is used.
        for (const json& s : sprites("/posItemAnswer/itemSpecial"))
            if (s["sprite"] == answerOf[q]) answer = s;
        ASSERT_FALSE(answer.is_null()) << "the answer stands in the row";
        run("drag " + at(answer["center"]) + " " + at(slot["center"]) + " 10");
        // Gives the next question time to appear. There is no wait after the last one, so the win
        // timing below is measured from the final drop.
        if (q < level["countQuestion"].get<int>()) run("seconds 1.1");
    }
    EXPECT_TRUE(sprites("/posItemAnswer/itemSpecial").empty());
    run("seconds 0.9");
    EXPECT_FALSE(winShown());
    run("seconds 0.2");
    EXPECT_TRUE(winShown());
}

} // namespace
