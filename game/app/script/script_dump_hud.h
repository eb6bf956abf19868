#pragma once

namespace game {

class GamePlayScene;
class JsonWriter;

// The run's HUD as the dump's `hud` object: which of its boards and menus and whether the revival
// button show, and the result board's place, digits, title, stars, next button, gold and
// fireworks. Nothing when the play layer's scene has no HUD.
void writeHud(JsonWriter& json, const GamePlayScene& play);

} // namespace game
