// Tests of how a contour layer paints: the colour map's blocks, labels along the lines and the gaps they cut.
#include "GraphPaintFixtures.h"
#include "common/PdfPicture.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphContours.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct GridData
{
    GraphMatrix::TVector X{0};
    GraphMatrix::TVector Y{0};
    GraphMatrix::TMatrix Z{0, 0};
};

// n x n points over -1 .. 1 in both directions.
GridData gridOf(int n, const std::function<double(double, double)> &f)
{
    GridData g;
    g.X.SetCount(n);
    g.Y.SetCount(n);
    g.Z.SetSize(n, n);
    auto at = [n](int k) { return -1 + 2.0 * (k - 1) / (n - 1); };
    for (int k = 1; k <= n; ++k) {
        g.X.SetValue(k, at(k));
        g.Y.SetValue(k, at(k));
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            g.Z.SetValue(i, j, f(at(i), at(j)));
    return g;
}

struct Plot
{
    Plot(const GridData &g, int32_t levels, bool shaded, int width = 400, int height = 300)
        : image(width, height, QImage::Format_RGB32), graph(nullptr, &image)
    {
        contour = new TContour(&graph, g.X, g.Y, g.Z, levels, shaded, false);
        graph.AddLayer(contour);
    }
    QImage image;
    TGraph graph;
    TContour *contour;
};

TColor pixelColor(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

// The colour the map gives the block whose corner is the pixel.
TColor blockColor(TContour &c, int32_t x, int32_t y)
{
    TGraph &g = *c.Graph;
    const double v = InterpolateGrid(c.XValues, c.YValues, c.ZValues, g.ScreenToX(x), g.ScreenToY(y));
    return c.PaletteColor(c.LevelIndex(v));
}

std::vector<int> numbersOf(const QString &call)
{
    std::vector<int> n;
    const QString args = call.section(QLatin1Char(' '), 1, 1);
    for (const QString &part : args.split(QLatin1Char(',')))
        n.push_back(part.toInt());
    return n;
}

// z = x with levels -0.8, -0.35, 0.1 and 0.55: vertical lines inside the plot.
void interiorLevels(TContour &c, int32_t count = 4)
{
    c.CutBelow = true;
    c.CutOffLow = -0.8;
    c.LevelCount = count;
    c.BuildLevels();
    c.PlaceLabels();
}

qsizetype lastCallStarting(const QStringList &calls, const QString &start)
{
    for (qsizetype i = calls.size() - 1; i >= 0; --i)
        if (calls[i].startsWith(start))
            return i;
    return -1;
}

// The TextOut calls of the labels (the axes write theirs too).
int labelTexts(const RecordedPaint &paint, const TContour &c)
{
    int n = 0;
    for (const QString &call : paint.Canvas.Calls())
        for (const auto &label : c.ContourLabels)
            n += call.startsWith(QStringLiteral("TextOut ")) && call.endsWith(QLatin1Char(' ') + label->Text);
    return n;
}

} // namespace

TEST(ContourPaint, ColourMapFillsQualitySizedBlocks)
{
    Plot p(gridOf(5, [](double x, double y) { return x + 0.5 * y; }), 10, true);
    p.graph.Draw();
    const TRect r = p.graph.PlotRect;
    ASSERT_GT(r.Right - r.Left, 30);
    const int32_t x0 = r.Left + 1, y0 = r.Top + 1;
    for (int32_t bx : {x0, x0 + 3, x0 + 30}) {
        for (int32_t by : {y0, y0 + 6, y0 + 60}) {
            const TColor expected = blockColor(*p.contour, bx, by);
            // Every pixel of the 3 x 3 block has the block's colour.
            for (int dx = 0; dx < 3; ++dx)
                for (int dy = 0; dy < 3; ++dy)
                    EXPECT_EQ(pixelColor(p.image, bx + dx, by + dy), ColorToRGB(expected)) << bx << "," << by;
        }
    }
    // The lowest value is palette index 9 and the highest 254 (rainbow).
    EXPECT_EQ(p.contour->LevelIndex(-1.5), 9);
    EXPECT_EQ(p.contour->LevelIndex(1.5), 254);
}

TEST(ContourPaint, MissingValuesHaveTheirOwnColours)
{
    GridData g = gridOf(3, [](double x, double) { return x; });
    g.Z.SetValue(1, 1, MissingValue);
    g.Z.SetValue(3, 3, -MissingValue);
    Plot p(g, 10, true);
    p.graph.Draw();
    const TRect r = p.graph.PlotRect;
    // Near the first corner (bottom left) and the last (top right).
    EXPECT_EQ(pixelColor(p.image, r.Left + 2, r.Bottom - 3), 8421377);
    EXPECT_EQ(pixelColor(p.image, r.Right - 3, r.Top + 2), 32897);
    EXPECT_EQ(8421377, RGBColor(1, 128, 128));
    EXPECT_EQ(32897, RGBColor(129, 128, 0));
}

TEST(ContourPaint, GridStaysVisibleThroughTheMaskedMap)
{
    Plot p(gridOf(5, [](double x, double y) { return x * y; }), 10, true);
    p.graph.XAxis->Grid = true;
    p.graph.Draw();
    TXAxis &axis = *p.graph.XAxis;
    // A grid line inside the plot: the map's colour masked with silver.
    const TRect r = p.graph.PlotRect;
    int32_t gx = -1;
    for (int32_t k = 0; k < axis.TickCount + 1 && gx < 0; ++k) {
        const int32_t x = p.graph.XToScreen(axis.FirstTick + k * axis.TickStep);
        if (x > r.Left + 10 && x < r.Right - 10)
            gx = x;
    }
    ASSERT_GT(gx, 0);
    const int32_t y = (r.Top + r.Bottom) / 2;
    const TColor beside = pixelColor(p.image, gx + 4, y);
    const TColor onGrid = pixelColor(p.image, gx, y);
    const TColor block = ColorToRGB(blockColor(*p.contour, gx - (gx - r.Left - 1) % 3, y - (y - r.Top - 1) % 3));
    EXPECT_EQ(onGrid, block & clSilver);
    EXPECT_NE(beside, clWhite);
}

// Under a grid the map is painted block by block in a raster operation that
// lets the grid show through: its blocks fill the plot area, one pixel
// blocks too, and on a picture of finer pixels than the graph's (a screen of
// more than 96 dpi) they meet without seams of the white below.
TEST(ContourPaint, TheMaskedMapFillsThePlotAreaAtEveryQualityAndResolution)
{
    for (const int quality : {1, 3})
        for (const qreal ratio : {1.0, 1.25}) {
            SCOPED_TRACE("quality " + std::to_string(quality) + ", ratio " + std::to_string(ratio));
            QImage image = BlankScreenImage(QSize(300, 200), ratio);
            TGraph graph(nullptr, &image);
            const GridData g = gridOf(5, [](double x, double y) { return x * y; });
            auto *contour = new TContour(&graph, g.X, g.Y, g.Z, 10, true, false);
            contour->Quality = quality;
            graph.AddLayer(contour);
            graph.XAxis->Grid = true;
            graph.YAxis->Grid = true;
            graph.Draw();
            graph.ImageCanvas->EndPaint();
            // Clear of the frame and of the corner pixels the map leaves.
            const TRect r = graph.PlotRect;
            const QPointF topLeft(r.Left + 4, r.Top + 4), bottomRight(r.Right - 4, r.Bottom - 4);
            const QRect map = QRectF(topLeft * ratio, bottomRight * ratio).toRect();
            ASSERT_GT(map.width(), 100);
            int white = 0;
            for (int y = map.top(); y <= map.bottom(); ++y)
                for (int x = map.left(); x <= map.right(); ++x)
                    white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            EXPECT_EQ(white, 0);
        }
}

TEST(ContourPaint, WithoutRasterOpsTheGridIsDrawnAgainOverTheMap)
{
    Plot p(gridOf(5, [](double x, double y) { return x * y; }), 10, true);
    p.graph.XAxis->Grid = true;
    RecordedPaint paint;
    paint.Canvas.SetHasRasterOps(false);
    p.graph.Draw();
    const QStringList &calls = paint.Canvas.Calls();
    const qsizetype lastBlock = lastCallStarting(calls, QStringLiteral("FillRect "));
    ASSERT_GT(lastBlock, 0);
    EXPECT_EQ(paint.IndexOf(QStringLiteral("PenMode 12")), -1) << "no mask mode on such a target";
    const qsizetype grid = paint.IndexOf(QStringLiteral("PenColor 12632256"), lastBlock);
    ASSERT_GT(grid, lastBlock);
    EXPECT_GT(paint.IndexOf(QStringLiteral("LineTo "), grid), grid);
}

TEST(ContourPaint, PrintedBlocksAreLarger)
{
    Plot p(gridOf(5, [](double x, double y) { return x + y; }), 10, true);
    RecordedPaint paint(p.graph);
    p.graph.PageRect = {0, 0, 800, 600};
    p.graph.Draw();
    const TRect r = p.graph.PlotRect;
    const qsizetype first = paint.IndexOf(QStringLiteral("FillRect ") + QString::number(r.Left + 1) + ',');
    ASSERT_GE(first, 0);
    const std::vector<int> n = numbersOf(paint.Canvas.Calls()[first]);
    EXPECT_EQ(n[2] - n[0], 16) << "quality 3 prints (3 + 1)^2 pixels";
    EXPECT_EQ(n[3] - n[1], 16);
}

TEST(ContourPaint, LabelsFollowTheirLines)
{
    // z = x: vertical lines; a vertical direction is 90 degrees on screen,
    // so the text reads upwards from point 4.
    Plot p(gridOf(3, [](double x, double) { return x; }), 4, false);
    interiorLevels(*p.contour);
    RecordedPaint paint;
    p.graph.Draw();
    ASSERT_EQ(p.contour->ContourLabels.size(), 4u);
    std::vector<QString> texts;
    for (const auto &label : p.contour->ContourLabels) {
        texts.push_back(label->Text);
        EXPECT_EQ(label->Angle, -90);
        EXPECT_EQ(p.graph.ScreenAngle(label->Angle), 90);
        EXPECT_FALSE(label->Unplaced) << label->Text.toStdString();
        const QPoint at(RoundPixel(label->Box.GetX(4)), RoundPixel(label->Box.GetY(4)));
        const qsizetype text =
            paint.IndexOf(QStringLiteral("TextOut %1,%2 %3").arg(at.x()).arg(at.y()).arg(label->Text));
        EXPECT_GE(text, 0) << label->Text.toStdString();
        EXPECT_GE(paint.Canvas.Calls().lastIndexOf(QStringLiteral("FontEscapement 900"), text), 0);
    }
    EXPECT_EQ(texts, (std::vector<QString>{"-0.80", "-0.35", "0.10", "0.55"}));
}

// The line of level 0 is drawn bare, also where the level is a rounding
// residue from 0 (-0.7 + 7 * 0.1), while the lines beside it keep theirs.
TEST(ContourPaint, TheZeroLineIsPaintedWithoutALabel)
{
    struct Case
    {
        const char *Name;
        double Low, High; // z runs linearly in x between them
        int32_t Levels;
        QStringList Painted; // the labels written, in any order
    };
    const QStringList residueLabels = {"-0.60", "-0.50", "-0.40", "-0.30", "-0.20", "-0.10", "0.10", "0.20"};
    for (const Case &k : {Case{"levels -1 .. 0.5", -1, 1, 4, {"-0.50", "0.50"}},
                          Case{"a residue from 0", -0.7, 0.3, 10, residueLabels}}) {
        SCOPED_TRACE(k.Name);
        const double mid = (k.Low + k.High) / 2;
        Plot p(gridOf(3, [&](double x, double) { return x < 0 ? k.Low : x > 0 ? k.High : mid; }), k.Levels, false,
               800, 300);
        p.graph.XAxis->RegularLabelsVisible = false;
        p.graph.YAxis->RegularLabelsVisible = false;
        ASSERT_EQ(std::count_if(p.contour->ContourLines.begin(), p.contour->ContourLines.end(),
                                [](const ContourLine &line) { return line.Level == 0; }),
                  1);
        RecordedPaint paint;
        p.graph.Draw();
        QStringList written;
        for (const QString &call : paint.Canvas.Calls())
            if (call.startsWith(QStringLiteral("TextOut ")))
                written.append(call.section(QLatin1Char(' '), 2));
        written.sort();
        QStringList expected = k.Painted;
        expected.sort();
        EXPECT_EQ(written.join(u' ').toStdString(), expected.join(u' ').toStdString());
    }
}

TEST(ContourPaint, TextNeverReadsUpsideDown)
{
    // z = x - y: lines at 45 degrees, at 135 on screen with x inverted.
    Plot p(gridOf(9, [](double x, double y) { return x - y; }), 4, false);
    p.graph.XAxis->Inverted = true;
    // Equal scales in x and y: 45 degrees in the world is 135 on screen.
    p.graph.Exaggerate = 1;
    RecordedPaint paint;
    p.graph.Draw();
    int drawn = 0;
    for (const auto &label : p.contour->ContourLabels) {
        if (label->Unplaced || label->Hidden)
            continue;
        ++drawn;
        EXPECT_NEAR(label->Angle, 45, 1e-9);
        // Up and to the left on screen: turned half round, from point 2.
        const int32_t d = p.graph.ScreenAngle(label->Angle);
        EXPECT_NEAR(d, 135, 1);
        const QPoint at(RoundPixel(label->Box.GetX(2)), RoundPixel(label->Box.GetY(2)));
        const qsizetype text =
            paint.IndexOf(QStringLiteral("TextOut %1,%2 %3").arg(at.x()).arg(at.y()).arg(label->Text));
        ASSERT_GE(text, 0) << label->Text.toStdString();
        EXPECT_GE(paint.Canvas.Calls().lastIndexOf(QStringLiteral("FontEscapement %1").arg((d - 180) * 10), text), 0);
    }
    EXPECT_GT(drawn, 0);
}

TEST(ContourPaint, LabelNeedsThreeTextWidthsOfLine)
{
    for (int decimals = 1; decimals <= 14; decimals += 3) {
        Plot p(gridOf(3, [](double x, double) { return x; }), 4, false, 240, 120);
        p.contour->LabelDecimals = decimals;
        interiorLevels(*p.contour);
        RecordedPaint paint;
        p.graph.Draw();
        TCanvas &canvas = paint.Canvas;
        canvas.SetFont(p.contour->LabelFont);
        for (const auto &label : p.contour->ContourLabels) {
            double length = 0;
            const ContourLine &line = *label->Line;
            for (size_t k = 1; k < line.Points.size(); ++k)
                length += std::fabs(p.graph.YToScreen(line.Points[k].Y) - p.graph.YToScreen(line.Points[k - 1].Y));
            const bool fits = canvas.TextWidth(label->Text) * 3 < length;
            EXPECT_EQ(label->Unplaced, !fits) << label->Text.toStdString();
        }
    }
}

TEST(ContourPaint, LabelStepSkipsLabelsAndTheirGaps)
{
    Plot p(gridOf(3, [](double x, double) { return x; }), 4, false);
    interiorLevels(*p.contour);
    p.contour->LabelStep = 2;
    RecordedPaint paint;
    p.graph.Draw();
    ASSERT_EQ(p.contour->ContourLabels.size(), 4u);
    EXPECT_FALSE(p.contour->ContourLabels[0]->Unplaced);
    EXPECT_TRUE(p.contour->ContourLabels[1]->Unplaced);
    EXPECT_FALSE(p.contour->ContourLabels[2]->Unplaced);
    EXPECT_TRUE(p.contour->ContourLabels[3]->Unplaced);
    EXPECT_EQ(labelTexts(paint, *p.contour), 2);
}

TEST(ContourPaint, LinesAreBrokenAroundTheirLabels)
{
    for (bool opaque : {false, true}) {
        Plot p(gridOf(3, [](double x, double) { return x; }), 4, false);
        p.contour->LabelsOpaque = opaque;
        interiorLevels(*p.contour);
        RecordedPaint paint;
        p.graph.Draw();
        const QStringList &calls = paint.Canvas.Calls();
        const TContourLabel &label = *p.contour->ContourLabels[0];
        ASSERT_FALSE(label.Unplaced);
        const int32_t x = RoundPixel((label.Box.GetX(1) + label.Box.GetX(3)) / 2);
        const double top = std::min(label.Box.GetY(1), label.Box.GetY(3));
        const double bottom = std::max(label.Box.GetY(1), label.Box.GetY(3));
        // The vertical pieces drawn on the label's line: none reaches into
        // the box unless the labels are opaque.
        bool intoBox = false;
        for (qsizetype i = 1; i < calls.size(); ++i) {
            if (!calls[i].startsWith(QStringLiteral("LineTo ")) || !calls[i - 1].startsWith(QStringLiteral("MoveTo ")))
                continue;
            const std::vector<int> a = numbersOf(calls[i - 1]), b = numbersOf(calls[i]);
            if (std::abs(a[0] - x) > 1 || a[0] != b[0])
                continue;
            const int lo = std::min(a[1], b[1]), hi = std::max(a[1], b[1]);
            if (hi > top + 1 && lo < bottom - 1)
                intoBox = true;
        }
        EXPECT_EQ(intoBox, opaque) << "opaque " << opaque;
        if (opaque) {
            // The text goes over the lines on the plot's colour.
            const qsizetype text = paint.IndexOf(QStringLiteral("TextOut "), paint.IndexOf(QStringLiteral("PenColor ")));
            EXPECT_GT(lastCallStarting(calls, QStringLiteral("TextOut ")), lastCallStarting(calls, QStringLiteral("LineTo ")));
            EXPECT_GE(text, 0);
        }
    }
}

TEST(ContourPaint, CollidingLabelsMoveOrHide)
{
    // Many close levels: the labels of neighbouring lines would overlap.
    // Each line has four segments to try as anchors.
    Plot p(gridOf(3, [](double x, double) { return x; }), 200, false);
    interiorLevels(*p.contour, 200);
    RecordedPaint paint;
    p.graph.Draw();
    const auto &labels = p.contour->ContourLabels;
    int hidden = 0, drawn = 0;
    for (size_t k = 0; k < labels.size(); ++k) {
        hidden += labels[k]->Hidden;
        if (labels[k]->Unplaced)
            continue;
        ++drawn;
        for (size_t m = k >= 5 ? k - 5 : 0; m < k; ++m) {
            if (labels[m]->Unplaced)
                continue;
            TRealPoint cross;
            bool meets = false;
            for (int32_t a = 1; a <= 4; ++a)
                for (int32_t b = 1; b <= 4; ++b)
                    meets = meets || TGraph::SegmentIntersection(labels[k]->Box.Points[size_t(a - 1)],
                                                                 labels[k]->Box.Points[size_t(a)],
                                                                 labels[m]->Box.Points[size_t(b - 1)],
                                                                 labels[m]->Box.Points[size_t(b)], cross);
            EXPECT_FALSE(meets) << k << " and " << m;
        }
    }
    EXPECT_GT(drawn, 1);
    EXPECT_GT(hidden, 0) << drawn << " drawn of " << labels.size();
}

TEST(ContourPaint, EditModesSetCursorsAndActOnPresses)
{
    Plot p(gridOf(3, [](double x, double) { return x; }), 4, false);
    interiorLevels(*p.contour);
    RecordedPaint paint;
    p.graph.Draw();
    TContour &c = *p.contour;
    const struct
    {
        uint8_t mode;
        int cursor;
    } cursors[] = {{0, Cursors::crDefault}, {1, 102}, {2, 103}, {3, 101}, {4, 102}, {5, 103}};
    for (const auto &k : cursors) {
        c.EditMode = k.mode;
        c.HitTest(TShiftState(), 10, 10);
        EXPECT_EQ(Cursors::ScreenCursor(), k.cursor) << int(k.mode);
        EXPECT_EQ(c.HitPoint, -1);
    }
    Cursors::SetScreenCursor(Cursors::crDefault);

    auto press = [&](uint8_t mode, double x, double y) {
        c.EditMode = mode;
        c.MouseDown(mbLeft, TShiftState(), p.graph.XToScreen(x), p.graph.YToScreen(y));
    };
    // Mode 1 adds the level through the pressed point, labelled.
    const size_t lines = c.ContourLines.size();
    press(1, 0.3, 0.2);
    ASSERT_EQ(c.ContourLines.size(), lines + 1);
    EXPECT_NEAR(c.ContourLines.front().Level, 0.3, 0.02);
    const double added = c.ContourLines.front().Level;
    // Mode 5 hides the nearest line's label, mode 4 shows it again.
    press(5, added, 0.1);
    TContourLabel *label = c.ContourLines.front().Label;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->Visible);
    press(4, added, 0.1);
    EXPECT_TRUE(label->Visible);
    // Mode 3 moves the label to the pressed segment.
    press(3, added, -0.9);
    EXPECT_LT(std::max(label->P1.Y, label->P2.Y), -0.4);
    // Mode 2 deletes the level.
    press(2, added, 0.1);
    EXPECT_EQ(c.ContourLines.size(), lines);
    // Mode 0 does nothing.
    press(0, 0.55, 0);
    EXPECT_EQ(c.ContourLines.size(), lines);
}

