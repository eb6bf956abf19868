/*
 * Loads well-formed maps from the fixtures and checks the template built from them: sizes,
 * tilesets, typed properties, layers and objects. Names are resolved through the shared resource
 * paths, which the fixture sets before each test and clears after it. Two conventions run through
 * the checks: tile cells count from the top-left, while object positions count upwards from the
 * bottom edge. Lookups of something absent give null, 0, empty text or the caller's default.
 */
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Also the start of the image paths expected below, as the loader gives them with the search
// folder in front.
const std::string kTmx = JADE_FIXTURES_DIR "/tmx";

class TmxTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(kTmx);
    }
    void TearDown() override { ResourcePaths::shared().reset(); }
};

TEST_F(TmxTemplateTest, ReadsTheMapTilesetAndTileProperties) {
    LogCapture log;
    const auto map = TmxTemplate::load("full.tmx");
    ASSERT_TRUE(map);
    // A sound map must load in silence, so an unexpected warning fails the test too.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(map->width(), 4);
    EXPECT_EQ(map->height(), 3);
    EXPECT_EQ(map->tileWidth(), 32);
    // Three rows of 32 pixels. Object positions are turned over against this height.
    EXPECT_EQ(map->pixelHeight(), 96);

    ASSERT_EQ(map->tilesets().size(), 1u);
    const TmxTileset& set = map->tilesets()[0];
    EXPECT_EQ(set.firstGid, 1u);
    EXPECT_EQ(set.name, "tiles");
    EXPECT_EQ(set.tileCount, 2);
    EXPECT_EQ(set.columns, 2);
    EXPECT_EQ(set.imageWidth, 64);
    EXPECT_EQ(set.imagePath, kTmx + "/tiles.png");

    const TmxProperties* ground = map->propertiesForGid(1);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->integer("rootY"), 32);
    EXPECT_EQ(ground->integer("rootX"), -1);
    // The type is kept beside the text, so integer() and find() read the same property in two
    // ways.
    EXPECT_EQ(ground->find("rootY")->type, TmxPropertyType::Int);
    EXPECT_EQ(map->propertiesForGid(2)->integer("jewelType"), 2);
    // Flag bits in a GID do not change whose properties they are.
    EXPECT_EQ(map->propertiesForGid(2 | kTmxFlipHorizontal), map->propertiesForGid(2));
    // GID 0 is the empty cell, and the two tiles take GIDs 1 and 2, so 3 is one past the end. Both
    // give null.
    EXPECT_EQ(map->propertiesForGid(0), nullptr);
    EXPECT_EQ(map->propertiesForGid(3), nullptr);
}

TEST_F(TmxTemplateTest, KeepsMapPropertiesWithTheirTypes) {
    const auto map = TmxTemplate::load("full.tmx");
    ASSERT_TRUE(map);
    const TmxProperties& properties = map->properties();
    EXPECT_EQ(properties.text("music"), "stage.ogg");
    EXPECT_EQ(properties.find("music")->type, TmxPropertyType::String);
    EXPECT_EQ(properties.integer("speed"), 8);
    EXPECT_EQ(properties.find("gravity")->type, TmxPropertyType::Float);
    // text() gives a value of any type as it stands in the file; the declared type does not
    // reformat it.
    EXPECT_EQ(properties.text("gravity"), "0.5");
    EXPECT_EQ(properties.find("boss")->type, TmxPropertyType::Bool);
    EXPECT_EQ(properties.find("tint")->type, TmxPropertyType::Color);
    EXPECT_EQ(properties.text("note"), "line one\nline two");
    // A missing property is no error: text() gives an empty string and integer() the default
    // passed in. Use find() where absent and empty must be told apart.
    EXPECT_EQ(properties.text("absent"), "");
    EXPECT_EQ(properties.integer("absent", 7), 7);
}

TEST_F(TmxTemplateTest, ReadsLayersInOrderWithVisibilityOpacityAndGroupLayers) {
    const auto map = TmxTemplate::load("full.tmx");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->layers().size(), 3u);
    EXPECT_EQ(map->layers()[0].name, "hinder");
    EXPECT_EQ(map->layers()[2].name, "clouds");
    const TmxLayer* jewel = map->layerNamed("jewel");
    ASSERT_NE(jewel, nullptr);
    // A hidden layer is still read in full, with its opacity and properties; hiding it only clears
    // `visible`.
    EXPECT_FALSE(jewel->visible);
    EXPECT_FLOAT_EQ(jewel->opacity, 0.5f);
    EXPECT_EQ(jewel->properties.text("kind"), "jewels");
    EXPECT_TRUE(map->layerNamed("hinder")->visible);
    EXPECT_EQ(map->layerNamed("nothing"), nullptr);

    // Tile coordinates count from the top-left; outside the layer is an empty cell.
    EXPECT_EQ(map->gidAt("hinder", 0, 2), 1u);
    EXPECT_EQ(map->gidAt("hinder", 2, 1), 2u);
    EXPECT_EQ(map->gidAt("hinder", 0, 0), 0u);
    // Column 4 is one past the last of four. A bad column, a bad row and an unknown layer name all
    // read as 0, so the result alone cannot tell them from an empty cell.
    EXPECT_EQ(map->gidAt("hinder", 4, 0), 0u);
    EXPECT_EQ(map->gidAt("hinder", 0, -1), 0u);
    EXPECT_EQ(map->gidAt("nothing", 0, 2), 0u);
    EXPECT_EQ(map->layerNamed("hinder")->flagsAt(2, 1), kTmxFlipHorizontal);
    // This layer holds no flags at all instead of a zero for each cell, so the vector must not be
    // indexed by cell without a check.
    EXPECT_TRUE(map->layerNamed("jewel")->flags.empty());
}

