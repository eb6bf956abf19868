#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"

#include <vector>

namespace engine {

enum class ProgressTimerType {
    // A pie that grows clockwise from twelve o'clock round the midpoint (a cool-down sweep).
    Radial,
    // A rectangle that grows from the midpoint along the bar change rate (a power bar).
    Bar,
};

// Shows part of a sprite's picture by a percentage from 0 (nothing) to 100 (all of it).
//
// Bar: the midpoint is where the shown part grows from and the change rate says along which axes it
// grows (1 grows, 0 stays whole). Midpoint (0, 0) with rate (1, 0) is a horizontal bar that fills
// from its left end, and so empties toward its left end as the percentage falls; midpoint
// (0.5, 0.5) with rate (1, 1) grows from the centre outwards.
//
// Radial: the shown part is the sector that starts at twelve o'clock above the midpoint and sweeps
// clockwise (counter-clockwise when reversed) through percentage × 3.6 degrees.
//
// The timer draws the sprite itself (the sprite is not its child); its content size is the
// sprite's. Midpoints and rates are fractions of the picture, y up.
class ProgressTimer : public Node {
public:
    // Null when `sprite` is null.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);
    // The set-up of the base stays callable beside this one.
    using Node::init;

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0 … 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Clamped to 0 … 1 on each axis.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The shown part as a list of triangles (three corners each) in fractions of the picture
    // (0 … 1, y up). Empty at 0 %.
    std::vector<Vec2> shownFractions() const;
    // The same triangles in the timer's own points with the texture pixels they show.
    std::vector<TexturedVertex> geometry() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

protected:
    ProgressTimer() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

private:
    std::vector<Vec2> barFractions() const;
    std::vector<Vec2> radialFractions() const;
    Vec2 texelFor(Vec2 fraction) const;

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
