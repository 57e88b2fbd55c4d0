// The world's frame loop, hook dispatch, pointer routing and frame collection.
#include "platform/scene/World.hpp"

#include <algorithm>

#include "platform/scene/BoxCollider2D.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DragArea.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/system/Log.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/UIElement.hpp"

namespace pl {

namespace {
// Runs the scene: it owns the objects, calls component hooks, routes the pointer and builds the
// draw list. load() wakes the initial tree; after that activate() and deactivate() handle
// subtrees, using enableComponent() and disableComponent() to keep the update list and start queue
// in step. Each step() goes through input, Start, Update, sequences, tweens and particles before
// collecting draws. Hooks may create or destroy objects at nearly any point, so loops work on
// copies, and destroyed objects stay in graveyard_ until the step ends.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kPressedButtonScale = 0.94f;

// Scales the offset by the parent, rotates it about z, then adds the parent position. Under a
// parent turned 90 degrees at unit scale, an offset of (2, 0) becomes (0, 2). Only the z angle
// takes part.
Xform compose(const Xform& parent, const GameObject& o) {
    Xform x;
    Vec3 l = o.localPosition * parent.scale;
    if (parent.rot != 0) {
        float r = parent.rot * kDegToRad, c = std::cos(r), s = std::sin(r);
        l = {l.x * c - l.y * s, l.x * s + l.y * c, l.z};
    }
    x.pos = parent.pos + l;
    x.rot = parent.rot + o.localEuler.z;
    x.scale = parent.scale * o.localScale;
    return x;
}

// Raw pointers copied out so that a hook adding components cannot invalidate the loop that called
// it.
template <class T>
std::vector<T*> snapshot(const std::vector<std::unique_ptr<T>>& v) {
    std::vector<T*> out;
    out.reserve(v.size());
    for (auto& p : v) out.push_back(p.get());
    return out;
}
} // namespace

World::World(KeyValueStore* store, AudioOutput* audio, uint64_t seed)
    : store_(store), audio_(audio ? audio : &nullAudio_), random_(seed), fxRandom_(seed ^ 0x9e3779b97f4a7c15ull) {
    worldDraws_.reserve(256);
    uiDraws_.reserve(256);
    drawList_.cmds.reserve(512);
}

// Goes from the outside in: OnDisable for active trees, OnDestroy for components that awoke, then
// the teardown callbacks, with the objects still allocated throughout. Sequences and tweens are
// dropped last.
World::~World() {
    tearingDown_ = true;
    for (auto* r : std::vector<GameObject*>(roots_))
        if (live_ && r->activeInHierarchy()) deactivate(r);
    for (auto* r : std::vector<GameObject*>(roots_)) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto* c : snapshot(o->components_))
                if (c->awoken_) c->OnDestroy();
            for (auto* ch : o->children_) stack.push_back(ch);
        }
    }
    for (auto& fn : teardown_) fn();
    scheduler_.clear();
    tweens_.clear();
}

void World::setAudio(AudioOutput* audio) {
    // The output can be changed only before load(). Null selects the silent stand-by member, so
    // audio_ is not null.
    if (!live_) audio_ = audio ? audio : &nullAudio_;
}

GameObject* World::create(const std::string& name, GameObject* parent, bool active) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject* raw = obj.get();
    raw->seq_ = nextSeq();
    raw->activeSelf_ = active;
    // Remembers the slot so that destroy() can take the object out of owned_ without a search.
    raw->ownIndex_ = owned_.size();
    owned_.push_back(std::move(obj));
    if (parent) parent->addChildInternal(raw);
    else roots_.push_back(raw);
    return raw;
}

GameObject* World::templateRoot() {
    // The root is inactive, so nothing below it wakes or draws, while each template keeps its own
    // active flag for cloneRecursive() to copy.
    if (!templates_) templates_ = create("templates", nullptr, false);
    return templates_;
}

