// Tests of the markers: the 51 styles, their colours and sizes.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphDXFUtils.h"
#include "graph/GraphUtils.h"

#include <QBuffer>

namespace {

// Fixture for markers. symbol draws one red marker centred at (100, 100) with size r and returns
// only the shapes it drew.
class Markers : public RecordedGraph
{
protected:
    QStringList symbol(int32_t style, int32_t r = 10)
    {
        canvas.ClearCalls();
        marker.DrawSymbol(100, 100, clRed, r, style);
        return shapes();
    }

    TMarker marker{&graph, nullptr, 1, 4, clRed};
};

} // namespace

TEST_F(Markers, StylesOutsideTheTableDrawNothing)
{
    // Style 0 and styles past 51 draw nothing.
    for (int32_t style : {0, 52, 200})
        EXPECT_TRUE(symbol(style).isEmpty()) << style;
    marker.Visible = false;
    EXPECT_TRUE(symbol(3).isEmpty()) << "a hidden marker";
}

TEST_F(Markers, EveryStyleDrawsAndTheUpperOnesRepeatTheFirst)
{
    for (int32_t style = 1; style <= 27; ++style)
        EXPECT_FALSE(symbol(style).isEmpty()) << style;
    // Styles 28 to 51 repeat styles 1 to 24, so style 30 draws the same triangle as style 3.
    for (int32_t style = 28; style <= 51; ++style)
        EXPECT_EQ(symbol(style), symbol(style - 27)) << style;
}

TEST_F(Markers, AxisParallelShapesArePixelExact)
{
    // Sums and halves of whole pixels only.
    EXPECT_EQ(symbol(3), QStringList{"Polygon 100,95 95,105 105,105 100,95"});
    EXPECT_EQ(symbol(30), QStringList{"Polygon 100,95 95,105 105,105 100,95"});
    EXPECT_EQ(symbol(4), QStringList{"Polygon 100,105 105,95 95,95 100,105"});
    EXPECT_EQ(symbol(2), QStringList{"Ellipse 95,95,105,105"});
    EXPECT_EQ(symbol(5), (QStringList{"MoveTo 100,100", "LineTo 95,100", "LineTo 105,100", "MoveTo 100,100",
                                      "LineTo 100,105", "LineTo 100,94"}));
    // The tip sits on the centre, the back corners lie 12 pixels behind it at x 88, and the notch
    // is at x 97.
    EXPECT_EQ(symbol(26, 12).first(), "Polygon 100,100 88,94 97,100 88,106 100,100")
        << "the notch three text units behind the tip";
}

TEST_F(Markers, OutlinesLieOnTheirCircle)
{
    // Square: four corners from -45 degrees on the circle of size
    // round(10 * sqrt 2) = 14.
    QStringList square = symbol(1);
    ASSERT_EQ(square.size(), 1);
    // Size 14 gives a half of 7, and 7 * cos 45 degrees is about 4.95, so the corners fall at 100
    // ± 5.
    expectNear(polygonPoints(square[0]), {{105, 95}, {105, 105}, {95, 105}, {95, 95}, {105, 95}});
    // Diamond: from 0 degrees, size 10.
    expectNear(polygonPoints(symbol(8)[0]), {{105, 100}, {100, 105}, {95, 100}, {100, 95}, {105, 100}});
    // Five-pointed star: ten corners from the top, every second one on the
    // circle halved.
    const std::vector<QPoint> star = polygonPoints(symbol(17, 20)[0]);
    // Ten corners plus the closing point, which repeats the first.
    ASSERT_EQ(star.size(), 11u);
    expectNear({star[0], star[1], star[2]}, {{100, 90}, {103, 96}, {110, 97}});
    EXPECT_EQ(star.front(), star.back());
    // A disc of 80 corners with its left half in the fill colour.
    const QStringList halfDisc = symbol(13, 20);
    ASSERT_EQ(halfDisc.size(), 2);
    EXPECT_EQ(polygonPoints(halfDisc[0]).size(), 81u);
    const std::vector<QPoint> half = polygonPoints(halfDisc[1]);
    ASSERT_EQ(half.size(), 42u);
    // The half disc runs from the bottom (100, 110) through the left (90, 100) to the top (100,
    // 90), in 42 points.
    expectNear({half.front(), half[20], half[40]}, {{100, 110}, {90, 100}, {100, 90}});
}

