// Tests of series painting through the recording canvas, style by style, bars included.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphLegends.h"
#include "graph/GraphUtils.h"

#include <QImage>

#include <cmath>

namespace {

// Fixture whose helpers clear the recording before each paint, so calls() and shapes() return only
// the calls of that paint.
class SeriesPaint : public RecordedGraph
{
protected:
    // The layer must be made current before Paint runs; the order is clear, make current, then
    // paint.
    void paint(TLayer *series)
    {
        canvas.ClearCalls();
        graph.SetCurrentLayer(series);
        series->Paint();
    }
    // The bar pass of the pipeline over all plain bar series.
    void paintBars()
    {
        canvas.ClearCalls();
        graph.DrawBarsTogether();
    }
};

} // namespace

// Window 0..40 on 400 pixels gives 10 pixels per x unit, so the marker of point i is centred at
// pixel 10*i. With 20 points and step 5, markers fall on every fifth point plus the last (19). The
// 15-point case expects every point marked, and step 0 marks every point.
TEST_F(SeriesPaint, MarkersOnEveryStepAndTheLastPoint)
{
    struct Case
    {
        int32_t count;
        int32_t step;
        std::vector<int> marked;
    } cases[] = {
        {20, 5, {0, 5, 10, 15, 19}},
        {15, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {4, 0, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty graph and resets the window, because the fixture's window
        // is only 4 units wide.
        graph.FreeLayers();
        SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0, 0, 40, 3});
        TSeries *s = add(ssLineAndPoint, {});
        for (int i = 0; i < c.count; ++i)
            s->AddPoint(0, QString(), i, 1);
        s->SetMarkerStyle(2);
        s->MarkerStep = c.step;
        paint(s);
        const QStringList ellipses = calls("Ellipse");
        ASSERT_EQ(ellipses.size(), qsizetype(c.marked.size())) << c.count;
        for (size_t k = 0; k < c.marked.size(); ++k) {
            const std::vector<int> e = numbersOf(ellipses[qsizetype(k)]);
            // The marker's centre x is the midpoint of the ellipse's left and right edges.
            EXPECT_EQ((e[0] + e[2]) / 2, c.marked[k] * 10) << c.count;
        }
        // One LineTo per point after the first; the first point draws no segment.
        EXPECT_EQ(calls("LineTo").size(), c.count - 1) << "the first point's segment is a pixel";
    }
}

// (5,1) lies right of the window's x = 4 and (2,-1) lies below y = 0, so only (1,1) and (3,2) get
// ellipses.
TEST_F(SeriesPaint, MarkersOutsideTheWindowAreSkipped)
{
    TSeries *s = add(ssPoints, {{1, 1}, {5, 1}, {2, -1}, {3, 2}});
    s->SetMarkerStyle(2);
    paint(s);
    EXPECT_EQ(calls("Ellipse").size(), 2);
    s->MarkersVisible = false;
    paint(s);
    EXPECT_TRUE(calls("Ellipse").isEmpty());
}

// Each value is held until the next x. With y up from row 300 at 100 pixels a unit, y = 1 is row
// 200 and y = 2 is row 100. The last value, 0.5, gets neither a riser nor a flat.
TEST_F(SeriesPaint, StepsWithoutTheLastRiser)
{
    TSeries *s = add(ssPiecewiseConstant, {{0, 1}, {1, 2}, {2, 0.5}});
    paint(s);
    EXPECT_EQ(shapes(), (QStringList{"MoveTo 0,200", "LineTo 100,200", "MoveTo 100,200", "LineTo 100,100",
                                     "MoveTo 100,100", "LineTo 200,100"}));
    // Two points give one flat and no riser.
    TSeries *two = add(ssPiecewiseConstant, {{0, 1}, {1, 2}});
    paint(two);
    EXPECT_EQ(shapes(), (QStringList{"MoveTo 0,200", "LineTo 100,200"}));
}

