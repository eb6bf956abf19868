// Pins what each action shows at chosen frames. Frame numbers are the action's own: the first step
// after it starts is its frame 0, and each step is 1/60 s.

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "scene_test_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The helpers below fill this by position (position, scaleX, scaleY, rotation, opacity, visible),
// so reordering or inserting a member silently changes what they mean. The defaults describe a
// node at the origin at full size, unturned, opaque and visible. A case therefore names only what
// its action changes, and the comparison still catches an action that disturbs anything else.
struct NodeState {
    Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int opacity = 255;
    bool visible = true;
};

// The frames in a case must rise, because the test steps by the difference from the previous
// checkpoint.
struct Checkpoint {
    int frame;
    NodeState expected;
    // End values must be exact (game code compares them with ==); values on the way may differ
    // from the written decimal by float rounding.
    bool exact = false;
};

// The action comes from a factory rather than being stored, so it is created only when its case
// runs, after the Director has been reset for that case.
struct ActionCase {
    std::string name;
    std::function<Action*()> make;
    NodeState start;
    std::vector<Checkpoint> checkpoints;
};

NodeState at(float x, float y) {
    return NodeState{Vec2(x, y)};
}
// The position is spelled out as the origin only because scale comes after it in the initializer;
// the three helpers that follow pad the earlier members in the same way.
NodeState scaled(float sx, float sy) {
    return NodeState{Vec2(), sx, sy};
}
NodeState turned(float degrees) {
    return NodeState{Vec2(), 1, 1, degrees};
}
NodeState faded(int opacity) {
    return NodeState{Vec2(), 1, 1, 0, opacity};
}
NodeState shown(bool visible) {
    return NodeState{Vec2(), 1, 1, 0, 255, visible};
}
// For cases that change two properties together; one scale serves both axes.
NodeState movedAndScaled(float x, float y, float scale) {
    return NodeState{Vec2(x, y), scale, scale};
}

