/*
 * Checks that the way layer data is written does not change the cells read from it. One layer is
 * loaded in five encodings and compared with a single list; a second map, parsed from text, sets
 * one flag bit in each cell. The loader splits a stored value in two: `gids` holds the number
 * without its flags, and flagsAt gives the flags back.
 */
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TmxEncodingTest, EveryEncodingGivesTheSameCellsWithFlagsMasked) {
    ResourcePaths::shared().reset();
    ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/tmx");
    // Listed row by row, four cells to a row: the 2 at index 6 is column 2 of row 1, the cell
    // whose horizontal flip is checked below.
    const std::vector<std::uint32_t> expected = {0, 0, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1};
    for (const char* file : {"encoding_xml.tmx", "encoding_csv.tmx", "encoding_base64.tmx",
                             "encoding_zlib.tmx", "encoding_gzip.tmx"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        const auto map = TmxTemplate::load(file);
        ASSERT_TRUE(map);
        EXPECT_TRUE(log.lines().empty());
        const TmxLayer* layer = map->layerNamed("hinder");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gids, expected);
        EXPECT_EQ(layer->flagsAt(2, 1), kTmxFlipHorizontal);
        EXPECT_EQ(layer->flagsAt(0, 2), 0u);
    }
    ResourcePaths::shared().reset();
}

TEST(TmxEncodingTest, AllFourFlagBitsAreMaskedAndKept) {
    // Each value is one high bit plus GID 1: 2^31 + 1, 2^30 + 1, 2^29 + 1 and 2^28 + 1. Masking
    // therefore leaves 1 in all four cells.
    const std::string text =
        R"(<map orientation="orthogonal" width="4" height="1" tilewidth="8" tileheight="8">
 <layer name="l"><data encoding="csv">2147483649,1073741825,536870913,268435457</data></layer></map>)";
    LogCapture log; // the map has no tileset, so its GIDs are reported as stray
    const auto map = TmxTemplate::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                        "f.tmx", "f.tmx");
    ASSERT_TRUE(map);
    const TmxLayer& layer = map->layers()[0];
    EXPECT_EQ(layer.gids, (std::vector<std::uint32_t>{1, 1, 1, 1}));
    EXPECT_EQ(layer.flagsAt(0, 0), kTmxFlipHorizontal);
    EXPECT_EQ(layer.flagsAt(1, 0), kTmxFlipVertical);
    EXPECT_EQ(layer.flagsAt(2, 0), kTmxFlipDiagonal);
    EXPECT_EQ(layer.flagsAt(3, 0), kTmxRotateHexagonal);
}

} // namespace
} // namespace engine
