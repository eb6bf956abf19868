/*
 * Adds the `front` object to a dump while a start scene with both its cover and its stage layer is
 * running. writeFrontIfRunning finds the scene and opens the object; writeCover and writeStage
 * then put their keys side by side in it, without objects of their own, so their key names must
 * not clash.
 */
#include "game/app/script/script_dump_front.h"

#include "game/app/script/json_writer.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_stage_layer.h"
#include "game/frontend/game_start_scene.h"

#include "engine/scene/director.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

namespace game {
namespace {

// The quit panel is tested first, so it is the one named if both flags are set.
const char* panelName(const GameCoverLayer& cover) {
    if (cover.quitPanelOpen) {
        return "quit";
    }
    return cover.versionPanelOpen ? "version" : "closed";
}

// Follows the cover's panel, buttons, marks and menu without null tests, so the cover must be
// fully built by now.
void writeCover(JsonWriter& json, const GameCoverLayer& cover) {
    json.key("panel").value(panelName(cover));
    json.key("panelY").value(cover.panel->getPositionY());
    json.key("settingsRotation").value(cover.settingsButton->getRotation());
    // One flag for two buttons: it is true only when music and sound can both be pressed.
    json.key("switchesEnabled").value(cover.musicButton->isEnabled() && cover.soundButton->isEnabled());
    json.key("musicOffVisible").value(cover.musicOffMark->isVisible());
    json.key("soundOffVisible").value(cover.soundOffMark->isVisible());
    json.key("mainMenuEnabled").value(cover.mainMenu->isEnabled());
    json.key("backKeyEnabled").value(cover.isKeypadEnabled());
}

void writeStage(JsonWriter& json, const GameStageLayer& stage) {
    json.key("stageLayerX").value(stage.getPositionX());
    json.key("markers").beginArray();
    for (int i = 0; i < stage.markerCount(); ++i) {
        // A marker is identified by its tag, in the order of the list.
        json.value(stage.taskMarkers[static_cast<std::size_t>(i)]->getTag());
    }
    json.endArray();
    json.key("newestMarker");
    // Zero or less means there is no newest marker and gives null; a newest task of 3 gives 3.
    if (stage.newestTask() > 0) {
        json.value(stage.newestTask());
    } else {
        json.null();
    }
    json.key("chosenTask").value(stage.chosenTask);
    json.key("taskBoard").beginObject();
    json.key("x").value(stage.taskBoard->getPositionX());
    json.key("y").value(stage.taskBoard->getPositionY());
    json.key("picture");
    if (stage.taskPicture().empty()) {
        json.null();
    } else {
        json.value(stage.taskPicture());
    }
    json.endObject();
}

} // namespace

void writeFrontIfRunning(JsonWriter& json) {
    auto* scene = dynamic_cast<GameStartScene*>(engine::Director::shared().getRunningScene());
    // The cast gives null for no scene or a scene of another class. The layers are tested as well,
    // so a start scene without one of them adds no `front` key at all.
    if (scene == nullptr || scene->coverLayer == nullptr || scene->stageLayer == nullptr) {
        return;
    }
    json.key("front").beginObject();
    writeCover(json, *scene->coverLayer);
    writeStage(json, *scene->stageLayer);
    json.endObject();
}

} // namespace game
