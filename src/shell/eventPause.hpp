// The pause panel over the gameplay screen: the two sound switches, resume and a replay of
// the level in play. Its body scales in each time it opens.
#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"

class eventPause : public pl::Component {
public:
    pl::Image* btnSound = nullptr;
    pl::Image* btnMusic = nullptr;
    std::string sprBtnSoundOn, sprBtnSoundOff, sprBtnMusicOn, sprBtnMusicOff;
    pl::GameObject* offSound = nullptr; // grey cover on a switch, shown while it is muted
    pl::GameObject* offMusic = nullptr;
    pl::GameObject* panelPause = nullptr; // the body, scaled in when shown
    pl::GameObject* btnPause = nullptr;   // the gameplay screen's pause button, hidden meanwhile
    float timeScaleIn = 0;                // seconds of the body's scale-in
    float scaleHidden = 1;                // the body's scale while the panel is hidden

    void OnEnable() override;
    void OnDisable() override;
    void updateBtnSound();
    void showHidePause(bool isShow);
    void eventReplay();
};