// The first segment joins (1,1) to itself, so it gets neither a head nor a line. The head of
// (1,1)-(3,1) has its tip at (300,200), and the head of (3,1)-(3,2) has its tip at (300,100).
TEST_F(SeriesPaint, ArrowsSkipZeroLengthSegments)
{
    TSeries *s = add(ssArrow, {{1, 1}, {1, 1}, {3, 1}, {3, 2}});
    s->SetMarkerSize(10);
    paint(s);
    const QStringList heads = calls("Polygon");
    ASSERT_EQ(heads.size(), 2) << "the first two points have no length";
    // Pointing right: the base half a head behind the tip, the sides 0.3 of
    // its length off the line and a text unit back.
    expectNear(polygonPoints(heads[0]), {{295, 200}, {294, 203}, {300, 200}, {294, 197}, {295, 200}});
    // Pointing up the screen.
    expectNear(polygonPoints(heads[1]), {{300, 105}, {303, 106}, {300, 100}, {297, 106}, {300, 105}});
    // Only the two segments that have a length are drawn.
    EXPECT_EQ(calls("LineTo").size(), 2);
}

// Each stick runs from the value down to y = 0 at row 300; 2.5 maps to 300 - 250 = 50. The
// recording holds the first stick twice.
TEST_F(SeriesPaint, VolumeSticksDownToTheAxis)
{
    TSeries *s = add(ssVolume, {{1, 1}, {2, 2.5}});
    paint(s);
    EXPECT_EQ(shapes(), (QStringList{"MoveTo 100,200", "LineTo 100,300", "MoveTo 100,200", "LineTo 100,300",
                                     "MoveTo 200,50", "LineTo 200,300"}));
}

// (2,5) lies above the window's top (y = 3, row 0), so every polygon vertex must stay within a
// pixel of rows 0..300.
TEST_F(SeriesPaint, AreaPolygonsAreClippedToTheWindow)
{
    TSeries *s = add(ssArea, {{1, 1}, {2, 5}, {3, 2}});
    paint(s);
    const QStringList polygons = calls("Polygon");
    ASSERT_EQ(polygons.size(), 3);
    for (const QString &polygon : polygons)
        for (const QPoint &p : polygonPoints(polygon)) {
            EXPECT_GE(p.y(), -1) << polygon.toStdString();
            EXPECT_LE(p.y(), 301) << polygon.toStdString();
        }
    // The first polygon has zero width: it is the edge at x = 1 from the value (row 200) down to
    // the axis (row 300).
    EXPECT_EQ(polygons[0].toStdString(), "Polygon 100,200 100,200 100,300 100,300 100,200");
}

// A nonzero View3D turns the line into a ribbon. Its back edge is offset Depth3D pixels right and
// up: (100,200) becomes (120,180).
TEST_F(SeriesPaint, LinesAsRibbonsWithADepth)
{
    TSeries *s = add(ssLine, {{1, 1}, {2, 2}});
    graph.View3D = 0.1;
    graph.Depth3D = 20;
    paint(s);
    const QStringList ribbons = calls("Polygon");
    ASSERT_EQ(ribbons.size(), 2);
    // One slot: the ribbon runs 20 pixels deep behind the line.
    EXPECT_EQ(ribbons[1], "Polygon 100,200 120,180 220,80 200,100 100,200");
    EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("PenColor %1").arg(DarkerColor(clRed, 64))));
}

// ---- Bars ---------------------------------------------------------------------

namespace {

// The front rectangles of the bars drawn, in order.
QStringList fronts(const QStringList &calls)
{
    // Keeps only "Rectangle " calls and drops the brush and pen changes between them.
    QStringList found;
    for (const QString &call : calls)
        if (call.startsWith("Rectangle "))
            found.append(call);
    return found;
}

} // namespace

// Only bar series take part in the bar pass, so the line series between them draws nothing here.
// At x = 1 the cluster starts at 0.65, pixel 65; A spans 65..101 and B spans 100..136. Values 1
// and 0.5 give tops at rows 200 and 250, and every bar ends at row 301.
TEST_F(SeriesPaint, ClusteredBarsSideBySidePointByPoint)
{
    TSeries *a = add(ssBar, {{1, 1}, {2, 2}}, clRed);
    TSeries *l = add(ssLine, {{1, 1}, {2, 2}}, clBlue);
    TSeries *b = add(ssBar, {{1, 0.5}, {2, 1.5}}, clGreen);
    (void)a, (void)l, (void)b;
    paintBars();
    // Span 1, two points, two series: each bar 0.35 wide, the cluster left of
    // point x at x - 0.35; A's bar before B's at each point.
    EXPECT_EQ(fronts(canvas.Calls()),
              (QStringList{"Rectangle 65,200,101,301", "Rectangle 100,250,136,301", "Rectangle 165,100,201,301",
                           "Rectangle 200,150,236,301"}));
    EXPECT_EQ(graph.StackBase, 0);
}

