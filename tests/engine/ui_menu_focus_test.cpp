#include "engine/platform/controller.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/menu_item.h"

#include "ui_test_support.h"

#include "test_actions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace engine::test {
namespace {

// Screens of plain items (a size, a place, a callback that counts), driven through the controller's
// menus table as a keyboard or a pad would.
class MenuFocusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        giveTestActions(controller);
        scene = Scene::create();
        show(scene);
    }
    void TearDown() override {
        MenuFocus::shared().clear();
        EngineTest::TearDown();
    }

    MenuItem* item(const std::string& name, Vec2 at, Size size = Size(80, 40)) {
        MenuItem* made = MenuItem::create([this, name](Ref*) { ++activations[name]; });
        made->setContentSize(size);
        made->setPosition(at);
        made->setName(name);
        return made;
    }
    Menu* menuOf(Node* parent, std::initializer_list<MenuItem*> items) {
        Menu* menu = Menu::create(items);
        menu->setPosition(0, 0);
        parent->addChild(menu);
        return menu;
    }
    std::string focused() {
        MenuItem* f = MenuFocus::shared().focusedItem();
        return f == nullptr ? "-" : f->getName();
    }
    void tap(InputAction action) {
        controller.actionDown(action);
        controller.actionUp(action);
    }
    // Moves along `path` ("RRDL": right, right, down, left) and writes down where the focus was.
    std::string walk(const std::string& path) {
        static const std::map<char, InputAction> kSteps = {{'U', InputAction::Up},
                                                           {'D', InputAction::Down},
                                                           {'L', InputAction::Left},
                                                           {'R', InputAction::Right}};
        std::string trail;
        for (char step : path) {
            tap(kSteps.at(step));
            trail += (trail.empty() ? "" : " ") + focused();
        }
        return trail;
    }

    Controller controller;
    Scene* scene = nullptr;
    std::map<std::string, int> activations;
};

// Two rows of buttons and one beside them: the arrows go to the nearest item that way, the first press
// shows the focus on the top-left item, and an arrow with nothing that way keeps the focus.
TEST_F(MenuFocusTest, ArrowsMoveTheFocusInScreenOrder) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    menuOf(layer, {item("start", {200, 300}), item("shop", {400, 300}), item("about", {200, 150}),
                   item("more", {400, 150}), item("quit", {650, 220})});
    EXPECT_EQ(focused(), "-");
    struct Case {
        const char* path;
        const char* trail;
    };
    const Case cases[] = {
        {"R", "start"},        {"RRR", "shop quit quit"}, {"DL", "more about"}, {"URD", "start shop more"},
        {"LU", "about start"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walk(c.path), c.trail) << c.path;
    }
}

// A board's main button asked to be focused first takes the first press, wherever it stands; while
// it cannot have the focus (disabled), the first press goes to the top-left item again.
TEST_F(MenuFocusTest, TheItemMarkedFirstTakesTheFirstPress) {
    MenuItem* sign = item("sign", {400, 90});
    sign->setFocusedFirst(true);
    menuOf(scene, {item("close", {620, 380}), sign});
    EXPECT_EQ(walk("D"), "sign");
    tap(InputAction::Confirm);
    EXPECT_EQ(activations["sign"], 1);
    MenuFocus::shared().clear();
    sign->setEnabled(false);
    EXPECT_EQ(walk("D"), "close");
}

TEST_F(MenuFocusTest, TheFocusSkipsDisabledAndHiddenItemsAndLosesOneThatGoes) {
    MenuItem* middle = item("middle", {400, 240});
    MenuItem* hidden = item("hidden", {550, 240});
    menuOf(scene, {item("left", {200, 240}), middle, hidden, item("right", {700, 240})});
    middle->setEnabled(false);
    hidden->setVisible(false);
    EXPECT_EQ(walk("RR"), "left right");
    EXPECT_EQ(walk("L"), "left");

    // Off the screen (a board still sliding in) or faded out to nothing: not offered either.
    MenuItem* beyond = item("beyond", {900, 240});
    MenuItem* faded = item("faded", {300, 240});
    faded->setOpacity(0);
    middle->getParent()->addChild(beyond);
    middle->getParent()->addChild(faded);
    EXPECT_EQ(walk("R"), "right");
    EXPECT_EQ(walk("LL"), "left left");

    middle->setEnabled(true);
    EXPECT_EQ(walk("R"), "middle");
    middle->setEnabled(false);
    EXPECT_EQ(focused(), "-") << "an item disabled under the focus loses it";
    EXPECT_EQ(walk("R"), "left") << "and the next press starts again";
    tap(InputAction::Confirm);
    EXPECT_EQ(activations["left"], 1);
}

