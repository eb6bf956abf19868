/*
 * Gives the sprite classes sheets, frames, pictures and rectangles that cannot be used, and checks
 * both what comes back and what is logged. The files are found through ResourcePaths, which the
 * fixture resets together with both caches around each test, so the sizes checked here count only
 * what the test itself loaded. Sheets that fail as a whole run as one parameterised test; the
 * other cases are tests of their own. The reload test needs a file that changes on disk, so it
 * makes a temporary folder and lays it over the fixtures.
 */
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

using SpriteBadInputTest = testing::SpriteFixture;

struct BrokenSheet {
    const char* file;
    // Text the log must contain: the name of the file at fault, which is not always the sheet. For
    // missing_texture.plist it is the picture that the sheet asks for.
    const char* logFragment;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenSheet. Without it a failure would show the struct as raw bytes.
void PrintTo(const BrokenSheet& c, std::ostream* out) {
    *out << c.file;
}

// SpriteFixture derives from Test and not TestWithParam, so GetParam() has to come from the second
// base.
class BrokenSheets : public testing::SpriteFixture, public ::testing::WithParamInterface<BrokenSheet> {};

// A sheet that cannot be used adds nothing at all and says which file and why.
TEST_P(BrokenSheets, AddNothingAndSayWhy) {
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(GetParam().file));
    EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
    // A sheet that failed must not be remembered as loaded either.
    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(GetParam().file));
    EXPECT_TRUE(log.contains(GetParam().logFragment)) << "log has no '" << GetParam().logFragment << "'";
}

// Test names may hold only letters, digits and underscores, so caseName turns not_png.plist into
// not_png_plist. Names must also stay unique: two files that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSheets,
                         ::testing::Values(BrokenSheet{"no_such_sheet.plist", "no_such_sheet.plist"},
                                           BrokenSheet{"missing_texture.plist", "no_such_texture.png"},
                                           BrokenSheet{"not_png.plist", "not_png.png"},
                                           // A picture is not a property list.
                                           BrokenSheet{"sheet.png", "sheet.png"}),
                         [](const auto& testInfo) { return testing::caseName(testInfo.param.file); });

TEST_F(SpriteBadInputTest, FramesOutsideTheTextureAreRefusedByName) {
    LogCapture log;
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    // Still true: bad frames are dropped one by one and the good one is kept, unlike a broken
    // sheet, which adds nothing.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("outside.plist"));
    EXPECT_TRUE(cache.hasSpriteFrame("inside"));
    EXPECT_FALSE(cache.hasSpriteFrame("past_edge"));
    // 16 × 8 fits at (40, 20) as it is, but the sheet stores it turned: 8 × 16 does not.
    EXPECT_FALSE(cache.hasSpriteFrame("turned_past_edge"));
    EXPECT_FALSE(cache.hasSpriteFrame("garbled"));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(log.contains("frame 'past_edge' of 'outside.plist' lies outside"));
    EXPECT_TRUE(log.contains("frame 'turned_past_edge' of 'outside.plist' lies outside"));
    EXPECT_TRUE(log.contains("frame 'garbled' of 'outside.plist' cannot be read"));
}

TEST_F(SpriteBadInputTest, ImagesThatCannotBeLoadedGiveNullOnce) {
    LogCapture log;
    EXPECT_EQ(TextureCache::shared().addImage("not_png.png"), nullptr);
    EXPECT_EQ(Sprite::create("not_png.png"), nullptr);
    EXPECT_EQ(Sprite::create("no_such_image.png"), nullptr);
    // Asked for a second time on purpose: the answer is null again, but the log must not gain
    // another line.
    EXPECT_EQ(Sprite::create("no_such_image.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().size(), 0u);
    EXPECT_TRUE(log.contains("not_png.png"));
    std::size_t mentions = 0;
    for (const std::string& line : log.lines()) {
        // Counts lines, not occurrences, so a line that names the file twice still counts once.
        mentions += line.find("no_such_image.png") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(mentions, 1u);
}

TEST_F(SpriteBadInputTest, MissingFramesAndBadRectanglesGiveNull) {
    LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing_called_this"), nullptr);
    EXPECT_TRUE(log.contains("nothing_called_this"));
    // The null that a failed frame lookup returns can be passed straight on.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    // strip.png is 24 × 8.
    EXPECT_EQ(SpriteFrame::create("strip.png", Rect(20, 0, 8, 8)), nullptr);
    // One row too tall: 9 against 8. The frame before it ends at x = 20 + 8 = 28, past 24, while
    // the last one ends at 16 + 8 = 24, exactly on the edge, and is accepted.
    EXPECT_EQ(Sprite::create("strip.png", Rect(0, 0, 8, 9)), nullptr);
    EXPECT_TRUE(log.contains("strip.png"));
    EXPECT_NE(SpriteFrame::create("strip.png", Rect(16, 0, 8, 8)), nullptr);
}

TEST_F(SpriteBadInputTest, ReloadOfAFileThatWentBadKeepsTheOldPixels) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("jade_sprite_reload_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(fixtures() + "/solid_a.png", folder / "changing.png", fs::copy_options::overwrite_existing);
    // Makes the bare name changing.png resolve to the copy. The fixture's TearDown takes the
    // overlay away again by resetting ResourcePaths.
    ResourcePaths::shared().addOverlay(folder.string());

    Texture2D* texture = TextureCache::shared().addImage("changing.png");
    ASSERT_NE(texture, nullptr);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and
    // reload() below sees the new content.
    std::ofstream(folder / "changing.png", std::ios::trunc) << "no longer a picture";
    LogCapture log;
    EXPECT_FALSE(texture->reload());
    // The width of the picture first loaded: a failed reload must leave both size and surface as
    // they were.
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_NE(texture->surface(), nullptr);
    EXPECT_TRUE(log.contains("changing.png"));
    fs::remove_all(folder);
}

} // namespace
} // namespace engine
