// Builds the daily gift calendar: six day cards and a wide seventh, the claim and
// claim-double buttons, the countdown to the next gift and the hint counter the stars fly to.
#include "SceneBuilder.hpp"
#include "SceneOrder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "flow/hightLightStar.hpp"
#include "rewards/eventDaily.hpp"
#include "rewards/stateDaily.hpp"
#include "shell/eventAllBtnMenu.hpp"

#include <functional>
#include <tuple>

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

// Builds the panel's tree of objects and gives the eventDaily component on it the parts and gift
// counts it works with. dayCell makes one card and fills in its stateDaily; buildDaily calls it
// for days 1 to 7 and then adds the buttons, whose listeners call back into eventDaily or the
// menu. GameManagers must already be in refs when this runs, as the menu is looked up only once.
// The finished panel is put into refs at the end.
constexpr float kClosedTable = 0.2f; // the table scales in from here
constexpr Vec2 kCell{280, 300};
// As wide as a row of three cells: 3 * 280 plus two gaps of 30 is 900.
constexpr Vec2 kWideCell{900, 260};
constexpr float kGlowPulse = 0.8f; // s per swing of the claimable cell's glow
constexpr int kFlightIcons = 5;
const Vec2 kHintPill{370, 800};

void bind(GameObject* button, std::function<void()> fn) {
    // A button object without a button component is passed over, and fn is dropped.
    if (auto* b = ui::buttonOf(button)) b->addListener(std::move(fn));
}

// Children in this order: the amount label must stay the fourth (index 3).
GameObject* dayCell(pl::World& w, GameObject* parent, int day, Vec2 pos, Vec2 size) {
    const bool wide = day == 7;
    GameObject* cell = w.create("day" + std::to_string(day), parent);
    cell->localPosition = {pos.x, pos.y, 0};
    auto* state = cell->addComponent<stateDaily>();

    // 44 larger than the card in both directions, so the glow shows 22 on each side. It is the
    // first child, ahead of the card's background.
    GameObject* light = ui::rect(w, cell, "light", {0, 0}, {size.x + 44, size.y + 44}, kStar.withAlpha(0.9f),
                                 kOrangeTop.withAlpha(0.55f), kRadius + 20);
    // -1 repeats without end and Yoyo swings back each time. The tween is set up once here,
    // although the glow itself is switched off below.
    w.tweens().scale(light, {1.05f, 1.08f, 1}, kGlowPulse).setLoops(-1, pl::LoopType::Yoyo);
    GameObject* bg = ui::rect(w, cell, "bgIconDay", {0, 0}, size, kCard, kCardShade, kRadius);
    auto* bgImage = bg->getComponent<pl::Image>();
    bgImage->outlineWidth = 6;
    const pl::Color ink = wide ? kWhite : kInk;
    if (wide) {
        ui::picture(w, cell, "icon", "🎁", {-300, 0}, 190);
        ui::label(w, cell, "txtAmount", "", {90, -50}, {500, 90}, kHeadingSize, ink, pl::FontFace::Title);
        ui::label(w, cell, "txtDay", "Day 7  Big gift", {120, 55}, {560, 70}, kButtonSize, ink, pl::FontFace::Title);
        // Added after both labels, so the extra picture does not move txtAmount: light, bgIconDay,
        // icon and txtAmount are children 0 to 3 in both layouts.
        ui::picture(w, cell, "hint", "💡", {200, -50}, 90);
    } else {
        ui::picture(w, cell, "icon", "💡", {0, 5}, 120);
        ui::label(w, cell, "txtAmount", "", {0, -95}, {260, 70}, kButtonSize, ink, pl::FontFace::Title);
        ui::label(w, cell, "txtDay", "Day " + std::to_string(day), {0, 105}, {260, 60}, kBodySize, ink,
                  pl::FontFace::Title);
    }
    GameObject* blur = ui::rect(w, cell, "blur", {0, 0}, size, kInk.withAlpha(0.38f), kInk.withAlpha(0.5f), kRadius);
    GameObject* tick = w.create("tick", cell);
    // Puts the tick near the top right corner. On a 280 by 300 card its centre is at (106, 116),
    // so the disc, 78 wide, reaches 5 beyond both edges.
    tick->localPosition = {size.x / 2 - 34, size.y / 2 - 34, 0};
    ui::rect(w, tick, "disc", {0, 0}, {78, 78}, kGreenTop, kGreenBottom, 39)->getComponent<pl::Image>()->outline =
        kWhite;
    tick->find("disc")->getComponent<pl::Image>()->outlineWidth = 5;
    ui::label(w, tick, "mark", "✓", {0, 2}, {70, 70}, 50, kWhite, pl::FontFace::Body);

    state->bgIconDay = bgImage;
    state->light = light;
    state->blur = blur;
    state->tick = tick;
    // Glow and tick start switched off, while blur is left as it was created; state now holds all
    // three.
    light->SetActive(false);
    tick->SetActive(false);
    return cell;
}

} // namespace

