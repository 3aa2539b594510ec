// Tests of the decorations (titles, frame, picture), the zoom's stored windows and the information bubble's locations.
#include "GraphPaintFixtures.h"

#include "graph/GraphClasses.h"
#include "graph/GraphInfo.h"
#include "graph/GraphMemIniFile.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/PainterCanvas.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cell height of a text in a font on a canvas.
int32_t HeightIn(TCanvas &canvas, const TCanvasFont &font, const QString &text)
{
    const TCanvasFont kept = canvas.Font();
    canvas.SetFont(font);
    const int32_t h = canvas.TextHeight(text);
    canvas.SetFont(kept);
    return h;
}

TEST(GraphDecorations, TitleAndFootTakeTheirRoom)
{
    TRecordingCanvas canvas;
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TCanvasSwap onCanvas(graph, &canvas);
    graph.Title->Font.Size = 12;
    for (const char *line : {"One", "Two", "Three"})
        graph.Title->AddLine(QString::fromLatin1(line));
    graph.Foot->AddLine(QStringLiteral("Foot"));

    const int32_t h = HeightIn(canvas, graph.Title->Font, QStringLiteral("()"));
    TRect r{0, 0, 400, 300};
    graph.Title->Layout(r);
    EXPECT_EQ(graph.Title->TitleRect.Bottom - graph.Title->TitleRect.Top, std::lround(3.21 * h));
    EXPECT_EQ(r.Top, std::lround(3.21 * h));
    graph.Foot->Layout(r);
    const int32_t foot = std::lround(1.07 * HeightIn(canvas, graph.Foot->Font, QStringLiteral("()")));
    EXPECT_EQ(r.Bottom, 300 - foot);
    EXPECT_EQ(graph.Foot->TitleRect.Top, 300 - foot);
    EXPECT_EQ(canvas.Font(), TCanvasFont{}); // the canvas font is put back

    // Hidden or empty blocks take nothing.
    const TRect before = r;
    graph.Title->Visible = false;
    graph.Title->Layout(r);
    graph.Foot->Clear();
    graph.Foot->Layout(r);
    EXPECT_EQ(r, before);
}

TEST(GraphDecorations, TitleReliefAndAlignment)
{
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TRecordingCanvas canvas;
    TCanvasSwap onCanvas(graph, &canvas);
    graph.Title->AddLine(QStringLiteral("Line"));
    graph.Title->TitleRect = TRect{10, 20, 210, 60};
    struct Case
    {
        TTitleStyle style;
        TAlignment alignment;
        QStringList expected;
    } cases[] = {
        {tsNormal, taLeftJustify, {"TextOut 10,20 Line"}},
        {tsRaised, taLeftJustify, {"TextOut 9,19 Line", "TextOut 10,20 Line"}},
        {tsLowered, taRightJustify, {"TextOut 211,21 Line", "TextOut 210,20 Line"}},
        {tsNormal, taCenter, {"TextOut 110,20 Line"}},
        {tsNormal, TAlignment(7), {}},
    };
    for (const Case &c : cases) {
        graph.Title->Style = c.style;
        graph.Title->Alignment = c.alignment;
        canvas.ClearCalls();
        graph.Title->Draw();
        QStringList texts;
        for (const QString &call : canvas.Calls())
            if (call.startsWith(QStringLiteral("TextOut")))
                texts << call;
        EXPECT_EQ(texts, c.expected) << int(c.style) << " " << int(c.alignment);
        EXPECT_EQ(canvas.Font(), TCanvasFont{});
    }
    // The relief copy is white on screen and silver on paper, the text
    // itself black on paper when it was white.
    graph.Title->Style = tsRaised;
    graph.Title->Alignment = taLeftJustify;
    graph.Title->Font.Color = clWhite;
    canvas.ClearCalls();
    graph.Title->Draw();
    EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("FontColor 16777215")));
    PreviewDrawing = true;
    canvas.ClearCalls();
    graph.Title->Draw();
    PreviewDrawing = false;
    EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("FontColor 12632256")));
    EXPECT_TRUE(canvas.Calls().contains(QStringLiteral("FontColor 0")));
}

