// Every authored level is won by a player on the headless driver who reads what the screen
// shows (the state's board and sprites) and knows what belongs together from the level file,
// the way a player knows a dog goes with its bone. Shards run side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/DriverFixture.hpp"
#include "progress/getSetInfoPlayer.hpp"

namespace {

using nlohmann::json;

constexpr int kShards = 8;

json readLevelFile(const std::string& name) {
    std::ifstream in(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels/" + name);
    return json::parse(in);
}

class LevelSetSolver : public testing_support::DriverFixture, public ::testing::WithParamInterface<int> {
protected:
    // A player whose current level is `index` presses Play.
    void startAt(int index) {
        close();
        launch(7);
        if (!driver) return;
        session->store().setInt("levelPlayer", index);
        session->store().setString("timeDailySave", "2026:03:14"); // today's gift is taken
        getSetInfoPlayer::loadInfo(&session->store());
        run("seconds 1");
        run("tappath Canvas/panelLobby/btnPlay");
        run("seconds 1.5"); // the columns have fanned out
    }
    bool winShown() { return run("where Overlay/panelWin").value("active", false); }
    // Sprites shown under the level in play whose path holds `part`.
    std::vector<json> sprites(const std::string& part) {
        std::vector<json> out;
        const json shown = state()["sprites"]; // kept: a loop over a part of a temporary would dangle
        for (const json& s : shown)
            if (s["path"].get<std::string>().find(part) != std::string::npos) out.push_back(s);
        return out;
    }
    static std::string at(const json& p) {
        return std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>());
    }
    // The level's corner button, and RESTART on the panel it opens.
    void restart(const std::string& levelPath) {
        run("tappath " + levelPath + "btnRestart");
        run("seconds 0.5");
        run("tappath Overlay/panelLevelSpecial/card/btnRestart");
        run("seconds 1.5");
    }
    void drag(const json& from, const json& to) { run("drag " + at(from) + " " + at(to) + " 10"); }
    void tap(const json& p) { run("tap " + at(p)); }

    // Each picture tapped and then its partner, a row at a time as the eye follows a chain.
    void solveBoard() {
        std::map<int, std::map<int, json>> at; // column -> couple id -> point
        const json items = state()["game"]["board"]["items"];
        for (const json& it : items)
            at[it["indexColumn"]][it["idCouple"]] = json{it["position"]["screenX"], it["position"]["screenY"]};
        for (const auto& [id, first] : at[1])
            for (int col = 1; at.count(col + 1); ++col) {
                tap(at[col][id]);
                tap(at[col + 1][id]);
                run("frames 20");
            }
    }
    void solveSorting(const json& level) {
        std::map<std::string, int> rowOf;
        for (size_t i = 0; i < level["iconItemSpecial"].size(); ++i)
            rowOf[level["iconItemSpecial"][i]] = level["idItemSpecial"][i];
        const size_t answers = level["iconItemSpecial"].size() - level["countSlot"].get<size_t>();
        for (size_t n = 0; n < answers; ++n) {
            const auto waiting = sprites("/posItemAnswer/itemSpecial");
            ASSERT_EQ(waiting.size(), 1u);
            const int row = rowOf[waiting[0]["sprite"]];
            const auto question = sprites("/rows/slot" + std::to_string(row) + "/itemSpecial");
            ASSERT_FALSE(question.empty());
            drag(waiting[0]["center"], json{760, question[0]["center"][1]});
        }
    }
    void solveQuestions(const json& level) {
        std::map<int, std::string> answerOf; // each id's last picture
        for (size_t i = 0; i < level["sprIconItem"].size(); ++i) answerOf[level["idItem"][i]] = level["sprIconItem"][i];
        const json slot = sprites("/slotGame")[0]["center"];
        for (int q = 1; q <= level["countQuestion"].get<int>(); ++q) {
            json answer;
            for (const json& s : sprites("/posItemAnswer/itemSpecial"))
                if (s["sprite"] == answerOf[q]) answer = s;
            ASSERT_FALSE(answer.is_null()) << "question " << q << "'s answer stands in the row";
            drag(answer["center"], slot);
            run("seconds 1.1");
        }
    }
    // Shadows show the answer's own picture; fixed slots show its partner.
    void solveSlots(const json& level) {
        const auto answers = sprites("/answers/answer");
        std::vector<json> pictures;
        for (const json& s : sprites("/slots/slot"))
            if (s["path"].get<std::string>().ends_with("/picture")) pictures.push_back(s);
        for (const json& a : answers) {
            if (a["path"].get<std::string>().find("/tile") != std::string::npos) continue;
            const auto& icons = level["sprIcon"];
            size_t k = 0;
            while (k < icons.size() && icons[k] != a["sprite"]) ++k;
            ASSERT_LT(k, icons.size());
            const int id = level["IdItem"][k];
            std::string shows;
            for (size_t s = 0; s < level["idSlot"].size(); ++s)
                if (level["idSlot"][s] == id) shows = level.contains("slotPictures") ? level["slotPictures"][s] : icons[k];
            json target;
            for (const json& p : pictures)
                if (p["sprite"] == shows) target = p["center"];
            ASSERT_FALSE(target.is_null()) << "a slot shows " << shows;
            drag(a["center"], target);
        }
    }
    // Memory: turn two cards, remember what they showed, take a pair as soon as one is known.
    void solveMemory(const json& level) {
        std::vector<json> cards;
        for (const json& s : sprites("/cards/"))
            if (s["path"].get<std::string>().ends_with("/back/mark")) cards.push_back(s["center"]);
        std::map<size_t, std::string> seen;
        std::set<size_t> done;
        auto face = [&](size_t c) {
            for (const json& s : sprites("/cards/"))
                if (s["path"].get<std::string>().ends_with("/face") && s["center"] == cards[c]) return s["sprite"].get<std::string>();
            return std::string();
        };
        auto turn = [&](size_t c) {
            tap(cards[c]);
            run("seconds 0.3");
            seen[c] = face(c);
            return seen[c];
        };
        auto knownPartner = [&](size_t c) -> long {
            for (const auto& [other, picture] : seen)
                if (other != c && !done.count(other) && picture == seen[c]) return static_cast<long>(other);
            return -1;
        };
        int pairs = 0;
        const int goal = level["countCoupleFinish"];
        for (size_t c = 0; c < cards.size() && pairs < goal; ++c) {
            if (done.count(c) || seen.count(c)) continue;
            turn(c);
            long partner = knownPartner(c);
            if (partner < 0) {
                size_t next = c + 1;
                while (next < cards.size() && (seen.count(next) || done.count(next))) ++next;
                if (next == cards.size()) break;
                turn(next);
                if (seen[next] == seen[c]) partner = static_cast<long>(next);
                else {
                    run("seconds 0.8"); // a wrong pair turns back
                    // The second card may finish a pair seen before: take it now.
                    if (long p = knownPartner(next); p >= 0) {
                        turn(next);
                        tap(cards[static_cast<size_t>(p)]);
                        run("seconds 0.6");
                        done.insert(next);
                        done.insert(static_cast<size_t>(p));
                        ++pairs;
                    }
                    continue;
                }
            } else {
                tap(cards[static_cast<size_t>(partner)]);
            }
            run("seconds 0.6");
            done.insert(c);
            done.insert(static_cast<size_t>(partner));
            ++pairs;
        }
        // What is left is known: take the remembered pairs.
        for (size_t c = 0; c < cards.size() && pairs < goal; ++c) {
            if (done.count(c) || !seen.count(c)) continue;
            const long p = knownPartner(c);
            if (p < 0) continue;
            tap(cards[c]);
            run("seconds 0.3");
            tap(cards[static_cast<size_t>(p)]);
            run("seconds 0.6");
            done.insert(c);
            done.insert(static_cast<size_t>(p));
            ++pairs;
        }
    }
    // Finding: each clue gives its hiding place away; the cover nearest to it is the one.
    void solveFinding(const json& level) {
        std::vector<json> covers, clues;
        for (const json& s : sprites("/covers/")) {
            const std::string p = s["path"];
            (p.find("/clue") != std::string::npos ? clues : covers).push_back(s);
        }
        ASSERT_EQ(clues.size(), level["hidden"].size()) << "every hidden item shows a clue\n" << state()["sprites"].dump();
        int taps = 0;
        for (const json& clue : clues) {
            const json* nearest = nullptr;
            float best = 1e9f;
            for (const json& c : covers) {
                const float d = std::hypot(c["center"][0].get<float>() - clue["center"][0].get<float>(),
                                           c["center"][1].get<float>() - clue["center"][1].get<float>());
                if (d < best) best = d, nearest = &c;
            }
            ASSERT_NE(nearest, nullptr);
            EXPECT_NE((*nearest)["path"].get<std::string>().find("/covers/cover"), std::string::npos)
                << clue["sprite"] << "'s clue lies nearest to a decoy";
            if (taps < level["countItemFinish"].get<int>()) tap((*nearest)["center"]);
            ++taps;
        }
    }
    void solve(const json& level) {
        if (level["kind"] == "normal") return solveBoard();
        switch (level["type"].get<int>()) {
        case 1: return solveSorting(level);
        case 2: return solveQuestions(level);
        case 3:
        case 4: return solveSlots(level);
        case 5: return solveMemory(level);
        case 6: return solveFinding(level);
        default: FAIL() << "no solver for type " << level["type"];
        }
    }
};

TEST_P(LevelSetSolver, EveryLevelOfTheShardIsWonThroughTheDriver) {
    const json index = readLevelFile("index.json");
    const int count = static_cast<int>(index["levels"].size());
    for (int i = GetParam(); i < count; i += kShards) {
        const std::string file = index["levels"][i];
        SCOPED_TRACE("level " + std::to_string(i + 1) + " (" + file + ")");
        startAt(i);
        ASSERT_NE(driver, nullptr);
        const json game = state()["game"];
        ASSERT_EQ(game["level"]["index"], i);
        const json level = readLevelFile(file);
        solve(level);
        if (HasFatalFailure()) return;
        run("seconds 1.2");
        EXPECT_TRUE(winShown()) << "the win panel opens; shown: " << state()["shown"].dump();
    }
}

// The special levels' random-play soak: taps and drags on the level's pictures and anywhere on
// the playfield, in any order. Nothing may leave the level in play or strand a picture off the
// screen, and after the corner's restart the puzzle is whole again: the solver wins it.
TEST_P(LevelSetSolver, EverySpecialLevelOfTheShardSurvivesRandomPlayAndIsWonAfterARestart) {
    const json index = readLevelFile("index.json");
    const int count = static_cast<int>(index["levels"].size());
    std::mt19937 rng(4242 + static_cast<unsigned>(GetParam()));
    auto anywhere = [&] { // the playfield, clear of the pause, restart and skip buttons
        return json{static_cast<float>(40 + rng() % 1000), static_cast<float>(280 + rng() % 1400)};
    };
    for (int i = GetParam(); i < count; i += kShards) {
        const json level = readLevelFile(index["levels"][i]);
        if (level["kind"] != "special") continue;
        SCOPED_TRACE("level " + std::to_string(i + 1) + " (" + index["levels"][i].get<std::string>() + ")");
        startAt(i);
        ASSERT_NE(driver, nullptr);
        const std::string root = "Canvas/panelGamePlay/levelContainer/level" + std::to_string(i + 1) + "/";
        std::vector<json> targets;
        bool won = false;
        for (int step = 0; step < 200 && !won && !HasFatalFailure(); ++step) {
            if (step % 8 == 0) {
                const json st = state();
                ASSERT_EQ(st["game"]["level"]["index"], i) << "random play left the level at step " << step;
                targets.clear();
                for (const json& s : st["sprites"]) {
                    const std::string path = s["path"];
                    if (path.starts_with(root) && path.find("btn") == std::string::npos &&
                        path.find("handTutorial") == std::string::npos)
                        targets.push_back(s["center"]);
                }
                ASSERT_FALSE(targets.empty()) << "the level shows no pictures";
                won = winShown();
            }
            const json& picture = targets[rng() % targets.size()];
            if (rng() % 40 == 0) { // a restart in the middle of it all, unless random play has won
                won = winShown();
                if (!won) restart(root);
                continue;
            }
            switch (rng() % 6) {
            case 0:
            case 1: drag(picture, targets[rng() % targets.size()]); break;
            case 2: drag(picture, anywhere()); break;
            case 3: tap(picture); break;
            case 4: tap(anywhere()); break;
            default: run("frames " + std::to_string(rng() % 40)); break;
            }
        }
        if (HasFatalFailure()) return;
        run("seconds 1.5");
        if (winShown()) { // random play may win a level; then a fresh start is the restart
            startAt(i);
        } else {
            const json shown = state()["sprites"];
            for (const json& s : shown) {
                if (!s["path"].get<std::string>().starts_with(root)) continue;
                const float x = s["center"][0], y = s["center"][1];
                EXPECT_TRUE(x >= 0 && x <= 1080 && y >= 0 && y <= 1920) << s["path"] << " is left off the screen";
            }
            restart(root);
        }
        solve(level);
        if (HasFatalFailure()) return;
        run("seconds 1.2");
        EXPECT_TRUE(winShown()) << "the restarted level is won; shown: " << state()["shown"].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, LevelSetSolver, ::testing::Range(0, kShards));

} // namespace
