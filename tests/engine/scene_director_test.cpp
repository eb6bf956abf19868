// Scene changes, the fade, ending, and the view mapping of the Director.

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "scene_test_fixture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// A scene that notes the frames on which it entered and left, and how often it was updated.
class WatchedScene : public Scene {
public:
    // The result is autoreleased, so a test that reads a scene after the Director has let go of it
    // holds it in a RefPtr.
    static WatchedScene* create() { return createAutoreleased<WatchedScene>(); }
    bool init() override {
        if (!Scene::init()) {
            return false;
        }
        // Without this the scene would get no update calls and `updates` would stay 0 in every
        // test.
        scheduleUpdate();
        return true;
    }
    void onEnter() override {
        Scene::onEnter();
        // During a step getTotalFrames() still gives the number of steps finished before it, so
        // the first step notes 0 and the 15th notes 14. A scene entered by runWithScene before any
        // step also notes 0.
        enteredOn.push_back(Director::shared().getTotalFrames());
    }
    void onExit() override {
        Scene::onExit();
        leftOn.push_back(Director::shared().getTotalFrames());
    }
    // Counts calls and ignores the time, so the expectations below can be written in whole frames.
    void update(float /*dt*/) override { ++updates; }

    std::vector<std::uint64_t> enteredOn;
    std::vector<std::uint64_t> leftOn;
    int updates = 0;
};

// Adds only the suite's name. EngineTest resets the Director before each test and fails one that
// leaves actions, schedules, observers or pooled objects behind.
class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, TheFirstSceneEntersAtOnce) {
    WatchedScene* scene = WatchedScene::create();
    // No step follows: with nothing running yet, the scene must be entered within this call,
    // whereas a replace or a push waits for the next step.
    Director::shared().runWithScene(scene);
    EXPECT_EQ(Director::shared().getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(scene->getContentSize(), Size(800, 480));
}

TEST_F(DirectorTest, AReplacedSceneChangesAfterTheUpdatesOfTheNextFrame) {
    // The reference keeps the outgoing scene alive past its replacement, because its counters and
    // its child are read afterwards.
    RefPtr<WatchedScene> first(WatchedScene::create());
    Director::shared().runWithScene(first.get());
    Node* mover = addNode(first.get());
    // The move lasts a full second, so after one step it cannot have ended by itself; the 0
    // running actions checked below can only come from the clean-up of the outgoing scene.
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    WatchedScene* second = WatchedScene::create();
    Director::shared().replaceScene(second);
    EXPECT_EQ(Director::shared().getRunningScene(), first.get()) << "not before the next frame";
    steps(1);
    EXPECT_EQ(first->updates, 1) << "the outgoing scene still had that frame's update";
    EXPECT_EQ(second->updates, 0);
    // Entered within the first step, but after that step's updates were given out: the frame noted
    // is 0 and `updates` is still 0.
    EXPECT_EQ(second->enteredOn, std::vector<std::uint64_t>{0});
    EXPECT_EQ(Director::shared().getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u) << "the outgoing scene was cleaned up";
}

TEST_F(DirectorTest, TheFadeShowsTheOutgoingSceneUntilHalfwayThenTheIncomingEnters) {
    WatchedScene* outgoing = WatchedScene::create();
    Director::shared().runWithScene(outgoing);
    // Outlives the swap at the halfway point, so `outgoing` can still be read at frame 15 and
    // after the loop.
    RefPtr<WatchedScene> keep(outgoing);
    WatchedScene* incoming = WatchedScene::create();
    Node* mover = addNode(incoming);
    // 30 units in half a second is one unit a frame, so the mover's x reads directly as the number
    // of its current action frame.
    mover->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    Director& director = Director::shared();
    // Half a second at 60 frames a second is 30 steps: 15 towards black, the swap at full black,
    // and 15 back.
    director.replaceSceneWithFade(incoming, 0.5f);
    EXPECT_TRUE(director.isInTransition());

    std::vector<int> blackness;
    for (int frame = 1; frame <= 30; ++frame) {
        steps(1);
        blackness.push_back(director.getTransitionBlackness());
        // Up to frame 14 the incoming scene must be untouched: known to the transition, but not
        // yet entered.
        if (frame < 15) {
            ASSERT_EQ(director.getRunningScene(), outgoing) << "frame " << frame;
            ASSERT_EQ(director.getTransitionOutgoing(), outgoing);
            ASSERT_TRUE(incoming->enteredOn.empty()) << "frame " << frame;
        }
        if (frame == 15) {
            // The swap comes after the updates of its step, so the outgoing scene counts 15
            // updates and the incoming one still none.
            EXPECT_EQ(outgoing->updates, 15) << "the outgoing scene ran through frame 15";
            EXPECT_EQ(outgoing->leftOn, std::vector<std::uint64_t>{14}) << "left during the 15th step";
            EXPECT_EQ(incoming->enteredOn, std::vector<std::uint64_t>{14}) << "entered during the 15th step";
            EXPECT_EQ(director.getRunningScene(), incoming);
            EXPECT_EQ(director.getTransitionOutgoing(), nullptr);
            EXPECT_EQ(director.getTransitionIncoming(), incoming);
            EXPECT_EQ(mover->getPositionX(), 0.0f) << "its actions start on the next frame";
        }
        if (frame < 30) {
            ASSERT_TRUE(director.isInTransition()) << "frame " << frame;
        }
    }
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.getTransitionBlackness(), 0);
    // Blackness moves by 255 / 15 = 17 a frame. Going up, frame 1 gives 17, frame 8 gives 136 and
    // frame 15 gives 255; coming down, frame 23 gives (30 - 23) × 17 = 119. The index is the frame
    // less one.
    EXPECT_EQ(blackness[0], 17);
    EXPECT_EQ(blackness[7], 136);
    EXPECT_EQ(blackness[14], 255) << "black at frame 15";
    EXPECT_EQ(blackness[22], 119);
    // Entered after the updates of frame 15, it is updated on frames 16 to 30, which makes 15.
    EXPECT_EQ(incoming->updates, 15);
    // The incoming scene's move had its frames 0 … 14 on frames 16 … 30.
    EXPECT_NEAR(mover->getPositionX(), 14, 1e-4);
    EXPECT_EQ(outgoing->leftOn.size(), 1u);
}