TEST_F(Markers, FillColourBySelectionAndSeries)
{
    const TColor gray = RGBColor(100, 100, 100);
    struct Case
    {
        bool selected;
        int32_t mode;
        TColor expected;
    } cases[] = {
        {true, 0, RGBColor(4, 4, 4)},
        {true, 1, RGBColor(196, 196, 196)},
        {true, 3, gray},
        {false, 0, gray},
    };
    for (const Case &c : cases) {
        TMarker m(&graph, nullptr, 1, 4, gray);
        m.Selected = c.selected;
        m.HighlightMode = c.mode;
        EXPECT_EQ(m.EffectiveFillColor(), c.expected) << c.mode;
    }
    // A plain series recolours every marker; with point colours each keeps
    // its own.
    TSeries *s = add(ssPoints, {{1, 1}});
    TMarker &m = *s->Points[0]->Marker;
    m.FillColor = clBlue;
    s->MarkerFillColor = clLime;
    // Without point colours, the series' marker fill overrides the marker's own.
    EXPECT_EQ(m.EffectiveFillColor(), clLime);
    s->PointColors = true;
    EXPECT_EQ(m.EffectiveFillColor(), clBlue);

    canvas.ClearCalls();
    // The colour BlackBrushMark sets the brush colour to 0.
    marker.DrawSymbol(10, 10, BlackBrushMark, 10, 1);
    EXPECT_TRUE(canvas.Calls().contains("BrushColor 0"));
}

TEST_F(Markers, PrinterSizedSymbolsGrowWithThePrinterFont)
{
    marker.Style = 2;
    marker.DrawAtPixel(200, 200, 4);
    const QStringList screen = calls("Ellipse");
    TRecordingCanvas printer(300);
    {
        // The swap lasts only for this block. The graph draws on the printer canvas inside it and
        // returns to the recording canvas after it.
        TCanvasSwap onPrinter(graph, &printer);
        marker.DrawAtPixel(200, 200, 4);
    }
    QStringList paper;
    for (const QString &call : printer.Calls())
        if (call.startsWith("Ellipse"))
            paper.append(call);
    ASSERT_EQ(screen.size(), 1);
    ASSERT_EQ(paper.size(), 1);
    auto width = [](const QString &call) {
        const std::vector<int> e = numbersOf(call);
        return double(e[2] - e[0]);
    };
    const double ratio = width(paper[0]) / width(screen[0]);
    // The ellipse drawn on the printer canvas is between 2.6 and 3.7 times as wide as the one on
    // the screen.
    EXPECT_GT(ratio, 2.6);
    EXPECT_LT(ratio, 3.7);
}

TEST_F(Markers, DrawAtMovesToTheSeriesDepthSlot)
{
    TSeries *back = add(ssPoints, {{1, 1}});
    add(ssPoints, {{2, 2}});
    TMarker &m = *back->Points[0]->Marker;
    m.Style = 3;
    m.DrawAt(1, 1);
    const QStringList flat = calls("Polygon");
    canvas.ClearCalls();
    graph.View3D = 0.1;
    // A depth of 20 split into two series slots gives 10 pixels a slot. The back slot moves the
    // marker 10 right and 10 up.
    graph.Depth3D = 20;
    m.DrawAt(1, 1);
    const QStringList deep = calls("Polygon");
    ASSERT_EQ(flat.size(), 1);
    ASSERT_EQ(deep.size(), 1);
    // Two slots, the first layer in the back one: ten pixels right and up.
    const std::vector<QPoint> a = polygonPoints(flat[0]), b = polygonPoints(deep[0]);
    EXPECT_EQ(b[0] - a[0], QPoint(10, -10));
}

TEST_F(Markers, ADrawingExportTakesACircleInsteadOfTheSymbol)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    graph.DXFWriter.OutFile = &buffer;
    graph.DXFWriter.Mode = 1;
    // While the drawing writer is active, the marker writes a CIRCLE to the buffer and draws no
    // shape on the canvas.
    graph.DXFWriter.Active = true;
    TSeries *s = add(ssPoints, {{1, 1}});
    s->Points[0]->Marker->Style = 3;
    s->Points[0]->Marker->DrawAt(1, 1);
    graph.DXFWriter.Active = false;
    EXPECT_TRUE(shapes().isEmpty());
    EXPECT_TRUE(QString::fromLatin1(buffer.data()).contains("CIRCLE"));
}
