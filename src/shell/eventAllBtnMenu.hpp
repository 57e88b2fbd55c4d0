// Handlers of the menu buttons: start, level menu, lobby, daily, settings and the shop.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Event.hpp"
#include "platform/scene/GameObject.hpp"

class eventAllBtnMenu : public pl::Component {
public:
    static eventAllBtnMenu* instanceEventAllBtnMenu; // set before the first frame

    pl::GameObject* panelMenuShop = nullptr; // opens over whatever panel is shown

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void eventBtnStartGame();
    void eventMenuLevel();
    void eventLobbly();
    void eventDaily();
    void eventSetting();
    void eventShop(bool isOpen); // leaves the shown panel and isPlayingGame alone

private:
    pl::Event::Id joinNoHint_ = 0;
};
