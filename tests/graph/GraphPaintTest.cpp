// Tests of the paint pipeline: windows from the data, paint order, message turns, failures and the painted image.
#include "GraphPaintFixtures.h"

#include "graph/GraphClasses.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/MessageDlg.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QPalette>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct ExtentCase
{
    double xMin, xMax, yMin, yMax;
    bool xLog;
    TExtent expected;
};

// The primary extent of one layer, before the axes round it.
TEST(GraphPaint, PrimaryExtentOfOneLayer)
{
    const ExtentCase cases[] = {
        {0, 10, 5, 5, false, {0, 10, 4.5, 5.5}},
        {0, 10, -5, -5, false, {0, 10, -5.5, -4.5}},
        {0, 10, 0, 0, false, {0, 10, -1, 1}},
        {3, 3, 1, 2, false, {2.7, 3.3, 1, 2}},
        {3, 450, 1, 2, true, {0, 3, 1, 2}},
        // std::log10 is exact at powers of ten: whole decades stay whole.
        {1, 1000, 1, 2, true, {0, 3, 1, 2}},
        {1e-7, 10, 1, 2, true, {-7, 1, 1, 2}},
    };
    for (const ExtentCase &c : cases) {
        QImage image(100, 100, QImage::Format_RGB32);
        TGraph graph(nullptr, &image);
        graph.XAxis->SetLogarithmic(c.xLog);
        AddExtentLayer(graph, c.xMin, c.xMax, c.yMin, c.yMax);
        const TExtent e = graph.PrimaryExtent();
        const auto where = testing::Message() << c.xMin << ".." << c.xMax << " y " << c.yMin << ".." << c.yMax;
        EXPECT_NEAR(e.XMin, c.expected.XMin, 1e-12) << where;
        EXPECT_NEAR(e.XMax, c.expected.XMax, 1e-12) << where;
        EXPECT_NEAR(e.YMin, c.expected.YMin, 1e-12) << where;
        EXPECT_NEAR(e.YMax, c.expected.YMax, 1e-12) << where;
        EXPECT_FALSE(graph.LogRangeFailed) << where;
        if (c.xLog && c.xMin == 1) {
            EXPECT_TRUE(e.XMin == 0 && e.XMax == 3) << where;
        }
        // The real values are kept.
        EXPECT_EQ(graph.LastExtent.XMax, c.xMax) << where;
    }
}

