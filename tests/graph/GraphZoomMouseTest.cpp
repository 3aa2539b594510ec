// Tests of zooming by mouse: the rubber band on every kind of axis, the animated steps, and leaving zoom mode.
#include "GraphPaintFixtures.h"

#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/PainterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A painted graph over 0..10 in both directions on a 400 x 300 image.
class ZoomGraph : public ::testing::Test
{
protected:
    ZoomGraph()
    {
        layer = AddExtentLayer(graph, 0, 10, 0, 10);
        graph.Draw();
    }

    // The pixel of a world point on the primary axes.
    QPoint pixel(double x, double y) const { return QPoint(graph.XToScreen(x), graph.YToScreen(y)); }

    void drag(QPoint from, QPoint to)
    {
        graph.MouseDown(mbLeft, {ssLeft}, from.x(), from.y());
        graph.MouseMove({ssLeft}, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        graph.MouseMove({ssLeft}, to.x(), to.y());
        graph.MouseUp(mbLeft, {}, to.x(), to.y());
    }

    QImage image{400, 300, QImage::Format_RGB32};
    TGraph graph{nullptr, &image};
    TExtentLayer *layer = nullptr;
};

} // namespace

TEST_F(ZoomGraph, RubberBandInBothDirectionsAndBack)
{
    const TRealRect before = graph.World;
    const QPoint a = pixel(2, 3), b = pixel(5, 1);
    const double x1 = graph.ScreenToX(a.x()), x2 = graph.ScreenToX(b.x());
    const double y1 = graph.ScreenToY(b.y()), y2 = graph.ScreenToY(a.y());
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        graph.ZoomInClick();
        EXPECT_TRUE(graph.Zoom->Enabled);
        drag(from, to);
        // Linear axes: the window is the pixels' world values as they are.
        EXPECT_EQ(graph.World, (TRealRect{x1, y1, x2, y2}));
        EXPECT_FALSE(graph.Zoom->Dragging);
        // The band as drawn last: from the smaller world values to the larger.
        EXPECT_EQ(graph.Zoom->Band, (TRect{a.x(), b.y(), b.x(), a.y()}));
        graph.Zoom->Undo();
        EXPECT_EQ(graph.World, before);
    }
    graph.ZoomInClick();
    drag(a, b);
    graph.ZoomInClick();
    drag(pixel(3, 2.5), pixel(4, 1.5));
    EXPECT_EQ(graph.Zoom->Depth(), 2);
    graph.ZoomOutClick();
    EXPECT_EQ(graph.Zoom->Depth(), 0);
    EXPECT_FALSE(graph.Zoom->Enabled);
    EXPECT_EQ(graph.World, before);
}

TEST_F(ZoomGraph, BandIsDrawnNotXorAndErasedByItsRedraw)
{
    graph.ZoomInClick();
    const QImage painted = image.copy();
    const QPoint a = pixel(2, 8), b = pixel(6, 4);
    graph.MouseDown(mbLeft, {ssLeft}, a.x(), a.y());
    graph.MouseMove({ssLeft}, b.x(), b.y());
    graph.ImageCanvas->EndPaint();
    EXPECT_NE(image.pixel(pixel(4, 6)), painted.pixel(pixel(4, 6)));
    // Moving back to the press point draws the old band again, which
    // removes it, and leaves a band of no size.
    graph.MouseMove({ssLeft}, a.x(), a.y());
    graph.ImageCanvas->EndPaint();
    EXPECT_EQ(image.pixel(pixel(4, 6)), painted.pixel(pixel(4, 6)));
}

TEST_F(ZoomGraph, LogarithmicAndInvertedAxes)
{
    delete graph.GetLayer(0);
    graph.Layers.clear();
    AddExtentLayer(graph, 1, 1000, 0, 10);
    graph.XAxis->SetLogarithmic(true);
    graph.YAxis->Inverted = true;
    graph.Draw();
    const bool invertedOrder = graph.World.Y1 > graph.World.Y2;
    const QPoint a = pixel(10, 2), b = pixel(100, 6);
    const double x1 = graph.ScreenToX(a.x()), x2 = graph.ScreenToX(b.x());
    graph.ZoomInClick();
    drag(b, a);
    // Taken in real units, stored as decades; 10 raised and its logarithm
    // taken again are not exact.
    EXPECT_NEAR(graph.World.X1, x1, 1e-12);
    EXPECT_NEAR(graph.World.X2, x2, 1e-12);
    EXPECT_NEAR(graph.World.X1, 1, 0.02);
    EXPECT_NEAR(graph.World.X2, 2, 0.02);
    EXPECT_EQ(graph.World.Y1 > graph.World.Y2, invertedOrder);
    EXPECT_NEAR(std::min(graph.World.Y1, graph.World.Y2), 2, 0.05);
    EXPECT_NEAR(std::max(graph.World.Y1, graph.World.Y2), 6, 0.05);
    graph.Zoom->Reset();
    EXPECT_EQ(graph.Zoom->Depth(), 0);
}

