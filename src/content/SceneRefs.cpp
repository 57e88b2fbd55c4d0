// Lookup of the objects that scene builders publish for each other.
#include "SceneRefs.hpp"

#include "platform/system/Log.hpp"

namespace content {

pl::GameObject* SceneRefs::get(const std::string& name) const {
    auto it = named.find(name);
    if (it != named.end()) return it->second;
    pl::Log::error("scene builder: nothing published as " + name);
    return nullptr;
}

} // namespace content
