// Tests of the surface and polar chart: projection, painter's order, colours, polar geometry, legend and output.
#include "graph/Graph.h"
#include "graph/GraphPalettes.h"
#include "platform/CommonDialogScript.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/RunModal.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartOutput.h"
#include "plotwindows/chart/ChartPainter.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <span>

namespace {

TChartView3D FrontView()
{
    TChartView3D v;
    v.Rotation = 360;
    v.Elevation = 360;
    v.Tilt = 0;
    v.Perspective = 0;
    v.Zoom = 100;
    v.Chart3DPercent = 50;
    return v;
}

void ExpectNear(QPointF actual, QPointF expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// The colour of an image's pixel as the program's TColor.
TColor PixelColor(const QImage &image, QPoint p)
{
    return QColorToColor(image.pixelColor(p));
}

} // namespace

// In the front view the box's x and y fill the rectangle's height (the
// square fits), depth does not move a point, and the view's settings act as
// documented.
TEST(ChartProjection, KnownPointsForEachViewSetting)
{
    const QRect rect(0, 0, 200, 100);
    TChartView3D v = FrontView();
    {
        // The box is 2 x 2 (depth seen end on): 50 pixels a unit, centred.
        const TChartProjection p(v, rect);
        ExpectNear(p.Project(1, 1, 0.5).Screen, {150, 0});
        ExpectNear(p.Project(-1, -1, -0.5).Screen, {50, 100});
        EXPECT_NEAR(p.Project(0, 0, 0.5).Depth, 0.5, 1e-12);
        EXPECT_NEAR(p.Project(0, 0, -0.5).Depth, -0.5, 1e-12);
        // Stretched to the rectangle instead: 100 pixels a unit across.
        const TChartProjection stretched(v, rect, 0, false);
        ExpectNear(stretched.Project(1, 1, 0.5).Screen, {200, 0});
        ExpectNear(stretched.Project(-0.5, -1, 0).Screen, {50, 100});
    }
    {
        // Rotation 270: a quarter turn about the vertical; the depth runs
        // across the screen and the right side comes to the front.
        v.Rotation = 270;
        const TChartProjection p(v, rect);
        const QPointF centre = p.Project(0, 0, 0).Screen;
        EXPECT_GT(p.Project(0, 0, 0.5).Screen.x(), centre.x() + 10);
        EXPECT_NEAR(p.Project(1, 0, 0).Screen.x(), centre.x(), 1e-6);
        EXPECT_NEAR(p.Project(1, 0, 0).Depth, -1, 1e-12);
        v.Rotation = 360;
    }
    {
        // Elevation 270: seen from straight above, the back edge is at the top.
        v.Elevation = 270;
        const TChartProjection p(v, rect);
        const QPointF centre = p.Project(0, 0, 0).Screen;
        EXPECT_LT(p.Project(0, 0, 0.5).Screen.y(), centre.y() - 10);
        EXPECT_NEAR(p.Project(0, 1, 0).Screen.y(), centre.y(), 1e-6);
        EXPECT_NEAR(p.Project(0, 1, 0).Depth, -1, 1e-12);
        v.Elevation = 360;
    }
    {
        // Perspective: the front face is larger than the back face; the
        // orthogonal flag turns it off.
        v.Perspective = 50;
        const TChartProjection p(v, rect);
        const double front = p.Project(1, 0, -0.5).Screen.x() - p.Project(-1, 0, -0.5).Screen.x();
        const double back = p.Project(1, 0, 0.5).Screen.x() - p.Project(-1, 0, 0.5).Screen.x();
        // Eye 2 units in front: the faces stand 1.5 and 2.5 units from it.
        EXPECT_NEAR(front / back, 2.5 / 1.5, 1e-9);
        v.Orthogonal = true;
        const TChartProjection flat(v, rect);
        EXPECT_NEAR(flat.Project(1, 0, -0.5).Screen.x(), flat.Project(1, 0, 0.5).Screen.x(), 1e-9);
        v.Orthogonal = false;
        v.Perspective = 0;
    }
    {
        // Zoom about the centre, then the offsets in pixels.
        v.Zoom = 50;
        v.HorizOffset = 7;
        v.VertOffset = -3;
        const TChartProjection p(v, rect);
        ExpectNear(p.Project(1, 1, 0).Screen, {100 + 25 + 7, 50 - 25 - 3});
        // With 3D off the view's settings are not applied.
        v.View3D = false;
        const TChartProjection plain(v, rect);
        ExpectNear(plain.Project(1, 1, 0).Screen, {150, 0});
    }
    {
        // Tilt 90 about the line of sight: right becomes up.
        TChartView3D t = FrontView();
        t.Tilt = 90;
        const TChartProjection p(t, QRect(0, 0, 100, 100));
        ExpectNear(p.Project(1, 0, 0).Screen, {50, 0});
    }
}

TEST(ChartPainter, FacesArePaintedFarthestFirst)
{
    TChart chart;
    TRecordingCanvas canvas;
    TChartView3D v = FrontView();
    const TChartProjection projection(v, QRect(0, 0, 100, 100));
    TChartPainter painter(chart, canvas, projection, QRect(0, 0, 100, 100));
    painter.AddFace({QPointF(-1, -1), QPointF(0, -1), QPointF(0, 0)}, {-0.5, -0.5, -0.5}); // near
    painter.AddFace({QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1)}, {0.5, 0.5, 0.5});    // far
    painter.AddFace({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1)}, {0, 0.2, 0.1});         // middle
    painter.Flush();
    QStringList polygons = canvas.Calls().filter(QStringLiteral("Polygon"));
    ASSERT_EQ(polygons.size(), 3);
    EXPECT_EQ(polygons[0], QStringLiteral("Polygon 0,100 100,100 100,0"));
    EXPECT_EQ(polygons[1], QStringLiteral("Polygon 50,50 100,50 100,0"));
    EXPECT_EQ(polygons[2], QStringLiteral("Polygon 0,100 50,100 50,50"));
}

