// Removing nodes and cancelling actions or schedules from inside a frame.

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "scene_test_fixture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Counts its instances, so a test can see when the pool finally frees a removed node.
class CountedNode : public Node {
public:
    static CountedNode* create() { return createAutoreleased<CountedNode>(); }
    // Tests compare `alive` with fixed numbers, so a node left over from an earlier test would
    // upset them.
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
    void update(float /*dt*/) override {
        // Counted before the callback, so `onUpdate` sees the number of the current update,
        // starting at 1.
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
    static inline int alive = 0;
    int updates = 0;
    std::function<void()> onUpdate;
};

class RemovalTest : public EngineTest {};

TEST_F(RemovalTest, AnActionThatRemovesItsNodeIsSafeAndTheNodeGoesWithThePool) {
    Scene* scene = runScene();
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    // 0.1 s is 6 frames. The removal follows in the very step that ends the move, which is why
    // stepping through action frame 6 is enough.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), RemoveSelf::create()));
    // Would never end by itself; an empty ActionManager therefore proves that the removal stopped
    // it.
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    ASSERT_EQ(CountedNode::alive, 1);
    stepThroughActionFrame(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(CountedNode::alive, 0) << "freed by the pool at the end of the frame";
    EXPECT_EQ(ActionManager::shared().size(), 0u) << "clean-up stopped its other action too";
}

TEST_F(RemovalTest, ACallBackThatRemovesItsNodeWithoutCleanUpLeavesItsActionsHeld) {
    Scene* scene = runScene();
    // After the removal no parent holds the node, and the test still reads it.
    RefPtr<Node> node(addNode(scene));
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(CallFuncN::create([](Node* self) { self->removeFromParent(false); }));
    // In the first step the move has its frame 0, which moves nothing, and then the call takes the
    // node out. The two further steps must leave the move where it is, neither advanced nor
    // dropped.
    steps(3);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionX(), 0.0f) << "held from the frame it left, not stepped after";
    // No clean-up was run, so the test stops the held move itself.
    node->stopAllActions();
}

TEST_F(RemovalTest, ACallBackThatStopsItsOwnSequenceIsSafe) {
    Node* node = addNode(runScene());
    int after = 0;
    node->runAction(
        Sequence::create({CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                          CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, Vec2(10, 0))}));
    // Longer than the 30 frames of the move, so a sequence that had survived would have shown
    // itself.
    steps(40);
    EXPECT_EQ(after, 0) << "nothing of the sequence runs after it was stopped";
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The call runs in step 1 and stops the very action it is part of. The new move has its frame 0 in
// step 2, so after 31 steps it is at frame 29 and still running; step 32 brings it to 30 and ends
// it.
TEST_F(RemovalTest, ACallBackMayStopItsSequenceAndStartANewOne) {
    Node* node = addNode(runScene());
    node->runAction(RepeatForever::create(Sequence::create(CallFuncN::create([](Node* self) {
                                                               self->stopAllActions();
                                                               self->runAction(
                                                                   MoveBy::create(0.5f, Vec2(30, 0)));
                                                           }),
                                                           DelayTime::create(1))));
    stepThroughActionFrame(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the new move starts on the next frame";
    steps(1);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RemovalTest, ANodeRemovedByAnEarlierActionIsNotSteppedInThatFrame) {
    Scene* scene = runScene();
    Node* victim = addNode(scene);
    Node* killer = addNode(scene);
    // One point a frame, so the position tells how many frames were stepped. The killer's delay of
    // 0.1 s ends on frame 6, after the victim's own step, leaving it at 6.
    victim->runAction(MoveBy::create(1, Vec2(60, 0)));
    RefPtr<Node> held(victim);
    killer->runAction(Sequence::create(DelayTime::create(0.1f),
                                       CallFunc::create([victim] { victim->removeFromParent(); })));
    // The victim's action was started first, so it steps before the killer's in each frame. The
    // late node's action starts after the call that removes it, so it never steps at all.
    Node* late = addNode(scene);
    // Instant, so it runs in the first step, before the late node's action has its turn.
    killer->runAction(CallFunc::create([late] { late->removeFromParent(); }));
    int lateSteps = 0;
    late->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { ++lateSteps; }), DelayTime::create(1.0f / 60))));
    stepThroughActionFrame(10);
    EXPECT_EQ(lateSteps, 0);
    EXPECT_NEAR(held->getPositionX(), 6, 1e-4) << "stepped through frame 6, never after";
}

