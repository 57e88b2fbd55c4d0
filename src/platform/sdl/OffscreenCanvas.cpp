// Offscreen software rendering and PNG output shared by the windowed and headless backends.
// The surface and its caches are kept between calls at the same size.
#include "platform/sdl/OffscreenCanvas.hpp"

#include <SDL.h>

#include "platform/system/Log.hpp"
#include "platform/sdl/PngWriter.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace pl {

OffscreenCanvas::OffscreenCanvas(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

OffscreenCanvas::~OffscreenCanvas() { release(); }

// The software renderer draws into the surface, so it goes before it. Null pointers afterwards
// make a second call harmless and tell render() to build afresh.
void OffscreenCanvas::release() {
    drawer_.reset(); // its textures belong to renderer_
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

SDL_Surface* OffscreenCanvas::render(const DrawList& frame, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("offscreen render needs a positive size");
        return nullptr;
    }
    // A new size replaces surface, renderer and drawer together, so alternating between two sizes
    // loses the caches on each call.
    if (!surface_ || surface_->w != width || surface_->h != height) {
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            Log::error(std::string("offscreen renderer could not be made: ") + SDL_GetError());
            // Drops a surface that got no renderer, so the next call starts again from nothing.
            release();
            return nullptr;
        }
        drawer_ = std::make_unique<SdlRenderer>(renderer_, fonts_);
    }
    drawer_->draw(frame);
    // SDL may queue drawing commands; flushing puts them into the surface before the caller reads
    // its pixels.
    SDL_RenderFlush(renderer_);
    return surface_;
}

bool OffscreenCanvas::writePng(const DrawList& frame, int width, int height, const std::string& path) {
    SDL_Surface* s = render(frame, width, height);
    if (!s) return false;
    // The pitch is passed because a surface row may be longer in memory than its visible pixels.
    if (!PngWriter::write(path, s->w, s->h, s->pixels, s->pitch)) {
        Log::error("screenshot could not be written to " + path);
        return false;
    }
    return true;
}

} // namespace pl
