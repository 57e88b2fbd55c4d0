// The settings panel.
#include "eventPanelSetting.hpp"

#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"

void eventPanelSetting::OnEnable() { updateBtnSound(); }

void eventPanelSetting::updateBtnSound() {
    if (btnMusic) btnMusic->sprite = getSetInfoPlayer::isMuteMusic != 0 ? sprBtnMusicOff : sprBtnMusicOn;
    if (btnSound) btnSound->sprite = getSetInfoPlayer::isMuteSound != 0 ? sprBtnSoundOff : sprBtnSoundOn;
    if (offMusic) offMusic->SetActive(getSetInfoPlayer::isMuteMusic != 0);
    if (offSound) offSound->SetActive(getSetInfoPlayer::isMuteSound != 0);
}

void eventPanelSetting::eventRate() {
    pl::StorePage* store = world().service<pl::StorePage>();
    if (!store) store = &ownStore_;
    store->openURL("market://details?id=" + store->applicationIdentifier());
}
