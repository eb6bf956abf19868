/*
 * Sends made-up fingers and back keys straight to the shared TouchDispatcher and checks which
 * layers hear them, in what order and at which design points. A test builds a tree of recording
 * layers, makes it the running scene with show(), calls the dispatcher and then reads what was
 * written down. Each layer keeps its own sets of ids, while the fixture's journal gives the order
 * across layers. The base fixture resets the engine's shared objects around each test, so a frame
 * size or fit policy changed in one does not reach the next.
 */
#include "engine/scene/touch_dispatcher.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

class TouchDispatchTest : public EngineTest {
protected:
    // The test holds no reference of its own to the returned layer. One that leaves its parent
    // must be retained first if it is still to be read, as the removal test does.
    RecordingLayer* addLayer(Node* parent, const std::string& name, int z, bool touch = true,
                             bool keypad = false) {
        RecordingLayer* layer = RecordingLayer::create();
        layer->setName(name);
        layer->setTouchEnabled(touch);
        layer->setKeypadEnabled(keypad);
        layer->journal = &journal;
        parent->addChild(layer, z);
        return layer;
    }

    // Layers keep a bare pointer to this list. TearDown resets the Director before the fixture's
    // members are destroyed.
    std::vector<std::string> journal;
};

TEST_F(TouchDispatchTest, LayersHearTouchesInTheOrderTheyAreDrawn) {
    Scene* scene = Scene::create();
    RecordingLayer* middle = addLayer(scene, "middle", 0);
    addLayer(scene, "top", 5);
    addLayer(scene, "bottom", -1);
    // A child with a negative z is drawn before its parent and one with a positive z after it, so
    // -2 comes ahead of "middle" and 1 behind it, all before "top" at 5.
    addLayer(middle, "under middle", -2);
    addLayer(middle, "over middle", 1);
    addLayer(scene, "switched off", 0, false);
    show(scene);
    TouchDispatcher::shared().tap({10, 10});
    EXPECT_EQ(journal, (std::vector<std::string>{"bottom began", "under middle began", "middle began",
                                                 "over middle began", "top began"}));
}

