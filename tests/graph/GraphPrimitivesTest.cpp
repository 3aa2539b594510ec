// Tests of the graph's world drawing primitives, drawn on a recording canvas.
#include "GraphTestLayers.h"

#include "graph/GraphDXFUtils.h"
#include "graph/GraphPoly.h"
#include "graph/GraphUtils.h"
#include "platform/RecordingCanvas.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// World (5, 5) falls on pixel (250, 170): x is 50 + 40 * 5 and y is 320 - 30 * 5, because y grows
// upwards in the world but downwards on the canvas.
constexpr TRect Plot{50, 20, 450, 320};

// A graph with the window (0, 0)-(10, 10) on the plot area: 40 pixels per
// unit in x, 30 in y, drawing on a recording canvas.
class Primitives : public ::testing::Test
{
protected:
    // Each test starts from this linear window, and tests that change the axes or the transform
    // part-way set it back before later checks that assume it.
    Primitives() { SetTransform(graph, Plot, {0, 0, 10, 10}); }
    // Reading also empties the record, so each check sees only the calls made since the previous
    // read.
    QStringList drawn()
    {
        QStringList calls = canvas.Calls();
        canvas.ClearCalls();
        return calls;
    }
    // The record is cleared first so that pen or brush calls made during setup don't show up among
    // the line's calls.
    QStringList line(double x1, double y1, double x2, double y2)
    {
        canvas.ClearCalls();
        graph.DrawWorldLine(x1, y1, x2, y2);
        return drawn();
    }

    TGraph graph{nullptr, nullptr};
    TRecordingCanvas canvas;
    // Declared after graph and canvas, so it is built once both exist and, since members are
    // destroyed in reverse order, undone before either goes.
    TCanvasSwap onCanvas{graph, &canvas};
};

// Turns a graph's DXF writer on for one test, writing into a buffer.
class DxfCapture
{
public:
    // Mode 0 is the plain LINE record format that the line and ribbon tests expect, and the buffer
    // is opened before the writer is pointed at it.
    explicit DxfCapture(TDXF &writer) : writer_(writer)
    {
        buffer.open(QIODevice::WriteOnly);
        writer.OutFile = &buffer;
        writer.Mode = 0;
        writer.Active = true;
    }
    // Switches the writer off and detaches the buffer before the buffer member is destroyed,
    // leaving the writer in mode 2 for whatever draws next.
    ~DxfCapture()
    {
        writer_.Active = false;
        writer_.OutFile = nullptr;
        writer_.Mode = 2;
    }
    // Returns all bytes written so far, read as Latin-1; tests that want the output of one shape
    // alone empty the buffer first.
    QString text() const { return QString::fromLatin1(buffer.data()); }
    QBuffer buffer;

private:
    // The writer belongs to the fixture's graph, so it outlives every capture made inside a test.
    TDXF &writer_;
};

} // namespace

TEST_F(Primitives, DrawWorldLineClipsAtEveryEdge)
{
    // Expected calls are joined with '|', and an empty string means the segment is dropped without
    // a single canvas call; a clipped end is where the segment meets an edge, e.g. (5, 5) to (-5,
    // 5) stops at x 0, pixel 50.
    struct Case
    {
        const char *what;
        double x1, y1, x2, y2;
        const char *calls;
    } cases[] = {
        {"inside, unchanged", 1, 1, 9, 9, "MoveTo 90,290|LineTo 410,50"},
        {"left edge", 5, 5, -5, 5, "MoveTo 250,170|LineTo 50,170"},
        {"upper edge", 5, 5, 5, 15, "MoveTo 250,170|LineTo 250,20"},
        {"right edge", 5, 5, 15, 5, "MoveTo 250,170|LineTo 450,170"},
        {"lower edge", 5, 5, 5, -5, "MoveTo 250,170|LineTo 250,320"},
        {"outside end first", -5, 5, 5, 5, "MoveTo 50,170|LineTo 250,170"},
        {"across: both ends cut, the ends exchanged", -5, 5, 15, 5, "MoveTo 450,170|LineTo 50,170"},
        {"diagonal through two corners", -5, -5, 15, 15, "MoveTo 450,20|LineTo 50,320"},
        {"leaving through a corner: one crossing", -5, -5, 5, 5, "MoveTo 50,320|LineTo 250,170"},
        {"both ends outside, touching a corner only", -5, 5, 5, 15, ""},
        {"entirely outside", -5, 20, 20, 30, ""},
        {"on the edge counts as inside", 0, 0, 10, 0, "MoveTo 50,320|LineTo 450,320"},
        {"one pixel", 5, 5, 5.001, 5.001, "SetPixel 250,170,0"},
    };
    // When both ends are cut, the drawn ends come out swapped (the across and diagonal cases start
    // at 450). A segment that meets the window only at the corner (0, 10) draws nothing. Ends on
    // the same pixel, as 5 and 5.001 both giving 250, become one SetPixel.
    for (const Case &c : cases)
        EXPECT_EQ(line(c.x1, c.y1, c.x2, c.y2).join('|'), QString::fromLatin1(c.calls)) << c.what;
}

