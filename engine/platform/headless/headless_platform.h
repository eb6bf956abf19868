#pragma once

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_gamepad.h"
#include "engine/render/renderer.h"

#include <memory>

namespace engine {

// No window and no wall clock: frames are stepped back to back (or one call at a time by a test or
// the script driver). The same renderer draws into a software surface of the window's size, which is
// exact to the pixel and can be saved as a screenshot; with drawing off nothing is drawn at all.
// Audio stays the silent recording backend.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(PlatformOptions options);
    ~HeadlessPlatform() override;

    bool start() override;
    // Steps frames until the Director ends, a quit is asked for, or `frameLimit` frames have run.
    int run() override;
    void stepFrames(int count) override;
    bool saveScreenshot(const std::string& pngPath) override;
    void setFullscreen(bool /*fullscreen*/) override {}
    bool isFullscreen() const override { return false; }

    // As a window resized by the player: a new surface of that size (never below 1 × 1).
    void resize(int width, int height);
    // Null when drawing is off.
    Renderer* renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<Renderer> renderer_;
    SdlGamepads gamepads_;
    bool started_ = false;
};

} // namespace engine
