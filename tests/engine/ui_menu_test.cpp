/*
 * Drives menus through the shared touch dispatcher and checks both sides of each touch: which item
 * was activated, and whether the layer below got it instead. The fixture builds and shows a new
 * scene before each test. Item callbacks append to two lists and the recording layer keeps the
 * touch ids it hears, so a touch claimed by a menu shows up in the first and is absent from the
 * second. Tests that hold a finger down send the phases one by one under one id, and can change
 * the menu or the scene in between. The last tests look at the pictures and sizes of the items
 * themselves.
 */
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// A scene with a touch-enabled layer under one menu of four 40 × 40 items (centred on their
// positions): A at (100, 100); B at (120, 100), overlapping A's right half and added after it;
// C at (300, 100), disabled; D at (500, 100), hidden.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the engine and makes the folder that the pictures below are
        // written to and looked up in.
        EngineTest::SetUp();
        writePng(folder(), "item.png", 40, 40, {{200, 0, 0}});
        writePng(folder(), "itemLock.png", 40, 40, {{0, 200, 0}});
        writePng(folder(), "itemDisable.png", 40, 40, {{0, 0, 200}});

        scene = Scene::create();
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        a = makeItem("A", {100, 100});
        b = makeItem("B", {120, 100});
        c = makeItem("C", {300, 100});
        d = makeItem("D", {500, 100});
        c->setEnabled(false);
        d->setVisible(false);
        // The order of the list matters: where A and B overlap, the one listed first gets the
        // touch.
        menu = Menu::create({a, b, c, d});
        // Item positions are relative to the menu, so with it at the origin they can be used
        // directly as touch points.
        menu->setPosition(0, 0);
        // A parent between scene and menu lets a test hide the menu from above without changing
        // the menu's own flag.
        holder = Node::create();
        holder->addChild(menu);
        scene->addChild(holder, 10);
        show(scene);
    }

    MenuItemImage* makeItem(const std::string& name, Vec2 at) {
        // The name is captured by value because the parameter is gone by the time the callback
        // runs.
        MenuItemImage* item = MenuItemImage::create("item.png", "itemLock.png", [this, name](Ref* sender) {
            activated.push_back(name);
            senders.push_back(sender);
        });
        item->setPosition(at);
        return item;
    }

    void begin(Vec2 at, int id = 0) {
        TouchDispatcher::shared().touchesBegan({{id, at}}, TouchSpace::DesignPoints);
    }
    void move(Vec2 at, int id = 0) {
        TouchDispatcher::shared().touchesMoved({{id, at}}, TouchSpace::DesignPoints);
    }
    void end(Vec2 at, int id = 0) {
        TouchDispatcher::shared().touchesEnded({{id, at}}, TouchSpace::DesignPoints);
    }
    void tap(Vec2 at) { TouchDispatcher::shared().tap(at); }

    // Plain pointers: the scene tree keeps these nodes alive, so a test that takes the tree apart
    // must hold a reference to a node it still wants to read.
    Scene* scene = nullptr;
    RecordingLayer* layer = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* a = nullptr;
    MenuItemImage* b = nullptr;
    MenuItemImage* c = nullptr;
    MenuItemImage* d = nullptr;
    // The two lists grow together, one entry each per activation, in the order the items were
    // activated.
    std::vector<std::string> activated;
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, TapsGoToTheFirstVisibleEnabledItemElseToTheLayers) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* item; // the item activated, or "" when the layer gets the touch
    };
    // A covers x from 80 to 120 and B from 100 to 140, both with y from 80 to 120. So x = 85 is in
    // A alone, 135 in B alone and 110 in both, while (80, 80) is A's very corner and still counts
    // as inside.
    const Case cases[] = {
        {"inside A only", {85, 100}, "A"},
        {"on A's edge", {80, 80}, "A"},
        {"where A and B overlap: A comes first", {110, 100}, "A"},
        {"inside B only", {135, 110}, "B"},
        {"on the disabled item", {300, 100}, ""},
        {"on the hidden item", {500, 100}, ""},
        {"on no item", {700, 400}, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // All rows share one scene, so what the row before left in the lists has to go first.
        activated.clear();
        senders.clear();
        layer->began.clear();
        layer->ended.clear();
        tap(row.at);
        if (std::string(row.item).empty()) {
            EXPECT_TRUE(activated.empty());
            EXPECT_EQ(layer->began.size(), 1u);
            EXPECT_EQ(layer->ended.size(), 1u);
        } else {
            // Comparing the whole list also shows that no second item was activated by the same
            // tap.
            EXPECT_EQ(activated, std::vector<std::string>{row.item});
            EXPECT_TRUE(layer->began.empty()) << "a claimed touch must not reach the layers";
            EXPECT_TRUE(layer->ended.empty());
        }
    }
}

