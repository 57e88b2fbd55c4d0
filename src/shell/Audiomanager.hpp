// The sound player: one music source, one effect source, clips chosen by name, and the two
// mute switches of the player record.
#pragma once
#include <string>

#include "ClipNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"

class Audiomanager : public pl::Component {
public:
    static Audiomanager* Instance; // set before the first frame

    pl::AudioSource* music = nullptr; // background music
    pl::AudioSource* sound = nullptr; // effects; a new one cuts off the one playing
    // Clip names of the audio output.
    std::string audioClipMenu, audioClipPlayGame;
    std::string click, giveStar, win, lose;

    void Awake() override;
    void Start() override; // registers, starts the menu music, applies the switches

    void playSoundBG(const std::string& clip); // a music name of clipName; same clip: no restart
    void playSound(const std::string& clip);   // an effect name of clipName; others replay the last
    void checkSoundMusic();
    void onOffSoundMusic(ClipKind kind); // any other number does nothing
};
