// The settings panel: the sound and music switches of the player record, and the game's page
// in the app store.
#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Image.hpp"
#include "platform/StorePage.hpp"

class eventPanelSetting : public pl::Component {
public:
    pl::Image* btnSound = nullptr;
    pl::Image* btnMusic = nullptr;
    std::string sprBtnSoundOn, sprBtnSoundOff, sprBtnMusicOn, sprBtnMusicOff;

    void OnEnable() override;
    void updateBtnSound();
    void eventRate();

private:
    pl::StorePage ownStore_; // used when the program provides none: it only logs
};
