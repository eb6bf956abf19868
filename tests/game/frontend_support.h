#pragma once

// Shared set-up of the front end's tests: a fresh engine with a save of its own, the shipped pictures
// with the front end's fixture tunables in front, a recording audio backend and a clock set to a
// chosen day. Screens are real scenes stepped frame by frame and touched through the engine.

#include "game/core/game_clock.h"
#include "game/data/saved_state.h"
#include "game/data/static_data.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace frontend_test {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        saveFolder_ =
            std::filesystem::temp_directory_path() /
            ("jadedash-frontend-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(saveFolder_);
        std::filesystem::create_directories(saveFolder_);
        freshProcess();
        std::srand(1);
        setDate({2026, 3, 10});
    }

    void TearDown() override {
        engine::Director::shared().reset();
        engine::TouchDispatcher::shared().reset();
        engine::AutoreleasePool::drain();
        engine::ResourcePaths::shared().reset();
        game::StaticData::purge();
        engine::SavedStore::closeShared();
        engine::SavedStore::setSharedFolder("");
        engine::AudioEngine::setShared(nullptr);
        game::GameClock::setShared(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(saveFolder_, ignored);
    }

    // As a new start of the game over the same save: the engine forgets its scenes, the store is
    // opened again from the file.
    void freshProcess() {
        engine::Director::shared().reset();
        engine::TouchDispatcher::shared().reset();
        engine::AutoreleasePool::drain();
        game::StaticData::purge();
        engine::SavedStore::closeShared();
        engine::SavedStore::setSharedFolder(saveFolder_.string());
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio_ = audio.get();
        engine::AudioEngine::setShared(std::move(audio));
        engine::ResourcePaths& paths = engine::ResourcePaths::shared();
        paths.reset();
        paths.addOverlay(std::string(JADE_FIXTURES_DIR) + "/frontend");
        paths.addSearchPath(JADE_RES_DIR);
    }

    static void setDate(game::LocalDate date) {
        game::GameClock::setShared(std::make_unique<game::FixedClock>(date));
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::shared().step();
        }
    }

    // A finger down and up again at the design point (x, y), origin at the lower left.
    static void tap(float x, float y) {
        engine::TouchDispatcher::shared().touchesBegan({{1, {x, y}}}, engine::TouchSpace::DesignPoints);
        engine::TouchDispatcher::shared().touchesEnded({{1, {x, y}}}, engine::TouchSpace::DesignPoints);
    }

    // The effects played since the last call.
    std::vector<std::string> effects() { return audio_->takeEffectsPlayed(); }

    static int gold() { return game::SavedState::getInt("moneyCount", 500); }

    const std::filesystem::path& saveFolder() const { return saveFolder_; }

    engine::RecordingAudio* audio_ = nullptr;

private:
    std::filesystem::path saveFolder_;
};

} // namespace frontend_test
