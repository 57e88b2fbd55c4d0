// Component services that need the world: sequences and repeating timers.
#include "platform/scene/Component.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"

namespace pl {

World& Component::world() const { return object_->world(); }

Component* Component::cloneOnto(GameObject&) const { return nullptr; }

void Component::StartCoroutine(Task task) {
    if (!object_ || !object_->activeInHierarchy() || object_->destroyed()) {
        Log::info("sequence not started: its object is inactive");
        return;
    }
    world().scheduler().start(this, std::move(task));
}

void Component::StopAllCoroutines() { world().scheduler().stopAll(this); }

void Component::InvokeRepeating(std::function<void()> fn, double interval) {
    world().scheduler().invokeRepeating(this, std::move(fn), interval);
}

void Component::CancelInvoke() { world().scheduler().cancelInvoke(this); }

} // namespace pl
