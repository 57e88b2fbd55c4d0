// The shop panel: opens over any screen and gives hints for a rewarded video.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

class eventShop : public pl::Component {
public:
    std::vector<pl::Text*> txtXHint;    // entry 0: the amount label of the video offer
    pl::GameObject* product = nullptr;  // the offer's body; scales in as the shop opens
    pl::GameObject* title = nullptr;    // slides in as the shop opens
    pl::GameObject* posStart = nullptr; // where the title rests while the shop is closed
    pl::GameObject* posEnd = nullptr;   // the height it slides to
    pl::GameObject* panelNoti = nullptr; // activated before the reward notice opens

    // Set from tuning.json ("eventShop").
    float timeOpen{};  // s for the title's slide and the body's zoom
    float scaleClosed{};  // the body's scale while the shop is closed

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void eventBuyHint(int id);
    void finishAds();
    void showNoti(const std::string& typeProduct);
    void closeNoti();
    // Puts the offer at its closed scale, where each opening grows it from.
    void placeClosed();

    int pendingVideo() const { return indexads; }

private:
    int give = 0;     // hints of the latest video reward
    int indexads = 0; // 1 while this panel's video request is pending
    pl::Event::Id joined_ = 0;
};
