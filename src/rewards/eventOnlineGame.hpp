// The online-time gift: a gift of hints that is ready at first launch; claiming it starts a
// countdown of play time, stored across pauses and restarts, after which the next is ready.
#pragma once
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

class eventOnlineGame : public pl::Component {
public:
    static eventOnlineGame* instanceEventOnlineGame; // set before the first frame; reset with the world

    float countTimeOnline = 0;             // length of the wait after a claim, s (from the scene's data)
    float timeRemaining = 0;               // seconds left in the current wait
    pl::Text* txtTimeOnline = nullptr;     // its object is shown only while waiting
    int isGiveGif = 0;                     // mirror of "isGiveGif": 1 while waiting, 0 while a gift is ready
    pl::GameObject* popupGifOnline = nullptr;
    pl::Button* btnClaim = nullptr;        // interactable only while a gift is ready
    int countHintGif = 0;                  // hints per gift
    pl::Text* txtHintGif = nullptr;
    pl::GameObject* iconGif = nullptr;     // pulses while a gift is ready
    pl::GameObject* iconNotiGif = nullptr; // shown and rocking while a gift is ready

    // Set from tuning.json ("eventOnlineGame").
    float timePulse{};  // s per swing of the icon and its mark
    float scalePulse{};
    float angleMarkTilt{};  // degrees

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void openPopupGif(bool isOpen);
    void eventGiveGifOnline();
    void eventResetRunTimeOnline();
    void countDownTimeOnline();
    void DisplayTime(float timeToDisplay);
    void showNotiGifOnline(bool isShow);

    // "{0:00}:{1:00}" of the whole minutes and seconds of t + 1, never below 00:00.
    static std::string formatTime(float t);

private:
    void showLabel(bool show);
    bool storedWaiting() const;
    void saveRemaining();
    bool paused_ = false; // time in the background does not count
};
