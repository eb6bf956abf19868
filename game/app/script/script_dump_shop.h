#pragma once

namespace game {

class JsonWriter;

// The front end's part of a dump: `shop` while the shop is the running scene, `sign` while the
// start scene with its sign-in board is. Writes nothing otherwise.
void writeFrontEnd(JsonWriter& json);

} // namespace game
