// The action manager runs most frames of an action from its own timing arrays, without stepping
// down through the composites. These tests hold it to what the composites' own steps show: one node
// runs an action through the manager, another a clone stepped by hand, frame by frame, and the two
// must agree bit for bit, with even and uneven frame times and with the things game code does to a
// running action in between.

#include "engine/action/actions.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "scene_test_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

struct SteadyCase {
    std::string name;
    std::function<Action*()> make;
};

std::vector<SteadyCase> steadyCases() {
    return {{"a move", [] { return MoveBy::create(0.5f, Vec2(60, -30)); }},
            {"a pulse for ever",
             [] {
                 return RepeatForever::create(
                     Sequence::create(MoveBy::create(0.5f, Vec2(10, 5)), ScaleTo::create(0.5f, 1.5f)));
             }},
            {"a cycle of no whole frames",
             [] {
                 return RepeatForever::create(
                     Sequence::create(ScaleTo::create(0.27f, 2.0f), ScaleTo::create(0.13f, 1.0f)));
             }},
            {"a sequence with delays, calls and an eased part",
             [] {
                 return Sequence::create({DelayTime::create(0.2f), Hide::create(),
                                          EaseIn::create(MoveBy::create(0.3f, Vec2(0, 40)), 3),
                                          Show::create(), FadeTo::create(0.4f, 20),
                                          RotateBy::create(0.25f, 90)});
             }},
            {"a sequence inside a sequence",
             [] {
                 return Sequence::create(
                     Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), MoveBy::create(0.35f, Vec2(0, 5))),
                     JumpBy::create(0.6f, Vec2(30, 0), 20, 2));
             }},
            {"a spawn repeated", [] {
                 return Repeat::create(
                     Spawn::create({MoveBy::create(0.3f, Vec2(7, 3)), FadeTo::create(0.2f, 90)}), 4);
             }}};
}

// Steps an action the way the manager did before it kept timing arrays: the whole step every frame.
class HandStepped {
public:
    HandStepped(Action* action, Node* target) : action_(action) { action_->startWithTarget(target); }
    ~HandStepped() { action_->stop(); }

    void step(float dt) {
        if (running_) {
            action_->step(dt);
            running_ = !action_->isDone();
        }
    }

private:
    RefPtr<Action> action_;
    bool running_ = true;
};

void expectSame(const Node* managed, const Node* reference, const std::string& where) {
    EXPECT_EQ(managed->getPosition(), reference->getPosition()) << where;
    EXPECT_EQ(managed->getScaleX(), reference->getScaleX()) << where;
    EXPECT_EQ(managed->getScaleY(), reference->getScaleY()) << where;
    EXPECT_EQ(managed->getRotation(), reference->getRotation()) << where;
    EXPECT_EQ(managed->getOpacity(), reference->getOpacity()) << where;
    EXPECT_EQ(managed->isVisible(), reference->isVisible()) << where;
}

// Frame times: the fixed step, and an uneven one that lands on no boundary twice the same way.
float frameTime(bool uneven, int frame) {
    if (!uneven) {
        return 1.0f / 60;
    }
    static const float kUneven[] = {1.0f / 60, 1.0f / 30, 0.0f, 0.007f, 1.0f / 60, 0.021f};
    return kUneven[frame % 6];
}

class ActionSteadyFramesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // The scene is on stage from the first frame on; the frames below are the manager's alone.
        steps(1);
    }

    void compare(const SteadyCase& steadyCase, bool uneven, const std::function<void(int, Node*)>& between) {
        Node* managed = addNode(scene);
        Node* reference = addNode(scene);
        for (Node* node : {managed, reference}) {
            node->setPosition(100, 50);
        }
        Action* action = steadyCase.make();
        HandStepped byHand(action->clone(), reference);
        managed->runAction(action);
        for (int frame = 0; frame < 200; ++frame) {
            const float dt = frameTime(uneven, frame);
            ActionManager::shared().update(dt);
            byHand.step(dt);
            expectSame(managed, reference, steadyCase.name + ", frame " + std::to_string(frame));
            between(frame, managed);
            between(frame, reference);
        }
        managed->stopAllActions();
        scene->removeAllChildren();
    }

    Scene* scene = nullptr;
};

TEST_F(ActionSteadyFramesTest, EveryFrameShowsWhatTheWholeStepWould) {
    for (const SteadyCase& steadyCase : steadyCases()) {
        for (bool uneven : {false, true}) {
            compare(steadyCase, uneven, [](int, Node*) {});
        }
    }
}

// Moves stack with outside changes: a node set somewhere else between frames takes the move along.
TEST_F(ActionSteadyFramesTest, OutsideChangesBetweenFramesAreKept) {
    for (const SteadyCase& steadyCase : steadyCases()) {
        compare(steadyCase, false, [](int frame, Node* node) {
            if (frame % 7 == 3) {
                node->setPosition(node->getPosition() + Vec2(1, -2));
            }
        });
    }
}

// Pausing a node in the middle of a part, then resuming it, carries on from the same time.
TEST_F(ActionSteadyFramesTest, APauseInsideAPartResumesOnTheSameTime) {
    Node* managed = addNode(scene);
    Node* reference = addNode(scene);
    auto make = [] {
        return Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30)));
    };
    managed->runAction(make());
    HandStepped byHand(make(), reference);
    for (int frame = 0; frame < 70; ++frame) {
        if (frame == 10) {
            ActionManager::shared().pauseTarget(managed);
        }
        if (frame == 20) {
            ActionManager::shared().resumeTarget(managed);
        }
        ActionManager::shared().update(1.0f / 60);
        if (frame < 10 || frame >= 20) {
            byHand.step(1.0f / 60);
        }
        expectSame(managed, reference, "frame " + std::to_string(frame));
    }
}

// An action stopped in the middle of a steady stretch and run again starts from its beginning, and a
// clone started beside it keeps its own time.
TEST_F(ActionSteadyFramesTest, StoppedInsideAPartAndRunAgainStartsOver) {
    Node* managed = addNode(scene);
    Node* reference = addNode(scene);
    RefPtr<Action> action(Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), ScaleTo::create(0.5f, 2.0f)));
    managed->runAction(action.get());
    ActionManager::shared().update(1.0f / 60);
    for (int frame = 0; frame < 12; ++frame) {
        ActionManager::shared().update(1.0f / 60);
    }
    managed->stopAction(action.get());
    managed->setPosition(Vec2());
    managed->runAction(action.get());
    HandStepped byHand(action->clone(), reference);
    for (int frame = 0; frame < 70; ++frame) {
        ActionManager::shared().update(1.0f / 60);
        byHand.step(1.0f / 60);
        expectSame(managed, reference, "frame " + std::to_string(frame));
    }
}

} // namespace
} // namespace engine::testing