TEST_F(Primitives, DrawWorldLineOnLogarithmicAxesAndIn3D)
{
    graph.XAxis->Log = true;
    SetTransform(graph, Plot, {0, 0, 2, 10}); // x from 1 to 100
    // The window's 0 to 2 covers 1 to 100, so 0.1 and 1000 lie a decade beyond each side and are
    // clipped to pixels 50 and 450, while 10 (log 1) lands mid-plot at 250.
    EXPECT_EQ(line(0.1, 5, 1000, 5).join('|'), "MoveTo 450,170|LineTo 50,170");
    EXPECT_EQ(line(10, 5, 10, 5).join('|'), "SetPixel 250,170,0");
    // Set back so the rest of the test runs on a linear x axis.
    graph.XAxis->Log = false;

    // The second of two series, seen from the top, lies one slot deep: the
    // window moves half the depth right and up, the segment stays.
    SetTransform(graph, Plot, {0, 0, 10, 10});
    auto *first = AddSeries(graph, 2);
    AddSeries(graph, 2);
    graph.SetCurrentLayer(first);
    graph.View3D = 0.1;
    graph.Depth3D = 40;
    // Both ends shift 20 pixels right of the flat case's 450 and 50, half of Depth3D 40, while y
    // stays at 170.
    EXPECT_EQ(line(-5, 5, 15, 5).join('|'), "MoveTo 470,170|LineTo 70,170");
}

TEST_F(Primitives, DrawWorldLineWritesDxfInsteadOfDrawing)
{
    DxfCapture dxf(graph.DXFWriter);
    // The canvas records the pen change, so the record is cleared afterwards to leave only what
    // the line itself would draw.
    canvas.SetPenColor(clRed);
    canvas.ClearCalls();
    graph.DrawWorldLine(-5, 5, 15, 5);
    EXPECT_TRUE(drawn().isEmpty());
    // DXF gets the world coordinates as given, unclipped, with four decimals and CRLF line ends.
    EXPECT_EQ(dxf.text(), "LINE,1\r\n-5.0000,5.0000,15.0000,5.0000\r\n");
}