// Creates the object before its components and children, in source order, so sequence numbers in
// the copy follow the template's order.
GameObject* World::cloneRecursive(const GameObject& src, GameObject* parent) {
    GameObject* o = create(src.name(), parent, src.activeSelf());
    o->tag = src.tag;
    o->localPosition = src.localPosition;
    o->localScale = src.localScale;
    o->localEuler = src.localEuler;
    for (auto& c : src.components_) c->cloneOnto(*o);
    for (auto* ch : src.children_) cloneRecursive(*ch, o);
    return o;
}

GameObject* World::instantiate(const GameObject& tmpl, GameObject* parent) {
    bool prev = suppressHooks_;
    // Holds back Awake and OnEnable until the whole copy exists, so a hook can find its siblings
    // and children. The previous value is put back because calls may nest.
    suppressHooks_ = true;
    GameObject* o = cloneRecursive(tmpl, parent);
    suppressHooks_ = prev;
    if (live_ && !suppressHooks_ && o->activeInHierarchy()) activate(o);
    return o;
}

void World::registerComponent(Component* c) {
    c->seq_ = nextSeq();
    if (c->flags_ & Component::kCollider) {
        auto* box = static_cast<BoxCollider2D*>(c);
        colliders_.push_back(box);
        // A collider added directly takes the size of a sprite already on the object; one added
        // during instantiate() keeps the size it arrived with.
        if (!suppressHooks_)
            if (auto* sr = c->gameObject()->getComponent<SpriteRenderer>()) {
                box->size = sr->size;
                box->sizedToSprite = true;
            }
    }
    if (c->flags_ & Component::kParticles) particles_.push_back(static_cast<ParticleSystem*>(c));
    if (live_ && !suppressHooks_ && c->gameObject()->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Checked again because Awake may have hidden the object or already led to the component
        // being enabled.
        if (c->gameObject()->activeInHierarchy() && !c->enabledState_) enableComponent(c);
    }
}

void World::enableComponent(Component* c) {
    // Set before OnEnable runs, so that if the hook hides the object, disableComponent() finds a
    // consistent state to undo.
    c->enabledState_ = true;
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    // Start runs once in a component's life, and one hidden and shown again before its Start is
    // not queued twice.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    c->OnEnable();
}

void World::disableComponent(Component* c) {
    c->enabledState_ = false;
    if (c->updateIndex_ >= 0 && c->updateIndex_ < static_cast<int>(updateList_.size()) &&
        updateList_[c->updateIndex_] == c) {
        // Leaves a hole instead of erasing, as step() may be walking the list and other components
        // store their indices. step() closes the holes later.
        updateList_[c->updateIndex_] = nullptr;
        ++updateHoles_;
    }
    c->updateIndex_ = -1;
    // Stops sequences but leaves repeating timers alone; destroyRecursive() cancels those.
    scheduler_.stopAll(c);
    c->OnDisable();
    scheduler_.stopAll(c); // anything OnDisable tried to start
}

// Objects and components number themselves in creation order, which breaks ties (start
// order, overlapping colliders). Each gets a wide slot, so that what a builder makes on
// first show numbers inside its object's slot: the order stays the one of a scene built
// all at once.
long long World::nextSeq() {
    constexpr long long kSlot = 1 << 16;
    // Slots are 65536 apart. If an object has number 131072, its builder's first items get 131073
    // and 131074, still below the next slot at 196608. The order holds while a builder numbers
    // fewer than 65536 items.
    return buildSeq_ ? ++*buildSeq_ : (seq_ += kSlot);
}

void World::runDeferred(GameObject* obj) {
    std::erase(deferred_, obj);
    // Taken out before it runs, so a nested request to build the same object finds nothing
    // waiting.
    auto builder = std::move(obj->deferred_);
    if (!builder || obj->destroyed_) return;
    // Inactive while it fills, so nothing it adds wakes before the object itself does.
    const bool own = obj->activeSelf_;
    obj->activeSelf_ = false;
    long long seq = obj->seq_;
    // Saved because a builder may trigger another object's builder, and numbering must return to
    // the outer slot afterwards.
    long long* outer = buildSeq_;
    buildSeq_ = &seq;
    (*builder)(*obj);
    buildSeq_ = outer;
    if (!obj->destroyed_) obj->activeSelf_ = own;
}

