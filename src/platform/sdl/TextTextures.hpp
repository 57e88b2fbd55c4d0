// Rendered labels for one SDL_Renderer, cached by text, face, pixel size, wrap width and
// alignment (colour is applied at draw time), and dropped once unused for a while.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/DrawList.hpp"
#include "platform/sdl/FontLibrary.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace pl {

class TextTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr; // white glyphs; null when nothing can be drawn
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        uint64_t uses = 0; // frames it was drawn in
    };

    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // wrapWidth 0: break only at "\n". Lookups of cached labels do not allocate.
    const Entry& get(std::string_view text, FontFace face, int pixelSize, int wrapWidth, TextAlign align,
                     uint64_t frame);
    // Drops what was not drawn for maxAge frames, and in the first frame it is not drawn
    // what was drawn in fewer than briefUses frames (a size passed through while growing
    // in); returns how many went.
    size_t evict(uint64_t frame, uint64_t maxAge, uint64_t briefUses);
    size_t size() const { return cache_.size(); }

private:
    struct Key {
        std::string text;
        uint64_t params;
    };
    struct KeyView {
        std::string_view text;
        uint64_t params;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (k.params * 0x9E3779B97F4A7C15ull);
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.params}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.params}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return view(a).params == view(b).params && view(a).text == view(b).text;
        }
    };
    Entry render(std::string_view text, FontFace face, int pixelSize, int wrapWidth, TextAlign align);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> cache_;
};

} // namespace pl
