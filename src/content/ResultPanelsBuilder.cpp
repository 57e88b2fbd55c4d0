// Builds the win panel with its rank-up popup and star flight, the lose panel, and the
// gameplay panel's skip-by-video and pause behaviour, and hands the result panels to their switch.
#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "flow/eventBtnNext.hpp"
#include "flow/eventPanelGameplay.hpp"
#include "flow/hideShowPanel.hpp"
#include "flow/hightLightStar.hpp"
#include "flow/panelLose.hpp"
#include "flow/panelWin.hpp"
#include "platform/scene/World.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

constexpr float kClosedZoom = 0.1f; // the panels zoom in from here
constexpr int kFlightIcons = 5;
// Repeats the position buildGameplay gives btnHint in SceneBuilder.cpp. Nothing links the two, so
// moving the button there means changing this as well, or the reward flies to an empty spot.
const Vec2 kHintButton{420, 840}; // where the hint counter sits on the gameplay screen

// If buttonOf finds no button, the handler is dropped without a message, so a button that ignores
// presses may simply have been bound on the wrong object.
void bind(GameObject* button, std::function<void()> fn) {
    if (auto* b = ui::buttonOf(button)) b->addListener(std::move(fn));
}

// The two parts of a bar that the panels keep for later updates. Both pointers refer to components
// in the world and own nothing.
struct Bar {
    pl::Image* fill;
    pl::Text* percent;
};

// The experience bar: a rounded trough, a gradient fill cropped from the left, the percent
// in a pill at its right end and a star at its left.
Bar expBar(pl::World& w, GameObject* parent, Vec2 pos) {
    GameObject* bar = w.create("barExp", parent);
    bar->localPosition = {pos.x, pos.y, 0};
    ui::rect(w, bar, "trough", {0, 0}, {660, 70}, kBarBack, kBarBack, 35)->getComponent<pl::Image>()->outline =
        kCardEdge;
    bar->find("trough")->getComponent<pl::Image>()->outlineWidth = 4;
    // The fill is 12 units smaller than the trough both ways (648 by 58 inside 660 by 70), which
    // leaves a 6 unit rim all round. Its radius is half its height, like the trough's, so the ends
    // stay parallel.
    GameObject* fill = ui::rect(w, bar, "imageExp", {0, 0}, {648, 58}, kBarFill, kBarFill2, 29);
    auto* img = fill->getComponent<pl::Image>();
    img->gradient = true;
    ui::rect(w, bar, "shine", {0, 12}, {620, 16}, pl::Color{1, 1, 1, 0.3f}, pl::Color{1, 1, 1, 0.1f}, 8);
    ui::picture(w, bar, "star", "⭐", {-345, 0}, 96);
    pl::Text* pct = ui::label(w, bar, "txtExp", "0 %", {0, 0}, {400, 60}, 40, kInk, pl::FontFace::Title);
    ui::label(w, bar, "caption", "Experience", {0, 72}, {600, 50}, kSmallSize, kInkSoft, pl::FontFace::Title);
    return {img, pct};
}

// Returns the zooming parent, not the card, so that scaling it moves card and badge together;
// callers reach the card with find("card"). Vertical places are measured from the card's top edge:
// at height 1160 that edge is at 580 and the 220 high header covers 360 to 580.
GameObject* zoomCard(pl::World& w, GameObject* panel, const std::string& name, Vec2 size, Color top, Color bottom,
                     const std::string& title, const std::string& emoji) {
    GameObject* zoom = w.create(name, panel);
    zoom->localScale = {kClosedZoom, kClosedZoom, kClosedZoom};
    GameObject* card = ui::card(w, zoom, "card", {0, 0}, size);
    // A ribbon header across the top of the card.
    ui::rect(w, card, "header", {0, size.y / 2 - 110}, {size.x, 220}, top, bottom, kRadius);
    // A square strip over the header's foot, hiding its two lower rounded corners so that the
    // colour meets the card in a straight line. At height 1160 it covers 360 to 420, the lowest 60
    // units of the header.
    ui::rect(w, card, "headerBase", {0, size.y / 2 - 190}, {size.x, 60}, bottom, bottom, 0);
    ui::label(w, card, "title", title, {0, size.y / 2 - 105}, {size.x - 60, 130}, kHeadingSize + 8, kWhite,
              pl::FontFace::Title);
    // Hangs from the zooming parent and is centred 40 units above the card's top edge, so it
    // sticks out over the card.
    ui::picture(w, zoom, "badge", emoji, {0, size.y / 2 + 40}, 230);
    return zoom;
}