// A frame is duration × 60 converted to a fraction of the way. ScaleTo over 0.1 s has 6 frames, so
// frame 2 shows y = 1 − 0.9 × 2/6 = 0.7. The dip of 0.05 s has 3 frames and a height of −5, so
// frame 1 shows −5 × 4 × 1/3 × 2/3 = −40/9. EaseIn at rate 5 shows 0.5^5 × 100 = 3.125 at half
// time. A fade between 0 and 255 must read 128 halfway, 127.5 rounded up. RotateTo 270 travels
// towards −90, hence −45 halfway, yet must finish on 270 itself.
std::vector<ActionCase> actionCases() {
    return {
        {"MoveBy",
         [] { return MoveBy::create(0.5f, Vec2(60, -30)); },
         at(100, 100),
         {{0, at(100, 100)}, {15, at(130, 85)}, {29, at(158, 71)}, {30, at(160, 70), true}}},
        {"MoveTo lands exactly on an awkward destination",
         [] { return MoveTo::create(0.5f, Vec2(0.3f, 0.7f)); },
         at(0.1f, 0.2f),
         {{15, at(0.2f, 0.45f)}, {30, at(0.3f, 0.7f), true}}},
        {"JumpBy two hops",
         [] { return JumpBy::create(1.0f, Vec2(60, 0), 40, 2); },
         at(0, 0),
         {{15, at(15, 40)}, {30, at(30, 0)}, {45, at(45, 40)}, {60, at(60, 0), true}}},
        {"JumpBy dip of the big-step tremor",
         [] { return JumpBy::create(0.05f, Vec2(0, 0), -5, 1); },
         at(0, 0),
         {{0, at(0, 0)}, {1, at(0, -40.0f / 9)}, {2, at(0, -40.0f / 9)}, {3, at(0, 0), true}}},
        {"ScaleTo uniform",
         [] { return ScaleTo::create(0.5f, 2.0f); },
         scaled(1, 1),
         {{15, scaled(1.5f, 1.5f)}, {30, scaled(2, 2), true}}},
        {"ScaleTo x and y (the stomp squash)",
         [] { return ScaleTo::create(0.1f, 1.0f, 0.1f); },
         scaled(1, 1),
         {{2, scaled(1, 0.7f)}, {6, scaled(1, 0.1f), true}}},
        {"RotateTo unfolds to -180",
         [] { return RotateTo::create(0.3f, -180); },
         turned(0),
         {{9, turned(-90)}, {18, turned(-180), true}}},
        {"RotateTo folds back to 0",
         [] { return RotateTo::create(0.3f, 0); },
         turned(-180),
         {{9, turned(-90)}, {18, turned(0), true}}},
        {"RotateTo takes the short way and ends on the angle asked",
         [] { return RotateTo::create(1.0f, 270); },
         turned(0),
         {{30, turned(-45)}, {60, turned(270), true}}},
        {"RotateBy",
         [] { return RotateBy::create(2.0f, 360); },
         turned(0),
         {{60, turned(180)}, {120, turned(360), true}}},
        {"FadeOut",
         [] { return FadeOut::create(1.0f); },
         faded(255),
         {{30, faded(128)}, {60, faded(0), true}}},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, faded(0), {{15, faded(128)}, {30, faded(255), true}}},
        {"FadeTo",
         [] { return FadeTo::create(0.5f, 100); },
         faded(200),
         {{15, faded(150)}, {30, faded(100), true}}},
        {"BezierBy of the dropped item",
         [] {
             // All three points are offsets from the start, the last being the end. Halfway the
             // weights are 3/8, 3/8 and 1/8: x = 100 + 150 + 112.5 − 50 = 312.5 and y = 50 + 0 +
             // 75 + 12.5 = 137.5.
             return BezierBy::create(2.0f, BezierConfig{Vec2(400, 0), Vec2(300, 200), Vec2(-400, 100)});
         },
         at(100, 50),
         {{60, at(312.5f, 137.5f)}, {120, at(-300, 150), true}}},
        {"EaseIn rate 5",
         [] { return EaseIn::create(MoveBy::create(0.5f, Vec2(100, 0)), 5); },
         at(0, 0),
         {{15, at(3.125f, 0)}, {30, at(100, 0), true}}},
        {"EaseBackOut overshoots and settles",
         [] { return EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)); },
         scaled(0, 0),
         {{9, scaled(1.0876975f, 1.0876975f)}, {18, scaled(1, 1), true}}},
        {"Sequence hands over on the frame the first ends",
         [] {
             // At frame 30 the first move is complete and the second has added nothing yet; by
             // frame 45 the second is half done, so no frame is lost at the handover.
             return Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30)));
         },
         at(0, 0),
         {{30, at(30, 0)}, {45, at(30, 15)}, {60, at(30, 30), true}}},
        {"Spawn runs both at once",
         [] {
             // The parts differ in length: the move is over at frame 30 while the scale is only
             // halfway. The spawn lasts as long as its longest part, and the finished move must
             // hold its end value until frame 60.
             return Spawn::create({MoveBy::create(0.5f, Vec2(30, 0)), ScaleTo::create(1.0f, 2.0f)});
         },
         movedAndScaled(0, 0, 1),
         {{30, movedAndScaled(30, 0, 1.5f)}, {60, movedAndScaled(30, 0, 2), true}}},
        {"Repeat a move three times",
         [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 3); },
         at(0, 0),
         {{15, at(10, 0)}, {22, at(10 + 70.0f / 15, 0)}, {45, at(30, 0), true}}},
        {"reverse of MoveBy",
         [] { return MoveBy::create(0.5f, Vec2(10, 20))->reverse(); },
         at(0, 0),
         {{30, at(-10, -20), true}}},
        {"reverse of Sequence",
         [] {
             // Reversing turns round both the order of the parts and each part itself, so the
             // vertical move is undone first: (0, −10) at frame 30, then (−10, −10) at frame 60.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)))
                 ->reverse();
         },
         at(0, 0),
         {{30, at(0, -10)}, {60, at(-10, -10), true}}},
        {"DelayTime changes nothing",
         [] { return DelayTime::create(0.5f); },
         at(5, 5),
         {{30, at(5, 5), true}}},
        {"Hide then Show in a sequence",
         [] {
             // Hide and Show take no time of their own. Each acts on the frame where the delay
             // before it ends, at 6 and 12, and the frame before each still shows the old state.
             return Sequence::create(
                 {DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.1f), Show::create()});
         },
         shown(true),
         {{5, shown(true)}, {6, shown(false)}, {11, shown(false)}, {12, shown(true)}}},
    };
}

