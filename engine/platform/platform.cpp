/*
 * Holds what the windowed and headless platforms have in common: reading command-line values,
 * giving the shared Director its view settings, and moving the app to the background and back. The
 * Director, audio engine, touch dispatcher and menu focus are shared objects reached through
 * `shared()`, so the calls here change state that other engine code sees as well. The SDL platform
 * sets the frame size and configures the Director while starting, then steps frames until
 * `shouldStop` answers true. `background_` ties the rest together: it gates key presses and makes
 * repeated lifecycle calls harmless.
 */
#include "engine/platform/platform.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/focus_highlight.h"
#include "engine/ui/menu_focus.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// The largest window side accepted on the command line; far beyond any screen, small enough that a
// typo does not ask SDL for a gigantic surface.
constexpr int kMaxWindowSide = 16384;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test refuses something different: `error` an empty text or a number too big for int,
    // `end` trailing characters as in "800px", and the range a parsed "0" or "-5".
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxWindowSide) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<Size> parseWindowSize(std::string_view text) {
    // Only the first cross splits the text, so "800x480x2" hands "480x2" to `parseSide`, which
    // refuses it; "x480" fails on its empty width.
    std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<int> width = parseSide(text.substr(0, cross));
    std::optional<int> height = parseSide(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return Size(static_cast<float>(*width), static_cast<float>(*height));
}

std::optional<FitPolicy> parseFitPolicy(std::string_view text) {
    if (text == "exact") {
        return FitPolicy::ExactFit;
    }
    if (text == "letterbox") {
        return FitPolicy::Letterbox;
    }
    if (text == "integer") {
        return FitPolicy::Integer;
    }
    return std::nullopt;
}

std::optional<RendererKind> parseRendererKind(std::string_view text) {
    if (text == "auto") {
        return RendererKind::Automatic;
    }
    if (text == "software") {
        return RendererKind::Software;
    }
    if (text == "accelerated") {
        return RendererKind::Accelerated;
    }
    return std::nullopt;
}

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    if (options.headless) {
        return std::make_unique<HeadlessPlatform>(options);
    }
    return std::make_unique<SdlPlatform>(options);
}

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    if (!options_.dataFolderName.empty()) {
        // An empty name skips this and leaves the store's folder setting as it was.
        SavedStore::setApplicationFolderName(options_.dataFolderName);
    }
}

Platform::~Platform() {
    // The focus is shared, not owned by this object, so it would otherwise carry over to a
    // platform created later.
    MenuFocus::shared().clear();
}

Size Platform::frameSize() const {
    return Director::shared().getFrameSize();
}

void Platform::applyFrameSize(int widthPixels, int heightPixels) {
    // A window squeezed to nothing still maps touches and draws without dividing by zero.
    Director::shared().setFrameSize(
        Size(static_cast<float>(std::max(widthPixels, 1)), static_cast<float>(std::max(heightPixels, 1))));
}

void Platform::configureDirector(FrameDrawer* drawer) {
    Director& director = Director::shared();
    director.setDesignResolution(kDefaultDesignSize, options_.fit);
    director.setAnimationInterval(1.0 / 60.0);
    director.setFrameDrawer(drawer);
    director.setOverlay(FocusHighlight::create());
}

bool Platform::shouldStop() const {
    // Nothing sets `quitRequested_` back to false, so a platform asked to quit keeps answering
    // true.
    return quitRequested_ || Director::shared().hasEnded();
}

void Platform::pressKey(Key key) {
    if (!background_) {
        controller_.inputDown(keyInput(key));
    }
}

void Platform::releaseKey(Key key) {
    // Not held back by `background_` as presses are: the release reaches the controller even after
    // `cancelAll` dropped the key.
    controller_.inputUp(keyInput(key));
}

void Platform::stepOneFrame() {
    Director::shared().step();
    TouchDispatcher::shared().cancelStaleTouches();
}

void Platform::enterBackground() {
    if (background_) {
        return;
    }
    // Set before the steps below, so a listener that calls `enterBackground` again returns at once
    // and one that calls `pressKey` has no effect.
    background_ = true;
    // A finger or key held when the app left will never be seen to lift.
    controller_.cancelAll();
    AudioEngine& audio = AudioEngine::shared();
    musicPausedByBackground_ = audio.musicState().state == MusicState::Playing;
    if (musicPausedByBackground_) {
        audio.pauseBackgroundMusic();
    }
    if (onBackground_) {
        onBackground_();
    }
}

void Platform::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    // Music the game itself paused or stopped stays as the game left it.
    if (musicPausedByBackground_ && AudioEngine::shared().musicState().state == MusicState::Paused) {
        // Both conditions matter: the flag says the pause came from `enterBackground`, the state
        // that nothing has stopped or restarted the music since.
        AudioEngine::shared().resumeBackgroundMusic();
    }
    musicPausedByBackground_ = false;
    if (onForeground_) {
        onForeground_();
    }
}

void Platform::setLifecycleListeners(std::function<void()> onBackground, std::function<void()> onForeground) {
    // Replaces both listeners together; an empty function means nothing is called for that change.
    onBackground_ = std::move(onBackground);
    onForeground_ = std::move(onForeground);
}

} // namespace engine
