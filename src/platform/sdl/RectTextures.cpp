// Rounded-rectangle strip textures, rasterised on first use and evicted when unused.
// Nearest sampling: strips are drawn 1:1 and the stretched column is uniform along x.
#include "platform/sdl/RectTextures.hpp"

#include <SDL.h>

#include "platform/scene/Math.hpp"
#include "platform/sdl/ShapeRaster.hpp"
#include "platform/sdl/TextureCache.hpp"

namespace pl {
namespace {

// The colour sits in the upper 24 bits and alpha in the low byte: 0xFF000080 gives red 0xFF0000
// with alpha 128/255, about 0.5.
Color unpack(uint32_t c) { return Color::rgb(c >> 8, (c & 0xff) / 255.0f); }

} // namespace

RectTextures::~RectTextures() {
    textureCache::destroyAll(cache_);
}

// Rasterises a strip the first time its key is seen and marks it used in this frame on each call.
// The cache keeps ownership of the texture, so the pointer must not be held past an evict().
SDL_Texture* RectTextures::get(const Key& key, uint64_t frame) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Entry e;
        // Sizes in the key are quarter pixels: a radius4 of 10 is a radius of 2.5.
        if (SDL_Surface* s = ShapeRaster::roundedRect(key.w, key.h, key.radius4 / 4.0f, key.outline4 / 4.0f,
                                                      unpack(key.top), unpack(key.bottom), unpack(key.outline))) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
            }
        }
        // Stored even when the texture is null, so a failed strip is not rasterised again while
        // its entry lasts.
        it = cache_.emplace(key, e).first;
    }
    textureCache::touch(it->second, frame);
    return it->second.texture;
}

void RectTextures::keep(const Key& key, uint64_t frame) {
    if (auto it = cache_.find(key); it != cache_.end()) textureCache::touch(it->second, frame);
}

size_t RectTextures::evict(uint64_t frame, uint64_t maxAge, uint64_t briefUses) {
    return textureCache::evict(cache_, frame, maxAge, briefUses);
}

} // namespace pl