TEST(GraphDecorations, FrameFlatAndOpenBox)
{
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TRecordingCanvas canvas;
    TCanvasSwap onCanvas(graph, &canvas);
    graph.PlotRect = TRect{50, 40, 350, 240};

    graph.Frame->Draw();
    EXPECT_EQ(canvas.Calls(), (QStringList{"PenColor 8355711", "Rectangle 50,40,350,240"}));

    // Wider than one pixel: four bars outside the plot, in text units.
    canvas.ClearCalls();
    graph.Frame->Width = 3;
    const int32_t w = graph.Frame->PixelWidth();
    EXPECT_EQ(w, 3); // one text unit per width step at 96 dpi
    graph.Frame->SetColor(clRed);
    graph.Frame->Draw();
    const QStringList flat = canvas.Calls();
    EXPECT_TRUE(flat.contains(QStringLiteral("Rectangle 46,36,50,243")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Rectangle 46,240,352,243")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Rectangle 350,36,352,243")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Rectangle 50,36,352,40")));

    // A hidden frame only fills the plot, outlined in the plot's colour.
    canvas.ClearCalls();
    graph.Frame->SetVisible(false);
    graph.Frame->Draw();
    EXPECT_EQ(canvas.Calls().filter(QStringLiteral("Rectangle")).size(), 1);

    // With a 3D depth the plot is an open box: back wall, walls, bevels.
    canvas.ClearCalls();
    graph.Frame->SetVisible(true);
    graph.Depth3D = 10;
    graph.Frame->Draw();
    const QStringList box = canvas.Calls();
    EXPECT_TRUE(box.contains(QStringLiteral("Rectangle 60,30,360,230")));
    EXPECT_EQ(box.filter(QStringLiteral("Polygon")).size(), 7);
    EXPECT_TRUE(box.contains(QStringLiteral("Polygon 50,240 60,230 360,230 350,240")));
}

// On the screen the background leaves the plot area to the frame's fill: a
// paint still covers every pixel, outside in the background colour, inside
// in the plot's, with the plot area at the picture's edges too.
TEST(GraphDecorations, BackgroundAndFrameCoverThePicture)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.BackColor = clYellow;
    graph.Color = clAqua;
    const QRgb sentinel = qRgb(1, 2, 3);
    for (int pass = 0; pass < 2; ++pass) {
        image.fill(sentinel);
        graph.Draw();
        graph.ImageCanvas->EndPaint();
        const TRect p = graph.PlotRect;
        int unpainted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                unpainted += image.pixel(x, y) == sentinel;
        EXPECT_EQ(unpainted, 0) << pass;
        if (pass == 0) {
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 0));
            EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 0));
        }
        EXPECT_EQ(image.pixel((p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2), qRgb(0, 255, 255)) << pass;
        // A gradient over the whole picture, below the frame.
        graph.Gradient->Style = gsLeftRight;
    }
}

// A picture file of 40 x 20 pixels.
QString WritePicture(const QTemporaryDir &dir)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    picture.save(path);
    return path;
}

TEST(GraphDecorations, PictureStylesWithAndWithoutZoom)
{
    QTemporaryDir dir;
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TGraphPicture &picture = *graph.Picture;
    EXPECT_FALSE(picture.GetVisible()); // no file yet
    EXPECT_EQ(picture.ItemCount(), 1);
    picture.PictureFileName = WritePicture(dir);
    picture.LoadPicture();
    EXPECT_TRUE(picture.GetVisible());

    TRecordingCanvas canvas;
    TCanvasSwap onCanvas(graph, &canvas);
    graph.PlotRect = TRect{50, 40, 150, 90};
    graph.CanvasRect = TRect{0, 0, 400, 300};
    struct Case
    {
        TPictureStyle style;
        bool zoomed;
        QStringList draws;
    } cases[] = {
        {psStretch, false, {"StretchDraw 51,41,149,89 40,20"}},
        {psStretch, true, {"StretchDraw 51,41,149,89 20,10"}},
        {psFix, false, {"StretchDraw 0,0,400,300 40,20"}},
        {psFix, true, {"StretchDraw 0,0,400,300 40,20"}},
        {psAsIsInside, false, {"StretchDraw 51,41,91,61 40,20"}},
        {psAsIsInside, true, {"StretchDraw 51,41,149,89 20,10"}},
        {psTile, false, {"StretchDraw 50,40,90,60 40,20", "StretchDraw 90,40,130,60 40,20", "StretchDraw 130,40,170,60 40,20",
                         "StretchDraw 50,60,90,80 40,20", "StretchDraw 90,60,130,80 40,20", "StretchDraw 130,60,170,80 40,20",
                         "StretchDraw 50,80,90,100 40,20", "StretchDraw 90,80,130,100 40,20", "StretchDraw 130,80,170,100 40,20"}},
    };
    for (const Case &c : cases) {
        picture.Style = c.style;
        graph.Zoom->ClearStacks();
        if (c.zoomed) {
            // The lower left quarter of the unzoomed window.
            graph.SavedWorld = TRealRect{0, 0, 10, 10};
            graph.World = TRealRect{0, 0, 5, 5};
            graph.Zoom->PushWindow(graph.SavedWorld);
        }
        canvas.ClearCalls();
        picture.Paint();
        EXPECT_EQ(canvas.Calls().filter(QStringLiteral("StretchDraw")), c.draws) << int(c.style) << c.zoomed;
    }
    // Tiles and the unscaled picture stay inside the plot's clip.
    picture.Style = psTile;
    canvas.ClearCalls();
    picture.Paint();
    EXPECT_EQ(canvas.Calls().first(), QStringLiteral("Clip 51,41,149,89"));
    EXPECT_EQ(canvas.Calls().last(), QStringLiteral("ClipOff"));

    // A name that names no file leaves the picture as it is; a file that is
    // no picture leaves none and hides the layer.
    picture.PictureFileName = dir.filePath(QStringLiteral("missing.png"));
    picture.LoadPicture();
    EXPECT_TRUE(picture.GetVisible());
    EXPECT_FALSE(picture.Picture->isNull());
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    picture.PictureFileName = broken;
    picture.LoadPicture();
    EXPECT_FALSE(picture.GetVisible());
    EXPECT_EQ(picture.Picture, nullptr);
    canvas.ClearCalls();
    picture.Paint();
    EXPECT_TRUE(canvas.Calls().isEmpty());
}

