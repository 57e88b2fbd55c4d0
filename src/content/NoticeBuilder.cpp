// Builds the reward notice: a dimmed popup over every screen with the received hints.
#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/Canvas.hpp"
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
    ui::card(w, body, "card", {0, 0}, {760, 620});
    ui::rect(w, body, "header", {0, 230}, {760, 160}, kGreenTop, kGreenBottom, kRadius);
    ui::label(w, body, "title", "Reward!", {0, 230}, {700, 130}, kHeadingSize, kWhite, pl::FontFace::Title);
    ui::rect(w, body, "halo", {0, 60}, {190, 190}, kStar.withAlpha(0.45f), kOrangeTop.withAlpha(0.15f), 95);
    noti->iconNoti = ui::picture(w, body, "iconNoti", "💡", {0, 60}, pl::Image::kNativeSize);
    noti->txtNoti = ui::label(w, body, "txtNoti", "", {0, -110}, {700, 150}, kBodySize, kInk, pl::FontFace::Title);
    GameObject* ok = ui::button(w, body, "btnOk", "OK", {0, -250}, {300, 110}, ui::Style::Green);
    auto* okButton = ui::buttonOf(ok);
    okButton->addListener([noti] { noti->closePopup(); });
    noti->btnOk = okButton;
    noti->panelNoti = panel;
    noti->bgNoti = body;
    noti->sprHint = "💡";
    refs.put("popupNotiGiveGif", holder);
}

} // namespace content
