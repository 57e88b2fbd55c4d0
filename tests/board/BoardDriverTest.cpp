// A new player through the headless driver: Play, follow the tutorial hand on level 1 to a
// win, and the win panel one second after the last line; a lost board read in grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "../app/PngFile.hpp"
#include "../support/DriverFixture.hpp"
#include "../support/TempDir.hpp"

namespace {

using BoardDriver = testing_support::DriverFixture;
using nlohmann::json;
using pl::Vec2;

TEST_F(BoardDriver, NewPlayerFollowsTheTutorialHandToAWin) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    auto board = [&] {
        nlohmann::json b = run("state")["state"]["game"]["board"];
        EXPECT_FALSE(b.is_null());
        EXPECT_FALSE(b.contains("invariantBroken")) << b.value("invariantBroken", "");
        return b;
    };
    auto screen = [](const nlohmann::json& b, const std::string& path) {
        for (const auto& it : b["items"])
            if (it["path"] == path)
                return std::to_string(it["position"]["screenX"].get<float>()) + " " +
                       std::to_string(it["position"]["screenY"].get<float>());
        ADD_FAILURE() << "no item " << path;
        return std::string("0 0");
    };

    run("seconds 1");
    run("tappath Canvas/panelMenuDaily/btnBack"); // the calendar opens by itself for a new player
    run("seconds 1");
    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 0.5");

    nlohmann::json b = board();
    const int pairs = b["countCoupleFinish"];
    for (int pair = 0; pair < pairs; ++pair) {
        ASSERT_TRUE(b.contains("hint")) << "the hand shows pair " << pair + 1;
        const std::string from = b["hint"][0], to = b["hint"][1];
        run("drag " + screen(b, from) + " " + screen(b, to) + " 10");
        b = board();
        ASSERT_EQ(b["couples"], pair + 1);
    }
    EXPECT_TRUE(b["isWin"].get<bool>());
    for (const auto& l : b["lines"]) EXPECT_NE(l["color"][1].get<float>(), 0.0f) << "no red line on a win";

    auto winShown = [&] { return run("where Overlay/panelWin").value("active", false); };
    run("seconds 0.9");
    EXPECT_FALSE(winShown());
    run("seconds 0.2");
    EXPECT_TRUE(winShown());
}

// Grey-scale screenshot of a lost board: a wrong line is told from a right one by its shape
// alone (broken into dashes, a light cross on a dark disc at its middle), not its hue.
TEST_F(BoardDriver, AWrongLineReadsAsWrongWithoutColour) {
    ASSERT_NO_FATAL_FAILURE(launch(1));
    run("seconds 1");
    run("tappath Canvas/panelMenuDaily/btnBack");
    run("seconds 1");
    run("tappath Canvas/panelLobby/btnPlay");
    run("seconds 3");
    json b = state()["game"]["board"];
    std::map<int, std::map<int, Vec2>> at; // column -> couple id -> screen point
    for (const auto& it : b["items"])
        at[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
    ASSERT_EQ(at.size(), 2u) << "level 1 has two columns";
    std::vector<int> ids;
    for (const auto& [id, p] : at[1]) ids.push_back(id);
    ASSERT_GE(ids.size(), 3u);
    auto join = [&](int left, int right) {
        const Vec2 a = at[1][left], c = at[2][right];
        run("drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(c.x) + " " +
            std::to_string(c.y) + " 10");
    };
    join(ids[0], ids[0]); // right
    for (size_t i = 1; i < ids.size(); ++i) join(ids[i], ids[i % (ids.size() - 1) + 1]); // each one off
    run("seconds 0.3");
    testing_support::TempDir dir("pairline-grey");
    run("size 1080 1920");
    run("screenshot " + dir / "board.png");
    const testing_support::RgbImage img = testing_support::readPng(dir / "board.png");
    ASSERT_EQ(img.w, 1080);
    auto grey = [&](Vec2 p) {
        const uint8_t* c = img.at(int(p.x), int(p.y));
        return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    };
    // The lightest grey across the stroke at p: a dash's edging, a solid line, or the backdrop.
    auto across = [&](Vec2 p, Vec2 dir) {
        const Vec2 n{-dir.y, dir.x};
        double best = 0;
        for (float o = -22; o <= 22; o += 2) best = std::max(best, grey(p + n * o));
        return best;
    };
    struct Seg {
        Vec2 a, b;
        bool wrong;
    };
    std::vector<Seg> segs;
    const json lines = state()["lines"];
    for (const auto& l : lines)
        segs.push_back({{l["from"][0], l["from"][1]}, {l["to"][0], l["to"][1]}, l["dashed"].get<bool>()});
    // The tutorial's hand glides over the board and may lie on a mark at the moment of the shot.
    std::vector<Vec2> hands;
    const json sprites = state()["sprites"];
    for (const auto& sp : sprites)
        if (sp["path"].get<std::string>().find("/handTutorial/") != std::string::npos)
            hands.push_back({sp["center"][0], sp["center"][1]});
    auto near = [](Vec2 p, const Seg& s, float r) {
        const Vec2 d = s.b - s.a;
        const float t = std::clamp(((p.x - s.a.x) * d.x + (p.y - s.a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.f, 1.f);
        return std::hypot(p.x - s.a.x - d.x * t, p.y - s.a.y - d.y * t) < r;
    };
    constexpr float kTile = 140, kClear = 40; // a picture's radius; room kept from other lines
    int wrongSeen = 0, rightSeen = 0;
    for (const Seg& s : segs) {
        // Samples on the open part of the line, off the mark, the pictures and every other line.
        std::vector<double> g;
        for (float t = 0.05f; t < 0.95f; t += 0.005f) {
            if (std::abs(t - 0.5f) < 0.1f) continue;
            const Vec2 p = s.a + (s.b - s.a) * t;
            bool clear = true;
            for (const auto& [col, items] : at)
                for (const auto& [id, q] : items) clear = clear && std::hypot(p.x - q.x, p.y - q.y) > kTile;
            for (const Seg& o : segs) clear = clear && (&o == &s || !near(p, o, kClear));
            for (const Vec2& h : hands) clear = clear && std::hypot(p.x - h.x, p.y - h.y) > kTile;
            const Vec2 d = s.b - s.a;
            if (clear) g.push_back(across(p, d * (1 / std::hypot(d.x, d.y))));
        }
        if (g.size() < 20) continue;
        const auto [lo, hi] = std::minmax_element(g.begin(), g.end());
        if (!s.wrong) {
            ++rightSeen;
            EXPECT_LT(*hi - *lo, 25) << "a right line is one solid stroke";
            continue;
        }
        ++wrongSeen;
        int changes = 0;
        for (size_t i = 1; i < g.size(); ++i) changes += (g[i] < (*lo + *hi) / 2) != (g[i - 1] < (*lo + *hi) / 2);
        EXPECT_GT(*hi - *lo, 80) << "dashes and the gaps between them differ in grey";
        EXPECT_GE(changes, 4) << "a wrong line is broken into dashes";
        // The mark: light at its centre, dark just beside it (off the cross's diagonal arms).
        const Vec2 mid = (s.a + s.b) * 0.5f;
        if (std::any_of(hands.begin(), hands.end(), [&](Vec2 h) { return std::hypot(h.x - mid.x, h.y - mid.y) < kTile; }))
            continue;
        EXPECT_GT(grey(mid) - grey(mid + Vec2{30, 0}), 80) << "no light cross on a dark disc";
    }
    EXPECT_GE(wrongSeen, 1);
    EXPECT_GE(rightSeen, 1);
}

} // namespace
