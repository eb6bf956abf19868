/*
 * Runs a platform in headless mode and checks whole paths through it. Keys, touches and lifecycle
 * calls go in through the platform, its controller or the touch dispatcher, and the results are
 * read from recording layers, menu items, the director's frame count, the music state or the
 * pixels of a software surface. The fixture starts a fresh platform for each test, but the
 * director, touch dispatcher and audio engine are shared objects, so teardown has to undo what a
 * test left in them. Parsing of window sizes and fit names is checked without a platform.
 */
#include "engine/audio/audio_engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/progress_timer.h"

#include "ui_test_support.h"

#include "test_actions.h"
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

class HeadlessPlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformOptions options;
        options.headless = true;
        platform = Platform::create(options);
        ASSERT_TRUE(platform->start());
    }

    // Undoes SetUp in reverse: the platform goes while the engine state under it still stands,
    // then the shared audio engine is cleared so that one test's music is not carried into the
    // next, and the base fixture goes last.
    void TearDown() override {
        platform.reset();
        AudioEngine::setShared(nullptr);
        EngineTest::TearDown();
    }

    // The cast is unchecked. It holds because every platform put into this fixture is created with
    // options.headless set, including the one a test makes for itself.
    HeadlessPlatform& headless() { return static_cast<HeadlessPlatform&>(*platform); }

    // Puts up a scene whose single layer hears both touches and the back key. The returned pointer
    // does not own the layer; the scene does, so use it only while that scene is alive.
    RecordingLayer* showLayerScene() {
        Scene* scene = Scene::create();
        RecordingLayer* layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        show(scene);
        return layer;
    }

    std::unique_ptr<Platform> platform;
};

// The colour of the screenshot surface at a design point (800 × 480 view, y up).
Rgb pixelAt(SDL_Surface* surface, int x, int yUp) {
    // Surface rows run from the top down while design points count up, so on a 480-row surface yUp
    // 0 is row 479 and yUp 100 is row 379.
    int y = surface->h - 1 - yUp;
    // The pitch is the length of a row in bytes and may include padding, so the row is found in
    // bytes before the pointer is read as pixels.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    // Reads four bytes a pixel, so the surface must have a 32-bit format, and the point must lie
    // inside it.
    Uint32 value = reinterpret_cast<Uint32*>(row)[x];
    Rgb c{};
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

::testing::AssertionResult isColour(Rgb actual, Rgb expected) {
    // Each channel may be off by two, which leaves room for rounding in drawing: 253 passes for
    // 255, 252 does not.
    if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
        std::abs(actual.b - expected.b) <= 2) {
        return ::testing::AssertionSuccess();
    }
    // The channels are bytes, which a stream would print as characters; the casts make them print
    // as numbers.
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") instead of (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

TEST_F(HeadlessPlatformTest, StartGivesTheDirectorItsView) {
    Director& director = Director::shared();
    // Frame and design size are equal here, so one design point is one pixel; the pixel checks
    // further down depend on that.
    EXPECT_EQ(director.getFrameSize(), Size(800, 480));
    EXPECT_EQ(director.getDesignSize(), Size(800, 480));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director.getFrameDrawer(), headless().renderer());
    EXPECT_FALSE(director.hasView()) << "attaching the view is the launch sequence's own step";
}

TEST_F(HeadlessPlatformTest, KeysPressTheTouchPointsTheGameBinds) {
    RecordingLayer* layer = showLayerScene();
    Controller& controller = platform->controller();
    giveTestActions(controller);
    // The two actions get points far apart, so the place of the last touch tells which action
    // produced it.
    controller.setEffect(ControlContext::Menus, TestAction::Jump, ActionEffect::touchAt({700, 75}));
    controller.setEffect(ControlContext::Menus, TestAction::Attack, ActionEffect::touchAt({100, 75}));
    const InputCode space = *keyFromName("space");
    const InputCode x = *keyFromName("x");
    controller.inputDown(space);
    controller.inputDown(space); // a held key's repeat is not a new press
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->lastBeganAt, Vec2(700, 75));
    controller.inputDown(x);
    EXPECT_EQ(layer->lastBeganAt, Vec2(100, 75));
    EXPECT_NE(layer->began[0], layer->began[1]) << "each action is a finger of its own";
    // Both keys are still down here, so two touches are in progress and each release has to end
    // its own.
    controller.inputUp(space);
    controller.inputUp(x);
    EXPECT_EQ(layer->ended.size(), 2u);
    controller.inputDown(*keyFromName("F5")); // bound to nothing
    EXPECT_EQ(layer->began.size(), 2u);

    const InputCode escape = *keyFromName("escape");
    controller.inputDown(escape);
    controller.inputUp(escape);
    EXPECT_EQ(layer->backKeys, 1);
    // After the rebinding Esc begins a touch at Attack's point and no longer counts as the back
    // key, so backKeys stays at 1.
    controller.bind(escape, TestAction::Attack);
    controller.inputDown(escape);
    EXPECT_EQ(layer->backKeys, 1) << "the game rebound Esc";
    EXPECT_EQ(layer->lastBeganAt, Vec2(100, 75));
}

