// Moves the row of level pages sideways a page at a time: the content follows a drag and,
// on release, settles on the neighbouring page when the drag was long enough, else slides
// back. Previous and next buttons turn the page too.
#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"
#include "platform/scene/Task.hpp"
#include "platform/ui/Text.hpp"

class pageSwiper : public pl::Component {
public:
    static int totalPages;  // set by the grid when it builds the pages
    static int currentPage; // from 1; between 1 and totalPages under every operation here

    // From levelselect.json.
    float percentThreshold{}; // smallest drag, as a share of the page width, that turns
    float easing{};           // seconds of every settle movement
    pl::Text* txtPage = nullptr;
    pl::Text* txtLevelNow = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Drag events of the pages' area: press and current pointer positions in screen pixels.
    void OnDrag(pl::Vec2 press, pl::Vec2 now);
    void OnEndDrag(pl::Vec2 press, pl::Vec2 now);
    void eventBtnPre();
    void eventBtnNext();

    pl::Task SmoothMove(pl::Vec3 startpos, pl::Vec3 endpos, float seconds);

    pl::Vec3 restingPosition() const { return panelLocation; }

private:
    void settle(pl::Vec3 target);
    void showPage();

    pl::Vec3 panelLocation; // resting local position of the content for currentPage
    pl::Vec3 posBefore;     // local position when the swiper became active
};
