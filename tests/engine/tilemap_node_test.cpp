/*
 * Builds tile maps from small fixture files and checks both the values they report and the pixels
 * they leave on a software surface. A test goes from TMXTiledMap::create to a layer and on to the
 * sprites of its cells. Search paths, parsed maps and textures live in process-wide singletons, so
 * the fixture resets them around each test. The drawing test reads its colours back from the
 * surface, so a whole frame must be drawn before colourAt is called.
 */
#include "engine/io/resource_paths.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"
#include "engine/tilemap/tmx_cache.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

// grid.tmx is 3 × 2 tiles of 32 points: the bottom row holds two red tiles (gid 1) at columns 0 and
// 1, the top row one green tile (gid 2, with jewelType 2) at column 2; one object in "enemy".
class TileMapNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/tilemap_node");
        // A template parsed by an earlier test would otherwise be served from the shared cache,
        // without its file being read.
        TmxCache::shared().clear();
    }
    void TearDown() override {
        // The pool is drained first, so that what the test left in it is released before the
        // caches are emptied.
        AutoreleasePool::drain();
        TmxCache::shared().clear();
        TextureCache::shared().removeAllTextures();
        ResourcePaths::shared().reset();
    }

    // The colour at design point (x, y) (y up) after drawing `root` into an 800 × 480 surface.
    static std::array<Uint8, 3> colourAt(Renderer& renderer, int x, int y) {
        SDL_Surface* surface = renderer.softwareSurface();
        // Surface rows run downwards and design points upwards: y = 0 is row 479, y = 16 is row
        // 463. The point is not range-checked, so x must be 0–799 and y 0–479.
        const int row = 479 - y;
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        // Steps by the pitch and not by width × 4, as SDL may pad a row. The four-byte step relies
        // on a 32-bit surface; SDL_GetRGB then takes the channel order from its format.
        Uint32 value = *reinterpret_cast<const Uint32*>(pixels + row * surface->pitch + x * 4);
        std::array<Uint8, 3> rgb{};
        SDL_GetRGB(value, surface->format, &rgb[0], &rgb[1], &rgb[2]);
        return rgb;
    }

    // The design size equals the 800 × 480 surface, so one point is one pixel and colourAt needs
    // no scaling.
    static void drawOnce(Renderer& renderer, Node* root) {
        renderer.beginFrame(Size(800, 480), FitPolicy::ExactFit);
        renderer.drawTree(root);
        renderer.endFrame();
    }
};

TEST_F(TileMapNodeTest, ReadsLayersGidsPropertiesAndObjects) {
    TMXTiledMap* map = TMXTiledMap::create("grid.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    EXPECT_EQ(map->getContentSize(), Size(96, 64));

    TMXLayer* ground = map->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(map->getLayer("jewel"), nullptr);
    // Tile rows count from the top, so (2, 0) is the green tile and (0, 1) a red one below. A cell
    // far outside the grid reads as 0, just like an empty one.
    EXPECT_EQ(ground->getTileGIDAt(2, 0), 2u);
    EXPECT_EQ(ground->getTileGIDAt(0, 1), 1u);
    EXPECT_EQ(ground->getTileGIDAt(0, 0), 0u);
    EXPECT_EQ(ground->getTileGIDAt(7, 7), 0u);

    const TmxProperties* jewel = map->getPropertiesForGID(2);
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->integer("jewelType"), 2);
    // A tile without properties gives null, not an empty set.
    EXPECT_EQ(map->getPropertiesForGID(1), nullptr);

    const TmxObjectGroup* enemies = map->getObjectGroup("enemy");
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->objects.size(), 1u);
    EXPECT_EQ(enemies->objects[0].text("x"), "40");
    // 64 points high, the object's top at 16 and 8 high: its bottom edge is 40 points up.
    EXPECT_EQ(enemies->objects[0].text("y"), "40");
}