TEST(GraphDecorations, PictureLoadsLazilyAndSavesItsName)
{
    QTemporaryDir dir;
    QImage image(400, 300, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TGraphPicture &picture = *graph.Picture;
    picture.PictureFileName = WritePicture(dir);
    picture.SetVisible(true);
    TRecordingCanvas canvas;
    TCanvasSwap onCanvas(graph, &canvas);
    graph.PlotRect = TRect{50, 40, 150, 90};
    EXPECT_FALSE(picture.Loaded);
    picture.Paint();
    EXPECT_TRUE(picture.Loaded);
    EXPECT_EQ(canvas.Calls().filter(QStringLiteral("StretchDraw")).size(), 1);

    graph.IniFileName = dir.filePath(QStringLiteral("plot.ini"));
    picture.SaveSettings();
    TGraphMemIniFile ini(graph.IniFileName);
    EXPECT_EQ(ini.GetText(QStringLiteral("Picture"), QStringLiteral("Name"), QString()), QStringLiteral("Picture"));
}

TEST(GraphDecorations, ZoomStacks)
{
    // Without an image the repaints after Undo and Reset paint nothing, so
    // the windows they set stay to be read.
    TGraph graph(nullptr, nullptr);
    TZoom &zoom = *graph.Zoom;
    graph.Draw();
    EXPECT_EQ(Cursors::ScreenCursor(), int(Cursors::crDefault));
    EXPECT_EQ(zoom.Depth(), 0);
    EXPECT_FALSE(zoom.Undo());
    zoom.Reset(); // nothing stored: nothing happens
    EXPECT_EQ(zoom.BandColor, 10940137);

    graph.World = TRealRect{0, 0, 10, 10};
    graph.World2 = TRealRect{0, 0, 100, 100};
    zoom.PushAndApply(TRealRect{2, 2, 8, 8}, TRealRect{20, 20, 80, 80});
    EXPECT_EQ(graph.SavedWorld, (TRealRect{0, 0, 10, 10}));
    zoom.PushAndApply(TRealRect{3, 3, 5, 5}, TRealRect{30, 30, 50, 50});
    zoom.PushAndApply(TRealRect{4, 4, 5, 5}, TRealRect{40, 40, 50, 50});
    EXPECT_EQ(zoom.Depth(), 3);
    EXPECT_EQ(zoom.Windows2.size(), 3u);
    // Zoomed windows are kept as they are, not rounded by the axes.
    EXPECT_EQ(graph.World, (TRealRect{4, 4, 5, 5}));
    EXPECT_EQ(graph.SavedWorld, (TRealRect{0, 0, 10, 10}));

    EXPECT_TRUE(zoom.Undo());
    EXPECT_EQ(graph.World, (TRealRect{3, 3, 5, 5}));
    EXPECT_EQ(graph.World2, (TRealRect{30, 30, 50, 50}));
    EXPECT_EQ(zoom.Depth(), 2);

    zoom.Enabled = true;
    zoom.Reset();
    EXPECT_EQ(zoom.Depth(), 0);
    EXPECT_FALSE(zoom.Enabled);
    EXPECT_EQ(graph.World2, (TRealRect{0, 0, 100, 100}));
    EXPECT_EQ(graph.World, (TRealRect{0, 0, 10, 10}));

    zoom.PushAndApply(TRealRect{2, 2, 8, 8}, TRealRect{20, 20, 80, 80});
    EXPECT_FALSE(zoom.Undo()); // the last stored window
    EXPECT_EQ(zoom.Depth(), 0);
}

TEST(GraphDecorations, InfoLocations)
{
    QImage image(300, 200, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    TGraphInfo &info = *graph.Info;
    EXPECT_TRUE(info.GetVisible());
    EXPECT_EQ(info.NumberOfGeneralDigits, 7);
    EXPECT_EQ(info.Style, isRoundRect);
    EXPECT_EQ(info.Position, ipRightTop);
    EXPECT_EQ(info.GetColor(), clInfoBk);
    EXPECT_TRUE(info.PointValue && info.SeriesValue && info.PointVisible && info.SeriesVisible);
    EXPECT_FALSE(info.PointName || info.SeriesName || info.PointLabelAsYName || info.ValueNameAsYName);
    EXPECT_EQ(info.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(info.Font.Size, 8);
    EXPECT_EQ(info.ItemCount(), 1);

    for (const char *text : {"a", "b", "c"})
        info.Locations.push_back(TInfoEntry{QString::fromLatin1(text), std::make_unique<TInfoLocation>()});
    info.RemoveLocation(1);
    info.RemoveLocation(-1);
    info.RemoveLocation(5);
    ASSERT_EQ(info.Locations.size(), 2u);
    EXPECT_EQ(info.Locations[1].Text, QStringLiteral("c"));
    info.Clear();
    EXPECT_TRUE(info.Locations.empty());
}

} // namespace