// Sets every property that expectState compares, so a case starts from its declared state and not
// from whatever a new node happens to have. Opacity is narrowed to a byte, so a case has to stay
// within 0 to 255.
void apply(Node* node, const NodeState& state) {
    node->setPosition(state.position);
    node->setScale(state.scaleX, state.scaleY);
    node->setRotation(state.rotation);
    node->setOpacity(static_cast<std::uint8_t>(state.opacity));
    node->setVisible(state.visible);
}

// Opacity and visibility are compared exactly in both modes, since they are whole values with no
// rounding to allow for. The scale tolerance is a hundred times tighter than that of position and
// rotation because scales here lie around 1, where a small error matters more.
void expectState(const Node* node, const NodeState& expected, bool exact) {
    if (exact) {
        EXPECT_EQ(node->getPosition(), expected.position);
        EXPECT_EQ(node->getScaleX(), expected.scaleX);
        EXPECT_EQ(node->getScaleY(), expected.scaleY);
        EXPECT_EQ(node->getRotation(), expected.rotation);
    } else {
        EXPECT_NEAR(node->getPositionX(), expected.position.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), expected.position.y, 1e-3);
        EXPECT_NEAR(node->getScaleX(), expected.scaleX, 1e-5);
        EXPECT_NEAR(node->getScaleY(), expected.scaleY, 1e-5);
        EXPECT_NEAR(node->getRotation(), expected.rotation, 1e-3);
    }
    EXPECT_EQ(node->getOpacity(), expected.opacity);
    EXPECT_EQ(node->isVisible(), expected.visible);
}

class ActionValuesTest : public EngineTest {};

// Every case gets a newly reset Director and its own scene, so an action left over from one case
// cannot move the next one's node. The traces add the case name and frame to a failure, which
// otherwise would point only at the shared helper.
TEST_F(ActionValuesTest, EachActionShowsThePinnedStateAtItsFrames) {
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        Director::shared().reset();
        Node* node = addNode(runScene());
        apply(node, c.start);
        Action* action = c.make();
        // A failed assertion here leaves the whole test, so the cases after it do not run.
        ASSERT_NE(action, nullptr);
        node->runAction(action);
        // Nothing has been shown yet, so the count starts one before frame 0: a first checkpoint
        // at 0 takes one step, and one at 15 takes 16.
        int frame = -1;
        for (const Checkpoint& checkpoint : c.checkpoints) {
            SCOPED_TRACE("frame " + std::to_string(checkpoint.frame));
            steps(checkpoint.frame - frame);
            frame = checkpoint.frame;
            expectState(node, checkpoint.expected, checkpoint.exact);
        }
        // The last checkpoint of every case is the action's end: it has finished there.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// 0.5 s × 60 is exactly 30 frames. Frame 29 must still be running and short of the goal, so an
// action that ends one frame early through rounding fails here, and one that ends late fails after
// the next step.
TEST_F(ActionValuesTest, AnActionOfHalfASecondEndsExactlyOnFrame30) {
    Node* node = addNode(runScene());
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    stepThroughActionFrame(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_LT(node->getPositionX(), 30.0f);
    steps(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionValuesTest, AFireSweepEndsOnExactlyMinus200) {
    // The hazard check skips a fire whose x is exactly -200, the end of its sweep.
    Node* fire = addNode(runScene());
    // The wait is 1.2 × 60 = 72 frames and the sweep 0.7 × 60 = 42, so the end falls on frame 114.
    // 800 − 1000 gives −200, which must come out exactly although neither duration is an exact
    // float.
    fire->setPosition(800, 123.5f);
    fire->runAction(Sequence::create(DelayTime::create(1.2f), MoveBy::create(0.7f, Vec2(-1000, 0))));
    stepThroughActionFrame(113);
    EXPECT_GT(fire->getPositionX(), -200.0f);
    steps(1);
    EXPECT_EQ(fire->getPositionX(), -200.0f);
    EXPECT_EQ(fire->getPositionY(), 123.5f);
}

// Each move has to add its own progress to where the node is now instead of writing an absolute
// position; otherwise the second move would erase the first, and the nudge would be lost on the
// next step.
TEST_F(ActionValuesTest, MovesStackWithOtherMovesAndOutsideChanges) {
    Node* node = addNode(runScene());
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    stepThroughActionFrame(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4);
    // Game code nudges the node; the moves carry on from there.
    node->setPosition(node->getPosition() + Vec2(100, 0));
    // The remaining half adds 15 and 30 on top of the nudge: x = 15 + 100 + 15 = 130 and y = 30 +
    // 30 = 60.
    steps(15);
    EXPECT_NEAR(node->getPositionX(), 130, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-4);
}

TEST_F(ActionValuesTest, ARepeatedPulseKeepsItsCycleForThousandsOfRounds) {
    // The stage board's pulse: 0.2 s up, 0.2 s down, forever: 24 frames a cycle.
    Node* board = addNode(runScene());
    // The scale is compared with == at each peak and trough, so the cycle may neither drift by a
    // frame nor stop a hair short of its target.
    board->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f))));
    stepThroughActionFrame(12);
    EXPECT_EQ(board->getScale(), 1.2f);
    steps(12);
    EXPECT_EQ(board->getScale(), 1.0f);
    // From frame 24 this goes to 24 × 1000 + 12 = 24012, the peak of round 1001. A rounding error
    // kept from each round would have added up to a wrong frame by then.
    steps(24 * 1000 - 24 + 12);
    EXPECT_EQ(board->getScale(), 1.2f) << "frame 24012";
    steps(12);
    EXPECT_EQ(board->getScale(), 1.0f) << "frame 24024";
}

