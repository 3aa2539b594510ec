// Tests of the graph's world-to-pixel transforms, world windows and screen angles.
#include "GraphTestLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// 400 pixels wide (50 to 450) and 300 high (20 to 320).
constexpr TRect Plot{50, 20, 450, 320};
constexpr int32_t Limit = 134217728; // 2^27

} // namespace

TEST(GraphTransforms, PixelsOfLinearLogInvertedAndSecondaryAxes)
{
    TGraph graph(nullptr, nullptr);
    // The primary world 0..10 gives 40 pixels a unit in x and 30 in y, with y growing upwards from
    // 320.
    SetTransform(graph, Plot, {0, 0, 10, 10});
    // x2 runs from 100 at pixel 50 down to 0 at 450, which is 4 pixels a unit. y2 runs from -1 to
    // 1, so 0 falls midway at 170.
    SetTransform(graph, Plot, {100, -1, 0, 1}, true); // secondary x inverted (held larger first)
    TTestSeries secondary(&graph, 2);
    secondary.SetUsesX2(true);
    secondary.SetUsesY2(true);

    enum Axis { X, Y, X2, Y2, CurX, CurY };
    struct Case
    {
        const char *what;
        Axis axis;
        bool log;
        double value;
        int32_t pixel;
    } cases[] = {
        {"x min", X, false, 0, 50},
        {"x max", X, false, 10, 450},
        {"y min at the bottom", Y, false, 0, 320},
        {"y max at the top", Y, false, 10, 20},
        {"x2 inverted: the larger value on the left", X2, false, 100, 50},
        {"x2 inverted, smaller on the right", X2, false, 0, 450},
        {"y2", Y2, false, 0, 170},
        {"current layer on the secondary axes", CurX, false, 25, 350},
        {"current layer on y2", CurY, false, 1, 20},
    };
    for (const Case &c : cases) {
        // A TLayerAxes is built only for the Cur cases. While it lives, XToScreen and YToScreen
        // use the layer's secondary transforms. Each iteration destroys it, which returns the
        // primary ones.
        std::optional<TLayerAxes> axes;
        if (c.axis == CurX || c.axis == CurY)
            axes.emplace(graph, secondary);
        int32_t px = 0;
        switch (c.axis) {
        case X: px = graph.XToScreen(c.value); break;
        case Y: px = graph.YToScreen(c.value); break;
        case X2: px = graph.X2ToScreen(c.value); break;
        case Y2: px = graph.Y2ToScreen(c.value); break;
        // 25 on the inverted x2 gives 450 - 25 * 4 = 350.
        case CurX: px = graph.XToScreen(c.value); break;
        case CurY: px = graph.YToScreen(c.value); break;
        }
        EXPECT_EQ(px, c.pixel) << c.what;
    }
    // Primary transforms again: (250 - 50) / 40 = 5 in x, and 170 lies midway up 0..10 in y.
    EXPECT_EQ(graph.ScreenToX(250), 5);
    EXPECT_EQ(graph.ScreenToY(170), 5);
    EXPECT_DOUBLE_EQ(graph.ScreenToX2(250), 50);
    TLayerAxes onSecondary(graph, secondary);
    // Only while onSecondary lives does the plain ScreenToX answer in x2 units: 250 is midway,
    // giving 50.
    EXPECT_DOUBLE_EQ(graph.ScreenToX(250), 50);
}

