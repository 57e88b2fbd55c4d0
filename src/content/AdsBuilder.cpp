// Builds the rewarded-video broker object and the two simulated ad networks it talks to.
#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "ads/AdsManager.hpp"
#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/sdk/AdSettings.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"

namespace content {

namespace {
constexpr int kVideoCanvasOrder = 1000; // a video covers every popup
}

void buildAds(SceneRefs& refs) {
    pl::World& w = refs.world;
    pl::AdSettings settings = pl::AdSettings::fromEnvironment();
    auto* video = pl::RewardedVideoOverlay::create(w, kVideoCanvasOrder);

    auto* a = w.create("AdNetworkA")->addComponent<pl::AdNetworkA>();
    a->settings = settings.a;
    a->videoSeconds = settings.videoSeconds;
    a->overlay = video;
    a->executionOrder = order::kBroker - 1; // ready before the broker talks to it
    w.provide(a);

    auto* b = w.create("AdNetworkB")->addComponent<pl::AdNetworkB>();
    b->settings = settings.b;
    b->videoSeconds = settings.videoSeconds;
    b->overlay = video;
    b->executionOrder = order::kBroker - 1;
    w.provide(b);

    pl::GameObject* broker = w.create("AdsManager");
    auto* m = broker->addComponent<AdsManager>();
    m->executionOrder = order::kBroker;
    m->adNetworkASdkKey = settings.adNetworkASdkKey;
    refs.put("AdsManager", broker);
    refs.put("AdVideo", video->gameObject());
}

} // namespace content
