/*
 * Caches one stretched copy per source texture and keeps a running total of the bytes the copies
 * take. get() answers null until the same size is asked for twice in a row, then has make() render
 * the copy through the shared renderer. A new size throws the old copy away and starts that count
 * again. evict() removes entries that have gone unused, including those that never got a copy.
 */
#include "platform/sdl/ScaledSprites.hpp"

#include <SDL.h>

namespace pl {

ScaledSprites::ScaledSprites(SDL_Renderer* renderer) : renderer_(renderer) {}

ScaledSprites::~ScaledSprites() {
    for (auto& [source, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* ScaledSprites::get(SDL_Texture* source, int w, int h, uint64_t frame) {
    if (!source || w <= 0 || h <= 0) return nullptr;
    Entry& e = cache_[source];
    e.lastUsed = frame;
    if (e.w == w && e.h == h && e.texture) return e.texture;
    const bool again = e.w == w && e.h == h;
    if (e.texture) {
        // The old size must be subtracted before e.w and e.h are overwritten below, or the total
        // would drift.
        bytes_ -= size_t(e.w) * size_t(e.h) * 4;
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    e.w = w;
    e.h = h;
    // A copy that would pass the budget is not made, but the size stays noted, so later calls try
    // again once room is free.
    if (!again || bytes_ + size_t(w) * size_t(h) * 4 > kBudgetBytes) return nullptr;
    e.texture = make(source, w, h);
    if (e.texture) bytes_ += size_t(w) * size_t(h) * 4;
    return e.texture;
}

// Drawn through the renderer into a target of the same format with no blending or tint:
// SDL stretches it with the same linear filter it uses for the scratch copy of a scaled
// draw, so drawing the copy unscaled blends the very pixels the scaled draw would.
SDL_Texture* ScaledSprites::make(SDL_Texture* source, int w, int h) {
    Uint32 format = 0;
    int sw = 0, sh = 0;
    if (SDL_QueryTexture(source, &format, nullptr, &sw, &sh) != 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // The source's blend mode and tints are saved, neutralised for a plain copy and put back
    // afterwards, on failure too, since other draws share that texture.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const SDL_Rect all{0, 0, w, h};
    const bool ok = SDL_SetRenderTarget(renderer_, t) == 0 && SDL_RenderCopy(renderer_, source, nullptr, &all) == 0;
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

size_t ScaledSprites::evict(uint64_t frame, uint64_t maxAge) {
    size_t gone = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // With maxAge 60, an entry last used in frame 100 goes in frame 161.
        if (it->second.lastUsed + maxAge < frame) {
            if (it->second.texture) {
                bytes_ -= size_t(it->second.w) * size_t(it->second.h) * 4;
                SDL_DestroyTexture(it->second.texture);
                ++gone;
            }
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

} // namespace pl
