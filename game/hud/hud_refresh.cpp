// The counters of the item buttons follow the store: any change, by any screen, shows at the next
// frame.

#include "game/hud/game_play_menu_layer.h"

#include "game/data/resource_catalogue.h"

#include "engine/ui/label_atlas.h"

#include <string>

namespace game {

void GamePlayMenuLayer::refreshItemCounts() {
    bolusLabel->setString(std::to_string(savedState.getInt(ResourceCatalogue[kCatalogueBolus], 0)));
    defenseLabel->setString(std::to_string(savedState.getInt(ResourceCatalogue[kCatalogueDefense], 0)));
}

} // namespace game
