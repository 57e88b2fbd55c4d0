// The pause panel over the gameplay screen: sound switches, resume, replay and home; the
// gameplay screen's pause button opens it. Tuning comes from levelselect.json.

#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/ui/Canvas.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/eventPause.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

// Builds the pause panel in two stages: buildPause sets up the popup and its canvas at once, and
// fillPause adds the rest when the popup is first built. The popup carries one eventPause
// component, which holds the panel's pieces and which the button listeners call back into. The
// opening listener must build the popup before it looks for that component, since fillPause is
// what adds it.
GameObject* roundSwitch(pl::World& w, GameObject* parent, const std::string& name, const std::string& caption,
                        Vec2 pos, ui::Style style, pl::Image*& icon, GameObject*& off) {
    GameObject* b = ui::iconButton(w, parent, name, "", pos, 180, style);
    off = ui::offCover(w, b, 180);
    icon = ui::picture(w, b, "icon", "", {0, 0}, 104);
    ui::label(w, b, "caption", caption, {0, -135}, {240, 60}, kSmallSize, kInkSoft, pl::FontFace::Title);
    return b;
}

// Everything under the popup but its canvas, made on its first show.
void fillPause(pl::World& w, GameObject* popup, GameObject* btnPause, eventAllBtnMenu* menu, float timeScaleIn,
               float scaleHidden) {
    // Added before any control, because the listeners capture this pointer and roundSwitch writes
    // the icon and cover pointers straight into its fields.
    auto* code = popup->addComponent<eventPause>();
    code->timeScaleIn = timeScaleIn;
    code->scaleHidden = scaleHidden;
    code->sprBtnSoundOn = "🔊"; // the same switch sprites as the settings panel
    code->sprBtnSoundOff = "🔇";
    code->sprBtnMusicOn = "🎵";
    code->sprBtnMusicOff = "🔕";
    ui::dim(w, popup, "dim");

    GameObject* body = w.create("panelPause", popup);
    body->localScale = {scaleHidden, scaleHidden, scaleHidden};
    code->panelPause = body;
    code->btnPause = btnPause;
    ui::card(w, body, "card", {0, 0}, {820, 1060});
    // The card reaches 530 up from its centre, and the header, 170 high and centred at 445, covers
    // 360 to 530, so it sits flush with the card's top edge.
    ui::rect(w, body, "header", {0, 445}, {820, 170}, kPurpleTop, kPurpleBottom, kRadius);
    ui::label(w, body, "title", "Paused", {0, 445}, {760, 140}, kHeadingSize, kWhite, pl::FontFace::Title);

    // Captures are by value because the listeners run after fillPause has returned. The icons
    // refresh even when there is no Audiomanager.
    auto toggle = [code](ClipKind kind) {
        return [code, kind] {
            if (Audiomanager::Instance) Audiomanager::Instance->onOffSoundMusic(kind);
            code->updateBtnSound();
        };
    };
    GameObject* sound = roundSwitch(w, body, "btnSound", "Sound", {-140, 210}, ui::Style::Green, code->btnSound, code->offSound);
    ui::buttonOf(sound)->addListener(toggle(ClipKind::Effect));
    GameObject* music = roundSwitch(w, body, "btnMusic", "Music", {140, 210}, ui::Style::Blue, code->btnMusic, code->offMusic);
    ui::buttonOf(music)->addListener(toggle(ClipKind::Music));

    GameObject* resume = ui::button(w, body, "btnResume", "RESUME", {0, -60}, {560, 140}, ui::Style::Green, "▶️");
    ui::buttonOf(resume)->addListener([code] { code->showHidePause(false); });
    ui::keys(resume, pl::Key::Escape, true);
    GameObject* replay = ui::button(w, body, "btnReplay", "REPLAY", {0, -230}, {560, 140}, ui::Style::Orange, "🔄");
    ui::buttonOf(replay)->addListener([code] { code->eventReplay(); });
    GameObject* home = ui::button(w, body, "btnHome", "HOME", {0, -400}, {560, 140}, ui::Style::Blue, "🏠");
    // The pause ends before the menu takes over. Without a menu component the button only closes
    // the panel.
    ui::buttonOf(home)->addListener([code, menu] {
        code->showHidePause(false);
        if (menu) menu->eventLobbly();
    });
}

} // namespace

bool buildPause(SceneRefs& refs, std::string& error) {
    const float timeScaleIn = refs.data.levelMenu.pauseTimeScaleIn;
    const float scaleHidden = refs.data.levelMenu.pauseScaleHidden;
    pl::World& w = refs.world;
    GameObject* managers = refs.get("GameManagers");
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;
    GameObject* gameplay = refs.get("panelGamePlay");
    GameObject* btnPause = refs.get("btnPause");
    // Checked before anything is created, so a failure leaves no half-made popup. The comma sets
    // error and then yields false. A missing menu is tolerated.
    if (!gameplay || !btnPause) return error = "scene: the pause panel needs the gameplay screen", false;

    // Over the board and its controls, under the result panels.
    GameObject* popup = w.create("popupPause", gameplay, false);
    popup->addComponent<pl::Canvas>()->sortingOrder = 50;
    // The world is captured by reference, so it must outlive the popup's first build; the other
    // captures are copies.
    popup->buildOnFirstShow([&w, btnPause, menu, timeScaleIn, scaleHidden](GameObject& made) {
        fillPause(w, &made, btnPause, menu, timeScaleIn, scaleHidden);
    });

    ui::buttonOf(btnPause)->addListener([popup] {
        popup->build();
        if (auto* code = popup->getComponent<eventPause>()) code->showHidePause(true);
    });
    refs.put("popupPause", popup);
    return true;
}

} // namespace content
