// The TMX reader takes shortcuts for the common forms of a map's text: it parses without pugixml's
// handling of character references and line ends, reads plain numbers and one-digit CSV values on
// fast paths. These tests hold each shortcut to what the plain way gives, over the awkward forms.

#include "engine/base/log.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const TmxTemplate> parseText(const std::string& text) {
    return TmxTemplate::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "forms.tmx",
                              "forms.tmx");
}

// Texts that pugixml's own rewriting treats in every way it can: named and numeric references,
// malformed ones kept as written, a reference to NUL that ends the text, CDATA kept as it is, tabs
// and line breaks in attribute values (read as spaces), and Windows line ends in element text.
TEST(TmxReaderFormsTest, ReferencesAndLineEndsReadAsPugixmlsDefaultsGiveThem) {
    const std::string values[] = {
        "plain",
        "a &amp; b",
        "&lt;tag&gt;",
        "&quot;q&quot; &apos;s&apos;",
        "&#65;&#x42;&#x6a;",
        "&#233;&#x20AC;",
        "&#x1F600;",
        "&amp",
        "&amp &am; &#; &#x; &#12a;",
        "&bogus; & alone",
        "&#0;cut",
        "&#99999999999;",
        "&&amp;amp;",
        "tab&#9;nl&#10;",
        "raw\ttab",
        "raw\nline",
        "raw\r\ncrlf",
        "lone\rcr",
        "&#13;&#10;\r\n",
        "",
    };
    std::string text = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">)"
                       "<properties>";
    for (std::size_t i = 0; i < std::size(values); ++i) {
        text += "<property name=\"v" + std::to_string(i) + "\" value=\"" + values[i] + "\"/>";
        text += "<property name=\"t" + std::to_string(i) + "\">" + values[i] + "\r\nsecond\rthird</property>";
    }
    text += R"(<property name="cdata"><![CDATA[a &amp; b]]></property>)";
    text += R"(<property name="&#110;amed" type="&#105;nt" value="1"/>)";
    text += "</properties>";
    text +=
        R"(<layer name="&lt;ground&gt;" width="&#49;" visible="&#48;"><data encoding="csv">&#48;</data></layer>)";
    text +=
        R"(<objectgroup name="o"><object name="a&amp;b" type="&quot;t&quot;" x="&#49;2.5"/></objectgroup>)";
    text += "</map>";

    LogCapture log;
    const auto map = parseText(text);
    ASSERT_TRUE(map);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    pugi::xml_document oracle;
    ASSERT_TRUE(oracle.load_buffer(text.data(), text.size()));
    const pugi::xml_node root = oracle.child("map");
    for (const pugi::xml_node property : root.child("properties").children("property")) {
        const std::string name = property.attribute("name").value();
        SCOPED_TRACE(name);
        const pugi::xml_attribute value = property.attribute("value");
        const std::string expected = value ? value.value() : property.text().get();
        ASSERT_NE(map->properties().find(name), nullptr);
        EXPECT_EQ(map->properties().text(name), expected);
    }
    EXPECT_EQ(map->properties().find("named")->type, TmxPropertyType::Int);

    const TmxLayer& layer = map->layers()[0];
    EXPECT_EQ(layer.name, root.child("layer").attribute("name").value());
    EXPECT_EQ(layer.width, 1);
    EXPECT_FALSE(layer.visible);
    EXPECT_EQ(layer.gids, std::vector<std::uint32_t>{0});

    const TmxObject& object = map->objectGroups()[0].objects[0];
    const pugi::xml_node expected = root.child("objectgroup").child("object");
    EXPECT_EQ(object.name, expected.attribute("name").value());
    EXPECT_EQ(object.type, expected.attribute("type").value());
    EXPECT_FLOAT_EQ(object.x, 12.5f);
}

