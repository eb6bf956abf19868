#include "game/data/stage_tasks.h"

#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"

#include <algorithm>

namespace game {

int offeredStageCount() {
    return std::max(1, SavedState::getInt(saved_keys::kTaskIndex, saved_defaults::kTaskIndex));
}

const StageTask& stageTaskFor(int stageIndex) {
    return StageTasks[static_cast<std::size_t>(std::clamp(stageIndex, 0, kStageTaskCount - 1))];
}

CatalogueRun segmentListForStyle(int mapStyle) {
    switch (mapStyle) {
    case 0:
        return kCatalogueSMaps;
    case 2:
        return kCatalogueNumberedMaps;
    default:
        return kCatalogueAMaps;
    }
}

namespace {

// Catalogue entries of the three background pictures.
constexpr int kBackgroundJpg = 4;  // "background.jpg"
constexpr int kBackground3Jpg = 5; // "background3.jpg"
constexpr int kBackground2Jpg = 6; // "background2.jpg"

} // namespace

BackgroundLook backgroundLookForStyle(int backgroundStyle) {
    // The widths are the distance between two tiles' left edges; a width below the picture's own
    // width makes neighbouring tiles overlap, a larger one leaves a seam.
    switch (backgroundStyle) {
    case 0:
        return {ResourceCatalogue[kBackground2Jpg], 720};
    case 2:
        return {ResourceCatalogue[kBackground3Jpg], 800};
    default:
        return {ResourceCatalogue[kBackgroundJpg], 717};
    }
}

} // namespace game
