// Tests of the information bubbles: pinning by gesture, texts per style and flags, placement, removal and deleted series.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphInfo.h"
#include "graph/GraphSerMatrix.h"

#include <memory>

namespace {

class InfoBubble : public RecordedGraph
{
protected:
    // Converts world units to pixels at 100 per unit, with y counted down from 300: px(3, 2) is
    // (300, 100) and px(3.9, 2.9) is (390, 10).
    static QPoint px(double x, double y) { return QPoint(int(std::lround(x * 100)), int(std::lround(300 - y * 100))); }

    TGraphInfo &info() { return *graph.Info; }

    // Returns the text lines of the bubble at that index; at() throws on an index past the end,
    // and the anchor is discarded.
    QStringList linesOf(int index)
    {
        QStringList lines;
        TPoint anchor;
        info().BubbleLines(info().Locations.at(size_t(index)), lines, anchor);
        return lines;
    }

    // Presses the left button on the series, then draws onto the recording so that the bubble
    // state is painted.
    void click(TSeries &s, QPoint p)
    {
        s.MouseDown(mbLeft, {ssLeft}, p.x(), p.y());
        drawOnRecording();
    }
};

} // namespace

TEST_F(InfoBubble, ClickingAMarkerTwiceAddsAndRemovesItsBubble)
{
    TSeries &s = *add(ssPoints, {{1, 1}, {3, 2}});
    click(s, px(3, 2));
    ASSERT_EQ(info().Locations.size(), 1u);
    EXPECT_EQ(info().Locations[0].Location->HitIndex, 1);
    EXPECT_TRUE(info().Locations[0].Location->OnMarker);
    EXPECT_EQ(linesOf(0), (QStringList{"X = 3", "Y = 2"}));
    // A second press on the same marker removes the bubble instead of adding another one.
    click(s, px(3, 2));
    EXPECT_TRUE(info().Locations.empty());
}

TEST_F(InfoBubble, TextsByStyleAndFlags)
{
    TSeries &line = *add(ssLine, {{0, 0}, {2, 2}});
    line.ValueName = QStringLiteral("Speed");
    line.Points[1]->Label = QStringLiteral("top");
    // The '#' in the text splits it into two lines shown above the coordinates; the point lies on
    // the line segment between (0, 0) and (2, 2), not on a marker.
    ASSERT_EQ(info().AddLocation(QStringLiteral("Note#second"), &line, false, px(1.5, 1.5).x(), px(1.5, 1.5).y()), 0);
    EXPECT_EQ(linesOf(0), (QStringList{"Note", "second", "X = 1.5", "Y = 1.5"}));
    info().SeriesName = true;
    // With SeriesName set, the series' name, S here, takes the place of the Y caption; the X
    // caption is unchanged.
    EXPECT_EQ(linesOf(0), (QStringList{"Note", "second", "X = 1.5", "S = 1.5"}));
    info().PointLabelAsYName = true;
    // PointLabelAsYName takes precedence over SeriesName and uses the label "top" set on the
    // second point.
    EXPECT_EQ(linesOf(0).last(), "top = 1.5");
    info().SeriesName = false;
    info().ValueNameAsYName = true;
    EXPECT_EQ(linesOf(0).last(), "Speed = 1.5");
    // A plain series joins a caption and its formatted x without " = ".
    info().FormatX = QStringLiteral(": %.2f||(x)");
    info().FormatY = QStringLiteral("%e");
    EXPECT_EQ(linesOf(0), (QStringList{"Note", "second", "X: 1.50", "(x)", "Speed = 1.50000000000000E+000"}));
    // With these three flags off, the captions and the x line go, leaving the text lines and the
    // bare formatted y.
    info().PointVisible = false;
    info().PointValue = false;
    info().SeriesVisible = false;
    EXPECT_EQ(linesOf(0), (QStringList{"Note", "second", "1.50000000000000E+000"}));
}

TEST_F(InfoBubble, PlacementFlipsNearACornerAndPaintsTheBubble)
{
    TSeries &points = *add(ssPoints, {{3.9, 2.9}, {2, 1.5}});
    // Each hit test just before AddLocation selects the point that the bubble is then anchored to.
    points.HitTest({}, px(3.9, 2.9).x(), px(3.9, 2.9).y());
    info().AddLocation(QString(), &points, false, px(3.9, 2.9).x(), px(3.9, 2.9).y());
    points.HitTest({}, px(2, 1.5).x(), px(2, 1.5).y());
    info().AddLocation(QString(), &points, false, px(2, 1.5).x(), px(2, 1.5).y());
    info().Paint();
    const TRect corner = info().Locations[0].Location->BubbleRect;
    const TRect middle = info().Locations[1].Location->BubbleRect;
    // In the middle: right and above the anchor; near the top right corner
    // the first position that fits is left and below.
    EXPECT_EQ(middle.Left, px(2, 1.5).x());
    EXPECT_LT(middle.Bottom, px(2, 1.5).y());
    EXPECT_EQ(corner.Right, px(3.9, 2.9).x());
    EXPECT_GT(corner.Top, px(3.9, 2.9).y());
    // Each of the two bubbles draws one rounded rectangle and one polygon.
    EXPECT_EQ(calls("RoundRect").size(), 2);
    EXPECT_EQ(calls("Polygon").size(), 2);
    EXPECT_TRUE(canvas.Calls().join('\n').contains("X = 2"));

    // A left press on a bubble takes it away and tells the graph.
    graph.Info->MouseDown(mbLeft, {ssLeft}, middle.Left + 2, middle.Top + 2);
    EXPECT_TRUE(graph.InfoBubbleRemoved);
    EXPECT_EQ(info().Locations.size(), 1u);
}

