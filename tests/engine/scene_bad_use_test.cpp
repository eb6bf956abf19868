// Misuse of nodes and actions: refused with a clear log line, nothing changed, nothing crashed.

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "scene_test_fixture.h"

#include <functional>

namespace engine::testing {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class BadUseTest : public EngineTest {};

// Table-driven: each case gets a fresh scene with two children, performs its misuse while the log
// is captured, and then faces the same checks on log and tree. A case that has to change the tree
// or start an action along the way must undo that itself, or the shared checks fail.
TEST_F(BadUseTest, EachMisuseIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Node* scene, Node* a, Node* b)> misuse;
        // Text that must turn up in the log captured during the misuse.
        const char* logged;
    };
    const Case cases[] = {
        {"adding a child that already has a parent", [](Node*, Node* a, Node* b) { b->addChild(a); },
         "already has a parent"},
        {"adding a node to itself",
         [](Node*, Node*, Node*) {
             Node* loner = Node::create();
             loner->addChild(loner);
             EXPECT_EQ(loner->getChildrenCount(), 0u);
         },
         "its own child"},
        {"adding a node under its own descendant",
         [](Node* scene, Node* a, Node*) {
             // The scene is already above a, and a above child, so accepting this would close a
             // loop in the tree. The count is read before child is removed, and the removal leaves
             // a without children again, as the shared checks require.
             Node* child = Node::create();
             a->addChild(child);
             child->addChild(scene);
             EXPECT_EQ(child->getChildrenCount(), 0u);
             a->removeChild(child);
         },
         "its own descendant"},
        {"adding a null child", [](Node* scene, Node*, Node*) { scene->addChild(nullptr); }, "child is null"},
        {"removing a node twice",
         [](Node* scene, Node*, Node* b) {
             // The extra reference keeps b alive once the scene lets go of it, since the second
             // removal and the re-adding still use it. Adding b back puts it after a, which
             // restores the original order.
             b->retain();
             scene->removeChild(b);
             scene->removeChild(b);
             scene->addChild(b);
             b->release();
         },
         "not a child of this node"},
        {"removing from the parent twice",
         [](Node* scene, Node*, Node* b) {
             // Held for the same reason: the second call needs a live node that no longer has a
             // parent.
             b->retain();
             b->removeFromParent();
             b->removeFromParent();
             scene->addChild(b);
             b->release();
         },
         "has no parent"},
        {"removing a child by a tag not found",
         [](Node* scene, Node*, Node*) { scene->removeChildByTag(99); }, "no child with tag 99"},
        {"running a null action", [](Node*, Node* a, Node*) { EXPECT_EQ(a->runAction(nullptr), nullptr); },
         "action is null"},
        {"stopping an action by a tag not found", [](Node*, Node* a, Node*) { a->stopActionByTag(42); },
         "no running action with tag 42"},
        {"running one action on two nodes",
         [](Node*, Node* a, Node* b) {
             Action* move = MoveBy::create(1, Vec2(1, 0));
             a->runAction(move);
             b->runAction(move);
             // The action belongs to a, where it was started first, so it is stopped there;
             // otherwise a would still count one running action.
             a->stopAction(move);
         },
         "already running"},
        {"stopping an action that is not running",
         [](Node*, Node* a, Node*) { a->stopAction(MoveBy::create(1, Vec2())); }, "not running"},
        {"a sequence with a null action",
         [](Node*, Node* a, Node*) {
             // With the null left out, only a delay of zero length remains, so one step is enough
             // for the sequence to finish and leave a with no running actions.
             a->runAction(Sequence::create({DelayTime::create(0), nullptr}));
             Director::shared().step();
         },
         "null action was left out"},
        {"reordering a node that is not a child",
         [](Node* scene, Node*, Node*) { scene->reorderChild(Node::create(), 3); },
         "not a child of this node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a clean Director, so one misuse cannot affect the next.
        Director::shared().reset();
        Scene* scene = runScene();
        Node* a = addNode(scene);
        Node* b = addNode(scene);
        a->setTag(1);
        b->setTag(2);
        // Capturing starts only after the scene is built, so the lines come from the misuse and
        // not from the setup.
        LogCapture capture;
        c.misuse(scene, a, b);
        EXPECT_TRUE(capture.contains(c.logged))
            << (capture.lines().empty() ? "(nothing logged)" : capture.lines()[0]);
        // The tree is as it was: a and b, in that order, under the scene, with no actions.
        ASSERT_EQ(scene->getChildrenCount(), 2u);
        EXPECT_EQ(scene->getChildByTag(1), a);
        EXPECT_EQ(scene->getChildByTag(2), b);
        // With two children in all and both found by tag, a in first place means b is second.
        EXPECT_EQ(scene->getChildren()[0], a);
        EXPECT_EQ(a->getParent(), scene);
        EXPECT_EQ(b->getParent(), scene);
        EXPECT_EQ(a->getChildrenCount(), 0u);
        EXPECT_EQ(b->getChildrenCount(), 0u);
        EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(BadUseTest, QueriesForATagNotFoundAnswerNullQuietly) {
    // Game code asks these every frame ("is the fly loop running?"); they must not fill the log.
    Node* node = addNode(runScene());
    // Begins after the node is added, so the log must stay empty for the two lookups alone.
    LogCapture capture;
    EXPECT_EQ(node->getActionByTag(11), nullptr);
    EXPECT_EQ(node->getChildByTag(5), nullptr);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(BadUseTest, ActionsAreFoundAndStoppedByTag) {
    Node* node = addNode(runScene());
    Action* fly = RepeatForever::create(RotateBy::create(1, 10));
    // The tag goes on the outer repeat, not on the rotation inside it, and the lookup must return
    // that same outer action.
    fly->setTag(11);
    node->runAction(fly);
    // A second, untagged action shows that stopping by tag ends only the match: the count goes
    // from 2 to 1, not to 0.
    node->runAction(MoveBy::create(1, Vec2(1, 0)));
    EXPECT_EQ(node->getActionByTag(11), fly);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(11);
    EXPECT_EQ(node->getActionByTag(11), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

} // namespace
} // namespace engine::testing
