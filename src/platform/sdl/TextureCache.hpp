// The use count and eviction shared by the texture caches: entries carry texture, lastUsed
// and uses (frames drawn in), and a map of them is swept once a frame.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace pl::textureCache {

// Marks an entry drawn in this frame; a second draw in the same frame is not a second use.
template <class Entry> void touch(Entry& e, uint64_t frame) {
    if (e.lastUsed != frame) ++e.uses;
    e.lastUsed = frame;
}

// Drops what was not drawn for maxAge frames, and in the first frame it is not drawn what was
// drawn in fewer than briefUses frames (a size passed through while growing in); returns how
// many went.
template <class Map> size_t evict(Map& cache, uint64_t frame, uint64_t maxAge, uint64_t briefUses) {
    size_t gone = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        const auto& e = it->second;
        if (e.lastUsed + maxAge < frame || (e.uses < briefUses && e.lastUsed < frame)) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = cache.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

template <class Map> void destroyAll(Map& cache) {
    for (auto& [key, e] : cache)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache.clear();
}

} // namespace pl::textureCache
