// The settings panel: sound and music switches, the store page and the way back.
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "shell/eventPanelSetting.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

// The switch sprites of both sound panels.
void setSwitchSprites(std::string& soundOn, std::string& soundOff, std::string& musicOn, std::string& musicOff) {
    soundOn = "🔊";
    soundOff = "🔇";
    musicOn = "🎵";
    musicOff = "🔕";
}

// A row of the settings card: an emoji, a caption and a round switch at the right.
pl::Image* switchRow(pl::World& w, GameObject* card, const std::string& name, const std::string& caption, float y,
                     ui::Style style, std::function<void()> onTap, GameObject*& off) {
    GameObject* row = ui::rect(w, card, name + "Row", {0, y}, {720, 200}, kCardShade, kCardShade, 100);
    ui::label(w, row, "caption", caption, {-120, 0}, {420, 120}, kHeadingSize * 0.8f, kInk, pl::FontFace::Title,
              pl::TextAlign::Left);
    GameObject* button = ui::iconButton(w, row, name, "", {250, 0}, 170, style);
    off = ui::offCover(w, button, 170);
    pl::Image* icon = ui::picture(w, button, "icon", "", {0, 0}, 100);
    ui::buttonOf(button)->addListener(std::move(onTap));
    return icon;
}

// Runs once the panel is first shown. The component is added before anything else because the
// rows, the notice and the listeners below all store into it or call it.
void fillSettings(pl::World& w, GameObject* panel, eventAllBtnMenu* menu) {
    auto* code = panel->addComponent<eventPanelSetting>();
    setSwitchSprites(code->sprBtnSoundOn, code->sprBtnSoundOff, code->sprBtnMusicOn, code->sprBtnMusicOff);

    GameObject* ribbon = ui::rect(w, panel, "header", {0, 800}, {720, 160}, kPurpleTop, kPurpleBottom, 80);
    ribbon->getComponent<pl::Image>()->outline = kWhite;
    ribbon->getComponent<pl::Image>()->outlineWidth = 6;
    ui::label(w, ribbon, "title", "Settings", {0, 4}, {680, 140}, kHeadingSize, kWhite, pl::FontFace::Title);

    GameObject* card = ui::card(w, panel, "card", {0, 120}, {860, 900});
    ui::picture(w, card, "icon", "⚙️", {0, 340}, 130);
    // Makes the tap handler for one kind of sound. It captures by value, since the handler
    // outlives this function. The switch is flipped first and the buttons are refreshed after it,
    // so the refresh comes after the new state is set.
    auto toggle = [code](ClipKind kind) {
        return [code, kind] {
            // Looked up at each tap rather than at build time; without an instance the tap only
            // refreshes the buttons.
            if (Audiomanager::Instance) Audiomanager::Instance->onOffSoundMusic(kind);
            code->updateBtnSound();
        };
    };
    // Row centres at 150 and -90 are 240 apart and each row is 200 high, which leaves a gap of 40.
    code->btnSound = switchRow(w, card, "btnSound", "Sound", 150, ui::Style::Green, toggle(ClipKind::Effect), code->offSound);
    code->btnMusic = switchRow(w, card, "btnMusic", "Music", -90, ui::Style::Blue, toggle(ClipKind::Music), code->offMusic);
    GameObject* rate = ui::button(w, card, "btnRate", "RATE US", {0, -320}, {520, 140}, ui::Style::Orange, "⭐");
    ui::buttonOf(rate)->addListener([code] { code->eventRate(); });
    // Desktops have no phone store to open the page with; say so rather than do nothing.
    GameObject* notice = ui::rect(w, card, "noticeNoStore", {0, -520}, {800, 110}, kInk, kInk, 55);
    notice->SetActive(false);
    ui::label(w, notice, "text", "This computer can't open the store page", {0, 0}, {760, 90}, kBodySize * 0.8f, kWhite,
              pl::FontFace::Body);
    code->noticeNoStore = notice;

    GameObject* back = ui::button(w, panel, "btnBack", "BACK", {0, -620}, {440, 140}, ui::Style::Pink);
    ui::keys(back, pl::Key::Escape);
    // Without a menu the button is still made, but it gets no listener here.
    if (menu) ui::buttonOf(back)->addListener([menu] { menu->eventLobbly(); });
}

} // namespace

// Needs "GameManagers" to be published already: the menu is looked up now, not on first show, so a
// later one would not be picked up.
GameObject* buildSettings(SceneRefs& refs) {
    pl::World& w = refs.world;
    GameObject* managers = refs.get("GameManagers");
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;

    GameObject* panel = ui::screen(w, refs.canvas, "panelMenuSetting", false);
    // Captures the world and the data themselves, not refs, so the callback does not depend on
    // refs still existing when the panel is first shown.
    panel->buildOnFirstShow([&w, &data = refs.data, menu](GameObject& made) {
        fillSettings(w, &made, menu);
        // Must follow fillSettings, as the panel has no contents to tune before it.
        applyTuningTo(data, made);
    });
    // Published while still unfilled: until the first show, others find neither the children nor
    // eventPanelSetting on it.
    refs.put("panelMenuSetting", panel);
    return panel;
}

} // namespace content
