#pragma once

#include "game/data/resource_catalogue.h"

#include "engine/sprite/animation.h"
#include "engine/sprite/sprite.h"

#include <string>

namespace engine {
class Action;
class FiniteTimeAction;
class SpriteFrameCache;
} // namespace engine

namespace game {

// The picture `imageName` as a sprite, or an empty sprite when the picture cannot be loaded (the
// texture cache has already said which file is missing). A missing picture then costs the player
// that picture only: every step that moves or hides the sprite goes on working.
engine::Sprite* spriteOrEmpty(const std::string& imageName);

// Runs the one-shot `action` on `effect`, which then removes itself from its parent: a finished
// effect (a flash, a cloud of dust, a thrown piece) never stays behind in its segment.
void playOnceAndLeave(engine::Node* effect, engine::FiniteTimeAction* action);

// Runs `slide` on `node` in place of the slide still under way, if any: two slides running together
// pull the node both ways, and the older one, ending last, would leave it where nobody wants it.
// Every slide of one node is given the same tag.
void slideReplacing(engine::Node* node, engine::Action* slide);

// A frame animation of consecutive catalogue entries, looked up by name in `frames`, each shown for
// `delay` seconds. Frames that are missing are left out by the engine, with a log line.
engine::Animation* animationOfRun(const engine::SpriteFrameCache& frames, CatalogueRun run, float delay);

// A frame animation of the frames named by `format` (one "%d") with first … last, in that order.
engine::Animation* animationOfFormat(const engine::SpriteFrameCache& frames, const char* format, int first,
                                     int last, float delay);

} // namespace game
