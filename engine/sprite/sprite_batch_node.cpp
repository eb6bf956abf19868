/*
 * Sets up a parent node tied to one texture and filters what may be added under it. Both makers
 * end in initWithTexture, which refuses a null texture, and addChild then compares each sprite's
 * texture with the one stored there. Textures are compared by pointer, so two objects with equal
 * pixels count as different.
 */
#include "engine/sprite/sprite_batch_node.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageName) {
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        log("SpriteBatchNode: texture is null");
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    // Set before any child can be added: the refusal message in addChild reads this texture's
    // path.
    texture_.reset(texture);
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // The cast gives null both for a null child and for a node that is no sprite. The test below
    // refuses only the second; a null child goes on to Node::addChild.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (child != nullptr && sprite == nullptr) {
        log("SpriteBatchNode::addChild: only sprites can be children of a batch node");
        return;
    }
    // An empty sprite is welcome: an animation will give it frames of this texture.
    if (sprite != nullptr && sprite->getTexture() != nullptr && sprite->getTexture() != texture_.get()) {
        logf("SpriteBatchNode::addChild: the sprite's texture '%s' is not the batch's '%s'",
             sprite->getTexture()->getPath().c_str(), texture_->getPath().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
