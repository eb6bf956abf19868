#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/input_action.h"

namespace engine {

// One thing the player did, as the controller passes it on: an action pressed or let go, or a
// finger (or the mouse) in design points. Replays are lists of these with the frame each came
// before.
struct InputEvent {
    enum class Kind {
        ActionDown,
        ActionUp,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        // Every held touch and action was dropped (the app went to the background).
        CancelAll,
    };
    Kind kind = Kind::ActionDown;
    // ActionDown, ActionUp; the other kinds leave it at its first value.
    InputAction action = InputAction::Back;
    // The touch events: the touch's id and where it is, in design points (origin lower left).
    int touchId = 0;
    Vec2 point;

    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
