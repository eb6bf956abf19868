// How long a map segment takes to load, against pugixml's bare parse of the same bytes, and what a
// second request for it costs once the template is kept.
//   build/bench/tmx_load
// Counters: "vs_pugixml" (BM_TmxParse) is our parse of bytes already in memory, as a warm file
// cache leaves them, over pugixml's parse of the same bytes: the target is at most 2.
// "vs_pugixml_file" (BM_TmxFirstLoad) is a first load that also finds and reads the file, over
// pugixml reading and parsing the same file. "vs_first_load" is a cached request over a first
// load from the file (at most 0.1).

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_cache.h"
#include "engine/tilemap/tmx_template.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <string>

namespace {

using engine::Bytes;
using engine::ResourcePaths;
using engine::TmxCache;
using engine::TmxTemplate;
using Clock = std::chrono::steady_clock;

// Repetitions of a reference measurement taken inside each benchmark, so the ratio compares two
// things measured in one run on one warm machine. More repetitions steady the ratio.
constexpr int kReferenceRuns = 2000;

void useFixtures() {
    ResourcePaths::shared().reset();
    ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/tmx");
}

Bytes bytesOf(const char* name) {
    useFixtures();
    return ResourcePaths::shared().readFile(name).value_or(Bytes{});
}

template <class Work> double secondsPerRun(Work&& work, int runs = kReferenceRuns) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        work();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

double pugixmlParse(const Bytes& bytes) {
    return secondsPerRun([&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    });
}

double pugixmlLoadFile(const std::string& path) {
    return secondsPerRun([&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str()));
    });
}

void BM_PugixmlBareParse(benchmark::State& state, const char* name) {
    const Bytes bytes = bytesOf(name);
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    }
}

void BM_TmxParse(benchmark::State& state, const char* name) {
    const Bytes bytes = bytesOf(name);
    const double reference = pugixmlParse(bytes);
    const auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TmxTemplate::parse(bytes, name, name));
    }
    const double ours =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["vs_pugixml"] = ours / reference;
}

// A first load: find the file, read it (warm in the system's file cache) and parse it. Its
// reference reads the file too, so the ratio compares like with like.
void BM_TmxFirstLoad(benchmark::State& state, const char* name) {
    useFixtures();
    const double reference = pugixmlLoadFile(ResourcePaths::shared().fullPathFor(name));
    const auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TmxTemplate::load(name));
    }
    const double ours =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["vs_pugixml_file"] = ours / reference;
}

void BM_TmxCachedAgain(benchmark::State& state, const char* name) {
    useFixtures();
    TmxCache& cache = TmxCache::shared();
    const double firstLoad = secondsPerRun(
        [&] {
            cache.clear();
            benchmark::DoNotOptimize(cache.get(name));
        },
        kReferenceRuns / 4);
    cache.get(name);
    const auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.get(name));
    }
    const double again =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["vs_first_load"] = again / firstLoad;
}

BENCHMARK_CAPTURE(BM_PugixmlBareParse, csv, "bench_25x15.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TmxParse, csv, "bench_25x15.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TmxFirstLoad, csv, "bench_25x15.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TmxCachedAgain, csv, "bench_25x15.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PugixmlBareParse, zlib, "bench_25x15_zlib.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TmxParse, zlib, "bench_25x15_zlib.tmx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TmxFirstLoad, zlib, "bench_25x15_zlib.tmx")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