TEST_F(TouchDispatchTest, FingersThatBeginTogetherArriveAsOneSet) {
    Scene* scene = Scene::create();
    RecordingLayer* layer = addLayer(scene, "layer", 0);
    show(scene);
    // Two fingers in one call must give one callback with {1, 2}, not two callbacks with one id
    // each.
    TouchDispatcher::shared().touchesBegan({{1, {10, 10}}, {2, {700, 50}}});
    TouchDispatcher::shared().touchesEnded({{2, {700, 50}}});
    TouchDispatcher::shared().touchesEnded({{1, {10, 10}}, {7, {5, 5}}}); // 7 never began
    EXPECT_EQ(layer->began, (std::vector<std::vector<int>>{{1, 2}}));
    EXPECT_EQ(layer->ended, (std::vector<std::vector<int>>{{2}, {1}}));
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, ViewPixelsBecomeDesignPointsClampedToTheWindow) {
    struct Case {
        const char* what;
        Size frame;
        Vec2 view;
        Vec2 design;
    };
    // View y grows downwards and design y upwards. In the wide case x is 500 * 800 / 1000 = 400
    // and y is 480 - 120 = 360; in the fourth, y is 480 - 2000, which clamps to 0.
    const Case cases[] = {
        {"top-left corner", {800, 480}, {0, 0}, {0, 480}},
        {"centre of a doubled view", {1600, 960}, {800, 480}, {400, 240}},
        {"stretched wide", {1000, 480}, {500, 120}, {400, 360}},
        {"left of and below the window", {800, 480}, {-50, 2000}, {0, 0}},
        {"right of and above the window", {800, 480}, {900, -10}, {800, 480}},
        {"a window of one pixel", {1, 1}, {1, 1}, {800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::shared().setFrameSize(c.frame);
        Vec2 design = TouchDispatcher::viewToDesignClamped(c.view);
        EXPECT_NEAR(design.x, c.design.x, 0.01);
        EXPECT_NEAR(design.y, c.design.y, 0.01);
    }
}

TEST_F(TouchDispatchTest, ATouchOutsideTheWindowStillReachesTheLayerAtTheEdge) {
    Scene* scene = Scene::create();
    RecordingLayer* layer = addLayer(scene, "layer", 0);
    show(scene);
    // With ExactFit there are no bars, so the point is clamped instead of dropped: x -30 becomes
    // 0, and y 480 + 30 becomes 480.
    TouchDispatcher::shared().touchesBegan({{0, {-30, -30}}});
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->lastBeganAt, Vec2(0, 480));
}

TEST_F(TouchDispatchTest, ATouchInTheBarsOfALetterboxedViewIsIgnored) {
    Director::shared().setDesignResolution(Size(800, 480), FitPolicy::Letterbox);
    Director::shared().setFrameSize(Size(1000, 480)); // 100-pixel bars left and right
    Scene* scene = Scene::create();
    RecordingLayer* layer = addLayer(scene, "layer", 0);
    show(scene);
    TouchDispatcher::shared().touchesBegan({{0, {50, 240}}});
    TouchDispatcher::shared().touchesEnded({{0, {50, 240}}});
    EXPECT_TRUE(layer->began.empty());
    // The scale is 1 here, so only the left bar is taken off: 500 - 100 = 400.
    TouchDispatcher::shared().touchesBegan({{0, {500, 240}}});
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_NEAR(layer->lastBeganAt.x, 400, 0.01);
}

TEST_F(TouchDispatchTest, TheBackKeyGoesToKeypadEnabledLayersOnly) {
    Scene* scene = Scene::create();
    // Touch and keypad are separate switches: this layer has only the keypad on, "deaf" only
    // touch.
    RecordingLayer* first = addLayer(scene, "first", 0, false, true);
    addLayer(scene, "deaf", 1, true, false);
    addLayer(scene, "second", 2, false, true);
    show(scene);
    TouchDispatcher::shared().keyBackClicked();
    EXPECT_EQ(journal, (std::vector<std::string>{"first back", "second back"}));
    first->setKeypadEnabled(false);
    TouchDispatcher::shared().keyBackClicked();
    EXPECT_EQ(first->backKeys, 1);
}

// A layer whose touch handler takes another layer out of the scene.
class RemovingLayer : public RecordingLayer {
public:
    static RemovingLayer* create() { return createAutoreleased<RemovingLayer>(); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        RecordingLayer::onTouchesBegan(touches);
        if (victim != nullptr) {
            victim->removeFromParent();
            victim = nullptr;
        }
    }
    Node* victim = nullptr;
};

TEST_F(TouchDispatchTest, ALayerTakenOutByAnEarlierHandlerHearsNothing) {
    Scene* scene = Scene::create();
    RemovingLayer* remover = RemovingLayer::create();
    // Built without addLayer, which makes plain recording layers, so touch is switched on by hand
    // and the journal stays null.
    remover->setTouchEnabled(true);
    scene->addChild(remover, 0);
    RecordingLayer* victim = addLayer(scene, "victim", 1);
    remover->victim = victim;
    show(scene);
    // Keeps the victim alive after its removal, so that its empty list can still be read; the
    // release below balances it.
    victim->retain();
    TouchDispatcher::shared().tap({10, 10});
    EXPECT_EQ(remover->began.size(), 1u);
    EXPECT_TRUE(victim->began.empty());
    victim->release();
}

TEST_F(TouchDispatchTest, NothingIsDeliveredWithoutARunningScene) {
    TouchDispatcher::shared().tap({10, 10});
    TouchDispatcher::shared().keyBackClicked();
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

} // namespace
} // namespace engine::test
