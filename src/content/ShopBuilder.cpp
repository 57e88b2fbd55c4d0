// Builds the shop over every screen: its sliding title, the hints-for-a-video offer and the
// product list, with the hints per video from assets/rewards.json.
#include <nlohmann/json.hpp>

#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "platform/ui/Canvas.hpp"
#include "rewards/eventShop.hpp"
#include "rewards/menuProductShop.hpp"
#include "shell/eventAllBtnMenu.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

// Has to stay above the overlay canvas, whose order is 100, or the shop would not sort over the
// popups there.
constexpr int kShopCanvasOrder = 150; // over the result panels too

// Adds fn as a tap listener; if the object has no button, fn is dropped silently.
void bind(GameObject* button, std::function<void()> fn) {
    if (auto* b = ui::buttonOf(button)) b->addListener(std::move(fn));
}

// The title plate that slides down from above the screen onto the offer.
GameObject* buildTitle(pl::World& w, GameObject* shop, eventShop* code) {
    // posStart and posEnd are empty markers. They share the title's parent, so their local
    // positions can be used for the title directly: it starts at y 1250 and ends at 500, a slide
    // of 750.
    code->posStart = w.create("posStart", shop);
    code->posStart->localPosition = {0, 1250, 0};
    code->posEnd = w.create("posEnd", shop);
    code->posEnd->localPosition = {0, 500, 0};
    GameObject* title = w.create("title", shop);
    title->localPosition = code->posStart->localPosition;
    // Same size as the ribbon but 12 lower, to give the plate a shaded lower edge.
    ui::rect(w, title, "ribbonShade", {0, -12}, {700, 190}, kShadow, kShadow, 95);
    GameObject* ribbon = ui::rect(w, title, "ribbon", {0, 0}, {700, 190}, kOrangeTop, kOrangeBottom, 95);
    ribbon->getComponent<pl::Image>()->outline = kWhite;
    ribbon->getComponent<pl::Image>()->outlineWidth = 6;
    ui::picture(w, title, "cart", "🛒", {-245, 6}, 120);
    ui::label(w, title, "text", "Shop", {40, 0}, {460, 150}, kHeadingSize + 16, kWhite, pl::FontFace::Title);
    code->title = title;
    return title;
}

// The offer: a card with the hint pack and the video button.
GameObject* buildProduct(pl::World& w, GameObject* shop, eventShop* code, float scaleClosed) {
    GameObject* product = w.create("product", shop);
    product->localPosition = {0, -40, 0};
    // The scale sits on the product's root, so the card and everything on it grow and shrink
    // together.
    product->localScale = {scaleClosed, scaleClosed, scaleClosed};
    const Vec2 size{800, 860};
    GameObject* card = ui::card(w, product, "card", {0, 0}, size);
    ui::label(w, card, "heading", "Hint Pack", {0, 350}, {size.x - 80, 90}, kHeadingSize * 0.8f, kInk,
              pl::FontFace::Title);

    GameObject* pack = ui::rect(w, card, "pack", {0, 130}, {420, 320}, Color::rgb(0xFFE7A8), Color::rgb(0xFFC96B), 48);
    pack->getComponent<pl::Image>()->outline = kCardEdge;
    pack->getComponent<pl::Image>()->outlineWidth = 6;
    ui::rect(w, pack, "shine", {0, 100}, {360, 60}, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.05f}, 30);
    ui::picture(w, pack, "hint", "💡", {0, 15}, 180);
    GameObject* badge = ui::rect(w, pack, "badge", {0, -150}, {220, 96}, kPinkTop, kPinkBottom, 48);
    badge->getComponent<pl::Image>()->outline = kWhite;
    badge->getComponent<pl::Image>()->outlineWidth = 5;
    // One offer is built, so one label is pushed here and the video button below passes index 0.
    code->txtXHint.push_back(
        ui::label(w, badge, "txtXHint", "X0", {0, 0}, {210, 90}, 58, kWhite, pl::FontFace::Title));

    ui::label(w, card, "text", "Watch a short video for free hints", {0, -135}, {size.x - 60, 70},
              kSmallSize + 4, kInkSoft, pl::FontFace::Title);
    GameObject* video = ui::button(w, card, "btnVideo", "WATCH", {0, -290}, {460, 150}, ui::Style::Green, "🎬");
    bind(video, [code] { code->eventBuyHint(0); });
    code->product = product;
    return product;
}

// The shop under its canvas, made on its first show.
void fillShop(pl::World& w, GameObject* shop, eventAllBtnMenu* menu) {
    ui::dim(w, shop, "dim");
    auto* code = shop->addComponent<eventShop>();
    // The component has to exist by now: both builders write into its fields, and the closed scale
    // is read from it.
    buildProduct(w, shop, code, code->scaleClosed);
    buildTitle(w, shop, code);

    GameObject* close = ui::button(w, shop, "btnClose", "CLOSE", {0, -680}, {420, 140}, ui::Style::Blue);
    ui::keys(close, pl::Key::Escape);
    bind(close, [menu] {
        // This eventShop is a method of the menu, not the component of the same name added above.
        // Closing goes through the menu, so without one the button does nothing.
        if (menu) menu->eventShop(false);
    });
    // Where the reward notice shows while the shop is open.
    code->panelNoti = w.create("panelNoti", shop, false);
}

} // namespace

// Splits the work in two: the product list, the canvas and the links to the shop are made at once,
// while the shop's contents wait for its first show. "GameManagers" must be published before this
// runs, or the menu stays null and the shop is not linked to it.
void buildShop(SceneRefs& refs) {
    pl::World& w = refs.world;
    const std::vector<int>& counts = refs.data.rewards.countXHint;

    GameObject* managers = refs.get("GameManagers");
    // Placed under the managers instead of the shop, so the list and its hint counts exist even if
    // the shop is never opened.
    auto* list = w.create("menuProductShop", managers)->addComponent<menuProductShop>();
    list->executionOrder = order::kTimers;
    list->countXHint = counts;
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;

    GameObject* shop = w.create("panelMenuShop", refs.overlay, false);
    // Set here and not in fillShop, so the order is in place before the first show.
    shop->addComponent<pl::Canvas>()->sortingOrder = kShopCanvasOrder;
    // The callback keeps the menu pointer found above and references to the world and the data,
    // but nothing of refs itself. Tuning comes last because it needs the objects fillShop makes.
    shop->buildOnFirstShow([&w, &data = refs.data, menu](GameObject& made) {
        fillShop(w, &made, menu);
        applyTuningTo(data, made);
    });

    // The menu gets the still unfilled shop now, since it needs the object in hand before the
    // first show can happen.
    if (menu) menu->panelMenuShop = shop;
    refs.put("panelMenuShop", shop);
}

} // namespace content