// A layer that takes the keys in `wanted`, and remembers every key it was offered.
class KeyTakingLayer : public Layer {
public:
    static KeyTakingLayer* create(std::vector<Key> wanted) {
        KeyTakingLayer* layer = createAutoreleased<KeyTakingLayer>();
        // The keys are filled in after creation because createAutoreleased is called without
        // arguments here.
        layer->wanted_ = std::move(wanted);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool onKeyPressed(Key key) override {
        // Recorded before the answer is worked out, so keys the layer lets pass are in the list
        // too.
        offered.push_back(key);
        // True means the key is taken, which keeps it from the layers below and from its binding.
        return std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end();
    }
    std::vector<Key> offered;

private:
    std::vector<Key> wanted_;
};

TEST_F(HeadlessPlatformTest, LayersAreOfferedAKeyTopFirstBeforeItsBindingActs) {
    Scene* scene = Scene::create();
    RecordingLayer* touches = RecordingLayer::create();
    touches->setTouchEnabled(true);
    touches->setKeypadEnabled(true);
    KeyTakingLayer* below = KeyTakingLayer::create({Key::Left, Key::Space});
    KeyTakingLayer* above = KeyTakingLayer::create({Key::Left});
    // All three are added without a z-order, so the last one added is on top and is asked first.
    scene->addChild(touches);
    scene->addChild(below);
    scene->addChild(above);
    show(scene);
    giveTestActions(platform->controller());
    // Space and Up both lead to a real touch point, so the absence of a touch after Space shows
    // that the layer took it, not that it had no effect.
    platform->controller().setEffect(ControlContext::Menus, TestAction::Jump,
                                     ActionEffect::touchAt({700, 75}));
    platform->controller().setEffect(ControlContext::Menus, InputAction::Up,
                                     ActionEffect::touchAt({700, 75}));

    // The top layer takes Left: the one below never hears of it.
    platform->pressKey(Key::Left);
    platform->releaseKey(Key::Left);
    EXPECT_EQ(above->offered, std::vector<Key>{Key::Left});
    EXPECT_TRUE(below->offered.empty());
    // Space goes past the top layer to the one below, which takes it: no touch begins or ends.
    platform->pressKey(Key::Space);
    platform->releaseKey(Key::Space);
    EXPECT_EQ(below->offered, std::vector<Key>{Key::Space});
    EXPECT_TRUE(touches->began.empty());
    EXPECT_TRUE(touches->ended.empty());
    // A key nobody takes does what it is bound to; the back key still reaches every layer.
    platform->pressKey(Key::Up);
    platform->releaseKey(Key::Up);
    EXPECT_EQ(touches->began.size(), 1u);
    EXPECT_EQ(touches->ended.size(), 1u);
    platform->pressKey(Key::Escape);
    EXPECT_EQ(touches->backKeys, 1);
    EXPECT_EQ(above->offered, (std::vector<Key>{Key::Left, Key::Space, Key::Up, Key::Escape}));
    // A layer with its key handling off is not asked.
    above->setKeypadEnabled(false);
    below->setKeypadEnabled(false);
    platform->pressKey(Key::Left);
    // The counts stay at four and three: below never had the first Left, and this second Left
    // reaches neither layer.
    EXPECT_EQ(above->offered.size(), 4u);
    EXPECT_EQ(below->offered, (std::vector<Key>{Key::Space, Key::Up, Key::Escape}));
}

TEST_F(HeadlessPlatformTest, AKeyBoundToAButtonActivatesItsMenuItem) {
    writePng(folder(), "pause.png", 40, 40, {{255, 0, 0}});
    Scene* scene = Scene::create();
    int presses = 0;
    MenuItemImage* pause = MenuItemImage::create("pause.png", "", [&presses](Ref*) { ++presses; });
    pause->setPosition(620, 440);
    scene->addChild(Menu::create({pause}));
    show(scene);
    giveTestActions(platform->controller());
    platform->controller().setEffect(ControlContext::Menus, TestAction::Pause,
                                     ActionEffect::touchAt({620, 440}));
    // Drives the action itself, without a key, so the test does not depend on which key is bound
    // to Pause.
    platform->controller().actionDown(TestAction::Pause);
    EXPECT_EQ(presses, 0) << "items act when the touch ends";
    platform->controller().actionUp(TestAction::Pause);
    EXPECT_EQ(presses, 1);
}

TEST_F(HeadlessPlatformTest, TheBackgroundStopsFramesAndPausesTheMusic) {
    showLayerScene();
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("background.ogg", true);
    writePng(folder(), "item.png", 40, 40, {{255, 0, 0}});
    writePng(folder(), "itemLock.png", 40, 40, {{0, 255, 0}});
    MenuItemImage* item = MenuItemImage::create("item.png", "itemLock.png");
    item->setPosition(100, 100);
    Director::shared().getRunningScene()->addChild(Menu::create({item}));
    // The point is given in design points, the same space as the item's position, so the touch
    // lands on the item.
    TouchDispatcher::shared().touchesBegan({{0, {100, 100}}}, TouchSpace::DesignPoints);
    ASSERT_TRUE(item->isSelected());

    int backgrounds = 0, foregrounds = 0;
    platform->setLifecycleListeners([&] { ++backgrounds; }, [&] { ++foregrounds; });
    std::uint64_t frames = Director::shared().getTotalFrames();
    platform->enterBackground();
    // The second call must change nothing; the listener count of 1 further down checks it.
    platform->enterBackground();
    EXPECT_EQ(audio.musicState().state, MusicState::Paused);
    EXPECT_FALSE(item->isSelected()) << "a finger held when the app left is let go";
    // Asking for frames in the background is allowed but steps none, so the director's total stays
    // where it was.
    platform->stepFrames(10);
    EXPECT_EQ(Director::shared().getTotalFrames(), frames);

    platform->enterForeground();
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    platform->stepFrames(3);
    EXPECT_EQ(Director::shared().getTotalFrames(), frames + 3);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);

