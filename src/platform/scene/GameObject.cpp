// Scene objects: activity, the tree and the transform.
#include "platform/scene/GameObject.hpp"

#include <charconv>
#include <cmath>

#include "platform/scene/World.hpp"

namespace pl {

namespace {
// Keeps the object tree, its activity flags and its transforms consistent. World values are not
// stored: position, scale and rotation are worked out through the parent chain on every call, so
// moving a parent needs no update below it. Changes of activity or parent compare the effective
// state before and after, and tell the world only when it flips. Paths name an object by its
// segments, numbered where siblings share a name.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only the
    // flag is recorded and no activation follows.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // Before the scene is loaded only the flag changes; the world is not asked to activate or
    // deactivate anything.
    if (!world_->loaded()) return;
    bool now = activeInHierarchy();
    if (!was && now) world_->activate(this);
    else if (was && !now) world_->deactivate(this);
}

void GameObject::buildOnFirstShow(std::function<void(GameObject&)> builder) {
    if (destroyed_ || !builder) return;
    // Queued once per object; a second call before the build replaces the builder without a second
    // entry.
    if (!deferred_) world_->deferred_.push_back(this);
    deferred_ = std::make_unique<std::function<void(GameObject&)>>(std::move(builder));
}

void GameObject::build() {
    if (deferred_) world_->runDeferred(this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before registration, so the world receives a component that already knows
    // its object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
}

void GameObject::addChildInternal(GameObject* child, int index) {
    child->parent_ = this;
    // An index out of range, such as -1, appends.
    if (index < 0 || index > static_cast<int>(children_.size())) children_.push_back(child);
    else children_.insert(children_.begin() + index, child);
}

void GameObject::removeChildInternal(GameObject* child) { std::erase(children_, child); }

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // The new parent may not be a descendant: a cycle would make every walk up the parents
    // endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values must be read before relinking, since they are computed through the old parent.
    Vec3 worldPos = position();
    Vec3 scale = lossyScale();
    float rot = worldRotation();
    bool was = activeInHierarchy();
    if (parent_) parent_->removeChildInternal(this);
    else std::erase(world_->roots_, this);
    parent_ = nullptr;
    if (newParent) newParent->addChildInternal(this);
    else world_->roots_.push_back(this);
    if (worldPositionStays) {
        // Local values are chosen so the world ones stay put: world scale 2 under a parent scaled
        // 4 becomes local 0.5. An axis where the parent's scale is zero cannot be divided and
        // takes the world scale as it is.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        float pr = newParent ? newParent->worldRotation() : 0;
        localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z};
        localEuler.z = rot - pr;
        // Needs the new parent link in place, because it converts through parent_.
        setPosition(worldPos);
    }
    if (!world_->loaded()) return;
    bool now = activeInHierarchy();
    if (!was && now) world_->activate(this);
    else if (was && !now) world_->deactivate(this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

GameObject* GameObject::nthNamed(const std::vector<GameObject*>& among, std::string_view part) {
    // An exact match wins, so a name that itself contains '#' is still found before the suffix is
    // read as a number.
    for (auto* c : among)
        if (c->name_ == part) return c;
    const size_t hash = part.rfind('#');
    if (hash == std::string_view::npos) return nullptr;
    const std::string_view name = part.substr(0, hash), digits = part.substr(hash + 1);
    size_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole suffix must be a number from 1 up; "dot#", "dot#0" and "dot#2x" find nothing.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || n == 0) return nullptr;
    for (auto* c : among)
        if (c->name_ == name && --n == 0) return c;
    return nullptr;
}

GameObject* GameObject::find(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    // The search starts among this object's children, not at itself. An empty part, as in "a//b",
    // matches only a child with an empty name.
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = nthNamed(at->children_, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::pathSegment() const {
    const auto& among = parent_ ? parent_->children_ : world_->roots();
    size_t count = 0, mine = 0;
    for (auto* c : among)
        if (c->name_ == name_ && (++count, c == this)) mine = count;
    return count > 1 ? name_ + "#" + std::to_string(mine) : name_;
}

std::string GameObject::path() const {
    std::string p = pathSegment();
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->pathSegment() + "/" + p;
    return p;
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition) : localPosition; }

void GameObject::setPosition(Vec3 world) { localPosition = parent_ ? parent_->inverseTransformPoint(world) : world; }

Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

float GameObject::worldRotation() const { return (parent_ ? parent_->worldRotation() : 0) + localEuler.z; }

Vec3 GameObject::transformPoint(Vec3 p) const {
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (1, 0), the point (1,
    // 0) becomes (2, 0), (0, 2) and finally (1, 2).
    Vec3 local = rotateZ(p * localScale, localEuler.z) + localPosition;
    return parent_ ? parent_->transformPoint(local) : local;
}

Vec3 GameObject::inverseTransformPoint(Vec3 w) const {
    // Undoes transformPoint in reverse, outermost parent first. An axis with zero scale has no
    // inverse and yields 0.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(w) : w;
    Vec3 q = rotateZ(p - localPosition, -localEuler.z);
    return {localScale.x != 0 ? q.x / localScale.x : 0, localScale.y != 0 ? q.y / localScale.y : 0,
            localScale.z != 0 ? q.z / localScale.z : 0};
}

} // namespace pl
