/*
 * Small helpers for building sprites, one-shot effects, slides and frame animations. The two
 * animation builders collect frames by name, in order, and hand the list to the engine; slides are
 * told apart from a node's other actions by one shared tag.
 */
#include "game/core/node_helpers.h"

#include "engine/action/action.h"
#include "engine/action/action_instant.h"
#include "engine/action/sequence.h"
#include "engine/sprite/sprite_frame_cache.h"

#include <cstdio>
#include <vector>

namespace game {

engine::Sprite* spriteOrEmpty(const std::string& imageName) {
    if (engine::Sprite* sprite = engine::Sprite::create(imageName)) {
        return sprite;
    }
    return engine::Sprite::create();
}

void playOnceAndLeave(engine::Node* effect, engine::FiniteTimeAction* action) {
    // The removal is the sequence's last step, so it waits until the action has finished.
    effect->runAction(engine::Sequence::create({action, engine::RemoveSelf::create()}));
}

namespace {

// The tag of a node's slide; no other action of the game's nodes uses it.
constexpr int kSlideActionTag = 0x51de;

} // namespace

void slideReplacing(engine::Node* node, engine::Action* slide) {
    // The old slide is stopped before the new one takes the same tag; the node's other actions
    // keep running.
    if (node->getActionByTag(kSlideActionTag) != nullptr) {
        node->stopActionByTag(kSlideActionTag);
    }
    slide->setTag(kSlideActionTag);
    node->runAction(slide);
}

engine::Animation* animationOfRun(const engine::SpriteFrameCache& frames, CatalogueRun run, float delay) {
    std::vector<engine::SpriteFrame*> found;
    found.reserve(static_cast<std::size_t>(run.length));
    // Frames of a catalogue run are numbered from 1, not 0.
    for (int n = 1; n <= run.length; ++n) {
        found.push_back(frames.getSpriteFrameByName(run.frame(n)));
    }
    return engine::Animation::createWithSpriteFrames(found, delay);
}

engine::Animation* animationOfFormat(const engine::SpriteFrameCache& frames, const char* format, int first,
                                     int last, float delay) {
    std::vector<engine::SpriteFrame*> found;
    for (int n = first; n <= last; ++n) {
        // Holds names of up to 63 characters; snprintf cuts a longer one, and the lookup would
        // then use the cut name.
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        found.push_back(frames.getSpriteFrameByName(name));
    }
    return engine::Animation::createWithSpriteFrames(found, delay);
}

} // namespace game