TEST_F(InfoBubble, NoPositionFitsKeepsTheChosenOne)
{
    // A 20 x 20 plot rectangle leaves room for no position, so the preset ipLeftBottom stays:
    // right edge at the anchor, top below it.
    graph.PlotRect = TRect{0, 0, 20, 20};
    TSeries &points = *add(ssPoints, {{0.1, 2.9}});
    points.HitTest({}, 10, 10);
    info().Position = ipLeftBottom;
    info().AddLocation(QString(), &points, false, 10, 10);
    info().Paint();
    const TRect r = info().Locations[0].Location->BubbleRect;
    EXPECT_EQ(r.Right, px(0.1, 2.9).x());
    EXPECT_GT(r.Top, px(0.1, 2.9).y());
}

TEST_F(InfoBubble, DeletedSeriesAndAReusedAddress)
{
    TSeries *s = add(ssLine, {{0, 0}, {2, 2}});
    info().AddLocation(QString(), s, false, px(1, 1).x(), px(1, 1).y());
    // The layer is taken out of the graph before it is deleted, so the graph holds no dangling
    // pointer.
    graph.DeleteLayer(graph.IndexOfLayer(s));
    delete s;
    // Whatever is created next, even at the freed address, is not the
    // bubble's series.
    TSeries *next = add(ssLine, {{0, 0}, {2, 2}});
    (void)next;
    QStringList lines;
    TPoint anchor;
    EXPECT_FALSE(info().BubbleLines(info().Locations[0], lines, anchor));
    EXPECT_EQ(info().Locations[0].Text, "Deleted");
    EXPECT_EQ(info().Locations[0].Location->Series, nullptr);
    canvas.ClearCalls();
    info().Paint();
    EXPECT_TRUE(calls("RoundRect").isEmpty());
}

TEST_F(InfoBubble, MatrixCellsByMouse)
{
    auto *m = new TMatrixSeries(&graph, 3, 2);
    graph.AddLayer(m);
    SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0.5, 0.5, 3.5, 2.5});
    m->Values.SetValue(2, 1, 7.5);
    m->CellLabels->Put(2, 1, QStringLiteral("b1"));
    // Maps cell coordinates onto 400 x 300 pixels for the world 0.5..3.5 by 0.5..2.5; cx(2) is 200
    // and cy(1) is 225.
    const auto cx = [](double x) { return int(std::lround((x - 0.5) * 400 / 3)); };
    const auto cy = [](double y) { return int(std::lround(300 - (y - 0.5) * 150)); };
    struct Case
    {
        double X, Y;
        int32_t Hit;
    };
    // A point 0.2 from a cell centre on each axis still hits, while 0.4 off on one axis, or the
    // half-way line at x = 2.5, gives -1.
    for (const Case &c : {Case{2, 1, 2}, Case{2.2, 1.2, 2}, Case{2.5, 1, -1}, Case{2, 1.4, -1}, Case{0.6, 1, -1},
                          Case{3.2, 2, 3}}) {
        m->HitTest({}, cx(c.X), cy(c.Y));
        EXPECT_EQ(m->HitPoint, c.Hit) << c.X << "," << c.Y;
    }
    m->MouseDown(mbLeft, {ssLeft}, cx(2.1), cy(1));
    ASSERT_EQ(info().Locations.size(), 1u);
    // The cell's label and value; the row's caption is left out by the
    // matrix's info settings.
    EXPECT_EQ(linesOf(0), (QStringList{"b1 = 7.5"}));
}

TEST_F(InfoBubble, AHiddenLayerClearsTheRemovalFlag)
{
    graph.InfoBubbleRemoved = true;
    info().Visible = false;
    // Even while the info layer is hidden, a press resets InfoBubbleRemoved to false.
    info().MouseDown(mbLeft, {ssLeft}, 10, 10);
    EXPECT_FALSE(graph.InfoBubbleRemoved);
}

TEST_F(InfoBubble, TheThreeBubbleStyles)
{
    TSeries &points = *add(ssPoints, {{2, 1.5}});
    points.HitTest({}, px(2, 1.5).x(), px(2, 1.5).y());
    info().AddLocation(QString(), &points, false, px(2, 1.5).x(), px(2, 1.5).y());
    struct Case
    {
        TInfoStyle Style;
        int RoundRects, Rectangles, Polygons;
    };
    // Whatever the style, the two text lines are still drawn; isNoBubble draws no frame and no
    // polygon.
    for (const Case &c : {Case{isRoundRect, 1, 0, 1}, Case{isRectangle, 0, 1, 1}, Case{isNoBubble, 0, 0, 0}}) {
        info().Style = c.Style;
        canvas.ClearCalls();
        info().Paint();
        EXPECT_EQ(calls("RoundRect").size(), c.RoundRects);
        EXPECT_EQ(calls("Rectangle").size(), c.Rectangles);
        EXPECT_EQ(calls("Polygon").size(), c.Polygons);
        EXPECT_EQ(calls("TextOut").size(), 2);
    }
    // Without a bubble the text stands left-aligned at the right of the anchor.
    const QStringList texts = calls("TextOut");
    // The recorded call text begins with the x coordinate, which must equal the anchor's.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("TextOut %1,").arg(px(2, 1.5).x()))) << texts[0].toStdString();
}
