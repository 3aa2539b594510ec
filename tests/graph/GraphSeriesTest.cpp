// Tests of a series' points: rewiring, extent, look-ups, deleting points and whole series.
#include "graph/Graph.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphUndo.h"
#include "graph/GraphUtils.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// The four bounds, in the order GetExtent fills them.
struct Extent
{
    double xMin, xMax, yMin, yMax;
};

Extent extentOf(TSeries &series)
{
    Extent e{};
    series.GetExtent(e.xMin, e.xMax, e.yMin, e.yMax);
    return e;
}

// Each point is added with colour 0 and empty text.
TSeries *addSeries(TGraph &graph, uint8_t style, std::initializer_list<std::pair<double, double>> points)
{
    auto *series = new TSeries(&graph, clRed, style, QStringLiteral("S"));
    graph.AddLayer(series);
    for (auto [x, y] : points)
        series->AddPoint(0, QString(), x, y);
    return series;
}

} // namespace

// The constructor does not register the series with the graph; layer count 0 shows that adding it
// is the caller's job.
TEST(Series, CreateSetsTheDefaults)
{
    TGraph graph(nullptr, nullptr);
    TSeries series(&graph, clBlue, ssLine, QStringLiteral("Sine"));
    EXPECT_EQ(series.Name, "Sine");
    EXPECT_EQ(series.GetColor(), clBlue);
    EXPECT_EQ(series.MarkerFillColor, clBlue);
    EXPECT_EQ(series.MarkerPenColor, clBlack);
    EXPECT_EQ(series.MarkerSize, 4);
    EXPECT_DOUBLE_EQ(series.BarFactor, 0.7);
    EXPECT_DOUBLE_EQ(series.HitTolerance, 0.01);
    EXPECT_TRUE(series.SaveFlag);
    EXPECT_TRUE(series.GetVisible());
    EXPECT_EQ(series.DeleteShortcut, 4);
    EXPECT_EQ(series.SelectShortcut, 1);
    EXPECT_EQ(graph.LayerCount(), 0) << "the creator adds the series";
    // The style name keeps its trailing space.
    EXPECT_EQ(SeriesStyleName(ssLineAndPoint), "Line and Point ");
}

// PrevX/PrevY hold the start of the segment that ends at this point. The first point's start is
// itself, (1,2), and the third point's start is (3,4). Each point gets its own marker at the
// series' size.
TEST(Series, AddPointWiresEachSegmentToThePreviousPoint)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{1, 2}, {3, 4}, {5, 6}});
    ASSERT_EQ(s->ItemCount(), 3);
    EXPECT_EQ(s->Points[0]->PrevX, 1);
    EXPECT_EQ(s->Points[0]->PrevY, 2);
    EXPECT_EQ(s->Points[2]->PrevX, 3);
    EXPECT_EQ(s->Points[2]->PrevY, 4);
    ASSERT_TRUE(s->Points[1]->Marker);
    EXPECT_EQ(s->Points[1]->Marker->Size, 4);
    EXPECT_TRUE(s->Points[1]->Marker->Selected);
    EXPECT_EQ(s->Points[1]->Marker->HighlightMode, 3);
}

// A series that is the only layer and holds a single value widens the range by 0.5 each way: 5
// gives 4.5..5.5. At 0, x is widened by 0.1 and y runs from -0.1 to 1.
TEST(Series, ExtentOfOneValueAsTheOnlyLayer)
{
    struct Case
    {
        double x, y;
        Extent expected;
    } cases[] = {
        {5, 5, {4.5, 5.5, 4.5, 5.5}},
        // Ends stay in order for a negative value.
        {-5, -5, {-5.5, -4.5, -5.5, -4.5}},
        {0, 0, {-0.1, 0.1, -0.1, 1}},
    };
    for (const Case &c : cases) {
        TGraph graph(nullptr, nullptr);
        TSeries *s = addSeries(graph, ssLine, {{c.x, c.y}});
        const Extent e = extentOf(*s);
        EXPECT_DOUBLE_EQ(e.xMin, c.expected.xMin) << c.x;
        EXPECT_DOUBLE_EQ(e.xMax, c.expected.xMax) << c.x;
        EXPECT_DOUBLE_EQ(e.yMin, c.expected.yMin) << c.y;
        EXPECT_DOUBLE_EQ(e.yMax, c.expected.yMax) << c.y;
    }
    // Beside a second layer nothing widens.
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{5, 5}});
    addSeries(graph, ssLine, {{1, 1}});
    const Extent e = extentOf(*s);
    // With a second layer the single point keeps a zero-width range.
    EXPECT_EQ(e.xMin, 5);
    EXPECT_EQ(e.xMax, 5);
}