void World::buildDeferred() {
    while (!deferred_.empty()) runDeferred(deferred_.front());
}

// Wakes top-down: the waiting builder, then this object's components, then its children. The
// builder comes first so that what it adds is in the snapshot.
void World::activate(GameObject* obj) {
    if (obj->deferred_) runDeferred(obj);
    for (auto* c : snapshot(obj->components_)) {
        // Any hook may hide or destroy the object, in which case the rest of the subtree must stay
        // asleep.
        if (obj->destroyed_ || !obj->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!obj->destroyed_ && obj->activeInHierarchy() && !c->enabledState_) enableComponent(c);
    }
    for (auto* ch : std::vector<GameObject*>(obj->children_)) {
        if (obj->destroyed_ || !obj->activeInHierarchy()) return;
        // A hook may have moved or destroyed the child since the copy was made. A child that is
        // off itself keeps its whole subtree asleep.
        if (ch->parent_ == obj && !ch->destroyed_ && ch->activeSelf_) activate(ch);
    }
}

void World::deactivate(GameObject* obj) {
    // Goes by enabledState_, not by the active flags, so components that were not enabled get no
    // OnDisable.
    for (auto* c : snapshot(obj->components_))
        if (c->enabledState_) disableComponent(c);
    for (auto* ch : std::vector<GameObject*>(obj->children_))
        if (ch->parent_ == obj && !ch->destroyed_) deactivate(ch);
}

void World::load() {
    // Set first, so objects that hooks create during loading wake through the usual path.
    live_ = true;
    std::vector<Component*> all;
    // Pushed in reverse so that they pop in tree order: roots A, B go in as B, A and A comes out
    // first. Children are pushed the same way below.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_) continue;
        // Must precede the next line, so that the builder's components join the sort across the
        // scene.
        if (o->deferred_) runDeferred(o);
        for (auto& c : o->components_) all.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    // Unlike activate(), which goes object by object, loading orders hooks over the whole scene by
    // executionOrder. Stability keeps tree order among equals.
    std::stable_sort(all.begin(), all.end(),
                     [](const Component* a, const Component* b) { return a->executionOrder < b->executionOrder; });
    for (auto* c : all) {
        GameObject* o = c->gameObject();
        // An earlier hook may have destroyed or hidden this object; its memory is still held in
        // graveyard_, so the test is valid.
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!o->destroyed_ && o->activeInHierarchy() && !c->enabledState_) enableComponent(c);
    }
}

void World::destroyRecursive(GameObject* obj) {
    // Children go first, so their OnDestroy runs while the parent is still intact.
    for (auto* ch : std::vector<GameObject*>(obj->children_)) destroyRecursive(ch);
    for (auto* c : snapshot(obj->components_)) {
        if (c->awoken_) c->OnDestroy();
        // Comes after OnDestroy so that anything the hook started is stopped as well.
        scheduler_.stopAll(c);
        scheduler_.cancelInvoke(c);
        std::erase(startQueue_, c);
        std::erase(startBatch_, c);
        if (c->flags_ & Component::kCollider) std::erase(colliders_, static_cast<BoxCollider2D*>(c));
        if (c->flags_ & Component::kParticles) std::erase(particles_, static_cast<ParticleSystem*>(c));
        if (pressedButton_ == c) pressedButton_ = nullptr;
        if (dragArea_ == c) {
            dragArea_ = nullptr;
            dragging_ = false;
        }
    }
    if (pressedObject_ == obj) pressedObject_ = nullptr;
    // Killed without completing, so no completion callback runs for a destroyed object.
    tweens_.kill(obj);
    if (obj->deferred_) {
        // Drops the waiting builder, so buildDeferred() cannot fill an object that is gone.
        obj->deferred_.reset();
        std::erase(deferred_, obj);
    }
    obj->destroyed_ = true;
}

