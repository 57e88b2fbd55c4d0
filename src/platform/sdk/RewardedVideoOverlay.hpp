// The simulated rewarded video: a full-screen layer over everything with a countdown, a skip
// button while the reward is still to be earned and a close button once it is.
#pragma once
#include <functional>
#include <string>

#include "platform/sdk/AdSettings.hpp"
#include "platform/scene/Component.hpp"

namespace pl {

class Button;
class GameObject;
class Image;
class Text;
class World;

class RewardedVideoOverlay : public Component {
public:
    // Builds the layer as a root object named "AdVideo" with its own canvas; hidden, and filled
    // when it first shows.
    static RewardedVideoOverlay* create(World& world, int canvasOrder);

    // Shows one video. `closed(rewarded)` runs once, when the video goes away. False when a
    // video is already playing.
    using Closed = std::function<void(bool rewarded)>;
    bool play(const std::string& sponsor, float seconds, AdOutcome outcome, Closed closed);
    bool playing() const { return playing_; }
    bool rewardEarned() const { return earned_; }
    float remaining() const { return remaining_; }
    // The viewer's close: pays only when the reward has been earned.
    void close();

    void Update() override;

private:
    void fill(World& world, GameObject* root);
    void finish();
    void refresh();

    GameObject* closeObj_ = nullptr;
    GameObject* skipObj_ = nullptr;
    GameObject* earnedObj_ = nullptr;
    GameObject* pictureObj_ = nullptr;
    Text* countdown_ = nullptr;
    Text* sponsor_ = nullptr;
    Image* progress_ = nullptr;
    bool playing_ = false;
    bool earned_ = false;
    float length_ = 0;
    float remaining_ = 0;
    float autoCloseIn_ = -1; // Complete and Skip close by themselves; -1: wait for the viewer
    AdOutcome outcome_ = AdOutcome::Watch;
    Closed closed_;
};

} // namespace pl
