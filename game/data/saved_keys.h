#pragma once

#include <string>

namespace game {

// Every key the game saves or reads, spelled once. The item counts ("bolus", "defense") are not here:
// they are entries 0 and 2 of the resource catalogue and are read through it.
namespace saved_keys {

// Whether the first-play defaults are still to be written (default true).
inline constexpr const char* kFirstPlay = "firstPlay";
// The player's gold (default 500 at every read).
inline constexpr const char* kMoneyCount = "moneyCount";
// Whether the pet companion is owned (default false). The odd spelling is the key on disk.
inline constexpr const char* kIsPetHava = "isPetHava";
// Music and effect switches (default true); written at every launch.
inline constexpr const char* kIsMusicOn = "isMusicOn";
inline constexpr const char* kIsSoundOn = "isSoundOn";
// How many stages the stage selection offers, counted from 1 (default 1).
inline constexpr const char* kTaskIndex = "taskIndex";
// Whether the jump tutorial is still to be shown (default true).
inline constexpr const char* kIsGuide = "isGuide";
// Whether the lottery box has never been opened (default true).
inline constexpr const char* kIsFirstBox = "isFirstBox";
// Day of the year of the last sign-in, and the place of the next one in the reward row (default 0).
inline constexpr const char* kPreDay = "preDay";
inline constexpr const char* kKeepDay = "keepDay";
// Whether a revival may not be offered yet (default true): read by the end-of-run check, cleared by
// the result board of the save's first run that ends by losing its last life.
inline constexpr const char* kIsFirstRelive = "isFirstRelive";

} // namespace saved_keys

// The defaults the reads name. Every read passes its default itself; these only keep the numbers
// that several screens share in one place.
namespace saved_defaults {

// Gold the player starts with, and the default of every read of "moneyCount".
inline constexpr int kMoneyCount = 500;
// Power pills and shields given at the first launch.
inline constexpr int kFirstPlayBolus = 1;
inline constexpr int kFirstPlayDefense = 1;
// Stages offered before any is won.
inline constexpr int kTaskIndex = 1;

} // namespace saved_defaults

// "isTask4Done" for stage index 4: whether that stage has been won before (stage indexes count
// from 0).
std::string taskDoneKey(int stageIndex);

} // namespace game
