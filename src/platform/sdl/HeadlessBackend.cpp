// Headless backend: injected input, fixed frame time, recorded audio, software screenshots.
// Needs no SDL subsystem; fonts are opened only when a screenshot first draws text.
#include "platform/sdl/HeadlessBackend.hpp"

#include "platform/system/Log.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"

namespace pl {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

InputSample HeadlessBackend::poll() {
    const InputSample out = pending_;
    pending_.pressedThisFrame = false;
    pending_.releasedThisFrame = false;
    pending_.focusChange = 0;
    pending_.keys.clear();
    return out;
}

void HeadlessBackend::setScreenshotSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("screenshot size must be positive");
        return;
    }
    width_ = width;
    height_ = height;
}

SDL_Surface* HeadlessBackend::render(const DrawList& frame) {
    if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(std::make_shared<FontLibrary>());
    return canvas_->render(frame, width_, height_);
}

bool HeadlessBackend::screenshot(const DrawList& frame, const std::string& path) {
    if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(std::make_shared<FontLibrary>());
    return canvas_->writePng(frame, width_, height_, path);
}

} // namespace pl