TEST(GraphPaint, ExtentsOfEmptyAndSecondaryGraphs)
{
    QImage image(100, 100, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TExtent e = graph.PrimaryExtent();
    EXPECT_EQ(e.XMin, 1);
    EXPECT_EQ(e.XMax, 2);
    EXPECT_EQ(e.YMin, 1);
    EXPECT_EQ(e.YMax, 2);

    TExtentLayer *secondary = AddExtentLayer(graph, 10, 20, 30, 40);
    secondary->SetUsesX2(true);
    secondary->SetUsesY2(true);
    e = graph.PrimaryExtent();
    EXPECT_EQ(e.XMin, 1);
    EXPECT_EQ(e.XMax, 2);
    EXPECT_EQ(e.YMin, 1);
    EXPECT_EQ(e.YMax, 2);
    e = graph.SecondaryExtent();
    EXPECT_EQ(e.XMin, 10);
    EXPECT_EQ(e.XMax, 20);
    EXPECT_EQ(e.YMin, 30);
    EXPECT_EQ(e.YMax, 40);
    EXPECT_EQ(graph.LastExtent.YMax, 40); // the secondary extent is the last one

    // Only x on the secondary axis: y falls back to the primary values.
    secondary->SetUsesY2(false);
    e = graph.SecondaryExtent();
    EXPECT_EQ(e.XMin, 10);
    EXPECT_EQ(e.YMin, 30);
    secondary->SetUsesX2(false);
    secondary->SetUsesY2(true);
    e = graph.SecondaryExtent();
    EXPECT_EQ(e.XMin, 10); // the primary x, from the same layer
    EXPECT_EQ(e.YMax, 40);

    double x1, x2, y1, y2;
    TGraph empty(nullptr, &image);
    empty.DataExtent(x1, x2, y1, y2);
    EXPECT_TRUE(x1 == 1 && x2 == 2 && y1 == 1 && y2 == 2);
    AddExtentLayer(empty, 0, 0, 0, 0);
    empty.DataExtent(x1, x2, y1, y2);
    EXPECT_TRUE(x1 == 1 && x2 == 2 && y1 == 1 && y2 == 2);
}

// Choosing the windows asks each layer once for its extent (a series of a
// million points takes milliseconds to scan), and every paint asks again: a
// layer's points may have changed in between.
TEST(GraphPaint, EachPaintScansEachLayerOnce)
{
    QImage image(200, 150, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TExtentLayer *primary = AddExtentLayer(graph, 0, 10, 0, 5);
    TExtentLayer *secondary = AddExtentLayer(graph, 100, 200, 300, 400);
    secondary->SetUsesX2(true);
    secondary->SetUsesY2(true);
    graph.Draw();
    EXPECT_EQ(primary->Extents, 1);
    EXPECT_EQ(secondary->Extents, 1);
    EXPECT_TRUE(graph.World.X2 >= 10 && graph.World.X2 < 11) << graph.World.X2;
    EXPECT_TRUE(graph.World2.X2 >= 200 && graph.World2.X2 < 210) << graph.World2.X2;
    primary->XMax = 20;
    graph.Draw();
    EXPECT_EQ(primary->Extents, 2);
    EXPECT_TRUE(graph.World.X2 >= 20 && graph.World.X2 < 21) << graph.World.X2;
    // Outside a paint nothing is remembered either.
    EXPECT_EQ(graph.PrimaryExtent().XMax, 20);
    primary->XMax = 30;
    EXPECT_EQ(graph.PrimaryExtent().XMax, 30);
}

// A logarithm that cannot be formed on any axis sets the flag and keeps the
// values formed so far; an infinite end then fails the horizontal axes'
// ticks (one error box) while the vertical axes fall back to 100 to 0.
TEST(GraphPaint, LogRangeFailureOnEveryAxis)
{
    QImage image(200, 150, QImage::Format_RGB32);
    for (int axis = 0; axis < 4; ++axis) {
        TGraph graph(nullptr, &image);
        graph.SetClipMarkers(true);
        TExtentLayer *layer = AddExtentLayer(graph, 1, 10, 1, 10);
        TAxis *axes[] = {graph.XAxis.get(), graph.YAxis.get(), graph.XAxis2.get(), graph.YAxis2.get()};
        axes[axis]->SetLogarithmic(true);
        if (axis >= 2) {
            layer->SetUsesX2(true);
            layer->SetUsesY2(true);
        }
        const bool horizontal = axis % 2 == 0;
        (horizontal ? layer->XMax : layer->YMax) = Inf;
        MessageDlgScript script;
        script.answerAlways(mrOK);
        graph.Draw();
        EXPECT_TRUE(graph.LogRangeFailed) << axis;
        EXPECT_FALSE(graph.GetBusy()) << axis;
        EXPECT_EQ(script.asked().size(), horizontal ? 1 : 0) << axis;
        if (!horizontal) {
            const TRealRect &w = axis == 1 ? graph.World : graph.World2;
            EXPECT_EQ(layer->Paints, 1) << axis;
            EXPECT_EQ(w.Y2, 0) << axis;
        }
        double x1, x2, y1, y2;
        graph.LogRangeFailed = false;
        if (axis < 2)
            graph.DataExtent(x1, x2, y1, y2);
        else
            graph.DataExtent2(x1, x2, y1, y2);
        EXPECT_TRUE(graph.LogRangeFailed) << axis;
    }
}

// Extents without a finite range still paint and end.
TEST(GraphPaint, ExtremeAndNaNExtentsEnd)
{
    QImage image(200, 150, QImage::Format_RGB32);
    for (double end : {1e308, NaN}) {
        // The widest finite range, and a NaN extent, which the scan passes by.
        TGraph graph(nullptr, &image);
        TExtentLayer *layer = AddExtentLayer(graph, -end, end, -end, end);
        MessageDlgScript script;
        graph.Draw();
        EXPECT_EQ(layer->Paints, 1) << end;
        EXPECT_TRUE(script.asked().isEmpty()) << end;
        EXPECT_FALSE(graph.GetBusy());
    }
    {
        // The vertical axes' guard: a range without an end becomes 100 to 0.
        TGraph graph(nullptr, &image);
        graph.SetClipMarkers(true);
        TExtentLayer *layer = AddExtentLayer(graph, 0, 1, -Inf, Inf);
        MessageDlgScript script;
        graph.Draw();
        EXPECT_EQ(graph.World.Y1, 100);
        EXPECT_EQ(graph.World.Y2, 0);
        EXPECT_TRUE(script.asked().isEmpty());
        EXPECT_EQ(layer->Paints, 1);
    }
    {
        // The horizontal axes have no guard: the paint fails and says so.
        TGraph graph(nullptr, &image);
        AddExtentLayer(graph, -Inf, Inf, 0, 1);
        MessageDlgScript script;
        script.answerAlways(mrOK);
        graph.Draw();
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_EQ(script.asked()[0].type, mtError);
        EXPECT_FALSE(graph.GetBusy());
    }
}

TEST(GraphPaint, FailedPaintIsReportedOnce)
{
    QImage image(200, 150, QImage::Format_RGB32);
    StatusHost host;
    TGraph graph(&host, &image);
    TExtentLayer *layer = AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("L"));
    layer->Fails = true;
    MessageDlgScript script;
    script.answerAlways(mrOK);
    for (int i = 0; i < 3; ++i)
        graph.Draw();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].text, QStringLiteral("Layer failed."));
    EXPECT_FALSE(graph.GetBusy());
    EXPECT_EQ(Cursors::ScreenCursor(), int(Cursors::crDefault));
    EXPECT_EQ(host.Texts.last(), QStringLiteral("2:"));

    layer->Fails = false;
    graph.Draw();
    EXPECT_EQ(script.asked().size(), 1);
    layer->Fails = true;
    graph.Draw();
    EXPECT_EQ(script.asked().size(), 2);
}