GameObject* buildDaily(SceneRefs& refs) {
    const DailyData& gifts = refs.data.daily;

    pl::World& w = refs.world;
    GameObject* panel = ui::screen(w, refs.canvas, "panelMenuDaily", false);
    // A corner radius of d / 2 turns each square into a circle. The bubbles are decoration, so
    // they are taken out of raycasts and cannot catch a tap.
    for (auto [x, y, d] : {std::tuple{-430.f, 640.f, 240.f}, {470.f, 300.f, 200.f}, {-460.f, -560.f, 260.f}})
        ui::rect(w, panel, "bubble", {x, y}, {d, d}, pl::Color{1, 1, 1, 0.07f}, pl::Color{1, 1, 1, 0.02f}, d / 2)
            ->getComponent<pl::Image>()
            ->raycastTarget = false;
    auto* daily = panel->addComponent<eventDaily>();
    daily->countGifDaily = gifts.countGifDaily;
    daily->countDay = gifts.countDay;
    daily->bgSelected = {pl::Color::rgb(0xE3F9D9), pl::Color::rgb(0xBDEBAB), pl::Color::rgb(0x7BCB6A)};
    daily->bgSelect = {kOrangeTop, kOrangeBottom, kWhite};
    daily->bgNotSelect = {kCard, kCardShade, kCardEdge};
    daily->bgDay7 = {kPurpleTop, kPurpleBottom, kStar};

    ui::label(w, panel, "title", "Daily Gifts", {-60, 800}, {700, 150}, kTitleSize * 0.8f, kWhite,
              pl::FontFace::Title);
    GameObject* pill = ui::rect(w, panel, "hintPill", kHintPill, {230, 104}, kCard, kCardShade, 52);
    pill->getComponent<pl::Image>()->outline = kCardEdge;
    pill->getComponent<pl::Image>()->outlineWidth = 5;
    ui::picture(w, pill, "icon", "💡", {-62, 0}, 80);
    daily->txtCountHint = ui::label(w, pill, "txtCountHint", "0", {38, 0}, {130, 90}, kButtonSize, kInk,
                                    pl::FontFace::Title);

    GameObject* table = w.create("tableDaily", panel);
    table->localPosition = {0, 110, 0};
    // The scale applies to everything inside the table, so the positions below are those of the
    // fully opened one.
    table->localScale = {kClosedTable, kClosedTable, kClosedTable};
    ui::card(w, table, "card", {0, 0}, {980, 1120});
    ui::label(w, table, "subtitle", "A gift of hints for every day you visit", {0, 500}, {900, 70}, kBodySize,
              kInkSoft, pl::FontFace::Title);
    GameObject* days = w.create("parentDay", table);
    const float xs[3] = {-310, 0, 310};
    for (int day = 1; day <= 6; ++day) {
        // Three days to a row: day 5 gives row 1 and column 1, so it sits at x = 0 and y = 290 -
        // 340 = -50.
        const int row = (day - 1) / 3;
        dayCell(w, days, day, {xs[(day - 1) % 3], 290.f - row * 340.f}, kCell);
    }
    // Created last, so day n is child n - 1 of parentDay for all seven days.
    dayCell(w, days, 7, {0, -380}, kWideCell);
    daily->tableDaily = table;
    daily->parentDay = days;

    GameObject* countPill = ui::rect(w, panel, "countDown", {0, -510}, {720, 80}, pl::Color{1, 1, 1, 0.22f},
                                     pl::Color{1, 1, 1, 0.12f}, 40);
    daily->txtCountDown = ui::label(w, countPill, "txtCountDown", "", {0, 0}, {700, 80}, kBodySize, kWhite,
                                    pl::FontFace::Title);

    GameObject* claim = ui::button(w, panel, "btnNhanQua", "CLAIM", {-225, -650}, {410, 150}, ui::Style::Green);
    // The listener keeps a plain pointer to daily. The component sits on the panel that also holds
    // the button.
    bind(claim, [daily] { daily->eventGif(); });
    ui::keys(claim, pl::Key::None, true);
    GameObject* twice = ui::button(w, panel, "btnNhanQuaX2", "x2", {225, -650}, {410, 150}, ui::Style::Orange,
                                   "🎬");
    bind(twice, [daily] { daily->eventX2Gif(); });
    daily->btnNhanQua = claim;
    daily->btnNhanQuaX2 = twice;

    GameObject* back = ui::button(w, panel, "btnBack", "BACK", {0, -850}, {440, 140}, ui::Style::Pink);
    ui::keys(back, pl::Key::Escape);
    GameObject* managers = refs.get("GameManagers");
    // Without GameManagers or its menu component the pointer stays null, and pressing BACK does
    // nothing.
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;
    bind(back, [menu] {
        if (menu) menu->eventLobbly();
    });

    // A doubled gift flies from the buttons to the hint counter.
    GameObject* flight = w.create("hightLightStar", panel);
    // The same spot as the centre of the x2 button, so the icons start out from there.
    flight->localPosition = {225, -650, 0};
    auto* star = flight->addComponent<hightLightStar>();
    GameObject* target = w.create("posEndaa", panel);
    // The bulb in the pill sits 62 left of the pill's centre, so the target is at x = 370 - 62 =
    // 308. Taking it from kHintPill keeps the two together if the pill moves.
    target->localPosition = {kHintPill.x - 62, kHintPill.y, 0};
    // Scaled to nothing, so the ring inside cannot be seen until something enlarges the target.
    target->localScale = {0, 0, 0};
    ui::rect(w, target, "ring", {0, 0}, {120, 120}, kStar.withAlpha(0.5f), kOrangeTop.withAlpha(0.2f), 60);
    star->posEndaa = target;
    for (int i = 0; i < kFlightIcons; ++i) {
        GameObject* icon = w.create("iconStarLight" + std::to_string(i), flight, false);
        auto* img = icon->addComponent<pl::Image>();
        img->sprite = "💡";
        img->size = {90, 90};
        // No icon gets a position of its own, and the list keeps them in the order of their
        // numbers.
        star->iconStarLight.push_back(icon);
    }

    refs.put("panelMenuDaily", panel);
    return panel;
}

} // namespace content