// The cells of a grid take their places among the faces by depth, farthest
// first; cells and faces of equal depth keep the order they were added in.
// Thousands of cells, with depths of either sign and of every size, many
// equal.
TEST(ChartPainter, GridCellsTakeTheirPlacesAmongTheFaces)
{
    TChart chart;
    TRecordingCanvas canvas;
    const TChartProjection projection(FrontView(), QRect(0, 0, 100, 100));
    TChartPainter painter(chart, canvas, projection, QRect(0, 0, 100, 100));
    // What was added, in order, and its depth: a face by its first corner's
    // pixel, a cell by its number.
    std::vector<std::pair<QString, double>> added;
    // Faces in the front view: depth is z.
    auto addFace = [&](int id, double z) {
        TChartFace &face = painter.AddFace({QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1)}, {z, z, z});
        face.Points.front() = QPoint(-1000 - id, 0);
        added.emplace_back(QStringLiteral("face %1").arg(id), z);
    };
    addFace(1, 0.5);
    addFace(2, 0);
    // Each cell on four corners of its own (with a stride of 2 the cell at
    // corner 4n has the corners 4n to 4n + 3), all at the cell's depth, the
    // first one's pixel naming the cell; the fill is the cell's number.
    const double depths[] = {-1e300, -2.5, -1, -1e-300, 0, 1e-300, 0.25, 0.5, 1, 3, 1e300};
    constexpr int Cells = 3000;
    std::mt19937 random(7);
    TChartGrid grid = painter.NewGrid();
    grid.Stride = 2;
    std::vector<uint32_t> cells;
    std::vector<TColor> fills(4 * Cells, 0);
    for (int n = 0; n < Cells; ++n) {
        const double d = depths[random() % std::size(depths)];
        for (int corner = 0; corner < 4; ++corner) {
            grid.Corners.push_back(corner == 0 ? QPoint(n, 0) : QPoint(n, corner));
            grid.Depths.push_back(d);
        }
        cells.push_back(uint32_t(4 * n));
        fills[std::size_t(4 * n)] = n;
        // The mean of the corners' depths, summed in their order.
        added.emplace_back(QStringLiteral("cell %1").arg(n), (d + d + d + d) / 4);
    }
    grid.Cells = cells;
    grid.Colors = fills;
    grid.Outline = false;
    painter.AddGrid(std::move(grid));
    addFace(3, 0);
    addFace(4, -1);
    painter.Flush();

    std::stable_sort(added.begin(), added.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList drawn;
    TColor fill = -1;
    for (const QString &call : canvas.Calls()) {
        if (call.startsWith(QStringLiteral("BrushColor ")))
            fill = call.mid(11).toInt();
        if (!call.startsWith(QStringLiteral("Polygon ")))
            continue;
        const QStringList first = call.section(QLatin1Char(' '), 1, 1).split(QLatin1Char(','));
        const int x = first.at(0).toInt();
        if (x <= -1000) {
            drawn.append(QStringLiteral("face %1").arg(-1000 - x));
        } else {
            drawn.append(QStringLiteral("cell %1").arg(x));
            EXPECT_EQ(fill, x) << "the fill of cell " << x;
        }
    }
    ASSERT_EQ(drawn.size(), qsizetype(added.size()));
    for (std::size_t i = 0; i < added.size(); ++i)
        ASSERT_EQ(drawn[qsizetype(i)], added[i].first) << "place " << i;
}

TEST(SurfaceSeries, GridSizeEmptiesAndSampleValues)
{
    TSurfaceSeries s;
    s.AddXYZ(1, 2, 3);
    s.SetNumXValues(5);
    EXPECT_EQ(s.Count(), 0);
    s.AddXYZ(1, 2, 3);
    s.SetNumZValues(5);
    EXPECT_EQ(s.Count(), 0);

    s.FillSampleValues();
    ASSERT_EQ(s.Count(), 225);
    EXPECT_EQ(s.NumXValues(), 15);
    EXPECT_EQ(s.NumZValues(), 15);
    // i = 4, j = 3: X = 4, Z = 3.
    const TSurfacePoint &p = s.Point((4 - 1) * 15 + (3 - 1));
    EXPECT_EQ(p.X, 4);
    EXPECT_EQ(p.Z, 3);
    EXPECT_NEAR(p.Y, std::sin(2 * std::numbers::pi * 3 / 14) * std::cos(2 * std::numbers::pi * 2 / 14), 1e-12);
}

