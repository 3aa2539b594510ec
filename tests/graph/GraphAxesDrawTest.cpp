// Tests of the axes' drawing and room: tick labels for a table of ranges, logarithmic decades, custom labels, grid, layout.
#include "GraphPaintFixtures.h"

#include "graph/GraphAxisScale.h"
#include "graph/GraphClasses.h"
#include "graph/GraphZoom.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The texts an axis writes, in order.
QStringList DrawnTexts(TAxis &axis, RecordedPaint &paint)
{
    paint.Canvas.ClearCalls();
    axis.Draw();
    QStringList texts;
    for (const QString &call : paint.Canvas.Calls())
        if (call.startsWith(QStringLiteral("TextOut ")))
            texts << call.section(QLatin1Char(' '), 2);
    return texts;
}

struct LabelCase
{
    double min, max;
    TAxisLabelsStyle style;
    bool inverted;
    QStringList labels;
    int tickCount;
};

// The X axis over a layer's range, without widening, through the canvas.
TEST(GraphAxesDraw, LinearLabelsForRanges)
{
    const LabelCase cases[] = {
        {0, 1, asFloat, false, {"0", "0.5", "1"}, 11},
        {0, 250, asFloat, false, {"0", "100", "200"}, 13},
        {0.002, 0.0035, asFloat, false, {"0.002", "0.0025", "0.003", "0.0035"}, 16},
        // The middle tick arrives as a residue next to zero.
        {-1, 1, asFloat, false, {"-1", "0.0", "1"}, 11},
        {0, 3.4, asInteger, false, {"0", "1", "2", "3"}, 5},
        {1, 4.4, asInteger, false, {"1", "2", "3", "4"}, 5},
        {2, 5.4, asInteger, false, {"2", "3", "4", "5"}, 5},
        {0, 1, asFloat, true, {"0", "0.5", "1"}, 11},
    };
    for (const LabelCase &c : cases) {
        QImage image(600, 300, QImage::Format_RGB32);
        TGraph graph(nullptr, &image);
        graph.SetClipMarkers(true);
        graph.XAxis->LabelsStyle = c.style;
        graph.XAxis->Inverted = c.inverted;
        AddExtentLayer(graph, c.min, c.max, 0, 1);
        RecordedPaint paint;
        graph.PrepareLayout();
        const auto where = testing::Message() << c.min << ".." << c.max << " style " << int(c.style)
                                              << (c.inverted ? " inverted" : "");
        EXPECT_EQ(DrawnTexts(*graph.XAxis, paint), c.labels) << where;
        EXPECT_EQ(graph.XAxis->TickCount, c.tickCount) << where;
        if (c.inverted) {
            // Held in drawing order: the larger end first, drawn on the left.
            EXPECT_GT(graph.World.X1, graph.World.X2) << where;
            EXPECT_LT(graph.XToScreen(1), graph.XToScreen(0)) << where;
        }
    }
}

TEST(GraphAxesDraw, DateLabels)
{
    QImage image(600, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.SetClipMarkers(true);
    graph.XAxis->LabelsStyle = asDate;
    AddExtentLayer(graph, 45000, 45002, 0, 1);
    RecordedPaint paint;
    graph.PrepareLayout();
    EXPECT_EQ(DrawnTexts(*graph.XAxis, paint),
              (QStringList{DateLabelText(45000), DateLabelText(45001), DateLabelText(45002)}));
    // A fraction of a day adds the time.
    graph.Zoom->PushWindow(graph.World);
    graph.SetWorld(TRealRect{45000.5, 0, 45001.5, 1});
    const QStringList texts = DrawnTexts(*graph.XAxis, paint);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), DateLabelText(45000.5));
    EXPECT_NE(texts.first(), DateLabelText(45000));
}

