// One calendar cell.
#include "stateDaily.hpp"

#include "eventDaily.hpp"

namespace {
void paint(pl::Image* img, const DayLook& look) {
    if (!img) return;
    img->color = look.top;
    img->color2 = look.bottom;
    img->gradient = true;
    img->outline = look.edge;
}
void show(pl::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void stateDaily::setState(DayState state, int day) {
    // An enum class can hold a number cast from outside its names; such a value leaves the cell
    // exactly as it was.
    if (state != DayState::Claimed && state != DayState::Claimable && state != DayState::Locked) return;
    // The colours belong to the calendar; without one the background stays, but the three marks
    // below still switch.
    const eventDaily* panel = eventDaily::instanceEventDaily;
    if (panel) {
        const DayLook& plain = state == DayState::Claimed     ? panel->bgSelected
                              : state == DayState::Claimable ? panel->bgSelect
                                                             : panel->bgNotSelect;
        // Since day 7 looks the same in every state, only its glow, veil and tick tell them apart.
        paint(bgIconDay, day == 7 ? panel->bgDay7 : plain);
    }
    show(light, state == DayState::Claimable);
    show(blur, state == DayState::Locked);
    show(tick, state == DayState::Claimed);
}
