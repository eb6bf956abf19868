// NaN and infinities are numbers to the C library but never a position, a size or an opacity: every
// reader refuses them, naming the attribute or key.

#include "engine/base/log.h"
#include "engine/io/plist.h"
#include "engine/sprite/sprite_sheet.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The span only borrows the text's bytes: the string must outlive every use of it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The first two fields are pasted into the layer and object tags of the test map, and named is the
// attribute the log line must mention. An empty string adds no attribute.
struct MapCase {
    const char* layerAttributes;
    const char* objectAttributes;
    const char* named;
};

class NonFiniteMapNumbers : public ::testing::TestWithParam<MapCase> {};

TEST_P(NonFiniteMapNumbers, AreRefusedWithTheAttributeNamed) {
    const MapCase& c = GetParam();
    // Everything but the case's own attribute is well formed, down to the two cells for a map of 2
    // by 1, so the one expected log line can only be about that number.
    const std::string map =
        std::string(R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" )") +
        R"(tileheight="8"><layer name="ground" )" + c.layerAttributes +
        R"(><data encoding="csv">0,0</data></layer><objectgroup name="things">)" + "<object id=\"1\" " +
        c.objectAttributes + "/></objectgroup></map>";
    LogCapture log;
    EXPECT_EQ(TmxTemplate::parse(bytesOf(map), "nan.tmx", "nan.tmx"), nullptr);
    // Asserted, because the next lines index the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.named), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("a finite number"), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Table, NonFiniteMapNumbers,
                         ::testing::Values(MapCase{R"(opacity="nan")", R"(x="1")", "opacity"},
                                           MapCase{R"(opacity="-inf")", R"(x="1")", "opacity"},
                                           MapCase{"", R"(x="inf")", "x"}, MapCase{"", R"(y="NaN")", "y"},
                                           MapCase{"", R"(width="infinity")", "width"},
                                           MapCase{"", R"(height="-nan")", "height"}));

TEST(NonFiniteListNumbers, ARealThatIsNotFiniteIsRefused) {
    for (const char* real : {"nan", "inf", "-Infinity"}) {
        SCOPED_TRACE(real);
        const std::string list =
            std::string("<plist><dict><key>speed</key><real>") + real + "</real></dict></plist>";
        // A new capture for each value starts the line count at zero again.
        LogCapture log;
        EXPECT_FALSE(parsePlist(bytesOf(list), "list.plist"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("not a finite number"), std::string::npos) << log.lines()[0];
    }
}

// The expected key is written with its quotation marks, so "x" cannot match a letter x elsewhere
// in the message.
struct SheetCase {
    const char* frame;
    const char* named;
};

class NonFiniteSheetNumbers : public ::testing::TestWithParam<SheetCase> {};

// A bad number costs only its own frame here: the sheet is still returned, with no frames in it,
// whereas the map reader gives up the whole map.
TEST_P(NonFiniteSheetNumbers, SkipTheFrameWithTheKeyNamed) {
    const std::string sheet = std::string("<plist><dict><key>frames</key><dict><key>bad.png</key><dict>") +
                              GetParam().frame + "</dict></dict></dict></plist>";
    // Parsed before the log capture begins, so the line counted below comes from readSpriteSheet.
    // Most cases hold their number in a string element, which the list parser passes on without
    // reading it as a number.
    const auto root = parsePlist(bytesOf(sheet), "sheet.plist");
    ASSERT_TRUE(root);
    LogCapture log;
    const auto contents = readSpriteSheet(*root, "sheet.plist");
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->frames.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(GetParam().named), std::string::npos) << log.lines()[0];
}

// The last case is finite as a double, so the list parser accepts it, but 1e300 is far beyond the
// largest float, about 3.4e38, and would turn into infinity when narrowed.
INSTANTIATE_TEST_SUITE_P(
    Table, NonFiniteSheetNumbers,
    ::testing::Values(SheetCase{"<key>frame</key><string>{{0,0},{nan,8}}</string>", "\"frame\""},
                      SheetCase{"<key>frame</key><string>{{0,0},{8,8}}</string>"
                                "<key>offset</key><string>{inf,0}</string>",
                                "\"offset\""},
                      SheetCase{"<key>textureRect</key><string>{{0,0},{8,-inf}}</string>", "\"textureRect\""},
                      SheetCase{"<key>x</key><string>nan</string><key>y</key><integer>0</integer>"
                                "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>",
                                "\"x\""},
                      SheetCase{"<key>x</key><integer>0</integer><key>y</key><real>1e300</real>"
                                "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>",
                                "\"y\""}));

} // namespace
} // namespace engine
