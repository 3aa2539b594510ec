// Tests of the matrix series: creation, axes, markers by parity, legend entries, look-ups and painting.
#include "GraphPaintFixtures.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSerMatrix.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(MatrixSeries, CreateFixesTheAxesAndMakesTwoEntries)
{
    TGraph graph(nullptr, nullptr);
    auto *m = new TMatrixSeries(&graph, 3, 2);
    graph.AddLayer(m);
    EXPECT_EQ(m->Style, ssMatrix);
    EXPECT_EQ(m->GetColor(), clRed);
    EXPECT_FALSE(graph.XAxis->AutoMin);
    EXPECT_FALSE(graph.XAxis->AutoMax);
    // Each cell spans one unit around its column or row number, so 3 columns fix x to 0.5..3.5 and
    // 2 rows fix y to 0.5..2.5, with automatic limits off.
    EXPECT_EQ(graph.XAxis->Minimum, 0.5);
    EXPECT_EQ(graph.XAxis->Maximum, 3.5);
    EXPECT_EQ(graph.YAxis->Minimum, 0.5);
    EXPECT_EQ(graph.YAxis->Maximum, 2.5);
    EXPECT_TRUE(m->ScaleByValues);
    EXPECT_FALSE(m->Shaded);
    // The series counts as one item even though it places two legend entries, one for positive and
    // one for negative values.
    EXPECT_EQ(m->ItemCount(), 1);
    EXPECT_EQ(graph.ColorLegends[0]->Layer, m);
    EXPECT_EQ(graph.ColorLegends[0]->Style, lsBottom);
    EXPECT_TRUE(graph.Info->PointName);
    EXPECT_FALSE(graph.Info->SeriesValue);
    EXPECT_TRUE(graph.Info->ValueNameAsYName);

    ASSERT_EQ(graph.Legend->ItemCount(), 2);
    EXPECT_EQ(graph.Legend->Entries[0], m->LegendEntry);
    EXPECT_EQ(graph.Legend->Entries[1], m->NegativeEntry);
    EXPECT_EQ(m->LegendEntry->Text, "Positive");
    EXPECT_EQ(m->NegativeEntry->Text, "Negative");
    EXPECT_EQ(m->PositiveMarker->Style, 2);
    EXPECT_EQ(m->NegativeMarker->Style, 8);
    EXPECT_EQ(m->NegativeMarker->FillColor, clBlue);
    EXPECT_EQ(m->NegativeEntry->Marker->PenColor, clBlue);
    EXPECT_EQ(m->MarkerCallCount, 0) << "the constructor's call found no markers";

    double x0, x1, y0, y1;
    m->GetExtent(x0, x1, y0, y1);
    // The extent's upper ends are one past the column and row counts: 3 + 1 and 2 + 1.
    EXPECT_EQ(x1, 4);
    EXPECT_EQ(y1, 3);
    // Resizing refits the axes and widens the cell labels to the new column count.
    m->Resize(5, 4);
    EXPECT_EQ(graph.XAxis->Maximum, 5.5);
    EXPECT_EQ(graph.YAxis->Maximum, 4.5);
    EXPECT_EQ(m->CellLabels->ColCount(), 5);
}

TEST(MatrixSeries, ShadingTakesTheEntriesOutAndBackOnce)
{
    TGraph graph(nullptr, nullptr);
    auto *m = new TMatrixSeries(&graph, 2, 2);
    graph.AddLayer(m);
    // Shading takes both entries off the legend; repeating a call with the same value changes
    // nothing, so the entries come back once, not twice.
    m->SetShaded(true);
    EXPECT_EQ(graph.Legend->ItemCount(), 0);
    m->SetShaded(true);
    m->SetShaded(false);
    m->SetShaded(false);
    EXPECT_EQ(graph.Legend->ItemCount(), 2);
    // Freed while shaded: the entries it held go with it.
    m->SetShaded(true);
    int deleted = 0;
    // Counts only notifications about this series, comparing pointers alone.
    graph.OnDeleteSeries = [&](TLayer *layer) { deleted += layer == m; };
    m->DeleteSeries();
    EXPECT_EQ(deleted, 1);
    // Deleting takes the layer out of the graph, drops the entries it held while shaded, and
    // detaches the colour legend.
    EXPECT_EQ(graph.LayerCount(), 0);
    EXPECT_EQ(graph.Legend->ItemCount(), 0);
    EXPECT_EQ(graph.ColorLegends[0]->Layer, nullptr);

    auto *again = new TMatrixSeries(&graph, 2, 2);
    graph.AddLayer(again);
    // A fresh series puts its two entries on the emptied legend.
    EXPECT_EQ(graph.Legend->ItemCount(), 2);
    again->DeleteSeries();
    EXPECT_EQ(graph.Legend->ItemCount(), 0);
}