TEST(GraphTransforms, LogarithmicAxes)
{
    TGraph graph(nullptr, nullptr);
    SetTransform(graph, Plot, {0, 0, 2, 2}); // 1 to 100 in decades
    graph.XAxis->Log = true;
    graph.YAxis->Log = true;
    // Each decade takes 200 pixels, so log10(10) = 1 maps to 50 + 200 = 250.
    EXPECT_EQ(graph.XToScreen(10), 250);
    EXPECT_EQ(graph.XToScreen(100), 450);
    EXPECT_EQ(graph.YToScreen(10), 170);
    // 0 and negative values are taken as the smallest logarithm, 1e-10.
    EXPECT_EQ(graph.XToScreen(0), 50 - 2000);
    EXPECT_EQ(graph.XToScreen(-5), 50 - 2000);
    EXPECT_EQ(graph.SafeLog10(1e-10), -10); // powers of ten are whole
    EXPECT_EQ(graph.SafeLog10(1000), 3);
    EXPECT_EQ(graph.SafeLog10(-1), -10);
    EXPECT_NEAR(graph.SafeLog10(2), 0.30103, 1e-5);
    graph.MinimumLogValue = 1e-3;
    // MinimumLogValue sets the floor, so 0 is taken as 1e-3 and gives -3.
    EXPECT_EQ(graph.SafeLog10(0), -3);
    // The inverse answers in decades; callers raise 10 to it.
    EXPECT_DOUBLE_EQ(graph.ScreenToX(250), 1);
}

TEST(GraphTransforms, RoundingSaturationAndNaN)
{
    TGraph graph(nullptr, nullptr);
    // 12.5 pixels a unit in x from 0; a window without height in y.
    SetTransform(graph, {0, 0, 125, 1}, {0, -1, 10, -1});
    // 1 unit is 12.5 pixels, which rounds to 12. 3 units is 37.5, which rounds to 38. -1 unit
    // gives -12.
    EXPECT_EQ(graph.XToScreen(1), 12); // ties to even
    EXPECT_EQ(graph.XToScreen(3), 38);
    EXPECT_EQ(graph.XToScreen(-1), -12);
    // Pixels saturate at ±Limit instead of overflowing, and NaN goes to the negative end.
    EXPECT_EQ(graph.XToScreen(1e300), Limit);
    EXPECT_EQ(graph.XToScreen(-1e300), -Limit);
    EXPECT_EQ(graph.XToScreen(std::numeric_limits<double>::infinity()), Limit);
    EXPECT_EQ(graph.XToScreen(std::numeric_limits<double>::quiet_NaN()), -Limit);
    EXPECT_EQ(graph.YToScreen(-std::numeric_limits<double>::infinity()), -Limit); // inf - inf
    // Differences of saturated pixels stay within 32 bits.
    const int64_t span = int64_t(graph.XToScreen(1e300)) - graph.XToScreen(-1e300);
    // The span is 2 * 2^27 = 2^28, far below INT32_MAX.
    EXPECT_LT(span, int64_t(INT32_MAX));
}

TEST(GraphTransforms, WorldWindows)
{
    TGraph graph(nullptr, nullptr);
    graph.World = {10, 5, 0, 8}; // x inverted, held larger first
    graph.World2 = {-1, 3, 4, -3};
    TRealRect r;
    // GetRawWorld returns the window exactly as stored. GetWorld returns it ordered, smaller x
    // first.
    graph.GetRawWorld(r);
    EXPECT_EQ(r, (TRealRect{10, 5, 0, 8}));
    graph.GetWorld(r);
    EXPECT_EQ(r, (TRealRect{0, 5, 10, 8}));

    TTestSeries onY2(&graph, 2);
    onY2.SetUsesY2(true);
    graph.SetCurrentLayer(&onY2);
    graph.GetWorld(r);
    // A current layer on Y2 alone takes y from World2, ordered to -3..3, and keeps x from World.
    EXPECT_EQ(r, (TRealRect{0, -3, 10, 3}));

    graph.YAxis2->Log = true;
    graph.GetRealWorld(r);
    EXPECT_EQ(r.X1, 0);
    EXPECT_EQ(r.X2, 10);
    // With YAxis2 logarithmic, GetRealWorld raises 10 to the y limits: 10^-3 and 10^3.
    EXPECT_NEAR(r.Y1, 1e-3, 1e-18);
    EXPECT_NEAR(r.Y2, 1e3, 1e-9);

    graph.SetWorld({1, 2, 3, 4});
    EXPECT_EQ(graph.World, (TRealRect{1, 2, 3, 4}));
}