// A board opened over a screen takes the focus for its own buttons; when it closes the screen's come
// back. Menus under one parent share the focus.
TEST_F(MenuFocusTest, OnlyTheTopMostMenusAndTheirSiblingsAreReached) {
    Layer* screen = Layer::create();
    scene->addChild(screen);
    menuOf(screen, {item("play", {200, 240})});
    menuOf(screen, {item("music", {600, 240})});
    EXPECT_EQ(walk("RR"), "play music");

    Node* board = Node::create();
    screen->addChild(board, 10);
    menuOf(board, {item("yes", {300, 100}), item("no", {500, 100})});
    EXPECT_EQ(focused(), "-") << "the screen's button under the board lost the focus";
    EXPECT_EQ(walk("RRL"), "yes no yes");

    board->setVisible(false);
    EXPECT_EQ(walk("R"), "play");
    Menu* disabled = menuOf(screen, {item("off", {400, 400})});
    disabled->setEnabled(false);
    EXPECT_EQ(walk("RU"), "music music") << "a disabled menu offers nothing";
}

TEST_F(MenuFocusTest, ConfirmActsExactlyAsATapOnTheItem) {
    MenuItem* start = item("start", {400, 240});
    Menu* menu = menuOf(scene, {start});
    tap(InputAction::Right);
    controller.actionDown(InputAction::Confirm);
    EXPECT_TRUE(start->isSelected()) << "the pressed look while held";
    EXPECT_EQ(activations["start"], 0) << "items act when let go";
    controller.actionUp(InputAction::Confirm);
    EXPECT_FALSE(start->isSelected());
    EXPECT_EQ(activations["start"], 1);

    // The pad's A (jump) confirms too.
    tap(TestAction::Jump);
    EXPECT_EQ(activations["start"], 2);

    // Disabled while held: let go without acting, as a finger would be.
    controller.actionDown(InputAction::Confirm);
    menu->setEnabled(false);
    controller.actionUp(InputAction::Confirm);
    EXPECT_EQ(activations["start"], 2);
    menu->setEnabled(true);

    // A fade takes input away from menus and the focus alike.
    Director::shared().replaceSceneWithFade(Scene::create(), 0.5f);
    Director::shared().step();
    tap(InputAction::Confirm);
    EXPECT_EQ(activations["start"], 2);
    EXPECT_EQ(focused(), "-");
}

// A press belongs to its scene: Enter held down while the scene is replaced (a click on another
// button, a script's stage) is let go with the old scene and never acts on a screen that is gone.
TEST_F(MenuFocusTest, ReplacingTheSceneCancelsTheHeldPress) {
    for (const bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "a scene pushed over it" : "the scene replaced");
        Scene* screen = Scene::create();
        Layer* layer = Layer::create();
        screen->addChild(layer);
        menuOf(layer, {item("go", {400, 240})});
        Director::shared().replaceScene(screen);
        Director::shared().step();
        tap(InputAction::Right);
        controller.actionDown(InputAction::Confirm);
        ASSERT_EQ(focused(), "go");
        if (pushed) {
            Director::shared().pushScene(Scene::create());
        } else {
            Director::shared().replaceScene(Scene::create());
        }
        Director::shared().step();
        AutoreleasePool::drain();
        controller.actionUp(InputAction::Confirm);
        EXPECT_EQ(activations["go"], 0);
        if (pushed) {
            Director::shared().popScene();
            Director::shared().step();
        }
    }
}

TEST_F(MenuFocusTest, TouchesStillWorkBesideTheFocus) {
    MenuItem* a = item("a", {200, 240});
    menuOf(scene, {a, item("b", {600, 240})});
    tap(InputAction::Right);
    TouchDispatcher::shared().tap({600, 240});
    EXPECT_EQ(activations["b"], 1);
    EXPECT_EQ(focused(), "a") << "a tap elsewhere leaves the focus where it was";
}

TEST_F(MenuFocusTest, BackIsTheBackKey) {
    RecordingLayer* layer = RecordingLayer::create();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    tap(InputAction::Back);
    EXPECT_EQ(layer->backKeys, 1);
}

// The focused item wears a gold frame on the screen; nothing is drawn without a focus.
TEST_F(MenuFocusTest, TheFocusIsDrawnAroundTheItem) {
    PlatformOptions options;
    options.headless = true;
    std::unique_ptr<Platform> platform = Platform::create(options);
    ASSERT_TRUE(platform->start());
    menuOf(scene, {item("start", {400, 240}, Size(100, 50))});
    auto goldAt = [&](int x, int yUp) {
        SDL_Surface* surface = static_cast<HeadlessPlatform&>(*platform).renderer()->softwareSurface();
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + (surface->h - 1 - yUp) * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<Uint32*>(row)[x], surface->format, &r, &g, &b);
        return r > 200 && g > 150 && b < 120;
    };
    platform->stepFrames(1);
    // The item spans x 350 … 450; the frame stands a few points outside it.
    EXPECT_FALSE(goldAt(345, 240));
    platform->controller().actionDown(InputAction::Down);
    platform->controller().actionUp(InputAction::Down);
    platform->stepFrames(1);
    EXPECT_TRUE(goldAt(345, 240) || goldAt(344, 240) || goldAt(346, 240));
    EXPECT_FALSE(goldAt(400, 240)) << "the item itself is not covered";
    platform.reset();
}

} // namespace
} // namespace engine::test
