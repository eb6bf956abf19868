#pragma once

#include "engine/scene/node.h"

namespace engine {

// The frame drawn around the item that has the menu focus, so a player on a keyboard or a gamepad
// sees where Enter or A will land. It is the Director's overlay: drawn over the scene, following
// the item wherever it moves, and nothing at all while no item has the focus.
class FocusHighlight : public Node {
public:
    static FocusHighlight* create();
    ~FocusHighlight() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

protected:
    FocusHighlight() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);
};

} // namespace engine
