// The settings panel: the sound and music switches of the player record, and the game's page
// in the app store (a short notice says so when the machine cannot open it).
#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Task.hpp"
#include "platform/system/StorePage.hpp"

class eventPanelSetting : public pl::Component {
public:
    pl::Image* btnSound = nullptr;
    pl::Image* btnMusic = nullptr;
    std::string sprBtnSoundOn, sprBtnSoundOff, sprBtnMusicOn, sprBtnMusicOff;
    pl::GameObject* offSound = nullptr; // grey cover on a switch, shown while it is muted
    pl::GameObject* offMusic = nullptr;
    pl::GameObject* noticeNoStore = nullptr; // shown for a while when the store page can't open
    double timeNoticeNoStore{};

    void OnEnable() override;
    void updateBtnSound();
    void eventRate();

private:
    pl::Task waitHideNotice();

    pl::StorePage ownStore_; // used when the program provides none: it only logs
};