// On a linear y axis a bar's range is stretched to include 0: (2,3) gives 0..3 and (-2,-3) gives
// -3..0. A range that already spans 0 stays as it is. A log axis and non-bar styles keep the data
// range.
TEST(Series, BarExtentHoldsZeroOnALinearAxisOnly)
{
    struct Case
    {
        uint8_t style;
        bool log;
        double y1, y2;
        double yMin, yMax;
    } cases[] = {
        {ssBar, false, 2, 3, 0, 3},       {ssBar, false, -2, -3, -3, 0},   {ssZOrderBar, false, 2, 3, 0, 3},
        {ssBar, false, -2, 3, -2, 3},     {ssBar, true, 2, 3, 2, 3},       {ssLine, false, 2, 3, 2, 3},
    };
    for (const Case &c : cases) {
        TGraph graph(nullptr, nullptr);
        graph.YAxis->Log = c.log;
        TSeries *s = addSeries(graph, c.style, {{1, c.y1}, {2, c.y2}});
        const Extent e = extentOf(*s);
        EXPECT_EQ(e.yMin, c.yMin) << int(c.style) << " " << c.y1;
        EXPECT_EQ(e.yMax, c.yMax) << int(c.style) << " " << c.y1;
    }
}

// The last y only ends the last step, so 50 is left out of the y range, while its x, 3, still sets
// xMax.
TEST(Series, PiecewiseConstantExtentLeavesOutTheLastY)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssPiecewiseConstant, {{1, 2}, {2, 3}, {3, 50}});
    const Extent e = extentOf(*s);
    EXPECT_EQ(e.yMin, 2);
    EXPECT_EQ(e.yMax, 3);
    EXPECT_EQ(e.xMax, 3);
    // A single step keeps its only y.
    TSeries *single = addSeries(graph, ssPiecewiseConstant, {{1, 7}});
    const Extent one = extentOf(*single);
    EXPECT_EQ(one.yMin, 7);
    EXPECT_EQ(one.yMax, 7);
}

// GetData clamps the index to 0..count-1 and makes the clamped index current: -5 reads point 0 and
// 6 reads point 2.
TEST(Series, LookUpsClampOrAnswerNothing)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{1, 10}, {2, 20}, {3, 30}});
    struct Case
    {
        int32_t index;
        double x;
        int32_t current;
    } cases[] = {{-5, 1, 0}, {1, 2, 1}, {6, 3, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(s->GetData(c.index)->X, c.x) << c.index;
        EXPECT_EQ(s->GetCurrentPoint(), c.current) << c.index;
    }
    TRealPoint p;
    // GetPoint also clamps its read, but keeps the unclamped 7 as the current point.
    s->GetPoint(7, p);
    EXPECT_EQ(p, (TRealPoint{3, 30}));
    EXPECT_EQ(s->GetCurrentPoint(), 7) << "kept as asked";
    s->GetPoint(0, p);
    EXPECT_EQ(p, (TRealPoint{1, 10}));
    // Tags of indexes outside the list read 0.
    EXPECT_EQ(s->GetPointTag(3), 0);
    EXPECT_EQ(s->GetPointTag(-1), 0);

    // An empty series returns null and leaves p unchanged, and NearestPoint reports -1.
    TSeries *empty = addSeries(graph, ssLine, {});
    EXPECT_EQ(empty->GetData(0), nullptr);
    p = TRealPoint{7, 8};
    empty->GetPoint(1, p);
    EXPECT_EQ(p, (TRealPoint{7, 8}));
    EXPECT_EQ(empty->NearestPoint(0, 0), -1);

    TSeries *one = addSeries(graph, ssLine, {{4, 5}});
    one->GetPoint(1, p);
    EXPECT_EQ(p, (TRealPoint{4, 5}));
}

// (1,0) is exactly 1 from both (0,0) and (2,0), so the lower index wins. Moving to 1.01 makes
// (2,0) nearer.
TEST(Series, NearestPointPrefersTheFirstOnTies)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{0, 0}, {2, 0}, {1, 3}});
    EXPECT_EQ(s->NearestPoint(1, 0), 0);
    EXPECT_EQ(s->NearestPoint(1.01, 0), 1);
    EXPECT_EQ(s->NearestPoint(1, 2), 2);
}

// With PointColors on, GetColor returns the colour of the current point, and a current index past
// the end reads the last point.
TEST(Series, PointColorsFollowTheCurrentPoint)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {});
    s->AddPoint(clGreen, QString(), 1, 1);
    s->AddPoint(clBlue, QString(), 2, 2);
    EXPECT_EQ(s->GetColor(), clRed) << "the layer colour without PointColors";
    s->PointColors = true;
    s->GetData(1);
    EXPECT_EQ(s->GetColor(), clBlue);
    TRealPoint p;
    s->GetPoint(9, p);
    EXPECT_EQ(s->GetColor(), clBlue) << "a current point beyond the list reads the last";
    s->GetData(0);
    EXPECT_EQ(s->GetColor(), clGreen);
}

