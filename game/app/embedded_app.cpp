/*
 * Turns the host's surface, frame, pause and input events into calls on the app delegate and the
 * engine's shared objects. While the director has no view, a new surface launches the game: the
 * platform is started first, then the delegate built on it. Frames and input pass only while
 * isActive holds. Each frame, lifted finger and back key is followed by finishIfEnded, which
 * closes the game down once.
 */
#include "game/app/embedded_app.h"

#include "game/app/app_events.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/texture_cache.h"

#include <algorithm>
#include <utility>

namespace game {

EmbeddedApp::EmbeddedApp(EmbeddedOptions options) : options_(options) {}

// Members are destroyed in reverse order of declaration, so the delegate goes before the platform
// it was built with.
EmbeddedApp::~EmbeddedApp() = default;

void EmbeddedApp::setPaths(std::string resourceFolder, std::string saveFolder) {
    if (isLaunched()) {
        engine::log("embedded: the resource and save folders are fixed once the game has launched");
        return;
    }
    // An empty resource folder leaves the earlier setting alone, while an empty save folder below
    // replaces whatever was set before.
    if (!resourceFolder.empty()) {
        settings_.resourceFolder = std::move(resourceFolder);
    }
    saveFolder_ = std::move(saveFolder);
}

void EmbeddedApp::surfaceCreated(int width, int height) {
    if (!engine::Director::shared().hasView()) {
        launch(width, height);
    } else {
        restoreGraphics();
    }
}

void EmbeddedApp::launch(int width, int height) {
    // A surface reported as 0 × 0 is launched as 1 × 1, so neither the platform nor the frame size
    // gets a zero or negative side.
    width = std::max(width, 1);
    height = std::max(height, 1);
    engine::PlatformOptions platformOptions;
    platformOptions.headless = true;
    platformOptions.headlessDrawing = options_.drawing;
    platformOptions.audio = options_.mixerAudio;
    platformOptions.windowWidth = width;
    platformOptions.windowHeight = height;
    platformOptions.fit = settings_.fit;
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(platformOptions);
    // On failure the local platform is dropped and both members stay null, so isLaunched is still
    // false and setPaths still accepts folders.
    if (!platform->start()) {
        engine::log("embedded: the game cannot start without a surface to draw into");
        return;
    }
    platform_ = std::move(platform);
    if (options_.mixerAudio) {
        engine::AudioEngine::setShared(std::make_unique<engine::SdlMixerAudio>());
    }
    // Set before the delegate launches the game, because the launch reads the save.
    if (!saveFolder_.empty()) {
        engine::SavedStore::setSharedFolder(saveFolder_);
    }
    engine::Director::shared().setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    delegate_ = std::make_unique<AppDelegate>(*platform_, settings_);
    delegate_->applicationDidFinishLaunching();
}

// The host rebuilt its graphics context (the app came back after the system took it away): every
// picture is read again and the screens that keep something drawn by hand are told, through the
// notification, to make it again. The scene on screen and the game's state stay as they are.
void EmbeddedApp::restoreGraphics() {
    engine::TextureCache::shared().reloadAllTextures();
    postComeToForeground();
}

bool EmbeddedApp::isActive() const {
    return platform_ != nullptr && delegate_ != nullptr && !platform_->isInBackground() && !hasEnded();
}

bool EmbeddedApp::hasEnded() const {
    // Before the launch the director is not asked, and the game counts as not ended.
    return delegate_ != nullptr && engine::Director::shared().hasEnded();
}

void EmbeddedApp::finishIfEnded() {
    if (finished_ || !hasEnded()) {
        return;
    }
    finished_ = true;
    engine::AudioEngine::shared().stopBackgroundMusic();
    engine::SavedStore::closeShared();
}

bool EmbeddedApp::renderFrame() {
    if (isActive()) {
        platform_->stepFrames(1);
    }
    // Runs even when the frame was skipped, so an end reached outside a frame is still noticed. A
    // skipped frame returns true unless the game has ended, which keeps the host's loop going.
    finishIfEnded();
    return !hasEnded();
}

void EmbeddedApp::pause() {
    if (delegate_) {
        delegate_->applicationDidEnterBackground();
    }
}

void EmbeddedApp::resume() {
    if (delegate_) {
        delegate_->applicationWillEnterForeground();
    }
}

void EmbeddedApp::touchBegan(int id, float x, float y) {
    if (isActive()) {
        engine::TouchDispatcher::shared().touchesBegan({{id, engine::Vec2(x, y)}});
    }
}

void EmbeddedApp::touchEnded(int id, float x, float y) {
    if (isActive()) {
        engine::TouchDispatcher::shared().touchesEnded({{id, engine::Vec2(x, y)}});
        // If this touch ended the game, the save is closed now instead of at the next frame.
        finishIfEnded();
    }
}

void EmbeddedApp::keyDown(int keyCode) {
    if (isActive() && keyCode == kBackKeyCode) {
        engine::TouchDispatcher::shared().keyBackClicked();
        finishIfEnded();
    }
}

} // namespace game
