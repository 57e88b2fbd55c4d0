// Page dots follow the swiper's page count and page.
#include "pageDots.hpp"

#include "pageSwiper.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/World.hpp"

// Keeps a row of dots in step with pageSwiper's static counters by polling them every frame: a
// changed page count rebuilds the row, and a changed page recolours and rescales it. A rebuild
// ends with shownPage_ at -1, which matches no page, so the same Update goes on to paint the new
// dots.
void pageDots::rebuild(int pages) {
    pl::World& w = world();
    for (pl::GameObject* d : std::vector<pl::GameObject*>(gameObject()->children())) w.destroy(d);
    if (!prbDot) return;
    // A long level list has more dots than fit between the arrows: closer and smaller then.
    float step = spacing;
    // With spacing 40, maxWidth 300 and 10 pages, 400 is too wide, so step becomes 30 and fit_
    // 0.75.
    if (maxWidth > 0 && pages * spacing > maxWidth) step = maxWidth / static_cast<float>(pages);
    fit_ = spacing > 0 ? step / spacing : 1;
    for (int i = 0; i < pages; ++i) {
        pl::GameObject* d = w.instantiate(*prbDot, gameObject());
        d->localPosition.x = (static_cast<float>(i) - (pages - 1) * 0.5f) * step;
    }
    shownPage_ = -1;
}

void pageDots::Update() {
    const int pages = pageSwiper::totalPages;
    if (static_cast<int>(gameObject()->childCount()) != pages) rebuild(pages);
    if (shownPage_ == pageSwiper::currentPage) return;
    shownPage_ = pageSwiper::currentPage;
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        pl::GameObject* d = gameObject()->child(i);
        // Pages count from 1, children from 0.
        const bool on = static_cast<int>(i) + 1 == shownPage_;
        if (auto* img = d->getComponent<pl::Image>()) img->color = img->color2 = on ? colorOn : colorOff;
        const float s = (on ? scaleOn : 1) * fit_;
        d->localScale = {s, s, 1};
    }
}
