// The star flight after a reward: a row of icons flies one by one to a target point, each
// vanishing there with a "giveStar" sound. Launched from the last icon to the first.
#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Task.hpp"

class hightLightStar : public pl::Component {
public:
    static hightLightStar* Instance; // the one that became active most recently

    std::vector<pl::GameObject*> iconStarLight;
    pl::GameObject* posEndaa = nullptr; // target point; scales in when a flight starts
    bool isShowRankUp = false;          // InBack flights instead of the default easing

    // Set from tuning.json ("hightLightStar").
    float timeTargetScaleIn{};  // s
    float timeFlight{};  // s per icon
    double delayLaunchGap{};  // s between launches

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    pl::Task run();
    void runHightLight(); // starts run() on this object (for bindings and other screens)

private:
    void resetIcons(bool show);
};
