// The sound player.
#include "Audiomanager.hpp"

#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"

Audiomanager* Audiomanager::Instance = nullptr;

void Audiomanager::Awake() {
    world().onTeardown([] { Instance = nullptr; });
}

void Audiomanager::Start() {
    Instance = this;
    playSoundBG("soundMenu");
    checkSoundMusic();
}

void Audiomanager::playSoundBG(const std::string& clip) {
    const std::string* chosen = nullptr;
    if (clip == "soundMenu") chosen = &audioClipMenu;
    else if (clip == "soundInGame") chosen = &audioClipPlayGame;
    if (!chosen || !music) return;
    if (music->clip == *chosen) return; // the same music keeps its place
    music->clip = *chosen;
    music->Play();
}

void Audiomanager::playSound(const std::string& clip) {
    if (!sound) return;
    if (clip == "Click") sound->clip = click;
    else if (clip == "giveStar") sound->clip = giveStar;
    else if (clip == "Win") {
        sound->clip = win;
        pl::Log::info("OKOKOK");
    } else if (clip == "Lose") sound->clip = lose;
    sound->Play();
}

void Audiomanager::checkSoundMusic() {
    if (sound) sound->setMute(getSetInfoPlayer::isMuteSound != 0);
    if (music) music->setMute(getSetInfoPlayer::isMuteMusic != 0);
}

void Audiomanager::onOffSoundMusic(int type) {
    // The source follows the switch as read back: a write the store refused (another copy of
    // the game holding it) leaves sound, switch and button picture all as they were.
    if (type == 1) {
        const bool muted = getSetInfoPlayer::isMuteMusic != 0;
        getSetInfoPlayer::setInt("isMuteMusic", muted ? 0 : 1, getSetInfoPlayer::isMuteMusic);
        if (music) music->setMute(getSetInfoPlayer::isMuteMusic != 0);
    } else if (type == 0) {
        const bool muted = getSetInfoPlayer::isMuteSound != 0;
        getSetInfoPlayer::setInt("isMuteSound", muted ? 0 : 1, getSetInfoPlayer::isMuteSound);
        if (sound) sound->setMute(getSetInfoPlayer::isMuteSound != 0);
    }
}
