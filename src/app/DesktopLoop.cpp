// The desktop game loop: a window, real input and sound, until the player closes it.
// Focus changes reach the game as app pause / resume through the world's step; closing the
// window runs the app-quit hooks as the session ends.
//
// PAIRLINE_FRAMES=N (for benchmarks) exits after the N-th presented frame and prints
// "FIRSTFRAME <unix time>" and "INPROC ... cpu_ms_per_frame=..." on standard error.
#include "DesktopLoop.hpp"

#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include "content/SoundSynth.hpp"
#include "platform/system/Log.hpp"
#include "platform/sdl/ComposeTableSkip.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlStorePage.hpp"
#include "ProcessStamp.hpp"
#include "WindowPlacement.hpp"

namespace app {
namespace {

using Stamp = app::ProcessStamp;

double unixNow() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The first free "screenshot-N.png" in dir.
std::string nextScreenshotPath(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int n = 1;; ++n) {
        fs::path p = fs::path(dir) / ("screenshot-" + std::to_string(n) + ".png");
        if (!fs::exists(p, ec)) return p.string();
    }
}

} // namespace

int runDesktop(const GameSession::Config& config) {
    long frameLimit = 0;
    if (const char* env = std::getenv("PAIRLINE_FRAMES"); env && *env) frameLimit = std::strtol(env, nullptr, 10);

#ifdef __GLIBC__
    // Tunes always get their own mapping, so letting one go returns its memory (glibc's sliding
    // threshold would keep it in the heap for good); the heap keeps a little slack at its top so
    // a buffer freed and made again (a file read at start-up) is not mapped anew each time.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
#endif
    content::SoundSynth sounds; // outlives the backend, which makes its clips
    pl::SdlBackend::Options options;
    options.sounds = &sounds;
    const std::string placementFile = WindowPlacement::defaultPath();
    if (WindowPlacement saved; WindowPlacement::load(placementFile, saved)) {
        if (saved.width > 0) {
            options.width = saved.width;
            options.height = saved.height;
            options.remembered = true;
        }
        options.hasPosition = saved.hasPosition;
        options.x = saved.x;
        options.y = saved.y;
        options.fullscreen = saved.fullscreen;
    }
    pl::ComposeTableSkip composeTable; // before the worker below: it changes the environment
    // The save is opened and the scene read and built while the window opens, which mostly
    // waits on the display server; the session is only handed over, never shared.
    auto built = std::async(std::launch::async, [&config] { return std::make_unique<GameSession>(config); });
    pl::SdlBackend backend(options);
    if (!backend.ok()) {
        std::cerr << "pairline: " << backend.error() << " (try --headless)\n";
        return 1;
    }
    pl::SdlStorePage storePage; // outlives the session; the settings panel opens the store page with it
    const std::unique_ptr<GameSession> made = built.get();
    composeTable.release(); // the window's input method is open and the worker is done
    GameSession& session = *made;
    if (!session.start(backend)) {
        std::cerr << "pairline: " << session.error() << "\n";
        return 1;
    }
    session.world().provide<pl::StorePage>(&storePage);
    const std::string shots = config.dataDir.empty() ? std::string(".") : config.dataDir;
    long presented = 0;
    Stamp first;
    while (session.frame()) {
        ++presented;
        if (frameLimit > 0 && presented == 1) {
            first = Stamp::now();
            std::fprintf(stderr, "FIRSTFRAME %.6f\n", unixNow());
        }
        if (backend.takeScreenshotRequest()) {
            const std::string path = nextScreenshotPath(shots);
            if (backend.screenshot(session.world().drawList(), path)) std::cerr << "pairline: screenshot saved to " << path << "\n";
            else std::cerr << "pairline: the screenshot could not be saved to " << path << "\n";
        }
        if (frameLimit > 0 && presented >= frameLimit) break;
    }
    WindowPlacement now;
    backend.windowedFrame(now.x, now.y, now.width, now.height);
    now.hasPosition = true;
    now.fullscreen = backend.fullscreen();
    if (now.width > 0 && !now.save(placementFile)) pl::Log::info("the window's place could not be saved");
    if (frameLimit > 1 && presented > 1) {
        const Stamp last = Stamp::now();
        const long n = presented - 1;
        std::fprintf(stderr, "INPROC pairline-%s frames=%ld wall_ms_per_frame=%.4f cpu_ms_per_frame=%.4f fps=%.1f\n",
                     backend.rendererName().c_str(), n, (last.wall - first.wall) * 1e3 / n,
                     (last.cpu - first.cpu) * 1e3 / n, n / (last.wall - first.wall));
    }
    return 0;
}

} // namespace app