TEST(GraphAxesDraw, LogarithmicDecades)
{
    QImage image(600, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.SetClipMarkers(true);
    graph.XAxis->SetLogarithmic(true);
    AddExtentLayer(graph, 0.1, 100, 0, 1);
    RecordedPaint paint;
    graph.PrepareLayout();
    EXPECT_NEAR(graph.World.X1, -1, 1e-12);
    EXPECT_NEAR(graph.World.X2, 2, 1e-12);
    EXPECT_EQ(DrawnTexts(*graph.XAxis, paint),
              (QStringList{"10", "-1", "10", "0", "10", "1", "10", "2"}));
    EXPECT_EQ(graph.XAxis->TickCount, 31);
    EXPECT_EQ(graph.XAxis->TicksPerLabel, 10);
    // Nine unlabelled ticks cut each decade into ten equal linear parts:
    // the first decade, 0.1 to 1, in steps of 0.09.
    QList<int> columns;
    for (const QString &call : paint.Canvas.Calls())
        if (call.startsWith(QStringLiteral("MoveTo ")))
            columns << call.section(QLatin1Char(' '), 1).section(QLatin1Char(','), 0, 0).toInt();
    for (int k = 1; k <= 9; ++k)
        EXPECT_TRUE(columns.contains(graph.XToScreen(0.1 + k * 0.09))) << k;

    // Every second decade labelled with a label frequency of 2.
    graph.XAxis->LabelsFrequency = 2;
    graph.PrepareLayout();
    EXPECT_EQ(DrawnTexts(*graph.XAxis, paint), (QStringList{"10", "-1", "10", "1"}));
}

TEST(GraphAxesDraw, ZoomRangeKeepsTheEnds)
{
    TGraph graph(nullptr, nullptr);
    graph.World = TRealRect{0, 0, 1.23456, 1};
    graph.XAxis->ApplyRange();
    EXPECT_NEAR(graph.World.X2, 1.23, 1e-12);

    graph.World = TRealRect{0, 0, 1.23456, 1};
    graph.Zoom->PushWindow(graph.World);
    graph.XAxis->ApplyRange();
    EXPECT_EQ(graph.World.X2, 1.23456);
    EXPECT_EQ(graph.XAxis->TickCount, 13);

    // Fixed ends stay too; an inverted axis writes its larger end first.
    graph.Zoom->ClearStacks();
    graph.World = TRealRect{0, 1.23456, 1, 0};
    graph.YAxis->Inverted = true;
    graph.YAxis->ApplyRange();
    EXPECT_NEAR(graph.World.Y1, 1.23, 1e-12);
    EXPECT_EQ(graph.World.Y2, 0);
    graph.YAxis->AutoMax = false;
    graph.World = TRealRect{0, 1.23456, 1, 0};
    graph.YAxis->ApplyRange();
    EXPECT_EQ(graph.World.Y1, 1.23456);

    // Whole steps before and after.
    graph.World = TRealRect{0, 0, 1, 1};
    graph.XAxis->ApplyRange();
    graph.XAxis->ExpandRangeBySteps(2, 1);
    EXPECT_NEAR(graph.World.X1, -0.2, 1e-12);
    EXPECT_NEAR(graph.World.X2, 1.1, 1e-12);
    EXPECT_EQ(graph.XAxis->TickCount, 14);
}

TEST(GraphAxesDraw, CustomLabelsAndHiddenGrid)
{
    QImage image(600, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.SetClipMarkers(true);
    AddExtentLayer(graph, 0, 10, 0, 10);
    for (TAxis *axis : {static_cast<TAxis *>(graph.XAxis.get()), static_cast<TAxis *>(graph.YAxis.get())}) {
        axis->RegularLabelsVisible = false;
        axis->AddCustomLabel(QStringLiteral("low"), 2);
        axis->AddCustomLabel(QStringLiteral("far"), 50);
    }
    RecordedPaint paint;
    graph.PrepareLayout();
    // Outside the range: left out on the X axis, written on the Y axis.
    EXPECT_EQ(DrawnTexts(*graph.XAxis, paint), (QStringList{"low"}));
    EXPECT_EQ(DrawnTexts(*graph.YAxis, paint), (QStringList{"low", "far"}));

    // A hidden X axis draws only its grid.
    graph.XAxis->SetVisible(false);
    graph.XAxis->Grid = true;
    EXPECT_TRUE(DrawnTexts(*graph.XAxis, paint).isEmpty());
    EXPECT_TRUE(paint.Canvas.Calls().contains(QStringLiteral("PenColor 12632256")));
    EXPECT_GE(paint.Count(QStringLiteral("LineTo")), 3);
}

// Horizontal labels on the Y axis take the widest label's room; the
// secondary axes stand on the 3D back plane.
TEST(GraphAxesDraw, LabelRoomAndBackPlane)
{
    QImage image(600, 400, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.SetClipMarkers(true);
    AddExtentLayer(graph, 0, 1, 0, 250);
    RecordedPaint paint;
    graph.PrepareLayout();
    const int32_t turned = graph.PlotRect.Left;
    graph.YAxis->LabelsDirection = ldHorizontal;
    graph.PrepareLayout();
    paint.Canvas.SetFont(TCanvasFont{});
    const int32_t widest = paint.Canvas.TextWidth(QStringLiteral("200"));
    EXPECT_EQ(graph.YAxis->MaxLabelWidth(), widest);
    EXPECT_EQ(graph.PlotRect.Left, turned - std::lround(1.1 * paint.Canvas.TextHeight(QStringLiteral("("))) + widest);

    graph.XAxis2->SetVisible(true);
    graph.YAxis2->SetVisible(true);
    graph.View3D = 0.1;
    graph.PrepareLayout();
    const TRect p = graph.PlotRect;
    const int32_t d = graph.Depth3D;
    ASSERT_GT(d, 0);
    // Frame width 1: the rectangle outside it is the plot grown by one.
    paint.Canvas.ClearCalls();
    graph.XAxis2->Draw();
    EXPECT_EQ(paint.Canvas.Calls().filter(QStringLiteral("LineTo")).first(),
              QStringLiteral("LineTo %1,%2").arg(p.Right + 1 + d - 1 + 1).arg(p.Top - 1 - d));
    paint.Canvas.ClearCalls();
    graph.YAxis2->Draw();
    EXPECT_EQ(paint.Canvas.Calls().filter(QStringLiteral("MoveTo")).first(),
              QStringLiteral("MoveTo %1,%2").arg(p.Right + 1 + d - 1).arg(p.Bottom + 1 - d - 2));
}

// The room an axis reserves for its labels is the widest label it writes:
// both walk the same ticks.
TEST(GraphAxesDraw, LabelRoomFitsTheWrittenLabels)
{
    struct Case
    {
        double min, max;
        TAxisLabelsStyle style;
        int frequency;
    } cases[] = {
        {0, 250, asFloat, 1},
        {-1, 1, asFloat, 1},
        {0, 3.4, asInteger, 1},
        // The widest label, "0.0", is not written.
        {-1, 1, asFloat, 2},
    };
    for (const Case &c : cases) {
        QImage image(600, 400, QImage::Format_RGB32);
        TGraph graph(nullptr, &image);
        graph.SetClipMarkers(true);
        graph.YAxis->LabelsDirection = ldHorizontal;
        graph.YAxis->LabelsStyle = c.style;
        graph.YAxis->LabelsFrequency = c.frequency;
        AddExtentLayer(graph, 0, 1, c.min, c.max);
        RecordedPaint paint;
        graph.PrepareLayout();
        const QStringList written = DrawnTexts(*graph.YAxis, paint);
        const auto where = testing::Message() << c.min << ".." << c.max << " every " << c.frequency;
        ASSERT_FALSE(written.isEmpty()) << where;
        paint.Canvas.SetFont(graph.YAxis->Font);
        int32_t widest = 0;
        for (const QString &text : written)
            widest = std::max(widest, paint.Canvas.TextWidth(text));
        EXPECT_EQ(graph.YAxis->MaxLabelWidth(), widest) << where << " " << written.join(u' ').toStdString();
    }
}

// The plot area of an empty graph: the titles, the frame and the axes'
// room, from the text heights measured at 96 dpi.
TEST(GraphAxesDraw, LayoutAt96Dpi)
{
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Title->AddLine(QStringLiteral("Title"));
    RecordedPaint paint;
    TCanvas &c = paint.Canvas;
    auto cell = [&](const QString &text, int size) {
        c.SetFont(TCanvasFont{});
        c.SetFontSize(size);
        return c.TextHeight(text);
    };
    const int32_t unit = cell(QStringLiteral("a"), 1);
    EXPECT_EQ(unit, 1);
    const int32_t label = std::lround(1.1 * cell(QStringLiteral("("), 8));
    const int32_t title = std::lround(1.07 * cell(QStringLiteral("()"), 8));
    graph.PrepareLayout();
    const TRect expected{label + 4 * unit, 3 + title, 396, 300 - label - 4 * unit};
    EXPECT_EQ(graph.PlotRect, expected);
    // Liberation Sans 8 point at 96 dpi: a cell 12 pixels high.
    EXPECT_EQ(graph.PlotRect, (TRect{17, 16, 396, 283}));

    // One world unit as long in y as in x: the square window's plot is
    // narrowed to a square and centred in the room it had.
    graph.Exaggerate = 1;
    graph.PrepareLayout();
    const int32_t height = expected.Bottom - expected.Top, freed = (expected.Right - expected.Left) - height;
    EXPECT_EQ(graph.PlotRect, (TRect{expected.Left + freed / 2, expected.Top, expected.Left + freed / 2 + height,
                                     expected.Bottom}));
    graph.Exaggerate = 0;

    // A named X axis, a wide frame and a 3D depth.
    graph.XAxis->Name = QStringLiteral("x");
    graph.Frame->Width = 3;
    graph.View3D = 0.1;
    graph.PrepareLayout();
    const int32_t name = std::lround(1.2 * cell(QStringLiteral("("), 8));
    const int32_t depth = std::lround(396 * 0.1);
    EXPECT_EQ(graph.Depth3D, depth);
    const TRect framed{2 + label + 4, 3 + title + 2 + depth, 396 - depth - 2, 300 - 2 - name - label - 4};
    EXPECT_EQ(graph.PlotRect, framed);
}

} // namespace
