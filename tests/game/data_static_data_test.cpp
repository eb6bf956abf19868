/*
 * Checks how the game's tunables are read from a property list and converted on request. load()
 * points the search path at one fixture folder and discards the shared table, and the next
 * sharedStaticData() call then reads the file found there. Values are kept as text, and each
 * getter makes its own number, flag or shape from that text. Keys that are missing, files that
 * cannot be used and text of the wrong shape give empty or zero values.
 */
#include "game/data/static_data.h"

#include "../support/game_test.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::StaticData;

std::string fixture(const std::string& folder) {
    return std::string(JADE_FIXTURES_DIR) + "/static_data/" + folder;
}

// Loads the tunables from one fixture folder, afresh.
class StaticDataTest : public game_test::GameTest {
protected:
    // The reset drops earlier search paths so that only this folder can supply the file. The purge
    // is needed because a table already loaded ignores a new path, as the sharing test below
    // shows.
    void load(const std::string& folder) {
        engine::ResourcePaths::shared().reset();
        engine::ResourcePaths::shared().addSearchPath(fixture(folder));
        StaticData::purge();
    }
};

// What each getter should return for one and the same stored text.
struct Conversion {
    const char* key;
    const char* text;
    int integer;
    float number;
    bool flag;
};

// StaticDataTest already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class StaticDataConversions : public StaticDataTest, public testing::WithParamInterface<Conversion> {};

TEST_P(StaticDataConversions, ReadEveryValueAsTextThenConvert) {
    load("good");
    const Conversion& c = GetParam();
    StaticData* data = StaticData::sharedStaticData();
    EXPECT_EQ(data->stringFromKey(c.key), c.text);
    EXPECT_EQ(data->intFromKey(c.key), c.integer);
    EXPECT_FLOAT_EQ(data->floatFromKey(c.key), c.number);
    EXPECT_EQ(data->booleanFromKey(c.key), c.flag);
}

// Numbers are read from the front of the text up to the first character that does not fit.
// "-1.25e2x" is therefore -1 as an integer, which stops at the point, but -125 as a float. An
// integer too large for int stops at 2147483647. As a flag, "0", "false" and empty text are false
// and other text is true, even "no".
INSTANTIATE_TEST_SUITE_P(
    Table, StaticDataConversions,
    testing::Values(Conversion{"Price_Box", "300", 300, 300.0f, true},
                    Conversion{"Gold_Number_1", "12abc", 12, 12.0f, true},
                    Conversion{"Negative", " -7 apples", -7, -7.0f, true},
                    Conversion{"Huge", "99999999999", 2147483647, 99999999999.0f, true},
                    Conversion{"Ratio", "2.5", 2, 2.5f, true},
                    Conversion{"Ratio_Text", "-1.25e2x", -1, -125.0f, true},
                    Conversion{"Word", "no", 0, 0.0f, true}, Conversion{"Zero", "0", 0, 0.0f, false},
                    Conversion{"False_Text", "false", 0, 0.0f, false},
                    Conversion{"Flag_On", "true", 0, 0.0f, true},
                    Conversion{"Flag_Off", "false", 0, 0.0f, false}, Conversion{"Empty", "", 0, 0.0f, false},
                    // Not scalars, and not there at all: empty text.
                    Conversion{"Nested", "", 0, 0.0f, false}, Conversion{"List", "", 0, 0.0f, false},
                    Conversion{"Not_There", "", 0, 0.0f, false}));

TEST_F(StaticDataTest, ParsesBracedPointsRectanglesAndSizes) {
    load("good");
    StaticData* data = StaticData::sharedStaticData();
    EXPECT_EQ(data->getStaticDataPath(), "static_data.plist");
    EXPECT_EQ(data->pointFromKey("Spot"), engine::Vec2(12.5f, -3));
    EXPECT_EQ(data->rectFromKey("Area"), engine::Rect(1, 2, 30, 40.5f));
    EXPECT_EQ(data->sizeFromKey("Extent"), engine::Size(64, 32));
    // The wrong shape, or nothing at all, reads as zero.
    EXPECT_EQ(data->rectFromKey("Spot"), engine::Rect());
    EXPECT_EQ(data->pointFromKey("Word"), engine::Vec2());
    EXPECT_EQ(data->sizeFromKey("Not_There"), engine::Size());
}

TEST_F(StaticDataTest, IsSharedUntilPurgedAndThenReadsTheFileAgain) {
    load("good");
    StaticData* first = StaticData::sharedStaticData();
    EXPECT_EQ(StaticData::sharedStaticData(), first);
    EXPECT_EQ(first->intFromKey("Price_Box"), 300);

    // The next table comes from wherever the search path now leads.
    engine::ResourcePaths::shared().reset();
    engine::ResourcePaths::shared().addSearchPath(fixture("not_a_dict"));
    // The path has changed, but the table loaded before it still answers with its own value.
    EXPECT_EQ(StaticData::sharedStaticData()->intFromKey("Price_Box"), 300);
    StaticData::purge();
    // The new folder's file cannot be used, which is logged on loading. The capture takes that
    // line.
    engine::LogCapture quiet;
    EXPECT_EQ(StaticData::sharedStaticData()->intFromKey("Price_Box"), 0);
}

// A file that cannot be used leaves every key missing and says why in exactly one line.
class UnusableStaticData : public StaticDataTest, public testing::WithParamInterface<const char*> {};

// The capture starts before the first sharedStaticData() call because that call loads the file and
// logs the failure. The count is taken after the reads, so it also shows that asking for a missing
// key logs nothing.
TEST_P(UnusableStaticData, ReadsEveryKeyAsMissingAndLogsOneLine) {
    load(GetParam());
    engine::LogCapture log;
    StaticData* data = StaticData::sharedStaticData();
    // Callers get a table object even when the file is unusable, so they can read from it without
    // checking for null.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->stringFromKey("Price_Box"), "");
    EXPECT_EQ(data->intFromKey("Price_Box"), 0);
    EXPECT_EQ(data->floatFromKey("Price_Box"), 0.0f);
    EXPECT_FALSE(data->booleanFromKey("Price_Box"));
    EXPECT_EQ(data->rectFromKey("Area"), engine::Rect());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("static_data.plist"), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStaticData,
                         testing::Values("missing_folder", "not_a_dict", "broken"));

} // namespace
