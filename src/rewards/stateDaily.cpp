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

void stateDaily::setState(int state, int day) {
    if (state < 1 || state > 3) return;
    const eventDaily* panel = eventDaily::instanceEventDaily;
    if (panel) {
        const DayLook& plain = state == 1 ? panel->bgSelected : state == 2 ? panel->bgSelect : panel->bgNotSelect;
        paint(bgIconDay, day == 7 ? panel->bgDay7 : plain);
    }
    show(light, state == 2);
    show(blur, state == 3);
    show(tick, state == 1);
}
