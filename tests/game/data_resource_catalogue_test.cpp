/*
 * Pins the layout of the resource table, in which entries are found by position and not by search.
 * Single entries are checked through their index constants, and runs through a first index, a
 * length and the names at both ends. Further tests check the numbering inside some runs, that no
 * name occurs twice, and which list of segment maps each style selects. A run's `first` is an
 * index from 0 into the whole table, while its frame() counts from 1. Adding, removing or moving
 * an entry therefore shifts what lies behind it and has to be matched in the constants.
 */
#include "game/data/resource_catalogue.h"
#include "game/data/stage_tasks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::CatalogueRun;
using game::ResourceCatalogue;

// Indexes start at 0, so 208 entries end at index 207. Both numbers are written out here, so a
// change in the table's size cannot pass just because the constants moved along with it.
TEST(ResourceCatalogue, ItemKeysAndLastEntryAreWhereTheGameCountsOnThem) {
    EXPECT_EQ(game::kResourceCatalogueSize, 208u);
    EXPECT_STREQ(ResourceCatalogue[game::kCatalogueBolus], "bolus");
    EXPECT_STREQ(ResourceCatalogue[game::kCatalogueZhugeTips], "zhuge_tips");
    EXPECT_STREQ(ResourceCatalogue[game::kCatalogueDefense], "defense");
    EXPECT_STREQ(ResourceCatalogue[game::kCatalogueDiaochan], "diaochan");
    EXPECT_STREQ(ResourceCatalogue[game::kCatalogueLoad], "load.png");
    EXPECT_STREQ(ResourceCatalogue[game::kCataloguePlayerHurt], "player_hurt.png");
    EXPECT_STREQ(ResourceCatalogue[game::kCataloguePowerBar], "power_bar.png");
    EXPECT_STREQ(ResourceCatalogue[game::kCataloguePowerProgress], "power_progress.png");
    EXPECT_EQ(game::kCatalogueLastEntry, 207);
    EXPECT_STREQ(ResourceCatalogue[207], "enemy3_hurt3.png");
}

// One expected row for a run: its index in the table, its number of entries, and the names at its
// two ends.
struct RunCase {
    CatalogueRun run;
    int first;
    int length;
    const char* firstName;
    const char* lastName;
};

class CatalogueRuns : public testing::TestWithParam<RunCase> {};

// Checking both ends catches a run that starts one entry off as well as one with the wrong length.
// For the run animation, first 91 and length 10 cover indexes 91 to 100, which frame(1) and
// frame(10) reach as run1.png and run10.png.
TEST_P(CatalogueRuns, StartWhereTheTableSaysAndEndOnTheirLastName) {
    const RunCase& c = GetParam();
    EXPECT_EQ(c.run.first, c.first);
    EXPECT_EQ(c.run.length, c.length);
    EXPECT_STREQ(c.run.frame(1), c.firstName);
    EXPECT_STREQ(c.run.frame(c.run.length), c.lastName);
}

