// The rewarded-video broker: callers ask for one video, the broker offers the two ad networks
// in alternating order and raises OnRewardVideoClosed when a video has earned its reward.
// The event carries nothing, so each caller keeps its own mark of having asked.
#pragma once
#include <cstdint>
#include <string>

#include "platform/sdk/AdNetworkAListener.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"

namespace pl {
class AdNetworkA;
class AdNetworkB;
} // namespace pl

class AdsManager : public pl::Component, public pl::AdNetworkAListener {
public:
    // The live broker; a second one destroys itself when created. Reset with the world.
    static AdsManager* instance;
    // Raised once per earned reward; joined by each offering screen while it is shown.
    static pl::Event OnRewardVideoClosed;

    // Requests made this run, whether or not anything was shown; its parity picks the
    // network offered first (odd: B).
    int ratioShowVideo = 0;
    // Handed to network A before it initialises; set by the scene from the configuration.
    std::string adNetworkASdkKey;

    void ShowRewardVideo();
    void ShowRewardVideoNetworkA();
    void ShowRewardVideoNetworkB();
    bool IsLoadedVideo();
    // Whether a request now would show a video on either network.
    bool isAnyVideoReady();
    // Whether a video is on the screen now, on either network.
    bool isVideoShowing();
    void LoadRewardVideo();
    void onNetworkAEventReceived(const std::string& ev) override;
    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    pl::AdNetworkA* networkA() const;
    pl::AdNetworkB* networkB() const;
    uint64_t completedId_ = 0;
    bool dying_ = false; // a duplicate on its way out
};