TEST_F(ActionValuesTest, TheLastLifePulseWithThreeLives) {
    // Steps of lives × 0.1 s and a rest of lives × 0.15 s, computed in double: 99 frames a beat.
    const int lives = 3;
    // The product is formed in double and narrowed once. Each of the four steps is 0.3 s or 18
    // frames and the rest is 0.45 s or 27, which gives 4 × 18 + 27 = 99.
    const auto step = static_cast<float>(lives * 0.1);
    Node* icon = addNode(runScene());
    icon->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(step, 1.6f), ScaleTo::create(step, 1.0f), ScaleTo::create(step, 1.4f),
         ScaleTo::create(step, 1.0f), DelayTime::create(static_cast<float>(lives * 0.15))})));
    // Covers each turning point of the first beat, the end of its rest, the first peak of the
    // second beat, and the third step of beat 21 at frame 99 × 20 + 54 = 2034.
    const std::pair<int, float> expected[] = {{18, 1.6f}, {36, 1.0f},  {54, 1.4f},          {72, 1.0f},
                                              {99, 1.0f}, {117, 1.6f}, {99 * 20 + 54, 1.4f}};
    int frame = -1;
    for (auto [at, scale] : expected) {
        steps(at - frame);
        frame = at;
        EXPECT_EQ(icon->getScale(), scale) << "frame " << at;
    }
}

TEST_F(ActionValuesTest, ACycleOfNoWholeFramesCarriesItsRemainder) {
    // A strike loop of 0.58 s (34.8 frames) whose call sits halfway: the calls land on the first
    // frame at or after 0.29 s, 0.87 s, 1.45 s, 2.03 s.
    Node* enemy = addNode(runScene());
    // In frames the calls are due at 17.4, 52.2, 87 and 121.8, each rounded up to a whole frame.
    // If a round dropped its remainder and restarted on a whole frame, a cycle would take 35
    // frames and the third call would come at 88 instead of 87.
    std::vector<std::uint64_t> calls;
    enemy->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.29f), CallFunc::create([&] { calls.push_back(frameNumber()); }),
                          DelayTime::create(0.29f)})));
    stepThroughActionFrame(130);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{18, 53, 87, 122}));
}

TEST_F(ActionValuesTest, CallsInASequenceHappenOnTheirFrames) {
    // The win sequence: wait 0.4 s, a step, wait 0.2 s, a step.
    Node* layer = addNode(runScene());
    // The waits add up: 0.4 s is frame 24, and a further 0.2 s, or 12 frames, gives 36. The call
    // itself must not cost a frame, or the second step would slip to 37.
    std::vector<std::uint64_t> steps_;
    auto winStep = [&] { steps_.push_back(frameNumber()); };
    layer->runAction(Sequence::create({DelayTime::create(0.4f), CallFunc::create(winStep),
                                       DelayTime::create(0.2f), CallFunc::create(winStep)}));
    stepThroughActionFrame(40);
    EXPECT_EQ(steps_, (std::vector<std::uint64_t>{24, 36}));
}

