// Tests of the contour layer: tracing, joining, levels, interpolation and level editing.
#include "graph/Graph.h"
#include "graph/GraphContours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// Holds the three inputs a TContour takes: node X coordinates, node Y coordinates and Z values
// indexed by (column, row). All start empty and are sized by makeGrid.
struct Grid
{
    GraphMatrix::TVector X{0};
    GraphMatrix::TVector Y{0};
    GraphMatrix::TMatrix Z{0, 0};
};

// Builds a grid whose Z at node (i + 1, j + 1) is value(i, j), so the callback sees 0-based
// indices while the vectors and matrix are written 1-based. For example, planeGrid passes i - 1,
// giving Z = -1, 0 and 1 in columns 1, 2 and 3.
Grid makeGrid(const std::vector<double> &xs, const std::vector<double> &ys,
              const std::function<double(int, int)> &value)
{
    Grid g;
    // Sizes are set before any SetValue, and the matrix is xs.size() columns by ys.size() rows.
    g.X.SetCount(int32_t(xs.size()));
    g.Y.SetCount(int32_t(ys.size()));
    g.Z.SetSize(int32_t(xs.size()), int32_t(ys.size()));
    for (size_t i = 0; i < xs.size(); ++i)
        g.X.SetValue(int32_t(i + 1), xs[i]);
    for (size_t j = 0; j < ys.size(); ++j)
        g.Y.SetValue(int32_t(j + 1), ys[j]);
    for (size_t i = 0; i < xs.size(); ++i)
        for (size_t j = 0; j < ys.size(); ++j)
            g.Z.SetValue(int32_t(i + 1), int32_t(j + 1), value(int(i), int(j)));
    return g;
}

// z = x at x, y = -1, 0, 1.
Grid planeGrid()
{
    return makeGrid({-1, 0, 1}, {-1, 0, 1}, [](int i, int) { return double(i - 1); });
}

// Copies the points into a vector so that two lines, or a line and an expected list, can be
// compared with EXPECT_EQ.
std::vector<TRealPoint> points(const ContourLine &line)
{
    return {line.Points.begin(), line.Points.end()};
}

// Finds the first line whose level equals the given one exactly, so levels must match bit for bit.
// It returns nullptr when no line has that level.
const ContourLine *lineOfLevel(const TContour &c, double level)
{
    for (const ContourLine &line : c.ContourLines)
        if (line.Level == level)
            return &line;
    return nullptr;
}

// Each comparison adds 1 or 0, so a level traced as two separate polylines counts 2.
int linesOfLevel(const TContour &c, double level)
{
    int n = 0;
    for (const ContourLine &line : c.ContourLines)
        n += line.Level == level;
    return n;
}

// A multiset keeps duplicates, so a level split into several polylines shows up several times.
std::multiset<double> levels(const TContour &c)
{
    std::multiset<double> s;
    for (const ContourLine &line : c.ContourLines)
        s.insert(line.Level);
    return s;
}

std::set<double> distinctLevels(const TContour &c)
{
    const std::multiset<double> all = levels(c);
    return {all.begin(), all.end()};
}

// The polyline runs through the points in order, either way round.
void expectPolyline(const ContourLine *line, std::vector<TRealPoint> expected)
{
    // An ASSERT in a void helper returns from the helper only, and the calling test goes on.
    ASSERT_NE(line, nullptr);
    std::vector<TRealPoint> got = points(*line);
    // The tracer may run a line in either direction, so the points are reversed when the first one
    // does not match. An empty line is left as it is and then fails the size check.
    if (!got.empty() && !(got.front() == expected.front()))
        std::reverse(got.begin(), got.end());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].X, expected[k].X) << "point " << k;
        EXPECT_EQ(got[k].Y, expected[k].Y) << "point " << k;
    }
    // Checks that the line's stored start and end agree with its point list.
    EXPECT_EQ(line->StartX, line->Points.front().X);
    EXPECT_EQ(line->EndY, line->Points.back().Y);
}

} // namespace

