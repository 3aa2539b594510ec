// Tests of the legend boxes and their entries: layout by style, samples, painting, dragging, the colour bar.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUtils.h"
#include "platform/Cursors.h"

#include <QImage>

#include <algorithm>

namespace {

// Fixture for the series legend: it adds series with legend entries and measures sample widths and
// the texts the first colour legend writes.
class Legends : public RecordedGraph
{
protected:
    // The expected box edges in the layout tests count this three-pixel shadow. For example, the
    // right box edge 405 is 410 less a text unit of 1, a frame of 1 and this shadow of 3.
    Legends() { legend.ShadowThickness = 3; }

    // A series with its entry in the legend.
    TSeries *entered(uint8_t style, const QString &name, TColor color = clRed)
    {
        // Two points give the series data. The red default is the colour whose darker shade
        // SamplesByStyle expects for a bar outline.
        TSeries *s = add(style, {{1, 1}, {2, 2}}, color);
        s->Name = name;
        // The entry takes its name and style from the series through UpdateLegendEntry and is then
        // added to the fixture's legend.
        auto *entry = new TLineLegend(&graph);
        s->UpdateLegendEntry(entry);
        legend.AddEntry(entry);
        return s;
    }
    // Width of eleven hyphens in the legend font. SamplesByStyle takes it as the sample width: a
    // line runs from its quarter to its three quarters, and the name starts after it.
    int32_t dashes()
    {
        // The canvas measures text with its current font, so the legend font is set before
        // TextWidth.
        canvas.SetFont(legend.Font);
        return canvas.TextWidth(QStringLiteral("-----------"));
    }

    // The texts the first colour legend writes for `layer`, laid out at a
    // side of a `width` x 300 output.
    QStringList colourLegendTexts(TLayer &layer, TLegendStyle style, int32_t width)
    {
        TColorLegend &colors = *graph.ColorLegends[0];
        colors.Layer = &layer;
        colors.Style = style;
        TRect r{0, 0, width, 300};
        colors.Layout(r);
        // Calls are cleared after Layout, so only the calls Paint makes are returned.
        canvas.ClearCalls();
        colors.Paint();
        // Each call reads "TextOut x,y text", so section(' ', 2) on it gives the written value.
        return calls("TextOut");
    }

    // A reference to the legend the graph owns; the fixture does not own it.
    TWLegend &legend = *graph.Legend;
};

// A layer with values from `low` to `high`, drawn shaded.
class ShadedLayer : public TLayer
{
public:
    // The layer's value range comes only from the low and high given here. With the defaults 0 ..
    // 7, the colour legend writes eight levels, 7.000 down to 0.000.
    explicit ShadedLayer(TGraph *graph, double low = 0, double high = 7) : TLayer(graph), low_(low), high_(high)
    {
        Shaded = true;
    }
    long double ZMin() override { return low_; }
    long double ZMax() override { return high_; }

private:
    double low_, high_;
};

} // namespace

// Both corners count as inside, and one pixel past either edge is outside.
TEST(LegendBoxes, PointInBoxIncludesTheEdges)
{
    const TRect r{10, 20, 30, 40};
    EXPECT_TRUE(PointInBox(r, {10, 20}));
    EXPECT_TRUE(PointInBox(r, {30, 40}));
    EXPECT_FALSE(PointInBox(r, {31, 40}));
    EXPECT_FALSE(PointInBox(r, {10, 19}));
}

// Even with no parent and no image, the graph builds its series legend and every colour legend,
// and each colour legend starts with no items.
TEST(LegendBoxes, TheGraphOwnsOneSeriesLegendAndTenColourLegends)
{
    TGraph graph(nullptr, nullptr);
    ASSERT_TRUE(graph.Legend);
    EXPECT_EQ(graph.Legend->Name, "Legend");
    EXPECT_EQ(graph.Legend->GetColor(), clWhite);
    EXPECT_EQ(graph.Legend->Style, lsRight);
    EXPECT_EQ(graph.Legend->Font.Size, 8);
    for (auto &colorLegend : graph.ColorLegends) {
        ASSERT_TRUE(colorLegend);
        EXPECT_EQ(colorLegend->Name, "ColorLegend");
        EXPECT_EQ(colorLegend->ItemCount(), 0);
    }
}