TEST_F(TileMapNodeTest, TileSpritesSitOnTheirCellsAndEmptyCellsHaveNone) {
    TMXTiledMap* map = TMXTiledMap::create("grid.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->getLayer("ground");
    Sprite* green = ground->getTileAt(2, 0);
    ASSERT_NE(green, nullptr);
    // Column 2 starts at 2 × 32 = 64. Row 0 is the upper of two, so its lower edge is (2 − 1 − 0)
    // × 32 = 32 points up. With the anchor at (0, 0) the position is the tile's bottom-left
    // corner.
    EXPECT_EQ(green->getPosition(), Vec2(64, 32));
    EXPECT_EQ(green->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(ground->getTileAt(2, 0), green) << "the same cell gives the same sprite";
    // Null stands for an empty cell and for a column off either side, so a caller must check
    // before using the sprite.
    EXPECT_EQ(ground->getTileAt(0, 0), nullptr);
    EXPECT_EQ(ground->getTileAt(-1, 0), nullptr);
    EXPECT_EQ(ground->getTileAt(3, 0), nullptr);
}

TEST_F(TileMapNodeTest, AHiddenTileStaysHiddenAndOtherMapsOfTheFileAreUntouched) {
    Renderer renderer;
    ASSERT_TRUE(renderer.createSoftwareTarget(800, 480));

    TMXTiledMap* first = TMXTiledMap::create("grid.tmx");
    TMXTiledMap* second = TMXTiledMap::create("grid.tmx");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&first->getTemplate(), &second->getTemplate()) << "one parse, shared";
    // The first map is 96 points wide, so a shift of 200 keeps the two apart; the second map's
    // bottom-left tile then has its centre at (216, 16).
    second->setPosition(200, 0);
    Node* root = Node::create();
    root->addChild(first);
    root->addChild(second);

    drawOnce(renderer, root);
    // Samples are taken at tile centres, away from the edges: (80, 48) is 2 × 32 + 16 across and
    // 32 + 16 up, the green tile.
    EXPECT_EQ(colourAt(renderer, 16, 16), (std::array<Uint8, 3>{255, 0, 0}));
    EXPECT_EQ(colourAt(renderer, 80, 48), (std::array<Uint8, 3>{0, 255, 0}));
    EXPECT_EQ(colourAt(renderer, 16, 48), (std::array<Uint8, 3>{0, 0, 0})) << "an empty cell draws nothing";

    first->getLayer("ground")->getTileAt(0, 1)->setVisible(false);
    // Two frames are drawn, so the tile has to stay hidden beyond the first frame after the
    // change.
    drawOnce(renderer, root);
    drawOnce(renderer, root);
    EXPECT_EQ(colourAt(renderer, 16, 16), (std::array<Uint8, 3>{0, 0, 0}));
    EXPECT_EQ(colourAt(renderer, 48, 16), (std::array<Uint8, 3>{255, 0, 0})) << "its neighbour still draws";
    EXPECT_EQ(colourAt(renderer, 216, 16), (std::array<Uint8, 3>{255, 0, 0}))
        << "the other map keeps its tile";
}

TEST_F(TileMapNodeTest, ACellWhosePictureIsMissingStillHasASpriteToHide) {
    // The same grid, its tileset picture missing: the cells must still be there for play to hide.
    TMXTiledMap* map = TMXTiledMap::create("grid_no_picture.tmx");
    ASSERT_NE(map, nullptr);
    Sprite* cell = map->getLayer("ground")->getTileAt(2, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPosition(), Vec2(64, 32));
    cell->setVisible(false);
    // The cell is asked for again on purpose: the hidden state must be found through a new lookup,
    // not just through the pointer already held.
    EXPECT_FALSE(map->getLayer("ground")->getTileAt(2, 0)->isVisible());
}

TEST_F(TileMapNodeTest, AMissingMapIsNull) {
    EXPECT_EQ(TMXTiledMap::create("no_such_map.tmx"), nullptr);
}

} // namespace
} // namespace engine
