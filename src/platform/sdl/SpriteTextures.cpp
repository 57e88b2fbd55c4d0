// Sprite textures: emoji from Noto Color Emoji through SDL2_ttf, built-in shapes from code.
// Everything is made lazily on first draw and kept for the renderer's lifetime.
#include "platform/sdl/SpriteTextures.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/system/Log.hpp"

namespace pl {
namespace {

// A null surface or a failed upload gives an empty Pick, so callers test texture. The surface
// stays the caller's to free.
SpriteTextures::Pick upload(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode mode) {
    SpriteTextures::Pick pick;
    if (!surface) return pick;
    pick.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (pick.texture) {
        SDL_SetTextureBlendMode(pick.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pick.texture, mode);
        pick.w = surface->w;
        pick.h = surface->h;
    }
    return pick;
}

// First code point of a UTF-8 string (0 if malformed), to ask the font whether it has it.
uint32_t firstCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    // The lead byte tells how many continuation bytes follow; a stray continuation byte gives -1
    // and is rejected.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || int(s.size()) <= extra) return 0;
    // The mask keeps the lead byte's payload bits. For F0 9F 91 86 it leaves 0, and the loop then
    // builds 0x1F, 0x7D1 and 0x1F446.
    uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
    return cp;
}

} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
SpriteTextures::~SpriteTextures() {
    for (auto& [name, e] : emoji_)
        for (int i = 0; i < e.count; ++i) SDL_DestroyTexture(e.levels[i].texture);
    for (auto& buckets : shapes_)
        for (Pick& p : buckets)
            if (p.texture) SDL_DestroyTexture(p.texture);
}

SpriteTextures::Pick SpriteTextures::get(const std::string& name, float drawW, float drawH) {
    if (!name.empty() && name[0] == '@' && name != "@hand") {
        const ShapeRaster::Shape s = ShapeRaster::parse(name);
        if (s == ShapeRaster::Shape::None) return {};
        return shape(s, std::max(drawW, drawH));
    }
    auto it = emoji_.find(name);
    // A failed load is stored as well, with count 0, so a missing emoji is logged once and not
    // tried again on every draw.
    if (it == emoji_.end()) it = emoji_.emplace(name, load(name)).first;
    const Emoji& e = it->second;
    if (e.count == 0) return {};
    // Take the smallest level that still covers the drawn size both ways: from squares of 128, 64
    // and 32, a 50 pixel draw gets 64. Anything above level 0 is stretched from it.
    int level = 0;
    while (level + 1 < e.count && e.levels[level + 1].w >= drawW && e.levels[level + 1].h >= drawH) ++level;
    return e.levels[level];
}

SpriteTextures::Emoji SpriteTextures::load(const std::string& name) {
    Emoji e;
    TTF_Font* font = fonts_.font(FontLibrary::Face::Emoji, 0);
    if (!font) return e;
    const std::string& text = name == "@hand" ? std::string("\U0001F446") : name;
    if (!TTF_GlyphIsProvided32(font, firstCodePoint(text))) {
        Log::error("emoji font has no picture for \"" + name + "\"");
        return e;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::error("emoji \"" + name + "\" could not be rendered: " + TTF_GetError());
        return e;
    }
    // Each pass owns one surface: it is halved before being freed, and the half becomes the next
    // level. A failed upload leaves its surface for the free below; the levels already made stay
    // usable.
    while (surface && e.count < kLevels) {
        e.levels[e.count] = upload(renderer_, surface, SDL_ScaleModeLinear);
        if (!e.levels[e.count].texture) break;
        ++e.count;
        SDL_Surface* half = e.count < kLevels ? ShapeRaster::halve(surface) : nullptr;
        SDL_FreeSurface(surface);
        surface = half;
    }
    if (surface) SDL_FreeSurface(surface);
    return e;
}

SpriteTextures::Pick SpriteTextures::shape(ShapeRaster::Shape s, float size) {
    // Sizes double from 4, so 50 asks for 64; beyond the last bucket, the largest is reused.
    int bucket = 0;
    while (bucket + 1 < kBuckets && (4 << bucket) < size) ++bucket;
    Pick& p = shapes_[size_t(s)][bucket];
    // p refers to the cache slot, so a failure leaves it empty and the next call tries again.
    if (!p.texture) {
        SDL_Surface* surface = ShapeRaster::shape(s, 4 << bucket);
        p = upload(renderer_, surface, SDL_ScaleModeLinear);
        if (surface) SDL_FreeSurface(surface);
    }
    return p;
}

} // namespace pl