void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    // Also when a parent is going inactive right now (an OnDisable destroying children): its
    // components are still enabled and must leave the update list before they are freed.
    if (live_) deactivate(obj);
    destroyRecursive(obj);
    // Only the top of the subtree is unlinked; the links below it stay, and the walk that follows
    // needs them.
    if (obj->parent_) obj->parent_->removeChildInternal(obj);
    else std::erase(roots_, obj);
    obj->parent_ = nullptr;
    // Free the subtree at the end of the frame, so pointers held up the stack stay valid.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto* ch : o->children_) stack.push_back(ch);
        size_t i = o->ownIndex_;
        if (i < owned_.size() && owned_[i].get() == o) {
            graveyard_.push_back(std::move(owned_[i]));
            if (i + 1 != owned_.size()) {
                // The last object fills the gap, which avoids shifting the list: with five owned
                // and slot 1 leaving, the object in slot 4 moves to 1 and its index follows.
                owned_[i] = std::move(owned_.back());
                owned_[i]->ownIndex_ = i;
            }
            owned_.pop_back();
        }
    }
}

GameObject* World::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Tries every root with this exact name, so "menu/ok" is found under a second "menu" if the
    // first has no "ok".
    for (auto* r : roots_)
        if (r->name() == head) {
            if (slash == std::string::npos) return r;
            if (auto* f = r->find(path.substr(slash + 1))) return f;
        }
    // Reached when no exact name led to a result; now "name#N" is read as a numbered root.
    GameObject* r = GameObject::nthNamed(roots_, head);
    if (!r || r->name() == head) return nullptr; // a plain name was tried above
    return slash == std::string::npos ? r : r->find(path.substr(slash + 1));
}

