// One frame of a running stage, logic only (no drawing): the play layer's frame update with its
// segment stream, the background, the HUD and every running action. Reports microseconds per frame
// and how many simulated seconds pass per wall-clock second (the run aims at 200× real time or
// more), and, over ten simulated minutes, the resident memory after the first minute and at the end
// (the run aims at 80 MB or less, and no growth after the first minute).
//
//   build/bench/run_frame [--benchmark_filter=...]

#include "stage_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The stage played: style 2, the longest segment list.
constexpr int kStage = 5;
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kSimulatedMinutes = 10;

using RunFixture = bench::StageFixture;
using bench::residentMegabytes;

void runFrame(benchmark::State& state) {
    RunFixture fixture(kStage);
    engine::Director& director = engine::Director::shared();
    std::size_t liveSegments = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RunFixture::keepRunning();
        director.step();
        liveSegments += RunFixture::play()->run().segments.size();
    }
    if (RunFixture::play()->run().runOver) {
        state.SkipWithError("the run ended: the figures would not be those of a running stage");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["sim_s_per_wall_s"] = 1.0 / kFramesPerSecond / perFrame;
    state.counters["live_segments"] =
        static_cast<double>(liveSegments) / static_cast<double>(state.iterations());
}
BENCHMARK(runFrame)->Unit(benchmark::kMicrosecond);

void tenSimulatedMinutes(benchmark::State& state) {
    for (auto _ : state) {
        RunFixture fixture(kStage);
        engine::Director& director = engine::Director::shared();
        double afterFirstMinute = 0;
        for (int frame = 1; frame <= kSimulatedMinutes * kFramesPerMinute; ++frame) {
            RunFixture::keepRunning();
            director.step();
            if (frame == kFramesPerMinute) {
                afterFirstMinute = residentMegabytes();
            }
        }
        state.counters["rss_MB_after_1_min"] = afterFirstMinute;
        state.counters["rss_MB_after_10_min"] = residentMegabytes();
        state.counters["frames"] = RunFixture::play()->run().frameCount;
        state.counters["distance"] = RunFixture::play()->run().player->distance;
        if (RunFixture::play()->run().runOver) {
            state.SkipWithError("the run ended before ten minutes");
        }
    }
}
BENCHMARK(tenSimulatedMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