TEST(ContourPaint, ColourMapStopsWhenItsLayerLeavesDuringAMessageTurn)
{
    // The layer posts an event that takes it out of the graph and frees it
    // while its map is being painted; its later columns are not painted.
    struct Leaving : TContour
    {
        using TContour::TContour;
        void BeforeColorMap() override
        {
            TGraph *graph = Graph;
            Leaving *self = this;
            QTimer::singleShot(0, [graph, self, columns = columns] {
                *columns = 1;
                const int32_t at = graph->IndexOfLayer(self);
                if (at >= 0) {
                    graph->DeleteLayer(at);
                    delete self;
                }
            });
        }
        std::shared_ptr<int> columns = std::make_shared<int>(0);
    };
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    GridData g = gridOf(5, [](double x, double y) { return x * y; });
    auto *leaving = new Leaving(&graph, g.X, g.Y, g.Z, 10, true, false);
    const std::shared_ptr<int> ran = leaving->columns;
    graph.AddLayer(leaving);
    image.fill(Qt::black);
    graph.Draw();
    EXPECT_EQ(*ran, 1);
    EXPECT_EQ(graph.LayerCount(), 0);
    // Painting stopped after the first five columns: the plot's right side
    // keeps the plot colour.
    const TRect r = graph.PlotRect;
    EXPECT_NE(pixelColor(image, r.Left + 3, r.Top + 3), clWhite);
    EXPECT_EQ(pixelColor(image, r.Right - 5, r.Top + 3), clWhite);
}