// A pause stops the scenes' updates but not the transition, which counts steps. The swap still
// happens halfway and the fade still ends after 30 steps, yet the incoming scene has had no
// update.
TEST_F(DirectorTest, TheFadeGoesOnWhileTheDirectorIsPaused) {
    runScene();
    WatchedScene* incoming = WatchedScene::create();
    Director::shared().pause();
    Director::shared().replaceSceneWithFade(incoming, 0.5f);
    steps(30);
    EXPECT_FALSE(Director::shared().isInTransition());
    EXPECT_EQ(Director::shared().getRunningScene(), incoming);
    EXPECT_EQ(incoming->updates, 0);
}

TEST_F(DirectorTest, ASecondFadeBeforeHalfwayShowsTheNewerScene) {
    runScene();
    WatchedScene* first = WatchedScene::create();
    // The first target is dropped when the second fade takes its place, so this reference is what
    // lets the last check read it.
    RefPtr<WatchedScene> keep(first);
    Director::shared().replaceSceneWithFade(first, 0.5f);
    steps(5);
    WatchedScene* second = WatchedScene::create();
    Director::shared().replaceSceneWithFade(second, 0.5f);
    // 5 + 25 = 30 steps, the length of one fade: the second call changes the target and keeps the
    // progress made. A fade begun anew would still be in transition here.
    steps(25);
    EXPECT_FALSE(Director::shared().isInTransition());
    EXPECT_EQ(Director::shared().getRunningScene(), second);
    EXPECT_TRUE(first->enteredOn.empty());
}