TEST(GraphTransforms, WorldToScreenRectIsOrdered)
{
    TGraph graph(nullptr, nullptr);
    SetTransform(graph, Plot, {0, 0, 10, 10});
    TRect rect;
    graph.WorldToScreenRect({2, 8, 4, 1}, rect); // y1 > y2
    // x 2 and 4 map to 50 + 80 = 130 and 50 + 160 = 210. y 8 and 1 map to 320 - 240 = 80 and 320 -
    // 30 = 290. The rectangle comes out ordered whichever corners are given.
    EXPECT_EQ(rect, (TRect{130, 80, 210, 290}));
    graph.WorldToScreenRect({4, 1, 2, 8}, rect);
    EXPECT_EQ(rect, (TRect{130, 80, 210, 290}));
}

TEST(GraphTransforms, SegmentIntersection)
{
    TRealPoint p;
    ASSERT_TRUE(TGraph::SegmentIntersection({0, 0}, {4, 4}, {0, 4}, {4, 0}, p));
    EXPECT_EQ(p, (TRealPoint{2, 2}));
    ASSERT_TRUE(TGraph::SegmentIntersection({0, 0}, {4, 0}, {4, -1}, {4, 1}, p)); // touching an end
    EXPECT_EQ(p, (TRealPoint{4, 0}));
    EXPECT_FALSE(TGraph::SegmentIntersection({0, 0}, {4, 0}, {0, 1}, {4, 1}, p)); // parallel
    // The two lines meet at (1.5, 1.5), which lies past the end (1, 1) of the first segment.
    EXPECT_FALSE(TGraph::SegmentIntersection({0, 0}, {1, 1}, {3, 0}, {2, 1}, p)); // lines meet beyond
}

TEST(GraphTransforms, ScreenAngle)
{
    TGraph graph(nullptr, nullptr);
    SetTransform(graph, {0, 0, 400, 400}, {0, 0, 10, 10});
    // With the same scale on both axes, angles pass through unchanged.
    EXPECT_EQ(graph.ScreenAngle(90), 90);
    EXPECT_EQ(graph.ScreenAngle(0), 0);
    EXPECT_EQ(graph.ScreenAngle(45), 45);
    EXPECT_EQ(graph.ScreenAngle(-45), -45);
    EXPECT_EQ(graph.ScreenAngle(180), 180);
    // Twice as wide as high in world units, square in pixels.
    SetTransform(graph, {0, 0, 400, 400}, {0, 0, 20, 10});
    // 20 pixels a unit in x and 40 in y turn the direction (1, 1) into (20, 40) pixels, and
    // atan(2) = 63.4 rounds to 63.
    EXPECT_EQ(graph.ScreenAngle(45), 63);
    EXPECT_EQ(graph.ScreenAngle(90), 90);
    // The secondary window of a layer on the secondary axes.
    SetTransform(graph, {0, 0, 400, 400}, {0, 0, 10, 20}, true);
    TTestSeries secondary(&graph, 2);
    secondary.SetUsesX2(true);
    secondary.SetUsesY2(true);
    graph.SetCurrentLayer(&secondary);
    // The secondary window gives 40 pixels a unit in x and 20 in y, so (40, 20) gives atan(0.5) =
    // 26.6, which rounds to 27.
    EXPECT_EQ(graph.ScreenAngle(45), 27);
    graph.SetCurrentLayer(nullptr);
    // Arithmetic that fails answers 0.
    EXPECT_EQ(graph.ScreenAngle(std::numeric_limits<double>::quiet_NaN()), 0);
    SetTransform(graph, {0, 0, 400, 400}, {0, 0, 4e-298, 10}); // 1e300 pixels a unit
    EXPECT_EQ(graph.ScreenAngle(30), 0); // beyond the 32-bit range
    SetTransform(graph, {0, 0, 400, 400}, {0, 0, 0, 10}); // a window without width
    EXPECT_EQ(graph.ScreenAngle(30), 0);
}
