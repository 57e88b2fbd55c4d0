// A node of the scene tree: name, tag, own active flag, parent, ordered children, transform
// and components. Active in the scene means itself and every parent active.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Math.hpp"

namespace pl {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag;
    World& world() const { return *world_; }

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    // --- made on first show
    // `builder` fills the object the first time it becomes active in the scene (or when
    // build() or World::buildDeferred() asks first). It runs while the object still counts as
    // inactive, so what it adds wakes with the object, as if it had been there all along.
    // Copies of a template take nothing of a builder still waiting.
    void buildOnFirstShow(std::function<void(GameObject&)> builder);
    bool built() const { return !deferred_; }
    // Runs the waiting builder now, leaving the active flag as it is; nothing if none waits.
    void build();

    // --- tree
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // Checked: nullptr when i is out of range.
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world position unless worldPositionStays is false.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    // Finds a descendant by "a/b/c" relative path; nullptr if absent. A part "name#N" is the
    // N-th (from 1) of the siblings of that name, a plain name the first of them.
    GameObject* find(const std::string& path) const;
    // "root/child/grandchild", each part numbered "name#N" where siblings share its name.
    std::string path() const;
    // The object `part` names among `among` (a plain name or "name#N"); nullptr if none.
    static GameObject* nthNamed(const std::vector<GameObject*>& among, std::string_view part);

    // --- transform (z rotation is the one that draws; x and y are kept for tweens)
    Vec3 localPosition;
    Vec3 localScale = Vec3::one();
    Vec3 localEuler; // degrees
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotation() const; // degrees about z
    // Maps a point from this object's local space to world space and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // --- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) out.push_back(t);
        for (auto* ch : children_)
            if (includeInactive || ch->activeSelf()) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void addChildInternal(GameObject* child, int index = -1);
    void removeChildInternal(GameObject* child);
    std::string pathSegment() const;
    World* world_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<std::function<void(GameObject&)>> deferred_;
    long long seq_ = 0;
    size_t ownIndex_ = 0; // slot in the world's list of owned objects
};

} // namespace pl

namespace pl {
// The usual cloneOnto: a copy of the component's authored fields on the target object.
template <class T>
Component* cloneComponent(const T& self, GameObject& target) {
    return target.addComponent<T>(self);
}
} // namespace pl