// The range is -1..1 and the count is 4, so the step is (1 - -1) / 4 = 0.5 and the levels are -1,
// -0.5, 0 and 0.5. There are three labels because level 0 gets none.
TEST(Contour, CreateCopiesTheGridAndTracesAtOnce)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 4, false, false);
    // Changing the caller's grid after construction must leave the layer's copy untouched.
    g.Z.SetValue(1, 1, 99);
    EXPECT_EQ(c.ZValues.GetValue(1, 1), -1) << "a deep copy";
    EXPECT_EQ(c.ZMin(), -1);
    EXPECT_EQ(c.ZMax(), 1);
    EXPECT_EQ(c.GetZLow(), -1);
    EXPECT_EQ(c.GetZHigh(), 1);
    EXPECT_EQ(c.Quality, 3);
    EXPECT_EQ(c.LabelFont.Name, "Arial");
    EXPECT_EQ(c.LabelFont.Size, 8);
    EXPECT_EQ(c.LabelDecimals, 2);
    // Constructing the layer does not register it with the graph.
    EXPECT_EQ(graph.LayerCount(), 0) << "the caller adds the layer";
    double x0, x1, y0, y1;
    c.GetExtent(x0, x1, y0, y1);
    EXPECT_EQ(x0, -1);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y0, -1);
    EXPECT_EQ(y1, 1);
    // Levels -1, -0.5, 0 (unlabelled) and 0.5; the maximum is never traced.
    EXPECT_EQ(levels(c), (std::multiset<double>{-1, -0.5, 0, 0.5}));
    EXPECT_EQ(c.ContourLabels.size(), 3u);
}

// With shading on, the constructor sets the cut-offs to the grid's extremes, sets neither cut flag
// and traces no lines.
TEST(Contour, ShadedLayerTakesItsRangeAsCutOffsAndTracesNothing)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 4, true, false);
    EXPECT_TRUE(c.Shaded);
    EXPECT_TRUE(c.ContourLines.empty());
    EXPECT_EQ(c.CutOffHigh, 1);
    EXPECT_EQ(c.CutOffLow, -1);
    EXPECT_FALSE(c.CutAbove);
    EXPECT_FALSE(c.CutBelow);
}

// An empty grid leaves ZMin at 1e38 above ZMax at -1e38, and interpolation in it gives
// MissingValue.
TEST(Contour, EmptyGridHasNoExtremesAndNoLines)
{
    TGraph graph(nullptr, nullptr);
    TContour c(&graph, GraphMatrix::TVector(0), GraphMatrix::TVector(0), GraphMatrix::TMatrix(0, 0), 4, false,
               false);
    EXPECT_EQ(c.ZMin(), 1e38);
    EXPECT_EQ(c.ZMax(), -1e38);
    EXPECT_TRUE(c.ContourLines.empty());
    EXPECT_EQ(InterpolateGrid(c.XValues, c.YValues, c.ZValues, 0, 0), MissingValue);
}

// On z = x the levels -1 and 0 lie along grid columns, and the column x = 0 is shared by two
// cells. The 0.5-spaced levels add a point at each cell's mid-height, y = -0.5 and 0.5.
TEST(Contour, PlaneLinesWithCentreLevels)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 4, false, false);
    // Crossings at t of 0, 0.5 or 1 are exact.
    ASSERT_EQ(linesOfLevel(c, -1), 1);
    expectPolyline(lineOfLevel(c, -1), {{-1, 1}, {-1, 0}, {-1, -1}});
    ASSERT_EQ(linesOfLevel(c, 0), 1) << "the second cell's copy of x = 0 is dropped";
    expectPolyline(lineOfLevel(c, 0), {{0, -1}, {0, 0}, {0, 1}});
    // Levels equal to the cells' centre values run through the centres.
    ASSERT_EQ(linesOfLevel(c, -0.5), 1);
    expectPolyline(lineOfLevel(c, -0.5), {{-0.5, -1}, {-0.5, -0.5}, {-0.5, 0}, {-0.5, 0.5}, {-0.5, 1}});
    ASSERT_EQ(linesOfLevel(c, 0.5), 1);
    expectPolyline(lineOfLevel(c, 0.5), {{0.5, -1}, {0.5, -0.5}, {0.5, 0}, {0.5, 0.5}, {0.5, 1}});
}