// The picture files and the clipboard take on a screen of more than 96 dpi
// is painted anew at the graph's pixels, into an image lent to the graph:
// that paint takes no message turn, neither between its layers nor in a
// colour map, whose handlers could free the graph (its plot closed) while
// the picture is lent.
TEST(ContourPaint, APaintIntoALentPictureTakesNoMessageTurn)
{
    QImage image = BlankScreenImage(QSize(200, 150), 1.25);
    auto *graph = new TGraph(nullptr, &image);
    const GridData g = gridOf(3, [](double x, double y) { return x * y; });
    graph->AddLayer(new TContour(graph, g.X, g.Y, g.Z, 4, true, false));
    bool handled = false;
    QTimer::singleShot(0, [&] {
        handled = true;
        graph->Free();
    });
    EXPECT_EQ(graph->OutputPicture().size(), QSize(200, 150));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }));
}

namespace {

// The colour map of z = x y printed to a PDF file, as ghostscript renders
// it; a null image when ghostscript is not installed.
QImage printedMap(const QTemporaryDir &dir, bool grid)
{
    const QString pdf = dir.filePath(grid ? QStringLiteral("grid.pdf") : QStringLiteral("plain.pdf"));
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TPainterCanvas canvas(&printer);
        EXPECT_FALSE(canvas.HasRasterOps());
        Plot p(gridOf(5, [](double x, double y) { return x * y; }), 10, true);
        p.graph.XAxis->Grid = grid;
        p.graph.YAxis->Grid = grid;
        {
            const TPrinting printing(p.graph, canvas);
            p.graph.PageRect = {0, 0, 600, 400};
            p.graph.Draw();
        }
        canvas.EndPaint();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    return RenderedPdf(pdf);
}

int silverPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(192, 192, 192);
    return n;
}

} // namespace

// Printers and PDF files have no raster operations: the blocks are opaque
// and the grid, drawn again over them, stays in sight.
TEST(ContourPaint, PrintedMapKeepsItsGrid)
{
    QTemporaryDir dir;
    const QImage plain = printedMap(dir, false);
    const QImage grid = printedMap(dir, true);
    if (plain.isNull() || grid.isNull())
        GTEST_SKIP() << "ghostscript is not installed";
    EXPECT_EQ(silverPixels(plain), 0);
    EXPECT_GT(silverPixels(grid), 200);
}