TEST_F(ActionValuesTest, TheFireWarningBlinksFiveTimesAndRemovesItself) {
    Node* layer = addNode(runScene());
    // Held here so it can be looked at after it removed itself.
    RefPtr<Node> warning(addNode(layer));
    // Each round toggles first and then waits 18 frames, so the toggles come at 0, 18, 36, 54 and
    // 72. Five is odd, so the warning is hidden during its last wait; it leaves its parent only
    // when that wait ends, at frame 90.
    warning->runAction(Sequence::create(
        Repeat::create(Sequence::create(ToggleVisibility::create(), DelayTime::create(0.3f)), 5),
        RemoveSelf::create()));
    std::vector<int> toggles;
    bool visible = true;
    for (int frame = 0; frame <= 90; ++frame) {
        steps(1);
        if (warning->isVisible() != visible) {
            visible = warning->isVisible();
            toggles.push_back(frame);
        }
        // Up to frame 89 the warning must still be attached, even while it is hidden.
        if (frame < 90) {
            ASSERT_EQ(warning->getParent(), layer) << "frame " << frame;
        }
    }
    EXPECT_EQ(toggles, (std::vector<int>{0, 18, 36, 54, 72}));
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ActionValuesTest, CallFuncNHearsItsNode) {
    Node* node = addNode(runScene());
    Node* heard = nullptr;
    // An instant action needs just one step, and the callback receives the node that runs the
    // action.
    node->runAction(CallFuncN::create([&](Node* n) { heard = n; }));
    steps(1);
    EXPECT_EQ(heard, node);
}

// An action that heads for an absolute target cannot know its way back before it has run, so its
// reverse is null and a message is logged. The failure spreads outwards: a sequence holding one
// such part has no reverse either.
TEST_F(ActionValuesTest, ReversesOfTheSimpleActions) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        bool hasReverse;
    };
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(1, Vec2(1, 1)); }, true},
        {"JumpBy", [] { return JumpBy::create(1, Vec2(1, 1), 5, 1); }, true},
        {"BezierBy", [] { return BezierBy::create(1, BezierConfig{}); }, true},
        {"RotateBy", [] { return RotateBy::create(1, 90); }, true},
        {"DelayTime", [] { return DelayTime::create(1); }, true},
        {"Show", [] { return Show::create(); }, true},
        {"FadeIn", [] { return FadeIn::create(1); }, true},
        {"EaseIn of MoveBy", [] { return EaseIn::create(MoveBy::create(1, Vec2(1, 0)), 2); }, true},
        {"MoveTo", [] { return MoveTo::create(1, Vec2(1, 1)); }, false},
        {"ScaleTo", [] { return ScaleTo::create(1, 2); }, false},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, false},
        {"Sequence holding a MoveTo", [] { return Sequence::create(MoveTo::create(1, Vec2())); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy or
        // spoil this check.
        LogCapture capture;
        Action* back = c.make()->reverse();
        EXPECT_EQ(back != nullptr, c.hasReverse);
        EXPECT_EQ(capture.contains("no reverse"), !c.hasReverse);
    }
}

TEST_F(ActionValuesTest, ASequenceStoppedHalfwayStartsAgainFromItsFirstPart) {
    // The sequence keeps the part it is in close at hand; stopping must forget it.
    Node* node = addNode(runScene());
    // The RefPtr holds the sequence across stopAction, so the same object can be run a second
    // time.
    RefPtr<Action> sequence(
        Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30))));
    node->runAction(sequence.get());
    stepThroughActionFrame(45);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-4) << "in its second part";
    node->stopAction(sequence.get());
    node->runAction(sequence.get());
    stepThroughActionFrame(15);
    // The second run begins again with the horizontal move, from where the node stood: x = 30 + 15
    // = 45 while y stays at 15. Had the sequence resumed in its second part, y would have grown
    // instead.
    EXPECT_NEAR(node->getPositionX(), 45, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-4);
    steps(45);
    // The second run adds its full (30, 30) to the (30, 15) reached before the stop.
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 45, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Both nodes must progress independently, so the clone may share no running state with the
// original. At frame 45 the move is over and the scale is halfway, which exercises both parts.
TEST_F(ActionValuesTest, ACloneRunsLikeTheOriginal) {
    Scene* scene = runScene();
    Node* a = addNode(scene);
    Node* b = addNode(scene);
    Action* original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 2.0f));
    a->runAction(original);
    b->runAction(original->clone());
    stepThroughActionFrame(45);
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(a->getScale(), b->getScale());
    // Two nodes that never moved would also agree with each other, so one value is checked
    // absolutely.
    EXPECT_EQ(b->getPositionX(), 10.0f);
}

} // namespace
} // namespace engine::testing
