#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

// ---- Layer ---------------------------------------------------------------------------------------

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    // A layer covers the screen, placed by its lower-left corner.
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::shared().getDesignSize());
    return true;
}

void Layer::onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}

void Layer::onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}

void Layer::onKeyBackClicked() {}

bool Layer::onKeyPressed(Key /*key*/) {
    return false;
}

// ---- LayerColor ----------------------------------------------------------------------------------
// (Its drawing lives with the renderer.)

LayerColor* LayerColor::create(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return createAutoreleased<LayerColor>(r, g, b, a);
}

bool LayerColor::init(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!Layer::init()) {
        return false;
    }
    r_ = r;
    g_ = g;
    b_ = b;
    setOpacity(a);
    return true;
}

} // namespace engine