// Points may come in any order: the grid's columns and rows go by their X
// and Z values (0 and -0 alike); a place given twice holds the later point;
// a cell that lacks a corner is left out.
TEST(SurfaceSeries, PointsInAnyOrderTheLaterAtAPlaceAndCellsLackingACorner)
{
    const double xs[] = {-1, -0.5, 0, 0.5, 1};
    const double zs[] = {2, 3, 5, 7};
    auto value = [](int i, int j) { return std::sin(i * 1.3 + j * 0.7); };
    auto drawn = [](TSurfaceSeries *series) {
        TChart chart;
        chart.AddSeries(series);
        TRecordingCanvas canvas;
        chart.Draw(canvas, QRect(0, 0, 400, 300));
        return canvas.Calls();
    };
    auto columnByColumn = [&](bool withAll) {
        auto *series = new TSurfaceSeries;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j)
                if (withAll || !(i == 2 && j == 1))
                    series->AddXYZ(xs[i], value(i, j), zs[j]);
        return series;
    };
    // Backwards, with -0 for one of the 0 column's X, and the place (3, 2)
    // given first with a value that the later point there replaces (inside
    // the values' range, so that the axes stay as they are).
    auto *backwards = new TSurfaceSeries;
    backwards->AddXYZ(xs[3], 0.1, zs[2]);
    for (int i = 4; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            if (!(i == 2 && j == 1))
                backwards->AddXYZ(i == 2 && j == 3 ? -0.0 : xs[i], value(i, j), zs[j]);
    const QStringList expected = drawn(columnByColumn(false));
    EXPECT_EQ(drawn(backwards), expected);
    // Of the 12 cells, the 4 around the missing point are left out.
    EXPECT_EQ(drawn(columnByColumn(true)).filter(QStringLiteral("Polygon")).size() -
                  expected.filter(QStringLiteral("Polygon")).size(),
              4);
}

// The surface's cells, each added to the painter as a face of its own with
// its pen and brush, the grid found by a plain map of the points' X and Z:
// what a surface draws, told the simplest way.
void AddCellsOneByOne(const TSurfaceSeries &s, TChartPainter &painter)
{
    std::map<double, int> columns, rows;
    for (int n = 0; n < s.Count(); ++n) {
        columns.emplace(s.Point(n).X, 0);
        rows.emplace(s.Point(n).Z, 0);
    }
    int index = 0;
    for (auto &column : columns)
        column.second = index++;
    index = 0;
    for (auto &row : rows)
        row.second = index++;
    const int nx = int(columns.size()), nz = int(rows.size());
    std::vector<const TSurfacePoint *> grid(std::size_t(nx) * nz, nullptr);
    for (int n = 0; n < s.Count(); ++n)
        grid[std::size_t(columns[s.Point(n).X]) * nz + rows[s.Point(n).Z]] = &s.Point(n);
    TCanvasPen pen = s.Pen;
    if (s.WireFrame)
        pen.Style = psSolid;
    for (int i = 0; i + 1 < nx; ++i) {
        for (int j = 0; j + 1 < nz; ++j) {
            const TSurfacePoint *c[4] = {grid[std::size_t(i) * nz + j], grid[std::size_t(i + 1) * nz + j],
                                         grid[std::size_t(i + 1) * nz + j + 1], grid[std::size_t(i) * nz + j + 1]};
            if (!c[0] || !c[1] || !c[2] || !c[3])
                continue;
            std::vector<double> x, y, z;
            for (const TSurfacePoint *p : c) {
                x.push_back(painter.MapX(p->X));
                y.push_back(painter.MapY(p->Y));
                z.push_back(painter.MapZ(p->Z));
            }
            TChartFace &face = painter.AddFace(x, y, z);
            face.Brush = {s.ValueColor((c[0]->Y + c[1]->Y + c[2]->Y + c[3]->Y) / 4), s.WireFrame ? bsClear : bsSolid};
            face.Pen = pen;
            face.Outline = s.WireFrame || s.PenVisible;
        }
    }
}

// Each polygon drawn, its corners in order, with the pen and brush in force.
class PolygonRecorder : public TRecordingCanvas
{
public:
    QStringList Polygons;

protected:
    void DoPolygon(std::span<const QPoint> points) override
    {
        QString polygon;
        for (const QPoint &p : points)
            polygon += QStringLiteral("%1,%2 ").arg(p.x()).arg(p.y());
        const TCanvasPen &pen = Pen();
        const TCanvasBrush &brush = Brush();
        Polygons.append(polygon + QStringLiteral("pen %1 %2 %3 %4 brush %5 %6 %7")
                                      .arg(pen.Color)
                                      .arg(int(pen.Style))
                                      .arg(pen.Width)
                                      .arg(int(pen.Mode))
                                      .arg(brush.Color)
                                      .arg(int(brush.Style))
                                      .arg(brush.Opacity));
    }
};

