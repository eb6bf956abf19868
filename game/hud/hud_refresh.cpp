// The counters of the item buttons follow the store: any change, by any screen, shows at the next
// frame.

#include "game/hud/game_play_menu_layer.h"

#include "game/data/item_counts.h"
#include "game/data/resource_catalogue.h"

#include "engine/ui/label_atlas.h"

#include <string>

namespace game {

void GamePlayMenuLayer::refreshItemCounts() {
    // A count below 0 is empty; the digit sheet has no minus sign.
    bolusLabel->setString(std::to_string(itemCount(ResourceCatalogue[kCatalogueBolus])));
    defenseLabel->setString(std::to_string(itemCount(ResourceCatalogue[kCatalogueDefense])));
}

} // namespace game
