// Stand-in for ad network B as the mobile-services package serves it: a rewarded ad that is
// ready or not, shown on request, and a rewarded-ad-completed event raised in a later frame.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/AdSettings.hpp"
#include "platform/scene/Component.hpp"

namespace pl {

class RewardedVideoOverlay;

class AdNetworkB : public Component {
public:
    using CompletedHandler = std::function<void(const std::string& network, const std::string& location)>;

    void initialize() { initialized_ = true; }
    bool isRewardedAdReady() const;
    void showRewardedAd();
    uint64_t joinRewardedAdCompleted(CompletedHandler h);
    void leaveRewardedAdCompleted(uint64_t id);
    size_t completedHandlers() const { return handlers_.size(); }

    // Simulation controls (configuration and the headless driver).
    AdNetworkSettings settings;
    float videoSeconds = 5;
    float reloadSeconds = 0.5f; // after a show the next ad is ready this much later
    RewardedVideoOverlay* overlay = nullptr;

    bool initialized() const { return initialized_; }
    int shows = 0;

    void Update() override;

private:
    struct Entry {
        uint64_t id;
        CompletedHandler fn;
    };
    std::vector<Entry> handlers_;
    uint64_t lastId_ = 0;
    bool initialized_ = false;
    bool completedDue_ = false;
    long long completedAfterFrame_ = 0;
    double readyAt_ = 0;
};

} // namespace pl