// A surface draws what its cells added one by one draw, polygon for polygon
// in the same order: seen from the front, where each row of cells lies at
// one depth and is drawn in the order of the grid, from above, where
// terraces of cells do, and at a slant; filled with and without its pen, by
// palette, and as a wire frame.
TEST(SurfaceSeries, DrawsWhatItsCellsAddedOneByOneDraw)
{
    TChartView3D above = FrontView();
    above.Elevation = 270;
    TChartView3D slant;
    slant.Rotation = 330;
    slant.Elevation = 340;
    slant.Perspective = 40;
    const TChartView3D views[] = {FrontView(), above, TChartView3D(), slant};
    const std::function<void(TSurfaceSeries &)> settings[] = {
        [](TSurfaceSeries &) {},
        [](TSurfaceSeries &s) { s.PenVisible = false; },
        [](TSurfaceSeries &s) {
            s.UsePalette = true;
            s.PaletteSteps = 7;
        },
        [](TSurfaceSeries &s) { s.WireFrame = true; },
    };
    for (std::size_t v = 0; v < std::size(views); ++v) {
        for (std::size_t k = 0; k < std::size(settings); ++k) {
            TChart chart;
            auto *s = new TSurfaceSeries;
            s->StartColor = RGBColor(0, 0, 160);
            s->Pen.Color = clMaroon;
            // Terraces: many cells share their values, and so their depth
            // when seen from above.
            for (int i = 0; i < 40; ++i)
                for (int j = 0; j < 30; ++j)
                    s->AddXYZ(i * 0.25, std::round(4 * std::sin(i * 0.2) * std::cos(j * 0.3)), 2 + j);
            settings[k](*s);
            chart.AddSeries(s);
            chart.View = views[v];
            const QRect rect(0, 0, 400, 300);
            const TChartProjection projection(chart.View, rect);
            const auto drawn = [&](const std::function<void(TChartPainter &)> &add) {
                PolygonRecorder canvas;
                TChartPainter painter(chart, canvas, projection, rect);
                add(painter);
                painter.Flush();
                return canvas.Polygons;
            };
            const QStringList grid = drawn([s](TChartPainter &painter) { s->AddFaces(painter); });
            const QStringList faces = drawn([s](TChartPainter &painter) { AddCellsOneByOne(*s, painter); });
            ASSERT_EQ(grid.size(), 39 * 29) << "view " << v << ", settings " << k;
            for (qsizetype n = 0; n < grid.size(); ++n)
                ASSERT_EQ(grid[n], faces[n]) << "view " << v << ", settings " << k << ", polygon " << n;
        }
    }
}

// What a surface finds for its paints (its grid, its cells' fills) follows
// every change of its data and of its colour settings: drawn after the
// change, it draws what a surface given the same from the start draws.
TEST(SurfaceSeries, APaintAfterAChangeDrawsAsAFreshSurface)
{
    const std::pair<const char *, std::function<void(TSurfaceSeries &)>> changes[] = {
        {"single colour", [](TSurfaceSeries &s) { s.UseColorRange = false; }},
        {"series colour", [](TSurfaceSeries &s) {
             s.UseColorRange = false;
             s.SeriesColor = clTeal;
         }},
        {"palette", [](TSurfaceSeries &s) { s.UsePalette = true; }},
        {"palette steps", [](TSurfaceSeries &s) {
             s.UsePalette = true;
             s.PaletteSteps = 3;
         }},
        {"start colour", [](TSurfaceSeries &s) { s.StartColor = clRed; }},
        {"end colour", [](TSurfaceSeries &s) { s.EndColor = clBlue; }},
        {"a point more, higher than all", [](TSurfaceSeries &s) { s.AddXYZ(5, 9, 5); }},
        {"a point moved", [](TSurfaceSeries &s) { s.AddXYZ(2, -3, 3); }},
        {"cleared and filled again", [](TSurfaceSeries &s) {
             s.Clear();
             for (int i = 0; i < 6; ++i)
                 for (int j = 0; j < 6; ++j)
                     s.AddXYZ(i, (i + 2 * j) % 5, j);
         }},
    };
    const auto fill = [](TSurfaceSeries &s) {
        s.PaletteSteps = 10;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                s.AddXYZ(i, std::sin(i + j), j);
    };
    const auto drawn = [](TChart &chart) {
        PolygonRecorder canvas;
        chart.Draw(canvas, QRect(0, 0, 400, 300));
        return canvas.Polygons;
    };
    for (const auto &[what, change] : changes) {
        TChart changed;
        auto *s = new TSurfaceSeries;
        fill(*s);
        changed.AddSeries(s);
        const QStringList before = drawn(changed);
        change(*s);
        TChart fresh;
        auto *f = new TSurfaceSeries;
        fill(*f);
        change(*f);
        fresh.AddSeries(f);
        const QStringList expected = drawn(fresh);
        EXPECT_NE(expected, before) << what;
        EXPECT_EQ(drawn(changed), expected) << what;
    }
}

TEST(SurfaceSeries, ColourModes)
{
    TSurfaceSeries s;
    for (int i = 0; i <= 100; ++i)
        s.AddXYZ(i, i, 0);
    s.StartColor = RGBColor(0, 0, 100);
    // Range: from the start colour at the lowest value to white at the highest.
    EXPECT_EQ(s.ValueColor(0), RGBColor(0, 0, 100));
    EXPECT_EQ(s.ValueColor(100), RGBColor(255, 255, 255));
    EXPECT_EQ(s.ValueColor(50), RGBColor(128, 128, 178));
    // Single colour.
    s.UseColorRange = false;
    s.SeriesColor = 0x123456;
    EXPECT_EQ(s.ValueColor(30), 0x123456);
    // Palette: the rainbow in as many bands as steps, from the first entry to
    // the last.
    s.UsePalette = true;
    for (int steps : {10, 50}) {
        s.PaletteSteps = steps;
        QSet<TColor> colours;
        for (int k = 0; k < steps; ++k) {
            const double v = (k + 0.5) * 100.0 / steps;
            EXPECT_EQ(s.ValueColor(v), PaletteEntry(0, int(std::lround(k * 255.0 / (steps - 1))))) << steps << ' ' << k;
            colours.insert(s.ValueColor(v));
        }
        EXPECT_EQ(s.ValueColor(0), PaletteEntry(0, 0));
        EXPECT_EQ(s.ValueColor(100), PaletteEntry(0, 255));
        EXPECT_GE(colours.size(), steps - 1) << steps; // neighbouring entries may coincide
    }
}