BoxCollider2D* World::overlapPoint(Vec2 p) const {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (auto* c : colliders_) {
        if (!c->enabled || !c->gameObject()->activeInHierarchy()) continue;
        if (!c->bounds().contains(p)) continue;
        float z = c->gameObject()->position().z;
        // The smallest z wins, as it is drawn on top; at equal z the later created collider wins.
        if (!best || z < bestZ || (z == bestZ && c->seq_ > best->seq_)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

namespace {
struct RayHit {
    UIElement* el = nullptr;
    int canvasOrder = 0;
};
// Visits the tree in drawing order and accepts ties, so among elements of equal canvas order the
// last visited wins. canvasOrder is passed by value, so a canvas affects its own subtree and not
// its siblings.
void raycastNode(const GameObject* o, const Xform& parent, int canvasOrder, Vec2 p, RayHit& best) {
    Xform xf = compose(parent, *o);
    // A separate pass, so a canvas applies to elements on its own object whatever the component
    // order.
    for (auto& c : o->components()) {
        if (c->is(Component::kCanvas)) canvasOrder = static_cast<Canvas*>(c.get())->sortingOrder;
    }
    for (auto& c : o->components()) {
        auto* el = dynamic_cast<UIElement*>(c.get());
        if (!el || !el->raycastTarget || !el->enabled) continue;
        // Scene positions count from the screen centre with y up, the pointer from the top left
        // with y down; an element at y 100 is centred 100 above the middle. Rotation is ignored,
        // and fabs keeps mirrored elements clickable.
        Bounds b{{kLogicalWidth / 2.0f + xf.pos.x, kLogicalHeight / 2.0f - xf.pos.y},
                 {el->size.x * std::fabs(xf.scale.x), el->size.y * std::fabs(xf.scale.y)}};
        if (b.contains(p) && (!best.el || canvasOrder >= best.canvasOrder)) best = {el, canvasOrder};
    }
    for (auto* ch : o->children())
        if (ch->activeSelf()) raycastNode(ch, xf, canvasOrder, p, best);
}
} // namespace

UIElement* World::uiRaycast(Vec2 screen) const {
    RayHit best;
    for (auto* r : roots_)
        if (r->activeSelf()) raycastNode(r, Xform{}, 0, screen, best);
    return best.el;
}

bool World::uiCovers(Vec2 screen) const {
    RayHit best;
    for (auto* r : roots_)
        if (r->activeSelf()) raycastNode(r, Xform{}, 0, screen, best);
    // Canvases with a negative order are drawn behind the world, so they do not count as covering
    // it.
    return best.el && best.canvasOrder >= 0;
}

void World::routePointer() {
    Vec2 p = input_.mousePosition();
    if (input_.rawDown()) {
        RayHit hit;
        for (auto* r : roots_)
            if (r->activeSelf()) raycastNode(r, Xform{}, 0, p, hit);
        BoxCollider2D* box = nullptr;
        // The world is tried when no UI was hit or when the hit lies behind the world. A collider
        // there takes the press; without one, the background element still gets it.
        if (!hit.el || hit.canvasOrder < 0) box = overlapPoint(camera_.screenToWorld(p).xy());
        bool onUi = hit.el && !box;
        // Tells Input to hide this press from game code until it has been released.
        input_.setPressOnUi(onUi);
        if (onUi) {
            if (hit.el->flags_ & Component::kButton) pressedButton_ = static_cast<Button*>(hit.el);
            else if (auto* d = dynamic_cast<DragArea*>(hit.el)) {
                dragArea_ = d;
                dragStart_ = p;
                dragging_ = true;
                if (d->onBeginDrag) d->onBeginDrag(p, p);
            }
        } else if (box) {
            pressedObject_ = box->gameObject();
            for (auto* c : snapshot(pressedObject_->components_)) {
                // OnMouseDown may destroy its own object, and destroyRecursive() then clears
                // pressedObject_.
                if (!pressedObject_ || pressedObject_->destroyed_) break;
                if (c->enabledState_) c->OnMouseDown();
            }
        }
    }
    // Skips the frame of the press, which onBeginDrag has already reported.
    if (dragging_ && dragArea_ && input_.rawHeld() && !input_.rawDown() && dragArea_->onDrag)
        dragArea_->onDrag(dragStart_, p);
    if (input_.rawUp()) {
        if (Button* b = pressedButton_) {
            // Cleared before the click, whose handler may destroy the button. The click counts
            // only if the release is over the same button.
            pressedButton_ = nullptr;
            if (uiRaycast(p) == b) b->click();
        }
        if (dragging_) {
            dragging_ = false;
            DragArea* d = dragArea_;
            // The drag is closed before the callback, so a handler that destroys the area or
            // starts something new meets no stale state.
            dragArea_ = nullptr;
            if (d && d->onEndDrag) d->onEndDrag(dragStart_, p);
        }
        if (GameObject* o = pressedObject_) {
            pressedObject_ = nullptr;
            // The release goes to the object that took the press, wherever the pointer is by then.
            for (auto* c : snapshot(o->components_)) {
                if (o->destroyed_) break;
                c->OnMouseUp();
            }
        }
    }
}

void World::step(const InputSample& sample, double dt) {
    ++frame_;
    dt_ = dt;
    time_ += dt;
    InputSample keyed = sample;
    focus_.step(*this, keyed); // keys first: Enter on a world object taps it this frame
    input_.update(keyed);
    if (sample.focusChange < 0) setPaused(true);
    if (sample.focusChange > 0) setPaused(false);
    routePointer();

    // Takes this frame's batch away, so components enabled by a Start are queued for the next
    // frame.
    startBatch_.swap(startQueue_);
    startQueue_.clear();
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
        // Sequence numbers break ties, so equal priorities start in creation order.
        return a->executionOrder != b->executionOrder ? a->executionOrder < b->executionOrder : a->seq_ < b->seq_;
    });
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        c->startQueued_ = false;
        // A component disabled since it was queued is dropped from the batch; enabling it again
        // puts it back in the queue.
        if (c->gameObject()->destroyed_ || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        c->Start();
    }
    startBatch_.clear();

    // The count is fixed here, so components enabled by an Update wait for the next frame.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        // Null marks a disabled component's hole, and a component gets no Update before its Start.
        if (c && c->started_ && c->enabledState_) c->Update();
    }

    // Sequences, tweens and particles follow Update, so changes made there already show in this
    // frame's draw list.
    scheduler_.tick(time_, frame_);
    tweens_.update(static_cast<float>(dt));
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(static_cast<float>(dt));

    if (updateHoles_ > 0) {
        // Closing holes moves entries, so it waits until the Update loop is over, and each stored
        // index is then rewritten.
        std::erase(updateList_, nullptr);
        for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int>(i);
        updateHoles_ = 0;
    }
    collect(drawList_);
    // Freed last, since snapshots and the draw pass above may still hold pointers to objects
    // destroyed in this step.
    graveyard_.clear();
}