// The whole pipeline writes a metafile while one is drawn for export.
TEST(GraphPaint, IntoAMetafile)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Title->AddLine(QStringLiteral("Title"));
    graph.XAxis->SetLogarithmic(true);
    AddExtentLayer(graph, 1, 1000, 0, 1);
    for (TMetafileFormat format : {TMetafileFormat::Emf, TMetafileFormat::Wmf}) {
        TMetafileCanvas metafile(format, 300, 200);
        MetafileCanvas = &metafile;
        MetafileDrawing = true;
        MessageDlgScript script;
        graph.Draw();
        MetafileDrawing = false;
        MetafileCanvas = nullptr;
        EXPECT_TRUE(script.asked().isEmpty());
        EXPECT_GT(metafile.Bytes().size(), 1000);
        EXPECT_EQ(graph.TextUnit, 1);
    }
}

// The text unit is measured on the target of each paint.
TEST(GraphPaint, TextUnitOfTheTarget)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Draw();
    EXPECT_EQ(graph.TextUnit, 1);
    TRecordingCanvas printer(300);
    {
        const TPrinting printing(graph, printer);
        graph.PageRect = TRect{0, 0, 2400, 3300};
        graph.Draw();
    }
    EXPECT_EQ(graph.TextUnit, 5);
    EXPECT_EQ(graph.CanvasRect, graph.PageRect);
    graph.PrepareLayout(); // back to the screen's layout
    EXPECT_EQ(graph.TextUnit, 1);
    EXPECT_EQ(graph.CanvasRect, (TRect{0, 0, 300, 200}));
}

TEST(GraphPaint, EventsAndLayersInOrder)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    QStringList order;
    TExtentLayer *a = AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("A"));
    TExtentLayer *hidden = AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("H"));
    TExtentLayer *b = AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("B"));
    hidden->SetVisible(false);
    a->OnPaint = [&] {
        order << QStringLiteral("A");
        EXPECT_EQ(Cursors::ScreenCursor(), int(Cursors::crHourGlass));
    };
    b->OnPaint = [&] { order << QStringLiteral("B"); };
    int nested = 0;
    graph.OnBeforeDraw = [&](TGraph *g) {
        order << QStringLiteral("before");
        EXPECT_TRUE(g->GetBusy());
        g->Draw(); // returns at once
        ++nested;
    };
    graph.OnAfterDraw = [&](TGraph *) { order << QStringLiteral("after"); };
    graph.Draw();
    EXPECT_EQ(order, (QStringList{"before", "A", "B", "after"}));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(a->Paints, 1);
    EXPECT_EQ(hidden->Paints, 0);
    EXPECT_EQ(graph.GetCurrentLayer(), b);
    EXPECT_FALSE(graph.GetCurrentUsesX2());
    EXPECT_EQ(Cursors::ScreenCursor(), int(Cursors::crDefault));
}

