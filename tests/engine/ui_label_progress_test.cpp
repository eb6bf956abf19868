/*
 * Checks the numbers behind two widgets rather than their pixels: which cell of a picture a label
 * reads for each character, and which part of a picture a progress timer shows. The label tests
 * write a picture whose size fixes how many cells it holds, then compare rectangles. The timer
 * tests read one shape in two forms: triangles in fractions of a unit square with y up, and
 * vertices that pair points with texels whose y runs down. The last test steps progress actions by
 * hand at a fixed frame time, so the expected percentages follow from counting steps.
 */
#include "engine/sprite/sprite.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_actions.h"
#include "engine/ui/progress_timer.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using UiLabelTest = EngineTest;

TEST_F(UiLabelTest, EachCharacterTakesItsCellOfTheMap) {
    // The game's item-count strip: ten cells of 9 × 14, '0' first.
    writePng(folder(), "toolNum.png", 90, 14, {{255, 255, 255}});
    // A cell's index is the character minus the first one, here '0': '1' is cell 1 and starts at x
    // 9, '2' is cell 2 and starts at x 18. The quads depend only on the place in the string, 0 and
    // then 9.
    LabelAtlas* label = LabelAtlas::create("12", "toolNum.png", 9, 14, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(18, 14));
    std::vector<LabelAtlas::Glyph> glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].quad, Rect(0, 0, 9, 14));
    EXPECT_EQ(glyphs[0].textureRect, Rect(9, 0, 9, 14));
    EXPECT_EQ(glyphs[1].quad, Rect(9, 0, 9, 14));
    EXPECT_EQ(glyphs[1].textureRect, Rect(18, 0, 9, 14));

    label->setString("01342");
    EXPECT_EQ(label->getString(), "01342");
    EXPECT_EQ(label->getContentSize(), Size(45, 14));
    // The fifth character is '2' again, so it reads the same cell as before although it now stands
    // last.
    EXPECT_EQ(label->glyphs()[4].textureRect, Rect(18, 0, 9, 14));

    // An empty string takes the width to 0 but leaves the height at one cell.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 14));
    EXPECT_TRUE(label->glyphs().empty());
}

TEST_F(UiLabelTest, AMapOfSeveralRowsIsReadRowByRow) {
    // Five cells a row, two rows.
    writePng(folder(), "grid.png", 50, 40, {{255, 255, 255}});
    // No first character is passed, and the expected cells show that counting then starts at '0'.
    // With five columns, '4' is column 4 of row 0, while '9' gives 9 % 5 = 4 and 9 / 5 = 1, so it
    // reads x 40, y 20.
    LabelAtlas* label = LabelAtlas::create("49", "grid.png", 10, 20);
    ASSERT_NE(label, nullptr);
    std::vector<LabelAtlas::Glyph> glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].textureRect, Rect(40, 0, 10, 20));
    EXPECT_EQ(glyphs[1].textureRect, Rect(40, 20, 10, 20));
}

TEST_F(UiLabelTest, CharactersTheMapLacksLeaveBlankCells) {
    writePng(folder(), "toolNum.png", 90, 14, {{255, 255, 255}});
    // '-' comes before '0'; '9' is the tenth cell, which this map lacks.
    LabelAtlas* label = LabelAtlas::create("-19", "toolNum.png", 10, 14);
    // Cells of 10 make nine of the 90 pixels, '0' to '8'. The width still counts all three
    // characters, and the one glyph left keeps its place at x 10, so a blank never shifts its
    // neighbours.
    EXPECT_EQ(label->getContentSize(), Size(30, 14));
    std::vector<LabelAtlas::Glyph> glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].quad, Rect(10, 0, 10, 14));
}

TEST_F(UiLabelTest, AMissingMapGivesALabelThatDrawsNothing) {
    LabelAtlas* label = LabelAtlas::create("7", "noSuchNum.png", 9, 14);
    ASSERT_NE(label, nullptr);
    // The size comes from the cell size and the string length, so layout does not depend on the
    // picture being found.
    EXPECT_EQ(label->getContentSize(), Size(9, 14));
    EXPECT_TRUE(label->glyphs().empty());
}

// ---- progress timers -----------------------------------------------------------------------------

class UiProgressTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Width and height differ, so a mix-up of the two axes changes the numbers expected below.
        writePng(folder(), "bar.png", 100, 50, {{255, 255, 255}});
    }

    // Midpoint, change rate and percentage stay as create leaves them; the bar tests that look at
    // the shape set their own.
    ProgressTimer* makeTimer(ProgressTimerType type) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
        timer->setType(type);
        return timer;
    }
};