TEST_F(TmxTemplateTest, ReportsObjectsWithYUpFromTheBottomEdge) {
    const auto map = TmxTemplate::load("full.tmx");
    ASSERT_TRUE(map);
    const TmxObjectGroup* enemies = map->objectGroupNamed("enemy");
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->objects.size(), 3u);

    const TmxObject& crab = enemies->objects[0];
    EXPECT_EQ(crab.name, "crab");
    EXPECT_EQ(crab.type, "walker");
    EXPECT_EQ(crab.shape, TmxObjectShape::Rectangle);
    EXPECT_FLOAT_EQ(crab.x, 40);
    EXPECT_FLOAT_EQ(crab.y, 96 - 20 - 16); // map height − y − height
    // The value from the file stays in fileY, while y and text("y") both give the turned-over one:
    // 96 − 20 − 16 = 60.
    EXPECT_FLOAT_EQ(crab.fileY, 20);
    EXPECT_EQ(crab.text("y"), "60");
    EXPECT_EQ(crab.text("hp"), "3");
    EXPECT_EQ(crab.text("name"), "crab");
    EXPECT_EQ(crab.text("missing"), "");

    const TmxObject& point = enemies->objects[1];
    EXPECT_EQ(point.shape, TmxObjectShape::Point);
    // A fraction is kept in the text, whereas the whole number above comes out as "60" with no
    // decimal point.
    EXPECT_EQ(point.text("x"), "100.5");
    EXPECT_FLOAT_EQ(point.y, 32);

    // A tile object's file position is its bottom-left corner already.
    const TmxObject& tile = enemies->objects[2];
    EXPECT_EQ(tile.shape, TmxObjectShape::Tile);
    EXPECT_EQ(tile.gid, 2u);
    // Its height is not subtracted, unlike the rectangle's; taking it off as well would put the
    // tile below the map's bottom edge.
    EXPECT_FLOAT_EQ(tile.y, 0);
    EXPECT_EQ(map->objectGroupNamed("task"), nullptr);
}

TEST_F(TmxTemplateTest, TheStageMapGivesItsTaskMarkersInFileOrder) {
    const auto map = TmxTemplate::load("choose.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->pixelWidth(), 800);
    EXPECT_EQ(map->pixelHeight(), 480);
    // A map may consist of objects alone; having no tilesets is not a fault.
    EXPECT_TRUE(map->tilesets().empty());
    const TmxObjectGroup* tasks = map->objectGroupNamed("task");
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->objects.size(), 3u);
    // Positions with y up, in file order. The order counts, because the markers are told apart
    // here only by their index.
    const std::pair<int, int> expected[] = {{100, 80}, {250, 180}, {420, 370}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(leadingInteger(tasks->objects[i].text("x")), expected[i].first) << i;
        EXPECT_EQ(leadingInteger(tasks->objects[i].text("y")), expected[i].second) << i;
    }
}

TEST_F(TmxTemplateTest, ExternalTilesetsResolveTheirImagesRelativeToThemselves) {
    LogCapture log;
    const auto map = TmxTemplate::load("two_tilesets.tmx");
    ASSERT_TRUE(map);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_EQ(map->tilesets().size(), 2u);
    const TmxTileset& terrain = map->tilesets()[0];
    EXPECT_EQ(terrain.name, "terrain");
    // The tileset lies in tsx/, yet its image is reported as images/terrain.png: once resolved,
    // both names count from the resource folder and not from the tileset's own.
    EXPECT_EQ(terrain.sourceName, "tsx/terrain.tsx");
    EXPECT_EQ(terrain.imageName, "images/terrain.png");
    EXPECT_EQ(terrain.imagePath, kTmx + "/images/terrain.png");
    EXPECT_EQ(terrain.tileCount, 4);

    // GIDs 1–4 are the external terrain, 5–6 the embedded tiles.
    EXPECT_EQ(map->tilesetForGid(4), &terrain);
    EXPECT_EQ(map->tilesetForGid(5)->name, "tiles");
    EXPECT_EQ(map->tilesetForGid(7), nullptr);
    EXPECT_EQ(map->propertiesForGid(4)->integer("rootY"), 16);
    EXPECT_EQ(map->propertiesForGid(6)->integer("jewelType"), 3);
    // GID 5 belongs to a tileset but has no properties, so null here does not mean that the GID is
    // unknown; tilesetForGid answers that.
    EXPECT_EQ(map->propertiesForGid(5), nullptr);
    EXPECT_EQ(map->gidAt("ground", 3, 0), 6u);
}

TEST_F(TmxTemplateTest, AnOverlayMapFindsItsTilesetImageInTheShippedFolder) {
    // The overlay holds only the map; the image it names comes from the folder behind it.
    ResourcePaths::shared().addOverlay(kTmx + "/overlay");
    const auto map = TmxTemplate::load("mod.tmx");
    ASSERT_TRUE(map);
    ASSERT_NE(map->layerNamed("modded"), nullptr);
    // The image is looked up through all the folders and not just beside the map, so the path
    // leads out of the overlay.
    EXPECT_EQ(map->tilesets()[0].imagePath, kTmx + "/tiles.png");
}

} // namespace
} // namespace engine