void World::broadcast(const std::function<void(Component*)>& hook) {
    for (auto* r : std::vector<GameObject*>(roots_)) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Tested when the object is reached, so one hidden by an earlier hook is skipped with
            // its subtree.
            if (!o->activeInHierarchy()) continue;
            for (auto* c : snapshot(o->components_))
                if (c->enabledState_) hook(c);
            for (auto* ch : o->children_) stack.push_back(ch);
        }
    }
}

void World::setPaused(bool paused) {
    broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::quit() {
    broadcast([](Component* c) { c->OnApplicationQuit(); });
}

void World::collectNode(const GameObject* o, const Xform& parent, RenderContext& ctx) const {
    Xform xf = compose(parent, *o);
    // The context is shared by the whole walk, so values set for this subtree are put back at the
    // end; otherwise a disabled button would grey its later siblings too.
    int savedCanvas = ctx.canvasOrder;
    bool savedGrey = ctx.grey;
    float savedPress = ctx.pressScale;
    Vec3 savedPivot = ctx.pressPivot;
    for (auto& c : o->components_) {
        unsigned f = c->flags_;
        if (f & Component::kCanvas) ctx.canvasOrder = static_cast<const Canvas*>(c.get())->sortingOrder;
        if (f & Component::kButton) {
            auto* b = static_cast<const Button*>(c.get());
            if (!b->interactable) ctx.grey = true;
            if (b == pressedButton_ && input_.rawHeld() && b->interactable && b->enabled) {
                // The pivot is the position of the outermost scaled button, so everything inside
                // shrinks towards one point.
                ctx.pressPivot = ctx.pressScale == 1.0f ? xf.pos : ctx.pressPivot;
                ctx.pressScale *= kPressedButtonScale;
            }
        }
    }
    // A second pass, so the canvas, grey and press settings above reach drawables on the same
    // object whatever the component order.
    for (auto& c : o->components_)
        if (c->flags_ & Component::kDrawable) {
            auto* d = static_cast<const Drawable*>(c.get());
            if (d->enabled) d->collect(ctx, xf);
        }
    for (auto* ch : o->children_)
        if (ch->activeSelf_) collectNode(ch, xf, ctx);
    ctx.canvasOrder = savedCanvas;
    ctx.grey = savedGrey;
    ctx.pressScale = savedPress;
    ctx.pressPivot = savedPivot;
}

void World::collect(DrawList& out) {
    worldDraws_.clear();
    uiDraws_.clear();
    RenderContext ctx;
    ctx.camera = &camera_;
    ctx.world = &worldDraws_;
    ctx.ui = &uiDraws_;
    for (auto* r : roots_)
        if (r->activeSelf_) collectNode(r, Xform{}, ctx);
    focus_.collect(*this, uiDraws_);
    // std::sort with the collection order as the last key: stable without a scratch buffer.
    std::sort(worldDraws_.begin(), worldDraws_.end(), [](const WorldDraw& a, const WorldDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z; // nearer (smaller z) on top
        return a.order < b.order;
    });
    std::sort(uiDraws_.begin(), uiDraws_.end(), [](const UiDraw& a, const UiDraw& b) {
        return a.canvasOrder != b.canvasOrder ? a.canvasOrder < b.canvasOrder : a.order < b.order;
    });
    out.cmds.clear();
    size_t u = 0;
    // The sort put negative canvas orders first, so they go under the world and the rest over it:
    // orders -1, 0 and 5 come out as -1, the world, 0, 5.
    for (; u < uiDraws_.size() && uiDraws_[u].canvasOrder < 0; ++u) out.cmds.push_back(uiDraws_[u].cmd);
    for (auto& w : worldDraws_) out.cmds.push_back(w.cmd);
    for (; u < uiDraws_.size(); ++u) out.cmds.push_back(uiDraws_[u].cmd);
}

} // namespace pl