TEST(GraphPaint, StatusTextsOnScreenAndPrinting)
{
    QImage image(300, 200, QImage::Format_RGB32);
    StatusHost host;
    TGraph graph(&host, &image);
    AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("First"));
    AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("Second"));
    graph.Draw();
    EXPECT_EQ(host.Texts, (QStringList{"2:Now draw First...", "2:Now draw Second...", "2:"}));

    host.Texts.clear();
    {
        RecordedPaint printing(graph);
        graph.PageRect = TRect{0, 0, 600, 400};
        graph.Draw();
        EXPECT_EQ(graph.CanvasRect, graph.PageRect);
    }
    EXPECT_EQ(host.Texts, (QStringList{"2:Now printing First...", "2:Now printing Second...", "2:"}));

    // The animated zoom paints without status texts.
    host.Texts.clear();
    graph.ZoomMode = zsOut;
    graph.Draw();
    EXPECT_EQ(host.Texts, (QStringList{"2:"}));
}

// Decorations, outside axes, layers and inside axes in the pipeline's order,
// through the calls the canvas receives.
TEST(GraphPaint, PaintOrderThroughTheCanvas)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.XAxis->Name = QStringLiteral("XNAME");
    graph.Title->AddLine(QStringLiteral("TITLE"));
    graph.Foot->AddLine(QStringLiteral("FOOT"));
    TExtentLayer *layer = AddExtentLayer(graph, 0, 1, 0, 1);
    layer->OnPaint = [&] { graph.GetCanvas()->SetPixel(0, 0, 0x123456); };
    for (TAxisLocation location : {alOutside, alInside}) {
        graph.XAxis->Location = location;
        RecordedPaint paint;
        graph.Draw();
        const qsizetype fill = paint.IndexOf(QStringLiteral("FillRect 0,0,300,200"));
        const qsizetype frame = paint.IndexOf(QStringLiteral("Rectangle %1,%2,%3,%4")
                                                  .arg(graph.PlotRect.Left)
                                                  .arg(graph.PlotRect.Top)
                                                  .arg(graph.PlotRect.Right)
                                                  .arg(graph.PlotRect.Bottom));
        const qsizetype title = paint.IndexOf(QStringLiteral("TextOut")), foot = paint.IndexOf(QStringLiteral("TextOut"), title + 1);
        const qsizetype marker = paint.IndexOf(QStringLiteral("SetPixel 0,0"));
        qsizetype name = -1;
        for (qsizetype i = 0; i < paint.Canvas.Calls().size(); ++i)
            if (paint.Canvas.Calls()[i].endsWith(QStringLiteral(" XNAME")))
                name = i;
        ASSERT_TRUE(fill >= 0 && frame > fill && title > frame && foot > title && marker > foot) << location;
        EXPECT_TRUE(paint.Canvas.Calls()[title].endsWith(QStringLiteral("TITLE")));
        EXPECT_TRUE(paint.Canvas.Calls()[foot].endsWith(QStringLiteral("FOOT")));
        EXPECT_TRUE(location == alOutside ? (name > foot && name < marker) : name > marker) << location;
        // The layer paints inside the plot's clip.
        EXPECT_GE(paint.IndexOf(QStringLiteral("Clip ")), 0);
    }
}

