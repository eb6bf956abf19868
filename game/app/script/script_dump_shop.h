#pragma once

namespace game {

class JsonWriter;

// The front end's part of a dump: the game's date (`clock` sets it), then `shop` while the shop is
// the running scene and `sign` while the start scene with its sign-in board is.
void writeFrontEnd(JsonWriter& json);

} // namespace game
