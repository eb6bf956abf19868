/*
 * Puts the decimal stage index, unpadded and unchecked, between fixed texts.
 */
#include "game/data/saved_keys.h"

namespace game {

std::string taskDoneKey(int stageIndex) {
    return "isTask" + std::to_string(stageIndex) + "Done";
}

} // namespace game