// The smallest rectangle round a set of points.
Rect boundsOf(const std::vector<Vec2>& points) {
    // Starts at the first point instead of an empty rectangle at the origin, which would pull (0,
    // 0) into the result. The list must not be empty, since at(0) throws then. Each point joins as
    // a rectangle without size, so unionWith has to count those too.
    Rect r(points.at(0), Size());
    for (Vec2 p : points) {
        r = r.unionWith(Rect(p, Size()));
    }
    return r;
}

// The area covered by a list of triangles (they never overlap).
double areaOf(const std::vector<Vec2>& triangles) {
    double area = 0;
    // Adding 2 to i, rather than taking 2 from the size, keeps the unsigned sum from wrapping on
    // an empty list, which gives area 0.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Half the cross product of two sides. The absolute value makes the winding order
        // irrelevant: (0,0), (1,0), (0,1) gives 0.5 either way round.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return area;
}

TEST_F(UiProgressTest, ABarFromTheLeftShowsTheLeftPartOfThePicture) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Bar);
    // The midpoint is the spot that stays put while the bar grows, here the left edge. A change
    // rate of 0 in y keeps the full height at any percentage above zero.
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    EXPECT_EQ(timer->getContentSize(), Size(100, 50));

    timer->setPercentage(0);
    EXPECT_TRUE(timer->shownFractions().empty());

    timer->setPercentage(37);
    std::vector<TexturedVertex> vertices = timer->geometry();
    // One rectangle as two separate triangles, without shared vertices.
    ASSERT_EQ(vertices.size(), 6u);
    std::vector<Vec2> positions, texels;
    for (const TexturedVertex& v : vertices) {
        positions.push_back(v.position);
        texels.push_back(v.texel);
    }
    Rect shown = boundsOf(positions);
    EXPECT_NEAR(shown.minX(), 0, 1e-4);
    EXPECT_NEAR(shown.maxX(), 37, 1e-4);
    EXPECT_NEAR(shown.minY(), 0, 1e-4);
    EXPECT_NEAR(shown.maxY(), 50, 1e-4);
    // The texture is read with y down: the same left 37 pixels, the whole height.
    Rect read = boundsOf(texels);
    EXPECT_NEAR(read.minX(), 0, 1e-4);
    EXPECT_NEAR(read.maxX(), 37, 1e-4);
    EXPECT_NEAR(read.size.height, 50, 1e-4);
    // In fractions the shape is 0.37 wide and 1 high, so its area equals the percentage.
    EXPECT_NEAR(areaOf(timer->shownFractions()), 0.37, 1e-5);

    timer->setPercentage(100);
    EXPECT_NEAR(areaOf(timer->shownFractions()), 1.0, 1e-6);
    EXPECT_EQ(boundsOf(timer->shownFractions()), Rect(0, 0, 1, 1));
}

TEST_F(UiProgressTest, ABarFromTheCentreGrowsBothWays) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Bar);
    timer->setMidpoint({0.5f, 0.5f});
    timer->setBarChangeRate({1, 1});
    timer->setPercentage(50);
    // Both sides shrink to half around the centre: 0.5 - 0.25 = 0.25 and 0.5 + 0.25 = 0.75. With
    // both axes changing, 50 % therefore shows only a quarter of the area.
    Rect shown = boundsOf(timer->shownFractions());
    EXPECT_NEAR(shown.minX(), 0.25, 1e-6);
    EXPECT_NEAR(shown.maxY(), 0.75, 1e-6);
}

TEST_F(UiProgressTest, TheRadialSweepGoesClockwiseFromTwelveOClock) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Radial);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));

    timer->setPercentage(0);
    EXPECT_TRUE(timer->shownFractions().empty());

    // 37 % is 133.2°: from the top centre past the top-right corner, down the right edge to just
    // above the bottom-right corner.
    timer->setPercentage(37);
    // Two triangles, each beginning at the centre: one from the top centre to the corner, one from
    // that corner to the end of the sweep. The corner is thus listed twice, as fan[2] and fan[4].
    std::vector<Vec2> fan = timer->shownFractions();
    ASSERT_EQ(fan.size(), 6u);
    EXPECT_EQ(fan[0], Vec2(0.5f, 0.5f));
    EXPECT_EQ(fan[1], Vec2(0.5f, 1));
    EXPECT_EQ(fan[2], Vec2(1, 1));
    EXPECT_EQ(fan[4], Vec2(1, 1));
    double angle = 0.37 * 2 * M_PI;
    EXPECT_NEAR(fan[5].x, 1, 1e-6);
    // The ray leaves the centre along (sin, cos) of the clockwise angle. It meets the right edge
    // after 0.5 in x, so y changes by 0.5 · cos / sin, about -0.47 here.
    EXPECT_NEAR(fan[5].y, 0.5 + 0.5 * std::cos(angle) / std::sin(angle), 1e-5);
    EXPECT_NEAR(fan[5].y, 0.0305, 1e-3);
    // Area of the sector cut from the square: the top-right quarter plus the triangle below it.
    EXPECT_NEAR(areaOf(fan), 0.25 + 0.5 * 0.5 * (0.5 - fan[5].y), 1e-5);
    // In points, the 100 × 50 picture.
    std::vector<TexturedVertex> vertices = timer->geometry();
    // Vertex 2 is the top-right corner (1, 1): the full 100 and 50 in points, but texel y 0,
    // because the texture's top row is 0.
    EXPECT_NEAR(vertices[2].position.x, 100, 1e-4);
    EXPECT_NEAR(vertices[2].position.y, 50, 1e-4);
    EXPECT_NEAR(vertices[2].texel.x, 100, 1e-4);
    EXPECT_NEAR(vertices[2].texel.y, 0, 1e-4);

    timer->setPercentage(100);
    EXPECT_NEAR(areaOf(timer->shownFractions()), 1.0, 1e-6);
}

