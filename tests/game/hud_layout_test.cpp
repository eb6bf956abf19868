// What the HUD builds (places, pictures, tags, z-orders), the revival button only for a run begun
// with a power pill, the shop button's wobble and the counters following the store every frame.

#include "hud_support.h"

#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <string>

namespace {

using hud_test::HudTest;

TEST_F(HudTest, BuildsItsButtonsBoardsAndPictures) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    EXPECT_EQ(h.getTag(), 4);
    ASSERT_EQ(h.getChildByTag(1), h.hudMenu);
    EXPECT_EQ(h.hudMenu->getLocalZOrder(), 50);
    EXPECT_EQ(h.hudMenu->getPosition(), engine::Vec2(0, 0));
    // The fireworks and the revival's sheet wait for their first use: the first frame needs neither.
    EXPECT_EQ(h.fireworkBatch, nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded("firework.plist"));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded("revive.plist"));
    engine::SpriteBatchNode* fireworks = h.fireworks();
    ASSERT_NE(fireworks, nullptr);
    EXPECT_EQ(h.fireworks(), fireworks);
    EXPECT_EQ(fireworks->getParent(), &h);
    EXPECT_EQ(fireworks->getLocalZOrder(), 0);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded("firework.plist"));

    struct Button {
        const char* name;
        engine::MenuItemImage* item;
        engine::Vec2 at;
        engine::Vec2 anchor;
        const char* picture;
    };
    const Button buttons[] = {
        {"pill", h.bigButton, {610, 50}, {0.5f, 0.5f}, "bigMenu"},
        {"shop", h.shopButton, {730, 440}, {0.5f, 0.5f}, "shopMenu"},
        {"pause", h.pauseButton, {620, 460}, {0.5f, 1}, "pause"},
        {"shield", h.shieldButton, {610, 130}, {0.5f, 0.5f}, "protectMenu"},
        {"relive", h.reliveButton, {400, 300}, {0.5f, 0.5f}, "isProtect"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.item, nullptr);
        EXPECT_EQ(b.item->getParent(), h.hudMenu);
        EXPECT_EQ(b.item->getPosition(), b.at);
        EXPECT_EQ(b.item->getAnchorPoint(), b.anchor);
        // The pressed picture is a picture of its own ("…Lock.png"), not the normal one again.
        ASSERT_NE(b.item->getSelectedImage(), nullptr);
        EXPECT_GT(b.item->getContentSize().width, 0);
    }
    EXPECT_FALSE(h.reliveButton->isVisible());
    EXPECT_EQ(h.reliveTimer->getParent(), h.reliveButton);
    EXPECT_EQ(h.reliveTimer->getPercentage(), 100);
    EXPECT_EQ(h.reliveTimer->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(h.reliveTimer->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(h.reliveTimer->getBarChangeRate(), engine::Vec2(1, 0));

    EXPECT_EQ(h.bolusLabel->getParent(), h.bigButton);
    EXPECT_EQ(h.defenseLabel->getParent(), h.shieldButton);
    EXPECT_EQ(h.bolusLabel->getPosition(), engine::Vec2(55, 11));
    EXPECT_EQ(h.bolusLabel->getString(), "1");
    EXPECT_EQ(h.defenseLabel->getString(), "3");
    EXPECT_EQ(h.bolusLabel->getCellWidth(), 9);
    EXPECT_EQ(h.bolusLabel->getCellHeight(), 14);

    // Outside the tutorial no tutorial picture is ever made; asked for, each joins the HUD's menu.
    for (engine::MenuItemImage* picture : h.teacherItems) {
        EXPECT_EQ(picture, nullptr);
    }
    EXPECT_EQ(h.teacherPicture(0), nullptr);
    EXPECT_EQ(h.teacherPicture(6), nullptr);
    for (int number = 1; number <= 5; ++number) {
        engine::MenuItemImage* picture = h.teacherPicture(number);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(h.teacherPicture(number), picture);
        EXPECT_EQ(picture->getParent(), h.hudMenu);
        EXPECT_EQ(picture->getPosition(), engine::Vec2(400, 250));
        EXPECT_FALSE(picture->isVisible());
    }

    ASSERT_EQ(h.getChildByTag(3), h.resultBoard);
    EXPECT_EQ(h.resultBoard->getLocalZOrder(), 500);
    EXPECT_FALSE(h.resultBoard->isVisible());
    EXPECT_EQ(h.resultBoard->getPositionX(), 490);
    EXPECT_EQ(h.resultTitle->getParent(), h.resultBoard);
    EXPECT_EQ(h.resultTitle->getLocalZOrder(), -1);
    EXPECT_EQ(h.resultTitle->getPosition(), engine::Vec2(400, 400));
    ASSERT_EQ(h.getChildByTag(2), h.pauseBoard);
    EXPECT_EQ(h.pauseBoard->getLocalZOrder(), 1);
    EXPECT_FALSE(h.pauseBoard->isVisible());
    EXPECT_TRUE(h.isKeypadEnabled());
}

// Pills bought during a run do not give it a revival button, and no revival is offered.
TEST_F(HudTest, ARunBegunWithoutAPillHasNoRevivalButton) {
    startRun(0, 0);
    game::SavedState::setInt("bolus", 5);
    game::SavedState::setBool(game::saved_keys::kIsFirstRelive, false);
    frames(2);
    EXPECT_EQ(hud().reliveButton, nullptr);
    EXPECT_EQ(hud().reliveTimer, nullptr);
    EXPECT_FALSE(hud().hasReliveButton());
}

TEST_F(HudTest, TheCountersFollowTheStoreWithinAFrame) {
    startRun(0, 0);
    game::SavedState::setInt("bolus", 12);
    game::SavedState::setInt("defense", 7);
    frames(1);
    EXPECT_EQ(hud().bolusLabel->getString(), "12");
    EXPECT_EQ(hud().defenseLabel->getString(), "7");
}

// The shop button rests for a second, turns to either side ten times and stands straight again,
// over and over.
TEST_F(HudTest, TheShopButtonKeepsWobbling) {
    startRun(0, 0);
    engine::MenuItemImage* shop = hud().shopButton;
    // The action takes its first step a frame or two after the scene starts.
    frames(2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        float leftmost = 0;
        float rightmost = 0;
        for (int frame = 0; frame < 90; ++frame) {
            frames(1);
            if (frame < 55) {
                EXPECT_EQ(shop->getRotation(), 0.0f) << "frame " << frame;
            }
            leftmost = std::min(leftmost, shop->getRotation());
            rightmost = std::max(rightmost, shop->getRotation());
        }
        EXPECT_NEAR(leftmost, -5, 1e-3);
        EXPECT_NEAR(rightmost, 5, 1e-3);
        EXPECT_EQ(shop->getRotation(), 0.0f);
    }
}

} // namespace
