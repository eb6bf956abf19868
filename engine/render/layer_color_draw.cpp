#include "engine/render/renderer.h"
#include "engine/scene/layer.h"

namespace engine {

// A coloured layer covers its content size with its colour; its alpha is the node's opacity, so it
// fades like any other node.
void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) {
    renderer.fillRect(toWorld, Rect(Vec2(), getContentSize()), Color4B{red(), green(), blue(), 255},
                      displayedOpacity);
}

} // namespace engine
