// The sound player.
#include "Audiomanager.hpp"

#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "ClipNames.hpp"

Audiomanager* Audiomanager::Instance = nullptr;

void Audiomanager::Awake() {
    world().resetOnTeardown(Instance);
}

void Audiomanager::Start() {
    Instance = this;
    playSoundBG(clipName::soundMenu);
    checkSoundMusic();
}

void Audiomanager::playSoundBG(const std::string& clip) {
    const std::string* chosen = nullptr;
    if (clip == clipName::soundMenu) chosen = &audioClipMenu;
    else if (clip == clipName::soundInGame) chosen = &audioClipPlayGame;
    if (!chosen || !music) return;
    if (music->clip == *chosen) return; // the same music keeps its place
    music->clip = *chosen;
    music->Play();
}

void Audiomanager::playSound(const std::string& clip) {
    if (!sound) return;
    if (clip == clipName::click) sound->clip = click;
    else if (clip == clipName::giveStar) sound->clip = giveStar;
    else if (clip == clipName::win) {
        sound->clip = win;
        pl::Log::info("OKOKOK");
    } else if (clip == clipName::lose) sound->clip = lose;
    sound->Play();
}

void Audiomanager::checkSoundMusic() {
    if (sound) sound->setMute(getSetInfoPlayer::isMuteSound != 0);
    if (music) music->setMute(getSetInfoPlayer::isMuteMusic != 0);
}

void Audiomanager::onOffSoundMusic(ClipKind kind) {
    // The source follows the switch as read back: a write the store refused (another copy of
    // the game holding it) leaves sound, switch and button picture all as they were.
    if (kind == ClipKind::Music) {
        const bool muted = getSetInfoPlayer::isMuteMusic != 0;
        getSetInfoPlayer::setInt("isMuteMusic", muted ? 0 : 1, getSetInfoPlayer::isMuteMusic);
        if (music) music->setMute(getSetInfoPlayer::isMuteMusic != 0);
    } else if (kind == ClipKind::Effect) {
        const bool muted = getSetInfoPlayer::isMuteSound != 0;
        getSetInfoPlayer::setInt("isMuteSound", muted ? 0 : 1, getSetInfoPlayer::isMuteSound);
        if (sound) sound->setMute(getSetInfoPlayer::isMuteSound != 0);
    }
}