TEST_F(RemovalTest, AnUpdateThatRemovesALaterNodeStopsItsUpdateAndTimers) {
    Scene* scene = runScene();
    CountedNode* first = CountedNode::create();
    CountedNode* second = CountedNode::create();
    scene->addChild(first);
    scene->addChild(second);
    first->scheduleUpdate();
    second->scheduleUpdate();
    int secondTimer = 0;
    second->schedule("t", 0, [&](float) { ++secondTimer; });
    first->onUpdate = [&] {
        // Just once: `second` is freed at the end of that frame, and its pointer must not be used
        // later.
        if (first->updates == 3) {
            second->removeFromParent();
        }
    };
    steps(5);
    EXPECT_EQ(first->updates, 5);
    // Timers come after the updates, so it fired in frames 1 and 2 and was gone before its turn in
    // frame 3.
    EXPECT_EQ(secondTimer, 2) << "its timer did not fire in the frame it was removed";
    EXPECT_EQ(CountedNode::alive, 1);
}

TEST_F(RemovalTest, ATimerThatUnschedulesAnotherAndItselfIsSafe) {
    Node* node = addNode(runScene());
    std::vector<std::string> fired;
    // In frame 1 "first" drops "second" before its turn and then itself while its own callback is
    // still running. "third" must be neither skipped nor called twice in that frame, and is alone
    // in frame 2.
    node->schedule("first", 0, [&](float) {
        fired.push_back("first");
        node->unschedule("second");
        node->unschedule("first");
    });
    node->schedule("second", 0, [&](float) { fired.push_back("second"); });
    node->schedule("third", 0, [&](float) { fired.push_back("third"); });
    steps(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_FALSE(node->isScheduled("first"));
    EXPECT_TRUE(node->isScheduled("third"));
}

TEST_F(RemovalTest, AnUpdateThatUnschedulesALaterUpdate) {
    Scene* scene = runScene();
    CountedNode* first = CountedNode::create();
    CountedNode* second = CountedNode::create();
    scene->addChild(first);
    scene->addChild(second);
    first->scheduleUpdate();
    second->scheduleUpdate();
    // Already in the first frame this comes before the second node's turn, so that node is never
    // updated.
    first->onUpdate = [&] { second->unscheduleUpdate(); };
    steps(3);
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 0);
}

TEST_F(RemovalTest, AnUpdateThatRemovesItsOwnNode) {
    Scene* scene = runScene();
    CountedNode* node = CountedNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    // The callback belongs to the node it removes. The pool still holds the node until the end of
    // the frame, so the callback outlives its own call.
    node->onUpdate = [node] { node->removeFromParent(); };
    steps(1);
    EXPECT_EQ(CountedNode::alive, 0);
    // Steps on after the node is freed, to show that the scheduler no longer calls it.
    steps(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RemovalTest, AnUnaddedNodeIsFreedAtTheEndOfTheFrame) {
    runScene();
    CountedNode::create();
    CountedNode* kept = CountedNode::create();
    kept->retain();
    EXPECT_EQ(CountedNode::alive, 2);
    // The drain drops the pool's reference: the node nobody took is freed, the retained one stays
    // until its release.
    steps(1);
    EXPECT_EQ(CountedNode::alive, 1);
    kept->release();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(RemovalTest, AnActionRunningOnAFreedNodesSubtreeIsStoppedWithIt) {
    Scene* scene = runScene();
    Node* parent = addNode(scene);
    CountedNode* child = CountedNode::create();
    parent->addChild(child);
    child->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    child->scheduleUpdate();
    // Only the parent is removed, but the clean-up must reach the child: its action and update
    // would otherwise stay registered for a freed node.
    parent->removeFromParent();
    steps(1);
    EXPECT_EQ(CountedNode::alive, 0);
}

} // namespace
} // namespace engine::testing
