// The scrolling background: the picture by style, its tiles and clouds, and when it stops.

#include "play_test_support.h"

#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

// Tiles are told from clouds by their z-order, 0 against 1. The positions keep the order of the
// children, and the tests read the first as the oldest tile.
std::vector<float> tileXs(const game::GamePlayBackgroundLayer& layer) {
    std::vector<float> xs;
    for (const engine::Node* child : layer.getChildren()) {
        if (child->getLocalZOrder() == 0) {
            xs.push_back(child->getPositionX());
        }
    }
    return xs;
}

// Picks out the children at z-order 1, again in child order, so front() is the cloud that came
// first and back() the newest.
std::vector<const engine::Node*> clouds(const game::GamePlayBackgroundLayer& layer) {
    std::vector<const engine::Node*> found;
    for (const engine::Node* child : layer.getChildren()) {
        if (child->getLocalZOrder() == 1) {
            found.push_back(child);
        }
    }
    return found;
}

// The style is set through the configuring callback because the layer already has its tiles when
// creation returns, and their picture and width depend on it.
game::GamePlayBackgroundLayer* makeBackground(int style) {
    return engine::createConfigured<game::GamePlayBackgroundLayer>(
        [style](game::GamePlayBackgroundLayer& layer) { layer.backgroundStyle = style; });
}

TEST_F(PlayTest, BackgroundPictureAndTileWidthByStyle) {
    struct Case {
        int style;
        const char* image;
        int width;
    };
    // Styles 5 and -1 stand for values outside the known ones; they get the same picture and width
    // as style 1.
    const Case cases[] = {{0, "background2.jpg", 720},
                          {1, "background.jpg", 717},
                          {2, "background3.jpg", 800},
                          {5, "background.jpg", 717},
                          {-1, "background.jpg", 717}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        game::GamePlayBackgroundLayer* layer = makeBackground(c.style);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTag(), 3);
        EXPECT_EQ(layer->tileImage, c.image);
        EXPECT_EQ(layer->tileWidth, c.width);
        // The second tile starts exactly one tile width to the right of the first, for example at
        // 717 for style 1, so there is no gap between them.
        EXPECT_EQ(tileXs(*layer), (std::vector<float>{0, static_cast<float>(c.width)}));
        auto* tile = dynamic_cast<engine::Sprite*>(layer->lastTile);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTexture(), engine::TextureCache::shared().addImage(c.image));
        EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2(0, 0));
    }
}

// Each tile comes with a cloud at the right edge: the picture by one draw of rand() mod 3, the
// height by a second, from 100 to 399.
TEST_F(PlayTest, EachTileBringsACloudAtTheRightEdge) {
    // Draws the numbers ahead of the layer: two tiles with two draws each make four. Seeding again
    // with the same value below makes the layer receive the same sequence, so no other rand() call
    // may come in between.
    std::srand(42);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) {
        draws.push_back(std::rand());
    }
    std::srand(42);
    game::GamePlayBackgroundLayer* layer = makeBackground(0);
    const auto made = clouds(*layer);
    ASSERT_EQ(made.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* cloud = dynamic_cast<const engine::Sprite*>(made[i]);
        ASSERT_NE(cloud, nullptr);
        // Cloud i uses draws 2i and 2i + 1, picture first and height second. A remainder of 0 to 2
        // becomes cloud1 to cloud3.
        const std::string picture = "cloud" + std::to_string(draws[2 * i] % 3 + 1) + ".png";
        EXPECT_EQ(cloud->getTexture(), engine::TextureCache::shared().addImage(picture));
        EXPECT_EQ(cloud->getPosition(), engine::Vec2(800, static_cast<float>(draws[2 * i + 1] % 300 + 100)));
        EXPECT_EQ(cloud->getAnchorPoint(), engine::Vec2(0, 0));
    }
}

// With tiles 720 apart the second tile passes x = 300 on frame 421: the third comes at 299 + 720.
TEST_F(PlayTest, ThirdTileComesAfterFourHundredTwentyOneFrames) {
    game::GamePlayBackgroundLayer* layer = makeBackground(0);
    // This layer is never added to a scene, so the test holds a reference of its own until the
    // release() at the end.
    layer->retain();
    for (int frame = 0; frame < 420; ++frame) {
        // The layer moves one unit for each call even with a time step of 0, so distances here
        // count updates, not seconds.
        layer->update(0);
    }
    // After 420 updates the second tile is at 720 - 420 = 300. That is not yet below 300, so no
    // third tile has come.
    EXPECT_EQ(tileXs(*layer), (std::vector<float>{-420, 300}));
    EXPECT_EQ(clouds(*layer).size(), 2u);
    layer->update(0);
    EXPECT_EQ(tileXs(*layer), (std::vector<float>{-421, 299, 1019}));
    const auto made = clouds(*layer);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made.back()->getPositionX(), 800.0f);

    // A tile goes on the frame its x first drops below −720; clouds go at the same distance.
    for (int frame = 421; frame < 720; ++frame) {
        layer->update(0);
    }
    EXPECT_EQ(tileXs(*layer).front(), -720.0f);
    layer->update(0);
    // The first tile is gone on update 721, and the second now leads at 720 - 721 = -1.
    EXPECT_EQ(tileXs(*layer).front(), -1.0f);
    for (int frame = 721; frame < 1520; ++frame) {
        layer->update(0);
    }
    // The two clouds of the start entered together at 800 and leave together.
    const std::size_t before = clouds(*layer).size();
    // Clouds enter at 800, so after 1520 updates the first pair is at 800 - 1520 = -720, the last
    // position at which they are kept.
    EXPECT_EQ(clouds(*layer).front()->getPositionX(), -720.0f);
    layer->update(0);
    EXPECT_EQ(clouds(*layer).size(), before - 2);
    // The leading cloud is now the one that came with the third tile on update 421. It has moved
    // 1521 - 421 = 1100 since then and is at -300.
    EXPECT_EQ(clouds(*layer).front()->getPositionX(), 800.0f - (1521 - 421));
    layer->release();
}

// Pausing the play layer holds the run's frame count at 0 while the background still moves 10
// units in 10 frames. Setting `runOver` stops the background even though the play layer has been
// resumed.
TEST_F(PlayTest, BackgroundScrollsWhileThePlayLayerIsPausedAndStopsWhenTheRunIsOver) {
    startStage(0);
    game::GamePlayBackgroundLayer& layer = *background();
    play()->pause();
    frames(10);
    EXPECT_EQ(tileXs(layer).front(), -10.0f);
    EXPECT_EQ(play()->run().frameCount, 0);
    play()->resume();
    play()->runForFixtures().runOver = true;
    frames(10);
    EXPECT_EQ(tileXs(layer).front(), -10.0f);
    // The engine's own pause stops it too.
    play()->runForFixtures().runOver = false;
    // `runOver` was cleared just before, so the director's pause is the only thing that can hold
    // the tiles here.
    engine::Director::shared().pause();
    frames(10);
    EXPECT_EQ(tileXs(layer).front(), -10.0f);
}

} // namespace