TEST(GraphPaint, MessageTurnMayRemoveLayersOrClearTheGraph)
{
    QImage image(300, 200, QImage::Format_RGB32);
    for (int change = 0; change < 3; ++change) {
        std::unique_ptr<TGraph, TGraph::Deleter> owner(new TGraph(nullptr, &image));
        TGraph *graph = owner.get();
        TExtentLayer *first = AddExtentLayer(*graph, 0, 1, 0, 1);
        TExtentLayer *second = AddExtentLayer(*graph, 0, 1, 0, 1);
        int secondPaints = 0;
        second->OnPaint = [&] { ++secondPaints; };
        int firstPaints = 0;
        first->OnPaint = [&] { ++firstPaints; };
        bool freed = false;
        QTimer::singleShot(0, [&, graph] {
            if (change == 0) {
                TLayer *leaving = graph->GetLayer(0);
                graph->DeleteLayer(0);
                delete leaving;
            } else if (change == 1) {
                graph->Clear();
            } else {
                graph->Free();
                freed = true;
            }
        });
        graph->Draw();
        EXPECT_EQ(firstPaints, 0) << change;
        EXPECT_EQ(secondPaints, 0) << change;
        if (freed) {
            owner.release(); // freed when its paint ended
            continue;
        }
        EXPECT_FALSE(graph->GetBusy()) << change;
        graph->Draw(); // the next paint paints what is left
        EXPECT_EQ(secondPaints, change == 0 ? 1 : 0) << change;
    }
}

// An empty graph on the screen image, at a few pixels.
TEST(GraphPaint, EmptyGraphOnTheImage)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    TGraph graph(nullptr, &image);
    graph.Draw();
    graph.ImageCanvas->EndPaint();
    const TRect p = graph.PlotRect;
    // The background token in the palette's button colour (right of the
    // plot, where no label stands).
    EXPECT_EQ(image.pixelColor(398, 150), QApplication::palette().color(QPalette::Button));
    // The frame in the plot's white, darkened by 128 to stay visible.
    EXPECT_EQ(image.pixelColor((p.Left + p.Right) / 2, p.Top), QColor(127, 127, 127));
    EXPECT_EQ(image.pixelColor((p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2), QColor(Qt::white));

    graph.Gradient->Style = gsLeftRight;
    graph.YAxis->SetVisible(false); // no labels over the left edge
    graph.Draw();
    graph.ImageCanvas->EndPaint();
    EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(399, 1), QColor(192, 192, 192));

    graph.Gradient->Style = gsTopBottom;
    graph.Draw();
    graph.ImageCanvas->EndPaint();
    EXPECT_EQ(image.pixelColor(399, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(399, 299), QColor(192, 192, 192));
}

TEST(GraphPaint, GradientBandsAtMost256)
{
    QImage image(1000, 60, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Gradient->Style = gsLeftRight;
    graph.Gradient->StartColor = clBlack;
    graph.Gradient->EndColor = clWhite;
    graph.Draw();
    graph.ImageCanvas->EndPaint();
    QSet<QRgb> colours;
    for (int x = 0; x < 1000; ++x)
        colours.insert(image.pixel(x, 0));
    EXPECT_LE(colours.size(), 256);
    EXPECT_GE(colours.size(), 200);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

} // namespace

namespace {

// A bar series of given values that notes its bars and paints.
class TBarLayer : public TTestSeries
{
public:
    TBarLayer(TGraph *graph, std::vector<double> values, QStringList &log, const QString &name)
        : TTestSeries(graph, BarSeriesStyle, clRed, int32_t(values.size())), Values(std::move(values)), Log(log)
    {
        Name = name;
    }
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override
    {
        xMin = 0;
        xMax = double(Values.size() - 1);
        yMin = *std::min_element(Values.begin(), Values.end());
        yMax = *std::max_element(Values.begin(), Values.end());
    }
    double SeriesStackValue(int32_t k) override { return Values[std::min<size_t>(size_t(k), Values.size() - 1)]; }
    void DrawBar(int32_t k, bool stacked) override
    {
        Log << QStringLiteral("%1 bar %2%3").arg(Name).arg(k).arg(stacked ? QStringLiteral(" stacked") : QString());
    }
    void Paint() override { Log << Name + QStringLiteral(" paint"); }

    std::vector<double> Values;
    QStringList &Log;
};

TEST(GraphPaint, StackedBarExtents)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    QStringList log;
    graph.AddLayer(new TBarLayer(&graph, {1, 2}, log, QStringLiteral("A")));
    graph.AddLayer(new TBarLayer(&graph, {3, 4}, log, QStringLiteral("B")));
    graph.BarStyle = bsStacked;
    TExtent e = graph.PrimaryExtent();
    EXPECT_EQ(e.YMin, 0);
    EXPECT_EQ(e.YMax, 6);
    graph.BarStyle = bs100Stacked;
    e = graph.PrimaryExtent();
    EXPECT_EQ(e.YMin, 0);
    EXPECT_EQ(e.YMax, 100);
    EXPECT_EQ(graph.MaxBarItemCount(), 2);
    EXPECT_EQ(graph.LastBarSeriesIndex(), 1);
}

// Bars of one category are painted together, point by point, at the last
// bar series' turn; a line series between them paints in its own turn.
TEST(GraphPaint, BarsPaintedTogether)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    QStringList log;
    graph.AddLayer(new TBarLayer(&graph, {1, 2}, log, QStringLiteral("A")));
    TExtentLayer *line = AddExtentLayer(graph, 0, 1, 0, 1, QStringLiteral("L"));
    line->OnPaint = [&] { log << QStringLiteral("L paint"); };
    graph.AddLayer(new TBarLayer(&graph, {3, 4}, log, QStringLiteral("B")));
    graph.Draw();
    EXPECT_EQ(log, (QStringList{"A paint", "L paint", "A bar 0", "B bar 0", "A bar 1", "B bar 1"}));

    // From the last point down on an inverted x axis; stacked bars stack.
    log.clear();
    graph.XAxis->Inverted = true;
    graph.BarStyle = bsStacked;
    graph.Draw();
    EXPECT_EQ(log, (QStringList{"A paint", "L paint", "A bar 1 stacked", "B bar 1 stacked", "A bar 0 stacked",
                                "B bar 0 stacked"}));
}

