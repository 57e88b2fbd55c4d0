// The icon: the dog and its bone on two cards, joined by the board's yellow line, on the
// purple of the game's buttons.
#include "AppIcon.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/Theme.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/OffscreenCanvas.hpp"
#include "platform/sdl/PngWriter.hpp"

namespace app {
namespace {

using namespace content::theme;
using pl::DrawCmd;
using pl::DrawKind;

// Builds the icon as a draw list, renders it to pixels with transparency, and saves it as PNG
// files. The renderer gives opaque pictures, so render draws the same art over black and over
// white, cuts out the middle square, and works out each pixel's cover from the difference between
// the two. It then averages blocks of pixels down to the wanted size. writeHicolor repeats this
// for each size on one shared canvas; a failed drawing comes back as an empty vector, which it
// turns into an error.
constexpr float kCx = pl::kLogicalWidth / 2.0f, kCy = pl::kLogicalHeight / 2.0f;
constexpr int kSide = pl::kLogicalWidth; // the square the art fills
const std::string kDisc = "@circle", kRing = "@ring", kDog = "🐶", kBone = "🦴";

DrawCmd sprite(const std::string& name, pl::Vec2 at, float size, pl::Color tint = pl::Color::white()) {
    DrawCmd c;
    c.kind = DrawKind::Sprite;
    // The command keeps only a pointer to the name, so the string must outlive the draw list; the
    // constants above do.
    c.text = &name;
    c.pos = at;
    c.w = c.h = size;
    c.color = tint;
    return c;
}

} // namespace

pl::DrawList AppIcon::art(pl::Color backdrop) {
    pl::DrawList list;
    list.clear = backdrop;
    DrawCmd body;
    body.kind = DrawKind::Rect;
    body.pos = {kCx, kCy};
    // On the 1080 px square this leaves (1080 - 1000) / 2 = 40 px on each side, enough room for
    // the outline.
    body.w = body.h = 1000;
    body.radius = 230;
    body.color = kPurpleTop;
    body.color2 = kPurpleBottom;
    body.outline = kWhite;
    body.outlineWidth = 26;
    list.cmds.push_back(body);
    const pl::Vec2 a{kCx - 215, kCy - 215}, b{kCx + 215, kCy + 215};
    DrawCmd join;
    join.kind = DrawKind::Line;
    join.pos = a;
    join.pos2 = b;
    join.w = 70;
    join.color = kLine;
    // Added before the cards, so that they cover the ends of the line.
    list.cmds.push_back(join);
    for (auto [at, picture] : {std::pair{a, &kDog}, {b, &kBone}}) {
        // Ring, disc and picture go from back to front; the disc is 40 px smaller, which leaves a
        // 20 px yellow edge.
        list.cmds.push_back(sprite(kRing, at, 440, kLine));
        list.cmds.push_back(sprite(kDisc, at, 400, kCard));
        list.cmds.push_back(sprite(*picture, at, 270));
    }
    return list;
}

std::vector<uint32_t> AppIcon::render(pl::OffscreenCanvas& canvas, int size) {
    auto grab = [&](pl::Color backdrop) {
        std::vector<uint32_t> px;
        SDL_Surface* s = canvas.render(art(backdrop), pl::kLogicalWidth, pl::kLogicalHeight);
        if (!s) return px;
        // The square is centred vertically: on a screen 1920 px high it starts at row 960 - 540 =
        // 420.
        const int top = int(kCy) - kSide / 2;
        px.resize(size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + s->pitch * (top + y)),
                        kSide, px.data() + size_t(y) * kSide);
        return px;
    };
    const std::vector<uint32_t> onBlack = grab({0, 0, 0, 1}), onWhite = grab({1, 1, 1, 1});
    // A negative size must stop here, since converting it to size_t below would ask for a huge
    // buffer.
    if (onBlack.empty() || onWhite.empty() || size <= 0) return {};
    std::vector<uint32_t> out(size_t(size) * size);
    auto ch = [](uint32_t p, int shift) { return double((p >> shift) & 0xff); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Over black a pixel is its colour times its cover; white shows how much shines through.
            const int x0 = x * kSide / size, x1 = std::max(x0 + 1, (x + 1) * kSide / size);
            // Neighbouring blocks share their edges, so no source pixel is skipped: at size 16 the
            // first two cover 0 to 67 and 67 to 135. The max keeps one pixel per block if size
            // exceeds kSide.
            const int y0 = y * kSide / size, y1 = std::max(y0 + 1, (y + 1) * kSide / size);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t k = onBlack[size_t(sy) * kSide + sx], w = onWhite[size_t(sy) * kSide + sx];
                    double through = 0;
                    for (int i = 0; i < 3; ++i) {
                        sum[i] += ch(k, 16 - 8 * i);
                        through += ch(w, 16 - 8 * i) - ch(k, 16 - 8 * i);
                    }
                    // An opaque pixel looks the same on both, so through is 0 and the cover 255;
                    // an empty one differs by 255 in each channel, 765 / 3 = 255, and the cover is
                    // 0.
                    sum[3] += std::clamp(255.0 - through / 3, 0.0, 255.0);
                }
            const double n = double((x1 - x0) * (y1 - y0));
            const double alpha = sum[3] / n;
            uint32_t p = uint32_t(std::lround(alpha)) << 24;
            for (int i = 0; i < 3; ++i) {
                // The sums over black are already scaled by cover, so dividing restores the plain
                // colour: an average of 100 at alpha 127.5 gives 200. Zero alpha would divide by
                // zero, so it gives black.
                const double c = alpha > 0 ? std::clamp(sum[i] / n * 255.0 / alpha, 0.0, 255.0) : 0;
                p |= uint32_t(std::lround(c)) << (16 - 8 * i);
            }
            out[size_t(y) * size + x] = p;
        }
    return out;
}

bool AppIcon::writeHicolor(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    pl::OffscreenCanvas canvas(std::make_shared<pl::FontLibrary>());
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        const fs::path folder = fs::path(dir) / (n + "x" + n) / "apps";
        std::error_code ec;
        // The error code is not read here; if the folder is missing, the write below fails and
        // reports the path.
        fs::create_directories(folder, ec);
        const std::vector<uint32_t> px = render(canvas, size);
        const fs::path file = folder / (std::string(kName) + ".png");
        if (px.empty() || !pl::PngWriter::write(file.string(), size, size, px.data(), size * 4, true)) {
            error = "the icon could not be written to " + file.string();
            return false;
        }
    }
    return true;
}

} // namespace app
