/*
 * Checks the game's action names and default bindings without a scene. One test sends each listed
 * action through its name and back; the other hands the actions to a bare controller, looks up
 * keys and pad buttons, then clears and restores a binding.
 */
#include "game/core/game_actions.h"

#include "engine/platform/controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace game;

TEST(GameActionsTest, EveryActionHasOneLowerCaseNameThatReadsBack) {
    std::set<std::string> names;
    for (engine::InputAction each : kGameActions) {
        const std::string name(actionName(each));
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " names two actions";
        EXPECT_EQ(actionFromName(name), each) << name;
    }
    // The set drops duplicates, so this needs eleven distinct names; adding an action means
    // raising the number.
    EXPECT_EQ(names.size(), 11u);
    // Lookup is exact: it neither folds case ("Jump") nor trims ("shield ").
    for (const char* bad : {"Jump", "", "fly", "shield "}) {
        EXPECT_FALSE(actionFromName(bad)) << bad;
    }
}

TEST(GameActionsTest, TheGameHandsItsKeysAndScreenKeysToTheController) {
    engine::Controller controller;
    EXPECT_FALSE(controller.actionFor(*engine::keyFromName("space"))) << "the engine knows no jump";
    handGameActionsTo(controller);
    struct Case {
        const char* input;
        // Picks the name table, since "x" and "a" style names depend on the device: "x" is listed
        // for both.
        bool pad;
        engine::InputAction action;
    };
    const Case cases[] = {
        {"space", false, action::Jump},
        {"x", false, action::Attack},
        {"left ctrl", false, action::Attack},
        {"p", false, action::Pause},
        {"z", false, action::Pill},
        {"c", false, action::Shield},
        {"return", false, action::Confirm},
        {"escape", false, action::Back},
        {"x", true, action::Attack},
        {"y", true, action::Pill},
        {"rightshoulder", true, action::Shield},
        {"start", true, action::Pause},
        {"a", true, action::Confirm},
    };
    for (const Case& c : cases) {
        const auto input = c.pad ? engine::padFromName(c.input) : engine::keyFromName(c.input);
        // Stops before the next line dereferences an empty lookup.
        ASSERT_TRUE(input) << c.input;
        EXPECT_EQ(controller.actionFor(*input), c.action) << c.input;
    }
    EXPECT_EQ(controller.layerKeyFor(action::Pill), engine::Key::Z);
    EXPECT_FALSE(controller.layerKeyFor(action::Shield)) << "no screen asks for the shield's key";
    EXPECT_EQ(controller.effectOf(engine::ControlContext::Menus, action::Jump).kind,
              engine::ActionEffect::Kind::FocusConfirm);
    // Emptying Jump's keys first gives the restore something to bring back; Space had no action
    // before the hand-over.
    controller.rebind(action::Jump, engine::InputCode::Device::Key, {});
    controller.restoreDefaultBindings();
    EXPECT_EQ(controller.actionFor(*engine::keyFromName("space")), action::Jump)
        << "the game's defaults stay";
}

} // namespace
