// A graph painting into a picture of finer pixels than its own (above 96 dpi): layout, mouse, output.
#include "GraphPaintFixtures.h"

#include "graph/GraphClasses.h"
#include "graph/GraphZoom.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

#include <gtest/gtest.h>

namespace {

// The same graph over 0..10 with a title, painted on a 400 x 300 picture of
// its own pixels and on one of 1.25 screen pixels to each (120 dpi).
class FinerPicture : public ::testing::Test
{
protected:
    FinerPicture()
    {
        for (TGraph *graph : {&own, &finer}) {
            AddExtentLayer(*graph, 0, 10, 0, 10);
            graph->Title->AddLine(QStringLiteral("Title"));
            graph->Draw();
        }
    }

    static QImage Shown(TGraph &graph)
    {
        graph.ImageCanvas->EndPaint();
        return graph.Image->copy();
    }

    QImage ownImage = BlankScreenImage(QSize(400, 300), 1);
    QImage finerImage = BlankScreenImage(QSize(400, 300), 1.25);
    TGraph own{nullptr, &ownImage};
    TGraph finer{nullptr, &finerImage};
};

} // namespace

// The layout, the transforms and so the mouse's world points are those of
// the graph's own pixels, as at 96 dpi; the picture has the finer pixels.
TEST_F(FinerPicture, LaysOutAndZoomsInItsOwnPixels)
{
    ASSERT_EQ(finerImage.size(), QSize(500, 375));
    EXPECT_EQ(finer.ImageRect(), (TRect{0, 0, 400, 300}));
    EXPECT_EQ(finer.CanvasRect, own.CanvasRect);
    EXPECT_EQ(finer.PlotRect, own.PlotRect);
    EXPECT_EQ(finer.Title->TitleRect, own.Title->TitleRect);
    for (int pixel : {0, 57, 200, 399}) {
        EXPECT_EQ(finer.ScreenToX(pixel), own.ScreenToX(pixel));
        EXPECT_EQ(finer.ScreenToY(pixel), own.ScreenToY(pixel));
    }

    // A band dragged over the same pixels zooms both to the same window. On
    // the finer picture it is drawn in not-xor too, and a second drawing
    // takes it away again.
    const QPoint a(own.XToScreen(2), own.YToScreen(8)), b(own.XToScreen(6), own.YToScreen(4));
    const QImage painted = Shown(finer);
    for (TGraph *graph : {&own, &finer}) {
        graph->ZoomInClick();
        graph->MouseDown(mbLeft, {ssLeft}, a.x(), a.y());
        graph->MouseMove({ssLeft}, b.x(), b.y());
    }
    EXPECT_NE(Shown(finer), painted);
    finer.MouseMove({ssLeft}, a.x(), a.y());
    EXPECT_EQ(Shown(finer), painted);
    finer.MouseMove({ssLeft}, b.x(), b.y());
    for (TGraph *graph : {&own, &finer})
        graph->MouseUp(mbLeft, {}, b.x(), b.y());
    EXPECT_EQ(own.Zoom->Depth(), 1);
    EXPECT_EQ(finer.World, own.World);
    EXPECT_EQ(finer.PlotRect, own.PlotRect);
}

// Files and the clipboard take the picture in the graph's pixels: the graph
// painted anew at those, as at 96 dpi; while a paint runs (a copy from a
// handler of its message turn) the finer picture reduced, for the graph
// cannot paint twice at once.
TEST_F(FinerPicture, FilesAndTheClipboardTakeThePictureInTheGraphsOwnPixels)
{
    EXPECT_EQ(own.OutputPicture(), ownImage);
    const QImage output = finer.OutputPicture();
    EXPECT_EQ(output.devicePixelRatio(), 1);
    EXPECT_EQ(output, ownImage);
    EXPECT_EQ(finer.Image, &finerImage);
    EXPECT_EQ(finer.GetCanvas(), finer.ImageCanvas.get());

    QImage during;
    AddExtentLayer(finer, 0, 10, 0, 10)->OnPaint = [&] { during = finer.OutputPicture(); };
    finer.Draw();
    EXPECT_EQ(during.size(), QSize(400, 300));
    EXPECT_EQ(during.devicePixelRatio(), 1);
    EXPECT_EQ(finer.Image, &finerImage);
}
