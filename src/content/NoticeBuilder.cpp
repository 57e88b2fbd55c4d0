// Builds the reward notice: a dimmed popup over every screen with the received hints.
#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/ui/Canvas.hpp"
#include "rewards/popupNotiGiveGif.hpp"

namespace content {

using namespace theme;
using pl::GameObject;

void buildNotice(SceneRefs& refs) {
    pl::World& w = refs.world;
    // The behaviour sits on an always-active holder, so its timers outlive a hidden popup.
    GameObject* holder = w.create("popupNotiGiveGif", refs.overlay);
    auto* noti = holder->addComponent<popupNotiGiveGif>();
    noti->executionOrder = order::kNotice;

    GameObject* panel = w.create("panelNoti", holder, false);
    panel->addComponent<pl::Canvas>()->sortingOrder = 170; // over the shop as well
    ui::dim(w, panel, "dim");
    GameObject* body = w.create("bgNoti", panel);
    body->localScale = {0, 0, 0};
    ui::card(w, body, "card", {0, 0}, {760, 600});
    ui::rect(w, body, "header", {0, 220}, {760, 160}, kGreenTop, kGreenBottom, kRadius);
    ui::label(w, body, "title", "Reward!", {0, 220}, {700, 130}, kHeadingSize, kWhite, pl::FontFace::Title);
    ui::rect(w, body, "halo", {0, 35}, {190, 190}, kStar.withAlpha(0.45f), kOrangeTop.withAlpha(0.15f), 95);
    noti->iconNoti = ui::picture(w, body, "iconNoti", "💡", {0, 35}, pl::Image::kNativeSize);
    noti->txtNoti = ui::label(w, body, "txtNoti", "", {0, -150}, {700, 150}, kBodySize, kInk, pl::FontFace::Title);
    // The notice closes by itself and its OK never answers, so the button is kept out of sight
    // rather than shown as a dead control.
    GameObject* ok = ui::button(w, body, "btnOk", "OK", {0, -255}, {300, 110}, ui::Style::Green);
    ok->SetActive(false);
    auto* okButton = ui::buttonOf(ok);
    okButton->addListener([noti] { noti->closePopup(); });
    noti->btnOk = okButton;
    noti->panelNoti = panel;
    noti->bgNoti = body;
    noti->sprHint = "💡";
    refs.put("popupNotiGiveGif", holder);
}

} // namespace content
