// An ARGB8888 surface with SDL's software renderer and an SdlRenderer on it: where both
// backends render screenshots, so a window and a headless run produce the same pixels.
#pragma once
#include <memory>
#include <string>

#include "platform/render/DrawList.hpp"
#include "platform/sdl/FontLibrary.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace pl {

class SdlRenderer;

class OffscreenCanvas {
public:
    explicit OffscreenCanvas(std::shared_ptr<FontLibrary> fonts);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Renders frame at width x height. The surface stays owned by the canvas and valid until
    // the next render; nullptr (and a log line) on failure.
    SDL_Surface* render(const DrawList& frame, int width, int height);
    // Renders and writes a PNG; false (and a log line) on failure.
    bool writePng(const DrawList& frame, int width, int height, const std::string& path);

private:
    void release();

    std::shared_ptr<FontLibrary> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace pl