// A flat surface seen from the front fills the box with its colour; the
// wire frame leaves the back wall showing through.
TEST(SurfaceChart, ColoursOnAnImage)
{
    TChart chart;
    chart.View = FrontView();
    chart.View.Elevation = 270; // from above: the surface faces the eye
    chart.Legend.Visible = false;
    auto *s = new TSurfaceSeries;
    s->UseColorRange = false;
    s->SeriesColor = RGBColor(255, 0, 0);
    s->PenVisible = false;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            s->AddXYZ(i, 1, j);
    chart.AddSeries(s);
    chart.BackWall.Color = RGBColor(0, 255, 0);
    chart.BackWall.Brush.Style = bsSolid;
    const QImage image = chart.Image(QSize(300, 300));
    // The box's centre is near the image's centre, allowing for the labels' room.
    int red = 0;
    for (int y = 100; y < 200; y += 10)
        for (int x = 100; x < 200; x += 10)
            red += PixelColor(image, {x, y}) == RGBColor(255, 0, 0);
    EXPECT_GT(red, 60);

    s->WireFrame = true;
    s->Pen.Color = RGBColor(0, 0, 255);
    const QImage wire = chart.Image(QSize(300, 300));
    int redLeft = 0;
    for (int y = 100; y < 200; y += 10)
        for (int x = 100; x < 200; x += 10)
            redLeft += PixelColor(wire, {x, y}) == RGBColor(255, 0, 0);
    EXPECT_EQ(redLeft, 0);
}

// The walls are the box's far sides in every view the bars reach: a solid
// wall never covers any of the surface.
TEST(SurfaceChart, SolidWallsStayBehindTheSurface)
{
    TChart chart;
    chart.Legend.Visible = false;
    chart.View.Rotation = 340;
    chart.View.Elevation = 340;
    chart.View.Chart3DPercent = 90;
    auto *s = new TSurfaceSeries;
    s->UseColorRange = false;
    s->SeriesColor = RGBColor(255, 0, 0);
    s->PenVisible = false;
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j)
            s->AddXYZ(i, i == 1 && j == 1 ? 1 : 0, j); // nearly flat, on the floor
    chart.AddSeries(s);
    auto redPixels = [&chart] {
        const QImage image = chart.Image(QSize(400, 300));
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += PixelColor(image, {x, y}) == RGBColor(255, 0, 0);
        return red;
    };
    for (TChartWall *wall : {&chart.BackWall, &chart.BottomWall, &chart.LeftWall}) {
        wall->Brush.Style = bsClear;
        wall->PenVisible = false;
        wall->Color = RGBColor(0, 255, 0);
        wall->Size = 10;
    }
    const int alone = redPixels();
    ASSERT_GT(alone, 1000);
    for (TChartWall *wall : {&chart.BackWall, &chart.BottomWall, &chart.LeftWall})
        wall->Brush.Style = bsSolid;
    EXPECT_EQ(redPixels(), alone);
}

TEST(PolarSeries, AnglesAndNegativeRadius)
{
    ExpectNear(TPolarSeries::DiskPoint(0, 2, 2), {1, 0}, 1e-12);
    ExpectNear(TPolarSeries::DiskPoint(90, 1, 2), {0, 0.5}, 1e-12);
    ExpectNear(TPolarSeries::DiskPoint(30, -1, 1), {-std::sqrt(3) / 2, -0.5}, 1e-12);
    ExpectNear(TPolarSeries::DiskPoint(123, 0, 0), {0, 0}, 1e-12);
}

TEST(PolarChart, SeriesColoursAndTheCircleOnAnImage)
{
    TChart chart;
    chart.View.View3D = false;
    chart.Legend.Visible = false;
    chart.BottomAxis.Visible = chart.LeftAxis.Visible = chart.DepthAxis.Visible = false;
    chart.LeftAxis.GridVisible = false;
    for (int n = 0; n < 17; ++n) {
        auto *s = new TPolarSeries;
        s->PointerVisible = false;
        if (n == 1)
            for (int a = 0; a <= 360; ++a)
                s->AddPolar(a, 1);
        chart.AddSeries(s);
    }
    EXPECT_EQ(chart.Series(0)->SeriesColor, clRed);
    EXPECT_EQ(chart.Series(1)->SeriesColor, clBlue);
    EXPECT_EQ(chart.Series(15)->SeriesColor, TColor(0xA8C1CE));
    EXPECT_EQ(chart.Series(16)->SeriesColor, clRed);

    chart.resize(400, 300);
    const QImage image = chart.Image();
    // The disk is the box's square: find it from the projection the chart uses.
    int hits = 0;
    std::vector<QPoint> found;
    for (int a : {0, 90, 180, 270}) {
        // Search along the ray from the centre for the series' colour.
        bool any = false;
        const double c = std::cos(a * std::numbers::pi / 180), s = std::sin(a * std::numbers::pi / 180);
        for (int r = 20; r < 200 && !any; ++r) {
            const QPoint p(200 + int(std::lround(c * r)), 150 - int(std::lround(s * r)));
            if (image.rect().contains(p) && PixelColor(image, p) == clBlue) {
                any = true;
                found.push_back(p);
            }
        }
        hits += any;
    }
    ASSERT_EQ(hits, 4);
    // A circle: the four crossings are equally far from their centre.
    const double horizontal = found[0].x() - found[2].x();
    const double vertical = found[3].y() - found[1].y();
    EXPECT_NEAR(horizontal, vertical, 3);
}

