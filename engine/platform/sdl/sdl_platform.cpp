#include "engine/platform/sdl/sdl_platform.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/base/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/sdl/renderer_choice.h"
#include "engine/platform/sdl/sdl_display_check.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/texture2d.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

SdlPlatform::SdlPlatform(PlatformOptions options)
    : Platform(std::move(options)), input_(*this), gamepads_(controller()) {}

SdlPlatform::~SdlPlatform() {
    shutDown();
}

bool SdlPlatform::start() {
    if (window_ != nullptr) {
        return true;
    }
    // Fingers are handled as fingers and the mouse as the mouse; neither should pretend to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keep the game's picture when the window loses focus in full screen, rather than minimising.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    nameWindowClass();
    keepWindowSurfaceInMemory();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logf("platform: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    videoInitialised_ = true;
    if (!hasRealDisplay()) {
        shutDown();
        return false;
    }
    if (!createWindowAndRenderer()) {
        shutDown();
        return false;
    }
    refreshFrameSize();
    configureDirector(renderer_.get());
    // A machine without pads (or without SDL's joystick support) plays on with keys and the mouse.
    gamepads_.start();
    if (options().audio) {
        AudioEngine::setShared(std::make_unique<SdlMixerAudio>());
        installedAudio_ = true;
    }
    return true;
}

bool SdlPlatform::createWindowAndRenderer() {
    // Full screen comes after the window is made, so that leaving it goes back to this window.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto openWindow = [this](Uint32 windowFlags) {
        return SDL_CreateWindow(options().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options().windowWidth, 1), std::max(options().windowHeight, 1),
                                windowFlags);
    };
    // Made for OpenGL from the start, so that OpenGL can be asked what it draws with and an OpenGL
    // renderer needs no second window; a machine without OpenGL gets a plain one.
    if (options().renderer != RendererKind::Software) {
        window_ = openWindow(flags | SDL_WINDOW_OPENGL);
    }
    if (window_ == nullptr) {
        window_ = openWindow(flags);
    }
    if (window_ == nullptr) {
        logf("platform: cannot open a window: %s", SDL_GetError());
        return false;
    }
    sdlRenderer_ = createWindowRenderer(window_, options().renderer);
    if (sdlRenderer_ == nullptr) {
        logf("platform: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    showWindowIcon();
    dropSimulatedVsync();
    renderer_ = std::make_unique<Renderer>();
    renderer_->attachSdlRenderer(sdlRenderer_);
    if (options().fullscreen) {
        fullscreen_.set(window_, true);
    }
    return true;
}

// SDL reads the window's class from its environment when video starts, before any window exists. A
// class the user has set already stays theirs.
void SdlPlatform::nameWindowClass() const {
    const std::string& windowClass = options().windowClass;
    if (!windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
    }
}

void SdlPlatform::showWindowIcon() {
    if (options().iconFile.empty()) {
        return;
    }
    SDL_Surface* icon = IMG_Load(options().iconFile.c_str());
    if (icon == nullptr) {
        logf("platform: no window icon from %s: %s", options().iconFile.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// SDL gives a software renderer asked for vertical sync a simulated one: each present sleeps to the
// next slot of a grid of whole milliseconds (16 ms for 60 Hz). The frame loop already paces the
// frames at 60 a second, and the two clocks beat against each other, so a frame that takes most of
// its time misses a slot and waits for the next: a 1080p window lost one frame in ten that way.
void SdlPlatform::dropSimulatedVsync() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_RenderSetVSync(sdlRenderer_, 0);
    }
}

void SdlPlatform::shutDown() {
    TouchDispatcher::shared().cancelAllTouches();
    gamepads_.stop();
    if (installedAudio_) {
        // The mixer closes its device while SDL is still up; the silent default takes its place.
        AudioEngine::setShared(nullptr);
        installedAudio_ = false;
    }
    if (Director::shared().getFrameDrawer() == renderer_.get()) {
        Director::shared().setFrameDrawer(nullptr);
    }
    if (renderer_) {
        renderer_->detachTarget();
        renderer_.reset();
    }
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        videoInitialised_ = false;
    }
}

void SdlPlatform::refreshFrameSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    applyFrameSize(width, height);
}

