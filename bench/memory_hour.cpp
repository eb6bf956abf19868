// Resident memory over a simulated hour of play, in a process of its own so that nothing run
// before it has grown the heap already. Stage 5 runs for 60 simulated minutes (logic only, as a
// headless run without drawing) through the recording audio backend headless runs use; the
// resident set is read after the first minute, after ten and at the end.
//   build/bench/memory_hour
// Counters: "rss_MB_1_min", "rss_MB_10_min", "rss_MB_60_min", "growth_MB" (60 min less 1 min; the
// target is at most 2), "frames" stepped and "effects" played (the same work every run).

#include "stage_fixture.h"

#include "engine/audio/recording_audio.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kStage = 5;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 60;

// Counts the effects the run plays, and keeps the recording's bounded history as headless runs do.
class CountingRecording : public engine::RecordingAudio {
public:
    void playEffect(const std::string& file) override {
        ++effects;
        RecordingAudio::playEffect(file);
    }
    std::size_t effects = 0;
};

void simulatedHour(benchmark::State& state) {
    for (auto _ : state) {
        auto audio = std::make_unique<CountingRecording>();
        CountingRecording* recording = audio.get();
        bench::StageFixture fixture(kStage, std::move(audio));
        double afterOne = 0, afterTen = 0;
        for (int minute = 1; minute <= kMinutes; ++minute) {
            bench::StageFixture::run(kFramesPerMinute);
            if (minute == 1) {
                afterOne = bench::residentMegabytes();
            } else if (minute == 10) {
                afterTen = bench::residentMegabytes();
            }
        }
        const double atEnd = bench::residentMegabytes();
        if (bench::StageFixture::play()->run().runOver) {
            state.SkipWithError("the run ended before the hour was over");
            return;
        }
        state.counters["rss_MB_1_min"] = afterOne;
        state.counters["rss_MB_10_min"] = afterTen;
        state.counters["rss_MB_60_min"] = atEnd;
        state.counters["growth_MB"] = atEnd - afterOne;
        state.counters["frames"] = bench::StageFixture::play()->run().frameCount;
        state.counters["effects"] = static_cast<double>(recording->effects);
        state.counters["calls_kept"] = static_cast<double>(recording->calls().size());
    }
}
BENCHMARK(simulatedHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