TEST_F(DirectorTest, APushedSceneHoldsTheOneBelowUntilItPops) {
    WatchedScene* below = WatchedScene::create();
    Director::shared().runWithScene(below);
    Node* mover = addNode(below);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Action frame 10 takes 11 steps, since frame 0 needs one too. The scene below has then had 11
    // updates and the mover stands at 10.
    stepThroughActionFrame(10);
    WatchedScene* shop = WatchedScene::create();
    Director::shared().pushScene(shop);
    // The first of these steps still updates the scene below and only then applies the push,
    // giving 12 updates and x = 11. The other 19 must change neither.
    steps(20);
    EXPECT_EQ(Director::shared().getRunningScene(), shop);
    EXPECT_EQ(below->updates, 12) << "updated until the push took effect";
    EXPECT_NEAR(mover->getPositionX(), 11, 1e-4);

    Director::shared().popScene();
    // The pop is applied after this step's updates, which went to the shop, so the mover stays at
    // 11. The four steps that follow bring it to 15, going on from where it was held.
    steps(1);
    EXPECT_EQ(Director::shared().getRunningScene(), below);
    // Once from runWithScene and once more when the pop uncovered it: being covered counts as
    // leaving, though not as being cleaned up.
    EXPECT_EQ(below->enteredOn.size(), 2u);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u) << "the scene below was not cleaned up";
    steps(4);
    EXPECT_NEAR(mover->getPositionX(), 15, 1e-4);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    runScene();
    LogCapture capture;
    // The pop only takes effect in the next step. With no scene underneath there is nothing to go
    // back to, so the Director ends and logs a line that names the call.
    Director::shared().popScene();
    steps(1);
    EXPECT_TRUE(Director::shared().hasEnded());
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    EXPECT_TRUE(capture.contains("popScene"));
}

TEST_F(DirectorTest, EndLeavesEveryScene) {
    WatchedScene* bottom = WatchedScene::create();
    Director::shared().runWithScene(bottom);
    RefPtr<WatchedScene> keep(bottom);
    Director::shared().pushScene(WatchedScene::create());
    steps(1);
    // Unlike a pop or a replace, end() works at once: the checks follow without a step. It clears
    // the running scene together with the one held under it.
    Director::shared().end();
    EXPECT_TRUE(Director::shared().hasEnded());
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    EXPECT_FALSE(bottom->isRunning());
    std::uint64_t frames = Director::shared().getTotalFrames();
    // Steps after the end must return without counting a frame, so a loop that goes on calling
    // step() does no harm to the total.
    steps(3);
    EXPECT_EQ(Director::shared().getTotalFrames(), frames) << "an ended Director steps no more";
}