// Makes the popup, its glow and the reward flight under one hidden root, so that activating
// panelRankUp brings the whole group in. The parts that change later are stored in win, which must
// already exist because the button handlers capture it too.
void buildRankUp(pl::World& w, GameObject* panel, panelWin* win) {
    GameObject* rankUp = w.create("panelRankUp", panel, false);
    ui::dim(w, rankUp, "dim");
    win->panelRankUp = rankUp;

    GameObject* popup = w.create("popupRankUp", rankUp);
    popup->localPosition = {0, 40, 0};
    // Scale zero keeps the popup out of sight even once panelRankUp is active: at first only the
    // dim shows, and the popup has to be scaled up through popupRankUp.
    popup->localScale = {0, 0, 0};
    win->popupRankUp = popup;
    GameObject* card = ui::card(w, popup, "card", {0, -60}, {840, 1000});
    ui::rect(w, card, "header", {0, 390}, {840, 220}, kPurpleTop, kPurpleBottom, kRadius);
    ui::rect(w, card, "headerBase", {0, 310}, {840, 60}, kPurpleBottom, kPurpleBottom, 0);
    win->txtNoti = ui::label(w, card, "txtNoti", "Rank up!", {0, 395}, {780, 130}, kHeadingSize + 8, kWhite,
                             pl::FontFace::Title);
    // The glow behind the new rank's icon, lit a second after the popup opens.
    GameObject* glow = w.create("startHightLight", popup, false);
    glow->localPosition = {0, 70, 0};
    ui::rect(w, glow, "halo", {0, 0}, {300, 300}, kStar.withAlpha(0.6f), kOrangeTop.withAlpha(0.05f), 150);
    ui::rect(w, glow, "core", {0, 0}, {220, 220}, pl::Color{1, 1, 1, 0.8f}, kStar.withAlpha(0.3f), 110);
    for (auto [x, y] : {std::pair{-250.0f, 90.0f}, {250.0f, 110.0f}, {-220.0f, -100.0f}, {230.0f, -90.0f}})
        ui::picture(w, glow, "sparkle", "✨", {x, y}, 80);
    win->startHightLight = glow;
    // Placed on the popup at the same point as the glow, which keeps the two centred on each
    // other. The texts around it belong to the card, which sits 60 lower, so a card y of -60 is
    // -120 here.
    win->iconPopupRankUp = ui::picture(w, popup, "iconPopupRankUp", "🌱", {0, 70}, 200);
    win->txtNameRankPopup = ui::label(w, card, "txtNameRankPopup", "", {0, -60}, {780, 100}, kHeadingSize, kInk,
                                      pl::FontFace::Title);
    GameObject* reward = ui::rect(w, card, "reward", {0, -190}, {420, 120}, kCardShade, kCardShade, 60);
    ui::picture(w, reward, "icon", "💡", {-110, 0}, 90);
    win->txtStarRankUp =
        ui::label(w, reward, "txtStarRankUp", "+ 0", {50, 0}, {240, 100}, kHeadingSize, kInk, pl::FontFace::Title);

    GameObject* ok = ui::button(w, card, "btnOkRankUp", "OK", {-190, -370}, {320, 140}, ui::Style::Green);
    bind(ok, [win] { win->eventGiveRankUp(); });
    // Escape takes the plain reward, the same as pressing OK, so the popup can't be left without
    // going through eventGiveRankUp.
    ui::keys(ok, pl::Key::Escape, true);
    win->btnOkRankUp = ui::buttonOf(ok);
    GameObject* x2 = ui::button(w, card, "btnX2RankUp", "x2", {190, -370}, {320, 140}, ui::Style::Orange, "🎬");
    bind(x2, [win] { win->x2eventGiveRankUp(); });

    // The doubled reward flies from the popup to the hint counter of the gameplay screen.
    GameObject* flight = w.create("hightLightStar", rankUp);
    // The height adds up the parents' offsets: popup 40, card -60 and reward -190 make -210.
    // Moving any of them means working this out again, since the flight hangs from rankUp and not
    // from the popup.
    flight->localPosition = {-70, -210, 0}; // the reward line of the popup
    auto* star = flight->addComponent<hightLightStar>();
    star->isShowRankUp = true;
    GameObject* target = w.create("posEndaa", rankUp);
    target->localPosition = {kHintButton.x, kHintButton.y, 0};
    // Starts at scale zero, so the copy of the hint counter stays invisible until something scales
    // it up.
    target->localScale = {0, 0, 0};
    ui::rect(w, target, "ring", {0, 0}, {170, 170}, kStar.withAlpha(0.7f), kOrangeTop.withAlpha(0.3f), 85);
    ui::picture(w, target, "icon", "💡", {0, 0}, 100);
    star->posEndaa = target;
    // The icons start inactive at the flight's own origin, which is the reward line, and are
    // stored in creation order, so index 0 is iconStarLight0.
    for (int i = 0; i < kFlightIcons; ++i) {
        GameObject* icon = w.create("iconStarLight" + std::to_string(i), flight, false);
        auto* img = icon->addComponent<pl::Image>();
        img->sprite = "💡";
        img->size = {96, 96};
        star->iconStarLight.push_back(icon);
    }
    win->hight = star;
}

