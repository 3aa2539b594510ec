// Tests of the polygon unit and the polygon clipper.
#include "graph/GraphClips.h"
#include "graph/GraphPoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

TEST(GraphPoly, AddKeepsTheBoundingBox)
{
    TPoly poly;
    EXPECT_EQ(poly.Add(3, -1), 0);
    EXPECT_EQ(poly.XMin, 3);
    EXPECT_EQ(poly.YMax, -1);
    EXPECT_EQ(poly.Add(-2, 4), 1);
    EXPECT_EQ(poly.Add(1, 1), 2);
    EXPECT_EQ(poly.Count(), 3);
    EXPECT_EQ(poly.XMin, -2);
    EXPECT_EQ(poly.XMax, 3);
    EXPECT_EQ(poly.YMin, -1);
    EXPECT_EQ(poly.YMax, 4);
    EXPECT_EQ(poly.GetX(2), -2); // 1-based
    poly.SetY(1, 100);
    EXPECT_EQ(poly.GetY(1), 100);
    EXPECT_EQ(poly.YMax, 4); // setters leave the box alone

    const TRealPoint points[] = {{1, 2}, {5, 6}};
    TPoly filled(2, points);
    EXPECT_EQ(filled.Count(), 2);
    EXPECT_EQ(filled.XMax, 5);
    EXPECT_EQ(filled.YMin, 2);
}

TEST(GraphPoly, Contains)
{
    TPoly square;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
        square.Add(x, y);
    TPoly diamond;
    for (auto [x, y] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {2.0, 1.0}, {1.0, 2.0}})
        diamond.Add(x, y);
    // A U shape open at the top: the notch between x 1 and 2 is outside.
    TPoly u;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {3.0, 3.0}, {2.0, 3.0}, {2.0, 1.0}, {1.0, 1.0},
                        {1.0, 3.0}, {0.0, 3.0}})
        u.Add(x, y);
    struct Case
    {
        const TPoly *poly;
        double x, y;
        bool inside;
    } cases[] = {
        {&square, 0.5, 0.5, true},
        {&square, 1.5, 0.5, false},
        {&square, 0.5, 0, true}, // the vertex (0, 0) on the ray counts once
        {&square, -0.5, 0.5, false},
        {&diamond, 3, 0, false},  // the ray touches the corner (1, 0): counted twice
        {&diamond, 1.5, 1, true}, // the ray passes through the corner (0, 1)
        {&diamond, 1, 1, true},
        {&diamond, 0.1, 0.1, false},
        {&u, 1.5, 2, false},
        {&u, 2.5, 2, true},
        {&u, 0.5, 2, true},
        {&u, 1.5, 0.5, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.poly->Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    EXPECT_FALSE(TPoly().Contains(0, 0));
}

TEST(GraphClips, SetWindowOrders)
{
    TClip clip;
    clip.SetWindow(10, 8, -2, 3);
    EXPECT_EQ(clip.ClipXMin, -2);
    EXPECT_EQ(clip.ClipXMax, 10);
    EXPECT_EQ(clip.ClipYMin, 3);
    EXPECT_EQ(clip.ClipYMax, 8);
}

TEST(GraphClips, InsideAndCrossingPerEdge)
{
    TClip clip;
    clip.SetWindow(0, 0, 10, 10);
    std::vector<TRealPoint> out;
    struct Case
    {
        int kind;
        TRealPoint onEdge, inside;
    } cases[] = {{1, {5, 0}, {5, 1}}, {2, {10, 5}, {9, 5}}, {3, {5, 10}, {5, 9}}, {4, {0, 5}, {1, 5}}};
    for (const Case &c : cases) {
        clip.ClipEdge(c.kind, {}, out); // selects the edge
        EXPECT_FALSE(clip.Inside(c.onEdge)) << c.kind; // strict
        EXPECT_TRUE(clip.Inside(c.inside)) << c.kind;
    }
    clip.ClipEdge(1, {}, out);
    TRealPoint p;
    ASSERT_TRUE(clip.EdgeCrossing({3, -1}, {3, 4}, p)); // vertical segment: x exact
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 0);
    ASSERT_TRUE(clip.EdgeCrossing({0, -1}, {2, 1}, p));
    EXPECT_DOUBLE_EQ(p.X, 1);
    EXPECT_TRUE(clip.EdgeCrossing({0, 0}, {2, 1}, p)); // an end on the line counts
    EXPECT_FALSE(clip.EdgeCrossing({0, 1}, {2, 3}, p)); // the line is met outside the segment
    EXPECT_FALSE(clip.EdgeCrossing({0, -1}, {5, -1}, p)); // parallel
    ASSERT_TRUE(clip.EdgeCrossing({20, -1}, {22, 1}, p)); // the edge's line, beyond the window
    EXPECT_DOUBLE_EQ(p.X, 21);
}

TEST(GraphClips, ClipPolygon)
{
    TClip clip;
    clip.SetWindow(0, 0, 10, 10);
    const std::vector<TRealPoint> square = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}};
    const std::vector<TRealPoint> clipped = clip.ClipPolygon(square);
    const std::vector<TRealPoint> expected = {{5, 0}, {5, 5}, {0, 5}, {0, 0}, {5, 0}};
    EXPECT_EQ(clipped, expected);

    const std::vector<TRealPoint> outside = {{20, 20}, {30, 20}, {30, 30}, {20, 20}};
    EXPECT_TRUE(clip.ClipPolygon(outside).empty());
    const std::vector<TRealPoint> inside = {{1, 1}, {9, 1}, {9, 9}, {1, 1}};
    EXPECT_EQ(clip.ClipPolygon(inside), inside);
    // A sliver that leaves fewer than three corners is none.
    EXPECT_TRUE(clip.ClipPolygon({{-5, 5}, {0, 5}, {-5, 5}}).empty());
    EXPECT_TRUE(clip.ClipPolygon({}).empty());
}

TEST(GraphClips, LargePolygonsClipWhole)
{
    // 5000 corners of a circle round the window's left edge: the right half
    // stays, more points than any fixed buffer of twice the count would hold
    // after the crossings are added.
    std::vector<TRealPoint> circle;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        circle.push_back({5 * std::cos(a), 5 + 4 * std::sin(a)});
    }
    circle.push_back(circle.front());
    TClip clip;
    clip.SetWindow(0, 0, 10, 10);
    const std::vector<TRealPoint> half = clip.ClipPolygon(circle);
    ASSERT_GT(half.size(), 2400u);
    EXPECT_EQ(half.front(), half.back());
    for (const TRealPoint &p : half)
        EXPECT_GE(p.X, 0);
}
