#include "engine/scene/view_mapping.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Whole-number scaling: the largest whole factor that fits, centred with bars, and touches mapped
// back through the same bars; a window smaller than the design area still shows all of it.
TEST(IntegerFit, ScalesByWholeNumbersWithBars) {
    struct Case {
        Size output;
        Rect shown;
    };
    const Case cases[] = {
        {{1024, 768}, {112, 144, 800, 480}},  {{1600, 960}, {0, 0, 1600, 960}},
        {{1920, 1080}, {160, 60, 1600, 960}}, {{2500, 1500}, {50, 30, 2400, 1440}},
        {{400, 240}, {0, 0, 400, 240}},
    };
    for (const Case& c : cases) {
        ViewMapping mapping = mapDesignToOutput({800, 480}, c.output, FitPolicy::Integer);
        EXPECT_EQ(mapping.shownArea, c.shown) << c.output.width << "x" << c.output.height;
        Vec2 corner = mapping.outputToDesign(c.shown.origin, {800, 480});
        EXPECT_FLOAT_EQ(corner.x, 0);
        EXPECT_FLOAT_EQ(corner.y, 480) << "the shown area's top-left is the design area's";
    }
    EXPECT_EQ(mapDesignToOutput({800, 480}, {1920, 1080}, FitPolicy::Letterbox).shownArea,
              Rect(60, 0, 1800, 1080));
}

} // namespace
} // namespace engine