// A fixed picture lies under the frame; the other styles lie on the plot.
TEST(GraphPaint, PictureBeforeOrAfterTheFrame)
{
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("p.png"))));
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Picture->PictureFileName = dir.filePath(QStringLiteral("p.png"));
    graph.Picture->LoadPicture();
    for (TPictureStyle style : {psFix, psStretch, psTile, psAsIsInside}) {
        graph.Picture->Style = style;
        RecordedPaint paint;
        graph.Draw();
        const TRect p = graph.PlotRect;
        const qsizetype frame = paint.IndexOf(
            QStringLiteral("Rectangle %1,%2,%3,%4").arg(p.Left).arg(p.Top).arg(p.Right).arg(p.Bottom));
        const qsizetype drawn = paint.IndexOf(QStringLiteral("StretchDraw"));
        ASSERT_TRUE(frame >= 0 && drawn >= 0) << int(style);
        EXPECT_EQ(drawn < frame, style == psFix) << int(style);
    }
}

} // namespace

namespace {

// A host whose print dialog prints one page.
class PrintingHost : public GraphHost
{
public:
    bool Offers(GraphHostCommand command) const override { return command == GraphHostCommand::Print; }
    void RunPrintDialog(TGraph &graph, QImage &, const TRect &) override
    {
        TRecordingCanvas printer(300);
        const TPrinting printing(graph, printer);
        graph.PageRect = TRect{0, 0, 2400, 3300};
        graph.Draw();
        PrintedPlot = graph.PlotRect;
    }
    TRect PrintedPlot;
};

TEST(GraphPaint, PrintingRestoresTheScreenLayout)
{
    QImage image(300, 200, QImage::Format_RGB32);
    PrintingHost host;
    TGraph graph(&host, &image);
    graph.Draw();
    const TRect screen = graph.PlotRect;
    graph.Print();
    EXPECT_GT(host.PrintedPlot.Right, 2000);
    EXPECT_EQ(graph.PlotRect, screen);
    EXPECT_EQ(graph.CanvasRect, (TRect{0, 0, 300, 200}));
    EXPECT_EQ(graph.TextUnit, 1);
}

} // namespace

namespace {

// The preview paints into its own rectangle, on white.
TEST(GraphPaint, PreviewKeepsItsRectangle)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    RecordedPaint paint;
    PreviewDrawing = true;
    graph.CanvasRect = TRect{10, 20, 510, 420};
    graph.Draw();
    EXPECT_EQ(graph.CanvasRect, (TRect{10, 20, 510, 420}));
    const qsizetype fill = paint.IndexOf(QStringLiteral("FillRect 10,20,510,420"));
    ASSERT_GT(fill, 0);
    // Never the screen's button colour (the brush starts white).
    EXPECT_EQ(paint.IndexOf(QStringLiteral("BrushColor -2147483633")), -1);
    EXPECT_GT(graph.PlotRect.Right, 400);
}

} // namespace

