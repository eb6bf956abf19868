/*
 * Checks how key, pad and touch input becomes actions, and how actions become touches or key
 * events on a layer. The fixture shows a recording layer, gives its controller touch effects for
 * two actions in Play, and answers the controller's context query from a field that a test may
 * change midway. Tests feed input in at the top and then read the layer's lists of begun and ended
 * touches and its count of back keys. One test plays recorded events into a second controller on
 * the same layer, and the last drives a whole headless platform with a virtual pad, stepping a
 * frame after each change so that it is noticed.
 */
#include "engine/platform/controller.h"
#include "engine/platform/platform.h"

#include "ui_test_support.h"
#include "virtual_pad.h"

#include "test_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::test {
namespace {

class ControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        show(scene);
        giveTestActions(controller);
        // These effects belong to Play only; in Menus the same actions have no touch here, which
        // the test of press and release in different contexts relies on.
        controller.setEffect(ControlContext::Play, TestAction::Jump, ActionEffect::touchAt({700, 75}));
        controller.setEffect(ControlContext::Play, TestAction::Attack, ActionEffect::touchAt({100, 75}));
        // The query captures the fixture and reads the field when called, so assigning to context
        // changes the answer without setting the query again.
        controller.setContextQuery([this] { return context; });
    }

    Controller controller;
    RecordingLayer* layer = nullptr;
    ControlContext context = ControlContext::Play;
};

TEST(InputNamesTest, NamesReadBackToTheSameInput) {
    struct Case {
        const char* name;
        bool pad;
        const char* canonical;
    };
    // Case is ignored on reading and normalised on writing: "space" comes back as "Space", while
    // the pad's "Start" comes back as "start". The flag picks the reader, since a name such as "x"
    // exists for both devices.
    const Case cases[] = {
        {"space", false, "Space"},
        {"Left Ctrl", false, "Left Ctrl"},
        {"x", false, "X"},
        {"RETURN", false, "Return"},
        {"a", true, "a"},
        {"Start", true, "start"},
        {"dpup", true, "dpup"},
        {"leftstickleft", true, "leftstickleft"},
        {"righttrigger", true, "righttrigger"},
    };
    for (const Case& c : cases) {
        std::optional<InputCode> input = c.pad ? padFromName(c.name) : keyFromName(c.name);
        ASSERT_TRUE(input) << c.name;
        EXPECT_EQ(inputName(*input), c.canonical) << c.name;
        // The canonical name must read back to an equal code, or a binding stored by name would
        // come back as something else.
        EXPECT_EQ(c.pad ? padFromName(inputName(*input)) : keyFromName(inputName(*input)), input) << c.name;
    }
    // An empty or misspelt name gives no input at all rather than a near match.
    for (const char* bad : {"", "spaec", "Left Control Key"}) {
        EXPECT_FALSE(keyFromName(bad)) << bad;
    }
    for (const char* bad : {"", "z", "button7"}) {
        EXPECT_FALSE(padFromName(bad)) << bad;
    }
}

TEST_F(ControllerTest, TwoInputsOfOneActionAreOnePress) {
    const InputCode key = *keyFromName("x");
    const InputCode pad = *padFromName("x");
    controller.inputDown(key);
    // The attack is already held by the key, so the pad adds a second holder and begins no second
    // touch.
    controller.inputDown(pad);
    EXPECT_EQ(layer->began.size(), 1u);
    controller.inputUp(key);
    EXPECT_TRUE(layer->ended.empty()) << "the pad still holds the attack";
    controller.inputUp(pad);
    EXPECT_EQ(layer->ended.size(), 1u);
    EXPECT_FALSE(controller.isActionHeld(TestAction::Attack));
}

TEST_F(ControllerTest, TheEffectChosenAtThePressIsUndoneAtTheRelease) {
    controller.actionDown(TestAction::Jump);
    ASSERT_EQ(layer->began.size(), 1u);
    // The run ended while the key was held: the touch it began still ends.
    context = ControlContext::Menus;
    // The release comes in Menus, where Jump has no touch effect. Looking the effect up again here
    // would leave the touch begun in Play down for good.
    controller.actionUp(TestAction::Jump);
    EXPECT_EQ(layer->ended.size(), 1u);
    // In the menus the same action presses the menu focus instead: no touch at all.
    controller.actionDown(TestAction::Jump);
    controller.actionUp(TestAction::Jump);
    EXPECT_EQ(layer->began.size(), 1u);
}

TEST_F(ControllerTest, RebindingOneDeviceLeavesTheOtherAlone) {
    // The new list replaces the device's whole list for that action, so space stops working as
    // soon as w is bound.
    controller.rebind(TestAction::Jump, InputCode::Device::Key, {*keyFromName("w")});
    EXPECT_FALSE(controller.actionFor(*keyFromName("space")));
    EXPECT_EQ(controller.actionFor(*keyFromName("w")), TestAction::Jump);
    EXPECT_EQ(controller.actionFor(*padFromName("a")), InputAction::Confirm);
    // An empty list unbinds the action on that device alone.
    controller.rebind(InputAction::Confirm, InputCode::Device::Pad, {});
    EXPECT_FALSE(controller.actionFor(*padFromName("a")));
    EXPECT_EQ(controller.actionFor(*keyFromName("return")), InputAction::Confirm) << "keys keep theirs";
    controller.restoreDefaultBindings();
    EXPECT_EQ(controller.actionFor(*keyFromName("space")), TestAction::Jump);
    EXPECT_FALSE(controller.actionFor(*keyFromName("w")));
}

