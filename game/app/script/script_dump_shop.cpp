/*
 * Writes the date, shop and sign-in parts of a dump as keys of the object the caller has open.
 * writeFrontEnd picks the parts from the running scene: the shop is sought among its children,
 * while the sign-in layer is reached through the start scene itself. Shop amounts are read back
 * from the digit labels, so the dump tells what the player sees.
 */
#include "game/app/script/script_dump_shop.h"

#include "game/app/script/json_writer.h"
#include "game/core/game_clock.h"
#include "game/frontend/game_more_money_layer.h"
#include "game/frontend/game_shop_scene.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_start_scene.h"

#include "engine/scene/director.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace game {
namespace {

// What a digit label shows, as a number (0 for a label that shows none).
long long labelNumber(const engine::LabelAtlas* label) {
    if (label == nullptr) {
        return 0;
    }
    const std::string& text = label->getString();
    long long value = 0;
    // Text that does not begin with a number leaves value at 0; "12x" would give 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Returns the first direct child that is a shop, or null.
GameShopScene* runningShop(engine::Scene& scene) {
    for (engine::Node* child : scene.getChildren()) {
        if (auto* shop = dynamic_cast<GameShopScene*>(child)) {
            return shop;
        }
    }
    return nullptr;
}

void writeShop(JsonWriter& json, const GameShopScene& shop) {
    json.key("shop").beginObject();
    json.key("gold").value(labelNumber(shop.moneyLabel));
    json.key("counts").beginArray();
    for (const engine::LabelAtlas* label : shop.countLabels) {
        json.value(labelNumber(label));
    }
    json.endArray();
    // The mark may be missing, which counts as not owned.
    json.key("petOwned").value(shop.petOwnedMark != nullptr && shop.petOwnedMark->isVisible());
    json.key("busy").value(shop.isBusy());
    json.key("boxPanelVisible").value(shop.boxPanel->isVisible());
    json.key("prizeBoardVisible").value(shop.prizeBoard->isVisible());
    json.key("prize");
    // A negative lastPrize is written as null, so that prize 0 stays a real prize.
    if (shop.lastPrize < 0) {
        json.null();
    } else {
        json.value(shop.lastPrize);
    }
    json.key("menuEnabled").value(shop.shopMenu->isEnabled());
    json.key("goldStoreX").value(shop.goldStore->getPositionX());
    json.endObject();
}

void writeSign(JsonWriter& json, const GameSignLayer& sign) {
    json.key("sign").beginObject();
    json.key("shown").value(sign.boardShown);
    json.key("layerX").value(sign.getPositionX());
    json.key("today").value(sign.today);
    json.key("dayIndex").value(sign.dayIndex);
    json.key("highlightCell").value(sign.highlightCell());
    json.key("marks").beginArray();
    for (int cell : sign.markedCells()) {
        json.value(cell);
    }
    json.endArray();
    json.key("signEnabled").value(sign.signButton->isEnabled());
    json.endObject();
}

} // namespace

void writeFrontEnd(JsonWriter& json) {
    const LocalDate today = GameClock::shared().today();
    // "2024-01-05" takes 10 characters and the terminator; snprintf cuts anything longer than the
    // buffer holds.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    // Written before the scene is looked at, so a dump with no running scene still has its date.
    json.key("date").value(date);
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    if (const GameShopScene* shop = runningShop(*scene)) {
        writeShop(json, *shop);
    }
    // The scene itself must be the start scene, and its sign layer may not be there.
    if (const auto* start = dynamic_cast<GameStartScene*>(scene);
        start != nullptr && start->signLayer != nullptr) {
        writeSign(json, *start->signLayer);
    }
}

} // namespace game
