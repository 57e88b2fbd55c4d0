// The pause panel over the gameplay screen: sound switches, resume, replay and home; the
// gameplay screen's pause button opens it. Tuning comes from levelselect.json.
#include <fstream>
#include <nlohmann/json.hpp>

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

bool readPauseTuning(const std::string& path, float& timeScaleIn, float& scaleHidden, std::string& error) {
    std::ifstream in(path);
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in) return error = path + ": cannot be read", false;
    if (j.is_discarded() || !j.is_object() || !j.contains("pause") || !j["pause"].is_object())
        return error = path + ": pause: must be an object", false;
    const auto& p = j["pause"];
    auto number = [&](const char* key, float lo, float hi, float& out) {
        if (!p.contains(key) || !p[key].is_number() || !(p[key].get<float>() >= lo && p[key].get<float>() <= hi)) {
            error = path + ": pause." + key + ": must be a number from " + std::to_string(lo) + " to " +
                    std::to_string(hi);
            return false;
        }
        out = p[key].get<float>();
        return true;
    };
    return number("timeScaleIn", 0, 10, timeScaleIn) && number("scaleHidden", 0.01f, 1, scaleHidden);
}

GameObject* roundSwitch(pl::World& w, GameObject* parent, const std::string& name, const std::string& caption,
                        Vec2 pos, ui::Style style, pl::Image*& icon, GameObject*& off) {
    GameObject* b = ui::iconButton(w, parent, name, "", pos, 180, style);
    off = ui::offCover(w, b, 180);
    icon = ui::picture(w, b, "icon", "", {0, 0}, 104);
    ui::label(w, b, "caption", caption, {0, -135}, {240, 60}, kSmallSize, kInkSoft, pl::FontFace::Title);
    return b;
}

} // namespace

bool buildPause(SceneRefs& refs, std::string& error) {
    float timeScaleIn = 0, scaleHidden = 1;
    if (!readPauseTuning(refs.assetsDir + "/levelselect.json", timeScaleIn, scaleHidden, error)) return false;
    pl::World& w = refs.world;
    GameObject* managers = refs.get("GameManagers");
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;
    GameObject* gameplay = refs.get("panelGamePlay");
    GameObject* btnPause = refs.get("btnPause");
    if (!gameplay || !btnPause) return error = "scene: the pause panel needs the gameplay screen", false;

    // Over the board and its controls, under the result panels.
    GameObject* popup = w.create("popupPause", gameplay, false);
    popup->addComponent<pl::Canvas>()->sortingOrder = 50;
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
    ui::rect(w, body, "header", {0, 445}, {820, 170}, kPurpleTop, kPurpleBottom, kRadius);
    ui::label(w, body, "title", "Paused", {0, 445}, {760, 140}, kHeadingSize, kWhite, pl::FontFace::Title);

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
    GameObject* replay = ui::button(w, body, "btnReplay", "REPLAY", {0, -230}, {560, 140}, ui::Style::Orange, "🔄");
    ui::buttonOf(replay)->addListener([code] { code->eventReplay(); });
    GameObject* home = ui::button(w, body, "btnHome", "HOME", {0, -400}, {560, 140}, ui::Style::Blue, "🏠");
    ui::buttonOf(home)->addListener([code, menu] {
        code->showHidePause(false);
        if (menu) menu->eventLobbly();
    });

    ui::buttonOf(btnPause)->addListener([code] { code->showHidePause(true); });
    refs.put("popupPause", popup);
    return true;
}

} // namespace content
