// A whole campaign through the headless driver, replayed from its recording: every frame of
// every command must show the same state as when it was recorded, so a change to the loader,
// the builders or the driver cannot alter what a script sees without this failing.
// The campaign runs on its own copy of the content (tests/data/campaign/assets), so new levels
// in assets/ leave it alone. PAIRLINE_RECORD_CAMPAIGN=1 plays it afresh and rewrites run.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/DriverFixture.hpp"

namespace {

using nlohmann::json;

const std::string kDir = std::string(PAIRLINE_TEST_DATA) + "/campaign";
const std::string kWinCard = "Overlay/panelWin/zoomWin/card";
const std::string kRankUpOk = "Overlay/panelWin/panelRankUp/popupRankUp/card/btnOkRankUp";
const std::string kSkip = "Canvas/panelGamePlay/hud/btnSkip";

// Floats rounded to a thousandth, so that the last bits of a position printed differently by
// an optimised build do not count as a change.
json rounded(const json& j) {
    if (j.is_number_float()) return std::round(j.get<double>() * 1000) / 1000;
    if (j.is_array() || j.is_object()) {
        json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = rounded(*it);
        return out;
    }
    return j;
}

uint64_t fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex(uint64_t h) {
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

class CampaignReplayTest : public testing_support::DriverFixture {
protected:
    // Runs one command of the campaign. `frames N` goes one frame at a time, each frame's
    // draw list (what the player sees) in the digest; after every command the whole state.
    std::string step(const std::string& command) {
        uint64_t h = 14695981039346656037ull;
        auto fold = [&](const json& j) { h = fnv(h, rounded(j).dump()); };
        if (command.rfind("frames ", 0) == 0) {
            const int n = std::stoi(command.substr(7));
            for (int i = 0; i < n; ++i) {
                fold(driver->execute("frames 1"));
                h = frameDigest(h, backend.lastFrame());
            }
        } else {
            fold(driver->execute(command));
        }
        fold(state());
        return hex(h);
    }

    static uint64_t frameDigest(uint64_t h, const pl::DrawList& frame) {
        std::string bytes;
        auto put = [&](float v) { bytes += std::to_string(std::lround(static_cast<double>(v) * 100)) + ","; };
        auto colour = [&](const pl::Color& c) {
            put(c.r);
            put(c.g);
            put(c.b);
            put(c.a);
        };
        for (const pl::DrawCmd& c : frame.cmds) {
            bytes += std::to_string(static_cast<int>(c.kind)) + ":";
            for (float v : {c.pos.x, c.pos.y, c.pos2.x, c.pos2.y, c.w, c.h, c.rotation, c.outlineWidth, c.radius,
                            c.fill, c.textSize})
                put(v);
            colour(c.color);
            colour(c.color2);
            colour(c.outline);
            if (c.text) bytes += *c.text;
            bytes += ";";
        }
        return fnv(h, bytes);
    }

    void start() {
        assetsDir = kDir + "/assets";
        ASSERT_NO_FATAL_FAILURE(launch(7));
    }

    // Recording: the run as a player who drags every pair of a normal board, skips by video
    // each special level and any board left unfinished, takes every bonus and closes every popup.
    std::vector<std::pair<std::string, std::string>> record() {
        std::vector<std::pair<std::string, std::string>> out;
        auto act = [&](const std::string& c) { out.emplace_back(c, step(c)); };
        for (const char* c : {"clock set 2026-03-14 10:00:00", "ads A fill off", "ads B fill on", "ads B load ok",
                              "ads B outcome complete", "ads countdown 1", "frames 60"})
            act(c);
        const json first = state();
        for (auto& b : first["buttons"]) {
            const std::string p = b["path"];
            if (p.rfind("Canvas/panelMenuDaily/", 0) == 0 && p.ends_with("btnBack")) {
                act("tappath " + p);
                act("frames 60");
                break;
            }
        }
        act("tappath Canvas/panelLobby/btnPlay");
        act("frames 60");
        const int levels = static_cast<int>(state()["game"]["allLevel"].get<int>());
        std::string played;
        int lastPlayed = -1;
        for (int guard = 0; guard < 3000; ++guard) {
            json s = state();
            std::set<std::string> buttons;
            for (auto& b : s["buttons"]) buttons.insert(b["path"].get<std::string>());
            if (s["game"]["level"].is_object()) lastPlayed = s["game"]["level"]["index"];
            if (buttons.count(kRankUpOk)) {
                act("tappath " + kRankUpOk);
                act("frames 90");
            } else if (buttons.count(kWinCard + "/btnNext")) {
                // The last level won: the record stays on it, Next would only play it again.
                if (lastPlayed == levels - 1) break;
                act("tappath " + kWinCard + "/btnNext");
                act("frames 60");
            } else if (buttons.count(kWinCard + "/btnGetIQ")) {
                act("tappath " + kWinCard + "/btnGetIQ");
                act("frames 180");
            } else if (s["game"]["board"].is_object() && s["game"]["board"]["level"] != played &&
                       s["game"]["board"]["couples"] == 0) {
                played = s["game"]["board"]["level"];
                std::map<int, std::map<int, std::pair<double, double>>> at;
                for (auto& it : s["game"]["board"]["items"])
                    at[it["indexColumn"]][it["idCouple"]] = {it["position"]["screenX"], it["position"]["screenY"]};
                for (int col = 1; at.count(col + 1); ++col) {
                    for (auto& [id, a] : at[col]) {
                        const auto b = at[col + 1][id];
                        std::ostringstream d;
                        d << "drag " << a.first << " " << a.second << " " << b.first << " " << b.second;
                        act(d.str());
                        act("frames 20");
                    }
                }
                act("frames 90");
            } else if (buttons.count(kSkip)) {
                // Special levels, and a board the straight drags above did not finish.
                act("tappath " + kSkip);
                act("frames 150");
            } else {
                act("frames 30");
            }
        }
        act("frames 240");
        EXPECT_EQ(state()["game"]["record"]["levelPlayer"], levels - 1) << "the recording did not reach the last level; state:\n"
                                                                   << state().dump(1);
        return out;
    }
};

TEST_F(CampaignReplayTest, EveryFrameOfTheRecordedCampaignLooksTheSame) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string runFile = kDir + "/run.txt";
    if (std::getenv("PAIRLINE_RECORD_CAMPAIGN")) {
        auto lines = record();
        std::ofstream out(runFile);
        for (auto& [c, d] : lines) out << d << ' ' << c << '\n';
        GTEST_SKIP() << "recorded " << lines.size() << " commands into " << runFile;
    }
    std::ifstream in(runFile);
    ASSERT_TRUE(in) << runFile << " is missing; PAIRLINE_RECORD_CAMPAIGN=1 records it";
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const auto space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << "line " << n;
        const std::string want = line.substr(0, space), command = line.substr(space + 1);
        const std::string got = step(command);
        ASSERT_EQ(got, want) << "line " << n << " (" << command << ") no longer gives the recorded frames; state now:\n"
                             << state().dump(1);
    }
    EXPECT_GT(n, 0);
}

} // namespace
