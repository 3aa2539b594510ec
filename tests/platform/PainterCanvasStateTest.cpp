// The canvas on the back-buffer image keeps its painter set up across calls and stores single pixels and row or column lines directly: the pixels match a painter set up anew for every call that draws everything itself.
#include "platform/PainterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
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
        // A random series, a steep one that leaves the picture, and a dense
        // one along columns and rows, some of them reaching far outside.
        std::uniform_int_distribution<int> step(-40, 40), pick(0, 9);
        for (int run = 0; run < 3; ++run) {
            int px = x(random), py = y(random);
            before();
            canvas.MoveTo(px, py);
            for (int i = 0; i < 60; ++i) {
                // The plot sets its pen again for every segment.
                canvas.SetPen(TCanvasPen{pen.Color, pen.Style, pen.Width, pen.Mode});
                canvas.SetBrush(TCanvasBrush{pen.Color, bsSolid});
                int nx = run == 0 ? x(random) : px + 3;
                int ny = run == 0 ? y(random) : (i % 2 ? -70 : Height + 70);
                if (run == 2) {
                    const int kind = pick(random);
                    const int far = i % 2 ? 134217728 : -134217728;
                    nx = kind < 2 ? px + step(random) : kind == 2 ? far : kind == 3 ? px + 1 : px;
                    ny = kind < 2 ? py : kind == 4 ? far : kind == 5 ? py : py + step(random);
                    if (std::abs(nx) > 100000 || std::abs(ny) > 100000)
                        nx = kind == 2 ? nx : px, ny = kind == 4 ? ny : py;
                }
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
        // Cells that differ in their fill alone, as a surface's do.
        canvas.SetBrushStyle(bsSolid);
        for (int cell = 0; cell < 4; ++cell) {
            canvas.SetBrushColor(RGBColor(60 * cell, 255 - 20 * k, 40 * cell));
            const std::array<QPoint, 4> quad = {
                {{150 + 9 * cell, 8 * k}, {159 + 9 * cell, 8 * k}, {159 + 9 * cell, 8 * k + 7}, {150 + 9 * cell, 8 * k + 6}}};
            before();
            canvas.Polygon(quad);
        }
        if (k % 4 == 0) {
            canvas.SetFontColor(0x00FFFF * k);
            before();
            canvas.TextOut(200, 12 * k, QStringLiteral("Text %1").arg(k));
        }
    }
}

QImage paint(bool setUpEveryCall, QImage::Format format)
{
    QImage image(Width, Height, format);
    image.fill(Qt::white);
    auto canvas = std::make_unique<TPainterCanvas>(&image);
    canvas->SetDirectWrites(!setUpEveryCall);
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

// One line at a time on a small picture, so that every stored pixel counts:
// rows and columns either way, zero length, ends far outside, clips on every
// side, pens that go to the painter after all.
TEST(PainterCanvasAxisLines, StoredAsThePainterDrawsThem)
{
    std::mt19937 random(99);
    std::uniform_int_distribution<int> c(-10, 50), pick(0, 9);
    const std::array<TCanvasPen, 4> pens = {{{0x0000FF, psSolid, 1, pmCopy},
                                             {0x00FF00, psSolid, 0, pmCopy},
                                             {0x00FF00, psDot, 1, pmCopy},
                                             {0xFF0000, psSolid, 1, pmXor}}};
    int differing = 0;
    for (int t = 0; t < 4000; ++t) {
        QPoint a(c(random), c(random)), b = a;
        const int far = t % 2 ? 134217728 : -134217728;
        if (t % 2)
            b.setX(pick(random) == 0 ? far : c(random));
        else
            b.setY(pick(random) == 0 ? far : c(random));
        const int clip = pick(random);
        const QRect r = QRect(QPoint(c(random), c(random)), QPoint(c(random), c(random))).normalized();
        const TCanvasPen pen = pens[size_t(t % 7 == 0 ? 2 + t % 2 : t % 2)];
        QImage pictures[2];
        for (int direct = 0; direct < 2; ++direct) {
            QImage &image = pictures[direct];
            image = QImage(40, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            TPainterCanvas canvas(&image);
            canvas.SetDirectWrites(direct == 1);
            if (clip < 6)
                canvas.SelectClipRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            else if (clip == 6)
                canvas.SelectClipRect(5, 5, 5, 20); // nothing left
            canvas.SetPen(pen);
            canvas.MoveTo(a.x(), a.y());
            canvas.LineTo(b.x(), b.y());
            canvas.EndPaint();
        }
        if (pictures[0] != pictures[1] && differing++ < 5)
            ADD_FAILURE() << "line " << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
    }
    EXPECT_EQ(differing, 0);
}

// Single pixels go straight into the buffer between calls: a new clip, a
// replaced (smaller) picture after EndPaint and a painter handed out are each
// heeded at once.
TEST(PainterCanvasPixels, StoredPixelsFollowClipAndPicture)
{
    constexpr TColor Red = RGBColor(255, 0, 0);
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    canvas.SetPixel(10, 10, Red);
    canvas.SetPixel(49, 39, Red);
    canvas.SelectClipRect(0, 0, 20, 20);
    canvas.SetPixel(30, 30, Red); // outside the clip
    canvas.SetPixel(5, 5, RGBColor(0, 0, 255));
    canvas.RemoveClip();
    canvas.SetPixel(30, 31, Red);
    canvas.EndPaint();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(49, 39), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(30, 31), qRgb(255, 0, 0));

    image = QImage(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    canvas.SetPixel(49, 39, Red); // beyond the new picture
    canvas.SetPixel(19, 9, RGBColor(0, 128, 0));
    // A system colour token is resolved, not stored as its bits.
    canvas.SetPixel(0, 0, clSystemColor | 15); // the button face
    canvas.EndPaint();
    EXPECT_EQ(image.pixel(19, 9), qRgb(0, 128, 0));
    EXPECT_EQ(QColor(image.pixel(0, 0)), ColorToQColor(ColorToRGB(clSystemColor | 15)));

    // A caller of Painter may move the origin: the canvas then asks again.
    image.fill(Qt::white);
    canvas.SetPixel(1, 1, Red);
    canvas.Painter()->translate(5, 0);
    canvas.SetPixel(1, 2, Red);
    canvas.EndPaint();
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 2), qRgb(255, 255, 255));
}

// On a picture of finer pixels than the canvas' own (a screen of more than
// 96 dpi) the painter scales what is drawn: pixels and lines that would go
// straight into the buffer go through it, and land where it puts them.
TEST(PainterCanvasPixels, AFinerPictureIsDrawnScaled)
{
    QImage pictures[2];
    for (int direct = 0; direct < 2; ++direct) {
        QImage &image = pictures[direct];
        image = QImage(100, 100, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        TPainterCanvas canvas(&image);
        canvas.SetDirectWrites(direct == 1);
        canvas.SetPixel(30, 8, RGBColor(255, 0, 0));
        canvas.SetPen({0x0000FF, psSolid, 1, pmCopy});
        canvas.MoveTo(2, 36);
        canvas.LineTo(30, 36);
        canvas.MoveTo(40, 2);
        canvas.LineTo(40, 30);
        canvas.EndPaint();
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    const QImage &image = pictures[1];
    for (QPoint p : {QPoint(60, 16), QPoint(61, 17)})
        EXPECT_EQ(image.pixel(p), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 8), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(30, 36), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 20), qRgb(255, 255, 255));
}

// The back buffer's format, those stored directly and one left to the painter.
INSTANTIATE_TEST_SUITE_P(Formats, PainterCanvasState,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                         QImage::Format_ARGB32, QImage::Format_RGB888));

} // namespace