namespace {

// Awkward extents on every kind of axis: each paint ends, leaves the graph
// free for the next one, and reports a failure in a box at most.
TEST(GraphPaint, AwkwardExtentsAlwaysEnd)
{
    const double values[] = {0, 1e-320, -3, 1e-10, 7, 1e308, -1e308, NaN, Inf};
    QImage image(200, 150, QImage::Format_RGB32);
    MessageDlgScript script;
    script.answerAlways(mrOK);
    for (int flags = 0; flags < 8; ++flags) {
        TGraph graph(nullptr, &image);
        for (TAxis *axis : {static_cast<TAxis *>(graph.XAxis.get()), static_cast<TAxis *>(graph.YAxis.get())}) {
            axis->SetLogarithmic(flags & 1);
            axis->Inverted = flags & 2;
            axis->LabelsStyle = flags & 4 ? asInteger : asFloat;
        }
        graph.YAxis2->SetVisible(true);
        TExtentLayer *layer = AddExtentLayer(graph, 0, 1, 0, 1);
        for (double a : values)
            for (double b : values) {
                layer->XMin = a, layer->XMax = b, layer->YMin = b, layer->YMax = a;
                graph.Draw();
                ASSERT_FALSE(graph.GetBusy()) << flags << " " << a << " " << b;
            }
    }
}

} // namespace

namespace {

// Whether a graph prints, its clip and its drawing export are its own: a
// graph painting in the middle of another's paint sees none of the other's.
TEST(GraphPaint, TwoGraphsPaintingAtOnceKeepTheirOwnState)
{
    const QColor screen = QApplication::palette().color(QPalette::Button);
    QImage printedImage(300, 200, QImage::Format_RGB32), shownImage(300, 200, QImage::Format_RGB32);
    shownImage.fill(Qt::black);
    TGraph printed(nullptr, &printedImage), shown(nullptr, &shownImage);
    AddExtentLayer(shown, 0, 1, 0, 1)->OnPaint = [&shown] { shown.DrawWorldLine(0, 0, 1, 1); };

    TRecordingCanvas printer(300);
    printed.PageRect = TRect{0, 0, 2400, 3300};
    bool printedClipKept = false, shownPrinting = true;
    qsizetype printerCalls = -1;
    AddExtentLayer(printed, 0, 1, 0, 1)->OnPaint = [&] {
        printerCalls = printer.Calls().size();
        shown.Draw();
        shownPrinting = shown.Printing();
        printedClipKept = printed.GetClipActive();
        EXPECT_EQ(printer.Calls().size(), printerCalls) << "nothing of the other graph on the printer";
    };
    {
        const TPrinting printing(printed, printer);
        printed.Draw();
        EXPECT_TRUE(printed.Printing());
    }
    EXPECT_FALSE(printed.Printing());
    EXPECT_GE(printerCalls, 0);
    EXPECT_FALSE(shownPrinting);
    EXPECT_TRUE(printedClipKept) << "the printed graph's clip outlives the other's paint";
    shown.ImageCanvas->EndPaint();
    EXPECT_EQ(shownImage.pixelColor(298, 100), screen) << "the screen's background, not the paper's white";

    // The shown graph exports a drawing inside the printed one's screen
    // paint; the printed one's lines before and after stay on its image.
    QBuffer dxf;
    dxf.open(QIODevice::WriteOnly);
    shown.DXFWriter.OutFile = &dxf;
    shown.DXFWriter.Active = true;
    printed.GetLayer(0)->Name = QStringLiteral("printed");
    static_cast<TExtentLayer *>(printed.GetLayer(0))->OnPaint = [&] {
        printed.DrawWorldLine(0, 0, 1, 1);
        shown.Draw();
        printed.DrawWorldLine(0, 1, 1, 0);
    };
    printedImage.fill(Qt::black);
    printed.Draw();
    printed.ImageCanvas->EndPaint();
    EXPECT_EQ(printedImage.pixelColor(298, 100), screen) << "a background, which an export leaves out";
    EXPECT_EQ(dxf.data().count("LINE"), 1) << dxf.data().toStdString();
    EXPECT_FALSE(dxf.data().contains("PRINTED"));
}

} // namespace
