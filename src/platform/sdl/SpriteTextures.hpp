// The textures behind sprites for one SDL_Renderer: colour emoji rendered from the font on
// first use and cached by name, and the built-in shapes generated per size bucket.
#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "platform/scene/Math.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/ShapeRaster.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace pl {

class SpriteTextures {
public:
    // The size of every emoji picture at the font's strike, in pixels.
    static constexpr int kEmojiWidth = 136, kEmojiHeight = 128;

    struct Pick {
        SDL_Texture* texture = nullptr; // null: nothing to draw (unknown picture, no font)
        int w = 0, h = 0;
    };

    SpriteTextures(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The smallest cached level that still covers drawW x drawH output pixels, so scaling
    // down never skips more than half the texels.
    Pick get(const std::string& name, float drawW, float drawH);
    // A white antialiased disc about size pixels across (line caps and bodies).
    Pick disc(float size) { return shape(ShapeRaster::Shape::Circle, size); }
    size_t emojiCount() const { return emoji_.size(); }

private:
    static constexpr int kLevels = 4;   // emoji mip levels: 136, 68, 34, 17 px wide
    static constexpr int kBuckets = 9;  // shape sizes 4, 8, ... 1024 px
    struct Emoji {
        std::array<Pick, kLevels> levels{};
        int count = 0; // 0: the font cannot draw this name
    };
    Pick shape(ShapeRaster::Shape shape, float size);
    Emoji load(const std::string& name);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Emoji> emoji_;
    std::array<std::array<Pick, kBuckets>, 5> shapes_{};
};

} // namespace pl
