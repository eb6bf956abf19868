/*
 * Feeds real SDL events into the queue of an SDL window platform and checks what comes out as
 * touches, frames, background state and view size. A pushed event has no effect until the platform
 * next steps or runs, so the tests push first, step, then look at the recording layer or the
 * shared Director. The fixture starts the platform and shows one touch-enabled layer; tests that
 * need other options destroy that platform before they start their own.
 */
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"

#include "ui_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

// The SDL window platform on SDL's dummy video driver (set by the test registration): a real window
// object and event queue, no display.
class SdlPlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformOptions options;
        options.audio = false;
        platform = std::make_unique<SdlPlatform>(options);
        // Skipping returns from SetUp at once and the test body does not run, so the layer may
        // stay null. TearDown is still called and releases the platform.
        if (!platform->start()) {
            GTEST_SKIP() << "no SDL video driver here";
        }
        Scene* scene = Scene::create();
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        show(scene);
    }

    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
    }

    // SDL copies the event into its queue, so the local copy may go out of scope. A result of 1
    // means queued; 0 means an event filter dropped it. The assertion leaves only this helper, and
    // the calling test carries on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Positions are window pixels with y down. Mouse id 0 marks an ordinary mouse, as opposed to
    // SDL_TOUCH_MOUSEID, which SDL puts on mouse events it makes out of touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = 0;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Finger positions are fractions of the window from 0 to 1, not pixels, with y down.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    std::unique_ptr<SdlPlatform> platform;
    RecordingLayer* layer = nullptr;
};

TEST_F(SdlPlatformTest, OpensAnEightHundredByFourHundredEightyWindow) {
    int w = 0, h = 0;
    SDL_GetWindowSize(platform->window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(Director::shared().getFrameSize(), Size(800, 480));
    EXPECT_NE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_RESIZABLE, 0u);
}

TEST_F(SdlPlatformTest, TheMouseAndFingersAreTouches) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 120));
    platform->stepFrames(1);
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->began[0], std::vector<int>{0});
    // The y axis is turned over: 480 − 120 = 360.
    EXPECT_EQ(layer->lastBeganAt, Vec2(200, 360));
    // A release has to end its touch wherever it happens, or the layer would be left with a finger
    // that never lifts.
    push(mouseButton(SDL_MOUSEBUTTONUP, 900, -40)); // let go outside the window
    push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    push(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    platform->stepFrames(1);
    ASSERT_EQ(layer->began.size(), 3u);
    // SDL's finger ids 77 and 78 become the small touch ids 1 and 2. Id 0 stays with the mouse:
    // finger 77 does not get it although the mouse has just let go.
    EXPECT_EQ(layer->began[1], std::vector<int>{1});
    EXPECT_EQ(layer->began[2], std::vector<int>{2});
    // Finger 78 is at 0.1 × 800 = 80 across and (1 − 0.9) × 480 = 48 up.
    EXPECT_EQ(layer->lastBeganAt, Vec2(80, 48));
    EXPECT_EQ(layer->ended, (std::vector<std::vector<int>>{{0}, {1}}));
}

TEST_F(SdlPlatformTest, KeysGoThroughTheBindings) {
    platform->controller().setEffect(ControlContext::Menus, InputAction::Up,
                                     ActionEffect::touchAt({700, 75}));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_UP;
    push(key);
    // The same event again, now marked as the repeat of a held key. It must not begin a second
    // touch.
    key.key.repeat = 1;
    push(key);
    platform->stepFrames(1);
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->lastBeganAt, Vec2(700, 75));
}

TEST_F(SdlPlatformTest, FocusLossIsTheBackground) {
    std::uint64_t frames = Director::shared().getTotalFrames();
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    platform->stepFrames(3);
    EXPECT_TRUE(platform->isInBackground());
    EXPECT_EQ(Director::shared().getTotalFrames(), frames);
    // Being unfocused and being minimised are tracked as separate reasons for the background.
    // Regaining focus clears only the first; the app comes back once the window is restored too.
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    platform->stepFrames(1);
    EXPECT_TRUE(platform->isInBackground()) << "still minimised";
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    platform->stepFrames(2);
    EXPECT_FALSE(platform->isInBackground());
    // Both steps count, so the restore event is handled before the first of the two frames is run.
    EXPECT_EQ(Director::shared().getTotalFrames(), frames + 2);
}

