// The page swiper of the level grid.
#include "pageSwiper.hpp"

#include <cmath>
#include <string>

#include "pageViewLevels.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"
#include "progress/getSetInfoPlayer.hpp"
#include "shell/Audiomanager.hpp"
#include "shell/ClipNames.hpp"

// Turns pages by sliding the whole content object sideways, one page width per page. panelLocation
// is the resting place for currentPage, and drags and button turns are measured from it, not from
// where the content happens to be drawn. Each turn changes currentPage and passes a new resting
// place to settle, which starts the slide. The page width comes from pageViewLevels::sizeWith,
// which has to be set before the swiper is enabled.
int pageSwiper::totalPages = 0;
int pageSwiper::currentPage = 1;

namespace {
void click() {
    if (Audiomanager::Instance) Audiomanager::Instance->playSound(clipName::click);
}
} // namespace

void pageSwiper::Awake() {
    world().resetOnTeardown(totalPages);
    world().resetOnTeardown(currentPage, 1);
}

void pageSwiper::OnEnable() {
    pl::GameObject* content = gameObject();
    posBefore = content->localPosition;
    // Page 1 needs no shift; with a width of 1000, page 3 puts the content 2000 to the left.
    content->localPosition.x += -pageViewLevels::sizeWith * static_cast<float>(currentPage - 1);
    panelLocation = content->localPosition;
    showPage();
    // The 1LL makes the sum 64-bit, so the largest int level does not overflow.
    if (txtLevelNow) txtLevelNow->text = "Level " + std::to_string(getSetInfoPlayer::levelPlayed() + 1LL);
}

// OnEnable adds its shift to the position it finds, so without this restore the shifts would pile
// up at each opening.
void pageSwiper::OnDisable() { gameObject()->localPosition = posBefore; }

void pageSwiper::OnDrag(pl::Vec2 press, pl::Vec2 now) {
    // The finger owns the content: a settle still running would pull it away.
    StopAllCoroutines();
    pl::Vec3 p = panelLocation;
    p.x -= press.x - now.x;
    gameObject()->localPosition = p;
}

void pageSwiper::OnEndDrag(pl::Vec2 press, pl::Vec2 now) {
    const float width = pageViewLevels::sizeWith;
    // Positive means the finger moved left: press 900, release 600 and width 1000 give 0.3, a turn
    // to the next page.
    const float fraction = width > 0 ? (press.x - now.x) / width : 0.0f;
    pl::Log::info(std::to_string(fraction));
    if (std::fabs(fraction) < percentThreshold) {
        settle(panelLocation);
        return;
    }
    // On the first or last page an outward drag matches neither branch, so the target stays put
    // and the content slides back.
    pl::Vec3 target = panelLocation;
    if (fraction > 0 && currentPage < totalPages) {
        currentPage += 1;
        target.x -= width;
    } else if (fraction < 0 && currentPage >= 2) {
        currentPage -= 1;
        target.x += width;
    }
    settle(target);
}

void pageSwiper::eventBtnPre() {
    click();
    if (currentPage < 2) return;
    currentPage -= 1;
    pl::Vec3 target = panelLocation;
    target.x += pageViewLevels::sizeWith;
    settle(target);
}

void pageSwiper::eventBtnNext() {
    click();
    if (currentPage >= totalPages) return;
    currentPage += 1;
    pl::Vec3 target = panelLocation;
    target.x -= pageViewLevels::sizeWith;
    settle(target);
}

void pageSwiper::settle(pl::Vec3 target) {
    // One movement at a time: two would fight over the content every frame.
    StopAllCoroutines();
    StartCoroutine(SmoothMove(gameObject()->localPosition, target, easing));
    // The resting place changes at once, not when the slide ends, so a second tap during a slide
    // counts from the new page.
    panelLocation = target;
}

pl::Task pageSwiper::SmoothMove(pl::Vec3 startpos, pl::Vec3 endpos, float seconds) {
    float t = 0;
    while (t <= 1) {
        // With no duration, one step of 2 passes the end, and the clamp below puts the content
        // exactly on endpos.
        t += seconds > 0 ? world().deltaTime() / seconds : 2.0f;
        const float u = t < 0 ? 0 : (t > 1 ? 1 : t);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half covers 0.5.
        const float s = u * u * (3 - 2 * u);
        gameObject()->localPosition = startpos + (endpos - startpos) * s;
        co_await pl::nextFrame();
    }
    // Reached only when the slide runs to its end, so the page label changes after the movement; a
    // slide stopped by a drag leaves it to the next settle.
    showPage();
}

void pageSwiper::showPage() {
    if (txtPage) txtPage->text = "Page " + std::to_string(currentPage);
}