// A thin curve sets the pixel of its last point whichever way its last line
// runs (a line drawn rightwards or downwards leaves out its end), and no
// pixel beyond it; a curve of one point is that pixel.
TEST(PolarChart, AThinCurveSetsThePixelOfItsLastPoint)
{
    struct Case
    {
        std::vector<double> angles;
        bool eachPoint;
        bool endsRightwards;
    };
    const Case cases[] = {
        {{180, 0}, false, true},  // rightwards through the centre
        {{90, 270}, false, false}, // downwards
        {{0, 180}, false, false},  // leftwards: the line sets its end itself
        {{135, 0}, false, true},
        {{180, 0}, true, true},   // each line in its point's colour
        {{45}, false, true},
        {{45}, true, true},
    };
    for (const Case &c : cases) {
        TChart chart;
        chart.View.View3D = false;
        chart.Legend.Visible = false;
        chart.BottomAxis.Visible = chart.LeftAxis.Visible = chart.DepthAxis.Visible = false;
        chart.LeftAxis.GridVisible = false;
        auto *s = new TPolarSeries;
        s->PointerVisible = false;
        s->ColorEachPoint = c.eachPoint;
        for (double angle : c.angles)
            s->AddPolar(angle, 1, QString(), clGreen);
        chart.AddSeries(s);
        ASSERT_NE(s->SeriesColor, clGreen) << "the curve's and its points' colours told apart";
        const TColor line = c.eachPoint ? clGreen : s->SeriesColor;

        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        std::optional<TChartProjection> projection;
        {
            TPainterCanvas canvas(&image);
            projection = chart.Draw(canvas, image.rect());
        }
        ASSERT_TRUE(projection.has_value());
        const QPointF onDisk = TPolarSeries::DiskPoint(c.angles.back(), 1, 1) * TPolarSeries::DiskFill;
        const QPoint last = projection->ToPixel(onDisk.x(), onDisk.y(), 0);
        EXPECT_EQ(PixelColor(image, last), line) << c.angles.front() << " to " << c.angles.back();
        if (c.endsRightwards) {
            EXPECT_NE(PixelColor(image, last + QPoint(1, 0)), line) << c.angles.front() << " to " << c.angles.back();
        }
    }
}

// A series taken off frees its colour for the next; with every colour shown
// the table goes round by the count.
TEST(PolarChart, ANewSeriesTakesTheFirstColourNoSeriesHas)
{
    TChart chart;
    for (int n = 0; n < 16; ++n)
        chart.AddSeries(new TPolarSeries);
    const std::unique_ptr<TChartSeries> navy = chart.TakeSeries(5);
    const std::unique_ptr<TChartSeries> blue = chart.TakeSeries(1);
    ASSERT_EQ(navy->SeriesColor, clNavy);
    chart.AddSeries(new TPolarSeries);
    chart.AddSeries(new TPolarSeries);
    EXPECT_EQ(chart.Series(14)->SeriesColor, clBlue);
    EXPECT_EQ(chart.Series(15)->SeriesColor, clNavy);
    chart.AddSeries(new TPolarSeries);
    EXPECT_EQ(chart.Series(16)->SeriesColor, SeriesTableColor(16));
    // A colour of its own is kept.
    auto *own = new TPolarSeries;
    own->AutoColor = false;
    own->SeriesColor = clYellow;
    chart.AddSeries(own);
    EXPECT_EQ(own->SeriesColor, clYellow);
}

TEST(PolarChart, CircleLabelsAtNiceStepsNoCloserThanTheIncrement)
{
    TChart chart;
    chart.View.View3D = false;
    chart.BottomAxis.Visible = chart.LeftAxis.Visible = false;
    auto *s = new TPolarSeries;
    s->CircleLabels = true;
    s->AddPolar(0, 1);
    s->AddPolar(90, -0.5);
    chart.AddSeries(s);
    auto texts = [&chart] {
        TRecordingCanvas canvas;
        chart.Draw(canvas, QRect(0, 0, 400, 300));
        QStringList out;
        for (const QString &call : canvas.Calls())
            if (call.startsWith(QStringLiteral("TextOut ")))
                out << call.section(QLatin1Char(' '), 2);
        return out;
    };
    QStringList t = texts();
    for (const char *label : {"0.2", "0.4", "0.6", "0.8", "1", "0", "45", "90", "315"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(label))) << label << ' ' << t.join(QLatin1Char('|')).toStdString();
    chart.LeftAxis.Increment = 10;
    t = texts();
    EXPECT_FALSE(t.contains(QStringLiteral("0.2")));
    EXPECT_TRUE(t.contains(QStringLiteral("1")));
}

