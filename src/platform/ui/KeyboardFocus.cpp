// Focus stops are gathered afresh whenever they are needed (a key, or the ring out), so a
// panel that opens or closes moves the focus with no bookkeeping in the panels themselves.
#include "platform/ui/KeyboardFocus.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Focusable.hpp"

namespace pl {
namespace {

constexpr float kRowTolerance = 40; // px: stops this close in height read as one row

bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Walks the tree depth first, adding a parent's stops before its children's, so an index in out
// doubles as tree order. Only active children are entered, and a component that fails a test is
// skipped without dropping the objects below it.
void gather(const World& w, const GameObject* o, std::vector<std::pair<Component*, Bounds>>& out) {
    for (const auto& c : o->components()) {
        if (auto* b = dynamic_cast<Button*>(c.get())) {
            const Bounds r = b->screenRect();
            if (!b->interactable || !b->enabled || r.size.x < 1 || r.size.y < 1) continue;
            // What a press there lands on: the button, or an area it lies in that hands taps
            // on to it (a swiped page of level buttons).
            const UIElement* hit = w.uiRaycast(r.center);
            // Three cases: the ray hits the button or something below it, hits an ancestor, or
            // hits something unrelated such as a popup's dim. The last, like no hit at all, leaves
            // the button out.
            if (hit && (within(hit->gameObject(), o) || within(o, hit->gameObject()))) out.push_back({b, r});
        } else if (auto* f = dynamic_cast<Focusable*>(c.get())) {
            const BoxCollider2D* box = o->getComponent<BoxCollider2D>();
            if (!box || !box->enabled) continue;
            const Bounds wb = box->bounds();
            const float k = w.camera().pixelsPerUnit();
            // The collider is in world units while stops are in logical pixels, so the centre goes
            // through the camera and the size is scaled: 2 units at 100 pixels per unit make 200.
            const Bounds r{w.camera().worldToScreen({wb.center.x, wb.center.y, 0}), {wb.size.x * k, wb.size.y * k}};
            const bool onScreen = r.center.x >= 0 && r.center.x <= kLogicalWidth && r.center.y >= 0 &&
                                  r.center.y <= kLogicalHeight;
            // Only the centre is tested, because that is the point press() taps.
            if (onScreen && !w.uiCovers(r.center)) out.push_back({f, r});
        }
    }
    for (const GameObject* ch : o->children())
        if (ch->activeSelf()) gather(w, ch, out);
}

Button* asButton(const Component* c) { return dynamic_cast<Button*>(const_cast<Component*>(c)); }

} // namespace

std::vector<KeyboardFocus::Stop> KeyboardFocus::stops(const World& w) const {
    std::vector<std::pair<Component*, Bounds>> found;
    for (const GameObject* r : w.roots())
        if (r->activeSelf()) gather(w, r, found);
    std::vector<Stop> all;
    // The index is stored before sorting, which would otherwise lose the tree order needed to
    // choose the topmost button.
    for (size_t i = 0; i < found.size(); ++i) all.push_back({found[i].first, found[i].second, int(i)});
    std::stable_sort(all.begin(), all.end(), [](const Stop& a, const Stop& b) {
        if (std::fabs(a.rect.center.y - b.rect.center.y) > kRowTolerance) return a.rect.center.y < b.rect.center.y;
        return a.rect.center.x < b.rect.center.x;
    });
    return all;
}

// The result points into all, so it is good only until that vector is reassigned. c is merely
// compared, which is why a focus whose component is gone does no harm here.
const KeyboardFocus::Stop* KeyboardFocus::find(const std::vector<Stop>& all, const Component* c) const {
    for (const Stop& s : all)
        if (s.c == c) return &s;
    return nullptr;
}

// The default button on show, the one latest in the tree (the topmost) if there are several.
static const KeyboardFocus::Stop* defaultStop(const std::vector<KeyboardFocus::Stop>& all) {
    const KeyboardFocus::Stop* best = nullptr;
    for (const auto& s : all)
        if (Button* b = asButton(s.c); b && b->isDefault && (!best || s.treeOrder > best->treeOrder)) best = &s;
    return best;
}

void KeyboardFocus::move(const std::vector<Stop>& all, Key key) {
    const Stop* at = find(all, focus_);
    if (!at || all.empty()) return;
    if (key == Key::Tab || key == Key::BackTab) {
        const long i = at - all.data(), n = long(all.size());
        // Wraps at both ends. Adding n - 1 steps back without a negative remainder: with 4 stops,
        // BackTab from 0 gives (0 + 3) % 4 = 3.
        focus_ = all[size_t((i + (key == Key::Tab ? 1 : n - 1)) % n)].c;
        return;
    }
    // Screen y grows downward, so Up is -1. Any key that is not Left, Right or Up counts as Down
    // here.
    const Vec2 dir = key == Key::Left ? Vec2{-1, 0} : key == Key::Right ? Vec2{1, 0} : key == Key::Up ? Vec2{0, -1} : Vec2{0, 1};
    // The nearest stop that way, a step off to the side costing twice a step along.
    const Stop* best = nullptr;
    float bestCost = 0;
    for (const Stop& s : all) {
        const Vec2 d = s.rect.center - at->rect.center;
        const float along = d.x * dir.x + d.y * dir.y, across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Drops stops behind or almost level with the focused one, and the focused one itself,
        // whose distance is 0.
        if (along < 8) continue;
        // A stop 200 straight ahead costs 200; one 100 ahead and 80 aside costs 100 + 160 = 260,
        // so the farther one wins.
        const float cost = along + 2 * across;
        if (!best || cost < bestCost) best = &s, bestCost = cost;
    }
    if (best) focus_ = best->c;
}

// A button is clicked at once, within step(). A Focusable has no click of its own, so a tap at its
// centre is queued for step() to play over two frames.
void KeyboardFocus::press(const Stop& s) {
    if (Button* b = asButton(s.c)) {
        b->click();
        return;
    }
    tapFrames_ = 2;
    tapAt_ = s.rect.center;
}

void KeyboardFocus::step(World& w, InputSample& sample) {
    // While a queued tap is playing, a press in the sample does not hide the ring.
    if (tapFrames_ == 0 && sample.pressedThisFrame) visible_ = false; // the pointer took over
    if (!sample.keys.empty() || visible_) handleKeys(w, sample.keys);
    // Runs after the keys, so a tap queued just now is pressed in this same frame. At 2 the sample
    // says down and pressed, at 1 released, and at 0 the real pointer is left alone again. Both
    // frames overwrite whatever the real pointer reported.
    if (tapFrames_ > 0) {
        sample.pointer = tapAt_;
        sample.pointerDown = sample.pressedThisFrame = tapFrames_ == 2;
        sample.releasedThisFrame = tapFrames_ == 1;
        --tapFrames_;
    }
}

void KeyboardFocus::handleKeys(World& w, const std::vector<Key>& keys) {
    std::vector<Stop> all = stops(w);
    // The focused stop may have closed or been covered since the last frame. With nothing to
    // focus, visible_ stays true, so this runs again each frame and the ring returns once a stop
    // appears.
    if (visible_ && !find(all, focus_)) {
        const Stop* d = defaultStop(all);
        focus_ = d ? d->c : all.empty() ? nullptr : all.front().c;
    }
    for (Key key : keys) {
        // The remaining keys of this frame are dropped, not queued.
        if (tapFrames_ > 0) break; // a tap in flight: the scene must see it first
        switch (key) {
        case Key::Tab:
        case Key::BackTab:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            // With the ring hidden, the first moving key only brings it out, on the default button
            // or else the first stop; the next one moves it.
            if (visible_ && find(all, focus_)) {
                move(all, key);
            } else {
                const Stop* d = defaultStop(all);
                focus_ = d ? d->c : all.empty() ? nullptr : all.front().c;
                visible_ = focus_ != nullptr;
            }
            break;
        case Key::Enter:
        case Key::Space:
            // The focused stop goes first, then the default button. With neither, the key presses
            // nothing and just shows the ring on the first stop.
            if (const Stop* s = visible_ ? find(all, focus_) : nullptr) {
                press(*s);
            } else if (const Stop* d = defaultStop(all)) {
                press(*d);
            } else if (!all.empty()) {
                focus_ = all.front().c;
                visible_ = true;
            }
            break;
        default: {
            const Stop* hit = nullptr;
            // If several buttons share a shortcut, the latest in the tree wins, so a panel on top
            // answers before the screen below it.
            for (const Stop& s : all)
                if (Button* b = asButton(s.c); b && b->shortcut == key && (!hit || s.treeOrder > hit->treeOrder)) hit = &s;
            if (hit) press(*hit);
            break;
        }
        }
        // Stop pointers taken from the old list are dead after this line; each key looks up its
        // stop again.
        all = stops(w); // a press may have changed what is on show
    }
}

void KeyboardFocus::collect(const World& w, std::vector<UiDraw>& out) {
    // Cleared before the early returns so that no stale path is reported; ringCenter_ keeps its
    // last value.
    ringPath_.clear();
    if (!visible_) return;
    const std::vector<Stop> all = stops(w);
    const Stop* s = find(all, focus_);
    if (!s) return;
    ringPath_ = s->c->gameObject()->path();
    ringCenter_ = s->rect.center;
    // The two commands take LLONG_MAX - 2 and LLONG_MAX - 1, leaving room for the final increment
    // without overflow.
    long long order = LLONG_MAX - 2;
    // With the default widths the shade grows by 23 and the ring by 19, so a 200 px wide button
    // gets boxes of 246 and 238.
    for (auto [color, grow] : {std::pair{ringShade, ringGap + ringWidth + 4}, {ringColor, ringGap + ringWidth}}) {
        DrawCmd c;
        c.kind = DrawKind::Rect;
        c.pos = s->rect.center;
        c.w = s->rect.size.x + 2 * grow;
        c.h = s->rect.size.y + 2 * grow;
        c.radius = std::min(c.w, c.h) / 2;
        c.color = c.color2 = Color{0, 0, 0, 0};
        c.outline = color;
        // The pass is recognised by its colour, so ringColor and ringShade have to differ for the
        // ring to keep its own width.
        c.outlineWidth = color == ringShade ? ringWidth + 8 : ringWidth;
        out.push_back({INT_MAX, order++, c});
    }
}

} // namespace pl
