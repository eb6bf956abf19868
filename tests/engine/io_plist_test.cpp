/*
 * Checks that property lists load into a tree of typed values, and that broken or missing files
 * give no value and one log line. The fixture points the shared ResourcePaths at a folder of
 * sample files, so loadPlist takes names relative to it. Tests then walk the tree with find() and
 * at(), or compare what a LogCapture gathered. The base64 decoder and the conversion of a byte
 * offset to line and column are tested on text in memory, without the fixture.
 */
#include "engine/base/log.h"
#include "engine/io/base64.h"
#include "engine/io/plist.h"
#include "engine/io/resource_paths.h"
#include "engine/io/xml_document.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace engine {
namespace {

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The object is shared, so folders left by another test would be searched as well.
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/plist");
    }
    void TearDown() override { ResourcePaths::shared().reset(); }
};

TEST_F(PlistTest, ReadsEveryValueTypeAndKeepsKeyOrder) {
    const auto root = loadPlist("all_types.plist");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDict());
    const std::vector<std::string> keys = {"zeta",   "alpha", "Price_Box", "half",  "whole",
                                           "tenth",  "yes",   "no",        "when",  "blob",
                                           "spaces", "empty", "list",      "nested"};
    // The order is that of insertion, not sorted: "zeta" stands before "alpha".
    EXPECT_EQ(root->keys(), keys);

    EXPECT_EQ(root->find("zeta")->type(), PlistValue::Type::String);
    EXPECT_EQ(root->find("zeta")->asText(), "fire (1).png & more");
    EXPECT_EQ(root->find("alpha")->asInteger(), -42);
    EXPECT_EQ(root->find("Price_Box")->asInteger(), 300);
    EXPECT_EQ(root->find("half")->asReal(), 0.5);
    EXPECT_TRUE(root->find("yes")->asBoolean());
    EXPECT_EQ(root->find("no")->type(), PlistValue::Type::Boolean);
    EXPECT_EQ(root->find("when")->type(), PlistValue::Type::Date);
    EXPECT_EQ(root->find("blob")->asData(), (Bytes{'h', 'e', 'l', 'l', 'o'}));
    // Text made only of spaces is a value and must not be skipped like the blanks between
    // elements.
    EXPECT_EQ(root->find("spaces")->asText(), "  ");
    EXPECT_EQ(root->find("empty")->asText(), "");

    const PlistValue* list = root->find("list");
    // Stops the test here, before a null or wrong value is used below.
    ASSERT_TRUE(list != nullptr && list->isArray());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(1).asText(), "two");
    EXPECT_EQ(list->at(2).find("three")->asReal(), 3.5);
    EXPECT_EQ(root->find("nested")->find("size")->asText(), "{64,32}");
    EXPECT_EQ(root->find("missing"), nullptr);
    // "three" is a key inside the third element; find() does not search the elements of an array
    // and gives null, so a caller must check before following the pointer.
    EXPECT_EQ(list->find("three"), nullptr);
}

TEST_F(PlistTest, AnyScalarReadsAsText) {
    const auto root = loadPlist("all_types.plist");
    ASSERT_TRUE(root);
    // 0.1 must come back as "0.1", without the further digits of its binary value. The list is no
    // scalar and gives empty text rather than an error.
    const std::pair<const char*, const char*> cases[] = {
        {"alpha", "-42"}, {"Price_Box", "300"}, {"half", "0.5"}, {"whole", "3"},
        {"tenth", "0.1"}, {"yes", "true"},      {"no", "false"}, {"when", "2013-05-01T08:30:00Z"},
        {"list", ""},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(root->find(key)->asText(), text) << key;
    }
}

TEST_F(PlistTest, AcceptsTheOlderAppleDoctype) {
    const auto root = loadPlist("old_doctype.plist");
    ASSERT_TRUE(root);
    // Text that begins with digits stays whole and is not cut down to 12.
    EXPECT_EQ(root->find("Gold_Number_1")->asText(), "12abc");
}

