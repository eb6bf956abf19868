/*
 * Loads small sprite sheets and hand-cut frames into the shared SpriteFrameCache and checks the
 * frames, names and textures that come out. The parameterised test runs one set of checks over
 * four sheets; the other cache tests each cover a rule of their own, such as aliases, texture
 * sharing, taken names or removal of unused frames. Frames and textures are compared by pointer
 * where the rule is that names share one object rather than hold equal copies. The last test needs
 * no cache and calls the brace-text parsers directly.
 */
#include "engine/base/log.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/sprite_sheet.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

using SpriteSheetTest = testing::SpriteFixture;

struct SheetCase {
    const char* file;
    // When false, the test makes no check on "turned", so a sheet without a rotated frame can
    // still share the other checks.
    bool hasTurnedFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SheetCase. Without it a failure would show the parameter as raw bytes instead of the file name.
void PrintTo(const SheetCase& c, std::ostream* out) {
    *out << c.file;
}

// Every format describes the same three pictures of sheet.png (see the fixture generator): a plain
// 16 × 8 frame, the same frame stored turned, and a 6 × 6 square trimmed out of 16 × 16.
class SheetFormats : public testing::SpriteFixture, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetFormats, ReadsPlainTurnedAndTrimmedFrames) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(GetParam().file));

    SpriteFrame* plain = cache.getSpriteFrameByName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 8));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOffset(), Vec2(0, 0));
    EXPECT_EQ(plain->getOriginalSize(), Size(16, 8));
    ASSERT_NE(plain->getTexture(), nullptr);
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(plain->getTexture()->getPixelsHigh(), 32);

    SpriteFrame* trimmed = cache.getSpriteFrameByName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(32, 0, 6, 6));
    EXPECT_EQ(trimmed->getOffset(), Vec2(3, 3));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));
    // Pointer equality: both frames must use the one texture object, not two loads of the same
    // image.
    EXPECT_EQ(trimmed->getTexture(), plain->getTexture());

    if (GetParam().hasTurnedFrame) {
        SpriteFrame* turned = cache.getSpriteFrameByName("turned");
        ASSERT_NE(turned, nullptr);
        EXPECT_TRUE(turned->isRotated());
        // The rect keeps the upright size, 16 × 8, while the footprint is the area covered in the
        // image: same corner (20, 0), sides swapped to 8 × 16.
        EXPECT_EQ(turned->getRect(), Rect(20, 0, 16, 8));
        EXPECT_EQ(turned->footprint(), Rect(20, 0, 8, 16));
        EXPECT_EQ(turned->getOriginalSize(), Size(16, 8));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SheetFormats,
                         ::testing::Values(SheetCase{"sheet.plist", false},
                                           SheetCase{"sub/format1.plist", false},
                                           SheetCase{"format2.plist", true},
                                           SheetCase{"format3.plist", true}),
                         [](const auto& testInfo) { return testing::caseName(testInfo.param.file); });

TEST_F(SpriteSheetTest, Format3AliasesNameTheSameFrame) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("format3.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("plain_alias"), cache.getSpriteFrameByName("plain"));
}

TEST_F(SpriteSheetTest, EverySheetSharesOneTextureForItsImage) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("format2.plist"));
    Texture2D* fromSheet = cache.getSpriteFrameByName("plain")->getTexture();
    // The names must be free before the second sheet is read. A taken name keeps its frame, so
    // "plain" would still be the first sheet's frame and the comparison below would prove nothing.
    cache.removeSpriteFrames();
    // The sub-folder sheet reaches the same file through "../sheet.png".
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sub/format1.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("plain")->getTexture(), fromSheet);
    EXPECT_EQ(TextureCache::shared().addImage("sheet.png"), fromSheet);
    // One entry after three requests shows that both spellings of the path led to the same cached
    // texture.
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(SpriteSheetTest, NamesAlreadyTakenKeepTheirFrameAndASheetIsReadOnce) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    SpriteFrame* byHand = SpriteFrame::create("strip.png", Rect(0, 0, 8, 8));
    cache.addSpriteFrame(byHand, "plain");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("format2.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("plain"), byHand);
    EXPECT_TRUE(cache.isSheetLoaded("format2.plist"));
    // Counted after the first read, so the second call has to return true and still add nothing.
    std::size_t frames = cache.size();
    EXPECT_TRUE(cache.addSpriteFramesWithFile("format2.plist"));
    EXPECT_EQ(cache.size(), frames);
}

TEST_F(SpriteSheetTest, FramesCutByHandFromAStrip) {
    // As a coin strip is registered: three squares of one image, one texture.
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1, 2 puts the left edge at 0, 8, 16 under the names coin1 to coin3, hence x = 16
        // for coin3 below.
        SpriteFrame* frame = SpriteFrame::create("strip.png", Rect(8.0f * static_cast<float>(i), 0, 8, 8));
        ASSERT_NE(frame, nullptr);
        cache.addSpriteFrame(frame, "coin" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(cache.getSpriteFrameByName("coin3.png")->getRect(), Rect(16, 0, 8, 8));
    EXPECT_EQ(cache.getSpriteFrameByName("coin1.png")->getTexture(),
              cache.getSpriteFrameByName("coin3.png")->getTexture());
}

TEST_F(SpriteSheetTest, RemovingUnusedFramesKeepsTheOnesInUse) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("format3.plist"));
    // This reference is what makes "turned" count as in use. It has to be taken before the drain
    // and the removal, or the frame would go with the others.
    RefPtr<SpriteFrame> held(cache.getSpriteFrameByName("turned"));
    // New frames are held by the pool until the end of the frame, as in the game.
    AutoreleasePool::drain();
    cache.removeUnusedSpriteFrames();
    EXPECT_TRUE(cache.hasSpriteFrame("turned"));
    // "plain" was held by two names and nothing else: both go.
    EXPECT_FALSE(cache.hasSpriteFrame("plain"));
    EXPECT_FALSE(cache.hasSpriteFrame("plain_alias"));
    // The sheet can then be read again to bring them back.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("format3.plist"));
    EXPECT_TRUE(cache.hasSpriteFrame("plain"));
    // The name was still taken when the sheet was read again, so the held frame stays and is not
    // replaced by a new one.
    EXPECT_EQ(cache.getSpriteFrameByName("turned"), held.get());
}

// Each parser returns an optional: spaces around braces and numbers are accepted, while a missing
// number, an extra one, a non-number or empty text gives nullopt. The decimals used, 0.5 and
// -37.5, are exact in binary, so plain equality works.
TEST(SpriteSheetText, BraceTextsWithSpacesAndDecimals) {
    EXPECT_EQ(parseRectText("{{252, 1},{251, 181}}"), Rect(252, 1, 251, 181));
    EXPECT_EQ(parsePointText("{0.5,-37.5}"), Vec2(0.5f, -37.5f));
    EXPECT_EQ(parseSizeText(" { 16 , 8 } "), Size(16, 8));
    EXPECT_EQ(parseRectText("{{1,2},{3}}"), std::nullopt);
    EXPECT_EQ(parsePointText("{1,2,3}"), std::nullopt);
    EXPECT_EQ(parsePointText("{x,2}"), std::nullopt);
    EXPECT_EQ(parsePointText(""), std::nullopt);
}

} // namespace
} // namespace engine