TEST_F(Legends, RightLayoutSkipsHiddenSeries)
{
    entered(ssLine, QStringLiteral("Alpha"));
    TSeries *hidden = entered(ssLine, QStringLiteral("A much longer name"));
    entered(ssPoints, QStringLiteral("Gamma"));
    hidden->SetVisible(false);
    // A hidden series' entry reports width 0. The maximum is therefore taken over the visible
    // entries only, plus 3.
    const int32_t ew = legend.MaxEntryWidth();
    const int32_t lh = legend.LineHeight();
    EXPECT_EQ(legend.Entries[1]->EntryWidth(), 0);
    EXPECT_EQ(ew, std::max(legend.Entries[0]->EntryWidth(), legend.Entries[2]->EntryWidth()) + 3)
        << "the hidden entry's width counts nothing";
    TRect r{10, 10, 410, 310};
    // Layout places the box and shrinks r by the room it takes. Here r.Right falls from 410 to 400
    // - ew - 4.
    legend.Layout(r);
    // Text unit 1, frame 1, shadow 3.
    const TRect &b = legend.BoxRect;
    EXPECT_EQ(b.Right, 405);
    EXPECT_EQ(b.Left, 408 - ew - 3);
    EXPECT_EQ(b.Top, 10);
    // Two visible rows, plus a margin of a quarter line height rounded to a pixel.
    EXPECT_EQ(b.Bottom, 10 + 2 * lh + RoundPixel(0.25 * lh));
    EXPECT_EQ(r.Right, 400 - ew - 4);
    EXPECT_EQ(legend.Entries[0]->X, 405 - ew);
    // The hidden entry takes no row, so the third entry sits one line below the first, offset by a
    // quarter of its own height.
    EXPECT_EQ(legend.Entries[2]->Y, 10 + lh + legend.Entries[2]->EntryHeight() / 4) << "the third takes the second row";
}

TEST_F(Legends, BottomRowsWrapTheOverflowingEntry)
{
    for (const char *name : {"One", "Two", "Six", "Ten", "Bee"})
        entered(ssLine, QString::fromLatin1(name));
    const int32_t ew = legend.MaxEntryWidth();
    const int32_t lh = legend.LineHeight();
    legend.Style = lsBottom;
    // Room for two entries a row: the box is R less 2 + 3 pixels wide.
    TRect r{0, 0, 2 * ew + 10, 300};
    // With two entries a row, the five entries pair up as rows 0-1 and 2-3, and the fifth sits
    // alone on a third row.
    legend.Layout(r);
    std::vector<int32_t> rows;
    for (TLegend *e : legend.Entries)
        rows.push_back(e->Y);
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[2], rows[0] + lh);
    EXPECT_EQ(rows[3], rows[2]);
    EXPECT_EQ(rows[4], rows[2] + lh);
    EXPECT_EQ(legend.Entries[1]->X, legend.Entries[0]->X + ew);
    EXPECT_EQ(legend.BoxRect.Bottom - legend.BoxRect.Top, 3 * lh);
    // 2 % of 300 is 6; the frame of 1 and the shadow of 3 make the other 4.
    EXPECT_EQ(legend.BoxRect.Bottom, 300 - 6 - 4) << "2 % of the height and the frame and shadow";
    EXPECT_EQ(rows[0], legend.BoxRect.Top);
    EXPECT_LT(r.Bottom, legend.BoxRect.Top) << "the plot keeps above the box";
}

TEST_F(Legends, LeftAndTopBoxesTakeTheirSide)
{
    entered(ssLine, QStringLiteral("Alpha"));
    const int32_t ew = legend.MaxEntryWidth();
    const int32_t lh = legend.LineHeight();
    legend.Style = lsLeft;
    TRect r{10, 10, 410, 310};
    legend.Layout(r);
    // The plot is 400 wide, so 1 % is 4. Then 10 + 4 + 1 for the frame gives 15.
    EXPECT_EQ(legend.BoxRect.Left, 15) << "1 % of the width and the frame";
    EXPECT_EQ(legend.BoxRect.Right, 15 + ew);
    // The plot starts past the box, its frame and its shadow: 1 + 3 = 4.
    EXPECT_EQ(r.Left, 15 + ew + 4);
    EXPECT_EQ(legend.Entries[0]->X, 15);

    legend.Style = lsTop;
    r = TRect{0, 0, 400, 300};
    // The same legend is laid out again with a new style and a fresh rectangle. The left case's
    // results do not carry over.
    legend.Layout(r);
    EXPECT_EQ(legend.BoxRect.Top, 4);
    EXPECT_EQ(legend.BoxRect.Bottom, 4 + lh);
    EXPECT_EQ(legend.Entries[0]->Y, 4);
    EXPECT_EQ(r.Top, 11 + lh) << "frame, shadow and 2 % of the height above the plot";
    EXPECT_EQ(r.Bottom, 295);
}