TEST_F(PlistTest, LargeDictionariesFindEveryKeyAndLaterDuplicatesWin) {
    PlistValue dict = PlistValue::dict();
    for (int i = 0; i < 100; ++i) {
        dict.set("frame" + std::to_string(i), PlistValue::integer(i));
    }
    // Setting a key again replaces its value, even with another type, and keeps its place: the
    // size stays 100 and keys()[7] is still "frame7".
    dict.set("frame7", PlistValue::string("again"));
    // A copy shares nothing that a later set() can change: "extra" must appear in copy only.
    PlistValue copy = dict;
    copy.set("extra", PlistValue::boolean(true));
    EXPECT_EQ(dict.size(), 100u);
    EXPECT_EQ(dict.find("frame99")->asInteger(), 99);
    EXPECT_EQ(dict.find("frame7")->asText(), "again");
    EXPECT_EQ(dict.keys()[7], "frame7");
    EXPECT_EQ(dict.find("extra"), nullptr);
    EXPECT_TRUE(copy.find("extra")->asBoolean());
}

TEST_F(PlistTest, BrokenFilesGiveNothingAndOneLineNamingTheFileAndPlace) {
    struct Case {
        const char* file;
        const char* place; // "line:" expected, or null when only file:line:column is checked
        const char* reason;
    };
    const Case cases[] = {
        {"bad/truncated.plist", nullptr, ""},      {"bad/mismatched.plist", ":6:", "mismatch"},
        {"bad/bad_integer.plist", ":5:", "12abc"}, {"bad/key_without_value.plist", ":6:", "without a value"},
        {"bad/bad_data.plist", ":4:", "base64"},   {"bad/empty.plist", ":1:1:", ""},
    };
    // The shape is name, line, column and message, as in "bad/bad_integer.plist:5:" followed by a
    // column, a colon and the reason.
    const std::regex located(R"(^.+\.plist:[0-9]+:[0-9]+: .+)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh capture for each file, so the count of one line speaks of that file alone.
        LogCapture log;
        EXPECT_FALSE(loadPlist(c.file));
        // Must stop on failure, since the next line takes the first element.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        EXPECT_TRUE(std::regex_match(line, located)) << line;
        // Without an expected place, the pattern above still demands some line and column.
        if (c.place != nullptr) {
            EXPECT_NE(line.find(std::string(c.file) + c.place), std::string::npos) << line;
        }
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(PlistTest, AMissingFileIsLoggedWithItsName) {
    LogCapture log;
    EXPECT_FALSE(loadPlist("static_data.plist"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("static_data.plist"), std::string::npos);
}

TEST(Base64Test, DecodesWrappedTextAndRefusesCorruptText) {
    // Refused input becomes a marker text, so it cannot be mistaken for a decode that gave no
    // bytes.
    const auto text = [](std::string_view in) {
        auto bytes = decodeBase64(in);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<corrupt>");
    };
    EXPECT_EQ(text("aGVsbG8="), "hello");
    // Line breaks and spaces are skipped, and the closing "=" may be missing: the seven characters
    // carry 42 bits, enough for five bytes.
    EXPECT_EQ(text("\n   aGVs\n   bG8\n"), "hello");
    EXPECT_EQ(text("aGVsbA=="), "hell");
    EXPECT_EQ(text(""), "");
    EXPECT_EQ(text("aGVs*G8="), "<corrupt>");
    // The fifth character stands alone in its group and carries 6 bits, too few for a byte.
    EXPECT_EQ(text("aGVsb"), "<corrupt>");
    // Padding may only end the text; here data follows it.
    EXPECT_EQ(text("aG=Vs"), "<corrupt>");
}

TEST(XmlLocationTest, CountsLinesAndColumnsFromOne) {
    const std::string text = "ab\ncd\n\nef";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    EXPECT_EQ(lineAndColumn(bytes, 0), "1:1");
    EXPECT_EQ(lineAndColumn(bytes, 4), "2:2");
    EXPECT_EQ(lineAndColumn(bytes, 7), "4:1");
    EXPECT_EQ(lineAndColumn(bytes, 1000), "4:3");
}

} // namespace
} // namespace engine