// The rows are in table order, and first plus length mostly gives the next row's first: 4 + 3 = 7,
// then 7 + 25 = 32. The exception is after the first jump, where 111 + 4 = 115 but the next run
// starts at 119. The last run ends at 205 + 3 = 208, the size of the table.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogueRuns,
    testing::Values(RunCase{game::kCatalogueBackgrounds, 4, 3, "background.jpg", "background2.jpg"},
                    RunCase{game::kCatalogueNumberedMaps, 7, 25, "1.tmx", "25.tmx"},
                    RunCase{game::kCatalogueSMaps, 32, 21, "s_1.tmx", "s_21.tmx"},
                    RunCase{game::kCatalogueCoins, 53, 3, "coin1.png", "coin3.png"},
                    RunCase{game::kCataloguePetRun, 56, 8, "petRun1.png", "petRun8.png"},
                    RunCase{game::kCataloguePetLight, 64, 5, "petLight1.png", "petLight5.png"},
                    RunCase{game::kCatalogueAMaps, 69, 22, "a_1.tmx", "a_22.tmx"},
                    RunCase{game::kCatalogueRun, 91, 10, "run1.png", "run10.png"},
                    RunCase{game::kCataloguePower, 101, 7, "power1.png", "power7.png"},
                    RunCase{game::kCatalogueFly, 108, 3, "fly1.png", "fly3.png"},
                    RunCase{game::kCatalogueFirstJump, 111, 4, "jump_1.png", "jump_4.png"},
                    RunCase{game::kCatalogueEnemy1Attack, 119, 7, "enemy_att1.png", "enemy_att7.png"},
                    RunCase{game::kCatalogueTeacher, 126, 5, "teacher1.png", "teacher5.png"},
                    RunCase{game::kCatalogueEnemy2Attack, 131, 7, "enemy2_att1.png", "enemy2_att7.png"},
                    RunCase{game::kCatalogueEnemy3Attack, 138, 8, "enemy3_att1.png", "enemy3_att8.png"},
                    RunCase{game::kCatalogueSecondJump, 146, 8, "jump_11.png", "jump_18.png"},
                    RunCase{game::kCatalogueRoot, 154, 4, "root1.png", "root4.png"},
                    RunCase{game::kCataloguePlayerLoad, 158, 3, "playerLoad1.png", "playerLoad3.png"},
                    RunCase{game::kCatalogueBigLoad, 161, 4, "bigLoad1.png", "bigLoad4.png"},
                    RunCase{game::kCatalogueAttack, 165, 6, "att1.png", "att6.png"},
                    RunCase{game::kCatalogueJumpLight, 171, 7, "jump_light1.png", "jump_light7.png"},
                    RunCase{game::kCatalogueEat, 178, 8, "eat1.png", "eat8.png"},
                    RunCase{game::kCatalogueLandingDust, 186, 5, "load_1.png", "load_5.png"},
                    RunCase{game::kCatalogueLoadStone, 191, 7, "loadStone1.png", "loadStone7.png"},
                    RunCase{game::kCatalogueCloud, 198, 3, "cloud1.png", "cloud3.png"},
                    RunCase{game::kCatalogueEnemy1Hurt, 201, 2, "enemy1_hurt1.png", "enemy1_hurt2.png"},
                    RunCase{game::kCatalogueEnemy2Hurt, 203, 2, "enemy2_hurt1.png", "enemy2_hurt2.png"},
                    RunCase{game::kCatalogueEnemy3Hurt, 205, 3, "enemy3_hurt1.png", "enemy3_hurt3.png"}));

TEST(ResourceCatalogue, NumberedRunsCountWithoutGapsAndNoNameIsRepeated) {
    // Every frame run and map list is its prefix followed by 1, 2, 3 … in table order.
    EXPECT_EQ(std::string(game::kCatalogueRun.frame(7)), "run7.png");
    // The number in a name need not be the frame's number. This run begins with jump_11.png, so
    // its third frame is jump_13.png.
    EXPECT_EQ(std::string(game::kCatalogueSecondJump.frame(3)), "jump_13.png");
    EXPECT_EQ(std::string(game::kCatalogueNumberedMaps.frame(13)), "13.tmx");
    // The entries are copied into strings, so the set compares their text and not their addresses.
    // A repeated name would be stored once and leave the set smaller than the table.
    std::set<std::string> names(ResourceCatalogue, ResourceCatalogue + game::kResourceCatalogueSize);
    EXPECT_EQ(names.size(), game::kResourceCatalogueSize);
}

// The one choice of segment list the run makes: style 0 the "s_" maps, 2 the numbered maps, and
// 1 or any other value the "a_" maps.
TEST(ResourceCatalogue, SegmentListByMapStyle) {
    struct Case {
        int style;
        game::CatalogueRun list;
    };
    // Besides the three known styles the table tries the next one up, a negative one and a large
    // one, since these must fall back to the "a_" maps and not fail.
    const Case cases[] = {
        {0, game::kCatalogueSMaps}, {1, game::kCatalogueAMaps},  {2, game::kCatalogueNumberedMaps},
        {3, game::kCatalogueAMaps}, {-1, game::kCatalogueAMaps}, {23, game::kCatalogueAMaps},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::segmentListForStyle(c.style), c.list) << "style " << c.style;
    }
}

} // namespace
