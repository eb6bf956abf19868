// The result screen of a lost run while the player keeps tapping the jump control: one tap every
// 20 frames for an hour of simulated time, logic only (no drawing). Reports microseconds per frame
// in the first simulated minute and in the last, and the nodes under the play layer at the end of
// the run and after the hour (the screen aims at no growth: a tap there adds nothing that stays).
//
//   build/bench/result_screen [--benchmark_filter=...]

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kStage = 5;
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kSimulatedMinutes = 60;
constexpr int kFramesPerTap = 20;

game::GamePlayScene* play() {
    return dynamic_cast<game::GamePlayScene*>(
        engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
}

std::size_t nodesUnder(const engine::Node& node) {
    std::size_t count = 1;
    for (const engine::Node* child : node.getChildren()) {
        count += nodesUnder(*child);
    }
    return count;
}

void tapJump() {
    engine::TouchDispatcher::shared().touchesBegan({{1, game::kJumpButtonAt}},
                                                   engine::TouchSpace::DesignPoints);
    engine::TouchDispatcher::shared().touchesEnded({{1, game::kJumpButtonAt}},
                                                   engine::TouchSpace::DesignPoints);
}

// Microseconds per frame over one simulated minute of tapping.
double tappingMinute() {
    engine::Director& director = engine::Director::shared();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
        if (frame % kFramesPerTap == 0) {
            tapJump();
        }
        director.step();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds / kFramesPerMinute * 1e6;
}

void anHourOfTapsOnTheResultScreen(benchmark::State& state) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("jadedash-bench-result-" + std::to_string(getpid()));
    std::filesystem::create_directories(save);
    engine::SavedStore::setSharedFolder(save.string());
    engine::AudioEngine::setShared(std::make_unique<engine::RecordingAudio>());
    engine::ResourcePaths::shared().reset();
    engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
    engine::LogSink previousLog = engine::setLogSink([](std::string_view) {});
    game::SavedState::setBool(game::saved_keys::kIsGuide, false);
    for (auto _ : state) {
        std::srand(1);
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.runWithScene(game::GamePlayScene::GameScene(kStage));
        for (int frame = 0; frame < 120; ++frame) {
            director.step();
        }
        game::GamePlayScene* layer = play();
        layer->run().player->lives = 0;
        layer->loseLastLife(layer->run().segments.front().get());
        const double nodesAtTheEnd = static_cast<double>(nodesUnder(*layer));
        double firstMinute = 0;
        double lastMinute = 0;
        for (int minute = 1; minute <= kSimulatedMinutes; ++minute) {
            const double perFrame = tappingMinute();
            firstMinute = minute == 1 ? perFrame : firstMinute;
            lastMinute = perFrame;
        }
        state.counters["us_per_frame_first_minute"] = firstMinute;
        state.counters["us_per_frame_last_minute"] = lastMinute;
        state.counters["nodes_at_the_end"] = nodesAtTheEnd;
        state.counters["nodes_after_an_hour"] = static_cast<double>(nodesUnder(*play()));
    }
    engine::Director::shared().reset();
    engine::setLogSink(std::move(previousLog));
    engine::SavedStore::closeShared();
    std::error_code ignored;
    std::filesystem::remove_all(save, ignored);
}
BENCHMARK(anHourOfTapsOnTheResultScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