// Runs on the panel's first show, through resultPanel. Until then the panel has no panelWin
// component and no children, so code that holds the root early must not expect to find either.
void fillWin(pl::World& w, GameObject* panel) {
    ui::dim(w, panel, "dim");
    auto* win = panel->addComponent<panelWin>();

    GameObject* zoom = zoomCard(w, panel, "zoomWin", {880, 1160}, kGreenTop, kGreenBottom, "Level complete!", "🏆");
    zoom->localPosition = {0, 0, 0};
    win->zoomWin = zoom;
    GameObject* card = zoom->find("card");

    win->imgIconRank = ui::picture(w, card, "imgIconRank", "🌱", {0, 260}, 170);
    win->txtNameRank = ui::label(w, card, "txtNameRank", "", {0, 130}, {800, 90}, kHeadingSize * 0.85f, kInk,
                                 pl::FontFace::Title);
    // Shifted 20 to the right because the star sticks out on the left: the bar spans -393 to 330
    // around its own centre, which becomes -373 to 350 on the card.
    Bar bar = expBar(w, card, {20, -20});
    win->imageExp = bar.fill;
    win->txtExp = bar.percent;

    GameObject* plus = ui::rect(w, card, "objPlusHint", {0, -175}, {560, 110}, kOrangeTop, kOrangeBottom, 55);
    ui::picture(w, plus, "icon", "💡", {-200, 0}, 80);
    ui::label(w, plus, "caption", "Level bonus", {-20, 0}, {260, 80}, kSmallSize + 4, kWhite, pl::FontFace::Title);
    win->txtPlusHint = ui::label(w, plus, "txtPlusHint", "+0", {190, 0}, {140, 90}, kHeadingSize * 0.8f, kWhite,
                                 pl::FontFace::Title);
    // Hidden at first because its text is only the placeholder "+0"; txtPlusHint needs its amount
    // before this is shown.
    plus->SetActive(false);
    win->objPlusHint = plus;

    GameObject* next = ui::button(w, card, "btnNext", "NEXT", {0, -380}, {480, 160}, ui::Style::Green, "▶️");
    bind(next, [win] { win->eventNextLevel(); });
    ui::keys(next, pl::Key::Escape, true); // the way on is the only way out
    // Takes nearly the same place as NEXT (-440 to -280 against -460 to -300), so the two are
    // alternatives and must not be visible together. That is also why both branches can use
    // Escape.
    GameObject* iq = ui::button(w, card, "btnGetIQ", "BONUS XP", {0, -360}, {560, 160}, ui::Style::Orange, "🎬");
    bind(iq, [win] { win->giveIQ(); });
    // A child of the bonus button, so it appears, scales and hides with it and needs no switching
    // of its own.
    GameObject* noThanks = w.create("btnNoThanks", iq);
    noThanks->localPosition = {0, -130, 0};
    ui::label(w, noThanks, "label", "No thanks", {0, 0}, {320, 70}, kSmallSize, kInkSoft, pl::FontFace::Title);
    // The object holds only a label, so it gets its button component by hand, with a press area a
    // little taller than the text.
    noThanks->addComponent<pl::Button>()->size = {320, 80};
    bind(noThanks, [win] { win->showGetIQ(false); });
    ui::keys(noThanks, pl::Key::Escape);
    // Both buttons are held back in three ways: inactive, scaled to zero and with presses
    // disabled. All three have to be undone before one of them can be used, which keeps an early
    // press from skipping the panel's opening.
    for (GameObject* b : {next, iq}) {
        b->localScale = {0, 0, 0};
        ui::buttonOf(b)->enabled = false;
        b->addComponent<eventBtnNext>();
        b->SetActive(false);
    }
    win->btnNext = next;
    win->btnGetIQ = iq;
    win->btnNoThanks = noThanks;

    // Comes last so that the rank-up popup and its dim are the panel's last children and lie over
    // the win card.
    buildRankUp(w, panel, win);
}