TEST_F(DirectorTest, ResetGivesTheStateOfAFreshProcess) {
    Director& director = Director::shared();
    runScene();
    // Each setting is first moved away from its default, and three steps make the frame count
    // non-zero, so the checks after reset() cannot pass by chance. The other tests rely on this
    // too, as their SetUp calls reset().
    director.pause();
    director.setDesignResolution(Size(400, 240), FitPolicy::Letterbox);
    director.setFrameSize(Size(1000, 1000));
    director.setAnimationInterval(1.0 / 30);
    steps(3);
    director.reset();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(director.isPaused());
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(director.getTotalFrames(), 0u);
    EXPECT_EQ(director.getDesignSize(), Size(800, 480));
    EXPECT_EQ(director.getFitPolicy(), FitPolicy::ExactFit);
    EXPECT_EQ(director.getFrameSize(), Size(800, 480));
    EXPECT_EQ(director.getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, BadSceneCallsAreRefusedWithALogLine) {
    LogCapture capture;
    Director::shared().runWithScene(nullptr);
    Director::shared().replaceScene(nullptr);
    Director::shared().replaceSceneWithFade(nullptr);
    Director::shared().pushScene(nullptr);
    // Nothing is running here, so this pop is refused like the null scenes, with one line each for
    // the five calls. Popping the last running scene is a different case: it ends the Director.
    Director::shared().popScene();
    EXPECT_EQ(capture.lines().size(), 5u);
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, ViewPixelsMapToDesignPoints) {
    struct Case {
        const char* what;
        FitPolicy policy;
        Size frame;
        // View points count down from the top-left corner of the window, design points up from the
        // bottom-left, so y is flipped as well as scaled.
        Vec2 view;
        Vec2 design;
    };
    // Worked through: stretched to 1600 × 480, view (400, 120) gives x = 400 × 800 / 1600 = 200
    // and y = 480 - 120 = 360. Letterboxed in 1000 × 480 the bars are 100 wide, so x = 50 gives
    // -50: points in a bar are not clamped. In 801 × 480 the spare pixel would make bars of 0.5,
    // yet view x = 0 must give 0, not -0.5.
    const Case cases[] = {
        {"exact fit, same size, top-left", FitPolicy::ExactFit, {800, 480}, {0, 0}, {0, 480}},
        {"exact fit, same size, bottom-right", FitPolicy::ExactFit, {800, 480}, {800, 480}, {800, 0}},
        {"exact fit, stretched", FitPolicy::ExactFit, {1600, 480}, {400, 120}, {200, 360}},
        {"exact fit, a phone", FitPolicy::ExactFit, {1280, 720}, {640, 360}, {400, 240}},
        {"letterbox, bars left and right", FitPolicy::Letterbox, {1000, 480}, {100, 0}, {0, 480}},
        {"letterbox, centre", FitPolicy::Letterbox, {1000, 480}, {500, 240}, {400, 240}},
        {"letterbox, in the left bar", FitPolicy::Letterbox, {1000, 480}, {50, 240}, {-50, 240}},
        {"letterbox, bars above and below", FitPolicy::Letterbox, {800, 800}, {800, 640}, {800, 0}},
        {"letterbox, odd bars land on whole pixels", FitPolicy::Letterbox, {801, 480}, {0.0f, 0}, {0, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::shared().setDesignResolution(Size(800, 480), c.policy);
        Director::shared().setFrameSize(c.frame);
        Vec2 design = Director::shared().viewToDesign(c.view);
        EXPECT_NEAR(design.x, c.design.x, 1e-3);
        EXPECT_NEAR(design.y, c.design.y, 1e-3);
    }
}

TEST_F(DirectorTest, LayersCoverTheDesignAreaAndIgnoreInputByDefault) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    // The handlers are called directly, with no dispatcher between. A plain Layer must simply
    // accept touches and the back key; there is nothing to check but that the calls return.
    Touch touch{1, Vec2(10, 10), Vec2(10, 10)};
    layer->onTouchesBegan({&touch});
    layer->onTouchesEnded({&touch});
    layer->onKeyBackClicked();
    // The fourth value becomes the layer's opacity rather than part of its colour.
    LayerColor* black = LayerColor::create(0, 0, 0, 128);
    EXPECT_EQ(black->getOpacity(), 128);
    EXPECT_EQ(black->red(), 0);
}

// A replay and the bot listen before the same frames: in the order they were added, with the frame
// about to step, even while paused; one may remove itself (or another) during the call.
TEST_F(DirectorTest, BeforeFrameListenersRunInOrderAndMayLeaveDuringTheFrame) {
    Director& director = Director::shared();
    std::vector<std::string> heard;
    // Declared ahead of its listener because the lambda captures it by reference: the id is known
    // only once the add call has returned, and is read later, when the listener runs.
    int second = 0;
    const int first = director.addBeforeFrameListener(
        [&](std::uint64_t frame) { heard.push_back("first " + std::to_string(frame)); });
    second = director.addBeforeFrameListener([&](std::uint64_t frame) {
        heard.push_back("second " + std::to_string(frame));
        director.removeBeforeFrameListener(second);
    });
    // Frame 0 reaches both listeners, and the second removes itself while being called. Frame 1,
    // stepped while paused, reaches only the first. It is then removed, so the third step is heard
    // by nobody.
    director.step();
    director.pause();
    director.step();
    director.removeBeforeFrameListener(first);
    director.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first 0", "second 0", "first 1"}));
}

} // namespace
} // namespace engine::testing
