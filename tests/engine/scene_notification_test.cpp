// The notification centre: observers by target and name, posts with an object, safe removal.

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/notification_center.h"
#include "scene_test_fixture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Checks who hears a post, in which order and with which object, and what happens when observers
// change while a post is under way. An observer is identified by its target together with the
// name; `listen` registers one that adds a label to `heard`, so that list is the order of
// delivery. The centre is shared by the whole process and the callbacks refer to the fixture or to
// locals, so each test removes its observers before it ends.
class NotificationTest : public EngineTest {
protected:
    NotificationCenter& centre = NotificationCenter::shared();
    std::vector<std::string> heard;

    void listen(Ref* target, const std::string& who, const std::string& name) {
        centre.addObserver(target, name, [this, who](Ref*) { heard.push_back(who); });
    }
};

TEST_F(NotificationTest, APostReachesTheObserversOfItsNameInOrderWithItsObject) {
    Node* a = addNode(runScene());
    // Never added to the tree, yet it hears posts: an observer need not be a running node.
    Node* b = Node::create();
    Ref* seen = nullptr;
    centre.addObserver(a, "event_come_to_foreground", [&](Ref* object) {
        heard.push_back("a");
        seen = object;
    });
    listen(b, "b", "event_come_to_foreground");
    listen(b, "b-other", "another");
    centre.postNotification("event_come_to_foreground", b);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, b);
    centre.postNotification("event_come_to_foreground");
    EXPECT_EQ(seen, nullptr) << "no object";
    centre.removeAllObservers(a);
    centre.removeAllObservers(b);
}

TEST_F(NotificationTest, ObserversAreRemovedByTargetAndNameOrAllOfOneTarget) {
    Node* a = Node::create();
    Node* b = Node::create();
    listen(a, "a1", "one");
    listen(a, "a2", "two");
    listen(b, "b1", "one");
    centre.removeObserver(a, "one");
    EXPECT_FALSE(centre.hasObserver(a, "one"));
    EXPECT_TRUE(centre.hasObserver(a, "two"));
    centre.postNotification("one");
    EXPECT_EQ(heard, std::vector<std::string>{"b1"});
    // The result is the number removed: 1, as "one" went before and "two" was left.
    EXPECT_EQ(centre.removeAllObservers(a), 1u);
    EXPECT_EQ(centre.removeAllObservers(b), 1u);
    EXPECT_EQ(centre.observerCount(), 0u);
}

TEST_F(NotificationTest, AnObserverMayRemoveItselfOrOthersDuringAPost) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The first post reaches "a", which takes out both itself and "b" before b's turn comes, then
    // goes on to "c". The second finds only "c".
    centre.addObserver(a, "n", [&](Ref*) {
        heard.push_back("a");
        centre.removeObserver(a, "n");
        centre.removeObserver(b, "n");
    });
    listen(b, "b", "n");
    listen(c, "c", "n");
    centre.postNotification("n");
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "c"}));
    centre.removeAllObservers(c);
}

TEST_F(NotificationTest, AnObserverAddedDuringAPostHearsTheNextOne) {
    Node* a = Node::create();
    Node* b = Node::create();
    centre.addObserver(a, "n", [&](Ref*) {
        heard.push_back("a");
        // The callback runs again in the second post, where adding "b" once more would be refused
        // as a duplicate.
        if (!centre.hasObserver(b, "n")) {
            listen(b, "b", "n");
        }
    });
    centre.postNotification("n");
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "b"}));
    centre.removeAllObservers();
}

TEST_F(NotificationTest, BadObserversAreRefusedWithALogLine) {
    Node* a = Node::create();
    LogCapture capture;
    listen(a, "a", "n");
    listen(a, "again", "n");
    EXPECT_TRUE(capture.contains("already observes \"n\""));
    centre.addObserver(nullptr, "n", [](Ref*) {});
    centre.addObserver(a, "m", nullptr);
    EXPECT_TRUE(capture.contains("no target or no callback"));
    centre.removeObserver(a, "missing");
    EXPECT_TRUE(capture.contains("does not observe \"missing\""));
    EXPECT_EQ(centre.observerCount(), 1u);
    // The refused duplicate did not replace the first callback: "a" is heard, not "again".
    centre.postNotification("n");
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    centre.removeAllObservers(a);
}

} // namespace
} // namespace engine::testing
