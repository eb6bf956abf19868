/*
 * Adds the `hud` object to a dump, read from the menu layer that the play scene returns. writeHud
 * writes which boards and buttons show and leaves the result board to writeResultBoard, which
 * nests its own object inside.
 */
#include "game/app/script/script_dump_hud.h"

#include "game/app/script/json_writer.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/game_play_scene.h"

#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <filesystem>
#include <string>

namespace game {
namespace {

// The picture a sprite shows, by file name ("win.png"), wherever the resources were found.
std::string pictureName(const engine::Sprite* sprite) {
    // No sprite, or a sprite without a texture, gives an empty name, so `title` is then "" and not
    // null.
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return {};
    }
    return std::filesystem::path(sprite->getTexture()->getPath()).filename().string();
}

// Written whether or not the board shows, so `visible` tells if the other values are on screen.
// The board, its label and its next button must exist.
void writeResultBoard(JsonWriter& json, const GamePlayMenuLayer& hud) {
    json.key("resultBoard").beginObject();
    json.key("visible").value(hud.resultBoard->isVisible());
    json.key("x").value(hud.resultBoard->getPositionX());
    // The label goes out as text, just as it is drawn, so leading zeros are kept.
    json.key("label").value(hud.resultGoldLabel->getString());
    json.key("title").value(pictureName(hud.resultTitle));
    int starsVisible = 0;
    for (const engine::Sprite* star : hud.stars) {
        // Adds 1 for a star that exists and shows. A visible star, a hidden one and a null slot
        // together give 1.
        starsVisible += star != nullptr && star->isVisible() ? 1 : 0;
    }
    json.key("starsVisible").value(starsVisible);
    json.key("nextEnabled").value(hud.nextButton->isEnabled());
    json.key("bonusShown").value(hud.bonusShown);
    json.key("firstWinBonus").value(hud.firstWinBonus);
    json.key("runGold").value(hud.runGold);
    json.key("fireworksLive").value(hud.fireworksLive());
    json.key("fireworksLaunched").value(hud.fireworksLaunched());
    json.endObject();
}

} // namespace

void writeHud(JsonWriter& json, const GamePlayScene& play) {
    const GamePlayMenuLayer* hud = play.hud();
    // No HUD means no `hud` key, rather than an empty object.
    if (hud == nullptr) {
        return;
    }
    json.key("hud").beginObject();
    json.key("pauseBoardVisible").value(hud->pauseBoard->isVisible());
    json.key("hudMenuVisible").value(hud->hudMenu->isVisible());
    // This button may not exist, unlike the board and menu above; a missing one reads as not
    // visible.
    json.key("reliveButtonVisible").value(hud->reliveButton != nullptr && hud->reliveButton->isVisible());
    writeResultBoard(json, *hud);
    json.endObject();
}

} // namespace game
