#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

#include <bit>
#include <cstdint>

namespace engine {

// Moves the target by `delta` over the duration.
//
// Moves stack: when something else moves the target in between two steps (another move running at
// the same time, game code setting the position), that change is kept and the move goes on from
// there. Left alone, the target ends exactly at start + delta.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(float seconds, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) final;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
    // The start as it was when the action began; start_ − initialStart_ is the outside drift.
    Vec2 initialStart_;
    // A move to a place lands on `destination_` exactly at the end rather than on start + delta,
    // which float rounding may put a hair away from it.
    bool landsOnDestination_ = false;
    Vec2 destination_;

private:
    // Compares bit for bit: one integer comparison instead of two float ones on every frame. The
    // two ways differ only for zeros of opposite sign, where the drift added is zero anyway, and
    // for NaN, where the position is lost either way.
    bool movedSinceLastStep(Vec2 current) const {
        return std::bit_cast<std::uint64_t>(current) != std::bit_cast<std::uint64_t>(previous_);
    }

    Vec2 previous_;
};

// Moves the target to `destination` over the duration; it ends exactly there unless something else
// moved it meanwhile (see MoveBy).
class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& destination);
    bool init(float seconds, const Vec2& destination);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // A move to a place has no reverse.
    MoveTo* reverse() const override;
};

} // namespace engine