TEST_F(Legends, InsideBoxIsAnchoredToTheWorld)
{
    entered(ssLine, QStringLiteral("Alpha"));
    // InsideLeft and InsideTop are world coordinates. The fixture's mapping puts world (1, 2) at
    // pixel (100, 100).
    legend.Style = lsInside;
    legend.InsideLeft = 1;
    legend.InsideTop = 2;
    TRect r = graph.PlotRect;
    legend.Layout(r);
    // An inside box leaves the plot rectangle unchanged.
    EXPECT_EQ(r, graph.PlotRect);
    EXPECT_EQ(legend.BoxRect.Left, 100);
    EXPECT_EQ(legend.BoxRect.Top, 100);
    // An inside box is 1.05 times the widest entry, rounded to a pixel.
    EXPECT_EQ(legend.BoxRect.Right, 100 + RoundPixel(1.05 * legend.MaxEntryWidth()));
    // An anchor beyond the plot is pulled to its top left.
    legend.InsideLeft = -7;
    legend.InsideTop = 10;
    legend.Layout(r);
    EXPECT_EQ(legend.BoxRect.Left, 0);
    EXPECT_EQ(legend.BoxRect.Top, 0);
    // One beyond any pixel keeps the last position.
    legend.InsideLeft = 2;
    legend.InsideTop = 1e300;
    legend.Layout(r);
    // World x = 2 maps to pixel 200. The top stays at 0 from the clamped anchor before.
    EXPECT_EQ(legend.BoxRect.Left, 200);
    EXPECT_EQ(legend.BoxRect.Top, 0);
}

// Turning the Y axis logarithmic moves an inside legend to the right. Turning it off, or making
// the X axis logarithmic while the style is bottom, leaves the style as it is.
TEST_F(Legends, ALogarithmicAxisSendsAnInsideLegendBackRight)
{
    legend.Style = lsInside;
    graph.YAxis->SetLogarithmic(false);
    EXPECT_EQ(legend.Style, lsInside) << "no change, nothing moves";
    graph.YAxis->SetLogarithmic(true);
    EXPECT_EQ(legend.Style, lsRight);
    legend.Style = lsBottom;
    graph.XAxis->SetLogarithmic(true);
    EXPECT_EQ(legend.Style, lsBottom);
}

TEST_F(Legends, EmptyOrAllHiddenLegendsPaintNothing)
{
    // Painting before any entry exists draws no shape.
    legend.Paint();
    EXPECT_TRUE(shapes().isEmpty());
    TRect r{0, 0, 400, 300};
    legend.Layout(r);
    EXPECT_EQ(r, (TRect{0, 0, 400, 300})) << "an empty legend takes no room";
    TSeries *s = entered(ssLine, QStringLiteral("Alpha"));
    s->SetVisible(false);
    // An entry whose series is hidden still reserves box room, yet painting it draws nothing.
    legend.Layout(r);
    EXPECT_NE(r.Right, 400) << "the box is still laid out";
    canvas.ClearCalls();
    legend.Paint();
    EXPECT_TRUE(shapes().isEmpty());
}

