/*
 * Works out which part of a sprite's picture a percentage uncovers and draws just that part as
 * triangles. The shape is first built in fractions of the picture, by barFractions or
 * radialFractions; geometry then turns each corner into a position in the sprite's quad and a
 * texel, and draw hands the list to the renderer. Nothing is cached: each draw rebuilds the
 * triangles from the current percentage, midpoint, rate and direction. Those setters keep their
 * values in range, and the shape code relies on that.
 */
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

Vec2 clampUnit(Vec2 v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

void addTriangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void addRect(std::vector<Vec2>& out, Vec2 min, Vec2 max) {
    // The two triangles share the diagonal from the lower right to the upper left corner.
    addTriangle(out, {min.x, min.y}, {max.x, min.y}, {min.x, max.y});
    addTriangle(out, {min.x, max.y}, {max.x, min.y}, {max.x, max.y});
}

// The clockwise angle from straight up, seen from `centre`, in 0 … 2π.
double clockwiseAngle(Vec2 centre, Vec2 point) {
    // The arguments are x then y, the reverse of the usual order, which makes up the zero
    // direction and clockwise positive: a point straight to the right gives π/2.
    double angle =
        std::atan2(static_cast<double>(point.x - centre.x), static_cast<double>(point.y - centre.y));
    // Points left of the centre come out negative; a point straight to the left turns from -π/2
    // into 3π/2.
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

// Where a ray from `centre` (inside the unit square) at the clockwise angle `angle` from straight
// up leaves the square.
Vec2 edgeHit(Vec2 centre, double angle) {
    double dx = std::sin(angle);
    double dy = std::cos(angle);
    // Takes the nearer of the two sides the ray heads for. Sine and cosine are never both near
    // zero, so at least one branch replaces the infinity. From (0.5, 0.5) at π/2 only the right
    // side counts: t = 0.5 and the hit is (1, 0.5).
    double t = std::numeric_limits<double>::infinity();
    // The small threshold skips an axis the ray hardly moves along, where the division would give
    // a huge or meaningless distance; the cosine of π/2, for one, is not exactly 0 in floating
    // point.
    if (dx > 1e-9) {
        t = std::min(t, (1.0 - centre.x) / dx);
    } else if (dx < -1e-9) {
        t = std::min(t, -centre.x / dx);
    }
    if (dy > 1e-9) {
        t = std::min(t, (1.0 - centre.y) / dy);
    } else if (dy < -1e-9) {
        t = std::min(t, -centre.y / dy);
    }
    return clampUnit({static_cast<float>(centre.x + t * dx), static_cast<float>(centre.y + t * dy)});
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // The timer holds its own reference, since the sprite is not in its child list. Null is
    // accepted here, unlike in init; the timer then measures zero and draws nothing.
    sprite_.reset(sprite);
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN would slip past a clamp; it shows nothing.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = clampUnit(rate);
}

std::vector<Vec2> ProgressTimer::shownFractions() const {
    return type_ == ProgressTimerType::Bar ? barFractions() : radialFractions();
}

std::vector<Vec2> ProgressTimer::barFractions() const {
    float alpha = percentage_ / 100.0f;
    // Half the shown extent on each axis: an axis that does not change is always whole.
    Vec2 half((1.0f - barChangeRate_.x + alpha * barChangeRate_.x) * 0.5f,
              (1.0f - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f);
    // Midpoint (0, 0) with rate (1, 0) at 40 %: half is (0.2, 0.5), so the box starts as -0.2 …
    // 0.2 by -0.5 … 0.5. The shifts below move it to 0 … 0.4 by 0 … 1, a bar filled from the left.
    Vec2 min = midpoint_ - half;
    Vec2 max = midpoint_ + half;
    // Growing from a midpoint near an edge pushes the part inwards instead of cutting it off.
    if (min.x < 0) {
        max.x -= min.x;
        min.x = 0;
    }
    // The extent is at most 1 on each axis, so a shift away from one edge does not push the box
    // past the other, rounding aside; clampUnit takes care of the rounding.
    if (max.x > 1) {
        min.x -= max.x - 1;
        max.x = 1;
    }
    if (min.y < 0) {
        max.y -= min.y;
        min.y = 0;
    }
    if (max.y > 1) {
        min.y -= max.y - 1;
        max.y = 1;
    }
    std::vector<Vec2> out;
    if (max.x - min.x > 0 && max.y - min.y > 0) {
        addRect(out, clampUnit(min), clampUnit(max));
    }
    return out;
}

std::vector<Vec2> ProgressTimer::radialFractions() const {
    std::vector<Vec2> out;
    if (percentage_ <= 0) {
        return out;
    }
    if (percentage_ >= 100) {
        addRect(out, {0, 0}, {1, 1});
        return out;
    }
    // A counter-clockwise sweep is the clockwise one of the mirrored picture, mirrored back.
    Vec2 centre = reverse_ ? Vec2(1 - midpoint_.x, midpoint_.y) : midpoint_;
    double sweep = static_cast<double>(percentage_) / 100.0 * 2 * std::numbers::pi;
    // The rim is the outline of the sector, from twelve o'clock to the end of the sweep. At 25 %
    // round (0.5, 0.5) it is (0.5, 1), (1, 1), (1, 0.5), which makes two triangles with the
    // centre.
    std::vector<Vec2> rim{Vec2(centre.x, 1)};
    std::array<Vec2, 4> corners{Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    // The order depends on the midpoint: with the midpoint on the left edge, the corner (0, 1)
    // lies straight up at angle 0 and comes first instead of last.
    std::sort(corners.begin(), corners.end(),
              [&](Vec2 a, Vec2 b) { return clockwiseAngle(centre, a) < clockwiseAngle(centre, b); });
    for (Vec2 corner : corners) {
        // Strictly less, because a corner exactly at the end of the sweep is added by edgeHit
        // below.
        if (clockwiseAngle(centre, corner) < sweep) {
            rim.push_back(corner);
        }
    }
    rim.push_back(edgeHit(centre, sweep));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        addTriangle(out, centre, rim[i], rim[i + 1]);
    }
    if (reverse_) {
        for (Vec2& p : out) {
            p.x = 1 - p.x;
        }
    }
    return out;
}

Vec2 ProgressTimer::texelFor(Vec2 fraction) const {
    // Needs a sprite; geometry checks for one before it calls this.
    const Rect& r = sprite_->getTextureRect();
    // Flips are applied to the fraction, so the shown shape stays where it is and only the picture
    // inside it is mirrored.
    float fx = sprite_->isFlipX() ? 1 - fraction.x : fraction.x;
    float fy = sprite_->isFlipY() ? 1 - fraction.y : fraction.y;
    // The rect keeps the size of the upright picture, so a turned one spans its height along x and
    // its width along y. With origin (10, 20) and size 30 × 40, fraction (0.5, 1) gives (50, 35);
    // unturned it gives (25, 20).
    if (sprite_->isTextureRectRotated()) {
        // The picture lies turned 90° clockwise: its bottom edge runs down the footprint's left side.
        return {r.origin.x + fy * r.size.height, r.origin.y + fx * r.size.width};
    }
    // Fractions count upwards but texture rows count downwards, hence 1 - fy.
    return {r.origin.x + fx * r.size.width, r.origin.y + (1 - fy) * r.size.height};
}

std::vector<TexturedVertex> ProgressTimer::geometry() const {
    std::vector<TexturedVertex> out;
    if (!sprite_) {
        return out;
    }
    Rect quad = sprite_->quadRect();
    for (Vec2 f : shownFractions()) {
        Vec2 position(quad.origin.x + f.x * quad.size.width, quad.origin.y + f.y * quad.size.height);
        out.push_back({position, texelFor(f)});
    }
    return out;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) {
    if (!sprite_ || sprite_->getTexture() == nullptr) {
        return;
    }
    std::vector<TexturedVertex> vertices = geometry();
    if (vertices.empty()) {
        return;
    }
    // The sprite is not drawn as a node of its own, so its opacity and colour have to be brought
    // in here; a sprite opacity of 51 multiplies the timer's by 0.2.
    float opacity = displayedOpacity * static_cast<float>(sprite_->getOpacity()) / 255.0f;
    renderer.drawTriangles(sprite_->getTexture(), vertices, toWorld, opacity, sprite_->getColor());
}

} // namespace engine