    // Music the game stopped itself does not start again on the way back.
    audio.stopBackgroundMusic();
    platform->enterBackground();
    platform->enterForeground();
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
}

TEST_F(HeadlessPlatformTest, AFingerHeldAcrossASceneChangeLetsTheOldSceneGo) {
    showLayerScene();
    // Holds a reference of its own so that the old scene outlives the change and its count can be
    // read; a count above 1 would mean that something, such as the held touch, still keeps it.
    RefPtr<Scene> old(Director::shared().getRunningScene());
    TouchDispatcher::shared().touchesBegan({{0, {10, 10}}});
    Director::shared().replaceScene(Scene::create());
    platform->stepFrames(1);
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
    EXPECT_EQ(old->referenceCount(), 1u) << "only this test still holds the old scene";
}

TEST_F(HeadlessPlatformTest, AResizeToOnePixelStillDrawsAndMapsTouches) {
    RecordingLayer* layer = showLayerScene();
    // A size of zero is raised to one pixel, so mapping window points to design points never
    // divides by zero.
    headless().resize(0, 0);
    EXPECT_EQ(Director::shared().getFrameSize(), Size(1, 1));
    platform->stepFrames(2);
    // This touch is in window coordinates, where y runs down: x = 1 of 1 maps to 800, and y = 0 is
    // the top edge, which is 480 in design points.
    TouchDispatcher::shared().touchesBegan({{0, {1, 0}}});
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->lastBeganAt, Vec2(800, 480));
    headless().resize(800, 480);
    EXPECT_EQ(headless().renderer()->outputSize(), Size(800, 480));
}

TEST_F(HeadlessPlatformTest, RunStopsAtTheFrameLimitOrWhenTheDirectorEnds) {
    // The fixture's platform is let go before its replacement is created, so the two never exist
    // side by side.
    platform.reset();
    PlatformOptions options;
    options.headless = true;
    options.headlessDrawing = false;
    options.frameLimit = 12;
    platform = Platform::create(options);
    ASSERT_TRUE(platform->start());
    showLayerScene();
    // Read after the scene is shown, so frames stepped up to then are not mistaken for those of
    // run().
    std::uint64_t before = Director::shared().getTotalFrames();
    EXPECT_EQ(platform->run(), 0);
    EXPECT_EQ(Director::shared().getTotalFrames(), before + 12);
    EXPECT_FALSE(platform->saveScreenshot((folder() / "none.png").string())) << "nothing is drawn";
}

