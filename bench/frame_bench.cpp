// The engine's steady-state frame: 2,000 objects, 500 running tweens and 200 timed
// sequences. Reports time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/scene/World.hpp"

namespace {
// Counts heap allocations program-wide by replacing the global new and delete, then steps a world
// filled with a fixed mix of sprites, lines, spinners, coroutines and endless tweens. The
// benchmark builds that world, warms it up, reads the count, and reads it again after the timed
// loop. The growth divided by the frames is the reported figure, so anything else that calls this
// operator new in between is counted too.
std::atomic<long long> gAllocs{0};
}

void* operator new(std::size_t n) {
    ++gAllocs;
    // A zero-byte request asks for one byte, because malloc(0) may return null and would then be
    // taken for exhausted memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Ticker : pl::Component {
    int ticks = 0;
    pl::Task loop() {
        for (;;) {
            // At 1/60 s a step this wait spans about 15 frames, and the nextFrame below adds one
            // more.
            co_await pl::seconds(0.25);
            ++ticks;
            co_await pl::nextFrame();
        }
    }
    void Start() override { StartCoroutine(loop()); }
};

struct Spinner : pl::Component {
    void Update() override { gameObject()->localEuler.z += 1.0f; }
};

void buildScene(pl::World& w) {
    auto* root = w.create("root");
    for (int i = 0; i < 2000; ++i) {
        auto* o = w.create("o", root);
        o->localPosition = {static_cast<float>(i % 40) * 0.2f - 4, static_cast<float>(i / 40) * 0.2f - 5, 0};
        if (i % 4 == 0) o->addComponent<pl::SpriteRenderer>()->sprite = "@circle";
        if (i % 10 == 1) o->addComponent<Spinner>();
        if (i < 200) o->addComponent<Ticker>();
        if (i % 4 == 2) {
            auto* l = o->addComponent<pl::LineRenderer>();
            l->points[1] = {1, 1, 0};
        }
        // Legs last 1.0 to 1.6 s and repeat without end, so the tween load does not fall during
        // the run.
        if (i < 500)
            w.tweens().scale(o, {1.2f, 1.2f, 1}, 1.0f + (i % 7) * 0.1f).setLoops(-1, pl::LoopType::Yoyo);
    }
    w.load();
}

void BM_FrameLoop(benchmark::State& state) {
    pl::World w;
    buildScene(w);
    pl::InputSample in;
    for (int i = 0; i < 120; ++i) w.step(in, 1.0 / 60); // reach the steady state
    // Read after the warm-up, so building the scene and the first 120 steps stay out of the
    // average.
    long long before = gAllocs.load();
    long long frames = 0;
    for (auto _ : state) {
        w.step(in, 1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocs.load() - before) / static_cast<double>(frames));
    state.counters["draw_cmds"] = static_cast<double>(w.drawList().cmds.size());
    state.counters["tweens"] = w.tweens().running();
    state.counters["sequences"] = static_cast<double>(w.scheduler().runningSequences());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
