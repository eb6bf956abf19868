/*
 * Checks what a sprite reports about itself, its size, texture rectangle and drawn quad, as its
 * source changes between whole pictures, sheet frames and bare rectangles. Sizes are those of the
 * upright, untrimmed picture, while the quad covers only the part that has pixels. The later tests
 * follow ownership: batch nodes accept children by texture, and the texture cache reloads in place
 * and purges what nobody holds. The set-up loads a sheet, so its texture and frames are already
 * cached when a test begins.
 */
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SpriteNodeTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        testing::SpriteFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can look frames up
        // by name without checking the sheet again.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("format2.plist"));
    }
};

TEST_F(SpriteNodeTest, AnImageFileShowsAllOfItselfAboutItsCentre) {
    Sprite* sprite = Sprite::create("strip.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 8));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 24, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->quadRect(), Rect(0, 0, 24, 8));
    // A sprite made from a whole file has a texture and a rectangle but no frame object.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
}

TEST_F(SpriteNodeTest, ATrimmedFrameMeasuresItsUntrimmedSizeAndSitsAtItsOffset) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // The 6 × 6 square's top-left is at (8, 2) of the 16 × 16 original, y down: x 8 … 14, y up 8 … 14.
    EXPECT_EQ(sprite->quadRect(), Rect(8, 8, 6, 6));
    sprite->setFlipX(true);
    // Mirrored inside the 16-wide original: 16 - 8 - 6 = 2. The vertical flip below gives 2 in the
    // same way.
    EXPECT_EQ(sprite->quadRect(), Rect(2, 8, 6, 6));
    sprite->setFlipY(true);
    EXPECT_EQ(sprite->quadRect(), Rect(2, 2, 6, 6));
}

TEST_F(SpriteNodeTest, ChangingTheDisplayedFrame) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* turned = cache.getSpriteFrameByName("turned");
    sprite->setDisplayFrame(turned);
    EXPECT_TRUE(sprite->isFrameDisplayed(turned));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // The upright size, although the sheet stores this frame on its side as 8 × 16.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    sprite->setSpriteFrame(cache.getSpriteFrameByName("trimmed"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    // A texture rectangle replaces the frame and its trim.
    sprite->setTextureRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(0, 0));
    LogCapture log;
    sprite->setSpriteFrame(nullptr);
    // A null frame is refused with one line and leaves the previous rectangle in force.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpriteNodeTest, AnEmptySpriteHasNoTextureUntilGivenOne) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    sprite->setTexture(TextureCache::shared().addImage("strip.png"));
    // With no rectangle set before, the sprite takes the whole picture as its size.
    EXPECT_EQ(sprite->getContentSize(), Size(24, 8));
}

TEST_F(SpriteNodeTest, ABatchNodeTakesOnlySpritesOfItsTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
    ASSERT_NE(batch, nullptr);
    LogCapture log;
    batch->addChild(Sprite::createWithSpriteFrameName("plain"));
    batch->addChild(Sprite::createWithSpriteFrameName("turned"), 3, 7);
    // A sprite that has no texture yet is accepted without complaint.
    batch->addChild(Sprite::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_TRUE(log.lines().empty());
    batch->addChild(Sprite::create("strip.png"));
    batch->addChild(Node::create());
    // The strip has another texture and the plain node is not a sprite, so neither is added and
    // each costs one log line.
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NE(batch->getChildByTag(7), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("no_such_image.png"), nullptr);
}

TEST_F(SpriteNodeTest, ReloadingEveryTextureKeepsSizesAndFrames) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned");
    Texture2D* texture = sprite->getTexture();
    // Only the sheet's picture is loaded at this point.
    EXPECT_EQ(TextureCache::shared().reloadAllTextures(), 1u);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 16, 8));
    // The reload fills the same texture object, so pointers held by sprites and frames stay good.
    EXPECT_EQ(TextureCache::shared().addImage("sheet.png"), texture);
}

TEST_F(SpriteNodeTest, UnusedTexturesArePurgedAndUsedOnesStay) {
    RefPtr<Sprite> kept(Sprite::create("solid_a.png"));
    Sprite::create("solid_b.png");
    // The second sprite has no owner but the pool; draining destroys it and with it the last
    // outside hold on its texture.
    AutoreleasePool::drain();
    // The sheet's frames hold their texture too. Unless they go first, sheet.png would count as
    // used and the size below would be 2.
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().size(), 1u);
    EXPECT_EQ(TextureCache::shared().getTextureForKey("solid_a.png"), kept->getTexture());
    EXPECT_EQ(TextureCache::shared().getTextureForKey("solid_b.png"), nullptr);
}

} // namespace
} // namespace engine