TEST(MatrixSeries, MarkerSettersAlternateByParity)
{
    TGraph graph(nullptr, nullptr);
    TMatrixSeries m(&graph, 2, 2);
    m.Name = QStringLiteral("M");
    // Which marker a setter or getter reaches depends on the calls made before it, so each
    // expectation below rests on the exact order of these calls.
    m.SetMarkerStyle(5);
    EXPECT_EQ(m.PositiveMarker->Style, 5);
    // Setting the positive marker also labels its legend entry with a sign and the series name.
    EXPECT_EQ(m.LegendEntry->Text, " + M");
    EXPECT_EQ(m.LegendEntry->Marker->Size, 8);
    EXPECT_EQ(m.GetMarkerStyle(), 8) << "the next call addresses the negative marker";
    m.SetMarkerFillColor(clGreen);
    EXPECT_EQ(m.NegativeMarker->FillColor, clGreen);
    EXPECT_EQ(m.NegativeEntry->Marker->FillColor, clGreen);
    m.SetMarkerStyle(7);
    EXPECT_EQ(m.NegativeMarker->Style, 7);
    EXPECT_EQ(m.NegativeEntry->Text, " - M");
    EXPECT_EQ(m.PositiveMarker->Style, 5);
    m.SetMarkerPenColor(clYellow);
    EXPECT_EQ(m.PositiveMarker->PenColor, clYellow);
    m.SetColor(clFuchsia);
    EXPECT_EQ(m.GetColor(), clFuchsia);
}

TEST(MatrixSeries, LookUps)
{
    TGraph graph(nullptr, nullptr);
    TMatrixSeries m(&graph, 3, 2);
    m.Values.SetValue(2, 2, 7.5);
    m.CellLabels->Put(2, 2, QStringLiteral("b2"));
    QString s;
    m.GetPointLabel(4, s); // (4 mod 3 + 1, 4 div 3 + 1)
    EXPECT_EQ(s, "b2");
    // Cell (2, 2) of a three-column grid is point (2 - 1) + (2 - 1) * 3 = 4; (9, 9) is held to
    // column 3, row 2, which is point 5, and (-3, 1) to point 0.
    EXPECT_EQ(m.NearestPoint(2.2, 1.8), 4);
    EXPECT_EQ(m.NearestPoint(9, 9), 5) << "held inside the grid";
    EXPECT_EQ(m.NearestPoint(-3, 1), 0);
    // SnapX gives the value of the cell under the point, here cell (2, 2).
    EXPECT_EQ(m.SnapX(2.4, 1.6), 7.5);
    // Column 7 lies outside the 3 columns, so there is no value.
    EXPECT_EQ(m.CellValueAt(7, 1), MissingValue);
    // y 1.6 lies in row 2's band, 1.5 to 2.5, so 2 comes back.
    EXPECT_EQ(m.CurveYAt(0, 1.6), 2);
    // Only the one cell that was set counts; the cells never given a value don't pull the minimum
    // down.
    EXPECT_EQ(m.ZMax(), 7.5);
    EXPECT_EQ(m.ZMin(), 7.5);
}

TEST(MatrixSeries, PaintsSymbolsInsideTheCutOffsOrColours)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    auto *m = new TMatrixSeries(&graph, 2, 1);
    graph.AddLayer(m);
    m->Values.SetValue(1, 1, 4);
    m->Values.SetValue(2, 1, -2);
    QString symbol;
    {
        RecordedPaint paint;
        graph.Draw();
        // A zero gets no symbol, and the positive 4 gets a larger symbol than -2.
        EXPECT_EQ(m->SymbolSize(0), 0);
        EXPECT_GT(m->SymbolSize(4), m->SymbolSize(-2));
        // The positive cell's symbol is an ellipse of its symbol size centred on the cell's screen
        // point, reaching from x - h to x + h each way.
        const int32_t x = graph.XToScreen(1), y = graph.YToScreen(1), h = m->SymbolSize(4) / 2;
        symbol = QStringLiteral("Ellipse %1,%2,%3,%4").arg(x - h).arg(y - h).arg(x + h).arg(y + h);
        EXPECT_GE(paint.IndexOf(symbol), 0);
        EXPECT_GE(paint.IndexOf(QStringLiteral("Polygon ")), 0) << "the diamond of the negative cell";
    }
    {
        // A fixed cut-off leaves the cell above it out.
        m->CutAbove = true;
        // 3 is below the cell's value of 4, so that cell is left out.
        m->CutOffHigh = 3;
        RecordedPaint paint;
        graph.Draw();
        EXPECT_EQ(paint.IndexOf(symbol), -1);
    }
    {
        m->CutAbove = false;
        // When shaded, cells are filled in palette colours rather than drawn as symbols; CutAbove
        // is turned off first so that both cells are filled.
        m->SetShaded(true);
        RecordedPaint paint;
        graph.Draw();
        // The highest value takes palette index 254, the lowest 9.
        EXPECT_EQ(m->LevelIndex(4), 254);
        EXPECT_EQ(m->LevelIndex(-2), 9);
        // Each cell is filled from its left edge, half a unit before its column: 0.5 for column 1
        // and 1.5 for column 2.
        const int32_t left = graph.XToScreen(0.5), right = graph.XToScreen(1.5);
        EXPECT_GE(paint.IndexOf(QStringLiteral("FillRect %1,").arg(left)), 0);
        EXPECT_GE(paint.IndexOf(QStringLiteral("FillRect %1,").arg(right)), 0);
    }
}
