// Tests of the graph object: construction, the layer list, defaults for new series, bar and depth queries.
#include "GraphTestLayers.h"

#include "graph/GraphHost.h"
#include "graph/GraphNicenums.h"
#include "graph/GraphUndo.h"

#include <QImage>
#include <gtest/gtest.h>

#include <stdexcept>

// With a null owner and a 320x200 image, the canvas rectangle comes from the image size, and both
// world windows start as the unit square. The secondary axes start from other view limits than the
// primary ones, as the XAxis2 and YAxis2 checks show.
TEST(Graph, Construction)
{
    QImage image(320, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    EXPECT_EQ(&graph.Host, &DefaultGraphHost());
    EXPECT_EQ(graph.Image, &image);
    EXPECT_EQ(graph.CanvasRect, (TRect{0, 0, 320, 200}));
    EXPECT_EQ(graph.World, (TRealRect{0, 0, 1, 1}));
    EXPECT_EQ(graph.World2, (TRealRect{0, 0, 1, 1}));
    EXPECT_EQ(graph.MinimumLogValue, 1e-10);
    EXPECT_EQ(graph.PopupMenuItems.Bits(), 1);
    EXPECT_EQ(graph.Color, clWhite);
    EXPECT_EQ(graph.BackColor, clBtnFace);
    EXPECT_EQ(graph.BarStyle, bsClustered);
    EXPECT_EQ(graph.ZoomMode, zsIn);
    EXPECT_EQ(graph.LayerCount(), 0);
    // ASSERT rather than EXPECT, so a null NiceNumbers ends the test here instead of being
    // dereferenced on the next line.
    ASSERT_TRUE(graph.NiceNumbers);
    EXPECT_EQ(graph.NiceNumbers->TickCount, 10);
    EXPECT_EQ(graph.NiceNumbers->Max, 1);
    ASSERT_TRUE(graph.Undo);
    EXPECT_TRUE(graph.Undo->Entries.empty());
    EXPECT_EQ(graph.XAxis->ViewMin, 0);
    EXPECT_EQ(graph.XAxis->ViewMax, 1);
    EXPECT_EQ(graph.YAxis->ViewMax, 1);
    EXPECT_EQ(graph.XAxis2->ViewMin, 1);
    EXPECT_EQ(graph.YAxis2->ViewMax, 2);
    // Each axis keeps a back-pointer to the graph that built it.
    EXPECT_EQ(graph.XAxis->Graph, &graph);
    ASSERT_TRUE(graph.PopupMenu);
}

TEST(Graph, LayerList)
{
    TGraph graph(nullptr, nullptr);
    auto *a = AddSeries(graph, 2);
    auto *b = AddSeries(graph, 2);
    a->Name = "Sine";
    b->Name = "Cosine";
    EXPECT_EQ(graph.LayerCount(), 2);
    EXPECT_EQ(graph.GetLayer(1), b);
    EXPECT_EQ(graph.IndexOfLayer(b), 1);
    EXPECT_EQ(graph.IndexOfLayer(nullptr), -1);
    // Name lookup ignores case: "cOSINE" finds the series named "Cosine".
    EXPECT_EQ(graph.FindSeriesByName("cOSINE"), b);
    EXPECT_EQ(graph.FindSeriesByName("tan"), nullptr);
    // Valid indices run from 0 to LayerCount() - 1. Index 2 of a two-layer list throws, and
    // DeleteLayer checks negative indices the same way.
    EXPECT_THROW(graph.GetLayer(2), std::out_of_range);
    EXPECT_THROW(graph.DeleteLayer(-1), std::out_of_range);

    EXPECT_FALSE(graph.IsEmpty());
    // IsEmpty asks each layer's ItemCount, which TTestSeries answers with Points, so zeroing both
    // series empties the graph.
    a->Points = 0;
    b->Points = 0;
    EXPECT_TRUE(graph.IsEmpty());

    a->Selected = b->Selected = true;
    graph.ClearSelection();
    EXPECT_FALSE(a->Selected);
    EXPECT_FALSE(b->Selected);
}

// OnDeleteSeries must run while the layer is still in the list.
TEST(Graph, DeleteLayerFiresBeforeTheEntryLeaves)
{
    TGraph graph(nullptr, nullptr);
    auto *a = AddSeries(graph, 2);
    auto *b = AddSeries(graph, 2);
    // Starting at -2 keeps both outcomes that would fail apart: a callback never called leaves -2,
    // and a callback run after removal finds -1.
    int seenAt = -2;
    graph.OnDeleteSeries = [&](TLayer *layer) { seenAt = graph.IndexOfLayer(layer); };
    graph.SetCurrentLayer(a);
    graph.ActiveSeries = a;
    // Deleting the current and active layer clears both references, while the layer object itself
    // is left for the caller.
    graph.DeleteLayer(0);
    EXPECT_EQ(seenAt, 0);
    EXPECT_EQ(graph.LayerCount(), 1);
    EXPECT_EQ(graph.GetLayer(0), b);
    // Nothing keeps pointing at the layer that left.
    EXPECT_EQ(graph.GetCurrentLayer(), nullptr);
    EXPECT_EQ(graph.ActiveSeries, nullptr);
    delete a; // the caller frees it
}

TEST(Graph, ClearFreesLayersAndForgetsThem)
{
    TGraph graph(nullptr, nullptr);
    bool freed = false;
    // Watched reports its own destruction through the referenced flag, so the test can see whether
    // Clear frees the layer or only unlinks it.
    struct Watched : TTestSeries
    {
        Watched(TGraph *g, bool &flag) : TTestSeries(g, 2), Flag(flag) {}
        ~Watched() override { Flag = true; }
        bool &Flag;
    };
    auto *w = new Watched(&graph, freed);
    graph.AddLayer(w);
    graph.SetCurrentLayer(w);
    graph.ActiveSeries = w;
    graph.XAxis->AddCustomLabel("a", 1);
    graph.YAxis->AddCustomLabel("b", 2);
    // Clear does more than FreeLayers: it also empties the custom labels of both axes.
    graph.Clear();
    EXPECT_TRUE(freed);
    EXPECT_EQ(graph.LayerCount(), 0);
    EXPECT_EQ(graph.GetCurrentLayer(), nullptr);
    EXPECT_EQ(graph.ActiveSeries, nullptr);
    EXPECT_TRUE(graph.XAxis->CustomLabels.empty());
    EXPECT_TRUE(graph.YAxis->CustomLabels.empty());

    auto *s = AddSeries(graph, 2);
    graph.ActiveSeries = s;
    // FreeLayers also drops ActiveSeries, so no dangling pointer outlives the freed series.
    graph.FreeLayers();
    EXPECT_EQ(graph.ActiveSeries, nullptr);
}

TEST(Graph, NextFreeColor)
{
    TGraph empty(nullptr, nullptr);
    // With no series, the first choice is clRed. Once red is used, the next choice is clBlue.
    EXPECT_EQ(empty.NextFreeColor(), clRed);

    TGraph oneRed(nullptr, nullptr);
    AddSeries(oneRed, 2, clRed);
    EXPECT_EQ(oneRed.NextFreeColor(), clBlue);

    const TColor table[] = {clRed,    clBlue,  clGreen,   clTeal, clMaroon, clNavy,   clPurple, clOlive,
                            clSilver, clGray,  clBlack,   clFuchsia, clLime, clAqua, clYellow, TColor(0xA8C1CE)};
    TGraph full(nullptr, nullptr);
    for (TColor c : table)
        AddSeries(full, 2, c);
    // Once every colour in table is taken, the answer moves to darker variants. DarkerColor(clRed,
    // 32) takes 32 from each channel, so 255 becomes 223 and gives RGB(223, 0, 0).
    EXPECT_EQ(full.NextFreeColor(), RGBColor(223, 0, 0));
    for (TColor c : table)
        AddSeries(full, 2, DarkerColor(c, 32));
    // With the darker variants taken as well, lighter ones follow. LighterColor adds 32 to each
    // channel, capped at 255, so clRed becomes RGB(255, 32, 32).
    EXPECT_EQ(full.NextFreeColor(), RGBColor(255, 32, 32));
    for (TColor c : table)
        AddSeries(full, 2, LighterColor(c, 32));
    // With all three sets in use, no colour is left and the answer is -1.
    EXPECT_EQ(full.NextFreeColor(), -1);

    // The plot area's own colour is never handed out from the first pass.
    TGraph redArea(nullptr, nullptr);
    redArea.Color = clRed;
    // An empty graph with a red plot area is offered the darker red instead of clRed.
    EXPECT_EQ(redArea.NextFreeColor(), RGBColor(223, 0, 0));
    // Nor from the second.
    redArea.Color = RGBColor(223, 0, 0);
    AddSeries(redArea, 2, clRed);
    for (TColor c : table)
        if (c != clRed)
            AddSeries(redArea, 2, c);
    // With every other first-pass colour in use and the area painted the darker red, the answer
    // skips to the lighter red rather than another darker colour.
    EXPECT_EQ(redArea.NextFreeColor(), RGBColor(255, 32, 32));
}

TEST(Graph, NextFreeMarkerStyle)
{
    TGraph graph(nullptr, nullptr);
    // Styles start at 1, and the answer is the first style that no series uses.
    EXPECT_EQ(graph.NextFreeMarkerStyle(), 1);
    AddSeries(graph, 1)->MarkerStyle = 1;
    AddSeries(graph, 1)->MarkerStyle = 2;
    EXPECT_EQ(graph.NextFreeMarkerStyle(), 3);
    auto *hidden = AddSeries(graph, 1);
    hidden->MarkerStyle = 3;
    hidden->Visible = false; // hidden series count too
    EXPECT_EQ(graph.NextFreeMarkerStyle(), 4);
    // With styles 1 through 51 all taken, nothing is free and the answer falls back to 1.
    for (int s = 4; s <= 51; ++s)
        AddSeries(graph, 1)->MarkerStyle = uint8_t(s);
    EXPECT_EQ(graph.NextFreeMarkerStyle(), 1);
}

TEST(Graph, BarQueries)
{
    TGraph graph(nullptr, nullptr);
    EXPECT_EQ(graph.BarCount(), 0);
    EXPECT_EQ(graph.BarIndex(nullptr), -1);
    EXPECT_EQ(graph.MaxBarPointCount(), 0);
    graph.BarStyle = bsZOrdered;
    EXPECT_EQ(graph.BarCount(), 1); // even without bar series
    graph.BarStyle = bsClustered;

    auto *a = AddSeries(graph, BarSeriesStyle, clRed, 3);
    auto *line = AddSeries(graph, 2, clBlue, 9);
    auto *b = AddSeries(graph, BarSeriesStyle, clGreen, 5);
    auto *hidden = AddSeries(graph, BarSeriesStyle, clTeal, 7);
    hidden->Visible = false;
    auto *z = AddSeries(graph, ZOrderBarSeriesStyle, clNavy, 11);
    // Three visible series have a bar style: a, b and the z-ordered z. The hidden one and the line
    // do not count.
    EXPECT_EQ(graph.BarSeriesCount(), 3);
    EXPECT_EQ(graph.BarCount(), 3);
    // The maximum of 5 comes from a (3) and b (5). The hidden bar (7), the line (9) and the
    // z-ordered bar (11) are left out.
    EXPECT_EQ(graph.MaxBarPointCount(), 5);
    // Plain bar series are numbered in list order among the visible ones.
    EXPECT_EQ(graph.BarIndex(a), 0);
    EXPECT_EQ(graph.BarIndex(b), 1);
    EXPECT_EQ(graph.BarIndex(line), 1); // not a plain bar series: the count minus 1
    EXPECT_EQ(graph.BarIndex(z), 1);

    graph.BarStyle = bsZOrdered;
    EXPECT_EQ(graph.BarCount(), 1);
    EXPECT_EQ(graph.BarSeriesCount(), 3);
    // ApplyBarStyle converts only visible plain bar series to the z-ordered style. The hidden bar
    // and the line keep their styles.
    graph.ApplyBarStyle();
    EXPECT_EQ(a->Style, ZOrderBarSeriesStyle);
    EXPECT_EQ(b->Style, ZOrderBarSeriesStyle);
    EXPECT_EQ(hidden->Style, BarSeriesStyle); // hidden series keep theirs
    EXPECT_EQ(line->Style, 2);
    graph.BarStyle = bsStacked;
    // Stacked mode turns every visible bar kind back to the plain style, including the z-ordered
    // one.
    graph.ApplyBarStyle();
    EXPECT_EQ(a->Style, BarSeriesStyle);
    EXPECT_EQ(z->Style, BarSeriesStyle);

    graph.SetClipMarkers(true);
    // Clipping markers stays off while bar series exist, even after it is requested.
    EXPECT_FALSE(graph.ClipMarkersActive()); // bars exist
    TGraph plain(nullptr, nullptr);
    plain.SetClipMarkers(true);
    EXPECT_TRUE(plain.ClipMarkersActive());
}

TEST(Graph, DepthSlots)
{
    TGraph graph(nullptr, nullptr);
    EXPECT_EQ(graph.DepthCount(), 0);
    EXPECT_EQ(graph.DepthIndex(nullptr), -1);

    auto *a = AddSeries(graph, 2);
    auto *b = AddSeries(graph, BarSeriesStyle);
    auto *c = AddSeries(graph, BarSeriesStyle);
    auto *d = AddSeries(graph, 3);
    auto *hidden = AddSeries(graph, 2);
    hidden->Visible = false;
    TLayer plainLayer(&graph); // not in the list
    // Hidden series take no slot. Visible are a, b, c and d, and the two bar series share one
    // slot.
    EXPECT_EQ(graph.DepthCount(), 3); // a, d and one slot for the bars
    // Depth indices are counted from the end of the list, so the last visible series, d, is in
    // front at 0.
    EXPECT_EQ(graph.DepthIndex(d), 0);
    EXPECT_EQ(graph.DepthIndex(c), 1);
    EXPECT_EQ(graph.DepthIndex(b), 1); // bars share the slot of the topmost one
    // Walking back, d, c and b each use up a place (0, 1, 2), so a lands at 3 even though
    // DepthCount is 3.
    EXPECT_EQ(graph.DepthIndex(a), 3); // every series met counts a place
    // A layer that is never met gets 4 visible series - 1 = 3.
    EXPECT_EQ(graph.DepthIndex(&plainLayer), 3); // never met: visible series - 1

    graph.BarStyle = bsZOrdered;
    // With the same list, z-ordered bars bring the count down from 3 to 2.
    EXPECT_EQ(graph.DepthCount(), 2);

    TGraph matrix(nullptr, nullptr);
    auto *s = AddSeries(matrix, 2);
    auto *m = AddSeries(matrix, MatrixSeriesStyle);
    EXPECT_EQ(matrix.DepthCount(), 2);
    EXPECT_EQ(matrix.DepthIndex(m), 0);
    EXPECT_EQ(matrix.DepthIndex(s), 2); // the matrix series in front sends it to DepthCount
}

TEST(Graph, LargestMarkerSizeAndCurrentAxes)
{
    TGraph graph(nullptr, nullptr);
    EXPECT_EQ(graph.LargestMarkerSize(), 0);
    AddSeries(graph, 1)->BarWidth = 4;
    auto *wide = AddSeries(graph, 1);
    wide->BarWidth = 12;
    auto *hidden = AddSeries(graph, 1);
    hidden->BarWidth = 40;
    hidden->Visible = false;
    // Only visible series count: widths 4 and 12 give 12, and the hidden 40 is ignored. An empty
    // graph gives 0.
    EXPECT_EQ(graph.LargestMarkerSize(), 12);

    graph.XAxis->Log = true;
    graph.YAxis2->Inverted = true;
    // Before any current layer is set, the Current* queries read the primary axes: XAxis is
    // logarithmic and YAxis is not inverted.
    EXPECT_TRUE(graph.CurrentXLog());
    EXPECT_FALSE(graph.CurrentYInverted());
    wide->SetUsesX2(true);
    wide->SetUsesY2(true);
    graph.SetCurrentLayer(wide);
    // Once the current layer uses X2 and Y2, the same queries read XAxis2 (not logarithmic) and
    // YAxis2 (inverted).
    EXPECT_FALSE(graph.CurrentXLog());
    EXPECT_TRUE(graph.CurrentYInverted());
    EXPECT_FALSE(graph.CurrentYLog());
    EXPECT_FALSE(graph.CurrentXInverted());
}
