#pragma once

// Shared set-up of the app tests: each test starts from the state of a fresh process, with its own
// save folder and a recording audio backend, and can "restart the process" over the same save.

#include "game/app/local_bridge.h"
#include "game/core/platform_bridge.h"
#include "game/data/static_data.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/texture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace app_test {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("jadedash-app-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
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

// Forgets everything a launch left in the engine's shared objects, as a new process would, and
// points the saved store at `saveFolder`. Returns the recording audio backend now installed.
inline engine::RecordingAudio* freshProcess(const std::string& saveFolder) {
    engine::Director::shared().reset();
    engine::TouchDispatcher::shared().reset();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::drain();
    engine::ResourcePaths::shared().reset();
    game::StaticData::purge();
    game::PlatformBridge::setBackend(nullptr);
    engine::SavedStore::closeShared();
    engine::SavedStore::setSharedFolder(saveFolder);
    auto audio = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio* recording = audio.get();
    engine::AudioEngine::setShared(std::move(audio));
    return recording;
}

// A bridge that answers the music question with `music` and has the three pages; the returned
// pointer reads its calls while it is installed.
inline game::LocalBridge* installBridge(bool music) {
    auto bridge = std::make_unique<game::LocalBridge>();
    game::LocalBridge* installed = bridge.get();
    bridge->setVoid("exitGame", [] {});
    bridge->setVoid("gameAbout", [] {});
    bridge->setVoid("moreGame", [] {});
    bridge->setBoolean("isJniMusic", [music] { return music; });
    game::PlatformBridge::setBackend(std::move(bridge));
    return installed;
}

// What the tests leave behind for the next one: nothing.
inline void cleanUp() {
    engine::Director::shared().reset();
    engine::TouchDispatcher::shared().reset();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::drain();
    engine::ResourcePaths::shared().reset();
    game::PlatformBridge::setBackend(nullptr);
    engine::SavedStore::closeShared();
    engine::SavedStore::setSharedFolder("");
    engine::AudioEngine::setShared(nullptr);
}

} // namespace app_test