// Deleting the first point makes (2,4) its own start, so no segment leads into the removed point.
// Deleting (3,9) links (4,16) back to (2,4). After a deletion HitPoint is -1, and an out-of-range
// HitPoint deletes nothing.
TEST(Series, DeletingPointsRewiresTheNeighbours)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}});
    s->HitPoint = 0;
    ASSERT_TRUE(s->DeleteHitPoint());
    EXPECT_EQ(s->Points[0]->X, 2);
    EXPECT_EQ(s->Points[0]->PrevX, 2) << "no segment into the removed point";
    EXPECT_EQ(s->Points[0]->PrevY, 4);
    s->HitPoint = 1; // (3, 9) in the middle
    ASSERT_TRUE(s->DeleteHitPoint());
    EXPECT_EQ(s->Points[1]->X, 4);
    EXPECT_EQ(s->Points[1]->PrevX, 2);
    EXPECT_EQ(s->Points[1]->PrevY, 4);
    s->HitPoint = 2; // the last
    ASSERT_TRUE(s->DeleteHitPoint());
    ASSERT_EQ(s->ItemCount(), 2);
    EXPECT_EQ(s->Points[1]->X, 4);
    EXPECT_EQ(s->HitPoint, -1);
    EXPECT_FALSE(s->DeleteHitPoint()) << "nothing under the mouse";
    s->HitPoint = 7;
    EXPECT_FALSE(s->DeleteHitPoint());
    EXPECT_TRUE(s->GetVisible());
    for (int i = 0; i < 2; ++i) {
        s->HitPoint = 0;
        ASSERT_TRUE(s->DeleteHitPoint());
    }
    EXPECT_EQ(s->ItemCount(), 0);
    // Deleting the last point hides the series but leaves it at its layer index.
    EXPECT_FALSE(s->GetVisible()) << "an empty series stays, invisible";
    EXPECT_EQ(graph.IndexOfLayer(s), 0);
    EXPECT_TRUE(graph.Undo->Entries.empty()) << "nothing recorded while undo is off";
}

// After point 1 is deleted, entry 4 is a marker record and entry 5 a deletion holding a copy of
// the point, wiring included. The earlier hidden-marker record is repointed from the original to
// that copy.
TEST(Series, DeletionsAreRecordedWhileUndoIsOn)
{
    TGraph graph(nullptr, nullptr);
    graph.UndoEnabled = true;
    TSeries *s = addSeries(graph, ssLine, {{1, 1}, {2, 4}});
    graph.Undo->Add(s, ucSelected);
    void *second = s->Points[1].get();
    graph.Undo->Add(second, ucMarkerHidden);
    s->HitPoint = 1;
    s->DeleteHitPoint();
    auto &entries = graph.Undo->Entries;
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[4].Code, ucMarker);
    EXPECT_EQ(entries[5].Code, ucDeleted);
    const auto *copy = static_cast<TGraphData *>(entries[5].Object);
    EXPECT_EQ(copy->X, 2);
    EXPECT_EQ(copy->PrevX, 1);
    EXPECT_EQ(entries[3].Object, copy) << "the hidden-marker record names the copy";
    // Deleting the series' last point records a copy of the whole series. The earlier selection
    // record is repointed to that copy.
    s->HitPoint = 0;
    s->DeleteHitPoint();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[9].Code, ucDeleted);
    auto *seriesCopy = static_cast<TSeries *>(entries[9].Object);
    EXPECT_NE(seriesCopy, s);
    EXPECT_EQ(seriesCopy->Name, "S");
    EXPECT_EQ(seriesCopy->ItemCount(), 0);
    EXPECT_EQ(entries[1].Object, seriesCopy) << "the selection record names the series' copy";
}

// Assign copies style and settings but no points, and HitTolerance stays at its default.
TEST(Series, AssignCopiesSettingsButNoPoints)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssArea, {{1, 1}});
    s->SetLineWidth(3);
    s->SetMarkerStyle(7);
    s->GradientBars = true;
    s->DeleteShortcut = 1;
    TSeries copy(&graph);
    copy.Assign(*s);
    EXPECT_EQ(copy.Style, ssArea);
    EXPECT_EQ(copy.LineWidth, 3);
    EXPECT_EQ(copy.MarkerStyle, 7);
    EXPECT_TRUE(copy.GradientBars);
    EXPECT_EQ(copy.DeleteShortcut, 1);
    EXPECT_EQ(copy.ItemCount(), 0);
    EXPECT_DOUBLE_EQ(copy.HitTolerance, 0.01);
}

