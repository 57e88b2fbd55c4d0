// SDK start-up on a small scene: ad network B is started, and the analytics check switches
// collection on and reports a status other than available as an error, without holding
// anything up.
#include "shell/init.hpp"

#include <gtest/gtest.h>

#include "platform/sdk/AdNetworkB.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"

namespace {

int errorLines() {
    int n = 0;
    for (auto& l : pl::Log::recent()) n += l.find("analytics") != std::string::npos;
    return n;
}

TEST(SdkStartup, AnalyticsStatusDecidesTheErrorLine) {
    for (int status : {0, 2}) {
        SCOPED_TRACE(status);
        pl::Log::clear();
        pl::AnalyticsSdk sdk;
        sdk.status = status;
        pl::World w;
        w.provide(&sdk);
        auto* b = w.create("adNetworkB")->addComponent<pl::AdNetworkB>();
        w.provide(b);
        w.create("sdk")->addComponent<init>();
        w.load();
        for (int i = 0; i < 3; ++i) w.step({}, 1.0 / 60);
        EXPECT_TRUE(b->initialized()) << "whatever the analytics status";
        EXPECT_EQ(sdk.checks, 1);
        EXPECT_TRUE(sdk.collectionEnabled);
        EXPECT_EQ(errorLines(), status == 0 ? 0 : 1);
    }
}

} // namespace
