#include "game/play/runner_fall.h"

#include <algorithm>

namespace game {
namespace {

// A flying runner that touches a surface bounces off it with this upward speed; more makes the
// bounce higher.
constexpr float kFlightBounceSpeed = 3;

// The motion step works on whole points. A height outside these bounds is far off the screen
// whatever it is, so it is held to them before it becomes an int, whose range a float can leave.
constexpr float kLowestHeight = -1.0e6f;
constexpr float kHighestHeight = 1.0e6f;

} // namespace

int wholePoints(float height) {
    // NaN compares false both ways and is held to the lower bound.
    return static_cast<int>(height >= kLowestHeight ? std::min(height, kHighestHeight) : kLowestHeight);
}

// A rising runner passes through everything; a falling one lands on the first surface of the tile
// at its feet that it would reach this frame. The fraction of the old height is dropped.
Fall fallOneFrame(float height, float speed, const FeetTile& feet, const FallFlags& flags) {
    const int y = wholePoints(height);
    Fall fall;
    fall.y = height;
    fall.speed = speed;
    const auto moveFreely = [&] {
        fall.kind = Fall::Kind::Moved;
        fall.y = static_cast<float>(y) + speed;
        fall.speed = flags.flying ? static_cast<float>(speed - kFlightGravity) : speed - kGravity;
    };
    if (speed > 0 || feet.outside) {
        moveFreely();
    } else if (flags.reviving) {
        fall.kind = Fall::Kind::Held;
    } else if (flags.flying && static_cast<float>(y) < kLowestFlight) {
        fall.kind = Fall::Kind::Held;
        fall.speed = 0;
    } else if (flags.big && static_cast<float>(y) < kLowestFlight) {
        fall.kind = Fall::Kind::BigFloor;
        fall.y = kLowestFlight;
        fall.speed = 0;
    } else {
        // Where the feet would be after this frame's gravity.
        const int next = static_cast<int>(static_cast<float>(y) + (speed - 1));
        fall.kind = Fall::Kind::Moved;
        for (int layer = 0; layer < static_cast<int>(feet.surfaceHeights.size()); ++layer) {
            const int surfaceHeight = feet.surfaceHeights[static_cast<std::size_t>(layer)];
            if (surfaceHeight == kNoSurface) {
                continue;
            }
            const int surface = surfaceTop(feet.row, surfaceHeight);
            if (surface < next) {
                continue;
            }
            fall.layer = layer;
            if (flags.flying) {
                fall.kind = Fall::Kind::Bounced;
                fall.speed = kFlightBounceSpeed;
            } else {
                fall.kind = Fall::Kind::Landed;
                fall.y = static_cast<float>(surface);
                fall.speed = 0;
            }
            break;
        }
        if (fall.kind == Fall::Kind::Moved) {
            moveFreely();
        }
    }
    // The top of the screen is a ceiling for flights and wing beats.
    if (fall.y > kCeilingY) {
        fall.speed = kCeilingSpeed;
    }
    return fall;
}

} // namespace game
