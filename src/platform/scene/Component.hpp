// Base of everything attached to a scene object: the lifecycle hooks, timed sequences and
// repeating timers. The hook contract is written once, here, and tested once for the tree.
//
// Hook order for one component:
//   Awake        once, when its object is first active in the scene (at load, or at the
//                first activation of an object that starts inactive)
//   OnEnable     right after Awake, and every later time the object becomes active in the
//                scene (also through a parent)
//   Start        once, before the first Update, in the frame's start phase
//   Update       every frame while active
//   OnDisable    every time the object stops being active in the scene (own flag or a parent);
//                all timed sequences of the component end here, for good
//   OnDestroy    once, when the object is destroyed or the world is torn down
//   OnMouseDown  the pointer was pressed on this object's collider
//   OnMouseUp    that press was released, wherever the pointer is now
//   OnApplicationPause(paused), OnApplicationQuit
// Hooks run synchronously inside the call that caused them (SetActive, Destroy, load).
#pragma once
#include <functional>
#include <string>

#include "platform/scene/Task.hpp"

namespace pl {

class GameObject;
class World;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return object_; }
    World& world() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Copies this component onto another object when a template is instantiated.
    // Components that templates carry override it (the engine's own all do); the default
    // logs an error naming the component and copies nothing.
    virtual Component* cloneOnto(GameObject& target) const;

    // Runs the routine at once up to its first wait; it ends when this component's object
    // becomes inactive or is destroyed, or on StopAllCoroutines.
    void StartCoroutine(Task task);
    void StopAllCoroutines();
    // Calls fn every `interval` seconds, the first call in this frame, until stopped or
    // destroyed. Inactivity does not stop it.
    void InvokeRepeating(std::function<void()> fn, double interval = 1.0);
    void CancelInvoke();

    // Lower runs earlier at load and in the start phase; the scene builder sets it.
    int executionOrder = 0;

    // What the engine must know without a cast; the engine's own kinds set theirs.
    enum Flags : unsigned { kDrawable = 1, kCanvas = 2, kButton = 4, kCollider = 8, kParticles = 16 };
    bool is(Flags kind) const { return (flags_ & kind) != 0; }

protected:
    // Copies authored settings only; hook bookkeeping starts fresh.
    Component(const Component& o) : executionOrder(o.executionOrder), flags_(o.flags_) {}

    unsigned flags_ = 0;

private:
    friend class World;
    friend class GameObject;
    bool awoken_ = false;
    bool enabledState_ = false; // OnEnable seen without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    GameObject* object_ = nullptr;
    long long seq_ = 0; // creation sequence, for stable ordering
    int updateIndex_ = -1;
};

} // namespace pl