TEST_F(SdlPlatformTest, AResizeToOnePixelKeepsWorking) {
    SDL_SetWindowSize(platform->window(), 1, 1);
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    platform->stepFrames(2);
    Size frame = Director::shared().getFrameSize();
    // Bounds are used instead of an exact size, so the test does not depend on the video driver
    // granting a window of one pixel.
    EXPECT_GE(frame.width, 1);
    EXPECT_GE(frame.height, 1);
    EXPECT_LE(frame.width, 800);
}

// The view follows the renderer's output after every change of size, told by an event or not, and
// full screen goes back to the window it came from.
TEST_F(SdlPlatformTest, TheViewFollowsTheOutputAndFullScreenGoesBack) {
    // Asks SDL afresh at each call, which gives the checks a size that does not come from the
    // platform's own bookkeeping.
    auto outputSize = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(platform->renderer()->sdlRenderer(), &w, &h);
        return Size(static_cast<float>(w), static_cast<float>(h));
    };
    SDL_SetWindowSize(platform->window(), 640, 400); // no event pushed
    platform->stepFrames(1);
    EXPECT_EQ(Director::shared().getFrameSize(), outputSize());
    EXPECT_EQ(outputSize(), Size(640, 400));

    platform->setFullscreen(true);
    platform->stepFrames(1);
    EXPECT_TRUE(platform->isFullscreen());
    // The full-screen size depends on the display, so only the agreement between view and output
    // is checked.
    EXPECT_EQ(Director::shared().getFrameSize(), outputSize());
    platform->setFullscreen(false);
    platform->stepFrames(1);
    EXPECT_FALSE(platform->isFullscreen());
    EXPECT_EQ(outputSize(), Size(640, 400)) << "back to the window as it was";
    EXPECT_EQ(Director::shared().getFrameSize(), Size(640, 400));
}

TEST_F(SdlPlatformTest, ClosingTheWindowDuringAFadeEndsTheLoopCleanly) {
    Director::shared().replaceSceneWithFade(Scene::create(), 0.5f);
    platform->stepFrames(2);
    ASSERT_TRUE(Director::shared().isInTransition());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit event is still in the queue here; run has to pick it up in mid-fade, leave the loop
    // and return 0.
    EXPECT_EQ(platform->run(), 0);
    EXPECT_TRUE(platform->isQuitRequested());
    platform.reset();
    // The drawer belonged to the platform just destroyed, so the shared director must not keep a
    // pointer to it.
    EXPECT_EQ(Director::shared().getFrameDrawer(), nullptr);
}

TEST_F(SdlPlatformTest, TheLoopRunsToItsFrameLimit) {
    platform.reset();
    PlatformOptions options;
    options.audio = false;
    options.frameLimit = 6;
    platform = std::make_unique<SdlPlatform>(options);
    ASSERT_TRUE(platform->start());
    std::uint64_t before = Director::shared().getTotalFrames();
    EXPECT_EQ(platform->run(), 0);
    EXPECT_EQ(Director::shared().getTotalFrames(), before + 6);
}

// The frame loop paces the frames itself; SDL's simulated vsync for a software renderer would make
// each present wait for a slot of its own millisecond grid as well, and a slow frame would wait two.
// (SDL_RENDER_DRIVER=software, as a player without a GPU driver might set, is what asks for it.)
TEST_F(SdlPlatformTest, TheSoftwareRendererDoesNotWaitForASimulatedVsync) {
    platform.reset();
    // SDL reads this hint when it creates a renderer, so it has to be set before start.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    PlatformOptions options;
    options.audio = false;
    platform = std::make_unique<SdlPlatform>(options);
    const bool started = platform->start();
    // Cleared before the assertion, because a failed start would otherwise leave the hint in force
    // for the tests that follow.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    ASSERT_TRUE(started);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(platform->renderer()->sdlRenderer(), &info), 0);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
    EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u);
}

// A window larger than the design area draws the frame at the design size and stretches it.
TEST_F(SdlPlatformTest, ALargeWindowDrawsThroughTheStage) {
    // stagedLastFrame describes the frame drawn last, so each reading needs a step before it. At
    // 800 by 480 the window equals the design area and no stage is used; 1600 by 960 doubles both
    // sides and needs it.
    platform->stepFrames(1);
    EXPECT_FALSE(platform->renderer()->stagedLastFrame());
    SDL_SetWindowSize(platform->window(), 1600, 960);
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    platform->stepFrames(1);
    EXPECT_EQ(Director::shared().getFrameSize(), Size(1600, 960));
    EXPECT_TRUE(platform->renderer()->stagedLastFrame());
}

} // namespace
} // namespace engine::test
