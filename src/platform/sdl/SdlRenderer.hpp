// Draws a DrawList onto an SDL_Renderer: the logical 1080 x 1920 screen letterboxed into the
// target at its native pixel size (crisp on HiDPI), with cached emoji, shape, text and rect art.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/DrawList.hpp"
#include "platform/scene/Math.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/Letterbox.hpp"

struct SDL_Renderer;

namespace pl {

class SdlRenderer {
public:
    // Cached labels and rectangles unused for this many frames are dropped; ones drawn in
    // fewer than kBriefUses frames (a panel growing in or a glow pulsing passes a size in a
    // frame or two) go in the first frame that does not draw them.
    static constexpr uint64_t kEvictAfterFrames = 60;
    static constexpr uint64_t kBriefUses = 8;
    // Turned sprites up to this many output pixels across are drawn as batched geometry
    // (particles, small icons); larger ones keep the smoother rotated copy.
    static constexpr float kGeometrySpriteMax = 96;
    // Slanted lines longer than this (output pixels) are drawn band by band, kLineBand
    // pixels at a time, so the rasteriser skips the empty corners of their bounding box.
    static constexpr float kBandedLineMin = 48;
    static constexpr int kLineBand = 16;
    // A target that keeps its pixels is still redrawn whole this often, so caches of what is
    // off screen are swept and nothing drawn wrong can stay.
    static constexpr uint64_t kFullRedrawEvery = 300;

    // target is borrowed and must outlive this; fonts may be shared between renderers.
    SdlRenderer(SDL_Renderer* target, std::shared_ptr<FontLibrary> fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Fills the whole target (black bars, the frame's clear colour) and draws every command.
    // Does not present.
    void draw(const DrawList& frame);
    // For a target that keeps its pixels between frames (SDL's software renderer on a window
    // surface): each draw repaints only where the frame differs from the last one.
    void setRetained(bool keepsPixels);
    // The next draw repaints everything (the target's pixels were lost or are to be read).
    void invalidate();
    // Whether slanted lines on a software target go out band by band (the default); off, each
    // is one pass over its whole bounding box. Both give the same pixels.
    void setBandedLines(bool banded);
    // The letterbox of the last draw.
    const Letterbox& letterbox() const;

    // An emoji picture's size in pixels at the font's strike (what a sprite is at scale 1).
    static Vec2 emojiPixelSize();
    size_t cachedTextCount() const;
    size_t cachedRectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pl