TEST(ChartLegend, EntriesPerStyle)
{
    TChart chart;
    auto *a = new TPolarSeries;
    a->Title = QStringLiteral("first");
    auto *b = new TPolarSeries;
    b->Title = QStringLiteral("second");
    chart.AddSeries(a);
    chart.AddSeries(b);
    chart.Legend.LegendStyle = lsSeries;
    auto items = chart.LegendItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, QStringLiteral("first"));
    EXPECT_EQ(items[1].Color, clBlue);
    chart.Legend.Inverted = true;
    items = chart.LegendItems();
    EXPECT_EQ(items[0].Text, QStringLiteral("second"));

    TChart surface;
    auto *s = new TSurfaceSeries;
    for (int i = 0; i <= 9; ++i)
        s->AddXYZ(i, i, 0);
    surface.AddSeries(s);
    surface.Legend.LegendStyle = lsValues;
    items = surface.LegendItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front().Text, QStringLiteral("9"));
    EXPECT_EQ(items.back().Text, QStringLiteral("0"));
    s->UseColorRange = false;
    s->UsePalette = true;
    s->PaletteSteps = 5;
    EXPECT_EQ(surface.LegendItems().size(), 5u);
    s->UsePalette = false;
    ASSERT_EQ(surface.LegendItems().size(), 1u);
    EXPECT_EQ(surface.LegendItems()[0].Color, s->SeriesColor);
}

TEST(ChartAxes, LabelsFromTheFirstColumnAndTheLabelEvent)
{
    TChart chart;
    auto *s = new TSurfaceSeries;
    for (int i = 1; i <= 21; ++i)
        s->AddXYZ(i, i * 0.5, 1);
    chart.AddSeries(s);
    const auto values = chart.AxisLabelValues(chart.BottomAxis, 400);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 21);
    chart.OnGetAxisLabel = [](const TChartAxis &axis, const TChartSeries *, QString &text, int) {
        if (axis.Kind == TChartAxisKind::Bottom)
            text = QStringLiteral("<") + text + QStringLiteral(">");
    };
    EXPECT_EQ(chart.AxisLabelText(chart.BottomAxis, 21), QStringLiteral("<21>"));
    EXPECT_EQ(chart.AxisLabelText(chart.LeftAxis, 0.25), QStringLiteral("0.25"));
    // Fixed bounds win over the data.
    chart.LeftAxis.AutomaticMaximum = false;
    chart.LeftAxis.Maximum = 100;
    double low = 0, high = 0;
    chart.AxisRange(chart.LeftAxis, low, high);
    EXPECT_EQ(low, 0.5);
    EXPECT_EQ(high, 100);
}

// The data never turn an axis inside out: a fixed bound they lie wholly
// beyond gives way to theirs (and, released, becomes automatic); a bound
// they reach, or two fixed bounds, hold.
TEST(ChartAxes, AFixedBoundTheDataLieWhollyBeyondGivesWay)
{
    TChart chart;
    auto *s = new TSurfaceSeries;
    for (int i = 1; i <= 3; ++i)
        s->AddXYZ(i, -6 + i, 1); // values -5 .. -3
    chart.AddSeries(s);
    struct Case
    {
        bool autoMin, autoMax;
        double min, max;
        double low, high;
        bool releasedMin, releasedMax; // automatic after the release
    };
    const Case cases[] = {
        {false, true, 0.5, 0, -5, -3, true, true},     // a minimum above them all
        {false, true, -4, 0, -4, -3, false, true},     // one they reach
        {true, false, 0, -8, -5, -3, true, true},      // a maximum below them all
        {true, false, 0, -4, -5, -4, true, false},
        {false, true, -3, 0, -3.3, -2.7, false, true}, // a flat range, opened
        {false, false, -10, 10, -10, 10, false, false},
        {false, false, 2, 1, 1, 2, false, false},      // set so by code: put in order
    };
    for (const Case &c : cases) {
        TChartAxis &axis = chart.LeftAxis;
        axis.AutomaticMinimum = c.autoMin;
        axis.AutomaticMaximum = c.autoMax;
        axis.Minimum = c.min;
        axis.Maximum = c.max;
        double low = 0, high = 0;
        chart.AxisRange(axis, low, high);
        EXPECT_DOUBLE_EQ(low, c.low) << c.min << ".." << c.max;
        EXPECT_DOUBLE_EQ(high, c.high) << c.min << ".." << c.max;
        chart.ReleaseBoundPassedByData(axis);
        EXPECT_EQ(axis.AutomaticMinimum, c.releasedMin) << c.min << ".." << c.max;
        EXPECT_EQ(axis.AutomaticMaximum, c.releasedMax) << c.min << ".." << c.max;
        double releasedLow = 0, releasedHigh = 0;
        chart.AxisRange(axis, releasedLow, releasedHigh);
        EXPECT_EQ(std::pair(releasedLow, releasedHigh), std::pair(low, high)) << "released, the axis shows the same";
    }

    // The polar disk's radius: a minimum fixed above every radius gives way
    // to the disk's centre.
    TChart polar;
    auto *curve = new TPolarSeries;
    curve->AddPolar(0, 2);
    curve->AddPolar(90, -1);
    polar.AddSeries(curve);
    polar.LeftAxis.AutomaticMinimum = false;
    polar.LeftAxis.Minimum = 5;
    double low = 0, high = 0;
    polar.AxisRange(polar.LeftAxis, low, high);
    EXPECT_EQ(std::pair(low, high), std::pair(0.0, 2.0));
}

