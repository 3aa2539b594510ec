// The canvas on the back-buffer image keeps its painter set up across calls and stores single pixels directly: the pixels match a painter set up anew for every call.
#include "platform/PainterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

// Series of lines as a plot draws them, with pens, brushes, modes and clips
// changing between runs and single calls of every kind in between. Before
// each call, `before` runs.
void drawScene(TCanvas &canvas, const std::function<void()> &before)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> x(-80, Width + 80), y(-80, Height + 80);
    struct Pen
    {
        TPenStyle Style;
        int32_t Width;
        TPenMode Mode;
        TColor Color;
    };
    const std::array<Pen, 10> pens = {{{psSolid, 0, pmCopy, 0x0000FF},
                                      {psSolid, 1, pmCopy, 0x0000FF}, // the same pen again
                                      {psDash, 1, pmCopy, 0x00FF00},
                                      {psDot, 0, pmNotXor, 0xFF0000},
                                      {psDashDot, 1, pmXor, 0x00FFFF},
                                      {psSolid, 3, pmCopy, 0x808080},
                                      {psDashDotDot, 4, pmNot, 0},
                                      {psClear, 1, pmCopy, 0x123456},
                                      {psSolid, 1, pmNop, 0x0000FF},
                                      {psSolid, 2, pmBlack, 0xFF00FF}}};
    int k = 0;
    for (const Pen &pen : pens) {
        ++k;
        if (k % 3 == 0)
            canvas.SelectClipRect(30, 20, Width - 50, Height - 40);
        else if (k % 3 == 1)
            canvas.RemoveClip();
        else if (k == 5)
            canvas.IntersectClipRect(100, 50, 300, 200);
        else if (k == 8)
            canvas.IntersectClipRect(0, 0, 20, 10); // nothing left to draw in
        // A random series, then a steep one that leaves the picture.
        for (int run = 0; run < 2; ++run) {
            int px = x(random), py = y(random);
            before();
            canvas.MoveTo(px, py);
            for (int i = 0; i < 60; ++i) {
                // The plot sets its pen again for every segment.
                canvas.SetPen(TCanvasPen{pen.Color, pen.Style, pen.Width, pen.Mode});
                canvas.SetBrush(TCanvasBrush{pen.Color, bsSolid});
                const int nx = run == 0 ? x(random) : px + 3;
                const int ny = run == 0 ? y(random) : (i % 2 ? -70 : Height + 70);
                before();
                canvas.MoveTo(px, py);
                before();
                canvas.LineTo(nx, ny);
                if (i % 17 == 0) {
                    before();
                    canvas.SetPixel(nx / 2, ny / 2, 0x00AA00);
                }
                px = nx, py = ny;
            }
        }
        // Shapes between the series, with the brush on and off.
        canvas.SetBrushStyle(k % 2 ? bsSolid : bsClear);
        canvas.SetBrushOpacity(k % 4 < 2 ? 255 : 100);
        before();
        canvas.Rectangle(10 * k, 15, 10 * k + 40, 60);
        before();
        canvas.Ellipse(20 * k, 100, 20 * k + 30, 150);
        const std::array<QPoint, 4> points = {{{5 * k, 200}, {5 * k + 60, 210}, {5 * k + 30, 280}, {5 * k, 250}}};
        before();
        canvas.Polygon(points);
        before();
        canvas.Polyline(points);
        before();
        canvas.FillRect(300, 10 * k, 330, 10 * k + 7);
        before();
        canvas.RoundRect(250, 200, 300 + k, 240, 8, 8);
        if (k % 4 == 0) {
            canvas.SetFontColor(0x00FFFF * k);
            before();
            canvas.TextOut(200, 12 * k, QStringLiteral("Text %1").arg(k));
        }
    }
}

// Single pixels filled through the painter.
class TPaintedPixelCanvas : public TPainterCanvas
{
public:
    using TPainterCanvas::TPainterCanvas;

protected:
    void DoSetPixel(int32_t x, int32_t y, TColor rgb) override
    {
        QPainter *p = Painter();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(QRect(x, y, 1, 1), Resolve(rgb));
    }
};

QImage paint(bool setUpEveryCall, QImage::Format format)
{
    QImage image(Width, Height, format);
    image.fill(Qt::white);
    std::unique_ptr<TPainterCanvas> canvas;
    if (setUpEveryCall)
        canvas = std::make_unique<TPaintedPixelCanvas>(&image);
    else
        canvas = std::make_unique<TPainterCanvas>(&image);
    // The painter handed out is set up afresh by the next drawing call.
    drawScene(*canvas, [&] {
        if (setUpEveryCall)
            canvas->Painter();
    });
    canvas->EndPaint();
    return image;
}

class PainterCanvasState : public testing::TestWithParam<QImage::Format>
{
};

TEST_P(PainterCanvasState, KeptSetUpDrawsAsSetUpForEveryCall)
{
    const QImage kept = paint(false, GetParam());
    const QImage fresh = paint(true, GetParam());
    int differing = 0, drawn = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            differing += kept.pixel(x, y) != fresh.pixel(x, y);
            drawn += kept.pixel(x, y) != qRgba(255, 255, 255, 255);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, Width * Height / 10);
    if (qEnvironmentVariableIsSet("NOLIX_CANVAS_STATE_IMAGE") && GetParam() == QImage::Format_RGB32)
        kept.save(qEnvironmentVariable("NOLIX_CANVAS_STATE_IMAGE"));
}

// The back buffer's format, those stored directly and one left to the painter.
INSTANTIATE_TEST_SUITE_P(Formats, PainterCanvasState,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_ARGB32, QImage::Format_RGB888));

} // namespace