// The window runs from x = 4 down to 0, so x = 2 maps to pixel 200 and x = 1 to pixel 300. The
// point at x = 2 is therefore drawn first, at 165.
TEST_F(SeriesPaint, ClusteredBarsOnAnInvertedXAxisKeepTheirScreenOrder)
{
    add(ssBar, {{1, 1}, {2, 2}}, clRed);
    add(ssBar, {{1, 0.5}, {2, 1.5}}, clGreen);
    graph.XAxis->Inverted = true;
    SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{4, 0, 0, 3});
    paintBars();
    // Points from the last down; A still left of B on the screen.
    EXPECT_EQ(fronts(canvas.Calls()),
              (QStringList{"Rectangle 165,100,201,301", "Rectangle 200,150,236,301", "Rectangle 265,200,301,301",
                           "Rectangle 300,250,336,301"}));
}

// At x = 1 the bars span 0.3..1.7, pixels 30..171. The green bar sits on the red one: its bottom
// is 1 (row 200, drawn 201) and its top is 1 + 1.5 = 2.5 (row 50).
TEST_F(SeriesPaint, StackedBarsPileUp)
{
    add(ssBar, {{1, 1}, {2, 2}}, clRed);
    add(ssBar, {{1, 1.5}, {2, 0.5}}, clGreen);
    graph.BarStyle = bsStacked;
    paintBars();
    // Window width 4, two points: bars 1.4 wide centred on x.
    EXPECT_EQ(fronts(canvas.Calls()),
              (QStringList{"Rectangle 30,200,171,301", "Rectangle 30,50,171,201", "Rectangle 130,100,271,301",
                           "Rectangle 130,50,271,101"}));
}

// A y window of 0..150 on 300 rows gives 2 rows per percent. At x = 1 the values 1 and 3 total 4,
// so red reaches 25% (row 250) and green runs from 25% to 100% (row 100).
TEST_F(SeriesPaint, PercentStackedBarsShareAHundred)
{
    add(ssBar, {{1, 1}, {2, 0}}, clRed);
    add(ssBar, {{1, 3}, {2, 0}}, clGreen);
    graph.BarStyle = bs100Stacked;
    SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0, 0, 4, 150});
    paintBars();
    const QStringList bars = fronts(canvas.Calls());
    ASSERT_EQ(bars.size(), 4);
    EXPECT_EQ(bars[0], "Rectangle 30,250,171,301") << "a quarter";
    EXPECT_EQ(bars[1], "Rectangle 30,100,171,251") << "from a quarter to all";
    // All values 0: the tops are 0.
    EXPECT_EQ(bars[2], "Rectangle 130,300,271,301");
    EXPECT_EQ(bars[3], "Rectangle 130,300,271,301");
}

// One series, so the bars are 0.7 wide: at x = 2 they span 1.65..2.35, pixels 165..236. The value
// 9 is above the window top of 3, so the bar is cut at row 0. Calls up to and including the first
// rectangle hold its darker top face. The lighter face comes only after that.
TEST_F(SeriesPaint, ACutBarShowsALighterTopFace)
{
    add(ssBar, {{1, 1}, {2, 9}}, clRed);
    paintBars();
    const QStringList drawn = canvas.Calls();
    const QStringList bars = fronts(drawn);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[1], "Rectangle 165,0,236,301") << "cut at the window's top";
    const qsizetype secondBar = drawn.indexOf(bars[0]) + 1;
    const QStringList rest = drawn.mid(secondBar);
    EXPECT_TRUE(drawn.mid(0, secondBar).contains(QStringLiteral("BrushColor %1").arg(DarkerColor(clRed, 32))));
    EXPECT_TRUE(rest.contains(QStringLiteral("BrushColor %1").arg(LighterColor(clRed, 64))));
}

