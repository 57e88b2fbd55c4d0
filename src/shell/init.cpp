// SDK start-up. The analytics check answers on a later frame, so neither start waits for
// the other.
#include "init.hpp"

#include "platform/sdk/AdNetworkB.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"

void init::Start() {
    if (auto* b = world().service<pl::AdNetworkB>()) b->initialize();
    auto* a = world().service<pl::AnalyticsSdk>();
    StartCoroutine(checkAnalytics(a ? a : &ownAnalytics_));
}

pl::Task init::checkAnalytics(pl::AnalyticsSdk* sdk) {
    co_await pl::nextFrame();
    const int status = sdk->checkAndFixDependencies();
    sdk->setAnalyticsCollectionEnabled(true);
    if (status != 0)
        pl::Log::error("Could not resolve all analytics dependencies: status " + std::to_string(status));
}
