// Stand-in for ad network A's SDK: a key, initialisation, a listener addressed by object name,
// and one rewarded placement that loads, reports ready and shows. Its events are text
// messages delivered to the listener in a later frame, never inside the call that caused them.
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/sdk/AdSettings.hpp"
#include "platform/scene/Component.hpp"

namespace pl {

class RewardedVideoOverlay;

class AdNetworkA : public Component {
public:
    static constexpr size_t kKeyLength = 86;
    static bool wellFormedKey(std::string_view key);

    // Checks the key's form and says in the log when it is missing or malformed (never what it is).
    void setSdkKey(const std::string& key);
    // Without a well-formed key the SDK stays uninitialised and every load fails.
    void initialize();
    void setListener(const std::string& objectName) { listener_ = objectName; }

    void loadRewardedVideo();
    bool isRewardedVideoReady() const { return ready_; }
    void showRewardedVideo();

    // Simulation controls (configuration and the headless driver).
    AdNetworkSettings settings;
    float videoSeconds = 5;
    float loadSeconds = 0.5f; // a load answers after this long
    RewardedVideoOverlay* overlay = nullptr;
    void setFill(bool fill);

    bool initialized() const { return initialized_; }
    int loadRequests = 0; // for tests and the driver's state
    int shows = 0;

    void Update() override;

private:
    void send(std::string message, float delay = 0);

    struct Pending {
        std::string message;
        long long afterFrame;
        double at;
    };
    std::deque<Pending> outbox_;
    std::string listener_;
    bool keyOk_ = false;
    bool initialized_ = false;
    bool ready_ = false;
    bool loading_ = false;
    double loadDoneAt_ = 0;
};

} // namespace pl
