// A busy gameplay frame of the real game in the real window: the authored scene is built and
// loaded, the pointer walks from the lobby into a three-column level of 12 pictures (4 rows),
// joins seven pairs and keeps dragging the eighth line in a slow circle while a particle burst
// plays every 1.5 s; the board's own tweens (item zoom, panel) run as the game runs them.
// Same output as the SDL yardsticks, measured over the dragging frames only:
//   FRAMES=N   dragging frames to measure (default 600)
//   SCREENSHOT=FILE.png   write the last frame as the window shows it
// prints "FIRSTFRAME <unix time>" and "INPROC ... cpu_ms_per_frame=... fps=..." on stderr.
// Run it under a display with the software renderer as the game picks it: no GPU, XShm.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/GameManager1.hpp"
#include "board/eventPrefabItem.hpp"
#include "content/LevelValidator.hpp"
#include "content/SceneBuilder.hpp"
#include "flow/loadLevels.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/UIElement.hpp"
#include "platform/scene/World.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "app/ProcessStamp.hpp"

namespace {

using Stamp = app::ProcessStamp;

// The first authored level of three columns of four pictures, by its place in play order.
int busyLevel() {
    std::vector<pl::LevelError> errors;
    const pl::LevelSet set = pl::loadLevelSet(std::string(PAIRLINE_SOURCE_ASSETS) + "/levels", errors);
    for (size_t i = 0; i < set.levels.size(); ++i) {
        const pl::LevelEntry& e = set.levels[i];
        if (e.kind == pl::LevelKind::Normal && e.normal.countColumn == 3 && e.normal.columns.size() == 3 &&
            e.normal.columns[0].items.size() == 4)
            return int(i);
    }
    return -1;
}

struct Player {
    pl::World& world;
    pl::SdlBackend& backend;
    pl::InputSample in;
    void frame() {
        backend.poll();
        world.step(in, 1.0 / 60);
        backend.present(world.drawList());
        in.pressedThisFrame = in.releasedThisFrame = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(pl::Vec2 at) {
        in.pointer = at;
        in.pointerDown = in.pressedThisFrame = true;
        frame();
    }
    void moveTo(pl::Vec2 to, int steps) {
        const pl::Vec2 from = in.pointer;
        for (int i = 1; i <= steps; ++i) {
            in.pointer = from + (to - from) * (float(i) / steps);
            frame();
        }
    }
    void release() {
        in.pointerDown = false;
        in.releasedThisFrame = true;
        frame();
    }
    // Drags from one picture to another along the gap between their columns, so the line
    // passes over no other picture on its way.
    void stroke(pl::Vec2 from, pl::Vec2 to) {
        const float gap = (from.x + to.x) / 2;
        press(from);
        moveTo({gap, from.y}, 4);
        moveTo({gap, to.y}, 8);
        moveTo(to, 4);
        release();
        frames(20); // the picked items settle before the next stroke
    }
    bool tap(const std::string& path) {
        pl::GameObject* o = world.find(path);
        auto* ui = o ? o->getComponent<pl::UIElement>() : nullptr;
        if (!ui || !o->activeInHierarchy()) return false;
        press(ui->screenRect().center);
        release();
        return true;
    }
};

} // namespace

int main() {
    const char* fe = std::getenv("FRAMES");
    const int frames = fe ? std::max(2, std::atoi(fe)) : 600;
    pl::SdlBackend::Options options;
    options.audio = false;
    options.pace = false; // as the yardstick: no frame cap
    pl::SdlBackend backend(options);
    if (!backend.ok()) {
        std::fprintf(stderr, "%s\n", backend.error().c_str());
        return 1;
    }
    std::fprintf(stderr, "renderer=%s\n", backend.rendererName().c_str());

    const int busy = busyLevel();
    if (busy < 0) {
        std::fprintf(stderr, "no level of three columns of four pictures\n");
        return 1;
    }
    auto store = pl::KeyValueStore::openInMemory();
    store->setInt("levelPlayer", busy);
    store->setInt("countHint", 3);
    pl::World world(store.get(), nullptr, 1);
    world.clock().fix({2026, 3, 14, 10, 0, 0});
    std::string error;
    if (!content::buildScene(world, PAIRLINE_SOURCE_ASSETS, error)) {
        std::fprintf(stderr, "scene: %s\n", error.c_str());
        return 1;
    }
    world.load();
    Player player{world, backend, {}};
    player.frames(30);
    player.tap("Canvas/panelMenuDaily/btnBack"); // the daily calendar opens by itself
    player.frames(30);
    if (!player.tap("Canvas/panelLobby/btnPlay")) {
        std::fprintf(stderr, "no Play button in the lobby\n");
        return 1;
    }
    player.frames(150); // the columns are dealt in

    loadLevels* loader = loadLevels::instanceLoadlevel;
    pl::GameObject* level = loader ? loader->currentLevel() : nullptr;
    std::vector<eventPrefabItem*> items;
    if (level) level->getComponentsInChildren<eventPrefabItem>(items);
    if (items.size() != 12) {
        std::fprintf(stderr, "expected a board of 12 pictures, found %zu\n", items.size());
        return 1;
    }
    auto at = [&](int column, int id) {
        for (eventPrefabItem* e : items)
            if (e->indexColumn == column && e->idCouple == id) return world.camera().worldToScreen(e->gameObject()->position());
        return pl::Vec2{};
    };
    // Seven right pairs: every middle picture to its partners on both sides but one.
    GameManager1* game = GameManager1::instanceGameManager1;
    auto join = [&](pl::Vec2 a, pl::Vec2 b) {
        const size_t before = game->arrAllCouple.size();
        for (int attempt = 0; attempt < 3 && game->arrAllCouple.size() == before; ++attempt) {
            if (attempt > 0) { // a line left pending: tap between the pictures and draw again
                player.press({348, 605});
                player.release();
                player.frames(20);
            }
            player.stroke(a, b);
        }
    };
    for (int id = 1; id <= 4; ++id) {
        join(at(1, id), at(2, id));
        if (id < 4) join(at(3, id), at(2, id));
    }
    // The eighth line, from the last middle picture, follows the pointer round a small
    // circle in the gap between four pictures (touching none, so the board is never full).
    const pl::Vec2 from = at(2, 4);
    float rowGap = 1e9f; // half the distance between neighbouring rows
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b) rowGap = std::min(rowGap, std::fabs(at(1, a).y - at(1, b).y) / 2);
    const pl::Vec2 hub{(at(3, 4).x + from.x) / 2, from.y < pl::kLogicalHeight / 2.0f ? from.y + rowGap : from.y - rowGap};
    player.press(from);
    player.moveTo({hub.x, from.y}, 4);
    player.moveTo(hub + pl::Vec2{60, 0}, 8);
    Stamp first{};
    for (int f = 0; f < frames; ++f) {
        const double t = f / 60.0;
        player.in.pointer = hub + pl::Vec2{float(60 * std::cos(t)), float(60 * std::sin(t))};
        if (f % 90 == 0 && loader->particleWin) loader->particleWin->Play();
        player.frame();
        if (f == 0) {
            first = Stamp::now();
            timespec ts;
            clock_gettime(CLOCK_REALTIME, &ts);
            std::fprintf(stderr, "FIRSTFRAME %.6f\n", ts.tv_sec + ts.tv_nsec * 1e-9);
        }
    }
    const Stamp last = Stamp::now();
    const int n = frames - 1;
    std::fprintf(stderr, "INPROC busy-board-%s frames=%d wall_ms_per_frame=%.4f cpu_ms_per_frame=%.4f fps=%.1f\n",
                 backend.rendererName().c_str(), n, (last.wall - first.wall) * 1e3 / n,
                 (last.cpu - first.cpu) * 1e3 / n, n / (last.wall - first.wall));
    size_t lines = 0, sprites = 0;
    for (const pl::DrawCmd& c : world.drawList().cmds) {
        lines += c.kind == pl::DrawKind::Line;
        sprites += c.kind == pl::DrawKind::Sprite;
    }
    std::fprintf(stderr, "board: %zu pictures, %zu couples; last frame drew %zu lines and %zu sprites\n", items.size(),
                 game->arrAllCouple.size(), lines, sprites);
    if (const char* shot = std::getenv("SCREENSHOT")) backend.screenshot(world.drawList(), shot);
    return 0;
}
