// The order of one frame, and what pausing the Director or one node stops.

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/frame_drawer.h"
#include "engine/scene/layer.h"
#include "scene_test_fixture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Pins down the order of work within one frame and what a pause or a place outside the running
// tree holds back. Nodes, action and timer callbacks and the drawer append to this one journal, so
// the order of its lines is the order in which things ran. The list is static and outlives a test,
// so the fixture empties it in SetUp, and some tests empty it again after their preparation to see
// only the later frames. Positions and update counts show that held work resumes without a jump.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A node whose per-frame update writes to the journal.
class UpdatingNode : public Node {
public:
    static UpdatingNode* create(std::string name) {
        return createConfigured<UpdatingNode>([&](UpdatingNode& node) { node.name_ = std::move(name); });
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        journal().push_back(name_ + " update");
    }
    int updates = 0;
    float lastDt = 0;

private:
    std::string name_;
};

// Marks the place of drawing in the journal and notes the running scene as seen from inside the
// frame.
class JournalDrawer : public FrameDrawer {
public:
    void drawFrame(const Director& director) override {
        journal().push_back("draw");
        poolAtDraw = AutoreleasePool::size();
        // Something made while drawing is freed with the rest at the end of the frame.
        Node::create();
        runningAtDraw = director.getRunningScene();
    }
    std::size_t poolAtDraw = 0;
    Scene* runningAtDraw = nullptr;
};

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }

    // A node with one of each: an action that journals every step, the per-frame update, and a
    // timer that fires every frame.
    UpdatingNode* addBusyNode(Node* parent, const std::string& name) {
        UpdatingNode* node = UpdatingNode::create(name);
        parent->addChild(node);
        // The delay of one frame gives each round a length, so the call comes round once a frame.
        node->runAction(RepeatForever::create(
            Sequence::create(CallFunc::create([name] { journal().push_back(name + " action"); }),
                             DelayTime::create(1.0f / 60))));
        node->scheduleUpdate();
        // An interval of 0 means due on each frame.
        node->schedule("tick", 0, [name](float) { journal().push_back(name + " timer"); });
        return node;
    }
};

TEST_F(FrameOrderTest, ActionsThenUpdatesThenTimersThenDrawingThenThePool) {
    JournalDrawer drawer;
    Director::shared().setFrameDrawer(&drawer);
    Scene* scene = runScene();
    addBusyNode(scene, "a");
    addBusyNode(scene, "b");
    // Empties the pool of what the preparation made; the nodes live on because their parents hold
    // them. What is in the pool after this comes from the frame itself, including the node the
    // drawer creates.
    AutoreleasePool::drain();
    steps(1);
    // Each phase finishes for both nodes before the next one begins; the frame is not worked off
    // node by node.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a action", "b action", "a update", "b update", "a timer",
                                                   "b timer", "draw"}));
    EXPECT_EQ(drawer.runningAtDraw, scene);
    EXPECT_EQ(AutoreleasePool::size(), 0u) << "the pool drains after drawing";
    EXPECT_EQ(Director::shared().getTotalFrames(), 1u);
}

TEST_F(FrameOrderTest, UpdatesRunInTheOrderTheyWereScheduledAndHearTheFrameInterval) {
    Scene* scene = runScene();
    UpdatingNode* first = UpdatingNode::create("first");
    UpdatingNode* second = UpdatingNode::create("second");
    UpdatingNode* third = UpdatingNode::create("third");
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    // Scheduled in another order than the nodes were added, to tell the two orders apart.
    third->scheduleUpdate();
    first->scheduleUpdate();
    second->scheduleUpdate();
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"third update", "first update", "second update"}));
    EXPECT_EQ(first->lastDt, static_cast<float>(1.0 / 60));
}

TEST_F(FrameOrderTest, APausedDirectorStopsActionsUpdatesAndTimersButStillDraws) {
    JournalDrawer drawer;
    Director::shared().setFrameDrawer(&drawer);
    Scene* scene = runScene();
    UpdatingNode* node = addBusyNode(scene, "a");
    Node* mover = addNode(scene);
    mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // An action's first step is its frame 0 and moves nothing, so reaching action frame 10 takes
    // 11 steps: position 10, but 11 updates.
    stepThroughActionFrame(10);
    EXPECT_NEAR(mover->getPositionX(), 10, 1e-4);

    Director::shared().pause();
    journal().clear();
    steps(20);
    EXPECT_EQ(journal(), std::vector<std::string>(20, "draw"));
    EXPECT_NEAR(mover->getPositionX(), 10, 1e-4);
    EXPECT_EQ(node->updates, 11);
    // 11 steps before the pause and 20 during it.
    EXPECT_EQ(Director::shared().getTotalFrames(), 31u) << "frames are still counted";

    // Resumed, everything carries on from where it stood, with no time lost or gained.
    Director::shared().resume();
    steps(5);
    EXPECT_NEAR(mover->getPositionX(), 15, 1e-4);
    EXPECT_EQ(node->updates, 16);
}

TEST_F(FrameOrderTest, PausingOneNodeStopsOnlyItsOwnActionsAndSchedules) {
    Scene* scene = runScene();
    UpdatingNode* paused = addBusyNode(scene, "paused");
    UpdatingNode* other = addBusyNode(scene, "other");
    UpdatingNode* child = addBusyNode(paused, "child");
    steps(1);
    paused->pause();
    journal().clear();
    steps(3);
    // Works because neither "other" nor "child" contains the word "paused".
    for (const std::string& line : journal()) {
        EXPECT_EQ(line.find("paused"), std::string::npos) << line;
    }
    EXPECT_EQ(paused->updates, 1);
    EXPECT_EQ(other->updates, 4);
    EXPECT_EQ(child->updates, 4) << "a paused node's children go on";

    paused->resume();
    steps(1);
    EXPECT_EQ(paused->updates, 2);
}

TEST_F(FrameOrderTest, ANodeOutsideTheRunningTreeWaitsUntilItEnters) {
    Scene* scene = runScene();
    UpdatingNode* node = UpdatingNode::create("outside");
    // The steps below drain the pool while the node has no parent, so the test must hold it until
    // the scene does.
    node->retain();
    node->scheduleUpdate();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    steps(5);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);

    scene->addChild(node);
    node->release();
    // 16 steps, with the move starting at its frame 0. The 5 frames spent outside add nothing to
    // the position or the updates.
    stepThroughActionFrame(15);
    EXPECT_EQ(node->updates, 16);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
}

TEST_F(FrameOrderTest, APausedNodeStaysPausedWhenItReentersTheTree) {
    Scene* scene = runScene();
    UpdatingNode* node = UpdatingNode::create("node");
    scene->addChild(node);
    node->scheduleUpdate();
    node->pause();
    node->retain();
    // Without clean-up the schedule survives the removal, so a silent node afterwards is due to
    // the pause alone. Entering the tree does not lift that pause; `resume` does.
    node->removeFromParent(false);
    scene->addChild(node);
    node->release();
    steps(3);
    EXPECT_EQ(node->updates, 0);
    node->resume();
    steps(1);
    EXPECT_EQ(node->updates, 1);
}

} // namespace
} // namespace engine::testing
