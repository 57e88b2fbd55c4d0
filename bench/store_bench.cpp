// Benchmarks for the save store: the start-up cost of opening it and reading a typical
// profile (target well under 5 ms), and the cost of one durable write.
#include "platform/store/KeyValueStore.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using pl::KeyValueStore;

// A scratch folder that removes itself; one per benchmark so runs never share a file.
struct ScratchDir {
    fs::path dir;
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "pairline-store-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file() const { return (dir / "progress.db").string(); }
};

void BM_OpenAndRead30(benchmark::State& state) {
    ScratchDir scratch;
    const std::string path = scratch.file();
    {
        auto store = KeyValueStore::open(path);
        for (int i = 0; i < 10; ++i) {
            store->setInt("int" + std::to_string(i), i * 1000);
            store->setFloat("float" + std::to_string(i), i * 0.25f);
            store->setString("text" + std::to_string(i), "level-" + std::to_string(i));
        }
    }
    for (auto _ : state) {
        auto store = KeyValueStore::open(path);
        for (int i = 0; i < 10; ++i) {
            benchmark::DoNotOptimize(store->getInt("int" + std::to_string(i)));
            benchmark::DoNotOptimize(store->getFloat("float" + std::to_string(i)));
            benchmark::DoNotOptimize(store->getString("text" + std::to_string(i)));
        }
    }
}
BENCHMARK(BM_OpenAndRead30)->Unit(benchmark::kMillisecond);

// Each call waits for the disk to confirm the write, so this measures fsync on this machine.
void BM_SetInt(benchmark::State& state) {
    ScratchDir scratch;
    auto store = KeyValueStore::open(scratch.file());
    int i = 0;
    for (auto _ : state) {
        if (!store->setInt("score", ++i)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
