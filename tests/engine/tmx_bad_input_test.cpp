/*
 * Gives the TMX loader broken or odd maps and checks the result together with the log. A
 * LogCapture has to exist before the load, and one line is expected for each bad map, however many
 * cells it concerns. Faults in the text, the structure or the layer data give null, while a stray
 * GID or a missing tileset image still gives a usable map. Fixture files are found through the
 * shared resource paths; short malformed texts go straight to TmxTemplate::parse.
 */
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace engine {
namespace {

class TmxBadInputTest : public ::testing::Test {
protected:
    // The search paths are global, so they are cleared before the fixture folder is added and
    // again afterwards; a folder left behind could resolve a name that a test expects to be
    // missing.
    void SetUp() override {
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/tmx");
    }
    void TearDown() override { ResourcePaths::shared().reset(); }
};

// One row of the table: the file to load and two pieces its log line must hold. Where `named` ends
// in a position, as in "bad/truncated.tmx:53:6: ", it pins the exact line and column; elsewhere
// the pattern below only asks that there is one.
struct BadFile {
    const char* file;
    // The file named in the log line (a broken .tsx is named itself) and a piece of the fault.
    const char* named;
    const char* fault;
};

TEST_F(TmxBadInputTest, BrokenFilesGiveNullAndOneLineWithFileLineAndColumn) {
    // The tile-count rows all want 12 cells and miss on either side with 10, 11 or 13. The
    // oversized zlib row expects "more than 12" in place of an exact total.
    const BadFile cases[] = {
        // The XML reader's own words, at the place it gave up: the end of the cut-off file, and the
        // line after the tileset's unclosed tag.
        {"bad/truncated.tmx", "bad/truncated.tmx:53:6: ", "Error parsing start element tag"},
        {"bad/broken_tsx.tmx", "bad/broken.tsx:4:1: ", "Error parsing start element tag"},
        {"bad/missing_tsx.tmx", "bad/missing_tsx.tmx", "external tileset \"bad/nowhere.tsx\" not found"},
        {"bad/few_tiles.tmx", "bad/few_tiles.tmx", "holds 11 tiles, width × height is 12"},
        {"bad/few_tiles_gzip.tmx", "bad/few_tiles_gzip.tmx", "holds 10 tiles, width × height is 12"},
        {"bad/many_tiles.tmx", "bad/many_tiles.tmx", "holds 13 tiles, width × height is 12"},
        {"bad/many_tiles_zlib.tmx", "bad/many_tiles_zlib.tmx", "holds more than 12 tiles"},
        {"bad/corrupt_base64.tmx", "bad/corrupt_base64.tmx", "base64 layer data is corrupt"},
        {"bad/corrupt_zlib.tmx", "bad/corrupt_zlib.tmx", "zlib layer data is corrupt"},
        {"bad/truncated_zlib.tmx", "bad/truncated_zlib.tmx", "zlib layer data is truncated"},
        {"bad/zstd.tmx", "bad/zstd.tmx", "\"zstd\" is not supported"},
        {"bad/isometric.tmx", "bad/isometric.tmx", "\"isometric\" is not supported"},
        {"bad/infinite.tmx", "bad/infinite.tmx", "infinite maps are not supported"},
    };
    // Asks for an absolute path, a line, a column and a message that is not empty, though the file
    // was requested by a relative name. regex_match must cover the whole line, so nothing may
    // stand before the path.
    const std::regex located(R"(^/.+:[0-9]+:[0-9]+: .+)");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each file starts the count of lines from zero.
        LogCapture log;
        EXPECT_EQ(TmxTemplate::load(c.file), nullptr);
        // An assertion and not an expectation, because lines()[0] is read next; a failure here
        // leaves the test and skips the remaining files.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_TRUE(std::regex_match(line, located)) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

TEST_F(TmxBadInputTest, TheFaultIsPlacedAtTheLayerData) {
    // A wrong tile count has no single offending character, so the position expected is where the
    // layer's data opens, with the layer named beside it.
    LogCapture log;
    EXPECT_EQ(TmxTemplate::load("bad/few_tiles.tmx"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // <data> opens on line 18 of the file, two spaces in.
    EXPECT_NE(log.lines()[0].find("few_tiles.tmx:18:3: layer \"hinder\""), std::string::npos)
        << log.lines()[0];
}

TEST_F(TmxBadInputTest, AMissingMapIsNamedInTheLog) {
    LogCapture log;
    EXPECT_EQ(TmxTemplate::load("s_99.tmx"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // Only the requested name is looked for here; no line or column is asked of a file that was
    // not found.
    EXPECT_NE(log.lines()[0].find("s_99.tmx"), std::string::npos);
}

TEST_F(TmxBadInputTest, AGidBeyondEveryTilesetIsKeptButHasNoTilesetAndIsLoggedOnce) {
    LogCapture log;
    const auto map = TmxTemplate::load("bad/stray_gid.tmx");
    ASSERT_TRUE(map);
    // The cell keeps its number although no tileset covers it, so code that reads a GID must be
    // ready for a null tileset and null properties.
    EXPECT_EQ(map->gidAt("hinder", 1, 0), 99u);
    EXPECT_EQ(map->tilesetForGid(99), nullptr);
    EXPECT_EQ(map->propertiesForGid(99), nullptr);
    // A sound cell of the same map still finds its properties: the stray GID does not spoil the
    // rest.
    EXPECT_NE(map->propertiesForGid(map->gidAt("hinder", 0, 2)), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("GID 99 at (1, 0)"), std::string::npos) << log.lines()[0];
    // The two stray cells share one line, which gives the place of one and the count of both.
    EXPECT_NE(log.lines()[0].find("2 such cells"), std::string::npos) << log.lines()[0];
}

TEST_F(TmxBadInputTest, AMissingTilesetImageLeavesAUsableMapAndOneLine) {
    LogCapture log;
    const auto map = TmxTemplate::load("bad/missing_image.tmx");
    ASSERT_TRUE(map);
    // The name survives for messages, while an empty imagePath marks the picture as not found.
    // Properties do not depend on the picture, so GID 1 still has its rootY.
    EXPECT_EQ(map->tilesets()[0].imageName, "bad/gone.png");
    EXPECT_EQ(map->tilesets()[0].imagePath, "");
    EXPECT_EQ(map->propertiesForGid(1)->integer("rootY"), 32);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"bad/gone.png\" not found"), std::string::npos) << log.lines()[0];
}

TEST_F(TmxBadInputTest, MalformedValuesAreFaultsNotGuesses) {
    // Opens a 2 × 1 map and leaves it unclosed, so a sound layer has two cells and each case
    // closes the map itself.
    const std::string head =
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">)";
    // Covers GIDs 1 to 4; adding it twice produces two tilesets with the same firstgid.
    const std::string tileset = R"(<tileset firstgid="1" tilewidth="8" tileheight="8" tilecount="4"/>)";
    // Some rows sit on an edge. 4294967296 is 2^32, one more than 32 bits hold. 00000000001 is
    // only 1 in value, but its eleven digits are refused as too large as well. "AAAAAAAA" decodes
    // to 6 bytes, which is no multiple of the 4 bytes a GID takes. "1,,2" has an empty value in
    // the middle, which is not read as 0.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<tileset/>)", "not a TMX map"},
        {R"(<map width="x2" height="1" tilewidth="8" tileheight="8"/>)", "width=\"x2\""},
        {R"(<map width="-2" height="1" tilewidth="8" tileheight="8"/>)", "width=\"-2\""},
        {R"(<map width="2" height="1" tilewidth="8"/>)", "no tileheight"},
        {R"(<map width="100000" height="100000" tilewidth="8" tileheight="8"/>)", "width=\"100000\""},
        {head + R"(<layer name="a"/></map>)", "has no <data>"},
        {head + R"(<layer name="a"><data encoding="csv">1,-1</data></layer></map>)", "where an unsigned"},
        {head + R"(<layer name="a"><data encoding="csv">1,4294967296</data></layer></map>)", "too large"},
        {head + R"(<layer name="a"><data encoding="csv">1,00000000001</data></layer></map>)", "too large"},
        {head + R"(<layer name="a"><data encoding="csv">1 2</data></layer></map>)", "without a comma"},
        {head + R"(<layer name="a"><data encoding="csv">1,,2</data></layer></map>)", "where an unsigned"},
        {head + R"(<layer name="a"><data encoding="csv">1;2</data></layer></map>)", "comma"},
        {head + R"(<layer name="a"><data encoding="hex">00</data></layer></map>)",
         "\"hex\" is not supported"},
        {head + R"(<layer name="a"><data><tile gid="x"/><tile/></data></layer></map>)", "gid \"x\""},
        {head + R"(<layer name="a"><data encoding="base64">AAAAAAAA</data></layer></map>)", "whole number"},
        {head + R"(<tileset firstgid="0" tilewidth="8" tileheight="8"/></map>)", "firstgid=\"0\""},
        {head + tileset + tileset + "</map>", "two tilesets have firstgid 1"},
        {head + R"(<tileset firstgid="1" source="/etc/passwd"/></map>)", "outside the resource folders"},
        {head + R"(<objectgroup name="o"><object x="1e"/></objectgroup></map>)", "x=\"1e\""},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        const auto map = TmxTemplate::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                            "inline.tmx", "inline.tmx");
        EXPECT_EQ(map, nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix test. Each text
        // is a single line, which fixes the line number at 1 and leaves the column open.
        EXPECT_EQ(log.lines()[0].rfind("inline.tmx:1:", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(fault), std::string::npos) << log.lines()[0];
    }
}

} // namespace
} // namespace engine
