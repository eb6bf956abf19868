/*
 * Scales and places the design area on an output, and maps output pixels back. Both directions use
 * the same scale and shown rectangle, so a touch lands on the point drawn under it.
 */
#include "engine/scene/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewMapping mapDesignToOutput(Size design, Size output, FitPolicy policy) {
    if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) {
        return {AffineTransform::identity(), Rect()};
    }
    float sx = output.width / design.width;
    float sy = output.height / design.height;
    float left = 0;
    float top = 0;
    if (policy == FitPolicy::Letterbox || policy == FitPolicy::Integer) {
        sx = sy = std::min(sx, sy);
        if (policy == FitPolicy::Integer && sx >= 1) {
            // A 480x320 design on 1000x700 has a smaller factor of 2.083, floored to 2, which
            // leaves bars of 20 and 30. Below 1 the fraction stays, since flooring would give 0.
            sx = sy = std::floor(sx);
        }
        // Whole-pixel bars keep the picture's pixels on the output's pixels.
        left = std::floor((output.width - design.width * sx) / 2);
        top = std::floor((output.height - design.height * sy) / 2);
    }
    ViewMapping mapping;
    // The negative y scale flips the axis: design y 0 lands on the area's bottom edge.
    mapping.designToOutput = {sx, 0, 0, -sy, left, top + design.height * sy};
    mapping.shownArea = Rect(left, top, design.width * sx, design.height * sy);
    return mapping;
}

Vec2 ViewMapping::outputToDesign(Vec2 outputPixel, Size design) const {
    const float sx = designToOutput.a;
    const float sy = -designToOutput.d;
    if (sx == 0 || sy == 0) {
        return Vec2();
    }
    return Vec2((outputPixel.x - shownArea.origin.x) / sx,
                design.height - (outputPixel.y - shownArea.origin.y) / sy);
}

} // namespace engine
