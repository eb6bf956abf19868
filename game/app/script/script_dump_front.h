#pragma once

namespace game {

class JsonWriter;

// The front end's part of a dump: `front` {panel, panelY, settingsRotation, switchesEnabled,
// musicOffVisible, soundOffVisible, mainMenuEnabled, backKeyEnabled, stageLayerX, markers,
// newestMarker, chosenTask, taskBoard {x, y, picture}}, written only while a start scene runs.
void writeFrontIfRunning(JsonWriter& json);

} // namespace game
