// Builds the online-time gift: its button with the countdown in the lobby, the gift popup over
// the menus, and the gift's manager, with the wait and the hints from assets/rewards.json.
#include <cmath>
#include <nlohmann/json.hpp>

#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/ui/Canvas.hpp"
#include "rewards/eventCountDownTime.hpp"
#include "rewards/eventOnlineGame.hpp"
#include "rewards/showGifOnline.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

constexpr int kPopupCanvasOrder = 140; // over the menus, under the shop
constexpr float kPopupClosedScale = 0.2f;

void bind(GameObject* button, std::function<void()> fn) {
    if (auto* b = ui::buttonOf(button)) b->addListener(std::move(fn));
}

// "Play 5 minutes for the next gift", from the authored wait.
std::string waitLine(float seconds) {
    const int minutes = static_cast<int>(std::lround(seconds / 60));
    if (minutes >= 1) return "Play " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes") +
                             " for the next gift";
    return "Play " + std::to_string(static_cast<int>(seconds)) + " seconds for the next gift";
}

// The lobby's gift button: the pulsing gift, the "!" mark and the countdown pill.
void buildGiftButton(pl::World& w, GameObject* lobby, eventOnlineGame* gift) {
    GameObject* b = ui::button(w, lobby, "btnOnlineGift", "", {0, -300}, {680, 140}, ui::Style::Purple);
    GameObject* icon = w.create("iconGif", b);
    icon->localPosition = {-265, 8, 0};
    ui::picture(w, icon, "gift", "🎁", {0, 0}, 104);
    gift->iconGif = icon;
    ui::label(w, b, "caption", "FREE HINTS", {-40, 0}, {340, 120}, 48, kWhite, pl::FontFace::Title);

    GameObject* mark = w.create("iconNotiGif", icon);
    mark->localPosition = {44, 40, 0};
    GameObject* dot = ui::rect(w, mark, "dot", {0, 0}, {54, 54}, Color::rgb(0xFF5A5A), Color::rgb(0xE0202F), 27);
    dot->getComponent<pl::Image>()->outline = kWhite;
    dot->getComponent<pl::Image>()->outlineWidth = 5;
    ui::label(w, mark, "bang", "!", {0, 2}, {50, 50}, 40, kWhite, pl::FontFace::Title);
    gift->iconNotiGif = mark;

    // The pill and its text on one object, so hiding the label hides the pill too.
    GameObject* timer = ui::rect(w, b, "txtTimeOnline", {245, 0}, {160, 84}, Color{0, 0, 0, 0.22f},
                                 Color{0, 0, 0, 0.14f}, 42);
    timer->getComponent<pl::Image>()->raycastTarget = false;
    auto* t = timer->addComponent<pl::Text>();
    t->text = "00:00";
    t->size = {160, 84};
    t->fontSize = 44;
    t->color = kWhite;
    t->font = pl::FontFace::Title;
    timer->SetActive(false);
    gift->txtTimeOnline = t;

    bind(b, [gift] { gift->openPopupGif(true); });
}

// The popup under its canvas, made on its first show.
void fillGiftPopup(pl::World& w, GameObject* popup, eventOnlineGame* gift) {
    ui::dim(w, popup, "dim");
    GameObject* body = w.create("body", popup);
    body->localScale = {kPopupClosedScale, kPopupClosedScale, kPopupClosedScale};
    body->addComponent<showGifOnline>();

    const Vec2 size{820, 900};
    GameObject* card = ui::card(w, body, "card", {0, 0}, size);
    ui::rect(w, card, "header", {0, size.y / 2 - 100}, {size.x, 200}, kPinkTop, kPinkBottom, kRadius);
    ui::rect(w, card, "headerBase", {0, size.y / 2 - 175}, {size.x, 50}, kPinkBottom, kPinkBottom, 0);
    ui::label(w, card, "title", "Online Gift", {0, size.y / 2 - 95}, {size.x - 200, 120}, kHeadingSize, kWhite,
              pl::FontFace::Title);
    ui::rect(w, card, "glow", {0, 120}, {300, 300}, Color::rgb(0xFFE7A8), Color::rgb(0xFFD0E4), 150)
        ->getComponent<pl::Image>()
        ->raycastTarget = false;
    ui::picture(w, card, "gift", "🎁", {0, 120}, 230);

    GameObject* amount = ui::rect(w, card, "amount", {0, -90}, {300, 100}, kCardShade, kCardShade, 50);
    amount->getComponent<pl::Image>()->outline = kCardEdge;
    amount->getComponent<pl::Image>()->outlineWidth = 4;
    ui::picture(w, amount, "hint", "💡", {-70, 0}, 76);
    gift->txtHintGif = ui::label(w, amount, "txtHintGif", "+0", {40, 0}, {180, 90}, 60, kInk, pl::FontFace::Title);
    ui::label(w, card, "text", waitLine(gift->countTimeOnline), {0, -190}, {size.x - 80, 70}, kSmallSize,
              kInkSoft, pl::FontFace::Title);

    GameObject* claim = ui::button(w, card, "btnClaim", "CLAIM", {0, -330}, {440, 140}, ui::Style::Green);
    bind(claim, [gift] { gift->eventGiveGifOnline(); });
    gift->btnClaim = ui::buttonOf(claim);
    ui::keys(claim, pl::Key::None, true);

    GameObject* close = ui::iconButton(w, card, "btnClose", "", {size.x / 2 - 70, size.y / 2 - 100}, 100,
                                       ui::Style::Purple);
    ui::keys(close, pl::Key::Escape);
    ui::label(w, close, "x", "X", {0, 2}, {90, 90}, 52, kWhite, pl::FontFace::Title);
    bind(close, [gift] { gift->openPopupGif(false); });
    // Once the gift has started it has written its amount; a popup made later shows it too.
    if (eventOnlineGame::instanceEventOnlineGame == gift)
        gift->txtHintGif->text = "+" + std::to_string(gift->countHintGif);
}

void buildGiftPopup(pl::World& w, const GameData& data, GameObject* overlay, eventOnlineGame* gift) {
    GameObject* popup = w.create("popupGifOnline", overlay, false);
    popup->addComponent<pl::Canvas>()->sortingOrder = kPopupCanvasOrder;
    popup->buildOnFirstShow([&w, &data, gift](GameObject& made) {
        fillGiftPopup(w, &made, gift);
        applyTuningTo(data, made);
    });
    gift->popupGifOnline = popup;
}

} // namespace

void buildOnlineGift(SceneRefs& refs) {
    pl::World& w = refs.world;
    const float wait = refs.data.rewards.countTimeOnline;
    const int hints = refs.data.rewards.countHintGif;

    GameObject* holder = w.create("eventOnlineGame", refs.get("GameManagers"));
    auto* gift = holder->addComponent<eventOnlineGame>();
    gift->executionOrder = order::kTimers;
    gift->countTimeOnline = wait;
    gift->countHintGif = hints;

    // The stand-alone countdown that only writes its time to the log.
    w.create("eventCountDownTime", refs.get("GameManagers"))->addComponent<eventCountDownTime>();

    buildGiftButton(w, refs.get("panelLobby"), gift);
    buildGiftPopup(w, refs.data, refs.overlay, gift);
    refs.put("eventOnlineGame", holder);
    refs.put("popupGifOnline", gift->popupGifOnline);
}

} // namespace content
