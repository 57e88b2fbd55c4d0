// Rasterises the built-in pictures (circle, ring, star, square, heart) and rounded
// rectangles into antialiased ARGB8888 surfaces, and halves surfaces for smaller mip levels.
#pragma once
#include <string_view>

#include "platform/scene/Math.hpp"

struct SDL_Surface;

namespace pl {

class ShapeRaster {
public:
    enum class Shape { Circle, Ring, Star, Square, Heart, None };
    // "@circle" -> Circle ...; None for any other name ("@hand" is an emoji).
    static Shape parse(std::string_view name);
    // A white shape filling a size x size surface; the caller frees it.
    static SDL_Surface* shape(Shape shape, int size);
    // A w x h rounded rectangle: vertical gradient top -> bottom, an outline of outlineWidth
    // pixels inside the edge, corners of radius pixels. Colours are straight alpha.
    static SDL_Surface* roundedRect(int w, int h, float radius, float outlineWidth, Color top, Color bottom,
                                    Color outline);
    // Half-size copy (2 x 2 box filter in premultiplied alpha, so edges do not darken).
    static SDL_Surface* halve(const SDL_Surface* src);
};

} // namespace pl