TEST_F(ZoomGraph, SecondaryAxesFollowTheBand)
{
    auto *right = AddExtentLayer(graph, 0, 10, 100, 200);
    right->SetUsesY2(true);
    graph.Draw();
    const TRealRect saved2 = graph.World2;
    const QPoint a = pixel(2, 3), b = pixel(5, 1);
    const double y2lo = graph.ScreenToY2(b.y()), y2hi = graph.ScreenToY2(a.y());
    graph.ZoomInClick();
    drag(a, b);
    EXPECT_NEAR(graph.World2.Y1, y2lo, 1e-9);
    EXPECT_NEAR(graph.World2.Y2, y2hi, 1e-9);
    graph.Zoom->Reset();
    EXPECT_EQ(graph.World2, saved2);
}

TEST_F(ZoomGraph, ClickWithoutDragLeavesZoomMode)
{
    const TRealRect before = graph.World;
    graph.ZoomInClick();
    const QPoint p = pixel(5, 5);
    graph.MouseDown(mbLeft, {ssLeft}, p.x(), p.y());
    graph.MouseUp(mbLeft, {}, p.x(), p.y());
    EXPECT_FALSE(graph.Zoom->Enabled);
    EXPECT_EQ(graph.Zoom->Depth(), 0);
    EXPECT_EQ(graph.World, before);
}

TEST_F(ZoomGraph, AnimatedStepsAndOneUndoPerStep)
{
    struct Case
    {
        TZoomStyle Style;
        double Steps[3];
    };
    for (const Case &c : {Case{zsIn, {1, 1.9, 2.71}}, Case{zsOut, {-1, -2.1, -3.31}}}) {
        graph.Zoom->ClearStacks();
        graph.SetWorld(TRealRect{0, 0, 10, 10});
        graph.World = TRealRect{0, 0, 10, 10};
        graph.ZoomMode = zsOut;
        graph.Zoom->Enabled = true;
        graph.Zoom->Steps = 3;
        graph.Zoom->ChangePerStep = 0.1;
        graph.Zoom->Style = c.Style;
        graph.Zoom->Start(graph.XToScreen(10), graph.YToScreen(5), 10, 5);
        ASSERT_EQ(graph.Zoom->Depth(), 3);
        // Not exact in binary: a few units in the last place.
        EXPECT_NEAR(graph.Zoom->Windows[1].X1, c.Steps[0], 1e-14);
        EXPECT_NEAR(graph.Zoom->Windows[2].X1, c.Steps[1], 1e-14);
        EXPECT_NEAR(graph.World.X1, c.Steps[2], 1e-14);
        EXPECT_EQ(graph.World.X2, 10);
        EXPECT_TRUE(graph.Zoom->Undo());
        EXPECT_NEAR(graph.World.X1, c.Steps[1], 1e-14);
        EXPECT_TRUE(graph.Zoom->Undo());
        EXPECT_NEAR(graph.World.X1, c.Steps[0], 1e-14);
        // The last one: the windows are the data's again.
        EXPECT_FALSE(graph.Zoom->Undo());
        EXPECT_EQ(graph.Zoom->Depth(), 0);
    }
}

TEST(GraphZoomAnimation, EndsWhenTheGraphIsFreedDuringAStep)
{
    QImage image(400, 300, QImage::Format_RGB32);
    auto *graph = new TGraph(nullptr, &image);
    auto *layer = AddExtentLayer(*graph, 0, 10, 0, 10);
    graph->Draw();
    graph->ZoomMode = zsOut;
    graph->Zoom->Enabled = true;
    graph->Zoom->Steps = 3;
    int paints = 0;
    // The second step's paint frees the graph, as a window closing in the
    // message turn would.
    layer->OnPaint = [&paints, graph] {
        if (++paints == 2)
            graph->Free();
    };
    graph->Zoom->Start(200, 150, 5, 5);
    EXPECT_EQ(paints, 2);
}

TEST_F(ZoomGraph, WhileBusyEveryEventShowsTheHourglassOnly)
{
    graph.ZoomInClick();
    ASSERT_TRUE(graph.StopPainting());
    const QPoint p = pixel(5, 5);
    for (int event = 0; event < 3; ++event) {
        Cursors::SetScreenCursor(Cursors::crDefault);
        if (event == 0)
            graph.MouseMove({}, p.x(), p.y());
        else if (event == 1)
            graph.MouseDown(mbLeft, {ssLeft}, p.x(), p.y());
        else
            graph.MouseUp(mbLeft, {}, p.x(), p.y());
        EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crHourGlass);
    }
    EXPECT_FALSE(graph.Zoom->Dragging);
    graph.ResumePainting();
    // The point (-1, -1) is no event at all.
    Cursors::SetScreenCursor(Cursors::crDefault);
    graph.MouseDown(mbLeft, {ssLeft}, -1, -1);
    EXPECT_FALSE(graph.Zoom->Dragging);
    graph.MouseDown(mbLeft, {ssLeft}, p.x(), p.y());
    EXPECT_TRUE(graph.Zoom->Dragging);
    EXPECT_EQ(Cursors::ScreenCursor(), 100);
    Cursors::SetScreenCursor(Cursors::crDefault);
}
