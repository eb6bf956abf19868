// What the HUD builds (places, pictures, tags, z-orders), the revival button only for a run begun
// with a power pill, the shop button's wobble and the counters following the store every frame.

#include "hud_support.h"

#include "game/core/design_area.h"
#include "game/hud/hud_board_layout.h"
#include "game/hud/hud_controls.h"
#include "game/play/play_controls.h"

#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture2d.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using hud_test::HudTest;

// The picture file a sprite shows ("bigMenu.png"), or empty.
std::string pictureOf(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr
               ? std::filesystem::path(sprite->getTexture()->getPath()).filename().string()
               : std::string();
}

// A button's box on the screen, in design points.
engine::Rect screenBox(const engine::MenuItemImage* item) {
    const engine::Rect box = item->getBoundingBox();
    return {item->getParent()->convertToWorldSpace(box.origin), box.size};
}

// The HUD's fireworks and the revival's sheet wait for their first use: the first frame of a run
// needs neither, and the first call makes the fireworks' batch once.
TEST_F(HudTest, TheFireworksAndTheRevivalSheetWaitForTheirFirstUse) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    EXPECT_EQ(h.fireworkBatch, nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded("firework.plist"));
    EXPECT_FALSE(engine::SpriteFrameCache::shared().isSheetLoaded("revive.plist"));
    engine::SpriteBatchNode* fireworks = h.fireworks();
    ASSERT_NE(fireworks, nullptr);
    EXPECT_EQ(h.fireworks(), fireworks);
    EXPECT_EQ(fireworks->getParent(), &h);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().isSheetLoaded("firework.plist"));
}

// Every button stands where the HUD's layout puts it, whole on the screen, with a pressed picture
// of its own ("…Lock.png"); no button covers another or the run's jump and attack controls.
TEST_F(HudTest, EveryButtonStandsOnTheScreenClearOfTheOthersAndOfTheRunsControls) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    ASSERT_EQ(h.getChildByTag(game::kHudMenuTag), h.hudMenu);
    struct Button {
        const char* name;
        engine::MenuItemImage* item;
        engine::Vec2 at;
        std::string picture;
    };
    const std::vector<Button> buttons = {
        {"pill", h.bigButton, game::kBigButtonAt, "bigMenu.png"},
        {"shop", h.shopButton, game::kShopButtonAt, "shopMenu.png"},
        {"pause", h.pauseButton, game::kPauseButtonAt, "pause.png"},
        {"shield", h.shieldButton, game::kShieldButtonAt, "protectMenu.png"},
        {"relive", h.reliveButton, game::kReliveButtonAt, "isProtect.png"},
    };
    const engine::Rect screen{{0, 0}, game::kDesignSize};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.item, nullptr);
        EXPECT_EQ(b.item->getParent(), h.hudMenu);
        EXPECT_EQ(b.item->getPosition(), b.at);
        EXPECT_EQ(pictureOf(b.item->getNormalImage()), b.picture);
        const std::string pressed = b.picture.substr(0, b.picture.size() - 4) + "Lock.png";
        EXPECT_EQ(pictureOf(b.item->getSelectedImage()), pressed);
        const engine::Rect box = screenBox(b.item);
        EXPECT_GT(box.size.width, 0);
        EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.maxX(), box.maxY()}))
            << "off the screen";
        EXPECT_FALSE(box.containsPoint(game::kJumpButtonAt)) << "covers the jump control";
        EXPECT_FALSE(box.containsPoint(game::kAttackButtonAt)) << "covers the attack control";
    }
    // The revival button shows only in the revival window, when nothing else is pressed.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j + 1 < buttons.size(); ++j) {
            EXPECT_FALSE(screenBox(buttons[i].item).intersectsRect(screenBox(buttons[j].item)))
                << buttons[i].name << " covers " << buttons[j].name;
        }
    }
    EXPECT_FALSE(h.reliveButton->isVisible());
}

// The counters sit on their buttons and say the saved counts; the revival's bar starts full and
// empties toward its left end.
TEST_F(HudTest, TheCountersSitOnTheirButtonsAndTheRevivalBarStartsFull) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    EXPECT_EQ(h.bolusLabel->getParent(), h.bigButton);
    EXPECT_EQ(h.defenseLabel->getParent(), h.shieldButton);
    EXPECT_EQ(h.bolusLabel->getPosition(), game::kItemCountAt);
    EXPECT_EQ(h.bolusLabel->getString(), "1");
    EXPECT_EQ(h.defenseLabel->getString(), "3");
    EXPECT_EQ(h.reliveTimer->getParent(), h.reliveButton);
    EXPECT_EQ(h.reliveTimer->getPercentage(), 100);
    EXPECT_EQ(h.reliveTimer->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(h.reliveTimer->getMidpoint(), engine::Vec2(0, 0));
}

// Outside the tutorial no tutorial picture is ever made; asked for, each joins the HUD's menu once,
// hidden, clear of the pill button the last lesson teaches and of the run's two controls.
TEST_F(HudTest, TheTutorialPicturesAreMadeOnlyWhenAskedFor) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    for (engine::MenuItemImage* picture : h.teacherItems) {
        EXPECT_EQ(picture, nullptr);
    }
    EXPECT_EQ(h.teacherPicture(0), nullptr);
    EXPECT_EQ(h.teacherPicture(game::kTeacherPictureCount + 1), nullptr);
    for (int number = 1; number <= game::kTeacherPictureCount; ++number) {
        SCOPED_TRACE(number);
        engine::MenuItemImage* picture = h.teacherPicture(number);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(h.teacherPicture(number), picture);
        EXPECT_EQ(picture->getParent(), h.hudMenu);
        EXPECT_FALSE(picture->isVisible());
        const engine::Rect box = screenBox(picture);
        EXPECT_FALSE(box.intersectsRect(screenBox(h.bigButton))) << "covers the pill button";
        EXPECT_FALSE(box.containsPoint(game::kJumpButtonAt)) << "covers the jump control";
        EXPECT_FALSE(box.containsPoint(game::kAttackButtonAt)) << "covers the attack control";
    }
}

// The boards wait hidden in the HUD's drawing order: the pause board under the buttons, the result
// board over everything.
TEST_F(HudTest, TheBoardsWaitHiddenInTheirDrawingOrder) {
    startRun(1, 3);
    game::GamePlayMenuLayer& h = hud();
    EXPECT_EQ(h.getTag(), game::kHudLayerTag);
    ASSERT_EQ(h.getChildByTag(game::kResultBoardTag), h.resultBoard);
    ASSERT_EQ(h.getChildByTag(game::kPauseBoardTag), h.pauseBoard);
    EXPECT_LT(h.pauseBoard->getLocalZOrder(), h.hudMenu->getLocalZOrder());
    EXPECT_GT(h.resultBoard->getLocalZOrder(), h.hudMenu->getLocalZOrder());
    EXPECT_FALSE(h.resultBoard->isVisible());
    EXPECT_FALSE(h.pauseBoard->isVisible());
    EXPECT_EQ(h.resultTitle->getParent(), h.resultBoard);
    EXPECT_EQ(h.resultTitle->getPosition(), game::kResultTitleAt);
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
