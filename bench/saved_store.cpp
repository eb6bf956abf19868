// The saved store's costs: a warm read (the HUD reads two counts every frame; the target is at
// most 2 µs) and a set, which is written and committed to the file at once.
//   build/bench/saved_store [folder]
// The folder (default: a new one under the system's temporary folder) decides the disk that the
// set's commit waits for.

#include "engine/io/saved_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SavedStore;

std::string& benchFolder() {
    static std::string folder;
    return folder;
}

// A store filled like a player's after some weeks of play.
void fill(SavedStore& store) {
    store.setInt("moneyCount", 1234);
    store.setInt("bolus", 3);
    store.setInt("defense", 2);
    store.setInt("taskIndex", 9);
    store.setBool("isMusicOn", true);
    store.setBool("isSoundOn", true);
    for (int i = 0; i < 24; ++i) {
        store.setBool("isTask" + std::to_string(i) + "Done", i < 8);
    }
}

void BM_SavedStoreWarmGetInt(benchmark::State& state) {
    SavedStore store;
    store.open(benchFolder());
    fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt("bolus"));
        benchmark::DoNotOptimize(store.getInt("defense"));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_SavedStoreWarmGetBool(benchmark::State& state) {
    SavedStore store;
    store.open(benchFolder());
    fill(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getBool("isSoundOn", true));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SavedStoreSetInt(benchmark::State& state) {
    SavedStore store;
    store.open(benchFolder());
    fill(store);
    int value = 0;
    for (auto _ : state) {
        store.setInt("moneyCount", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SavedStoreOpen(benchmark::State& state) {
    {
        SavedStore store;
        store.open(benchFolder());
        fill(store);
    }
    for (auto _ : state) {
        SavedStore store;
        store.open(benchFolder());
        benchmark::DoNotOptimize(store.getInt("moneyCount"));
    }
}

BENCHMARK(BM_SavedStoreWarmGetInt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SavedStoreWarmGetBool)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SavedStoreSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedStoreOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bool madeFolder = false;
    if (argc > 1) {
        benchFolder() = argv[1];
    } else {
        std::string pattern = (fs::temp_directory_path() / "jade-bench-XXXXXX").string();
        benchFolder() = ::mkdtemp(pattern.data());
        madeFolder = true;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (madeFolder) {
        fs::remove_all(benchFolder());
    }
    return 0;
}
