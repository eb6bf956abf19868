#pragma once

#include "engine/base/geometry.h"

namespace engine {

// One finger (or the mouse, or a scripted tap) in design points, origin at the lower left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
};

} // namespace engine
