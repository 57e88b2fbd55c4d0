// The application icon, drawn from the game's own pictures and palette by the same renderer
// as the game, at the hicolor sizes the desktop menus ask for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.hpp"

namespace pl {
class OffscreenCanvas;
}

namespace app {

class AppIcon {
public:
    static constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
    static constexpr const char* kName = "io.pairline.game"; // the desktop entry's and the icon's id

    // The art on the logical screen: a 1080 px square in its middle, over `backdrop`.
    static pl::DrawList art(pl::Color backdrop);
    // size x size ARGB8888 pixels with real transparency: the art drawn over black and over
    // white tells each pixel's cover, then full-size pixels are averaged down.
    static std::vector<uint32_t> render(pl::OffscreenCanvas& canvas, int size);
    // Writes DIR/NxN/apps/<kName>.png for every size; false with the reason in error.
    static bool writeHicolor(const std::string& dir, std::string& error);
};

} // namespace app