TEST_F(ControllerTest, RecordedEventsPlayTheSameTouchesBack) {
    std::vector<InputEvent> recorded;
    controller.setRecorder([&](const InputEvent& event) { recorded.push_back(event); });
    controller.inputDown(*keyFromName("x"));
    controller.touchBegan(0, {400, 120}, TouchSpace::ViewPixels);
    controller.touchEnded(0, {410, 120}, TouchSpace::ViewPixels);
    controller.inputUp(*keyFromName("x"));
    controller.inputDown(*keyFromName("escape"));
    // Five events: attack down, touch began, touch ended, attack up, escape down. The touch
    // therefore sits at index 1, and its y of 120 is recorded as 360, as a flip over a height of
    // 480 gives.
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[1].kind, InputEvent::Kind::TouchBegan);
    EXPECT_EQ(recorded[1].point, Vec2(400, 360)) << "touches are kept in design points";
    // Copies are taken because the replay reports to this same layer, whose lists are cleared
    // before the events are played.
    const auto began = layer->began;
    const auto ended = layer->ended;
    const int backs = layer->backKeys;

    // The player's own input is ignored while a replay plays; the replay's goes through.
    Controller replay;
    giveTestActions(replay);
    // This controller is given no context query, so the attack's effect is set for Menus instead
    // of Play. The point matches the fixture's, which lets the touch lists compare equal.
    replay.setEffect(ControlContext::Menus, TestAction::Attack, ActionEffect::touchAt({100, 75}));
    replay.setLiveInputEnabled(false);
    replay.inputDown(*keyFromName("space"));
    replay.touchBegan(3, {10, 10}, TouchSpace::DesignPoints);
    layer->began.clear();
    layer->ended.clear();
    layer->backKeys = 0;
    for (const InputEvent& event : recorded) {
        replay.apply(event);
    }
    EXPECT_EQ(layer->began, began);
    EXPECT_EQ(layer->ended, ended);
    EXPECT_EQ(layer->backKeys, backs);
}

TEST_F(ControllerTest, CancellingForgetsWhatWasHeld) {
    controller.inputDown(*keyFromName("space"));
    controller.cancelAll();
    EXPECT_FALSE(controller.isActionHeld(TestAction::Jump));
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
    // The key's real release arrives after the cancel and must find nothing left to end.
    controller.inputUp(*keyFromName("space"));
    EXPECT_TRUE(layer->ended.empty()) << "a cancelled touch never ends";
    controller.inputDown(*keyFromName("space"));
    EXPECT_EQ(layer->began.size(), 2u) << "the key can be pressed again";
}

// A pad plugged in while the game runs presses its actions through SDL's game controllers, and a pad
// pulled out lets go of what it held.
TEST_F(ControllerTest, AVirtualPadIsPluggedInPressedAndPulledOut) {
    PlatformOptions options;
    options.headless = true;
    options.headlessDrawing = false;
    options.gamepads = true;
    std::unique_ptr<Platform> platform = Platform::create(options);
    ASSERT_TRUE(platform->start());
    Scene* scene = Scene::create();
    RecordingLayer* padLayer = RecordingLayer::create();
    padLayer->setTouchEnabled(true);
    padLayer->setKeypadEnabled(true);
    scene->addChild(padLayer);
    Director::shared().replaceScene(scene);
    platform->stepFrames(1);
    Controller& padController = platform->controller();
    padController.setEffect(ControlContext::Menus, InputAction::Confirm, ActionEffect::touchAt({700, 75}));
    {
        VirtualPad pad;
        platform->stepFrames(1);
        // A stays down from here until the pad is unplugged, so that the unplugging has a held
        // action to let go of.
        pad.set(SDL_CONTROLLER_BUTTON_A, true);
        platform->stepFrames(1);
        ASSERT_EQ(padLayer->began.size(), 1u);
        EXPECT_EQ(padLayer->lastBeganAt, Vec2(700, 75));
        // SDL reads the pad's state once a pump: a press and its release need a frame each.
        pad.set(SDL_CONTROLLER_BUTTON_B, true);
        platform->stepFrames(1);
        pad.set(SDL_CONTROLLER_BUTTON_B, false);
        platform->stepFrames(1);
        EXPECT_EQ(padLayer->backKeys, 1);
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
        platform->stepFrames(1);
        EXPECT_TRUE(padController.isActionHeld(InputAction::Left)) << "the stick steers";
        // Release has its own mark, nearer the centre than 12000: the stick going from -30000 to
        // -12000 keeps Left held, and only the return to 0 drops it.
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -12000);
        platform->stepFrames(1);
        EXPECT_TRUE(padController.isActionHeld(InputAction::Left)) << "short of the release mark";
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        platform->stepFrames(1);
        EXPECT_FALSE(padController.isActionHeld(InputAction::Left));
        pad.unplug();
        platform->stepFrames(1);
    }
    EXPECT_EQ(padLayer->ended.size(), 1u) << "pulling the pad out let go of A";
    EXPECT_FALSE(padController.isActionHeld(InputAction::Confirm));
    platform.reset();
}

} // namespace
} // namespace engine::test
