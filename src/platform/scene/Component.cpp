// Component services that need the world: sequences and repeating timers.
#include "platform/scene/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/GameObject.hpp"
#include "platform/system/Log.hpp"
#include "platform/scene/World.hpp"

namespace pl {

namespace {
// Forwards a component's sequences and timers to the world's scheduler, keyed by the component
// itself so that stopping affects its own entries. The default cloneOnto reports the concrete type
// by its readable name.
std::string typeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter; on failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : raw;
}
} // namespace

World& Component::world() const { return object_->world(); }

Component* Component::cloneOnto(GameObject& target) const {
    Log::error(typeName(*this) + " cannot be copied: a template copy of " + target.name() + " goes without it");
    return nullptr;
}

void Component::StartCoroutine(Task task) {
    // object_ is tested first because the other checks dereference it. A refused task is dropped,
    // not kept for a later activation.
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