int SdlPlatform::run() {
    if (window_ == nullptr && !start()) {
        return 1;
    }
    FrameLoopHooks hooks;
    hooks.now = [] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); };
    hooks.pollEvents = [this] { return pollEvents(); };
    hooks.isSuspended = [this] { return isInBackground(); };
    hooks.stepFrame = [this] {
        stepOneFrame();
        ++framesRun_;
    };
    hooks.stepFrameUndrawn = [this] {
        bool drawing = renderer_->isDrawingEnabled();
        renderer_->setDrawingEnabled(false);
        Director::shared().step();
        renderer_->setDrawingEnabled(drawing);
        TouchDispatcher::shared().cancelStaleTouches();
        ++framesRun_;
    };
    hooks.present = [this] { renderer_->present(); };
    hooks.waitUntil = [this](std::uint64_t tick) { waitUntil(tick); };
    hooks.shouldStop = [this] {
        return shouldStop() || (options().frameLimit != 0 && framesRun_ >= options().frameLimit);
    };
    FrameLoop loop(SDL_GetPerformanceFrequency(), std::move(hooks));
    loop.run();
    // The window goes at once; the rest of the tidying up happens out of sight.
    SDL_HideWindow(window_);
    return 0;
}

void SdlPlatform::waitUntil(std::uint64_t tick) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (tick <= now) {
        return;
    }
    std::uint64_t milliseconds = (tick - now) * 1000 / SDL_GetPerformanceFrequency();
    if (milliseconds == 0) {
        // Less than a millisecond to go: give the time slice away and look again.
        SDL_Delay(0);
        return;
    }
    // Wakes early when an event arrives, so input is handled without waiting for the frame.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint64_t>(milliseconds, 100)));
}

void SdlPlatform::stepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!pollEvents() || shouldStop()) {
            return;
        }
        if (isInBackground()) {
            continue;
        }
        stepOneFrame();
        ++framesRun_;
        renderer_->present();
    }
}

bool SdlPlatform::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            requestQuit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(event.window);
            continue;
        }
        if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            minimised_ = true;
            refreshBackground();
            continue;
        }
        if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            minimised_ = false;
            refreshBackground();
            continue;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // The device copies of the textures are gone; each is made again at its next draw.
            Texture2D::forgetDeviceTexturesOf(sdlRenderer_);
            if (event.type == SDL_RENDER_DEVICE_RESET) {
                renderer_->forgetDeviceTextures();
            }
            continue;
        }
        if (handlePlatformKey(event)) {
            continue;
        }
        if (gamepads_.handle(event)) {
            continue;
        }
        // Input in the background would act on a frozen game; it is dropped.
        if (!isInBackground()) {
            input_.handle(event, window_);
        }
    }
    // The drawing follows the output's real size: not every change of size is announced by an event
    // (full screen without a window manager, a display unplugged).
    refreshFrameSize();
    return !isQuitRequested();
}

bool SdlPlatform::handlePlatformKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    if (event.key.keysym.sym == SDLK_F11) {
        setFullscreen(!isFullscreen());
        return true;
    }
    if (event.key.keysym.sym == SDLK_F12) {
        std::string name = "screenshot-" + std::to_string(++screenshotsTaken_) + ".png";
        if (saveScreenshot(name)) {
            logf("platform: screenshot saved as %s", name.c_str());
        }
        return true;
    }
    return false;
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        refreshFrameSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        refreshBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        refreshBackground();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        refreshBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        refreshBackground();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        requestQuit();
        break;
    default:
        break;
    }
}

void SdlPlatform::refreshBackground() {
    bool background = minimised_ || !focused_;
    if (background && !isInBackground()) {
        input_.forgetHeld();
        enterBackground();
    } else if (!background && isInBackground()) {
        enterForeground();
    }
}

bool SdlPlatform::saveScreenshot(const std::string& pngPath) {
    if (!renderer_) {
        log("platform: no window, no screenshot");
        return false;
    }
    // The window's last frame is gone once presented; drawing the current state again gives the
    // same picture without stepping the world.
    renderer_->drawFrame(Director::shared());
    return renderer_->screenshot(pngPath);
}

void SdlPlatform::setFullscreen(bool fullscreen) {
    fullscreen_.set(window_, fullscreen);
    refreshFrameSize();
}

bool SdlPlatform::isFullscreen() const {
    return fullscreen_.isOn();
}

} // namespace engine
