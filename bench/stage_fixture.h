#pragma once

// A stage that keeps running for benchmarks: a fresh save past the tutorial, the shipped resources,
// silent audio and a quiet log, and a runner that neither falls, loses nor wins.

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

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace bench {

inline double residentMegabytes() {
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

class StageFixture {
public:
    // `audio` is the backend the run plays through; the silent one unless a bench wants another.
    explicit StageFixture(
        int stage, std::unique_ptr<engine::AudioEngine> audio = std::make_unique<engine::SilentAudio>()) {
        save_ = std::filesystem::temp_directory_path() / ("jadedash-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(save_);
        engine::SavedStore::setSharedFolder(save_.string());
        engine::AudioEngine::setShared(std::move(audio));
        engine::ResourcePaths::shared().reset();
        engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
        previousLog_ = engine::setLogSink([](std::string_view) {});
        game::SavedState::setBool(game::saved_keys::kIsGuide, false);
        std::srand(1);
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.runWithScene(game::GamePlayScene::GameScene(stage));
        // Into the steady stream: the third segment has come.
        while (play()->run().segments.size() < 3) {
            director.step();
        }
    }
    ~StageFixture() {
        engine::Director::shared().reset();
        engine::setLogSink(std::move(previousLog_));
        engine::SavedStore::closeShared();
        engine::AudioEngine::setShared(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(save_, ignored);
    }
    StageFixture(const StageFixture&) = delete;
    StageFixture& operator=(const StageFixture&) = delete;

    // The runner stays big (a big runner's floor spans the gaps), invulnerable, and its goal out of
    // reach. Everything else — stream, pickups, enemies, fire, actions — runs as in play.
    static void keepRunning() {
        game::GamePlayScene* layer = play();
        layer->runForFixtures().goalValue = std::numeric_limits<int>::max();
        layer->run().player->bigFrames = 500;
        layer->runForFixtures().isInvincible = true;
        layer->runForFixtures().invincibleFrames = 0;
    }

    static game::GamePlayScene* play() {
        return dynamic_cast<game::GamePlayScene*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    }

    // Steps `frames` frames of play.
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            keepRunning();
            engine::Director::shared().step();
        }
    }

private:
    std::filesystem::path save_;
    engine::LogSink previousLog_;
};

} // namespace bench
