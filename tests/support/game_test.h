#pragma once

// The one set-up of every game test: each test starts from the state of a fresh process (the
// engine's shared objects emptied, a save folder of its own, a recording audio backend, a fixed
// seed) and must leave nothing behind — no scene, action, schedule, observer or pending autorelease,
// as the engine's own tests check. A test can "restart the process" over the same save. The
// front end's routes stay handed down, as the game's launch leaves them
// (front_end_routes_environment.cpp).

#include "game/app/desktop_controls.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_clock.h"
#include "game/core/platform_bridge.h"
#include "game/data/static_data.h"

#include "engine/action/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/platform/platform.h"
#include "engine/scene/director.h"
#include "engine/scene/notification_center.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/picture_preloader.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"
#include "engine/tilemap/tmx_cache.h"
#include "engine/ui/menu_focus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("jadedash-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Forgets everything a test (or a launch) left in the engine's and the game's shared objects, as a
// new process would: scenes, actions, schedules, observers, touches and focus; the pictures still
// being decoded ahead, the caches of textures, sprite frames and maps; the search paths; the tunables; the
// bridge, the store, the audio backend, the clock and the comfort settings.
inline void resetSharedState() {
    engine::Director::shared().reset();
    engine::TouchDispatcher::shared().reset();
    engine::MenuFocus::shared().clear();
    engine::AutoreleasePool::drain();
    engine::PicturePreloader::shared().finish();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::TmxCache::shared().clear();
    engine::ResourcePaths::shared().reset();
    game::StaticData::purge();
    game::PlatformBridge::setBackend(nullptr);
    engine::SavedStore::closeShared();
    engine::SavedStore::setSharedFolder("");
    engine::AudioEngine::setShared(nullptr);
    game::GameClock::setShared(nullptr);
    game::setComfortSettings({});
}

// The engine's leftover check: after the reset nothing the test started may still be alive.
inline void expectNothingLeftBehind() {
    EXPECT_EQ(engine::ActionManager::shared().size(), 0u) << "actions left running";
    EXPECT_EQ(engine::Scheduler::shared().size(), 0u) << "schedules left behind";
    EXPECT_EQ(engine::NotificationCenter::shared().observerCount(), 0u) << "observers left behind";
    EXPECT_EQ(engine::AutoreleasePool::size(), 0u) << "objects left in the pool";
}

// A new process over the save folder `saveFolder` (which need not exist): the shared objects
// forgotten, the store opened from the folder, a recording audio backend, which is returned.
inline engine::RecordingAudio* startFreshProcess(const std::string& saveFolder) {
    resetSharedState();
    engine::SavedStore::setSharedFolder(saveFolder);
    auto audio = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio* recording = audio.get();
    engine::AudioEngine::setShared(std::move(audio));
    return recording;
}

// The end of every test: the shared objects forgotten, and nothing the test started still alive.
inline void leaveNothingBehind() {
    resetSharedState();
    expectNothingLeftBehind();
}

// A finger down and up again at the design point `at`, origin at the lower left, as the script
// driver presses the controls.
inline void tap(engine::Vec2 at) {
    constexpr int kFirstFinger = 1;
    engine::TouchDispatcher::shared().tap(at, kFirstFinger);
}

inline void frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Director::shared().step();
    }
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProcess();
        std::srand(1);
    }

    void TearDown() override { leaveNothingBehind(); }

    // As a new start of the game over the same save: the shared objects forgotten, the store opened
    // again from the file, a new recording audio backend.
    void freshProcess() { audio_ = startFreshProcess(save_.path().string()); }

    static void frames(int count) { game_test::frames(count); }
    static void tap(float x, float y) { game_test::tap(engine::Vec2(x, y)); }
    static void tap(engine::Vec2 at) { game_test::tap(at); }

    // The effects played since the last call.
    std::vector<std::string> effects() { return audio_->takeEffectsPlayed(); }

    const std::filesystem::path& saveFolder() const { return save_.path(); }

    engine::RecordingAudio* audio_ = nullptr;

private:
    TempFolder save_;
};

// A headless platform (no window, no drawing) whose controller plays the desktop player's part:
// keys and pad buttons go through it as the machine sends them. It starts after the test's fresh
// start, which would forget what it sets up, and stops before the test ends.
class HeadlessPlatform {
public:
    // `drawing` draws every frame into a picture of its own, for screenshots.
    bool start(bool gamepads = false, bool drawing = false) {
        engine::PlatformOptions options;
        options.headless = true;
        options.headlessDrawing = drawing;
        options.gamepads = gamepads;
        platform_ = engine::Platform::create(options);
        return platform_->start();
    }
    void stop() { platform_.reset(); }

    engine::Platform& operator*() const { return *platform_; }
    engine::Platform* operator->() const { return platform_.get(); }

    // One press of `key`: down for a frame, up for a frame.
    void press(engine::Key key) {
        platform_->pressKey(key);
        platform_->stepFrames(1);
        platform_->releaseKey(key);
        platform_->stepFrames(1);
    }

    // One press of a key or pad button as its binding gives it: down for a frame, up for a frame.
    void press(engine::InputCode input) {
        platform_->controller().inputDown(input);
        platform_->stepFrames(1);
        platform_->controller().inputUp(input);
        platform_->stepFrames(1);
    }

private:
    std::unique_ptr<engine::Platform> platform_;
};

// A fixture `Base` with a headless platform that plays the desktop player's part (the desktop's
// keys and pad buttons bound as the game binds them), started after Base's fresh start.
template <class Base, bool kGamepads = false> class WithDesktopControls : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_TRUE(platform_.start(kGamepads));
        game::bindDesktopControls(*platform_);
    }
    void TearDown() override {
        platform_.stop();
        Base::TearDown();
    }
    void press(engine::Key key) { platform_.press(key); }
    void press(engine::InputCode input) { platform_.press(input); }

    HeadlessPlatform platform_;
};

} // namespace game_test
