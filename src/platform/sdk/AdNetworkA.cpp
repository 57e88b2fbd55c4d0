// Ad network A's simulated SDK.
#include "platform/sdk/AdNetworkA.hpp"

#include "platform/sdk/AdNetworkAListener.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"
#include "platform/sdk/RewardedVideoOverlay.hpp"
#include "platform/scene/World.hpp"

namespace pl {
namespace {
// Runs one simulated rewarded video through load, ready and show, and reports each stage as a
// semicolon-separated text message. The key has to be set before initialisation, which copies the
// result of its check. A load request only sets a deadline; Update settles it once that time has
// come, then hands queued messages to the listener's component, looked up by object name at that
// moment.
constexpr const char* kPlacement = "placement=DefaultRewardedVideo";
}

bool AdNetworkA::wellFormedKey(std::string_view key) {
    if (key.size() != kKeyLength) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

void AdNetworkA::setSdkKey(const std::string& key) {
    keyOk_ = wellFormedKey(key);
    if (key.empty())
        Log::error("ad network A: no adNetworkASdkKey configured (set PAIRLINE_AD_NETWORK_A_KEY or config.ini); "
                   "its videos are off");
    else if (!keyOk_)
        Log::error("ad network A: adNetworkASdkKey is malformed (" + std::to_string(key.size()) +
                   " characters; expected 86 letters, digits, '-' or '_'); its videos are off");
}

void AdNetworkA::initialize() {
    initialized_ = keyOk_;
    if (initialized_) Log::info("ad network A: initialised");
}

// Turning the fill back on does not make a video ready; that takes a new load.
void AdNetworkA::setFill(bool fill) {
    settings.fill = fill;
    if (!fill) ready_ = false; // the loaded video expired with the inventory
}

void AdNetworkA::loadRewardedVideo() {
    ++loadRequests;
    if (ready_) {
        send(std::string("LOADEDREWARDED;") + kPlacement);
        return;
    }
    if (loading_) return; // the load under way answers for both
    loading_ = true;
    // Key, fill and failure settings are judged when this time comes, not now: a load asked for at
    // 12.0 with a 0.5 second wait is decided in the first update at or after 12.5.
    loadDoneAt_ = world().time() + loadSeconds;
}

void AdNetworkA::showRewardedVideo() {
    if (!ready_ || !overlay) {
        send(std::string("SHOWREWARDEDFAILED;") + kPlacement + ";reason=not loaded");
        return;
    }
    // The video is used up before playback is tried, so a failed show also needs a new load.
    ready_ = false;
    ++shows;
    // A Fail outcome short-circuits, so the overlay is not asked to play. The callback captures
    // this component, which must outlive the playback.
    if (settings.outcome == AdOutcome::Fail || !overlay->play("Network A", videoSeconds, settings.outcome,
                                                              [this](bool rewarded) {
                                                                  if (rewarded)
                                                                      send(std::string("REWARDAPPROVEDINFO;") +
                                                                           kPlacement + ";reward=1");
                                                                  // Queued after any reward message, so the listener
                                                                  // hears of the reward before the close.
                                                                  send(std::string("HIDDENREWARDED;") + kPlacement);
                                                              })) {
        send(std::string("SHOWREWARDEDFAILED;") + kPlacement + ";reason=playback");
        return;
    }
    send(std::string("SHOWNREWARDED;") + kPlacement);
}

void AdNetworkA::send(std::string message, float delay) {
    outbox_.push_back({std::move(message), world().frameCount(), world().time() + delay});
}

void AdNetworkA::Update() {
    if (loading_ && world().time() >= loadDoneAt_) {
        loading_ = false;
        ready_ = initialized_ && settings.fill && !settings.loadFails;
        send(ready_ ? std::string("LOADEDREWARDED;") + kPlacement
                    : std::string("LOADREWARDEDFAILED;") + kPlacement + ";reason=" +
                          (!initialized_ ? "not initialised" : !settings.fill ? "no fill" : "network error"));
    }
    // Messages queued while delivering wait for the next frame.
    long long now = world().frameCount();
    size_t n = outbox_.size();
    for (size_t i = 0; i < n && !outbox_.empty(); ++i) {
        Pending p = outbox_.front();
        // Strictly first in, first out: a delayed front message holds back those behind it. One
        // sent in frame 10 leaves in frame 11 at the earliest.
        if (p.afterFrame >= now || p.at > world().time()) break;
        outbox_.pop_front();
        // With no matching object or component the message is dropped, as it has already left the
        // queue.
        GameObject* target = listener_.empty() ? nullptr : world().find(listener_);
        auto* l = target ? target->getComponent<AdNetworkAListener>() : nullptr;
        if (l) l->onNetworkAEventReceived(p.message);
    }
}

} // namespace pl
