// Rounded-rectangle textures for one SDL_Renderer. A rectangle's look is constant along x
// between its corners, so only a strip (both corners plus one column) is rasterised and the
// column is stretched: the cache key does not depend on the width. A flat fill is constant
// along y between its corners too, so its strip keeps one row there and its key depends on
// neither size.
#pragma once
#include <cstdint>
#include <cstddef>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace pl {

class RectTextures {
public:
    struct Key {
        int w = 0, h = 0;           // strip size in pixels
        int radius4 = 0, outline4 = 0; // quarter pixels
        uint32_t top = 0, bottom = 0, outline = 0; // RGBA8888, straight alpha
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        uint64_t uses = 0; // frames it was drawn in
    };

    explicit RectTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RectTextures();
    RectTextures(const RectTextures&) = delete;
    RectTextures& operator=(const RectTextures&) = delete;

    SDL_Texture* get(const Key& key, uint64_t frame);
    // Counts a cached strip as drawn in this frame (it still shows on a target that keeps its
    // pixels); does nothing for one not cached.
    void keep(const Key& key, uint64_t frame);
    // Drops what was not drawn for maxAge frames, and in the first frame it is not drawn
    // what was drawn in fewer than briefUses frames (a size passed through while growing
    // in); returns how many went.
    size_t evict(uint64_t frame, uint64_t maxAge, uint64_t briefUses);
    size_t size() const { return cache_.size(); }

private:
    struct Hash {
        size_t operator()(const Key& k) const {
            uint64_t h = 1469598103934665603ull;
            for (uint64_t v : {uint64_t(k.w), uint64_t(k.h), uint64_t(k.radius4), uint64_t(k.outline4),
                               uint64_t(k.top), uint64_t(k.bottom), uint64_t(k.outline)})
                h = (h ^ v) * 1099511628211ull;
            return size_t(h);
        }
    };
    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, Hash> cache_;
};

} // namespace pl