TEST_F(Legends, SamplesByStyle)
{
    entered(ssLine, QStringLiteral("L"));
    TSeries *points = entered(ssPoints, QStringLiteral("P"));
    // Marker style 3 is drawn as a polygon, so the points sample is a polygon plus its name.
    points->SetMarkerStyle(3);
    entered(ssArrow, QStringLiteral("A"));
    entered(ssBar, QStringLiteral("B"));
    entered(ssPiecewiseConstant, QStringLiteral("S"));
    TRect r{0, 0, 400, 300};
    legend.Layout(r);
    const int32_t sw = dashes();
    auto paintEntry = [this](int i) {
        canvas.ClearCalls();
        legend.Entries[size_t(i)]->PaintEntry();
        return shapes();
    };
    TLegend &line = *legend.Entries[0];
    QStringList drawn = paintEntry(0);
    ASSERT_EQ(drawn.size(), 3);
    // The line sample starts at the entry's X less the shadow of 3. Its ends lie at a quarter and
    // three quarters of the dash width, and the name follows at a full dash width, an eighth of
    // the entry height down.
    const int32_t x0 = line.X - 3; // right of the plot with a shadow
    EXPECT_EQ(numbersOf(drawn[0])[0], x0 + sw / 4);
    EXPECT_EQ(numbersOf(drawn[1])[0], x0 + 3 * sw / 4);
    EXPECT_EQ(numbersOf(drawn[0])[1], numbersOf(drawn[1])[1]) << "a level line";
    EXPECT_EQ(drawn[2], QStringLiteral("TextOut %1,%2 L").arg(x0 + sw).arg(line.Y + line.EntryHeight() / 8));

    drawn = paintEntry(1);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_TRUE(drawn[0].startsWith("Polygon")) << "only the marker";

    drawn = paintEntry(2);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn[0].startsWith("TextOut")) << "an arrow shows only its name";

    drawn = paintEntry(3);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_TRUE(drawn[0].startsWith("Rectangle"));
    // A bar sample is a rectangle outlined in the series colour darkened by 128.
    EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("PenColor %1").arg(DarkerColor(clRed, 128))));

    drawn = paintEntry(4);
    // The six shapes are one move, four step lines and the name.
    EXPECT_EQ(drawn.size(), 6) << "four steps from one move";
}

TEST_F(Legends, EntriesFollowTheirSeriesAndLeaveWithThem)
{
    TSeries *s = entered(ssLine, QStringLiteral("Alpha"));
    // A contour legend entry not tied to any series.
    auto *free = new TContourLegend(&graph, QStringLiteral("Contour"));
    legend.AddEntry(free);
    EXPECT_EQ(legend.IndexOfSeries(s), 0);
    EXPECT_EQ(legend.IndexOfName(QStringLiteral("Contour")), 1);
    // IndexOfName matches case-sensitively, so the lowercase name gives -1.
    EXPECT_EQ(legend.IndexOfName(QStringLiteral("contour")), -1);
    EXPECT_EQ(legend.IndexOfEntry(free), 1);
    EXPECT_TRUE(free->GetVisible()) << "a free entry shows while visible";
    canvas.ClearCalls();
    free->PaintEntry();
    // The contour sample is drawn as three ellipses.
    EXPECT_EQ(calls("Ellipse").size(), 3);
    // After the series' layer is deleted and the series itself is deleted, its entry leaves the
    // legend. The free entry moves to index 0.
    graph.DeleteLayer(0);
    delete s;
    EXPECT_EQ(legend.ItemCount(), 1);
    EXPECT_EQ(legend.Entries[0], free);
}

TEST_F(Legends, ColourLegendBarWithBandsAndLevels)
{
    ShadedLayer layer(&graph);
    TColorLegend &colors = *graph.ColorLegends[0];
    colors.Layer = &layer;
    // Assigning a layer gives the colour legend one item.
    EXPECT_EQ(colors.ItemCount(), 1);
    TRect r{0, 0, 400, 300};
    colors.Layout(r);
    EXPECT_LT(r.Right, 400);
    // The bar width equals the legend font size of 8.
    EXPECT_EQ(colors.ColorBarWidth, 8) << "the font size in text units";
    canvas.ClearCalls();
    colors.Paint();
    const QStringList texts = calls("TextOut");
    // Eight level values are written, from 7 down to 0, with three decimals.
    ASSERT_EQ(texts.size(), 8);
    // The lowest value at the bar's top.
    EXPECT_TRUE(texts[0].endsWith(" 7.000")) << texts[0].toStdString();
    EXPECT_TRUE(texts[7].endsWith(" 0.000")) << texts[7].toStdString();
    // The last value is written with a smaller y than the first.
    EXPECT_LT(numbersOf(texts[7])[1], numbersOf(texts[0])[1]);
    const QStringList bands = calls("FillRect");
    EXPECT_GT(bands.size(), 10);
    // The bands stay inside the bar.
    const std::vector<int> first = numbersOf(bands.first()), last = numbersOf(bands.last());
    // The second and fourth numbers of each FillRect call are compared: every band's second number
    // is below its fourth, and no band's fourth number exceeds that of the last band.
    EXPECT_LT(first[1], last[3]);
    for (const QString &band : bands) {
        const std::vector<int> b = numbersOf(band);
        EXPECT_LE(b[3], last[3]);
        EXPECT_LT(b[1], b[3]);
    }
    // An escapement of 900 turns the level texts.
    EXPECT_TRUE(canvas.Calls().contains("FontEscapement 900")) << "level values turned";
}