// A sheet along the bottom edge, below the lowest row of the largest boards and with no dim:
// the board stays in sight and in play above it, so red lines can still be mended.
void fillLose(pl::World& w, GameObject* panel) {
    auto* lose = panel->addComponent<panelLose>();
    const Vec2 size{1060, 194};
    const float hidden = 30; // the rounded foot sits below the screen's edge
    const float header = 44;
    GameObject* zoom = w.create("zoomLose", panel);
    // Puts the card's lower edge 30 units below the screen's, so of its 194 units of height 164
    // stay visible.
    zoom->localPosition = {0, -(pl::kLogicalHeight - size.y) / 2 - hidden, 0};
    zoom->localScale = {kClosedZoom, kClosedZoom, kClosedZoom};
    lose->zoomLose = zoom;
    GameObject* card = ui::card(w, zoom, "card", {0, 0}, size);
    // The header's centre is 97 - 22 = 75. The body is centred in what remains visible, from the
    // header's foot at 53 down to the screen's edge at -67, which gives (30 - 44) / 2 = -7.
    const float headerY = size.y / 2 - header / 2, bodyY = (hidden - header) / 2;
    ui::rect(w, card, "header", {0, headerY}, {size.x, header}, kPinkTop, kPinkBottom, kRadius);
    // Squares off the header's lower corners as in zoomCard: centred at 61 and 16 high, it ends at
    // 53, exactly at the header's foot.
    ui::rect(w, card, "headerBase", {0, headerY - 14}, {size.x, 16}, kPinkBottom, kPinkBottom, 0);
    ui::picture(w, card, "badge", "🙈", {-478, headerY + 6}, 58);
    ui::label(w, card, "title", "So close! Fix the red lines or try again", {20, headerY}, {900, header},
              kSmallSize - 4, kWhite, pl::FontFace::Title);
    lose->iconRank = ui::picture(w, card, "iconRank", "🌱", {-460, bodyY}, 88);
    lose->nameRank = ui::label(w, card, "nameRank", "", {-190, bodyY + 27}, {420, 44}, kSmallSize, kInk,
                               pl::FontFace::Title, pl::TextAlign::Left);
    Bar bar = expBar(w, card, {-180, bodyY - 25});
    // expBar returns only the fill and the percent, so the bar's root is looked up by the name
    // expBar gave it. Scaling that root shrinks trough, fill, star and text together, to a trough
    // 363 units wide.
    GameObject* barObj = card->find("barExp");
    barObj->localScale = {0.55f, 0.55f, 1};
    barObj->find("caption")->SetActive(false); // the name above says whose bar it is
    bar.percent->fontSize = 52;                // read at the bar's smaller scale
    lose->imageExp = bar.fill;
    lose->txtExp = bar.percent;
    GameObject* replay =
        ui::button(w, card, "btnReplay", "TRY AGAIN", {290, bodyY}, {460, 104}, ui::Style::Orange, "🔄");
    bind(replay, [lose] { lose->eventReloadLevel(); });
    // Key::None leaves Escape unclaimed by this sheet. The board stays in play above it, and there
    // Escape belongs to the pause button.
    ui::keys(replay, pl::Key::None, true);
}

// A result panel's root now; the rest on its first show.
GameObject* resultPanel(SceneRefs& refs, const std::string& name, void (*fill)(pl::World&, GameObject*)) {
    pl::World& w = refs.world;
    GameObject* panel = w.create(name, refs.overlay, false);
    // Runs long after buildScene has returned, so it captures the world and the content themselves
    // and never refs, which is a local of buildScene. The content stays alive because buildScene
    // ties it to the world's teardown.
    panel->buildOnFirstShow([&w, &data = refs.data, fill](GameObject& made) {
        fill(w, &made);
        // The scene-wide applyTuning ran before these components existed, so the new part must be
        // tuned here, after fill has made it.
        applyTuningTo(data, made);
    });
    refs.put(name, panel);
    return panel;
}

} // namespace

// Needs buildManagers and buildGameplay to have registered their objects first. A name that isn't
// found is skipped without an error, leaving the panels without their switch or the gameplay
// screen without its skip handler.
void buildResultPanels(SceneRefs& refs) {
    GameObject* win = resultPanel(refs, "panelWin", fillWin);
    GameObject* lose = resultPanel(refs, "panelLose", fillLose);
    if (GameObject* managers = refs.get("hideShowPanel"))
        if (auto* results = managers->getComponent<hideShowPanel>()) {
            // Only the roots are handed over; they are still empty here and fill themselves when
            // first shown.
            results->panelWin = win;
            results->panelLose = lose;
        }
    if (GameObject* gameplay = refs.get("panelGamePlay")) {
        auto* play = gameplay->addComponent<eventPanelGameplay>();
        play->btnPause = refs.get("btnPause");
        // The skip button was made in buildGameplay but is bound here, because the component that
        // handles it is only added now.
        bind(refs.get("btnSkip"), [play] { play->eventSkipLevel(); });
    }
}

} // namespace content