// A change asks for one paint from the event loop. Made while the chart is
// hidden, it shows once the chart is shown again; a chart that goes while
// its paint is due goes without it.
TEST(ChartRepaint, AChangeWhileHiddenShowsWhenShownAndAChartGoneTakesItsPaintAlong)
{
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    TChart chart;
    chart.resize(300, 200);
    auto *s = new TSurfaceSeries;
    s->FillSampleValues();
    chart.AddSeries(s);
    chart.installEventFilter(&count);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }));
    const QImage before = chart.grab().toImage();

    chart.hide();
    chart.LeftAxis.GridVisible = !chart.LeftAxis.GridVisible;
    chart.Repaint();
    QApplication::processEvents();
    count.paints = 0;
    chart.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }));
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown, before.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(shown, chart.Image());

    auto *gone = new TChart;
    gone->show();
    gone->Repaint();
    delete gone;
    QApplication::processEvents();
}

TEST(ChartWalls, HiddenWallsAndAxesDrawNone)
{
    TChart chart;
    chart.Legend.Visible = false;
    auto *s = new TSurfaceSeries;
    s->FillSampleValues();
    chart.AddSeries(s);
    auto polygons = [&chart] {
        TRecordingCanvas canvas;
        chart.Draw(canvas, QRect(0, 0, 400, 300));
        return canvas.Calls().filter(QStringLiteral("Polygon")).size();
    };
    const qsizetype quads = 14 * 14;
    chart.BackWall.Size = chart.BottomWall.Size = chart.LeftWall.Size = 0;
    EXPECT_EQ(polygons(), quads + 3);
    chart.BackWall.Size = 20;
    EXPECT_EQ(polygons(), quads + 4);
    chart.ShowWalls = false;
    EXPECT_EQ(polygons(), quads);
}

// Each axis' grid keeps its own colour, also where the grids share a wall.
TEST(ChartWalls, EachAxisGridDrawsInItsOwnColour)
{
    TChart chart;
    chart.Legend.Visible = false;
    auto *s = new TSurfaceSeries;
    s->FillSampleValues();
    chart.AddSeries(s);
    chart.BottomAxis.GridColor = RGBColor(255, 0, 0);
    chart.LeftAxis.GridColor = RGBColor(0, 0, 255);
    chart.DepthAxis.GridColor = RGBColor(0, 128, 0);
    TRecordingCanvas canvas;
    chart.Draw(canvas, QRect(0, 0, 400, 300));
    for (TColor color : {RGBColor(255, 0, 0), RGBColor(0, 0, 255), RGBColor(0, 128, 0)})
        EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("PenColor %1").arg(color))) << color;
}

class ChartOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.resize(320, 240);
        auto *s = new TSurfaceSeries;
        s->FillSampleValues();
        chart.AddSeries(s);
    }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    TChart chart;
};

TEST_F(ChartOutputTest, FilesInEachFormat)
{
    ASSERT_TRUE(SaveChartToFile(chart, Path(QStringLiteral("a.bmp")), TChartFileFormat::Bitmap));
    const QImage back(Path(QStringLiteral("a.bmp")));
    EXPECT_EQ(back.size(), QSize(320, 240));
    EXPECT_EQ(back.pixelColor(160, 120), chart.Image().pixelColor(160, 120));

    ASSERT_TRUE(SaveChartToFile(chart, Path(QStringLiteral("a.emf")), TChartFileFormat::EnhancedMetafile));
    QFile emf(Path(QStringLiteral("a.emf")));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray e = emf.readAll();
    ASSERT_GT(e.size(), 88);
    EXPECT_EQ(qFromLittleEndian<quint32>(e.constData()), 1u); // EMR_HEADER
    EXPECT_EQ(e.mid(40, 4), QByteArray(" EMF"));

    ASSERT_TRUE(SaveChartToFile(chart, Path(QStringLiteral("a.wmf")), TChartFileFormat::Metafile));
    QFile wmf(Path(QStringLiteral("a.wmf")));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    EXPECT_GT(wmf.size(), 100);

    QString error;
    EXPECT_FALSE(SaveChartToFile(chart, Path(QStringLiteral("no/such/a.bmp")), TChartFileFormat::Bitmap, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ChartOutputTest, ClipboardAsBitmapAndAsMetafile)
{
    CopyChartToClipboard(chart, false);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(320, 240));
    CopyChartToClipboard(chart, true);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/x-emf")));
    EXPECT_EQ(data->data(QStringLiteral("image/x-emf")).mid(40, 4), QByteArray(" EMF"));
}

TEST_F(ChartOutputTest, PreviewPrintsToThePdfPicked)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("chart.pdf")));
    RunModalScript modal;
    QString caption;
    modal.then([&caption](QDialog &d) {
        caption = d.windowTitle();
        d.findChild<QPushButton *>(QStringLiteral("btPrint"))->click();
        return d.result();
    });
    ChartPrintPreview(chart, nullptr);
    EXPECT_EQ(caption, QStringLiteral("Print Preview"));
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Print to File")});
    QFile pdf(Path(QStringLiteral("chart.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
