#include "game/app/app_delegate.h"

#include "game/core/design_area.h"

#include "game/app/first_scene.h"
#include "game/core/platform_bridge.h"
#include "game/core/sound_effect.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/frontend/front_end_routes.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"

#include <utility>

namespace game {
namespace {

// Every effect the game plays, loaded before the first scene so the first jump or jewel does not
// wait for a file. "jewel1.ogg" and "buy.ogg" are loaded though nothing plays them yet.
constexpr const char* kPreloadedEffects[] = {
    "jewel.ogg",   "jewel1.ogg",  "jewel2.ogg", "broken.ogg",    "buy.ogg",
    "openBox.ogg", "jump.ogg",    "jump2.ogg",  "enemyDied.mp3", "hinderHurt.mp3",
    "addLife.ogg", "bigLoad.ogg", "menu.ogg",   "win.ogg",       "lose.ogg",
};

} // namespace

AppDelegate::AppDelegate(engine::Platform& platform, LaunchSettings settings)
    : platform_(platform), settings_(std::move(settings)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    registerFrontEndRoutes();
    attachView();
    engine::ResourcePaths::shared().addSearchPath(settings_.resourceFolder);
    {
        // The launch's writes reach the save together: a new player's gift is never half written
        // (no "first play" cleared without the gift), and the group costs one sync, not one a value.
        engine::SavedStore::Batch launchWrites(engine::SavedStore::shared());
        writeFirstPlayDefaults();
        engine::AudioEngine::shared().preloadBackgroundMusic(kBackgroundMusicFile);
        applyMusicSwitches();
    }
    preloadEffects();
    runFirstScene();
    return true;
}

void AppDelegate::attachView() {
    engine::Director& director = engine::Director::shared();
    director.setViewAttached(true);
    director.setDesignResolution(kDesignSize, settings_.fit);
    director.setAnimationInterval(1.0 / 60.0);
}

// The gift of a new player, written once in the life of the installation.
void AppDelegate::writeFirstPlayDefaults() {
    if (!SavedState::getBool(saved_keys::kFirstPlay, true)) {
        return;
    }
    SavedState::setBool(saved_keys::kFirstPlay, false);
    SavedState::setInt(ResourceCatalogue[kCatalogueBolus], saved_defaults::kFirstPlayBolus);
    SavedState::setInt(ResourceCatalogue[kCatalogueDefense], saved_defaults::kFirstPlayDefense);
    SavedState::setInt(saved_keys::kMoneyCount, saved_defaults::kMoneyCount);
}

// The platform decides at every launch whether music and sound start on, so a switch turned in the
// cover menu lasts until the next launch only.
void AppDelegate::applyMusicSwitches() {
    const bool on = PlatformBridge::isJniMusic();
    SavedState::setBool(saved_keys::kIsMusicOn, on);
    SavedState::setBool(saved_keys::kIsSoundOn, on);
    if (SavedState::getBool(saved_keys::kIsMusicOn, true)) {
        engine::AudioEngine::shared().playBackgroundMusic(kBackgroundMusicFile, true);
        engine::logDebug("music on");
    }
}

void AppDelegate::preloadEffects() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    for (const char* effect : kPreloadedEffects) {
        audio.preloadEffect(effect);
    }
}

void AppDelegate::runFirstScene() {
    if (engine::Scene* scene = makeFirstScene()) {
        engine::Director::shared().runWithScene(scene);
    }
}

void AppDelegate::applicationDidEnterBackground() {
    // The platform stops its frames and then pauses the music that was playing; a platform that saw
    // the app leave by itself (a window losing focus) has done so already and does nothing again.
    platform_.enterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    // Restarts the frames, then resumes the music the background paused.
    platform_.enterForeground();
}

} // namespace game
