// Ad network B's simulated rewarded ads.
#include "platform/sdk/AdNetworkB.hpp"

#include <algorithm>

#include "platform/system/Log.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"
#include "platform/scene/World.hpp"

namespace pl {

// Plays a rewarded ad on the overlay and tells the joined handlers of a completed one from Update,
// in a later frame. Readiness follows from settings, overlay and elapsed time, with no load
// request. The overlay is tested for null before use, and showRewardedAd relies on that test.
bool AdNetworkB::isRewardedAdReady() const {
    return settings.fill && !settings.loadFails && overlay && !overlay->playing() && world().time() >= readyAt_;
}

void AdNetworkB::showRewardedAd() {
    if (!isRewardedAdReady()) {
        Log::info("ad network B: no rewarded ad ready");
        return;
    }
    ++shows;
    readyAt_ = world().time() + reloadSeconds;
    if (settings.outcome == AdOutcome::Fail) {
        Log::info("ad network B: the rewarded ad failed to play");
        return;
    }
    overlay->play("Network B", videoSeconds, settings.outcome, [this](bool rewarded) {
        // Restarts the wait at the ad's end: shown at 20 and ended at 25, the next is ready at
        // 25.5, not 20.5.
        readyAt_ = world().time() + reloadSeconds;
        if (!rewarded) return;
        completedDue_ = true;
        completedAfterFrame_ = world().frameCount();
    });
}

uint64_t AdNetworkB::joinRewardedAdCompleted(CompletedHandler h) {
    handlers_.push_back({++lastId_, std::move(h)});
    return lastId_;
}

void AdNetworkB::leaveRewardedAdCompleted(uint64_t id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void AdNetworkB::Update() {
    if (!completedDue_ || world().frameCount() <= completedAfterFrame_) return;
    completedDue_ = false;
    // One that leaves during this round is still called.
    auto snapshot = handlers_; // a handler may leave
    for (auto& e : snapshot) e.fn("NetworkB", "DefaultRewardedVideo");
}

} // namespace pl