// The UI drawn by the software renderer, read back pixel by pixel: a menu item that changes picture
// while pressed, a digit label from a three-colour strip and a bar at 37 %.
TEST_F(HeadlessPlatformTest, TheScreenshotShowsMenusLabelsAndBars) {
    writePng(folder(), "item.png", 40, 40, {{255, 0, 0}});
    writePng(folder(), "itemLock.png", 40, 40, {{0, 255, 0}});
    // Three cells of 10 pixels, one colour each: red for '0', green for '1', blue for '2'. The
    // label "21" at x = 300 therefore shows blue from 300 to 310 and green from 310 to 320.
    writePng(folder(), "digits.png", 30, 10, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
    writePng(folder(), "bar.png", 100, 20, {{255, 255, 255}});

    Scene* scene = Scene::create();
    MenuItemImage* item = MenuItemImage::create("item.png", "itemLock.png");
    item->setPosition(100, 100);
    scene->addChild(Menu::create({item}));
    LabelAtlas* label = LabelAtlas::create("21", "digits.png", 10, 10);
    label->setAnchorPoint({0, 0});
    label->setPosition(300, 300);
    scene->addChild(label);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimerType::Bar);
    // Midpoint at the left and change along x only make the bar grow rightwards. At 37 % of 100
    // pixels it covers x from 500 to 537, so 530 is white and 545 shows the black behind it.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(37);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(500, 100);
    scene->addChild(bar);
    show(scene);

    SDL_Surface* surface = headless().renderer()->softwareSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(isColour(pixelAt(surface, 100, 100), {255, 0, 0}));
    EXPECT_TRUE(isColour(pixelAt(surface, 305, 305), {0, 0, 255})) << "'2' is the third cell";
    EXPECT_TRUE(isColour(pixelAt(surface, 315, 305), {0, 255, 0})) << "'1' is the second cell";
    EXPECT_TRUE(isColour(pixelAt(surface, 530, 110), {255, 255, 255}));
    EXPECT_TRUE(isColour(pixelAt(surface, 545, 110), {0, 0, 0})) << "past 37 % of the bar";

    TouchDispatcher::shared().touchesBegan({{0, {100, 100}}}, TouchSpace::DesignPoints);
    // The touch changes the item's state at once, but the surface shows it only after another
    // frame is drawn. The same surface pointer is read before and after.
    platform->stepFrames(1);
    EXPECT_TRUE(isColour(pixelAt(surface, 100, 100), {0, 255, 0})) << "the pressed picture";

    std::string path = (folder() / "shot.png").string();
    ASSERT_TRUE(platform->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded file may come in another pixel layout, and pixelAt needs 32-bit pixels.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the next assertion, since a failing ASSERT leaves the function at once and
    // would skip a later free.
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->w, 800);
    EXPECT_TRUE(isColour(pixelAt(converted, 100, 100), {0, 255, 0}));
    EXPECT_TRUE(isColour(pixelAt(converted, 530, 110), {255, 255, 255}));
    SDL_FreeSurface(converted);
}

TEST(PlatformOptions, WindowSizesAndFitsFromTheCommandLine) {
    EXPECT_EQ(parseWindowSize("1024x600"), Size(1024, 600));
    EXPECT_EQ(parseWindowSize("1X1"), Size(1, 1));
    // Both numbers must be present, positive and within a limit, and the whole text must be used
    // up: "800x480x2" fails for what follows a valid size, "8a0x480" for a letter inside a number.
    for (const char* bad :
         {"", "800", "x480", "800x", "0x480", "-5x480", "800x480x2", "99999x10", "8a0x480"}) {
        EXPECT_FALSE(parseWindowSize(bad).has_value()) << bad;
    }
    EXPECT_EQ(parseFitPolicy("exact"), FitPolicy::ExactFit);
    EXPECT_EQ(parseFitPolicy("letterbox"), FitPolicy::Letterbox);
    // An unknown name gives no value instead of falling back to a default policy.
    EXPECT_FALSE(parseFitPolicy("stretch").has_value());
}

} // namespace
} // namespace engine::test
