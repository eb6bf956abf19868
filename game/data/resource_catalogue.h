#pragma once

#include <cstddef>

namespace game {

// The one table of names the whole game shares: the item keys of the saved state, the background
// pictures, the three lists of map-segment files and the frame names of every animation. Code never
// spells these names itself; it takes an entry by index, or walks a run of consecutive entries from
// its first index. The table is defined once (resource_catalogue.cpp) so every file sees the same
// entries.
inline constexpr std::size_t kResourceCatalogueSize = 208;
extern const char* const ResourceCatalogue[kResourceCatalogueSize];

// A run of consecutive entries: a list of map segments or the frames of one animation, in order, so
// frame n (counted from 1) is entry first + n - 1.
struct CatalogueRun {
    int first;
    int length;

    constexpr int end() const { return first + length; }
    // Entry number n of the run, counted from 1 as frames are.
    const char* frame(int n) const { return ResourceCatalogue[first + n - 1]; }
    constexpr bool operator==(const CatalogueRun&) const = default;
};

// ---- single entries ----------------------------------------------------------------------------------
// The item keys: the first two are saved counts; "zhuge_tips" is only ever read and "diaochan" is
// never used as a key (the pet is the flag "isPetHava").
inline constexpr int kCatalogueBolus = 0;
inline constexpr int kCatalogueZhugeTips = 1;
inline constexpr int kCatalogueDefense = 2;
inline constexpr int kCatalogueDiaochan = 3;
inline constexpr int kCatalogueLoad = 115;
inline constexpr int kCataloguePlayerHurt = 116;
inline constexpr int kCataloguePowerBar = 117;
inline constexpr int kCataloguePowerProgress = 118;
inline constexpr int kCatalogueLastEntry = 207;

// ---- runs, in table order ----------------------------------------------------------------------------
inline constexpr CatalogueRun kCatalogueItemKeys{0, 4};
inline constexpr CatalogueRun kCatalogueBackgrounds{4, 3};
// "1.tmx" … "25.tmx": map style 2.
inline constexpr CatalogueRun kCatalogueNumberedMaps{7, 25};
// "s_1.tmx" … "s_21.tmx": map style 0.
inline constexpr CatalogueRun kCatalogueSMaps{32, 21};
inline constexpr CatalogueRun kCatalogueCoins{53, 3};
inline constexpr CatalogueRun kCataloguePetRun{56, 8};
inline constexpr CatalogueRun kCataloguePetLight{64, 5};
// "a_1.tmx" … "a_22.tmx": map style 1.
inline constexpr CatalogueRun kCatalogueAMaps{69, 22};
inline constexpr CatalogueRun kCatalogueRun{91, 10};
inline constexpr CatalogueRun kCataloguePower{101, 7};
inline constexpr CatalogueRun kCatalogueFly{108, 3};
inline constexpr CatalogueRun kCatalogueFirstJump{111, 4};
inline constexpr CatalogueRun kCatalogueEnemy1Attack{119, 7};
inline constexpr CatalogueRun kCatalogueTeacher{126, 5};
inline constexpr CatalogueRun kCatalogueEnemy2Attack{131, 7};
inline constexpr CatalogueRun kCatalogueEnemy3Attack{138, 8};
inline constexpr CatalogueRun kCatalogueSecondJump{146, 8};
inline constexpr CatalogueRun kCatalogueRoot{154, 4};
inline constexpr CatalogueRun kCataloguePlayerLoad{158, 3};
inline constexpr CatalogueRun kCatalogueBigLoad{161, 4};
inline constexpr CatalogueRun kCatalogueAttack{165, 6};
inline constexpr CatalogueRun kCatalogueJumpLight{171, 7};
inline constexpr CatalogueRun kCatalogueEat{178, 8};
inline constexpr CatalogueRun kCatalogueLandingDust{186, 5};
inline constexpr CatalogueRun kCatalogueLoadStone{191, 7};
inline constexpr CatalogueRun kCatalogueCloud{198, 3};
inline constexpr CatalogueRun kCatalogueEnemy1Hurt{201, 2};
inline constexpr CatalogueRun kCatalogueEnemy2Hurt{203, 2};
inline constexpr CatalogueRun kCatalogueEnemy3Hurt{205, 3};

// The map segments a run draws from, by map style, are chosen by segmentListForStyle
// (game/data/stage_tasks.h).

} // namespace game
