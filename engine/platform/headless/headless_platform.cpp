/*
 * Runs the engine without a window: start sizes the frame, makes a software drawing target if one
 * is asked for and connects it to the Director, and frames then advance through stepFrames, which
 * run calls one at a time. started_ is set only when start succeeds, and the destructor touches
 * the shared dispatcher and Director only then. With headlessDrawing off renderer_ stays null,
 * which saveScreenshot and resize check for.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/base/log.h"
#include "engine/scene/touch_dispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {

HeadlessPlatform::HeadlessPlatform(PlatformOptions options)
    : Platform(std::move(options)), gamepads_(controller()) {}

HeadlessPlatform::~HeadlessPlatform() {
    if (started_) {
        TouchDispatcher::shared().cancelAllTouches();
        // Another drawer may have been set since, so only this object's own is taken back. It
        // happens here because renderer_ is destroyed after this body and the Director would keep
        // a dangling pointer.
        if (Director::shared().getFrameDrawer() == renderer_.get()) {
            Director::shared().setFrameDrawer(nullptr);
        }
    }
}

bool HeadlessPlatform::start() {
    if (started_) {
        return true;
    }
    int width = std::max(options().windowWidth, 1);
    int height = std::max(options().windowHeight, 1);
    if (options().headlessDrawing) {
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->createSoftwareTarget(width, height)) {
            log("headless: cannot make a software surface to draw into");
            // Null again and started_ still false, so a later start() begins afresh.
            renderer_.reset();
            return false;
        }
    }
    applyFrameSize(width, height);
    configureDirector(renderer_.get());
    if (options().gamepads) {
        gamepads_.start();
    }
    started_ = true;
    return true;
}

int HeadlessPlatform::run() {
    std::uint64_t frames = 0;
    // A limit of 0 means no bound; with 2, passes run at counts 0 and 1 and the loop ends at 2.
    while (!shouldStop() && (options().frameLimit == 0 || frames < options().frameLimit)) {
        stepFrames(1);
        ++frames;
    }
    return 0;
}

void HeadlessPlatform::stepFrames(int count) {
    for (int i = 0; i < count && !shouldStop(); ++i) {
        // In the background the frame loop stands still, as it does on a device.
        if (isInBackground()) {
            return;
        }
        gamepads_.poll();
        stepOneFrame();
    }
}

bool HeadlessPlatform::saveScreenshot(const std::string& pngPath) {
    if (!renderer_) {
        log("headless: drawing is off, there is no picture to save");
        return false;
    }
    return renderer_->screenshot(pngPath);
}

void HeadlessPlatform::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (renderer_ && !renderer_->createSoftwareTarget(width, height)) {
        log("headless: cannot make a software surface of the new size");
    }
    applyFrameSize(width, height);
}

} // namespace engine
