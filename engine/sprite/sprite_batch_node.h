#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/sprite/texture2d.h"

#include <string>

namespace engine {

// A parent for many sprites of one texture. Its children are drawn one after another with nothing
// of another texture between them, so the renderer sends them all in one call. A child that is not
// a sprite, or a sprite of another texture, is refused with a log line.
class SpriteBatchNode : public Node {
public:
    // The texture of the image file `imageName` (null when it cannot be loaded).
    static SpriteBatchNode* create(const std::string& imageName);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture_;
};

} // namespace engine
