// The content's start-up cost both ways: every file of assets/ read and checked (the desktop)
// against the snapshot of the same content read back (the browser).
#include <benchmark/benchmark.h>

#include <string>

#include "content/ContentSnapshot.hpp"
#include "content/GameData.hpp"

namespace {

void BM_LoadAndCheckFiles(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto data = content::loadCheckedGameData(PAIRLINE_SOURCE_ASSETS, error);
        if (!data) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadAndCheckFiles)->Unit(benchmark::kMillisecond);

void BM_ReadSnapshot(benchmark::State& state) {
    std::string error;
    const auto files = content::loadCheckedGameData(PAIRLINE_SOURCE_ASSETS, error);
    if (!files) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string bytes = content::writeContentSnapshot(*files);
    for (auto _ : state) {
        auto data = content::readContentSnapshot(bytes, "pairline.snapshot", error);
        if (!data) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