// The legend entry takes the series' name, colour, marker, pen style and visibility. Marker
// setters reach the marker of every point.
TEST(Series, SettersReachTheMarkersAndTheLegendEntry)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLineAndPoint, {{1, 1}, {2, 2}});
    auto *entry = new TLineLegend(&graph);
    s->UpdateLegendEntry(entry);
    graph.Legend->AddEntry(entry);
    EXPECT_EQ(s->LegendEntry, entry);
    EXPECT_EQ(entry->Text, "S");
    EXPECT_EQ(entry->Series, s);

    s->SetColor(clGreen);
    EXPECT_EQ(s->MarkerPenColor, clGreen) << "the pen follows the colour";
    EXPECT_EQ(entry->GetColor(), clGreen);
    s->SetMarkerStyle(12);
    s->SetMarkerSize(6);
    s->SetMarkerFillColor(clAqua);
    for (auto &p : s->Points) {
        EXPECT_EQ(p->Marker->Style, 12);
        EXPECT_EQ(p->Marker->Size, 6);
        EXPECT_EQ(p->Marker->FillColor, clAqua);
    }
    EXPECT_EQ(entry->Marker->Style, 12);
    s->SetLineStyle(psDot);
    EXPECT_EQ(entry->PenStyle, psDot);
    s->SetVisible(false);
    EXPECT_FALSE(entry->GetVisible());

    // The series leaves its legend when it goes.
    s->DeleteSeries();
    EXPECT_EQ(graph.LayerCount(), 0);
    EXPECT_EQ(graph.Legend->ItemCount(), 0);
}

// Clearing the legend resets the series' LegendEntry to null, so later setters have no entry to
// update.
TEST(Series, AnEntryClearedFromTheLegendIsForgottenByItsSeries)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, ssLine, {{1, 1}});
    auto *entry = new TLineLegend(&graph);
    s->UpdateLegendEntry(entry);
    graph.Legend->AddEntry(entry);
    graph.Legend->Clear();
    EXPECT_EQ(s->LegendEntry, nullptr);
    s->SetColor(clBlue); // must not reach the freed entry
    graph.Clear();
    EXPECT_EQ(graph.LayerCount(), 0);
}

// A non-bar style answers its marker size. A single bar has no span to divide, so it falls back to
// ten text units: 10 * 2 = 20.
TEST(Series, BarPixelWidthNeverDividesByZero)
{
    TGraph graph(nullptr, nullptr);
    graph.TextUnit = 2;
    graph.ComputeTransforms(TRect{0, 0, 100, 100}); // 100 pixels a unit in x
    TSeries *line = addSeries(graph, ssLine, {{1, 1}, {2, 2}});
    EXPECT_EQ(line->BarPixelWidth(), 4) << "the marker size for other styles";
    TSeries *bar = addSeries(graph, ssBar, {{1, 1}});
    EXPECT_EQ(bar->BarPixelWidth(), 20) << "one bar: ten text units";
    bar->AddPoint(0, QString(), 2, 2);
    bar->AddPoint(0, QString(), 3, 2);
    // Data from 1 to 3, three points: 2 * 0.7 / 4 world units at 100 pixels.
    EXPECT_EQ(bar->BarPixelWidth(), 35);
}

// On the screen the width is in pixels. On the 600-dpi printer it becomes the printed width of "a"
// at 2 points. The font is reset to 12 before the check, so the result does not depend on the
// printer's current font.
TEST(Series, PrintedLinesKeepTheirWeight)
{
    TGraph graph(nullptr, nullptr);
    TRecordingCanvas printer(600);
    TSeries *s = addSeries(graph, ssLine, {{1, 1}});
    s->SetLineWidth(2);
    auto *entry = new TLineLegend(&graph);
    s->UpdateLegendEntry(entry);
    graph.Legend->AddEntry(entry);
    EXPECT_EQ(s->OutputLineWidth(), 2) << "pixels on the screen";
    EXPECT_EQ(entry->OutputLineWidth(), 2);
    TCanvasSwap onPrinter(graph, &printer);
    const TPrinting printing(graph, printer);
    printer.SetFontSize(2);
    const int32_t expected = printer.TextWidth(QStringLiteral("a"));
    printer.SetFontSize(12);
    EXPECT_EQ(s->OutputLineWidth(), expected);
    EXPECT_EQ(entry->OutputLineWidth(), expected);
    EXPECT_GT(expected, 6) << "the width of a at 2 points, 600 dpi";
}
