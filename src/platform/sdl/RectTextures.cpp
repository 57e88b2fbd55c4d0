// Rounded-rectangle strip textures, rasterised on first use and evicted when unused.
// Nearest sampling: strips are drawn 1:1 and the stretched column is uniform along x.
#include "platform/sdl/RectTextures.hpp"

#include <SDL.h>

#include "platform/Math.hpp"
#include "platform/sdl/ShapeRaster.hpp"

namespace pl {
namespace {

Color unpack(uint32_t c) { return Color::rgb(c >> 8, (c & 0xff) / 255.0f); }

} // namespace

RectTextures::~RectTextures() {
    for (auto& [key, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* RectTextures::get(const Key& key, uint64_t frame) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Entry e;
        if (SDL_Surface* s = ShapeRaster::roundedRect(key.w, key.h, key.radius4 / 4.0f, key.outline4 / 4.0f,
                                                      unpack(key.top), unpack(key.bottom), unpack(key.outline))) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
            }
        }
        it = cache_.emplace(key, e).first;
    }
    if (it->second.lastUsed != frame) ++it->second.uses;
    it->second.lastUsed = frame;
    return it->second.texture;
}

size_t RectTextures::evict(uint64_t frame, uint64_t maxAge) {
    size_t gone = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const Entry& e = it->second;
        if (e.lastUsed + maxAge < frame || (e.uses == 1 && e.lastUsed + 1 < frame)) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            it = cache_.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

} // namespace pl