TEST_F(Primitives, Ribbons)
{
    AddSeries(graph, 2);
    graph.SetCurrentLayer(graph.GetLayer(0));
    // The ribbon's far edge is the segment shifted 20 right and 20 up, so (1, 1) at 90,290 pairs
    // with 110,270; the polygon repeats its first point to close.
    graph.Depth3D = 20; // one slot of 20 pixels
    graph.DrawWorldRibbon(1, 1, 9, 9);
    EXPECT_EQ(drawn().join('|'), "Polygon 90,290 110,270 430,30 410,50 90,290");
    // Two pixels of slack left and right.
    graph.DrawWorldRibbon(-0.04, 5, 5, 5);
    EXPECT_EQ(drawn().join('|'), "Polygon 48,170 68,150 270,150 250,170 48,170");
    graph.DrawWorldRibbon(-0.1, 5, 5, 5);
    EXPECT_EQ(drawn().join('|'), "Polygon 50,170 70,150 270,150 250,170 50,170");

    // Bar edges pass the lower edge by a hundredth of their value.
    SetTransform(graph, Plot, {0, 10, 10, 20});
    graph.DrawBarRibbon(1, 9.95, 1, 15);
    EXPECT_EQ(drawn().join('|'), "Polygon 90,322 110,302 110,150 90,170 90,322");
    graph.DrawWorldRibbon(1, 9.95, 1, 15);
    EXPECT_EQ(drawn().join('|'), "Polygon 90,320 110,300 110,150 90,170 90,320");

    DxfCapture dxf(graph.DXFWriter);
    graph.DrawBarRibbon(1, 12, 1, 15);
    // The bar ribbon writes nothing to DXF; the world ribbon writes its segment as one LINE in
    // world values, and neither draws on the canvas.
    EXPECT_EQ(dxf.text(), "");
    graph.DrawWorldRibbon(1, 12, 1, 15);
    EXPECT_EQ(dxf.text(), "LINE,1\r\n1.0000,12.0000,1.0000,15.0000\r\n");
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(Primitives, RectanglesAndBars)
{
    graph.DrawWorldRect({2, 1, 4, 8});
    // Rectangle takes left, top, right, bottom, so the larger y, 8, gives the top, 80.
    EXPECT_EQ(drawn().join('|'), "Rectangle 130,80,210,290");
    graph.DrawWorldRect({-5, 2, 5, 20}); // clamped
    // x -5 and y 20 are held to the plot's 50 and 20, while 5 and 2 map to 250 and 260.
    EXPECT_EQ(drawn().join('|'), "Rectangle 50,20,250,260");
    graph.DrawWorldRect({11, 2, 12, 3});
    graph.DrawWorldRect({2, 11, 3, 12});
    // Rectangles lying wholly right of or above the window draw nothing.
    EXPECT_TRUE(drawn().isEmpty());

    graph.DrawWorldBar({2, 0, 4, 5}, false);
    // A bar reaches one pixel further right and down than a rectangle with the same corners: 211
    // and 321 against 210 and 320.
    EXPECT_EQ(drawn().join('|'), "Rectangle 130,170,211,321");
    graph.DrawWorldBar({2, 11, 4, 12}, false);
    EXPECT_TRUE(drawn().isEmpty());
    // On an inverted y axis (held top value first) only x is tested.
    SetTransform(graph, Plot, {0, 10, 10, 0});
    graph.YAxis->Inverted = true;
    graph.DrawWorldBar({2, 0, 4, 5}, false);
    graph.DrawWorldBar({2, 11, 4, 12}, false);
    // Both bars are drawn: y 0 now maps to the top, 20, and y 11 to 350, drawn as 351, while 12 is
    // held at the plot bottom, 320.
    EXPECT_EQ(drawn().join('|'), "Rectangle 130,20,211,171|Rectangle 130,320,211,351");
    graph.YAxis->Inverted = false;
    // Back to the plain window and axis before the gradient checks.
    SetTransform(graph, Plot, {0, 0, 10, 10});

    canvas.SetBrushColor(RGBColor(0, 0, 100));
    canvas.ClearCalls();
    graph.DrawWorldBar({2, 0, 4, 5}, true);
    const QStringList gradient = drawn();
    // A gradient bar is filled by several FillRect calls with brush changes between them; only the
    // first call and the last few are pinned down.
    ASSERT_GE(gradient.size(), 4);
    EXPECT_EQ(gradient[0], "FillRect 130,319,211,320"); // the brush colour at the bottom
    // The third call from the end sets the lightest shade before the top band, starting at row
    // 170, is filled.
    EXPECT_EQ(gradient[gradient.size() - 3], QString("BrushColor %1").arg(RGBColor(228, 228, 255)));
    EXPECT_TRUE(gradient[gradient.size() - 2].startsWith("FillRect 130,170,211,"));
    EXPECT_EQ(canvas.Brush().Color, RGBColor(0, 0, 100)); // the brush is kept

    graph.FillWorldRect({2, 1, 4, 8});
    EXPECT_EQ(drawn().join('|'), "FillRect 130,80,210,290");
    // The ellipse's corners are given with y reversed, yet it lands on the same box as the
    // rectangle above.
    graph.DrawWorldEllipse({2, 8, 4, 1});
    EXPECT_EQ(drawn().join('|'), "Ellipse 130,80,210,290");
}

TEST_F(Primitives, BarsInTheirSlot)
{
    auto *front = AddSeries(graph, 2);
    AddSeries(graph, 2);
    graph.SetCurrentLayer(front); // one slot of two deep
    graph.Depth3D = 40;
    graph.DrawWorldBar({2, 0, 4, 5}, false);
    EXPECT_EQ(drawn().join('|'), "Rectangle 150,150,231,301");
}

TEST_F(Primitives, RectangleShapesGoToDxf)
{
    DxfCapture dxf(graph.DXFWriter);
    // In mode 3, shapes go out as group-coded DXF, and only the count of END markers across the
    // rectangle and the bar is checked.
    graph.DXFWriter.Mode = 3;
    graph.DrawWorldRect({2, 1, 4, 8});
    graph.DrawWorldBar({2, 1, 4, 8}, true);
    EXPECT_EQ(dxf.text().count("END"), 8);
    graph.DXFWriter.Mode = 1;
    // The write position is also put back to 0, so that text() holds only the next shape's output.
    dxf.buffer.buffer().clear();
    dxf.buffer.seek(0);
    graph.FillWorldRect({2, 1, 4, 8});
    EXPECT_TRUE(dxf.text().startsWith("  0\r\nSOLID\r\n")) << dxf.text().toStdString();
    dxf.buffer.buffer().clear();
    dxf.buffer.seek(0);
    graph.DrawWorldEllipse({2, 2, 6, 4}); // centre (4, 3), radius (2 + 1) / 2
    EXPECT_TRUE(dxf.text().startsWith("0\r\nCIRCLE\r\n8\r\n0\r\n")) << dxf.text().toStdString();
    // Group codes 10, 20 and 40 are the DXF circle's centre x, centre y and radius.
    EXPECT_TRUE(dxf.text().contains("10\r\n4.0000\r\n20\r\n3.0000\r\n40\r\n"));
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(Primitives, Polygons)
{
    TPoly triangle;
    triangle.Add(0, 0);
    triangle.Add(10, 0);
    triangle.Add(5, 10);
    graph.DrawWorldPolygon(triangle);
    // Polygon calls list each vertex once, without repeating the first.
    EXPECT_EQ(drawn().join('|'), "Polygon 50,320 450,320 250,20");

    auto *front = AddSeries(graph, 2);
    AddSeries(graph, 2);
    AddSeries(graph, 2);
    graph.SetCurrentLayer(front); // slot 2 of 3
    graph.Depth3D = 40;         // 2 * 40 div 3 = 26
    graph.DrawWorldPolygon3D(triangle);
    // Every vertex shifts 26 right and 26 up; the apex goes to y -6, outside the plot, and is not
    // clipped.
    EXPECT_EQ(drawn().join('|'), "Polygon 76,294 476,294 276,-6");

    // Far more points than a fixed array of 4000 would take.
    TPoly circle;
    for (int i = 0; i < 5000; ++i) {
        const double a = 2 * std::numbers::pi * i / 5000;
        circle.Add(5 + 4 * std::cos(a), 5 + 4 * std::sin(a));
    }
    graph.DrawWorldPolygon(circle);
    const QStringList calls = drawn();
    ASSERT_EQ(calls.size(), 1);
    // One space precedes each point after the word Polygon, so all 5000 points arrive in a single
    // call.
    EXPECT_EQ(calls[0].count(' '), 5000);

    DxfCapture dxf(graph.DXFWriter);
    graph.DrawWorldPolygon(triangle); // edges in pixels
    // In DXF the polygon goes out as LINE records between consecutive vertices in pixels, two for
    // the triangle.
    EXPECT_EQ(dxf.text(), "LINE,1\r\n50.0000,320.0000,450.0000,320.0000\r\n"
                          "LINE,1\r\n450.0000,320.0000,250.0000,20.0000\r\n");
}

TEST_F(Primitives, PenBrushAndClipHelpers)
{
    SetPenWidth(graph, 3);
    SetPenColor(graph, clBlue);
    SetBrushStyle(graph, bsClear);
    SetBrushColor(graph, clGreen);
    // Each helper passes straight to the canvas as one recorded call, and bsClear is recorded as
    // 1.
    EXPECT_EQ(drawn().join('|'), QString("PenWidth 3|PenColor %1|BrushStyle 1|BrushColor %2").arg(clBlue).arg(clGreen));

    ASSERT_FALSE(graph.GetClipActive());
    ClipToPlotArea(graph);
    EXPECT_TRUE(graph.GetClipActive());
    // The clip sits one pixel inside the plot on every side.
    EXPECT_EQ(graph.GetClipRect(), (TRect{51, 21, 449, 319}));
    ClipToPlotArea(graph); // a clip in force stays
    ClipAbovePlotBottom(graph);
    // Only one Clip call is recorded, because with a clip in force neither the second
    // ClipToPlotArea nor ClipAbovePlotBottom reaches the canvas.
    EXPECT_EQ(drawn().join('|'), "Clip 51,21,449,319");
    ClipOff(graph);
    EXPECT_FALSE(graph.GetClipActive());
    ClipOff(graph);
    // The second ClipOff, made with no clip active, records nothing.
    EXPECT_EQ(drawn().join('|'), "ClipOff");

    graph.View3D = 0.1;
    graph.Depth3D = 40;
    ClipToPlotArea(graph);
    // With a depth of 40, the clip grows by the whole depth to the right and upwards: 449 to 489,
    // and 21 to -19.
    EXPECT_EQ(graph.GetClipRect(), (TRect{51, -19, 489, 319}));
    ClipOff(graph);
    graph.CanvasRect = {0, 0, 600, 400};
    ClipAbovePlotBottom(graph);
    // ClipAbovePlotBottom takes the canvas rectangle from its top down to the plot bottom, 320.
    EXPECT_EQ(drawn().join('|'), "Clip 51,-19,489,319|ClipOff|Clip 0,0,600,320");
    ClipOff(graph);

    // 20 pixels at 40 pixels a unit is half a unit.
    EXPECT_DOUBLE_EQ(PixelsToWorldX(graph, 20), 0.5);
    SetTransform(graph, Plot, {0, 0, 100, 10}, true);
    TTestSeries onX2(&graph, 2);
    onX2.SetUsesX2(true);
    TLayerAxes secondary(graph, onX2);
    // The window now spans 100 units over 400 pixels, so 20 pixels are 5 units; the check runs
    // while the series on the second x axis has its axes in place.
    EXPECT_DOUBLE_EQ(PixelsToWorldX(graph, 20), 5);
}

TEST_F(Primitives, TextUnitKeepsTheCanvasFont)
{
    canvas.SetFontName("Times New Roman");
    canvas.SetFontSize(12);
    canvas.SetFontColor(clRed);
    EXPECT_EQ(graph.MeasureTextUnit(), 1); // Arial at 1 point on a 96 dpi target
    // Measuring leaves the canvas font's name, size and colour as they were set.
    EXPECT_EQ(canvas.Font().Name, "Times New Roman");
    EXPECT_EQ(canvas.Font().Size, 12);
    EXPECT_EQ(canvas.Font().Color, clRed);
    TRecordingCanvas printer(600);
    {
        // This swap ends with the block, giving the recording canvas back before the swap to no
        // canvas below.
        TCanvasSwap onPrinter(graph, &printer);
        EXPECT_EQ(graph.MeasureTextUnit(), 9);
    }
    TCanvasSwap onNothing(graph, nullptr);
    // With no canvas there is nothing to measure, and the unit is 0.
    EXPECT_EQ(graph.MeasureTextUnit(), 0);
    graph.DrawWorldLine(1, 1, 2, 2); // nothing to draw on, nothing happens
}