TEST_F(MenuTest, TheCallbackGetsTheItemAsSender) {
    tap({85, 100});
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], a);
}

TEST_F(MenuTest, AHiddenOrDisabledMenuOrOneUnderAHiddenParentClaimsNothing) {
    struct Case {
        const char* what;
        bool menuVisible, menuEnabled, holderVisible;
    };
    for (Case row : {Case{"hidden menu", false, true, true}, Case{"disabled menu", true, false, true},
                     Case{"hidden parent", true, true, false}}) {
        SCOPED_TRACE(row.what);
        // Each row sets all three flags, which undoes what the row before switched off; only one
        // is false at a time.
        menu->setVisible(row.menuVisible);
        menu->setEnabled(row.menuEnabled);
        holder->setVisible(row.holderVisible);
        layer->began.clear();
        tap({85, 100});
        EXPECT_TRUE(activated.empty());
        EXPECT_EQ(layer->began.size(), 1u);
    }
}

TEST_F(MenuTest, ADisabledMenuKeepsItsItemsLooks) {
    menu->setEnabled(false);
    // The menu's flag is not passed down: the item still counts as enabled, so its picture does
    // not change either.
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(a->getShownImage(), a->getNormalImage());
}

TEST_F(MenuTest, TheItemShowsItsPressedImageWhileHeldInsideIt) {
    begin({85, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->getShownImage(), a->getSelectedImage());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    // Leaving the item only drops its pressed look. The touch still belongs to it, which is why
    // moving back selects it again and the release at (90, 100) activates it.
    move({300, 300});
    EXPECT_FALSE(a->isSelected()) << "dragged off the item";
    move({90, 100});
    EXPECT_TRUE(a->isSelected()) << "back on it";
    end({90, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, ATouchThatEndsOutsideItsItemActivatesNothing) {
    begin({85, 100});
    end({135, 110}); // inside B, which the touch did not begin on
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(layer->ended.empty()) << "the menu kept the touch to its end";
}

TEST_F(MenuTest, AnItemDisabledOrTheMenuHiddenWhileHeldDoesNotActivate) {
    begin({85, 100});
    a->setEnabled(false);
    end({85, 100});
    // Enabled again so that in the second half the hidden menu is the only thing that can stop the
    // activation.
    a->setEnabled(true);
    begin({85, 100});
    menu->setVisible(false);
    end({85, 100});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, AnItemRemovedWhileHeldIsLetGo) {
    begin({85, 100});
    // The tree lets go of the items here while a finger is still down on one, so the checks after
    // it read only the list and not the item.
    menu->removeAllChildren();
    end({85, 100});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, TheMenuDrawnOnTopClaimsFirst) {
    MenuItemImage* top = makeItem("top", {100, 100});
    Menu* upper = Menu::create({top});
    // Order 20 puts this menu above the holder's 10. A lies under the same point, so a result of
    // \"top\" alone shows that the lower menu was passed over.
    scene->addChild(upper, 20);
    tap({100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"top"});
}

TEST_F(MenuTest, EachFingerIsFollowedOnItsOwn) {
    begin({85, 100}, 1);
    begin({700, 400}, 2); // lands beside the menu: the layer's
    begin({135, 110}, 3);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // The fingers are lifted in another order than they were put down, so the expected B, A
    // follows the releases and not the presses.
    end({135, 110}, 3);
    end({85, 100}, 1);
    end({700, 400}, 2);
    EXPECT_EQ(activated, (std::vector<std::string>{"B", "A"}));
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->began[0], std::vector<int>{2});
    EXPECT_EQ(layer->ended, (std::vector<std::vector<int>>{{2}}));
}

TEST_F(MenuTest, AScaledOrRotatedItemIsHitWhereItIsDrawn) {
    a->setScale(0.5f); // now 20 × 20 round (100, 100)
    // B covers (115, 100) too and would claim the tap that is meant to miss the shrunken A.
    b->setVisible(false);
    // Inside A's full size, which ends at x = 120, but outside the scaled one, which ends at 110.
    tap({115, 100});
    EXPECT_TRUE(activated.empty());
    tap({105, 105});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    activated.clear();
    a->setScale(0);
    tap({100, 100});
    EXPECT_TRUE(activated.empty()) << "an item scaled to nothing covers nothing";
}

TEST_F(MenuTest, TouchesAreCancelledWhenTheSceneChanges) {
    RefPtr<MenuItemImage> held(a); // the old scene and its menu go once the touch lets go of them
    begin({85, 100});
    Scene* next = Scene::create();
    RecordingLayer* nextLayer = RecordingLayer::create();
    nextLayer->setTouchEnabled(true);
    next->addChild(nextLayer);
    Director::shared().replaceScene(next);
    // One frame makes the new scene the running one, so the finger is lifted after the change.
    Director::shared().step();
    end({85, 100});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(nextLayer->ended.empty()) << "an end without its beginning is not delivered";
}

TEST_F(MenuTest, NoTouchesDuringAFade) {
    Scene* next = Scene::create();
    Director::shared().replaceSceneWithFade(next, 0.5f);
    Director::shared().step();
    // Without this check the taps below could fall outside the fade and the test would say nothing
    // about it.
    ASSERT_TRUE(Director::shared().isInTransition());
    // One tap on A and one on empty ground, so both the menu and the layer would have had
    // something to hear.
    tap({85, 100});
    tap({700, 400});
    TouchDispatcher::shared().keyBackClicked();
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(layer->began.empty());
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
}

// ---- disabled pictures ----------------------------------------------------------------------------

TEST_F(MenuTest, AnItemWithoutADisabledImageLooksNormalWhenDisabled) {
    a->setEnabled(false);
    EXPECT_EQ(a->getShownImage(), a->getNormalImage());
    EXPECT_TRUE(a->getNormalImage()->isVisible());

    MenuItemImage* withPicture = MenuItemImage::create("item.png", "itemLock.png", "itemDisable.png");
    withPicture->setEnabled(false);
    EXPECT_EQ(withPicture->getShownImage(), withPicture->getDisabledImage());
    EXPECT_FALSE(withPicture->getNormalImage()->isVisible());
    withPicture->setEnabled(true);
    EXPECT_EQ(withPicture->getShownImage(), withPicture->getNormalImage());
}

TEST_F(MenuTest, AnItemWithMissingPicturesIsEmptyAndTakesNothing) {
    MenuItemImage* broken = MenuItemImage::create("noSuch.png", "noSuchLock.png", "noSuchDisable.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    broken->setEnabled(false);
    EXPECT_EQ(broken->getShownImage(), nullptr);
    broken->setPosition(700, 400);
    // A disabled item claims nothing anyway; it must be enabled for the tap to show that its empty
    // size is the reason.
    broken->setEnabled(true);
    menu->addChild(broken);
    layer->began.clear();
    tap({700, 400});
    EXPECT_EQ(layer->began.size(), 1u);
}

TEST_F(MenuTest, ItemsMeasureTheirNormalPicture) {
    EXPECT_EQ(a->getContentSize(), Size(40, 40));
    // The position is the item's centre: 100 less half of 40 gives the corner at 80.
    EXPECT_EQ(a->getBoundingBox(), Rect(80, 80, 40, 40));
}

} // namespace
} // namespace engine::test
