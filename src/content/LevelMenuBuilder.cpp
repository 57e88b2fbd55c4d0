// The level menu: the paged grid of level buttons on a card that slides up, the page swiper
// with its arrows, dots and labels, and the way back. Tuning comes from levelselect.json.
#include <cmath>
#include <nlohmann/json.hpp>

#include "SceneBuilder.hpp"
#include "SceneRefs.hpp"
#include "Ui.hpp"
#include "levelselect/btnLevelPageView.hpp"
#include "levelselect/gridLayoutPage.hpp"
#include "levelselect/pageDots.hpp"
#include "levelselect/pageSwiper.hpp"
#include "levelselect/pageViewLevels.hpp"
#include "levelselect/panelPageLevel.hpp"
#include "platform/ui/DragArea.hpp"
#include "shell/eventAllBtnMenu.hpp"
#include "SceneOrder.hpp"

namespace content {

using namespace theme;
using pl::GameObject;
using pl::Vec2;

namespace {

void bubble(pl::World& w, GameObject* parent, Vec2 pos, float d, float alpha) {
    ui::rect(w, parent, "bubble", pos, {d, d}, pl::Color{1, 1, 1, alpha}, pl::Color{1, 1, 1, alpha * 0.3f}, d / 2)
        ->getComponent<pl::Image>()
        ->raycastTarget = false;
}

// The level button every copy is made from: a rounded face, its number and a state badge.
GameObject* levelButtonTemplate(pl::World& w, const LevelMenuData& t) {
    const Vec2 size = t.cell;
    const float r = size.x * 0.24f;
    GameObject* b = w.create("btnLevel", w.templateRoot());
    ui::rect(w, b, "shadow", {0, -12}, size, kShadow, kShadow, r);
    GameObject* bg = ui::rect(w, b, "bg", {0, 0}, size, kGreenTop, kGreenBottom, r);
    bg->getComponent<pl::Image>()->outlineWidth = 6;
    pl::Image* emblem = ui::picture(w, bg, "emblem", "", {0, 4}, size.x * 0.5f);
    emblem->enabled = false;
    ui::rect(w, bg, "gloss", {0, size.y * 0.24f}, {size.x - 34, size.y * 0.3f}, pl::Color{1, 1, 1, 0.3f},
             pl::Color{1, 1, 1, 0.05f}, r * 0.6f);
    ui::label(w, b, "txtLevel", "", {0, 8}, {size.x, size.y * 0.6f}, size.y * 0.44f, kWhite, pl::FontFace::Title);
    GameObject* icon = w.create("iconState", b);
    icon->localPosition = {0, -size.y * 0.42f, 0};
    icon->addComponent<pl::Image>()->size = {size.x * 0.32f, size.x * 0.32f};
    auto* button = b->addComponent<pl::Button>();
    button->size = size;
    button->raycastTarget = false; // the page area takes every press, so a drag can start on a button
    b->addComponent<btnLevelPageView>();
    return b;
}

levelButtonSprite look(pl::Color top, pl::Color bottom, pl::Color edge, const std::string& emblem = "") {
    return {top, bottom, edge, emblem};
}

// A tap on the page area (a drag shorter than the slop) goes to the level button under it.
void tapButtonAt(GameObject* pages, Vec2 point) {
    std::vector<btnLevelPageView*> buttons;
    pages->getComponentsInChildren(buttons);
    for (btnLevelPageView* b : buttons)
        if (auto* button = b->gameObject()->getComponent<pl::Button>())
            if (button->screenRect().contains(point)) {
                button->click();
                return;
            }
}

// Everything under the panel's backdrop, made on its first show.
void fillLevelMenu(pl::World& w, const GameData& data, GameObject* panel, eventAllBtnMenu* menu) {
    const LevelMenuData& t = data.levelMenu;
    bubble(w, panel, {-430, 760}, 260, 0.08f);
    bubble(w, panel, {470, 380}, 180, 0.07f);
    bubble(w, panel, {-480, -420}, 220, 0.06f);
    bubble(w, panel, {440, -780}, 300, 0.07f);
    auto* slide = panel->addComponent<panelPageLevel>();
    slide->executionOrder = order::kDefault - 1; // the looks are published before any button asks
    slide->timeMoveUp = t.slide;
    slide->sprStateBtnLevel = {
        look(kGreenTop, kGreenBottom, Color::rgb(0x1C8A32)),
        look(kOrangeTop, kOrangeBottom, kWhite),
        look(Color::rgb(0xC9C2E6), Color::rgb(0x9A91C4), Color::rgb(0x8177B0), "🔒"),
    };
    slide->sprIconState = {"⭐", "▶️"};

    // Header: the menu's title and the player's level, fixed while the content slides.
    GameObject* ribbon = ui::rect(w, panel, "header", {0, 800}, {720, 160}, kPurpleTop, kPurpleBottom, 80);
    ribbon->getComponent<pl::Image>()->outline = kWhite;
    ribbon->getComponent<pl::Image>()->outlineWidth = 6;
    ui::label(w, ribbon, "title", "Levels", {0, 4}, {680, 140}, kHeadingSize, kWhite, pl::FontFace::Title);
    GameObject* pill = ui::rect(w, panel, "levelPill", {0, 650}, {420, 96}, pl::Color{1, 1, 1, 0.22f},
                                pl::Color{1, 1, 1, 0.12f}, 48);
    pl::Text* levelNow =
        ui::label(w, pill, "txtLevelNow", "Level 1", {0, 0}, {400, 90}, kButtonSize, kWhite, pl::FontFace::Title);

    // The sliding content; it rests below the screen while the panel is closed.
    slide->posStart = w.create("posStart", panel);
    slide->posStart->localPosition = {0, -1900, 0};
    slide->posEnd = w.create("posEnd", panel);
    GameObject* moveUp = w.create("moveUp", panel);
    moveUp->localPosition = slide->posStart->localPosition;
    slide->moveUp = moveUp;

    const float gridY = 20;
    const float gridH = t.rows * t.cell.y + (t.rows - 1) * t.spacing.y + 90;
    // A band wider than the screen, so pages slide in and out across it rather than off a card.
    ui::card(w, moveUp, "board", {0, gridY}, {pl::kLogicalWidth + 60, gridH});
    GameObject* area = w.create("pageArea", moveUp);
    area->localPosition = {0, gridY, 0};
    auto* drag = area->addComponent<pl::DragArea>();
    drag->size = {pl::kLogicalWidth, gridH};

    GameObject* pages = w.create("levelPages", area);
    pages->localPosition = {-pl::kLogicalWidth / 2.0f, 0, 0}; // the first page's left edge
    pages->addComponent<pl::UIElement>()->size = {pl::kLogicalWidth, gridH};
    auto* grid = pages->addComponent<pageViewLevels>();
    grid->executionOrder = order::kDefault;
    grid->allLevel = static_cast<float>(data.levels.levels.size());
    grid->countBtnOnePage = t.perPage;
    grid->canvasGame = panel->getComponent<pl::Image>();
    grid->timeGetSizePanel = t.sizeDelay;
    GameObject* page = w.create("page", w.templateRoot());
    auto* layout = page->addComponent<gridLayoutPage>();
    layout->columns = static_cast<int>(t.columns);
    layout->rows = static_cast<int>(t.rows);
    layout->cellSize = t.cell;
    layout->spacing = t.spacing;
    grid->prbPanel = page;
    grid->prbBtnLevel = levelButtonTemplate(w, t);

    // The swiper comes after the grid on the same object, so it reads the page the grid chose.
    auto* swiper = pages->addComponent<pageSwiper>();
    swiper->executionOrder = order::kDefault + 1;
    swiper->percentThreshold = t.threshold;
    swiper->easing = t.easing;
    swiper->txtLevelNow = levelNow;
    const float slop = t.tapSlop;
    drag->onDrag = [swiper](Vec2 press, Vec2 now) { swiper->OnDrag(press, now); };
    drag->onEndDrag = [swiper, pages, slop](Vec2 press, Vec2 now) {
        swiper->OnEndDrag(press, now);
        if (std::fabs(now.x - press.x) <= slop && std::fabs(now.y - press.y) <= slop) tapButtonAt(pages, now);
    };

    // Under the card: previous and next, the page dots and the page label.
    const float navY = gridY - gridH / 2 - 110;
    GameObject* pre = ui::iconButton(w, moveUp, "btnPre", "⬅️", {-380, navY}, 140, ui::Style::Blue);
    ui::buttonOf(pre)->addListener([swiper] { swiper->eventBtnPre(); });
    ui::keys(pre, pl::Key::PageUp);
    GameObject* next = ui::iconButton(w, moveUp, "btnNext", "➡️", {380, navY}, 140, ui::Style::Blue);
    ui::buttonOf(next)->addListener([swiper] { swiper->eventBtnNext(); });
    ui::keys(next, pl::Key::PageDown);
    GameObject* dots = w.create("pageDots", moveUp);
    dots->localPosition = {0, navY + 30, 0};
    auto* dotRow = dots->addComponent<pageDots>();
    dotRow->prbDot = ui::rect(w, w.templateRoot(), "dot", {0, 0}, {30, 30}, kWhite, kWhite, 15);
    dotRow->spacing = 56;
    dotRow->maxWidth = 2 * (380 - 70) - 40; // clear of both arrows
    dotRow->colorOn = kStar;
    dotRow->colorOff = pl::Color{1, 1, 1, 0.45f};
    dotRow->scaleOn = 1.35f;
    swiper->txtPage = ui::label(w, moveUp, "txtPage", "Page 1", {0, navY - 40}, {420, 70}, kBodySize, kWhite,
                                pl::FontFace::Title);

    GameObject* back = ui::button(w, panel, "btnBack", "BACK", {0, -840}, {440, 140}, ui::Style::Pink);
    ui::keys(back, pl::Key::Escape);
    if (menu) ui::buttonOf(back)->addListener([menu] { menu->eventLobbly(); });
}

} // namespace

GameObject* buildLevelMenu(SceneRefs& refs) {
    pl::World& w = refs.world;
    GameObject* managers = refs.get("GameManagers");
    eventAllBtnMenu* menu = managers ? managers->getComponent<eventAllBtnMenu>() : nullptr;
    // Its templates come later; the holder takes its place among the roots now, as before.
    w.templateRoot();
    GameObject* panel = ui::screen(w, refs.canvas, "panelMenuLevel", false);
    panel->buildOnFirstShow([&w, &data = refs.data, menu](GameObject& made) {
        fillLevelMenu(w, data, &made, menu);
        applyTuningTo(data, made);
    });
    return panel;
}

} // namespace content
