// SDK start-up. Both run as their own sequences so neither waits for the other.
#include "init.hpp"

#include "platform/Log.hpp"
#include "platform/World.hpp"

void init::Start() {
    auto* b = world().service<pl::AdNetworkBSdk>();
    auto* a = world().service<pl::AnalyticsSdk>();
    StartCoroutine(startAdNetworkB(b ? b : &ownAdNetworkB_));
    StartCoroutine(checkAnalytics(a ? a : &ownAnalytics_));
}

pl::Task init::startAdNetworkB(pl::AdNetworkBSdk* sdk) {
    sdk->initialize();
    co_await pl::nextFrame(); // its completion callback does nothing
}

pl::Task init::checkAnalytics(pl::AnalyticsSdk* sdk) {
    co_await pl::nextFrame();
    const int status = sdk->checkAndFixDependencies();
    sdk->setAnalyticsCollectionEnabled(true);
    if (status != 0)
        pl::Log::error("Could not resolve all analytics dependencies: status " + std::to_string(status));
}
