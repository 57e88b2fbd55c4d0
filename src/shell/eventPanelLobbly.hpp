// The lobby: title slide-in, "Level: " label, the daily-gift notice, the calendar that
// opens by itself at launch while a gift waits, and a notice while progress can't be saved.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace pl {
class World;
}

class eventPanelLobbly : public pl::Component {
public:
    pl::Text* txtLevel = nullptr;
    pl::GameObject* titleGame = nullptr;
    pl::GameObject* posStart = nullptr; // where the title rests while the lobby is hidden
    pl::GameObject* posEnd = nullptr;   // the height it slides to
    pl::GameObject* iconDaily = nullptr;
    pl::GameObject* iconNotiDaily = nullptr;
    pl::GameObject* notiNotSaved = nullptr; // shown while the save can't be written
    pl::Text* txtNotSaved = nullptr;

    // Set from tuning.json ("eventPanelLobbly").
    float timeTitleSlide{};  // s, the title slides down
    float timePulse{};  // s per swing of the daily icon and its mark
    float scalePulse{};
    float angleMarkTilt{};  // degrees

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void showNotiDaily();
    void showNotSaved();

    // A daily gift waits when the stored "timeDailySave" is not today's "yyyy:MM:dd".
    // The daily calendar uses the same test.
    static bool isDailyGiftWaiting(pl::World& world);

private:
    void showLevel();
};
