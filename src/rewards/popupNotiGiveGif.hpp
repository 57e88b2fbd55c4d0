// The reward notice: a small popup that says how many hints just arrived, stays two seconds
// and closes by itself. One lives in the scene; the calendar and the shop reach it here.
#pragma once
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Task.hpp"
#include "platform/ui/Text.hpp"

class popupNotiGiveGif : public pl::Component {
public:
    static popupNotiGiveGif* instance; // set before the first frame; reset with the world

    pl::GameObject* panelNoti = nullptr; // the whole popup; active while a notice shows
    pl::GameObject* bgNoti = nullptr;    // the body that grows in and shrinks out
    pl::Text* txtNoti = nullptr;
    pl::Image* iconNoti = nullptr;
    std::string sprHint;                 // the hint icon
    pl::Button* btnOk = nullptr;         // switched off by every notice, never back on here

    // Timings of the popup, from the scene's data.
    float growTime = 0.8f;
    float shrinkTime = 0.8f;
    double showTime = 2.0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the notice for `give` received items; "Star" and "Hint" set the hint message.
    void setInfoNoti(const std::string& type, int give);
    void closePopup();

private:
    pl::Task waitOk();
    pl::Task waitHide();
};
