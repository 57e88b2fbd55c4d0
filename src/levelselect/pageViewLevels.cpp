// Building the level grid and keeping its buttons in line with the player's level. The replay
// fields are defined with the player record (src/progress), which resets them with itself.
#include "pageViewLevels.hpp"

#include <algorithm>
#include <cmath>

#include "btnLevelPageView.hpp"
#include "gridLayoutPage.hpp"
#include "pageSwiper.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"

float pageViewLevels::sizeWith = 0;
float pageViewLevels::spacingLeft = 0;
int pageViewLevels::countPage = 0;

void pageViewLevels::Awake() {
    world().resetOnTeardown(sizeWith);
    world().resetOnTeardown(spacingLeft);
    world().resetOnTeardown(countPage);
    // The grid sets the swiper's pages, so it resets them too.
    world().resetOnTeardown(pageSwiper::totalPages);
    world().resetOnTeardown(pageSwiper::currentPage, 1);
    if (canvasGame) sizeWith = canvasGame->size.x * std::fabs(canvasGame->gameObject()->lossyScale().x);
}

int pageViewLevels::pagesFor(float levels) const {
    // Fewer than one button per page would mean endless pages: one is the least a page holds.
    const float perPage = std::max(countBtnOnePage, 1.0f);
    return std::max(0, static_cast<int>(std::ceil(levels / perPage)));
}

void pageViewLevels::OnEnable() {
    updatePageView();
    const float perPage = std::max(countBtnOnePage, 1.0f);
    const double page = std::ceil((static_cast<double>(getSetInfoPlayer::levelPlayed()) + 1) / perPage);
    // A stored level past the last button (every level won) opens the last page, not an empty one.
    const int pages = countPage > 0 ? countPage : pagesFor(allLevel);
    pageSwiper::currentPage = static_cast<int>(std::clamp(page, 1.0, static_cast<double>(std::max(pages, 1))));
}

void pageViewLevels::Start() {
    spacingLeft = sizeWith * 0.5f;
    countPage = pagesFor(allLevel);
    pageSwiper::totalPages = countPage;
    const float perPage = std::max(countBtnOnePage, 1.0f);
    pl::World& w = world();
    for (int i = 0; i < countPage && prbPanel && prbBtnLevel; ++i) {
        pl::GameObject* page = w.instantiate(*prbPanel, gameObject());
        page->localPosition.x = spacingLeft + page->localPosition.x + sizeWith * static_cast<float>(i);
        const float k = std::min(allLevel, perPage);
        for (int made = 0; made < k; ++made) {
            w.instantiate(*prbBtnLevel, page);
            allLevel -= 1;
        }
        if (auto* grid = page->getComponent<gridLayoutPage>()) grid->arrange();
    }
    updatePageView();
    StartCoroutine(waitGetSizePanel());
}

void pageViewLevels::updatePageView() {
    int i = 0;
    for (pl::GameObject* page : gameObject()->children())
        for (pl::GameObject* b : page->children()) {
            auto* btn = b->getComponent<btnLevelPageView>();
            if (!btn) continue;
            const int level = getSetInfoPlayer::levelPlayed();
            btn->stateBtn = i < level ? btnLevelPageView::kPlayed
                                      : (i == level ? btnLevelPageView::kCurrent : btnLevelPageView::kLocked);
            btn->idLevel = i;
            btn->updateState();
            ++i;
        }
}

pl::Task pageViewLevels::waitGetSizePanel() {
    co_await pl::seconds(timeGetSizePanel);
    if (auto* rect = gameObject()->getComponent<pl::UIElement>())
        rect->size.x = sizeWith * static_cast<float>(gameObject()->childCount());
}