TEST_F(UiProgressTest, TheSweepCoversItsShareOfTheSquareAtEveryQuarter) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Radial);
    // 12.5 and 87.5 end exactly on a corner, where the sweep passes from one edge to the next; the
    // others end in the middle of an edge.
    for (float p : {12.5f, 25.0f, 50.0f, 75.0f, 87.5f}) {
        timer->setPercentage(p);
        SCOPED_TRACE(p);
        // From the centre of a square each eighth of a turn covers an eighth of the area.
        EXPECT_NEAR(areaOf(timer->shownFractions()), p / 100.0, 1e-5);
    }
    timer->setPercentage(25);
    EXPECT_EQ(boundsOf(timer->shownFractions()), Rect(0.5f, 0.5f, 0.5f, 0.5f));
    timer->setReverseDirection(true);
    // Turning the direction takes effect without setting the percentage again: the quarter right
    // of twelve o'clock becomes its mirror image on the left.
    EXPECT_EQ(boundsOf(timer->shownFractions()), Rect(0, 0.5f, 0.5f, 0.5f));
}

TEST_F(UiProgressTest, PercentagesAreKeptBetweenZeroAndAHundred) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Bar);
    timer->setPercentage(-0.5f);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setPercentage(250);
    EXPECT_EQ(timer->getPercentage(), 100);
    // NaN fails every ordered comparison, so limits tested with < and > alone would let it
    // through.
    timer->setPercentage(std::nanf(""));
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(UiProgressTest, TheProgressActionMovesThePercentageEvenly) {
    ProgressTimer* timer = makeTimer(ProgressTimerType::Radial);
    // The attack cool-down: from 100 down to 0 in half a second.
    ProgressFromTo* cooldown = ProgressFromTo::create(0.5f, 100, 0);
    // The test steps the action itself instead of running it on a node, so it holds its own
    // reference until the release below.
    cooldown->retain();
    cooldown->startWithTarget(timer);
    struct Frame {
        int steps; // steps so far (the first shows the start)
        float percentage;
    };
    int stepped = 0;
    // The step count carries over from case to case. As the first step adds no time, step 16
    // stands at 15/60 = 0.25 s, half of the run, and step 31 at the full 0.5 s.
    for (Frame f : {Frame{1, 100}, Frame{16, 50}, Frame{31, 0}}) {
        for (; stepped < f.steps; ++stepped) {
            cooldown->step(1.0f / 60);
        }
        EXPECT_NEAR(timer->getPercentage(), f.percentage, 1e-3) << f.steps;
    }
    EXPECT_TRUE(cooldown->isDone());
    cooldown->stop();
    cooldown->release();

    // ProgressTo starts from what the timer shows.
    timer->setPercentage(40);
    ProgressTo* fill = ProgressTo::create(1.0f, 90);
    fill->retain();
    fill->startWithTarget(timer);
    fill->step(1.0f / 60);
    EXPECT_NEAR(timer->getPercentage(), 40, 1e-3);
    // Thirty steps after the first make 0.5 s of 1 s: 40 + (90 - 40) / 2 = 65.
    for (int i = 0; i < 30; ++i) {
        fill->step(1.0f / 60);
    }
    EXPECT_NEAR(timer->getPercentage(), 65, 1e-3);
    fill->stop();
    fill->release();

    ProgressFromTo* back = ProgressFromTo::create(0.5f, 100, 0)->reverse();
    EXPECT_EQ(back->getFrom(), 0);
    EXPECT_EQ(back->getTo(), 100);
}

} // namespace
} // namespace engine::test
