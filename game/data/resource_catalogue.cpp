/*
 * Defines the shared table of names and proves at compile time that it agrees with the index
 * constants in the header. The checks build on one another: the runs must tile the index range,
 * then every slot must hold a name, and last a few slots are compared with the exact text expected
 * there. The table is constexpr so that the checks can read it, while the header's extern
 * declaration, seen first, gives it external linkage for other files. Nothing here executes while
 * the game runs.
 */
#include "game/data/resource_catalogue.h"

#include <string_view>

namespace game {

// The entries in table order. Each run is commented with its first index; the checks below hold the
// table to its runs, so an entry added or lost anywhere fails the build rather than shifting every
// index after it.
constexpr const char* const ResourceCatalogue[kResourceCatalogueSize] = {
    // 0: item keys
    "bolus",
    "zhuge_tips",
    "defense",
    "diaochan",
    // 4: backgrounds
    "background.jpg",
    "background3.jpg",
    "background2.jpg",
    // 7: map style 2
    "1.tmx",
    "2.tmx",
    "3.tmx",
    "4.tmx",
    "5.tmx",
    "6.tmx",
    "7.tmx",
    "8.tmx",
    "9.tmx",
    "10.tmx",
    "11.tmx",
    "12.tmx",
    "13.tmx",
    "14.tmx",
    "15.tmx",
    "16.tmx",
    "17.tmx",
    "18.tmx",
    "19.tmx",
    "20.tmx",
    "21.tmx",
    "22.tmx",
    "23.tmx",
    "24.tmx",
    "25.tmx",
    // 32: map style 0
    "s_1.tmx",
    "s_2.tmx",
    "s_3.tmx",
    "s_4.tmx",
    "s_5.tmx",
    "s_6.tmx",
    "s_7.tmx",
    "s_8.tmx",
    "s_9.tmx",
    "s_10.tmx",
    "s_11.tmx",
    "s_12.tmx",
    "s_13.tmx",
    "s_14.tmx",
    "s_15.tmx",
    "s_16.tmx",
    "s_17.tmx",
    "s_18.tmx",
    "s_19.tmx",
    "s_20.tmx",
    "s_21.tmx",
    // 53: coins
    "coin1.png",
    "coin2.png",
    "coin3.png",
    // 56: pet run
    "petRun1.png",
    "petRun2.png",
    "petRun3.png",
    "petRun4.png",
    "petRun5.png",
    "petRun6.png",
    "petRun7.png",
    "petRun8.png",
    // 64: pet light
    "petLight1.png",
    "petLight2.png",
    "petLight3.png",
    "petLight4.png",
    "petLight5.png",
    // 69: map style 1
    "a_1.tmx",
    "a_2.tmx",
    "a_3.tmx",
    "a_4.tmx",
    "a_5.tmx",
    "a_6.tmx",
    "a_7.tmx",
    "a_8.tmx",
    "a_9.tmx",
    "a_10.tmx",
    "a_11.tmx",
    "a_12.tmx",
    "a_13.tmx",
    "a_14.tmx",
    "a_15.tmx",
    "a_16.tmx",
    "a_17.tmx",
    "a_18.tmx",
    "a_19.tmx",
    "a_20.tmx",
    "a_21.tmx",
    "a_22.tmx",
    // 91: runner run
    "run1.png",
    "run2.png",
    "run3.png",
    "run4.png",
    "run5.png",
    "run6.png",
    "run7.png",
    "run8.png",
    "run9.png",
    "run10.png",
    // 101: power sprite
    "power1.png",
    "power2.png",
    "power3.png",
    "power4.png",
    "power5.png",
    "power6.png",
    "power7.png",
    // 108: runner fly
    "fly1.png",
    "fly2.png",
    "fly3.png",
    // 111: first jump
    "jump_1.png",
    "jump_2.png",
    "jump_3.png",
    "jump_4.png",
    // 115: runner pictures and the power bar
    "load.png",
    "player_hurt.png",
    "power_bar.png",
    "power_progress.png",
    // 119: enemy type 1 attack
    "enemy_att1.png",
    "enemy_att2.png",
    "enemy_att3.png",
    "enemy_att4.png",
    "enemy_att5.png",
    "enemy_att6.png",
    "enemy_att7.png",
    // 126: tutorial pictures
    "teacher1.png",
    "teacher2.png",
    "teacher3.png",
    "teacher4.png",
    "teacher5.png",
    // 131: enemy type 2 attack
    "enemy2_att1.png",
    "enemy2_att2.png",
    "enemy2_att3.png",
    "enemy2_att4.png",
    "enemy2_att5.png",
    "enemy2_att6.png",
    "enemy2_att7.png",
    // 138: enemy type 3 attack
    "enemy3_att1.png",
    "enemy3_att2.png",
    "enemy3_att3.png",
    "enemy3_att4.png",
    "enemy3_att5.png",
    "enemy3_att6.png",
    "enemy3_att7.png",
    "enemy3_att8.png",
    // 146: second jump
    "jump_11.png",
    "jump_12.png",
    "jump_13.png",
    "jump_14.png",
    "jump_15.png",
    "jump_16.png",
    "jump_17.png",
    "jump_18.png",
    // 154: roots
    "root1.png",
    "root2.png",
    "root3.png",
    "root4.png",
    // 158: runner landing
    "playerLoad1.png",
    "playerLoad2.png",
    "playerLoad3.png",
    // 161: big load
    "bigLoad1.png",
    "bigLoad2.png",
    "bigLoad3.png",
    "bigLoad4.png",
    // 165: runner attack
    "att1.png",
    "att2.png",
    "att3.png",
    "att4.png",
    "att5.png",
    "att6.png",
    // 171: jump light
    "jump_light1.png",
    "jump_light2.png",
    "jump_light3.png",
    "jump_light4.png",
    "jump_light5.png",
    "jump_light6.png",
    "jump_light7.png",
    // 178: pick-up effect
    "eat1.png",
    "eat2.png",
    "eat3.png",
    "eat4.png",
    "eat5.png",
    "eat6.png",
    "eat7.png",
    "eat8.png",
    // 186: landing dust
    "load_1.png",
    "load_2.png",
    "load_3.png",
    "load_4.png",
    "load_5.png",
    // 191: stones
    "loadStone1.png",
    "loadStone2.png",
    "loadStone3.png",
    "loadStone4.png",
    "loadStone5.png",
    "loadStone6.png",
    "loadStone7.png",
    // 198: clouds
    "cloud1.png",
    "cloud2.png",
    "cloud3.png",
    // 201: enemy type 1 hit
    "enemy1_hurt1.png",
    "enemy1_hurt2.png",
    // 203: enemy type 2 hit
    "enemy2_hurt1.png",
    "enemy2_hurt2.png",
    // 205: enemy type 3 hit
    "enemy3_hurt1.png",
    "enemy3_hurt2.png",
    "enemy3_hurt3.png",
};

namespace {

// Compares the run constants with one another and with the table size; it reads no name. `next`
// holds the index where the coming run has to start: the item keys {0, 4} end at 4, where the
// backgrounds {4, 3} start, and those end at 7, where the numbered maps start. A gap and an
// overlap both break this chain.
constexpr bool runsFollowEachOther() {
    // The list has to stay in table order, and a new run belongs at its own place in it.
    // {kCatalogueLoad, 4} stands for the single entries 115 to 118, which have no run constant;
    // without it the chain would stop at 115 while the next run starts at 119.
    constexpr CatalogueRun runs[] = {
        kCatalogueItemKeys,     kCatalogueBackgrounds,  kCatalogueNumberedMaps, kCatalogueSMaps,
        kCatalogueCoins,        kCataloguePetRun,       kCataloguePetLight,     kCatalogueAMaps,
        kCatalogueRun,          kCataloguePower,        kCatalogueFly,          kCatalogueFirstJump,
        {kCatalogueLoad, 4},    kCatalogueEnemy1Attack, kCatalogueTeacher,      kCatalogueEnemy2Attack,
        kCatalogueEnemy3Attack, kCatalogueSecondJump,   kCatalogueRoot,         kCataloguePlayerLoad,
        kCatalogueBigLoad,      kCatalogueAttack,       kCatalogueJumpLight,    kCatalogueEat,
        kCatalogueLandingDust,  kCatalogueLoadStone,    kCatalogueCloud,        kCatalogueEnemy1Hurt,
        kCatalogueEnemy2Hurt,   kCatalogueEnemy3Hurt,
    };
    int next = 0;
    for (const CatalogueRun& run : runs) {
        // The length needs its own test: an empty run with the right start would leave `next`
        // unchanged and pass unnoticed.
        if (run.first != next || run.length <= 0) {
            return false;
        }
        next = run.end();
    }
    // The last run, {205, 3}, ends at 208, so growing it means raising the size constant too.
    return next == static_cast<int>(kResourceCatalogueSize);
}

// Too many names already fail to compile against the declared array size, but too few leave null
// pointers at the tail. Dropping one name anywhere moves the later ones down and leaves slot 207
// null, which this finds.
constexpr bool everyEntryIsSet() {
    for (const char* entry : ResourceCatalogue) {
        // Null is tested first because a string_view must not be built from a null pointer.
        if (entry == nullptr || std::string_view(entry).empty()) {
            return false;
        }
    }
    return true;
}

// The string_view parameter makes this compare characters; two plain pointers would compare
// addresses.
constexpr bool entryIs(int index, std::string_view name) {
    return ResourceCatalogue[index] == name;
}

static_assert(runsFollowEachOther(), "the catalogue's runs must cover the table without gaps");
static_assert(everyEntryIsSet(), "the catalogue must have exactly its 208 entries");
// The first and last entry of each run that other files count on.
static_assert(entryIs(kCatalogueBolus, "bolus") && entryIs(kCatalogueDefense, "defense"));
// Both ends are checked because one name lost here and one gained in a later run would still total
// 208. `end()` is one past the run, so the last map is at 7 + 25 - 1 = 31; with a map missing,
// that slot would hold "s_1.tmx".
static_assert(entryIs(kCatalogueNumberedMaps.first, "1.tmx") &&
              entryIs(kCatalogueNumberedMaps.end() - 1, "25.tmx"));
static_assert(entryIs(kCatalogueSMaps.first, "s_1.tmx") && entryIs(kCatalogueSMaps.end() - 1, "s_21.tmx"));
// The last of these is at 69 + 22 - 1 = 90.
static_assert(entryIs(kCatalogueAMaps.first, "a_1.tmx") && entryIs(kCatalogueAMaps.end() - 1, "a_22.tmx"));
// Slot 118 closes the block of single entries, so a shift in the runs between 91 and 114 shows up
// here.
static_assert(entryIs(kCataloguePowerProgress, "power_progress.png"));
// This index is a constant of its own, not derived from the size, so it has to move whenever the
// table's end does.
static_assert(entryIs(kCatalogueLastEntry, "enemy3_hurt3.png"));

} // namespace

} // namespace game