// -0.3 .. 0.4 in seven steps puts a level a rounding residue from 0.
TEST_F(Legends, AColourLegendWritesTheLevelNextToZeroAsZero)
{
    ShadedLayer layer(&graph, -0.3, 0.4);
    const QStringList texts = colourLegendTexts(layer, lsBottom, 600);
    // The level at index 5 comes out as exactly 0.0. No text uses exponent notation, and exactly
    // one text reads 0.000.
    EXPECT_EQ(layer.GetLevelValue(5), 0.0);
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts.filter(QStringLiteral("E")), QStringList());
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral(" 0\\.000$"))).size(), 1) << texts.join('|').toStdString();
}

// A contour's colour legend writes its levels with the contour's label
// decimals; another layer's keeps 3. The level a rounding residue from 0
// (-0.3 .. 0.4) reads 0 with any decimals.
TEST_F(Legends, AContoursColourLegendTakesItsLabelDecimals)
{
    struct Case
    {
        double Low, High;
        int32_t Decimals;
        QStringList Texts; // from the highest level down
    };
    // With 0 decimals no point is written. The -0.3 .. 0.4 case shows its middle level as 0.00000
    // rather than a tiny residue.
    const Case cases[] = {
        {0, 7, 0, {"7", "6", "5", "4", "3", "2", "1", "0"}},
        {0, 7, 5, {"7.00000", "6.00000", "5.00000", "4.00000", "3.00000", "2.00000", "1.00000", "0.00000"}},
        {-0.3, 0.4, 5, {"0.40000", "0.30000", "0.20000", "0.10000", "0.00000", "-0.10000", "-0.20000", "-0.30000"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 .. %2, %3 decimals").arg(k.Low).arg(k.High).arg(k.Decimals).toStdString());
        // A 2 x 2 grid: the first row holds Low and the second High, so the contour spans exactly
        // Low .. High.
        GraphMatrix::TVector x(2), y(2);
        GraphMatrix::TMatrix z(2, 2);
        for (int i = 1; i <= 2; ++i) {
            x.SetValue(i, i);
            y.SetValue(i, i);
            for (int j = 1; j <= 2; ++j)
                z.SetValue(i, j, i == 1 ? k.Low : k.High);
        }
        TContour contour(&graph, x, y, z, 10, true, false);
        contour.LabelDecimals = k.Decimals;
        QStringList written;
        for (const QString &call : colourLegendTexts(contour, lsBottom, 900))
            written.append(call.section(QLatin1Char(' '), 2));
        EXPECT_EQ(written.join(u' ').toStdString(), k.Texts.join(u' ').toStdString());

        ShadedLayer plain(&graph, k.Low, k.High);
        for (const QString &call : colourLegendTexts(plain, lsBottom, 900))
            EXPECT_EQ(call.section(QLatin1Char('.'), 1).size(), 3) << call.toStdString();
    }
}

TEST_F(Legends, AClippedLayerLabelsNothingAboveItsCut)
{
    ShadedLayer layer(&graph);
    layer.Name = QStringLiteral("Z");
    layer.CutAbove = true;
    layer.CutOffHigh = 3.5;
    // With a cut at 3.5, nine texts are written: the layer name first, then levels that all lie at
    // or below the cut.
    const QStringList texts = colourLegendTexts(layer, lsBottom, 400);
    ASSERT_EQ(texts.size(), 9);
    EXPECT_TRUE(texts[0].endsWith(" Z")) << "the name first";
    for (const QString &t : texts.mid(1))
        EXPECT_LE(t.section(' ', 2).toDouble(), 3.5) << t.toStdString();
    // A value above the cut has no colour index, -1.
    EXPECT_EQ(ColorIndexOfValue(layer, 3.6), -1);
}

TEST_F(Legends, ADegenerateColourBarDrawsOnlyItsFrame)
{
    ShadedLayer layer(&graph);
    TColorLegend &colors = *graph.ColorLegends[0];
    colors.Layer = &layer;
    // The box is set directly, without Layout, to 2 x 1 pixels. It is too small for bands or level
    // texts.
    colors.BoxRect = TRect{10, 10, 12, 11};
    colors.Paint();
    EXPECT_TRUE(calls("FillRect").isEmpty());
    EXPECT_TRUE(calls("TextOut").isEmpty());
}

TEST(LegendDrag, DroppedInsideThePlotTheLegendStaysThere)
{
    QImage image(500, 400, QImage::Format_RGB32);
    // A real image of 500 x 400 gives the graph pixel sizes for layout and dragging.
    TGraph graph(nullptr, &image);
    auto *s = new TSeries(&graph, clRed, ssLine, QStringLiteral("Alpha"));
    graph.AddLayer(s);
    s->AddPoint(0, QString(), 0, 0);
    s->AddPoint(0, QString(), 10, 10);
    auto *entry = new TLineLegend(&graph);
    s->UpdateLegendEntry(entry);
    graph.Legend->AddEntry(entry);
    graph.Draw();
    TWLegend &legend = *graph.Legend;
    const TRect plot = graph.PlotRect;
    ASSERT_EQ(legend.Style, lsRight);
    ASSERT_GT(legend.BoxWidth(), 0);
    EXPECT_GT(legend.BoxRect.Left, plot.Right) << "the plot leaves room for the box";

    // The grab point is at the box's horizontal middle, five pixels below its top.
    const TPoint grab{(legend.BoxRect.Left + legend.BoxRect.Right) / 2, legend.BoxRect.Top + 5};
    // Starting a drag hides the legend, sets Dragging to 1, shows the drag cursor and lays out the
    // plot without the box.
    legend.StartDrag(grab.X, grab.Y);
    EXPECT_FALSE(legend.GetVisible());
    EXPECT_EQ(legend.Dragging, 1);
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDrag);
    EXPECT_GT(graph.PlotRect.Right, plot.Right) << "laid out without the box";
    const int32_t x = (graph.PlotRect.Left + graph.PlotRect.Right) / 2;
    const int32_t y = (graph.PlotRect.Top + graph.PlotRect.Bottom) / 2;
    legend.DragMove(x, y);
    // Over the plot centre the drag frame becomes the inside frame.
    EXPECT_EQ(legend.DragFrame, legend.InsideFrame);
    legend.DragMove(-1, -1);
    // A move to (-1, -1) just before the drop does not stop the drop at the centre from making the
    // legend inside.
    legend.DragEnd(x, y);
    EXPECT_EQ(legend.Style, lsInside);
    EXPECT_TRUE(legend.GetVisible());
    EXPECT_EQ(legend.Dragging, 0);
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
    const TRect dropped = legend.BoxRect;
    // The anchor is a world point: after the paint the box is where it fell.
    EXPECT_NEAR(dropped.Left, legend.InsideFrame.Left, 1);
    EXPECT_NEAR(dropped.Top, legend.InsideFrame.Top, 1);
    // One pixel in world x units, used as the tolerance for the world anchor.
    const double pixel = graph.ScreenToX(1) - graph.ScreenToX(0);
    EXPECT_NEAR(graph.ScreenToX(dropped.Left), legend.InsideLeft, pixel);

    // Dropped near the bottom edge the box goes below the plot.
    legend.StartDrag(dropped.Left + 5, dropped.Top + 5);
    // y = 398 is two pixels above the bottom of the 400-pixel image.
    legend.DragEnd(250, 398);
    EXPECT_EQ(legend.Style, lsBottom);
}

TEST(LegendDrag, ColourLegendsTakeTheNearestEdge)
{
    QImage image(500, 400, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TColorLegend &colors = *graph.ColorLegends[0];
    struct Case
    {
        int32_t x, y;
        TLegendStyle style;
    } cases[] = {{5, 200, lsLeft}, {495, 200, lsRight}, {250, 5, lsTop}, {250, 395, lsBottom}, {0, 0, lsLeft},
                 {500, 400, lsRight}};
    for (const Case &c : cases)
        EXPECT_EQ(colors.EdgeStyleAt(c.x, c.y), c.style) << c.x << "," << c.y;
    ShadedLayer layer(&graph);
    colors.Layer = &layer;
    graph.Draw();
    colors.StartDrag(450, 200);
    // The style follows the nearest edge while dragging, before the drop. Here it becomes left,
    // with the vertical frame.
    colors.DragMove(20, 200);
    EXPECT_EQ(colors.Style, lsLeft);
    EXPECT_EQ(colors.DragFrame, colors.VerticalFrame);
    colors.DragEnd(250, 390);
    EXPECT_EQ(colors.Style, lsBottom);
    EXPECT_TRUE(colors.GetVisible());
    // Clears the pointer to the local layer, which is destroyed before graph.
    colors.Layer = nullptr;
}