// A gradient bar is filled as FillRect bands instead of a Rectangle.
TEST_F(SeriesPaint, GradientBarsFadeFromTheirColour)
{
    TSeries *s = add(ssBar, {{1, 1}, {2, 2}}, clBlue);
    s->GradientBars = true;
    paintBars();
    EXPECT_TRUE(fronts(canvas.Calls()).isEmpty());
    const QStringList bands = calls("FillRect");
    ASSERT_GT(bands.size(), 10);
    // The series colour at the bottom of the first bar.
    const qsizetype first = canvas.Calls().indexOf(bands[0]);
    // The last brush set before the first band is the plain series colour.
    EXPECT_EQ(canvas.Calls().mid(0, first).filter("BrushColor").last(), QStringLiteral("BrushColor %1").arg(clBlue));
    EXPECT_EQ(numbersOf(bands[0])[3], 300) << "down to the base row";
}

// Z-ordered bars are drawn by each series' own Paint, not by the bar pass. Three points over a
// span of 2 give bars 0.7 wide; x = 1 spans 0.65..1.35, pixels 65..136.
TEST_F(SeriesPaint, ZOrderedBarsCentredOnTheirPoints)
{
    TSeries *back = add(ssZOrderBar, {{1, 1}, {2, 2}, {3, 1}}, clRed);
    TSeries *front = add(ssZOrderBar, {{1, 2}, {2, -1}, {3, 1.5}}, clBlue);
    graph.BarStyle = bsZOrdered;
    paint(back);
    // Span 2 over three points: bars 0.7 wide centred on x.
    EXPECT_EQ(fronts(canvas.Calls()), (QStringList{"Rectangle 65,200,136,301", "Rectangle 165,100,236,301",
                                                   "Rectangle 265,200,336,301"}));
    // Half the 70-pixel bar is 35; 35 + 10 = 45.
    EXPECT_EQ(back->MarkerSize, 45) << "half a bar in pixels plus 10";
    paint(front);
    const QStringList drawn = canvas.Calls();
    EXPECT_TRUE(drawn.contains(QStringLiteral("BrushColor %1").arg(LighterColor(clBlue, 128))))
        << "a negative bar's top face";
}

// The whole paint, recorded: a line series between two bar series paints
// before the bars, which come point by point at the last bar series' turn.
TEST(SeriesPipeline, BarsOfACategoryComeTogetherAtTheLastBarSeries)
{
    QImage image(500, 400, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    // Each series gets the points (1,1) and (2,2).
    auto add = [&graph](uint8_t style, TColor color) {
        auto *s = new TSeries(&graph, color, style, QStringLiteral("S"));
        graph.AddLayer(s);
        s->AddPoint(0, QString(), 1, 1);
        s->AddPoint(0, QString(), 2, 2);
        return s;
    };
    add(ssBar, clRed);
    add(ssLine, clBlue);
    add(ssBar, clGreen);
    TRecordingCanvas recording;
    // The canvas is a local object, so both globals are cleared after Draw; otherwise they would
    // keep pointing at it once the test ends.
    MetafileCanvas = &recording;
    MetafileDrawing = true;
    graph.Draw();
    MetafileDrawing = false;
    MetafileCanvas = nullptr;
    const QStringList calls = recording.Calls();
    const auto at = [&calls](TColor brush) { return calls.indexOf(QStringLiteral("BrushColor %1").arg(brush)); };
    const qsizetype line = calls.indexOf(QStringLiteral("PenColor %1").arg(clBlue));
    // The first darker-by-32 brush of each colour marks that series' first top face.
    const qsizetype firstRedTop = at(DarkerColor(clRed, 32));
    const qsizetype firstGreenTop = at(DarkerColor(clGreen, 32));
    ASSERT_GE(line, 0);
    ASSERT_GE(firstRedTop, 0);
    EXPECT_LT(line, firstRedTop) << "the line first";
    EXPECT_LT(firstRedTop, firstGreenTop) << "A's bar before B's";
    // The search starts after green's first top face, so it finds red's top face at the second
    // point.
    const qsizetype secondRedTop = calls.indexOf(QStringLiteral("BrushColor %1").arg(DarkerColor(clRed, 32)), firstGreenTop);
    EXPECT_GT(secondRedTop, firstGreenTop) << "then A's second point";
    // No legend entries were added, so the legend stays empty.
    EXPECT_EQ(graph.Legend->ItemCount(), 0);
}
