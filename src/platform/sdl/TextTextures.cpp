// Label textures through SDL2_ttf, rendered white at the output's pixel size for crisp text
// and tinted at draw time; unused ones are evicted so memory follows what is on screen.
#include "platform/sdl/TextTextures.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/system/Log.hpp"
#include "platform/sdl/TextureCache.hpp"

namespace pl {

TextTextures::TextTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

// The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
TextTextures::~TextTextures() {
    textureCache::destroyAll(cache_);
}

const TextTextures::Entry& TextTextures::get(std::string_view text, FontFace face, int pixelSize, int wrapWidth,
                                             TextAlign align, uint64_t frame) {
    // Face and alignment get four bits each, pixel size starts at bit 8 and wrap width at bit 32,
    // so sizes below 2^24 stay clear of the width. Alignment 1, size 24 and width 300 give 16 +
    // 6144 + (300 << 32).
    const uint64_t params = uint64_t(face) | uint64_t(align) << 4 | uint64_t(uint32_t(pixelSize)) << 8 |
                            uint64_t(uint32_t(wrapWidth)) << 32;
    auto it = cache_.find(KeyView{text, params});
    // A failed render is cached too, as a null texture, so it isn't retried every frame.
    if (it == cache_.end())
        it = cache_.emplace(Key{std::string(text), params}, render(text, face, pixelSize, wrapWidth, align)).first;
    textureCache::touch(it->second, frame);
    // The reference survives rehashing but not the entry's eviction.
    return it->second;
}

// Run after the frame's get calls, or brief labels go before they are touched. Last used in frame
// 100 with maxAge 60, a label with enough uses stays through 160 and goes at 161.
size_t TextTextures::evict(uint64_t frame, uint64_t maxAge, uint64_t briefUses) {
    return textureCache::evict(cache_, frame, maxAge, briefUses);
}

TextTextures::Entry TextTextures::render(std::string_view text, FontFace face, int pixelSize, int wrapWidth,
                                         TextAlign align) {
    Entry e;
    if (text.empty() || pixelSize <= 0) return e;
    TTF_Font* font = fonts_.font(face == FontFace::Title ? FontLibrary::Face::Title : FontLibrary::Face::Body, pixelSize);
    if (!font) return e;
    // Alignment is state kept on the font, so each render sets it again.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const std::string owned(text); // SDL_ttf wants a terminated string
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                    uint32_t(wrapWidth > 0 ? wrapWidth : 0));
    if (!s) {
        Log::error("label could not be rendered: " + std::string(TTF_GetError()));
        return e;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.w = s->w;
        e.h = s->h;
    }
    // The texture has its own copy of the pixels, so the surface goes whether or not creation
    // succeeded.
    SDL_FreeSurface(s);
    return e;
}

} // namespace pl
