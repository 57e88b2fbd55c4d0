// The driver's "ads" command: each form reaches the simulated network it names, and a
// malformed one changes nothing and says how to write it.
#include "app/DriverAds.hpp"
#include "../support/SourceContent.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/SceneBuilder.hpp"
#include "content/SceneRefs.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"

namespace {

// Feeds "ads" commands to app::driverAds as lists of words and looks at the simulated networks
// afterwards. The first test gives each command a new world with known settings and compares a
// one-line summary of both networks, so a side effect on the other network shows too. The second
// plays videos in simulated time and closes them by command, once before and once after the reward
// is earned. Splitting on whitespace turns an empty command into an empty list.
std::vector<std::string> words(const std::string& s) {
    std::istringstream is(s);
    std::vector<std::string> out;
    for (std::string w; is >> w;) out.push_back(w);
    return out;
}

// Everything the command can change, as one line to compare.
std::string summary(pl::AdNetworkA& a, pl::AdNetworkB& b) {
    auto net = [](const pl::AdNetworkSettings& s) {
        return std::string(s.fill ? "fill" : "nofill") + (s.loadFails ? "/fails/" : "/loads/") +
               pl::AdSettings::outcomeName(s.outcome);
    };
    std::ostringstream os;
    // The seconds come from network A alone; the table test compares B's value separately.
    os << "A " << net(a.settings) << " B " << net(b.settings) << " " << a.videoSeconds << "s";
    return os.str();
}

// A refused command must leave the summary at the defaults set before it. "countdown 3s" is
// refused although it begins with a number, so the whole word has to be numeric.
TEST(DriverAdsTest, EachFormSetsWhatItNamesAndBadFormsChangeNothing) {
    struct Case {
        const char* command;
        bool ok;
        const char* after; // the summary after the command
    } cases[] = {
        {"A fill off", true, "A nofill/loads/watch B fill/loads/watch 5s"},
        {"B load fail", true, "A fill/loads/watch B fill/fails/watch 5s"},
        {"B outcome skip", true, "A fill/loads/watch B fill/loads/skip 5s"},
        {"A outcome complete", true, "A fill/loads/complete B fill/loads/watch 5s"},
        {"countdown 2.5", true, "A fill/loads/watch B fill/loads/watch 2.5s"},
        {"C fill on", false, "A fill/loads/watch B fill/loads/watch 5s"},
        {"A fill maybe", false, "A fill/loads/watch B fill/loads/watch 5s"},
        {"B outcome sometimes", false, "A fill/loads/watch B fill/loads/watch 5s"},
        {"countdown -1", false, "A fill/loads/watch B fill/loads/watch 5s"},
        {"countdown 3s", false, "A fill/loads/watch B fill/loads/watch 5s"},
        {"close", false, "A fill/loads/watch B fill/loads/watch 5s"}, // nothing playing
        {"", false, "A fill/loads/watch B fill/loads/watch 5s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new world for each row keeps one command's change out of the next row's summary.
        pl::World world;
        content::SceneRefs refs{world, testing_support::sourceContent(), nullptr, nullptr, {}};
        content::buildAds(refs);
        auto* a = world.service<pl::AdNetworkA>();
        auto* b = world.service<pl::AdNetworkB>();
        // Sets fill on, loads working and the Watch outcome, the starting point that every
        // expected summary is written against.
        a->settings = b->settings = {};
        a->videoSeconds = b->videoSeconds = 5;
        std::string why;
        EXPECT_EQ(app::driverAds(world, words(c.command), why), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
        EXPECT_EQ(summary(*a, *b), c.after);
        EXPECT_EQ(a->videoSeconds, b->videoSeconds);
    }
}

TEST(DriverAdsTest, CloseEndsThePlayingVideoAndPaysOnlyOnceEarned) {
    pl::World world;
    content::SceneRefs refs{world, testing_support::sourceContent(), nullptr, nullptr, {}};
    content::buildAds(refs);
    world.load();
    auto* b = world.service<pl::AdNetworkB>();
    b->videoSeconds = 1;
    int paid = 0;
    b->joinRewardedAdCompleted([&](const std::string&, const std::string&) { ++paid; });
    std::string why;
    // The video lasts one second: 0.5 is 30 frames and closes it unearned, 1.5 is 90 frames and
    // closes it earned.
    for (double watched : {0.5, 1.5}) {
        SCOPED_TRACE(watched);
        for (int i = 0; i < 60; ++i) world.step({}, 1.0 / 60); // ready again
        // Asks network B directly, so the broker's choice of network plays no part.
        b->showRewardedAd();
        ASSERT_TRUE(b->overlay->playing());
        for (int i = 0; i < static_cast<int>(watched * 60); ++i) world.step({}, 1.0 / 60);
        EXPECT_TRUE(app::driverAds(world, {"close"}, why)) << why;
        EXPECT_FALSE(b->overlay->playing());
        // The payment comes in a frame after the close, not inside the command, so the world must
        // step before paid is read.
        world.step({}, 1.0 / 60);
        world.step({}, 1.0 / 60);
        // paid is not reset between passes: 0 after the short one, then 1. The order of the two
        // lengths matters.
        EXPECT_EQ(paid, watched > 1 ? 1 : 0);
    }
}

} // namespace
