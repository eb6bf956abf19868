#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the Director shows. Its content size is the design size and its anchor the
// lower-left corner, so children are placed in design points.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
