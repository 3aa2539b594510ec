// The figure base class and the print preview's margin lines: hits, grabs, drags and their not-xor drawing.
#include "PlotTestSupport.h"

#include "plot/GraphFigs.h"

#include "platform/PainterCanvas.h"

namespace {

// The picture as it stands, with the canvas's drawing finished.
QImage Shown(TGraph &graph)
{
    graph.ImageCanvas->EndPaint();
    return graph.Image->copy();
}

} // namespace

TEST_F(PlotFixture, FigureBaseGrabsNothingAndEndsItsDragOnRelease)
{
    TFig fig(Plot->Graph());
    EXPECT_FALSE(fig.HitTest(1, 1));
    EXPECT_FALSE(fig.MouseDown(3, 4));
    EXPECT_TRUE(fig.Dragging);
    EXPECT_EQ(fig.LastX, 3);
    fig.Creating = true;
    fig.HitPart = 2;
    fig.MouseUp(5, 6);
    EXPECT_FALSE(fig.Dragging);
    EXPECT_FALSE(fig.Creating);
    EXPECT_EQ(fig.HitPart, -1);
    EXPECT_EQ(fig.FirstValue(), 0);
    EXPECT_FALSE(fig.ShowProperties());
}

TEST_F(PlotFixture, MarginLinesFollowTheMouseAlongTheirNormalAndEraseThemselves)
{
    Plot->Redraw();
    TGraph &graph = *Plot->Graph();
    const QImage before = Shown(graph);
    THorLine top(&graph);
    top.Position = 40;
    TVertLine left(&graph);
    left.Position = 60;
    // Within 5 pixels only.
    EXPECT_FALSE(top.MouseDown(100, 45));
    EXPECT_FALSE(top.Grabbed);
    EXPECT_TRUE(top.MouseDown(100, 44));
    EXPECT_TRUE(left.MouseDown(56, 10));
    EXPECT_EQ(top.HitPart, 0);
    top.DrawLine();
    left.DrawLine();
    EXPECT_NE(Shown(graph), before);
    top.MouseMove(130, 50);
    left.MouseMove(130, 50);
    top.MouseUp(130, 54);
    left.MouseUp(140, 54);
    EXPECT_EQ(top.Position, 50);
    EXPECT_EQ(left.Position, 144);
    EXPECT_FALSE(top.Grabbed);
    EXPECT_EQ(left.HitPart, -1);
    // Drawn once more at the final place, the lines are gone.
    top.DrawLine();
    left.DrawLine();
    EXPECT_EQ(Shown(graph), before);
    // A drag started by hand moves a line without a hit.
    left.StartDrag(0, 0);
    left.MouseUp(-10, 0);
    EXPECT_EQ(left.Position, 134);
}
