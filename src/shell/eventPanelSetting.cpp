// The settings panel.
#include "eventPanelSetting.hpp"

#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"

// Shows the two mute flags of the player record whenever the panel opens, and tries to open the
// store page on request. When the page cannot be opened, eventRate shows a notice and
// waitHideNotice takes it down after timeNoticeNoStore seconds. A notice left up by closing the
// panel during that wait is hidden here at the next opening.
void eventPanelSetting::OnEnable() {
    updateBtnSound();
    if (noticeNoStore) noticeNoStore->SetActive(false); // its timer ended with the panel
}

void eventPanelSetting::updateBtnSound() {
    if (btnMusic) btnMusic->sprite = getSetInfoPlayer::isMuteMusic != 0 ? sprBtnMusicOff : sprBtnMusicOn;
    if (btnSound) btnSound->sprite = getSetInfoPlayer::isMuteSound != 0 ? sprBtnSoundOff : sprBtnSoundOn;
    if (offMusic) offMusic->SetActive(getSetInfoPlayer::isMuteMusic != 0);
    if (offSound) offSound->SetActive(getSetInfoPlayer::isMuteSound != 0);
}

void eventPanelSetting::eventRate() {
    pl::StorePage* store = world().service<pl::StorePage>();
    if (!store) store = &ownStore_;
    if (store->openURL("market://details?id=" + store->applicationIdentifier())) return;
    if (!noticeNoStore) return;
    noticeNoStore->SetActive(true);
    // With a time of 3 s and taps at 0 and 2 s, the first wait would hide the notice at 3 s;
    // stopping it keeps the notice up until 5 s.
    StopAllCoroutines(); // a second tap keeps it up for the full time again
    StartCoroutine(waitHideNotice());
}

pl::Task eventPanelSetting::waitHideNotice() {
    co_await pl::seconds(timeNoticeNoStore);
    if (noticeNoStore) noticeNoStore->SetActive(false);
}
