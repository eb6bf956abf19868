/*
 * Computes bounding rectangles and builds, chains and inverts affine transforms. Each function
 * returns a new value and leaves its operands alone, so there is no shared state and no required
 * order of calls.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // Clockwise on a y-up plane is a negative mathematical angle.
    double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    // For 90 degrees the cosine is 0 and the sine -1 (up to rounding), so the point (1, 0) lands
    // on (0, -1).
    auto cosine = static_cast<float>(std::cos(radians));
    auto sine = static_cast<float>(std::sin(radians));
    return {cosine, sine, -sine, cosine, 0, 0};
}

// After a rotation any corner may be the outermost, so all four are mapped and the upright box
// around them is returned.
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::after(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float determinant = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, has no inverse; identity avoids
    // the division by zero.
    if (determinant == 0) {
        return identity();
    }
    float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
