#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_fullscreen.h"
#include "engine/platform/sdl/sdl_gamepad.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#include <memory>

namespace engine {

// The desktop: an SDL window (resizable, full screen on F11 or `--fullscreen`), an accelerated
// renderer with vertical sync when the machine has one (the software renderer otherwise), mouse,
// fingers and keys as touches, focus loss and minimising as the background, and the fixed 60 frames
// per second loop. F12 saves a screenshot of the frame on screen into the working directory.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(PlatformOptions options);
    ~SdlPlatform() override;

    bool start() override;
    int run() override;
    void stepFrames(int count) override;
    bool saveScreenshot(const std::string& pngPath) override;
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;

    SDL_Window* window() const { return window_; }
    Renderer* renderer() const { return renderer_.get(); }

private:
    bool createWindowAndRenderer();
    void nameWindowClass() const;
    void showWindowIcon();
    void dropSimulatedVsync();
    // Handles every pending event; false once the window was closed.
    bool pollEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    bool handlePlatformKey(const SDL_Event& event);
    // Goes to the background or comes back after focus or minimising changed.
    void refreshBackground();
    void refreshFrameSize();
    void waitUntil(std::uint64_t tick);
    void shutDown();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    SdlGamepads gamepads_;
    SdlFullscreen fullscreen_;
    bool videoInitialised_ = false;
    bool installedAudio_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::uint64_t framesRun_ = 0;
    int screenshotsTaken_ = 0;
};

} // namespace engine
