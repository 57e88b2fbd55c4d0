// The settings panel: the sound and music switches of the player record, and the game's page
// in the app store.
#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/system/StorePage.hpp"

class eventPanelSetting : public pl::Component {
public:
    pl::Image* btnSound = nullptr;
    pl::Image* btnMusic = nullptr;
    std::string sprBtnSoundOn, sprBtnSoundOff, sprBtnMusicOn, sprBtnMusicOff;
    pl::GameObject* offSound = nullptr; // grey cover on a switch, shown while it is muted
    pl::GameObject* offMusic = nullptr;

    void OnEnable() override;
    void updateBtnSound();
    void eventRate();

private:
    pl::StorePage ownStore_; // used when the program provides none: it only logs
};
