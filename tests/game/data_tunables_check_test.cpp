// Tunables of the wrong kind or out of their range are refused with one line naming the key, and
// item counts never go below 0 or wrap.

#include "game/data/saved_state.h"
#include "game/data/static_data.h"
#include "game/data/tunable_keys.h"

#include "../support/game_test.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using game::StaticData;

// A key and the text that has to follow its quoted name in the log.
struct Refusal {
    const char* key;
    const char* why;
};

class TunablesCheck : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/static_data/hostile");
    }
};

TEST_F(TunablesCheck, EachUnusableTunableGivesOneLineNamingItsKeyAndReadsAsZero) {
    // The capture has to be in place before the table is first asked for, since the refusals are
    // logged while it loads and not when a key is read.
    engine::LogCapture log;
    StaticData* data = StaticData::sharedStaticData();
    const Refusal refusals[] = {
        {"GameDaLiWan_Number", "is -2147483648, outside 0 to 999"},
        {"GameJinZhongZhao_Number", "is an array, not a number"},
        {"Gold_Number_1", "is a dictionary, not a number"},
        {"Gold_Number_2", "is 99999999, outside 0 to 1000000"},
        {"Gold_Number_3", "holds \"lots\", not a number"},
        {"Gold_Number_4", "is not a number"},
    };
    // An exact count, so a line about an acceptable value would fail here as well.
    ASSERT_EQ(log.lines().size(), std::size(refusals));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.key);
        EXPECT_TRUE(log.contains(std::string("\"") + refusal.key + "\" " + refusal.why)) << log.lines()[0];
        // A refused value reads as 0 and is not moved to the nearest limit: 99999999 with a limit
        // of 1000000 gives 0, not 1000000.
        EXPECT_EQ(data->intFromKey(refusal.key), 0);
    }
    // Values in range, zero and empty text are what they say, without a word.
    EXPECT_EQ(data->intFromKey("Gold_Number_5"), 5000);
    EXPECT_EQ(data->intFromKey(game::kPriceBoxKey), 0);
    EXPECT_EQ(data->intFromKey(game::kShopPillOfferKey), 0);
}

class ItemCounts : public game_test::GameTest {};

TEST_F(ItemCounts, NeverGoBelowZeroNorWrap) {
    struct Case {
        int held;
        int delta;
        int after;
    };
    // A negative holding counts as 0 before the change is added, so -5 and +2 give 2, not -3 or 0.
    // The sum is then held between 0 and INT_MAX: 3 + INT_MIN gives 0, and INT_MAX - 1 + 5 stops
    // at INT_MAX.
    const Case cases[] = {{1, -1, 0}, {0, -1, 0},      {-1, -1, 0},
                          {-5, 2, 2}, {3, INT_MIN, 0}, {INT_MAX - 1, 5, INT_MAX}};
    engine::SavedStore::setSharedFolder("/proc/no-such-folder"); // in memory only
    for (const Case& c : cases) {
        game::SavedState::setInt("bolus", c.held);
        EXPECT_EQ(game::SavedState::addToCount("bolus", c.delta), c.after) << c.held << " + " << c.delta;
        // Reads the count back, since the corrected value has to be stored and not just returned.
        EXPECT_EQ(game::SavedState::getInt("bolus"), c.after);
    }
    engine::SavedStore::setSharedFolder("");
}

} // namespace
