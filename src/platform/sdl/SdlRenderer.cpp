// DrawList -> SDL_Renderer. Coordinates are mapped to output pixels here (no SDL logical
// size), so text and shapes are rasterised at the resolution they are shown at.
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/DirtyRegion.hpp"
#include "platform/sdl/RectTextures.hpp"
#include "platform/sdl/ScaledSprites.hpp"
#include "platform/sdl/SpriteTextures.hpp"
#include "platform/sdl/TextTextures.hpp"

namespace pl {
namespace {

uint8_t to8(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }
uint32_t pack(Color c) { return uint32_t(to8(c.r)) << 24 | uint32_t(to8(c.g)) << 16 | uint32_t(to8(c.b)) << 8 | to8(c.a); }

bool sameLook(const DrawCmd& a, const DrawCmd& b) {
    return a.kind == b.kind && a.pos == b.pos && a.pos2 == b.pos2 && a.w == b.w && a.h == b.h &&
           a.rotation == b.rotation && a.color == b.color && a.color2 == b.color2 && a.outline == b.outline &&
           a.outlineWidth == b.outlineWidth && a.radius == b.radius && a.fill == b.fill && a.textSize == b.textSize &&
           a.align == b.align && a.font == b.font;
}

void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, to8(c.r), to8(c.g), to8(c.b));
    SDL_SetTextureAlphaMod(t, to8(c.a));
}

} // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r;
    std::shared_ptr<FontLibrary> fonts;
    SpriteTextures sprites;
    TextTextures texts;
    RectTextures rects;
    ScaledSprites scaled;
    Letterbox box;
    SDL_Rect viewport{};
    uint64_t frame = 0;
    size_t evicted = 0; // textures dropped since the last trim
    // Consecutive lines and small rotated sprites sharing a texture go out as one geometry batch.
    SDL_Texture* lineTexture = nullptr;
    std::vector<SDL_Vertex> lineVerts;
    std::vector<int> lineIndices;
    std::vector<SDL_Rect> bands; // rows of a gradient fill
    SDL_Rect clip{}; // where the current pass may draw
    bool software = false; // pixels rasterised on the CPU
    bool bandedLines = true;

    // What the target shows when it keeps its pixels between frames: the last frame's
    // commands (text copied, as the scene's strings do not outlive the frame) and their boxes.
    struct SpriteLook {
        SDL_Texture* texture = nullptr; // null: not an unturned textured sprite
        int srcW = 0, x = 0, y = 0, w = 0, h = 0;
        uint32_t color = 0;
        bool operator==(const SpriteLook&) const = default;
    };
    struct Shown {
        DrawCmd cmd;
        std::string text;
        DirtyRegion::Box box;
        SpriteLook look;
        bool same(const Shown& o) const {
            if (look.texture || o.look.texture) return look == o.look;
            return box.x0 == o.box.x0 && sameLook(cmd, o.cmd) && text == o.text;
        }
    };
    bool retained = false;
    bool valid = false; // the target holds exactly `shown`
    int shownW = 0, shownH = 0;
    uint32_t shownClear = 0;
    uint64_t lastFull = 0;
    std::vector<Shown> shown, next;
    DirtyRegion dirty;

    Impl(SDL_Renderer* target, std::shared_ptr<FontLibrary> f)
        : r(target), fonts(std::move(f)), sprites(target, *fonts), texts(target, *fonts), rects(target), scaled(target) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        lineVerts.reserve(512);
        lineIndices.reserve(1024);
    }

    void draw(const DrawList& list) {
        ++frame;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        box = Letterbox::fit(ow, oh);
        viewport = {box.x, box.y, box.w, box.h};
        if (retained && viewport.w > 0 && viewport.h > 0) {
            next.resize(list.cmds.size());
            for (size_t i = 0; i < list.cmds.size(); ++i) {
                const DrawCmd& c = list.cmds[i];
                next[i].cmd = c;
                next[i].cmd.text = nullptr;
                if (c.text) next[i].text.assign(*c.text);
                else next[i].text.clear();
                next[i].box = boundsOf(c);
                next[i].look = lookOf(c);
            }
            // Beyond 60% a whole repaint is kept: it also lets the texture caches drop the
            // one-frame textures of panels growing in, which box repaints leave piling up.
            const bool partial = valid && ow == shownW && oh == shownH && shownClear == pack(list.clear) &&
                                 frame - lastFull < SdlRenderer::kFullRedrawEvery && findChanges() &&
                                 dirty.area() * 10 < int64_t(viewport.w) * viewport.h * 6;
            std::swap(shown, next);
            shownW = ow;
            shownH = oh;
            shownClear = pack(list.clear);
            valid = true;
            if (partial) {
                redraw(list);
                // Rects outside the repaint were not drawn but still show: keep their strips
                // (labels were kept by boundsOf), so the sweep drops only what left the screen.
                for (const DrawCmd& c : list.cmds)
                    if (RectPlan p; c.kind == DrawKind::Rect && planRect(c, p) == RectPlan::Strip) rects.keep(p.key, frame);
                sweep();
                return;
            }
            lastFull = frame;
        } else {
            valid = false;
        }

        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_Color clear = sdlColor(list.clear);
        if (viewport.x == 0 && viewport.y == 0 && viewport.w == ow && viewport.h == oh) {
            // No bars: one fill (the whole frame's pixels are a large share of its cost in software).
            SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
            SDL_RenderClear(r);
        } else {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            if (viewport.w <= 0 || viewport.h <= 0) return;
            SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(r, &viewport);
        }
        clip = viewport;
        SDL_RenderSetClipRect(r, &viewport);

        for (const DrawCmd& c : list.cmds) {
            if (c.kind != DrawKind::Line && c.kind != DrawKind::Sprite) flushLines();
            switch (c.kind) {
            case DrawKind::Sprite: drawSprite(c); break;
            case DrawKind::Line: drawLine(c); break;
            case DrawKind::Rect: drawRect(c); break;
            case DrawKind::Text: drawText(c); break;
            }
        }
        flushLines();
        SDL_RenderSetClipRect(r, nullptr);
        sweep();
    }

    // Drops cached labels and strips no longer drawn, after every frame, repainted whole or not.
    void sweep() {
        evicted += texts.evict(frame, kEvictAfterFrames, kBriefUses) + rects.evict(frame, kEvictAfterFrames, kBriefUses) +
                   scaled.evict(frame, kEvictAfterFrames);
#ifdef __GLIBC__
        // A panel growing in leaves a texture per frame behind; hand their pages back.
        if (frame % 60 == 0 && evicted > 16) malloc_trim(0);
#endif
        if (frame % 60 == 0) evicted = 0;
    }

    // The output pixels a command may touch, with a pixel to spare for antialiasing.
    DirtyRegion::Box boundsOf(const DrawCmd& c) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const Vec2 p = box.toOutput(c.pos);
        switch (c.kind) {
        case DrawKind::Sprite: {
            float hw = c.w * box.scale / 2, hh = c.h * box.scale / 2;
            if (std::fmod(c.rotation, 360.0f) != 0.0f) hw = hh = std::sqrt(hw * hw + hh * hh);
            x0 = p.x - hw, x1 = p.x + hw, y0 = p.y - hh, y1 = p.y + hh;
            break;
        }
        case DrawKind::Line: {
            const Vec2 q = box.toOutput(c.pos2);
            const float rad = c.w * box.scale / 2;
            x0 = std::min(p.x, q.x) - rad, x1 = std::max(p.x, q.x) + rad;
            y0 = std::min(p.y, q.y) - rad, y1 = std::max(p.y, q.y) + rad;
            break;
        }
        case DrawKind::Rect:
            x0 = p.x - c.w * box.scale / 2, x1 = p.x + c.w * box.scale / 2;
            y0 = p.y - c.h * box.scale / 2, y1 = p.y + c.h * box.scale / 2;
            break;
        case DrawKind::Text: {
            SDL_Rect dst{};
            if (!textPlace(c, dst)) return {};
            x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
            break;
        }
        }
        if (!(x1 > x0 && y1 > y0)) return {};
        static constexpr float big = 1e6f; // a wild coordinate must not overflow the box
        auto in = [](float v) { return int(std::clamp(v, -big, big)); };
        return {in(std::floor(x0)) - 2, in(std::floor(y0)) - 2, in(std::ceil(x1)) + 2, in(std::ceil(y1)) + 2};
    }

    // Collects into `dirty` what differs between the shown frame and the next one: commands
    // left out or put in, matched in order, so the ones in both are drawn in the same order
    // as before and every pixel outside the boxes stays right.
    bool findChanges() {
        constexpr size_t kLook = 48; // how far ahead a match is looked for
        dirty.clear();
        const std::vector<Shown>& a = shown;
        const std::vector<Shown>& b = next;
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i].same(b[j])) {
                ++i, ++j;
                continue;
            }
            size_t da = 0, db = 0; // commands dropped from a / put into b before the next match
            for (size_t k = 1; k <= kLook && i + k < a.size(); ++k)
                if (a[i + k].same(b[j])) {
                    da = k;
                    break;
                }
            for (size_t k = 1; k <= kLook && j + k < b.size(); ++k)
                if (a[i].same(b[j + k])) {
                    db = k;
                    break;
                }
            if (da > 0 && (db == 0 || da <= db)) {
                for (size_t k = 0; k < da; ++k) dirty.add(a[i + k].box);
                i += da;
            } else if (db > 0) {
                for (size_t k = 0; k < db; ++k) dirty.add(b[j + k].box);
                j += db;
            } else {
                dirty.add(a[i++].box);
                dirty.add(b[j++].box);
            }
        }
        for (; i < a.size(); ++i) dirty.add(a[i].box);
        for (; j < b.size(); ++j) dirty.add(b[j].box);
        return true;
    }

    void redraw(const DrawList& list) {
        for (const DirtyRegion::Box& d : dirty.boxes()) {
            SDL_Rect part{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
            if (!SDL_IntersectRect(&part, &viewport, &part)) continue;
            clip = part;
            const DirtyRegion::Box area{part.x, part.y, part.x + part.w, part.y + part.h};
            SDL_RenderSetClipRect(r, &clip);
            bool cleared = false;
            for (size_t i = 0; i < list.cmds.size(); ++i) {
                if (!shown[i].box.touches(area)) continue;
                if (!cleared) {
                    cleared = true;
                    // Under an opaque backdrop the clear would be painted over at once.
                    if (!coversOpaque(list.cmds[i], part)) {
                        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                        const SDL_Color k = sdlColor(list.clear);
                        SDL_SetRenderDrawColor(r, k.r, k.g, k.b, 255);
                        SDL_RenderFillRect(r, &clip);
                    }
                }
                const DrawCmd& c = list.cmds[i];
                if (c.kind != DrawKind::Line && c.kind != DrawKind::Sprite) flushLines();
                switch (c.kind) {
                case DrawKind::Sprite: drawSprite(c); break;
                case DrawKind::Line: drawLine(c); break;
                case DrawKind::Rect: drawRect(c); break;
                case DrawKind::Text: drawText(c); break;
                }
            }
            flushLines();
            if (!cleared) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                const SDL_Color k = sdlColor(list.clear);
                SDL_SetRenderDrawColor(r, k.r, k.g, k.b, 255);
                SDL_RenderFillRect(r, &clip);
            }
        }
        SDL_RenderSetClipRect(r, nullptr);
    }

    // Whether drawing `c` paints every pixel of `area` opaque: a square-cornered, full, opaque
    // rect without an outline whose pixels (as drawRect rounds them) hold the area.
    bool coversOpaque(const DrawCmd& c, const SDL_Rect& area) const {
        if (c.kind != DrawKind::Rect || c.fill < 1.0f || c.radius * box.scale >= 0.5f) return false;
        if (c.outlineWidth * box.scale > 0 && to8(c.outline.a) != 0) return false;
        if (to8(c.color.a) != 255 || to8(c.color2.a) != 255) return false;
        const Vec2 centre = box.toOutput(c.pos);
        const float W = c.w * box.scale, H = c.h * box.scale;
        const int x0 = int(std::lround(centre.x - W / 2)), x1 = int(std::lround(centre.x + W / 2));
        const int y0 = int(std::lround(centre.y - H / 2)), y1 = int(std::lround(centre.y + H / 2));
        return x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h;
    }

    // An unturned textured sprite as it goes to SDL: the texture, the part of it and where.
    struct Placed {
        SpriteTextures::Pick pick;
        SDL_Rect src{};
        SDL_FRect dst{};
    };
    bool place(const DrawCmd& c, Placed& out) {
        const float w = c.w * box.scale, h = c.h * box.scale, fill = std::clamp(c.fill, 0.0f, 1.0f);
        if (c.kind != DrawKind::Sprite || !c.text || w <= 0 || h <= 0 || fill <= 0 || to8(c.color.a) == 0) return false;
        if (std::fmod(c.rotation, 360.0f) != 0.0f) return false;
        out.pick = sprites.get(*c.text, w, h);
        if (!out.pick.texture) return false;
        const Vec2 centre = box.toOutput(c.pos);
        out.src = {0, 0, std::max(1, int(std::lround(out.pick.w * fill))), out.pick.h};
        out.dst = {centre.x - w / 2, centre.y - h / 2, w * fill, h};
        return true;
    }

    // The whole pixels SDL draws an unturned sprite at (it keeps the whole part of each
    // coordinate): sprites alike in this put the same pixels on screen, however their exact
    // sizes differ, so a picture pulsing by less than a pixel is not repainted.
    SpriteLook lookOf(const DrawCmd& c) {
        SpriteLook k;
        Placed p;
        if (!place(c, p)) return k;
        k.texture = p.pick.texture;
        k.srcW = p.src.w;
        k.x = int(p.dst.x), k.y = int(p.dst.y), k.w = int(p.dst.w), k.h = int(p.dst.h);
        k.color = pack(c.color);
        return k;
    }

    void drawSprite(const DrawCmd& c) {
        const float w = c.w * box.scale, h = c.h * box.scale, fill = std::clamp(c.fill, 0.0f, 1.0f);
        if (!c.text || w <= 0 || h <= 0 || fill <= 0 || to8(c.color.a) == 0) return;
        if (std::fmod(c.rotation, 360.0f) == 0.0f) {
            Placed p;
            if (!place(c, p)) return;
            flushLines();
            // A stretch to the same whole size kept from an earlier draw is blended as it is.
            const int iw = int(p.dst.w), ih = int(p.dst.h);
            SDL_Texture* kept = software && fill >= 1 && (iw != p.pick.w || ih != p.pick.h)
                                    ? scaled.get(p.pick.texture, iw, ih, frame)
                                    : nullptr;
            if (kept) {
                tint(kept, c.color);
                const SDL_FRect at{p.dst.x, p.dst.y, float(iw), float(ih)};
                SDL_RenderCopyF(r, kept, nullptr, &at);
            } else {
                tint(p.pick.texture, c.color);
                SDL_RenderCopyF(r, p.pick.texture, &p.src, &p.dst);
            }
            return;
        }
        const Vec2 centre = box.toOutput(c.pos);
        if (*c.text == "@square" && std::max(w, h) <= kGeometrySpriteMax) {
            batchQuad(nullptr, centre, w, h, fill, c.rotation, sdlColor(c.color)); // confetti: a plain fill
            return;
        }
        const SpriteTextures::Pick p = sprites.get(*c.text, w, h);
        if (!p.texture) return;
        if (std::max(w, h) <= kGeometrySpriteMax) {
            batchQuad(p.texture, centre, w, h, fill, c.rotation, sdlColor(c.color));
            return;
        }
        flushLines();
        tint(p.texture, c.color);
        const SDL_Rect src{0, 0, std::max(1, int(std::lround(p.w * fill))), p.h};
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w * fill, h};
        // SDL turns clockwise for positive angles; ours turn counter-clockwise on screen.
        const SDL_FPoint pivot{w / 2, h / 2};
        SDL_RenderCopyExF(r, p.texture, &src, &dst, -double(c.rotation), &pivot, SDL_FLIP_NONE);
    }

    // A capsule: disc texture halves for the caps, its centre column stretched along the body.
    // The body is one quad: cut into pieces it shows faint seams where they meet.
    void drawLine(const DrawCmd& c) {
        const float width = c.w * box.scale;
        if (width <= 0 || to8(c.color.a) == 0) return;
        const SpriteTextures::Pick disc = sprites.disc(width);
        if (!disc.texture) return;
        const Vec2 a = box.toOutput(c.pos), b = box.toOutput(c.pos2);
        const float len = distance(a, b), rad = width / 2;
        const bool banded = software && bandedLines && a.x != b.x && a.y != b.y && len > SdlRenderer::kBandedLineMin;
        if (banded) flushLines();
        useBatchTexture(disc.texture);
        const Vec2 dir = len > 1e-3f ? (b - a) * (1 / len) : Vec2{1, 0};
        const Vec2 n{-dir.y * rad, dir.x * rad};
        const SDL_Color col = sdlColor(c.color);
        const int first = int(lineVerts.size());
        for (auto [p, u] : {std::pair{a - dir * rad, 0.0f}, {a, 0.5f}, {b, 0.5f}, {b + dir * rad, 1.0f}}) {
            lineVerts.push_back({{p.x + n.x, p.y + n.y}, col, {u, 0}});
            lineVerts.push_back({{p.x - n.x, p.y - n.y}, col, {u, 1}});
        }
        for (int j = 0; j < 3; ++j) {
            const int v = first + 2 * j;
            lineIndices.insert(lineIndices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
        }
        if (banded) drawBanded(a, b, rad);
    }

    // SDL's software triangles walk and blend their whole bounding box, which for a slanted
    // line is mostly empty. The same triangles drawn once per band of rows (or columns) under a
    // clip rect touch only the band: the pixels come out the same, as the clip only limits
    // which of them are written and the bands share no pixel.
    void drawBanded(Vec2 a, Vec2 b, float rad) {
        const int band = SdlRenderer::kLineBand;
        const bool rows = std::abs(b.y - a.y) >= std::abs(b.x - a.x);
        auto along = [&](Vec2 p) { return rows ? p.y : p.x; };
        auto across = [&](Vec2 p) { return rows ? p.x : p.y; };
        // The caps' squares reach out to a radius times the square root of two from the ends.
        const float reach = rad * 1.5f;
        const float lo = std::min(along(a), along(b)) - reach, hi = std::max(along(a), along(b)) + reach;
        const float span = along(b) - along(a);
        const int from = int(std::floor(lo)) - 2, to = int(std::ceil(hi)) + 2;
        const SDL_Rect keep = clip;
        for (int s = from; s < to; s += band) {
            // The segment's points within reach of the band, widened by the reach.
            const float t0 = std::clamp((float(s) - reach - along(a)) / span, 0.0f, 1.0f);
            const float t1 = std::clamp((float(s + band) + reach - along(a)) / span, 0.0f, 1.0f);
            const float c0 = across(a + (b - a) * t0), c1 = across(a + (b - a) * t1);
            const int x0 = int(std::floor(std::min(c0, c1) - reach)) - 2;
            const int x1 = int(std::ceil(std::max(c0, c1) + reach)) + 2;
            SDL_Rect part = rows ? SDL_Rect{x0, s, x1 - x0, band} : SDL_Rect{s, x0, band, x1 - x0};
            if (!SDL_IntersectRect(&part, &keep, &part)) continue;
            SDL_RenderSetClipRect(r, &part);
            SDL_RenderGeometry(r, lineTexture, lineVerts.data(), int(lineVerts.size()), lineIndices.data(),
                               int(lineIndices.size()));
        }
        SDL_RenderSetClipRect(r, &keep);
        lineVerts.clear();
        lineIndices.clear();
    }

    void useBatchTexture(SDL_Texture* t) {
        if (t == lineTexture && !lineIndices.empty()) return;
        flushLines();
        lineTexture = t;
        if (t) tint(t, Color::white()); // the vertices carry the colour
    }

    // A turned sprite as two textured triangles: SDL's software RenderCopyEx builds a rotated
    // copy of the texture on every call, which costs far more than rasterising the quad.
    void batchQuad(SDL_Texture* t, Vec2 centre, float w, float h, float fill, float degrees, SDL_Color col) {
        // Plain fills go out in runs of the same opacity: one fading piece would otherwise
        // send the whole batch through SDL's scratch-surface blend.
        if (!t && !lineTexture && !lineVerts.empty() && (lineVerts.back().color.a == 255) != (col.a == 255)) flushLines();
        useBatchTexture(t);
        const float a = degrees * float(M_PI) / 180.0f, cs = std::cos(a), sn = std::sin(a);
        // Counter-clockwise on a y-down screen.
        auto at = [&](float x, float y) { return SDL_FPoint{centre.x + x * cs + y * sn, centre.y - x * sn + y * cs}; };
        const float x0 = -w / 2, x1 = -w / 2 + w * fill, y0 = -h / 2, y1 = h / 2;
        const int v = int(lineVerts.size());
        lineVerts.push_back({at(x0, y0), col, {0, 0}});
        lineVerts.push_back({at(x1, y0), col, {fill, 0}});
        lineVerts.push_back({at(x0, y1), col, {0, 1}});
        lineVerts.push_back({at(x1, y1), col, {fill, 1}});
        lineIndices.insert(lineIndices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }

    void flushLines() {
        if (!lineTexture) {
            // Opaque confetti is written straight: SDL blends a plain triangle through a
            // scratch copy of its whole bounding box, which an alpha of 255 makes moot.
            const bool opaque = std::all_of(lineVerts.begin(), lineVerts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
            SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (!lineIndices.empty())
            SDL_RenderGeometry(r, lineTexture, lineVerts.data(), int(lineVerts.size()), lineIndices.data(),
                               int(lineIndices.size()));
        lineVerts.clear();
        lineIndices.clear();
        lineTexture = nullptr;
    }

    // How a rect is drawn, in output pixels: nothing, a plain fill, an opaque gradient, or
    // a strip texture (both corners and one column to stretch) at alpha times its baked look.
    struct RectPlan {
        enum Kind { None, Fill, Gradient, Strip };
        int x0 = 0, y0 = 0, x1 = 0, w = 0, h = 0, cut = 0, side = 0;
        Color top, bottom;
        float alpha = 0;
        RectTextures::Key key;
    };

    RectPlan::Kind planRect(const DrawCmd& c, RectPlan& p) const {
        const Vec2 centre = box.toOutput(c.pos);
        const float W = c.w * box.scale, H = c.h * box.scale, fill = std::clamp(c.fill, 0.0f, 1.0f);
        p.x0 = int(std::lround(centre.x - W / 2)), p.x1 = int(std::lround(centre.x + W / 2));
        p.y0 = int(std::lround(centre.y - H / 2));
        const int y1 = int(std::lround(centre.y + H / 2));
        p.w = p.x1 - p.x0, p.h = y1 - p.y0;
        p.cut = p.x0 + int(std::lround(p.w * fill));
        const int w = p.w, h = p.h;
        if (w <= 0 || h <= 0 || p.cut <= p.x0) return RectPlan::None;

        const float half = std::min(w, h) * 0.5f;
        const float radius = std::clamp(c.radius * box.scale, 0.0f, half);
        float outline = std::clamp(c.outlineWidth * box.scale, 0.0f, half);
        if (to8(c.outline.a) == 0) outline = 0;
        Color top = c.color, bottom = c.color2, edge = outline > 0 ? c.outline : Color{0, 0, 0, 0};
        p.top = top;
        p.bottom = bottom;
        p.alpha = std::max({top.a, bottom.a, edge.a});
        if (to8(p.alpha) == 0) return RectPlan::None;
        if (radius < 0.5f && outline == 0 && pack(top) == pack(bottom)) return RectPlan::Fill;
        if (radius < 0.5f && outline == 0 && to8(top.a) == 255 && to8(bottom.a) == 255) return RectPlan::Gradient;

        // Alphas are baked relative to the most opaque part, so a fade reuses the texture.
        top.a /= p.alpha;
        bottom.a /= p.alpha;
        edge.a /= p.alpha;
        p.side = int(std::ceil(radius - 1e-3f)) + 1; // corner piece width
        p.key.w = w <= 2 * p.side ? w : 2 * p.side;
        // A flat fill's rows between its corners are all alike: one of them stands for the rest.
        const bool flat = pack(top) == pack(bottom);
        p.key.h = flat && h > 2 * p.side + 1 ? 2 * p.side + 1 : h;
        p.key.radius4 = int(std::lround(radius * 4));
        p.key.outline4 = int(std::lround(outline * 4));
        p.key.top = pack(top);
        p.key.bottom = pack(bottom);
        p.key.outline = outline > 0 ? pack(edge) : 0;
        p.top = top;
        p.bottom = bottom;
        return RectPlan::Strip;
    }

    void drawRect(const DrawCmd& c) {
        RectPlan p;
        const RectPlan::Kind kind = planRect(c, p);
        if (kind == RectPlan::None) return;
        const int x0 = p.x0, y0 = p.y0, x1 = p.x1, w = p.w, h = p.h, cut = p.cut, side = p.side;
        const Color top = p.top, bottom = p.bottom;
        const float alpha = p.alpha;

        if (kind == RectPlan::Fill) {
            const SDL_Color k = sdlColor(top);
            SDL_SetRenderDrawBlendMode(r, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
            const SDL_Rect dst{x0, y0, cut - x0, h};
            SDL_RenderFillRect(r, &dst);
            return;
        }

        if (kind == RectPlan::Gradient) {
            fillGradient(x0, y0, cut - x0, h, top, bottom); // backdrops: no texture to scale and blend
            return;
        }

        const RectTextures::Key& key = p.key;
        SDL_Texture* t = rects.get(key, frame);
        if (!t) return;
        SDL_SetTextureAlphaMod(t, to8(alpha));

        const bool clip = cut < x1;
        SDL_Rect within = this->clip;
        if (clip) {
            SDL_Rect part{x0, y0, cut - x0, h};
            SDL_IntersectRect(&part, &this->clip, &within);
            SDL_RenderSetClipRect(r, &within);
        }
        // Pieces of the strip: its corner columns and the column between them, by bands of
        // rows (a flat one is kept with a single row between its corner bands). A span of one
        // texel is stretched over the rest of the rect.
        struct Span {
            int src, len, dst, dlen;
        };
        Span cols[3], rows[3];
        int nc = 0, nr = 0;
        if (key.w == w) cols[nc++] = {0, w, x0, w};
        else cols[nc++] = {0, side, x0, side}, cols[nc++] = {side, side, x1 - side, side}, cols[nc++] = {side - 1, 1, x0 + side, w - 2 * side};
        if (key.h == h) rows[nr++] = {0, h, y0, h};
        else rows[nr++] = {0, side, y0, side}, rows[nr++] = {side + 1, side, y0 + h - side, side}, rows[nr++] = {side, 1, y0 + side, h - 2 * side};
        // An opaque middle column can be stretched without blending (much cheaper in software).
        const bool opaque = to8(alpha) == 255 && to8(top.a) == 255 && to8(bottom.a) == 255;
        for (int i = 0; i < nc; ++i) {
            const bool middle = key.w != w && i == 2;
            if (middle && opaque) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            for (int j = 0; j < nr; ++j) copyPiece(t, cols[i], rows[j], within);
            if (middle && opaque) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        if (clip) SDL_RenderSetClipRect(r, &this->clip);
    }

    // One piece of a strip. A stretched one is cut to the clip first: SDL clipping a stretched
    // copy scales the source with it, and one texel scaled down to nothing draws nothing.
    template <class Span> void copyPiece(SDL_Texture* t, const Span& x, const Span& y, const SDL_Rect& within) {
        if (x.len == x.dlen && y.len == y.dlen) {
            const SDL_Rect src{x.src, y.src, x.len, y.len}, dst{x.dst, y.dst, x.dlen, y.dlen};
            SDL_RenderCopy(r, t, &src, &dst);
            return;
        }
        SDL_Rect dst{x.dst, y.dst, x.dlen, y.dlen};
        if (!SDL_IntersectRect(&dst, &within, &dst)) return;
        const SDL_Rect src{x.len == x.dlen ? x.src + dst.x - x.dst : x.src, y.len == y.dlen ? y.src + dst.y - y.dst : y.src,
                           x.len == x.dlen ? dst.w : x.len, y.len == y.dlen ? dst.h : y.len};
        SDL_RenderCopy(r, t, &src, &dst);
    }

    // An opaque vertical gradient as one plain fill per run of rows of the same colour, which
    // in software is far cheaper than stretching a strip texture over it.
    void fillGradient(int x, int y, int w, int h, Color top, Color bottom) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        bands.clear();
        SDL_Color last{};
        // Only the rows inside the clip: a partial repaint passes here once per changed box.
        const int from = std::clamp(clip.y - y, 0, h), to = std::clamp(clip.y + clip.h - y, from, h);
        for (int row = from; row < to; ++row) {
            const float t = h > 1 ? (row + 0.5f) / h : 0.0f;
            const SDL_Color k = sdlColor({lerp(top.r, bottom.r, t), lerp(top.g, bottom.g, t), lerp(top.b, bottom.b, t), 1});
            if (!bands.empty() && k.r == last.r && k.g == last.g && k.b == last.b) {
                ++bands.back().h;
                continue;
            }
            if (!bands.empty()) {
                SDL_SetRenderDrawColor(r, last.r, last.g, last.b, 255);
                SDL_RenderFillRect(r, &bands.back());
            }
            bands.push_back({x, y + row, w, 1});
            last = k;
        }
        if (!bands.empty()) {
            SDL_SetRenderDrawColor(r, last.r, last.g, last.b, 255);
            SDL_RenderFillRect(r, &bands.back());
        }
    }

    // A label's texture and where it goes; null when nothing shows.
    SDL_Texture* textPlace(const DrawCmd& c, SDL_Rect& dst) {
        if (!c.text || c.text->empty() || to8(c.color.a) == 0) return nullptr;
        const int px = int(std::lround(c.textSize * box.scale));
        if (px < 1) return nullptr;
        const int wrap = c.w > 0 ? int(c.w * box.scale) : 0;
        const TextTextures::Entry& e = texts.get(*c.text, c.font, px, wrap, c.align, frame);
        if (!e.texture) return nullptr;
        const Vec2 centre = box.toOutput(c.pos);
        const float left = centre.x - c.w * box.scale / 2;
        const float x = c.align == TextAlign::Left    ? left
                        : c.align == TextAlign::Right ? left + c.w * box.scale - e.w
                                                      : centre.x - e.w / 2.0f;
        dst = {int(std::lround(x)), int(std::lround(centre.y - e.h / 2.0f)), e.w, e.h};
        return e.texture;
    }

    void drawText(const DrawCmd& c) {
        SDL_Rect dst{};
        SDL_Texture* t = textPlace(c, dst);
        if (!t) return;
        tint(t, c.color);
        SDL_RenderCopy(r, t, nullptr, &dst);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* target, std::shared_ptr<FontLibrary> fonts)
    : impl_(std::make_unique<Impl>(target, fonts ? std::move(fonts) : std::make_shared<FontLibrary>())) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::draw(const DrawList& frame) { impl_->draw(frame); }
void SdlRenderer::setRetained(bool keepsPixels) {
    impl_->retained = keepsPixels;
    impl_->valid = false;
}
void SdlRenderer::invalidate() { impl_->valid = false; }
void SdlRenderer::setBandedLines(bool banded) { impl_->bandedLines = banded; }
const Letterbox& SdlRenderer::letterbox() const { return impl_->box; }
Vec2 SdlRenderer::emojiPixelSize() { return {float(SpriteTextures::kEmojiWidth), float(SpriteTextures::kEmojiHeight)}; }
size_t SdlRenderer::cachedTextCount() const { return impl_->texts.size(); }
size_t SdlRenderer::cachedRectCount() const { return impl_->rects.size(); }

} // namespace pl
