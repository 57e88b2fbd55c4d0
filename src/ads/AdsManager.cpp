// The rewarded-video broker over ad networks A and B.
#include "ads/AdsManager.hpp"

#include "platform/sdk/AdNetworkA.hpp"
#include "platform/sdk/AdNetworkB.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

// Turns each request for a rewarded video into a call on one of two networks, and the networks'
// replies into one shared event. A request tries one network, then the other, and asks network A
// to load when it has nothing ready. Network A replies with text through the listener set in
// Start; network B replies through a handler joined in OnEnable and left in OnDisable. Either
// service may be absent from the world, so pointers are tested before use.
AdsManager* AdsManager::instance = nullptr;
pl::Event AdsManager::OnRewardVideoClosed;

pl::AdNetworkA* AdsManager::networkA() const { return world().service<pl::AdNetworkA>(); }
pl::AdNetworkB* AdsManager::networkB() const { return world().service<pl::AdNetworkB>(); }

void AdsManager::Awake() {
    if (instance && !instance->gameObject()->destroyed()) {
        // Marks the duplicate so that OnEnable does not join network B's event on its behalf.
        dying_ = true;
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().resetOnTeardown(instance);
    // The event is static and outlives the world, so handlers left in it would carry over into the
    // next one.
    world().onTeardown([] { OnRewardVideoClosed.clear(); });
}

void AdsManager::Start() {
    // The name is set first because setListener below passes it on.
    gameObject()->setName("AdsManager");
    if (auto* a = networkA()) {
        a->setSdkKey(adNetworkASdkKey);
        a->initialize();
        a->setListener(gameObject()->name());
    }
    LoadRewardVideo();
}

void AdsManager::OnEnable() {
    if (dying_) return;
    if (auto* b = networkB())
        completedId_ = b->joinRewardedAdCompleted(
            [this](const std::string& network, const std::string& location) {
                RewardedAdCompletedHandler(network, location);
            });
}

void AdsManager::OnDisable() {
    // The handler captured this object, so it must be left before the object goes; id 0 means
    // nothing is joined.
    if (auto* b = networkB(); b && completedId_) b->leaveRewardedAdCompleted(completedId_);
    completedId_ = 0;
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live broker.
    if (instance == this) instance = nullptr;
}

void AdsManager::ShowRewardVideo() {
    // Counted before the test: the first request makes it 1 and tries B, the second makes it 2 and
    // tries A.
    ratioShowVideo += 1;
    if (ratioShowVideo % 2 != 0) ShowRewardVideoNetworkB();
    else ShowRewardVideoNetworkA();
}

void AdsManager::ShowRewardVideoNetworkA() {
    if (IsLoadedVideo()) {
        networkA()->showRewardedVideo();
        return;
    }
    if (auto* b = networkB(); b && b->isRewardedAdReady()) b->showRewardedAd();
    // Reached whenever A had nothing ready, even if B has just shown a video, so A can be ready
    // for a later request.
    LoadRewardVideo();
}

void AdsManager::ShowRewardVideoNetworkB() {
    if (auto* b = networkB(); b && b->isRewardedAdReady()) {
        b->showRewardedAd();
        return;
    }
    if (IsLoadedVideo()) {
        networkA()->showRewardedVideo();
        return;
    }
    LoadRewardVideo();
}

bool AdsManager::IsLoadedVideo() {
    auto* a = networkA();
    return a && a->isRewardedVideoReady();
}

bool AdsManager::isAnyVideoReady() {
    auto* b = networkB();
    return IsLoadedVideo() || (b && b->isRewardedAdReady());
}

bool AdsManager::isVideoShowing() {
    auto playing = [](const pl::RewardedVideoOverlay* v) { return v && v->playing(); };
    const pl::AdNetworkA* a = networkA();
    const pl::AdNetworkB* b = networkB();
    return (a && playing(a->overlay)) || (b && playing(b->overlay));
}

void AdsManager::LoadRewardVideo() {
    if (auto* a = networkA()) a->loadRewardedVideo();
}

void AdsManager::onNetworkAEventReceived(const std::string& ev) {
    // The reward is raised on approval, not on hiding; a hidden video or a failed load only asks
    // for another load.
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        OnRewardVideoClosed.raise();
    } else if (ev.find("LOADEDREWARDED") != std::string::npos) {
    } else if (ev.find("LOADREWARDEDFAILED") != std::string::npos || ev.find("HIDDENREWARDED") != std::string::npos) {
        LoadRewardVideo();
    }
}

void AdsManager::RewardedAdCompletedHandler(const std::string&, const std::string&) { OnRewardVideoClosed.raise(); }