// The constructor's last argument drops only level 0; the other three levels of the plane remain.
TEST(Contour, SkipZeroLeavesOutTheZeroLevel)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 4, false, true);
    EXPECT_TRUE(c.SkipZero);
    EXPECT_EQ(levels(c), (std::multiset<double>{-1, -0.5, 0.5}));
}

// With all values 3, ZMin equals ZMax and nothing is traced, whether the typed levels are added to
// the automatic ones or replace them.
TEST(Contour, ConstantGridDrawsNothingEvenWithManualLevels)
{
    TGraph graph(nullptr, nullptr);
    Grid g = makeGrid({0, 1, 2}, {0, 1, 2}, [](int, int) { return 3.0; });
    TContour c(&graph, g.X, g.Y, g.Z, 5, false, false);
    EXPECT_TRUE(c.ContourLines.empty());
    c.LevelList = {QStringLiteral("3"), QStringLiteral("2.5")};
    c.LevelListVisible = true;
    c.BuildLevels();
    EXPECT_TRUE(c.ContourLines.empty());
    c.AutoLevels = false;
    c.BuildLevels();
    EXPECT_TRUE(c.ContourLines.empty());
}

// z = i + j ranges 0..8, so a count of 4 gives a step of 2 and the levels 0, 2, 4 and 6. Level 0
// meets the grid only at node (1, 1).
TEST(Contour, LevelListsByCountIntervalCutOffsAndHand)
{
    TGraph graph(nullptr, nullptr);
    // z = i + j over 0..4: values 0 to 8.
    Grid g = makeGrid({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, [](int i, int j) { return double(i + j); });
    TContour c(&graph, g.X, g.Y, g.Z, 4, false, false);
    // The level 0 touches the grid in one corner only: no line.
    EXPECT_EQ(distinctLevels(c), (std::set<double>{2, 4, 6}));

    c.UseInterval = true;
    c.LevelInterval = 3;
    c.LevelCount = 3;
    c.BuildLevels();
    // The result {3, 6} shows that LevelCount's step of 8 / 3 is not used while UseInterval is
    // set.
    EXPECT_EQ(distinctLevels(c), (std::set<double>{3, 6}));

    c.UseInterval = false;
    c.CutBelow = true;
    c.CutOffLow = 4;
    c.CutAbove = true;
    c.CutOffHigh = 8;
    c.LevelCount = 2;
    c.BuildLevels();
    // With the cut-offs as the range, 4..8 in 2 steps gives 4 and 6; the top value 8 is not
    // traced.
    EXPECT_EQ(distinctLevels(c), (std::set<double>{4, 6}));

    // A count below 1 traces no automatic level; unreadable lines are skipped.
    c.LevelCount = 0;
    c.LevelListVisible = true;
    c.LevelList = {QStringLiteral("1.5"), QStringLiteral("abc"), QStringLiteral(" 7 ")};
    c.BuildLevels();
    // "abc" does not parse and is skipped; " 7 " is read as 7 despite its spaces.
    EXPECT_EQ(distinctLevels(c), (std::set<double>{1.5, 7}));
}

// lower + (i - 1) * d misses 0 by a rounding residue on ranges like
// -0.7 .. 0.3; such a level is 0, by count, by interval and by hand, and
// gets no label. A level typed by hand is drawn even under SkipZero.
TEST(Contour, ALevelARoundingResidueFromZeroIsZero)
{
    TGraph graph(nullptr, nullptr);
    // z = x over -0.7 .. 0.3: ten levels 0.1 apart.
    Grid g = makeGrid({-0.7, 0.3}, {0, 1}, [](int i, int) { return i == 0 ? -0.7 : 0.3; });
    // The step is (0.3 + 0.7) / 10 = 0.1, and in doubles -0.7 + 7 * 0.1 is not exactly 0.
    ASSERT_NE(-0.7 + 7 * ((0.3 - -0.7) / 10), 0.0) << "the residue this test is about";
    struct Case
    {
        const char *Name;
        bool UseInterval;
        double Interval;
        QStringList Manual;
    };
    for (const Case &k : {Case{"count", false, 0, {}}, Case{"interval", true, (0.3 - -0.7) / 10, {}},
                          Case{"by hand", false, 0, {QStringLiteral("1E-20")}}}) {
        SCOPED_TRACE(k.Name);
        for (bool skipZero : {false, true}) {
            TContour c(&graph, g.X, g.Y, g.Z, 10, false, skipZero);
            c.UseInterval = k.UseInterval;
            c.LevelInterval = k.Interval;
            // Only the by-hand case turns automatic levels off, so there the typed level 1E-20 is
            // the only one.
            c.AutoLevels = k.Manual.isEmpty();
            c.LevelListVisible = !k.Manual.isEmpty();
            c.LevelList = k.Manual;
            c.BuildLevels();
            c.PlaceLabels();
            for (const ContourLine &line : c.ContourLines)
                EXPECT_FALSE(line.Level != 0 && std::fabs(line.Level) < 1e-12) << line.Level;
            // SkipZero removes an automatic zero level but keeps a typed one.
            EXPECT_EQ(linesOfLevel(c, 0), skipZero && k.Manual.isEmpty() ? 0 : 1);
            if (const ContourLine *zero = lineOfLevel(c, 0)) {
                EXPECT_EQ(zero->Label, nullptr);
            }
            for (const auto &label : c.ContourLabels)
                EXPECT_NE(label->Line->Level, 0);
        }
    }
}

// z = i + 2j + 1 takes the values 1, 2, 3 and 4. The constructor leaves both cut-offs at 0, which
// become the range 1..4.
TEST(Contour, BothCutOffsZeroBecomeTheRange)
{
    TGraph graph(nullptr, nullptr);
    Grid g = makeGrid({0, 1}, {0, 1}, [](int i, int j) { return double(i + 2 * j) + 1; });
    TContour c(&graph, g.X, g.Y, g.Z, 2, false, false);
    EXPECT_EQ(c.CutOffLow, 1);
    EXPECT_EQ(c.CutOffHigh, 4);
}

TEST(Contour, MissingCornersAreRepairedOrTheCellSkipped)
{
    TGraph graph(nullptr, nullptr);
    // One cell, z = x + y; level 1 is its diagonal from (1, 0) to (0, 1).
    auto plane = [](int i, int j) { return double(i + j); };
    {
        Grid g = makeGrid({0, 1}, {0, 1}, plane);
        // The missing value at (1, 1) is expected to be replaced by the mean of its neighbours
        // Z(2, 1) = 1 and Z(1, 2) = 1, so level 1.5 still crosses the cell.
        g.Z.SetValue(1, 1, MissingValue); // repaired to (1 + 1) / 2 = 1
        TContour c(&graph, g.X, g.Y, g.Z, 1, false, false);
        c.AutoLevels = false;
        c.LevelListVisible = true;
        c.LevelList = {QStringLiteral("1.5")};
        c.BuildLevels();
        ASSERT_EQ(c.ContourLines.size(), 1u) << "the repaired cell is traced";
    }
    {
        Grid g = makeGrid({0, 1}, {0, 1}, plane);
        g.Z.SetValue(1, 1, MissingValue);
        // Both signs of MissingValue count as missing; with two opposite corners gone, the cell is
        // not traced.
        g.Z.SetValue(2, 2, -MissingValue);
        TContour c(&graph, g.X, g.Y, g.Z, 1, false, false);
        c.AutoLevels = false;
        c.LevelListVisible = true;
        c.LevelList = {QStringLiteral("1")};
        c.BuildLevels();
        EXPECT_TRUE(c.ContourLines.empty()) << "opposite corners missing";
    }
    {
        // When every value is missing, no extremes are found and the sentinels remain.
        Grid g = makeGrid({0, 1}, {0, 1}, [](int, int) { return MissingValue; });
        TContour c(&graph, g.X, g.Y, g.Z, 4, false, false);
        EXPECT_EQ(c.ZMin(), 1e38);
        EXPECT_EQ(c.ZMax(), -1e38);
        EXPECT_TRUE(c.ContourLines.empty());
    }
}

TEST(Contour, LevelAlongAGridLineIsOnePolyline)
{
    TGraph graph(nullptr, nullptr);
    // z = j: the level 1 runs along the middle row, traced by the cells on
    // both sides.
    Grid g = makeGrid({0, 1, 2, 3}, {0, 1, 2}, [](int, int j) { return double(j); });
    TContour c(&graph, g.X, g.Y, g.Z, 1, false, false);
    c.AutoLevels = false;
    c.LevelListVisible = true;
    c.LevelList = {QStringLiteral("1")};
    c.BuildLevels();
    ASSERT_EQ(c.ContourLines.size(), 1u);
    // The four points at y = 1 show that the copies from the two sides were merged into one run.
    expectPolyline(&c.ContourLines.front(), {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
}

TEST(Contour, FineAndFarGridsJoinIntoSingleLines)
{
    TGraph graph(nullptr, nullptr);
    struct Case
    {
        double x0, step;
    } cases[] = {{0, 1e-7}, {1e12, 1.37}, {-1e12, 0.73}};
    for (const Case &k : cases) {
        std::vector<double> xs, ys;
        for (int i = 0; i < 40; ++i) {
            xs.push_back(k.x0 + i * k.step);
            ys.push_back(k.x0 + i * k.step * 0.91);
        }
        // A gently curved surface in grid units: every level crosses it once.
        Grid g = makeGrid(xs, ys, [](int i, int j) { return 0.731 * i + 0.377 * j + 0.013 * i * j; });
        TContour c(&graph, g.X, g.Y, g.Z, 25, false, false);
        std::multiset<double> all = levels(c);
        std::set<double> distinct(all.begin(), all.end());
        EXPECT_EQ(all.size(), distinct.size()) << "one polyline per level at x0 " << k.x0;
        // The lowest level touches the first corner only.
        EXPECT_EQ(distinct.size(), 24u);
        for (const ContourLine &line : c.ContourLines)
            EXPECT_GE(line.Points.size(), 3u);
    }
}

TEST(Contour, CircleLinesAreClosedAndNeverMixLevels)
{
    TGraph graph(nullptr, nullptr);
    std::vector<double> xs;
    for (int i = 0; i <= 40; ++i)
        xs.push_back(-2 + i * 0.1);
    // z = x² + y² on 41 × 41 nodes from -2 to 2 ranges 0..8, so a count of 5 gives levels 0, 1.6,
    // 3.2, 4.8 and 6.4.
    Grid g = makeGrid(xs, xs, [&](int i, int j) { return xs[size_t(i)] * xs[size_t(i)] + xs[size_t(j)] * xs[size_t(j)]; });
    TContour c(&graph, g.X, g.Y, g.Z, 5, false, false);
    // The levels inside the square give closed rings.
    for (double level : {1.6, 3.2}) {
        const ContourLine *line = lineOfLevel(c, level);
        ASSERT_NE(line, nullptr) << level;
        EXPECT_EQ(linesOfLevel(c, level), 1) << level;
        EXPECT_NEAR(line->StartX, line->EndX, 1e-12);
        EXPECT_NEAR(line->StartY, line->EndY, 1e-12);
        for (const TRealPoint &p : line->Points)
            EXPECT_NEAR(std::hypot(p.X, p.Y), std::sqrt(level), 0.02);
    }
}

TEST(Contour, InterpolateGrid)
{
    // z = 10i + j on X = 0, 1, 3 and Y = 0, 2, so the node (1, 2) holds 11 and (3, 0) holds 20.
    Grid g = makeGrid({0, 1, 3}, {0, 2}, [](int i, int j) { return double(10 * i + j); });
    struct Case
    {
        double x, y, expected;
    } cases[] = {
        {1, 2, 11},       // a node
        {3, 0, 20},       // the last node
        {0.5, 1, 5.5},    // inside
        {5, 0, 30},       // beyond the last column: the last cell extrapolates
        {-1, 0, -10},     // before the first
        {2, 1, 15.5},
    };
    // The expected values follow bilinear blending. At (0.5, 1) both fractions are 0.5 over the
    // corners 0, 1, 10 and 11, giving 5.5. At (5, 0) the fraction (5 - 1) / 2 = 2 gives 10 + 2 *
    // 10 = 30.
    for (const Case &k : cases)
        EXPECT_NEAR(InterpolateGrid(g.X, g.Y, g.Z, k.x, k.y), k.expected, 1e-12) << k.x << "," << k.y;

    Grid m = g;
    m.Z.Assign(g.Z);
    // Both corners of column 2 are marked missing with opposite signs; the cells on both sides of
    // column 2 use them.
    m.Z.SetValue(2, 1, -MissingValue);
    m.Z.SetValue(2, 2, MissingValue);
    // The first of the corners in their order decides.
    EXPECT_EQ(InterpolateGrid(m.X, m.Y, m.Z, 0.5, 1), -MissingValue);
    EXPECT_EQ(InterpolateGrid(m.X, m.Y, m.Z, 2, 1), -MissingValue);

    // A single column, or two equal X values, gives no cell to interpolate in.
    Grid thin = makeGrid({1}, {0, 1}, [](int, int) { return 1.0; });
    EXPECT_EQ(InterpolateGrid(thin.X, thin.Y, thin.Z, 1, 0.5), MissingValue);
    Grid flat = makeGrid({1, 1}, {0, 1}, [](int, int) { return 1.0; });
    EXPECT_EQ(InterpolateGrid(flat.X, flat.Y, flat.Z, 1, 0.5), MissingValue);
}

TEST(Contour, LevelAddedAtACellCentreDrawsInThatCell)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 1, false, false);
    // With a count of 1 the step is 2, so only level -1 is traced.
    ASSERT_EQ(levels(c), (std::multiset<double>{-1}));
    // The value interpolated at (0.5, 0.5) on z = x is 0.5, so the new level is 0.5.
    c.AddLevelAtPoint(0.5, 0.5);
    ASSERT_EQ(c.ContourLines.size(), 2u);
    EXPECT_EQ(c.ContourLines.front().Level, 0.5) << "the new chain goes in front";
    expectPolyline(&c.ContourLines.front(), {{0.5, -1}, {0.5, -0.5}, {0.5, 0}, {0.5, 0.5}, {0.5, 1}});
    ASSERT_EQ(c.ContourLabels.size(), 2u);
    // The new label is appended last and formatted with LabelDecimals = 2 as "0.50".
    EXPECT_EQ(c.ContourLabels.back()->Text, "0.50");
    EXPECT_EQ(c.ContourLines.front().Label, c.ContourLabels.back().get());

    // Under SkipZero a level must be above 0.
    c.SkipZero = true;
    // The point's value is -0.5, which is not above 0, so no level is added.
    c.AddLevelAtPoint(-0.5, 0);
    EXPECT_EQ(c.ContourLines.size(), 2u);
}

TEST(Contour, DeleteLevelAtRemovesLabelledLevelsOnly)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    TContour c(&graph, g.X, g.Y, g.Z, 4, false, false);
    // Level 0 has no label and cannot be deleted this way.
    c.DeleteLevelAt(0, 0.3);
    EXPECT_EQ(linesOfLevel(c, 0), 1);
    // The point x = 0.45 lies near the 0.5 line, whose labelled level is removed along with its
    // label.
    c.DeleteLevelAt(0.45, 0.3);
    EXPECT_EQ(linesOfLevel(c, 0.5), 0);
    EXPECT_EQ(levels(c), (std::multiset<double>{-1, -0.5, 0}));
    EXPECT_EQ(c.ContourLabels.size(), 2u);
    for (const auto &label : c.ContourLabels)
        EXPECT_NE(label->Line->Level, 0.5);
    // Rebuilt levels have no labels until they are placed: nothing goes.
    c.BuildLevels();
    c.DeleteLevelAt(0.45, 0.3);
    EXPECT_EQ(linesOfLevel(c, 0.5), 1);

    // The only line of the only level.
    TContour one(&graph, g.X, g.Y, g.Z, 1, false, false);
    ASSERT_EQ(one.ContourLines.size(), 1u);
    one.DeleteLevelAt(-1, 0);
    EXPECT_TRUE(one.ContourLines.empty());
    EXPECT_TRUE(one.ContourLabels.empty());
}

