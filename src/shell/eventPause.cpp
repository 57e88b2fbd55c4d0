// The pause panel.
#include "eventPause.hpp"

#include "Audiomanager.hpp"
#include "LevelPlay.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "ClipNames.hpp"

// Opens and closes the pause panel by switching its own object. showHidePause(true) leads to
// OnEnable, which grows the body and refreshes the switches; showHidePause(false) leads to
// OnDisable, which puts the body back to scaleHidden. eventReplay restarts the level through
// LevelPlay and then closes the panel the same way.
void eventPause::OnEnable() {
    if (panelPause) world().tweens().scale(panelPause, pl::Vec3::one(), timeScaleIn).setEase(pl::Ease::OutBack);
    updateBtnSound();
}

void eventPause::OnDisable() {
    if (!panelPause) return;
    // A scale-in still running would undo the reset and the next opening would not grow.
    world().tweens().kill(panelPause);
    // The next scale-in starts from this value: with scaleHidden at 0.5 the body grows from 0.5 to
    // 1.
    panelPause->localScale = {scaleHidden, scaleHidden, scaleHidden};
}

void eventPause::updateBtnSound() {
    if (btnMusic) btnMusic->sprite = getSetInfoPlayer::isMuteMusic != 0 ? sprBtnMusicOff : sprBtnMusicOn;
    if (btnSound) btnSound->sprite = getSetInfoPlayer::isMuteSound != 0 ? sprBtnSoundOff : sprBtnSoundOn;
    if (offMusic) offMusic->SetActive(getSetInfoPlayer::isMuteMusic != 0);
    if (offSound) offSound->SetActive(getSetInfoPlayer::isMuteSound != 0);
}

void eventPause::showHidePause(bool isShow) {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
    gameObject()->SetActive(isShow);
    if (btnPause) btnPause->SetActive(!isShow);
}

// The level in play is taken off before it is loaded again from its start. With no loader
// published the panel just closes.
void eventPause::eventReplay() {
    if (LevelPlay* loader = LevelPlay::published) {
        loader->outGamePlay();
        loader->loadGameLevels();
    }
    showHidePause(false);
}
