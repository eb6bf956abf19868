// One frame of a running stage, logic only (no drawing): the play layer's frame update with its
// segment stream, the background, the HUD and every running action. Reports microseconds per frame
// and how many simulated seconds pass per wall-clock second (the run aims at 200× real time or
// more), and, over ten simulated minutes, the resident memory after the first minute and at the end
// (the run aims at 80 MB or less, and no growth after the first minute).
//
//   build/bench/run_frame [--benchmark_filter=...]

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/play/game_play_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio.h"
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace {

// The stage played: style 2, the longest segment list.
constexpr int kStage = 5;
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kSimulatedMinutes = 10;

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A fresh save past the tutorial, the shipped resources, silent audio and a quiet log.
class RunFixture {
public:
    RunFixture() {
        save_ = std::filesystem::temp_directory_path() / ("jadedash-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(save_);
        engine::SavedStore::setSharedFolder(save_.string());
        engine::AudioEngine::setShared(std::make_unique<engine::SilentAudio>());
        engine::ResourcePaths::shared().reset();
        engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
        previousLog_ = engine::setLogSink([](std::string_view) {});
        game::SavedState::setBool(game::saved_keys::kIsGuide, false);
        std::srand(1);
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.runWithScene(game::GamePlayScene::GameScene(kStage));
        // Into the steady stream: the third segment has come.
        while (play()->segments.size() < 3) {
            director.step();
        }
    }
    ~RunFixture() {
        engine::Director::shared().reset();
        engine::setLogSink(std::move(previousLog_));
        engine::SavedStore::closeShared();
        std::error_code ignored;
        std::filesystem::remove_all(save_, ignored);
    }

    // The bench measures a stage that keeps running, so the runner must neither fall into a gap,
    // lose its lives nor win: it stays big (a big runner's floor spans the gaps, and the world
    // streams past at 14 a frame), invulnerable, and its goal is out of reach. Everything else —
    // stream, pickups, enemies, fire, actions — runs as in play.
    static void keepRunning() {
        game::GamePlayScene* layer = play();
        layer->goalValue = std::numeric_limits<int>::max();
        layer->player->bigFrames = 500;
        layer->isInvincible = true;
        layer->invincibleFrames = 0;
    }

    static game::GamePlayScene* play() {
        return dynamic_cast<game::GamePlayScene*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    }

private:
    std::filesystem::path save_;
    engine::LogSink previousLog_;
};

void runFrame(benchmark::State& state) {
    RunFixture fixture;
    engine::Director& director = engine::Director::shared();
    std::size_t liveSegments = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RunFixture::keepRunning();
        director.step();
        liveSegments += RunFixture::play()->segments.size();
    }
    if (RunFixture::play()->runOver) {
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
        RunFixture fixture;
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
        state.counters["frames"] = RunFixture::play()->frameCount;
        state.counters["distance"] = RunFixture::play()->player->distance;
        if (RunFixture::play()->runOver) {
            state.SkipWithError("the run ended before ten minutes");
        }
    }
}
BENCHMARK(tenSimulatedMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