TEST(Contour, AddSegmentDropsShortSegmentsAndJoinsEnds)
{
    TGraph graph(nullptr, nullptr);
    Grid g = planeGrid();
    // With shading on, construction traces nothing and AddSegment can be called on an empty chain.
    TContour c(&graph, g.X, g.Y, g.Z, 1, true, false);
    TContourChain chain;
    // The arguments are the chain, the two ends, the level and the gradient. A segment about
    // 2.2e-6 long is dropped.
    c.AddSegment(chain, {0, 0}, {0.000001, 0.000002}, 1, 5);
    EXPECT_TRUE(chain.empty());
    c.AddSegment(chain, {0, 0}, {1, 1}, 1, 5);
    // The two segments share no end, so the chain holds two lines.
    c.AddSegment(chain, {2, 0}, {3, 1}, 1, 4);
    ASSERT_EQ(chain.size(), 2u);
    // Bridging the two joins all three into one line with the flattest
    // segment as its best.
    c.AddSegment(chain, {1, 1}, {2, 0}, 1, 1);
    ASSERT_EQ(chain.size(), 1u);
    expectPolyline(&chain.front(), {{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    // The lowest gradient is kept, and X1 and X2 are the ends of the segment that carried it.
    EXPECT_EQ(chain.front().BestGradient, 1);
    EXPECT_EQ(chain.front().X1, 1);
    EXPECT_EQ(chain.front().X2, 2);
    // Another level never joins, even end to end.
    c.AddSegment(chain, {3, 1}, {4, 4}, 2, 1);
    EXPECT_EQ(chain.size(), 2u);
}

TEST(Contour, IndexedJoiningGivesTheLinesOfTheDirectWalk)
{
    TGraph graph(nullptr, nullptr);
    std::vector<double> xs;
    for (int i = 0; i < 30; ++i)
        xs.push_back(i * 0.1);
    uint32_t seed = 7;
    auto noise = [&seed](int, int) {
        // A linear congruential step. The shared seed advances on every call, so values depend on
        // the order in which makeGrid fills the grid.
        seed = seed * 1664525u + 1013904223u;
        // Tenths: levels meet corners and run along grid lines now and then.
        return double((seed >> 16) % 11) / 10;
    };
    const std::function<double(int, int)> surfaces[] = {
        noise,
        [&](int i, int j) { return std::sin(xs[size_t(i)] * 3) * std::cos(xs[size_t(j)] * 2); },
        [](int i, int j) { return double((i / 4 + j / 5) % 3); },
    };
    for (const auto &f : surfaces) {
        Grid g = makeGrid(xs, xs, f);
        // With shading on, the constructor traces nothing, so the lines come only from
        // BuildLevels.
        TContour direct(&graph, g.X, g.Y, g.Z, 9, true, false);
        direct.DirectJoining = true;
        direct.LevelListVisible = true;
        // The level 0.5 is listed twice, so duplicate levels are traced through both joining
        // paths.
        direct.LevelList = {QStringLiteral("0.5"), QStringLiteral("0.5")};
        direct.BuildLevels();
        TContour indexed(&graph, g.X, g.Y, g.Z, 9, true, false);
        indexed.LevelListVisible = true;
        indexed.LevelList = direct.LevelList;
        indexed.BuildLevels();
        ASSERT_EQ(direct.ContourLines.size(), indexed.ContourLines.size());
        EXPECT_GT(direct.ContourLines.size(), 5u);
        // Both lists must match line by line in the same order.
        auto a = direct.ContourLines.begin();
        for (const ContourLine &b : indexed.ContourLines) {
            EXPECT_EQ(a->Level, b.Level);
            EXPECT_EQ(points(*a), points(b));
            EXPECT_EQ(a->BestGradient, b.BestGradient);
            EXPECT_EQ(a->X1, b.X1);
            EXPECT_EQ(a->Y2, b.Y2);
            ++a;
        }
    }
}
