// Keys offered to layers before their bindings: the layer drawn on top hears a key first, a layer
// that keeps it stops both its binding and its release, and nothing is heard during a fade.

#include "engine/platform/platform.h"
#include "engine/scene/touch_dispatcher.h"

#include "ui_test_support.h"

#include "test_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A layer that keeps the keys it is given and writes down every key it hears.
class KeepingLayer : public RecordingLayer {
public:
    static KeepingLayer* create() { return createAutoreleased<KeepingLayer>(); }
    bool onKeyPressed(Key key) override {
        heard.push_back(key);
        if (journal != nullptr) {
            journal->push_back(getName() + " key");
        }
        return keeps.count(key) != 0;
    }
    std::set<Key> keeps;
    std::vector<Key> heard;
};

class KeyEventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformOptions options;
        options.headless = true;
        options.headlessDrawing = false;
        platform = Platform::create(options);
        ASSERT_TRUE(platform->start());
    }
    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
    }

    KeepingLayer* addLayer(Scene* scene, const std::string& name, int zOrder) {
        KeepingLayer* layer = KeepingLayer::create();
        layer->setName(name);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->journal = &journal;
        scene->addChild(layer, zOrder);
        return layer;
    }

    std::unique_ptr<Platform> platform;
    std::vector<std::string> journal;
};

TEST_F(KeyEventTest, TheTopLayerHearsAKeyFirstAndMayKeepIt) {
    Scene* scene = Scene::create();
    KeepingLayer* below = addLayer(scene, "below", 0);
    KeepingLayer* above = addLayer(scene, "above", 1);
    above->setTouchEnabled(false);
    show(scene);
    giveTestActions(platform->controller());
    platform->controller().setEffect(ControlContext::Menus, TestAction::Jump,
                                     ActionEffect::touchAt({700, 75}));

    // Nobody keeps it: both hear it, top first, and then it is the touch it is bound to.
    platform->pressKey(Key::Space);
    EXPECT_EQ(journal, (std::vector<std::string>{"above key", "below key", "below began"}));
    platform->releaseKey(Key::Space);
    EXPECT_EQ(below->ended.size(), 1u);

    // The top layer keeps it: the layer below never hears it, no touch begins and none ends.
    journal.clear();
    above->keeps = {Key::Space};
    platform->pressKey(Key::Space);
    platform->pressKey(Key::Space); // a repeat of a held key is no new press
    EXPECT_EQ(journal, std::vector<std::string>{"above key"});
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
    above->keeps.clear();
    platform->releaseKey(Key::Space);
    EXPECT_EQ(below->ended.size(), 1u) << "the release of a kept key is the layer's too";

    // A kept Esc is not the back key.
    above->keeps = {Key::Escape};
    platform->pressKey(Key::Escape);
    platform->releaseKey(Key::Escape);
    EXPECT_EQ(below->backKeys + above->backKeys, 0);
    above->keeps.clear();
    platform->pressKey(Key::Escape);
    platform->releaseKey(Key::Escape);
    EXPECT_EQ(below->backKeys, 1);
}

TEST_F(KeyEventTest, NoKeyIsHeardDuringAFade) {
    Scene* first = Scene::create();
    KeepingLayer* layer = addLayer(first, "first", 0);
    layer->keeps = {Key::P};
    show(first);
    Director::shared().replaceSceneWithFade(Scene::create(), 0.5f);
    Director::shared().step();
    platform->pressKey(Key::P);
    platform->releaseKey(Key::P);
    EXPECT_TRUE(layer->heard.empty());
    // A layer that is not keypad-enabled is not asked either.
    for (int i = 0; i < 40; ++i) {
        Director::shared().step();
    }
    Scene* second = Scene::create();
    KeepingLayer* deaf = addLayer(second, "deaf", 0);
    deaf->setKeypadEnabled(false);
    Director::shared().replaceScene(second);
    Director::shared().step();
    platform->pressKey(Key::P);
    EXPECT_TRUE(deaf->heard.empty());
}

} // namespace
} // namespace engine::test