// Object coordinates go through a short-decimal reader; every form must give from_chars's float.
TEST(TmxReaderFormsTest, NumbersReadExactlyAsFromCharsReadsThem) {
    std::vector<std::string> numbers = {
        "0",       "-0",         "7",         "007",        "100.5",      "-16",       "0.1",   "3.14159",
        "9999999", "16777217",   "123456789", "4294967296", "0.3333333",  "1.0000001", "2.5e3", "1e-2",
        "+5",      "0.00000001", "12345.67",  "-9.999999",  "99999999.5", ".5",        "5."};
    std::mt19937 random(20261222);
    for (int i = 0; i < 300; ++i) {
        const int whole = static_cast<int>(random() % 100000);
        const int decimals = static_cast<int>(random() % 4);
        std::string number = std::to_string(whole);
        if (decimals > 0) {
            number += '.';
            number += std::to_string(random() % 1000).substr(0, static_cast<std::size_t>(decimals));
        }
        if (random() % 2 != 0) {
            number.insert(0, 1, '-');
        }
        numbers.push_back(number);
    }
    std::string text = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">)"
                       "<objectgroup name=\"o\">";
    for (const std::string& number : numbers) {
        text += "<object x=\"" + number + "\"/>";
    }
    text += "</objectgroup></map>";

    const auto map = parseText(text);
    ASSERT_TRUE(map);
    const auto& objects = map->objectGroups()[0].objects;
    ASSERT_EQ(objects.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string_view number = numbers[i];
        if (number.front() == '+') {
            number.remove_prefix(1);
        }
        float expected = 0;
        std::from_chars(number.data(), number.data() + number.size(), expected);
        // Compared bit for bit, so that -0 and 0 differ.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(objects[i].x), std::bit_cast<std::uint32_t>(expected))
            << numbers[i];
    }
}

// CSV layers of every shape the fast path meets: one-digit runs broken by longer numbers, spaces,
// tabs, Windows and Unix line breaks, flag bits and a trailing comma, each read against a plain split
// of the same text. The largest GID matters too: it decides whether stray GIDs are looked for.
TEST(TmxReaderFormsTest, CsvLayersOfEveryShapeReadAsAPlainSplitReadsThem) {
    std::mt19937 random(7);
    const char* const separators[] = {",", ",", ",", ",", ",\n", ",\r\n", ", ", ",\t", " ,"};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 6);
        std::vector<std::uint32_t> expected;
        std::string csv = random() % 2 ? "\n" : "";
        for (int i = 0; i < width * height; ++i) {
            const auto kind = static_cast<unsigned>(random() % 20);
            const auto gid = static_cast<std::uint32_t>(kind < 14   ? random() % 3
                                                        : kind < 17 ? random() % 10
                                                        : kind < 19 ? random() % 1000
                                                                    : (random() % 4 + 1) << 28 | 1);
            expected.push_back(gid);
            csv += std::to_string(gid);
            if (i + 1 < width * height) {
                csv += (i + 1) % width == 0 ? ",\n" : separators[random() % std::size(separators)];
            }
        }
        csv += random() % 2 ? ",\n" : "\n";
        const std::string text = R"(<map orientation="orthogonal" width=")" + std::to_string(width) +
                                 R"(" height=")" + std::to_string(height) +
                                 R"(" tilewidth="8" tileheight="8"><tileset firstgid="1" tilewidth="8")"
                                 R"( tileheight="8" tilecount="2"/><layer name="l"><data encoding="csv">)" +
                                 csv + "</data></layer></map>";
        LogCapture log;
        const auto map = parseText(text);
        ASSERT_TRUE(map) << (log.lines().empty() ? "" : log.lines()[0]);
        const TmxLayer& layer = map->layers()[0];
        std::size_t stray = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(layer.gids[i], expected[i] & ~kTmxGidFlags) << i;
            EXPECT_EQ(layer.flagsAt(static_cast<int>(i) % width, static_cast<int>(i) / width),
                      expected[i] & kTmxGidFlags)
                << i;
            stray += (expected[i] & ~kTmxGidFlags) > 2 ? 1u : 0u;
        }
        // GIDs past the two tiles are reported in one line, and only then.
        EXPECT_EQ(log.lines().size(), stray > 0 ? 1u : 0u);
    }
}

} // namespace
} // namespace engine
