// The rewarded-video broker over the simulated networks, on the scene's own ads builder.
#include "ads/AdsManager.hpp"
#include "../support/SourceContent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/SceneBuilder.hpp"
#include "content/SceneRefs.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/sdk/AdSettings.hpp"
#include "platform/system/Log.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"
#include "platform/scene/World.hpp"

namespace {

// Drives the rewarded-video broker in simulated time: nothing loads, plays or pays unless a test
// steps the world. Each broker test starts with launch(), which builds the broker and both
// networks into the fixture's world, loads it and joins a listener that counts rewards. The tests
// then set ratioShowVideo and the networks' settings, call ShowRewardVideo() and compare the show,
// load and reward counters before and after. The counters run on through a test, so checks inside
// loops work on differences. The last test parses settings text without a world.
const std::string kGoodKey = std::string(40, 'a') + "0123456789-_" + std::string(34, 'Z'); // 86 chars

class AdsManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<pl::World> world = std::make_unique<pl::World>();
    AdsManager* broker = nullptr;
    pl::AdNetworkA* a = nullptr;
    pl::AdNetworkB* b = nullptr;
    int rewards = 0;

    // Both networks filled, videos that close by themselves once earned.
    void launch(const std::string& key = kGoodKey) {
        content::SceneRefs refs{*world, testing_support::sourceContent(), nullptr, nullptr, {}};
        content::buildAds(refs);
        broker = refs.get("AdsManager")->getComponent<AdsManager>();
        // The key must be in place before world->load(): the key test expects network A to be
        // initialized, or not, according to the value given here.
        broker->adNetworkASdkKey = key;
        a = world->service<pl::AdNetworkA>();
        b = world->service<pl::AdNetworkB>();
        a->settings = b->settings = {true, false, pl::AdOutcome::Complete};
        a->videoSeconds = b->videoSeconds = 1;
        world->load();
        // The event is static while this listener captures the fixture, so it must not outlive the
        // test; destroying the world clears the list, as the teardown test checks.
        AdsManager::OnRewardVideoClosed.join([this] { ++rewards; });
        seconds(1); // network A's first load answers
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step({}, 1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: seconds(0.3) is 18 steps of
    // a sixtieth.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Both networks play on one overlay, so this pointer taken from network A also tells whether a
    // video of network B is playing.
    pl::RewardedVideoOverlay* video() const { return a->overlay; }
};

// The counter's parity picks the network tried first: 0 gives B, 1 gives A, 2 gives B again, hence
// "BAB".
TEST_F(AdsManagerTest, NetworksAlternateBAThenBAndCountEveryRequest) {
    launch();
    std::string order;
    for (int i = 0; i < 3; ++i) {
        int sa = a->shows, sb = b->shows;
        broker->ShowRewardVideo();
        // Whichever show counter rose names the network that played; "-" means neither did.
        order += a->shows > sa ? "A" : b->shows > sb ? "B" : "-";
        seconds(3); // watched, closed, both networks ready again
    }
    EXPECT_EQ(order, "BAB");
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(broker->ratioShowVideo, 3);

    a->setFill(false);
    b->settings.fill = false;
    broker->ShowRewardVideo(); // shows nothing, still counted
    EXPECT_EQ(broker->ratioShowVideo, 4);
}

// Across the rows, network A is asked to load exactly when the broker gets as far as A and finds
// no video there. With B first and ready, A is not reached; with A first and empty, the load is
// asked and B shows instead.
TEST_F(AdsManagerTest, WhichNetworkShowsAndWhetherALoadIsAsked) {
    struct Case {
        const char* name;
        int ratioBefore; // parity: 0 tries B first, 1 tries A first
        bool aReady, bReady;
        char shown; // 'A', 'B' or '-'
        bool loadAsked;
    } cases[] = {
        {"B first, both ready", 0, true, true, 'B', false},
        {"A first, both ready", 1, true, true, 'A', false},
        {"A first, only B ready", 1, false, true, 'B', true},
        {"B first, only A ready", 0, true, false, 'A', false},
        {"A first, only A ready", 1, true, false, 'A', false},
        {"B first, nothing ready", 0, false, false, '-', true},
        {"A first, nothing ready", 1, false, false, '-', true},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seconds(3);
        ASSERT_FALSE(video()->playing());
        // An earlier row may have left either network empty, so both are filled and A loads again
        // before this row's own state is set.
        a->setFill(true);
        b->settings.fill = true;
        a->loadRewardedVideo();
        seconds(1);
        ASSERT_TRUE(a->isRewardedVideoReady());
        // setFill(false) also takes away the video A has just loaded; the row that expects B
        // although A comes first depends on that.
        a->setFill(c.aReady);
        b->settings.fill = c.bReady;
        broker->ratioShowVideo = c.ratioBefore;
        // Taken after the explicit load above, so that request is not counted as the broker's.
        int sa = a->shows, sb = b->shows, loads = a->loadRequests, before = rewards;
        broker->ShowRewardVideo();
        char shown = a->shows > sa ? 'A' : b->shows > sb ? 'B' : '-';
        EXPECT_EQ(shown, c.shown);
        // Checked before any frame runs, because a video that closes later makes A load again and
        // would hide the answer.
        EXPECT_EQ(a->loadRequests > loads, c.loadAsked);
        EXPECT_EQ(video()->playing(), c.shown != '-');
        seconds(3);
        // A one-second video with the Complete outcome earns and closes well within the three
        // seconds, so a shown video pays exactly once.
        EXPECT_EQ(rewards - before, c.shown != '-' ? 1 : 0);
    }
}

TEST_F(AdsManagerTest, NetworkAMessagesAreTestedAsSubstringsInOrder) {
    struct Case {
        const char* ev;
        int raised;
        bool load;
    } cases[] = {
        {"LOADEDREWARDED", 0, false},
        {"ev=REWARDAPPROVEDINFO;placement=DefaultRewardedVideo;amount=1", 1, false},
        {"REWARDAPPROVEDINFO HIDDENREWARDED", 1, false}, // the first test that matches decides
        {"LOADREWARDEDFAILED;reason=no fill", 0, true},
        {"xHIDDENREWARDEDx", 0, true},
        {"SHOWNREWARDED", 0, false},
        {"", 0, false},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ev);
        int loads = a->loadRequests, before = rewards;
        // The message is handed straight to the broker, and the counters are read without a frame
        // in between: the broker reacts inside this call.
        broker->onNetworkAEventReceived(c.ev);
        EXPECT_EQ(rewards - before, c.raised);
        EXPECT_EQ(a->loadRequests > loads, c.load);
    }
}

TEST_F(AdsManagerTest, RewardArrivesInALaterFrameOnlyWhenEarned) {
    launch();
    // With Watch the video stays open after it is earned, which separates earning, closing and
    // paying into steps the test can look at one by one.
    a->settings.outcome = pl::AdOutcome::Watch;
    broker->ratioShowVideo = 1; // A first
    broker->ShowRewardVideo();
    ASSERT_TRUE(video()->playing());
    seconds(0.5);
    EXPECT_FALSE(video()->rewardEarned());
    // This makes 1.5 seconds in all against a length of 1, so the reward is now earned.
    seconds(1);
    ASSERT_TRUE(video()->rewardEarned());
    EXPECT_TRUE(video()->playing()) << "a watched video waits for its viewer to close it";
    int loads = a->loadRequests;
    video()->close();
    EXPECT_EQ(rewards, 0) << "never inside the call that closed the video";
    frames(1);
    EXPECT_EQ(rewards, 1);
    frames(1);
    EXPECT_GT(a->loadRequests, loads) << "HIDDENREWARDED asks for the next video";

    // Closed early: nothing earned, nothing raised, on either network.
    for (int ratio : {0, 1}) {
        // Gives the networks time to have a video ready again; otherwise the assertion that one is
        // playing could fail.
        seconds(2);
        broker->ratioShowVideo = ratio;
        broker->ShowRewardVideo();
        ASSERT_TRUE(video()->playing());
        // 18 of the 60 frames the video needs, so closing it now comes before the reward.
        seconds(0.3);
        video()->close();
        seconds(1);
        EXPECT_EQ(rewards, 1);
    }
    // A Skip outcome closes halfway by itself, a Fail never plays.
    b->settings.outcome = pl::AdOutcome::Skip;
    // An even count puts B first, the network whose outcome was just changed.
    broker->ratioShowVideo = 0;
    broker->ShowRewardVideo();
    seconds(2);
    EXPECT_FALSE(video()->playing());
    b->settings.outcome = pl::AdOutcome::Fail;
    seconds(1);
    broker->ratioShowVideo = 0;
    broker->ShowRewardVideo();
    EXPECT_FALSE(video()->playing());
    seconds(2);
    // Still the single reward from the first video: the early closes, the Skip and the Fail added
    // none.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ASecondBrokerDestroysItselfAndTheFirstKeepsServing) {
    launch();
    broker->ShowRewardVideo();
    seconds(3);
    pl::GameObject* second = world->create("AdsManager2");
    // The duplicate withdraws during addComponent itself, since the checks below come before any
    // frame is stepped.
    auto* dup = second->addComponent<AdsManager>();
    (void)dup;
    EXPECT_TRUE(second->destroyed());
    EXPECT_EQ(AdsManager::instance, broker);
    EXPECT_EQ(b->completedHandlers(), 1u) << "the duplicate must not hear network B";
    frames(2);
    broker->ShowRewardVideo();
    seconds(3);
    // One show before the duplicate and one after: the first broker's count carries on from 1 to
    // 2.
    EXPECT_EQ(broker->ratioShowVideo, 2);
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdsManagerTest, TeardownForgetsTheBrokerAndItsListeners) {
    launch();
    EXPECT_EQ(AdsManager::instance, broker);
    // Leaves broker, a and b dangling, so only static members may be read from here on.
    world.reset();
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_EQ(AdsManager::OnRewardVideoClosed.count(), 0u);
}

// The bad keys each break one rule: no key, 85 characters, 86 with a "+" at the end, and 87.
TEST_F(AdsManagerTest, NetworkAKeyIsCheckedForItsFormAndNeverLogged) {
    struct Case {
        std::string key;
        bool works;
        const char* logSays;
    } cases[] = {
        {kGoodKey, true, nullptr},
        {"", false, "no adNetworkASdkKey"},
        {kGoodKey.substr(1), false, "malformed"},
        {kGoodKey.substr(1) + "+", false, "malformed"},
        {kGoodKey + "a", false, "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.size());
        // Destroys the previous case's world, with its broker and listener, before launch() builds
        // the next; two live brokers would make the newer one destroy itself.
        world = std::make_unique<pl::World>();
        // Without this, a message logged for an earlier case could satisfy the search for logSays.
        pl::Log::clear();
        launch(c.key);
        EXPECT_EQ(a->initialized(), c.works);
        EXPECT_EQ(a->isRewardedVideoReady(), c.works) << "loads fail without a usable key";
        bool said = false;
        for (auto& line : pl::Log::recent()) {
            // An empty string is found in every line, so the search would fail for the case
            // without a key.
            if (!c.key.empty()) {
                // Looking for the first 20 characters also catches a key that was logged cut
                // short.
                EXPECT_EQ(line.find(c.key.substr(0, 20)), std::string::npos) << line;
            }
            if (c.logSays && line.find(c.logSays) != std::string::npos) said = true;
        }
        if (c.logSays) {
            EXPECT_TRUE(said);
        }
    }
}

TEST(AdSettingsTest, ConfigLinesSetEachNetworkAndBadValuesKeepDefaults) {
    pl::Log::clear();
    pl::AdSettings s;
    // Besides plain values, the text holds a comment, spaces around "=", a carriage return before
    // the line end, a value that is not an outcome and a setting with an unknown name.
    s.applyConfigText("# ads\n"
                      "adNetworkAFill = off\n"
                      "adNetworkBLoad=fail\r\n"
                      "adNetworkBOutcome=skip\n"
                      "adVideoSeconds=2.5\n"
                      "adNetworkAOutcome=sometimes\n"
                      "adNetworkASdkKey=secret-ish-value\n"
                      "otherSetting=1\n");
    EXPECT_FALSE(s.a.fill);
    EXPECT_TRUE(s.b.fill);
    EXPECT_TRUE(s.b.loadFails);
    EXPECT_FALSE(s.a.loadFails);
    EXPECT_EQ(s.b.outcome, pl::AdOutcome::Skip);
    // "sometimes" is refused, so the outcome keeps its default.
    EXPECT_EQ(s.a.outcome, pl::AdOutcome::Watch);
    EXPECT_FLOAT_EQ(s.videoSeconds, 2.5f);
    EXPECT_EQ(s.adNetworkASdkKey, "secret-ish-value");
    int errors = 0;
    for (auto& line : pl::Log::recent()) {
        // Adds 1 for each line naming the setting; the bad value must be reported exactly once,
        // and without quoting it.
        errors += line.find("adNetworkAOutcome") != std::string::npos;
        EXPECT_EQ(line.find("secret-ish"), std::string::npos);
        EXPECT_EQ(line.find("sometimes"), std::string::npos);
    }
    EXPECT_EQ(errors, 1);
}

} // namespace
