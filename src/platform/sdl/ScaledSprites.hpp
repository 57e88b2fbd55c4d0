// Pictures kept stretched to the size they are drawn at, for a software target: SDL's
// software renderer stretches a scaled copy into a fresh scratch surface on every draw, which
// for a board of pictures is most of a frame. One copy per source texture, made the second
// time a size is asked for (a size passed through once is not worth keeping) and dropped
// once unused for a while.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace pl {

class ScaledSprites {
public:
    // Copies are made while their pixels stay under this many bytes in all.
    static constexpr size_t kBudgetBytes = 2u << 20;

    explicit ScaledSprites(SDL_Renderer* renderer);
    ~ScaledSprites();
    ScaledSprites(const ScaledSprites&) = delete;
    ScaledSprites& operator=(const ScaledSprites&) = delete;

    // The whole of `source` stretched to exactly w x h pixels as SDL itself stretches it, or
    // null: the first time this size is asked for, or when no copy can be made. Copies are
    // found by the source's address, so a source must outlive its copy (sprite textures live
    // as long as their renderer).
    SDL_Texture* get(SDL_Texture* source, int w, int h, uint64_t frame);
    // Drops the copies not drawn for maxAge frames; returns how many went.
    size_t evict(uint64_t frame, uint64_t maxAge);
    size_t size() const { return cache_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr; // w x h when made
        int w = 0, h = 0;               // the size last asked for
        uint64_t lastUsed = 0;
    };
    SDL_Texture* make(SDL_Texture* source, int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, Entry> cache_;
    size_t bytes_ = 0;
};

} // namespace pl
