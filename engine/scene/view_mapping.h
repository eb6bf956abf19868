#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/director.h"

namespace engine {

// Where the design area lands on an output of some size.
struct ViewMapping {
    // Design points (origin bottom-left, y up) to output pixels (origin top-left, y down).
    AffineTransform designToOutput;
    // The part of the output the design area covers, in output pixels; the rest is bars.
    Rect shownArea;

    // Output pixels back to design points (a touch). Worked from the scale and the bars rather than
    // by inverting the matrix, so the edges of the window map exactly onto the edges of the area.
    Vec2 outputToDesign(Vec2 outputPixel, Size design) const;
};

// Exact fit stretches x by output width / design width and y by output height / design height;
// letterbox uses the smaller of the two for both and centres the area on whole pixels; integer rounds
// that factor down to a whole number.
ViewMapping mapDesignToOutput(Size design, Size output, FitPolicy policy);

} // namespace engine
