// A busy gameplay frame in the real window through the whole engine: a three-column board of
// 12 pictures pulsing on tweens, 8 lines (one following a dragged pointer), a particle burst
// and a label, presented every frame. Same output format as the SDL yardsticks:
//   FRAMES=N   exit after the N-th present (default 600)
//   SCREENSHOT=FILE.png   write the last frame as the window shows it
// prints "FIRSTFRAME <unix time>" and "INPROC ... cpu_ms_per_frame=... fps=..." on stderr.
// Run it under a display with the software renderer as the game picks it: no GPU, XShm.
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Canvas.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/scene/World.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "app/ProcessStamp.hpp"

namespace {

using Stamp = app::ProcessStamp;

const char* kPictures[12] = {"\U0001F436", "\U0001F9B4", "\U0001F431", "\U0001F41F", "\U0001F42E", "\U0001F95B",
                             "\U0001F41D", "\U0001F36F", "\U0001F430", "\U0001F955", "\U0001F42D", "\U0001F9C0"};
constexpr int kLines[7][2] = {{0, 1}, {1, 4}, {2, 5}, {6, 9}, {7, 11}, {3, 10}, {4, 8}};

// Screen layout of the yardstick (540 x 960 window) in world units of the 10-unit camera.
pl::Vec3 cell(int i) {
    const float sx = 2 * (90.0f + 180.0f * (i % 3)), sy = 2 * (210.0f + 190.0f * (i / 3));
    return {(sx - pl::kLogicalWidth / 2.0f) / 192.0f, (pl::kLogicalHeight / 2.0f - sy) / 192.0f, 0};
}

} // namespace

int main() {
    const char* fe = std::getenv("FRAMES");
    const int frames = fe ? std::atoi(fe) : 600;
    pl::SdlBackend::Options options;
    options.audio = false;
    options.pace = false; // as the yardstick: no frame cap
    pl::SdlBackend backend(options);
    if (!backend.ok()) {
        std::fprintf(stderr, "%s\n", backend.error().c_str());
        return 1;
    }
    std::fprintf(stderr, "renderer=%s\n", backend.rendererName().c_str());

    pl::World world(nullptr, nullptr, 1);
    world.camera().orthographicSize = 5;
    auto* board = world.create("board");
    for (int i = 0; i < 12; ++i) {
        auto* item = world.create("item", board);
        item->localPosition = cell(i);
        item->localScale = {1.12f, 1.12f, 1};
        item->addComponent<pl::SpriteRenderer>()->sprite = kPictures[i];
        world.tweens().scale(item, {1.28f, 1.28f, 1}, 1.0f + 0.1f * i).setLoops(-1, pl::LoopType::Yoyo);
    }
    pl::LineRenderer* lines[8];
    for (int i = 0; i < 8; ++i) {
        auto* l = world.create("line", board)->addComponent<pl::LineRenderer>();
        l->width = 0.08f;
        l->color = pl::Color::rgb(0xffc800);
        if (i < 7) l->points[0] = cell(kLines[i][0]), l->points[1] = cell(kLines[i][1]);
        lines[i] = l;
    }
    auto* fx = world.create("burst", board)->addComponent<pl::ParticleSystem>();
    fx->gameObject()->localPosition = {0, 0, 0};
    fx->palette = {pl::Color::rgb(0xffc800), pl::Color::rgb(0xff5e7e), pl::Color::rgb(0x5ec8ff)};
    auto* canvas = world.create("Canvas");
    canvas->addComponent<pl::Canvas>();
    auto* label = world.create("label", canvas)->addComponent<pl::Text>();
    label->text = "Pairs left: 6";
    label->fontSize = 72;
    label->size = {600, 100};
    label->align = pl::TextAlign::Left;
    label->gameObject()->localPosition = {-540 + 40 + 300, 960 - 60 - 50, 0};
    world.load();

    Stamp first{};
    pl::InputSample in;
    for (int f = 0; f < frames; ++f) {
        if (backend.poll().quit) break;
        // The player drags the eighth line from picture 9 round in a slow circle.
        const double t = f / 60.0;
        const pl::Vec3 from = cell(9);
        const pl::Vec3 to{from.x + 1.5f * float(std::cos(t)), from.y + 1.5f * float(std::sin(t)), 0};
        in.pointerDown = true;
        in.pressedThisFrame = f == 0;
        in.pointer = world.camera().worldToScreen(to);
        lines[7]->points[0] = from;
        lines[7]->points[1] = world.camera().screenToWorld(world.input().mousePosition());
        if (f % 90 == 0) fx->Play();
        world.step(in, 1.0 / 60);
        backend.present(world.drawList());
        if (f == 0) {
            first = Stamp::now();
            timespec ts;
            clock_gettime(CLOCK_REALTIME, &ts);
            std::fprintf(stderr, "FIRSTFRAME %.6f\n", ts.tv_sec + ts.tv_nsec * 1e-9);
        }
    }
    const Stamp last = Stamp::now();
    if (frames > 1) {
        const int n = frames - 1;
        std::fprintf(stderr, "INPROC busy-frame-%s frames=%d wall_ms_per_frame=%.4f cpu_ms_per_frame=%.4f fps=%.1f\n",
                     backend.rendererName().c_str(), n, (last.wall - first.wall) * 1e3 / n,
                     (last.cpu - first.cpu) * 1e3 / n, n / (last.wall - first.wall));
    }
    if (const char* shot = std::getenv("SCREENSHOT")) backend.screenshot(world.drawList(), shot);
    return 0;
}
