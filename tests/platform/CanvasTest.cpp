// The canvas on the screen's back-buffer image: pixels at known places.
#include "platform/PainterCanvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QPrinter>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace {

// TColor keeps red in the low byte and blue in the high byte, as the checks below bear out: a
// brush set to Red paints Qt::red.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor White = 0xFFFFFF;

// The dots per metre are rounded so that the canvas reads the same resolution back. For example,
// 96 dpi gives 96 / 0.0254 = 3779.5, plus 0.5, which truncates to 3780.
QImage whiteImage(int w, int h, int dpi = 96)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Only pixels below mid-grey count, so the pale edges of smoothed text glyphs do not widen the
// rows found.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The rows that hold a dark pixel between columns x1 and x2.
std::pair<int, int> darkRows(const QImage &image, int x1, int x2)
{
    // Both stay -1 when no dark pixel lies in the columns, which makes any bound check on them
    // fail.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x1; x <= x2; ++x)
            if (dark(image, x, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

} // namespace

// No pen is set, so the outline is drawn with the default pen, which the checks expect to be
// black.
TEST(Canvas, RectangleAndLineLeaveOutTheirEnds)
{
    QImage image = whiteImage(12, 12);
    TPainterCanvas canvas(&image);
    canvas.SetBrushColor(Red);
    canvas.Rectangle(2, 2, 6, 5);
    canvas.MoveTo(1, 8);
    canvas.LineTo(5, 8);
    canvas.MoveTo(9, 1);
    canvas.LineTo(9, 6);
    canvas.EndPaint();

    // The outline runs from (x1, y1) to (x2 - 1, y2 - 1): here columns 2..5 and rows 2..4. Column
    // 6 and row 5 stay white.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(6, 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 5), QColor(Qt::white));
    // Without an outline the fill stops one pixel short on the right and bottom.
    canvas.SetPenStyle(psClear);
    // With corners 7 and 11, the outlined box would end at 10. With no outline the fill ends at 9
    // both ways.
    canvas.Rectangle(7, 7, 11, 11);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 10), QColor(Qt::white));

    // The line from 1,8 to 5,8 sets columns 1..4 and leaves out its end. The same holds for the
    // vertical line at column 9.
    EXPECT_EQ(image.pixelColor(1, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(9, 6), QColor(Qt::white));
    // The pen position is the last LineTo's end, even though that pixel was left unset.
    EXPECT_EQ(canvas.PenPos(), QPoint(9, 6));
}

// Shapes lie within x1 .. x2 - 1, y1 .. y2 - 1, corners given either way;
// without an outline the fill ends short on the right and bottom: one pixel
// (RoundRect two), and a polygon leaves out its right and bottom edge.
TEST(Canvas, ShapesLieWithinTheirBoxAndEndShortWithoutOutline)
{
    enum Shape { Rect, Round, Oval, Poly };
    struct Case
    {
        Shape shape;
        TPenStyle pen;
        // With corners 2,2 and 12,10, an outlined box ends at column 11 and row 9. A polygon
        // includes its own points, so it reaches 12,10.
        int right, bottom; // the last column and row set
    };
    const Case cases[] = {{Rect, psSolid, 11, 9}, {Rect, psClear, 10, 8}, {Round, psSolid, 11, 9},
                          {Round, psClear, 9, 7}, {Oval, psSolid, 11, 9},  {Oval, psClear, 10, 8},
                          {Poly, psSolid, 12, 10}, {Poly, psClear, 11, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << ", pen " << int(c.pen));
        QImage pictures[2];
        for (int swapped = 0; swapped < 2; ++swapped) {
            QImage &image = pictures[swapped];
            image = whiteImage(16, 14);
            TPainterCanvas canvas(&image);
            canvas.SetPenStyle(c.pen);
            canvas.SetBrushColor(Blue);
            // The swapped pass gives the same box with its corners reversed, so the polygon's
            // points also run round the other way.
            const int x1 = swapped ? 12 : 2, y1 = swapped ? 10 : 2, x2 = swapped ? 2 : 12, y2 = swapped ? 2 : 10;
            const std::array<QPoint, 4> points{QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)};
            switch (c.shape) {
            case Rect: canvas.Rectangle(x1, y1, x2, y2); break;
            case Round: canvas.RoundRect(x1, y1, x2, y2, 4, 4); break;
            case Oval: canvas.Ellipse(x1, y1, x2, y2); break;
            case Poly: canvas.Polygon(points); break;
            }
            canvas.EndPaint();
        }
        // Both orders must give identical pixels before the bounds are measured on one of them.
        EXPECT_EQ(pictures[0], pictures[1]);
        // The starting values lie outside the 16 by 14 picture, so an empty picture fails the
        // right and bottom checks.
        int left = 99, top = 99, right = -1, bottom = -1;
        for (int y = 0; y < pictures[0].height(); ++y)
            for (int x = 0; x < pictures[0].width(); ++x)
                if (pictures[0].pixelColor(x, y) != QColor(Qt::white)) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        EXPECT_GE(left, 2);
        EXPECT_GE(top, 2);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(bottom, c.bottom);
    }
}

TEST(Canvas, FillRectEllipseAndPixel)
{
    QImage image = whiteImage(12, 12);
    TPainterCanvas canvas(&image);
    canvas.SetBrushColor(Blue);
    // FillRect and SetPixel must ignore the NotXor mode. If they honoured it, the blue fill over
    // white would not come out blue.
    canvas.SetPenMode(pmNotXor); // FillRect and SetPixel draw in copy mode
    canvas.FillRect(1, 1, 4, 3);
    canvas.SetPixel(8, 8, Red);
    canvas.SetBrushStyle(bsClear);
    canvas.FillRect(5, 5, 7, 7); // nothing with a clear brush
    canvas.SetPenMode(pmCopy);
    canvas.SetBrushStyle(bsSolid);
    // The ellipse's box is columns 0..4 and rows 5..9, so its centre is near 2,7. Column 5 and row
    // 10 fall outside it.
    canvas.Ellipse(0, 5, 5, 10);
    canvas.EndPaint();

    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(4, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 7), QColor(Qt::blue)); // ellipse centre
    EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::white)); // right edge left out
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::white));
}

TEST(Canvas, NotXorTwiceRestoresAndMaskCombines)
{
    // Both formats a back buffer may have.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        // The same drawing runs on both back-buffer formats. The image is converted after being
        // filled white.
        QImage image = whiteImage(20, 20).convertToFormat(format);
        TPainterCanvas canvas(&image);
        canvas.SetBrushColor(RGBColor(10, 200, 30));
        canvas.FillRect(0, 0, 10, 20);
        canvas.EndPaint();
        // A deep copy is taken, so the comparisons measure against the state before any NotXor
        // drawing.
        const QImage before = image.copy();

        canvas.SetPen({RGBColor(192, 192, 192), psSolid, 1, pmNotXor});
        canvas.SetBrushColor(RGBColor(90, 60, 250));
        const std::array<QPoint, 4> shape{QPoint(2, 2), QPoint(17, 4), QPoint(12, 17), QPoint(3, 12)};
        auto drawAll = [&] {
            canvas.Rectangle(4, 4, 15, 15);
            canvas.MoveTo(0, 19);
            canvas.LineTo(19, 0);
            canvas.Polygon(shape);
            canvas.Ellipse(1, 1, 9, 9);
        };
        drawAll();
        canvas.EndPaint();
        // The first pass must change something. Otherwise the equality after the second pass would
        // prove nothing.
        EXPECT_NE(image, before);
        drawAll();
        canvas.EndPaint();
        EXPECT_EQ(image, before);

        // Mask: pen and brush AND the pixels beneath.
        canvas.SetPen({RGBColor(0, 0, 255), psClear, 1, pmMask});
        canvas.SetBrush({RGBColor(0, 255, 255), bsSolid});
        // Mask ANDs the brush with the pixel beneath. On the green fill at 5,5: (10, 200, 30) AND
        // (0, 255, 255) gives (0, 200, 30). On white at 15,15 the brush colour remains.
        canvas.Rectangle(0, 0, 20, 20);
        canvas.EndPaint();
        EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 255, 255));
        EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 200, 30));
        // An image target reports raster operations, unlike the PDF printer further down.
        EXPECT_TRUE(canvas.HasRasterOps());
    }
}

TEST(Canvas, SystemColourPenDrawsThePaletteColour)
{
    QImage image = whiteImage(10, 10);
    TPainterCanvas canvas(&image);
    canvas.SetPenColor(clSystemColor | 15); // button face
    canvas.MoveTo(0, 5);
    canvas.LineTo(10, 5);
    canvas.EndPaint();
    // Painting resolves the token to the application palette's button colour, while the pen keeps
    // the token itself.
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(image.pixelColor(3, 5), face);
    EXPECT_EQ(canvas.Pen().Color, clSystemColor | 15); // stays a token
}

TEST(Canvas, PenStylesAndWidths)
{
    QImage image = whiteImage(60, 30);
    TPainterCanvas canvas(&image);
    // This thin dashed line crosses row 5 and must leave more than five gaps in columns 0..54.
    canvas.SetPenStyle(psDash);
    canvas.SetPenWidth(1);
    canvas.MoveTo(0, 5);
    canvas.LineTo(60, 5);
    // Wider than one pixel a dashed pen draws solid.
    canvas.SetPenWidth(3);
    canvas.MoveTo(5, 15);
    canvas.LineTo(55, 15);
    // Width 0 is the thinnest line.
    canvas.SetPenStyle(psSolid);
    canvas.SetPenWidth(0);
    canvas.MoveTo(0, 25);
    canvas.LineTo(60, 25);
    canvas.EndPaint();

    int thinGaps = 0, wideGaps = 0;
    for (int x = 0; x < 55; ++x)
        thinGaps += !dark(image, x, 5);
    // The wide line is checked away from its ends, at columns 8..51, where it must show no gap.
    for (int x = 8; x < 52; ++x)
        wideGaps += !dark(image, x, 15);
    EXPECT_GT(thinGaps, 5);
    EXPECT_EQ(wideGaps, 0);
    // Width 3 covers rows 14..16. Width 0 covers row 25 alone.
    EXPECT_TRUE(dark(image, 30, 14));
    EXPECT_TRUE(dark(image, 30, 16));
    EXPECT_TRUE(dark(image, 30, 25));
    EXPECT_FALSE(dark(image, 30, 24));
    EXPECT_FALSE(dark(image, 30, 26));
}

TEST(Canvas, PolygonFillsAlternate)
{
    QImage image = whiteImage(40, 40);
    TPainterCanvas canvas(&image);
    canvas.SetPen({Red, psSolid, 1, pmCopy});
    canvas.SetBrushColor(Blue);
    // A five-pointed star: its centre lies inside twice and stays unfilled.
    const std::array<QPoint, 5> star{QPoint(20, 1), QPoint(32, 38), QPoint(1, 14), QPoint(39, 14), QPoint(8, 38)};
    canvas.Polygon(star);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(20, 22), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 8), QColor(Qt::blue));
}

TEST(Canvas, ClipLimitsDrawingUntilRemoved)
{
    QImage image = whiteImage(20, 20);
    TPainterCanvas canvas(&image);
    canvas.SetBrushColor(Red);
    // The two clips intersect, leaving columns and rows 5..9. That is why 4,4 and 10,10 stay
    // white.
    canvas.IntersectClipRect(0, 0, 10, 10);
    canvas.IntersectClipRect(5, 5, 20, 20);
    EXPECT_TRUE(canvas.ClipActive());
    canvas.FillRect(0, 0, 20, 20);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));

    // The clip outlives the painter; removing it frees the whole image.
    canvas.SetBrushColor(Blue);
    // Row 0 lies outside the clip kept from before EndPaint, so this fill leaves 3,0 white.
    canvas.FillRect(0, 0, 20, 1);
    canvas.RemoveClip();
    canvas.FillRect(0, 19, 20, 20);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(3, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 19), QColor(Qt::blue));
    EXPECT_FALSE(canvas.ClipActive());
}

TEST(Canvas, TextAnchorsAtTopOrBaseline)
{
    QImage image = whiteImage(200, 100);
    TPainterCanvas canvas(&image);
    canvas.SetFont({QStringLiteral("Arial"), 20, {}, 0, fpDefault, 0});
    canvas.SetBrushStyle(bsClear);
    const QFontMetrics metrics = canvas.FontMetrics();

    // With top alignment the glyph starts at or below row 10 and ends within the font's ascent of
    // it, allowing two rows of slack.
    canvas.TextOut(10, 10, QStringLiteral("H")); // top is the start alignment
    canvas.SetTextAlign(TA_BASELINE | TA_LEFT);
    canvas.TextOut(60, 60, QStringLiteral("H"));
    canvas.EndPaint();

    const auto [topFirst, topLast] = darkRows(image, 5, 40);
    EXPECT_GE(topFirst, 10);
    EXPECT_LE(topLast, 10 + metrics.ascent());
    EXPECT_GE(topLast, 10 + metrics.ascent() - 2);
    // With baseline alignment at 60, the H's last dark row is 58 or 59, just above the baseline.
    // Its first dark row lies more than ten rows higher.
    const auto [baseFirst, baseLast] = darkRows(image, 55, 90);
    EXPECT_LE(baseLast, 59);
    EXPECT_GE(baseLast, 58);
    EXPECT_LT(baseFirst, 50);
}

TEST(Canvas, TextFillsItsCellAndAlignsRight)
{
    QImage image = whiteImage(200, 60);
    TPainterCanvas canvas(&image);
    canvas.SetFont({QStringLiteral("Arial"), 12, {}, White, fpDefault, 0});
    canvas.SetBrush({Blue, bsSolid});
    canvas.SetTextAlign(TA_RIGHT | TA_TOP);
    // Right alignment puts the text cell at columns 150 - width .. 149. The solid brush fills that
    // cell, so its edges show blue against white.
    const int width = canvas.TextWidth(QStringLiteral("Wx"));
    const int height = canvas.TextHeight(QStringLiteral("."));
    // The cell height depends on the font, not on the glyphs: a full stop and a descender give the
    // same height.
    EXPECT_EQ(height, canvas.TextHeight(QStringLiteral("Wg")));
    canvas.TextOut(150, 10, QStringLiteral("Wx"));
    canvas.EndPaint();

    EXPECT_EQ(image.pixelColor(150 - width, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(149, 10 + height - 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(150, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(149 - width, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(149, 10 + height), QColor(Qt::white));
}

TEST(Canvas, RotatedTextRunsUpwards)
{
    QImage image = whiteImage(100, 200);
    TPainterCanvas canvas(&image);
    // An escapement of 900 rotates the text to run upwards. With baseline alignment at 50,150 the
    // glyphs lie left of column 50, within the ascent, and rise about one text width above row
    // 150.
    canvas.SetFont({QStringLiteral("Arial"), 14, {}, 0, fpDefault, 900});
    canvas.SetBrushStyle(bsClear);
    canvas.SetTextAlign(TA_BASELINE);
    const int width = canvas.TextWidth(QStringLiteral("HHHH"));
    canvas.TextOut(50, 150, QStringLiteral("HHHH"));
    canvas.EndPaint();

    int left = 100, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            if (dark(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LE(right, 50);
    EXPECT_GT(left, 50 - canvas.FontMetrics().ascent() - 1);
    EXPECT_LE(bottom, 150);
    EXPECT_GE(top, 150 - width - 1);
    // The top must come within a few pixels of the full text width, so the text is neither cut
    // short nor stretched.
    EXPECT_LT(top, 150 - width + 5);
}

TEST(Canvas, TextUnitAtEachResolution)
{
    // The height of "a" in Arial at 1 point, measured with the metric-compatible
    // font the program ships with.
    struct Case
    {
        int dpi;
        int size;
        int height;
    };
    for (const Case c : {Case{96, 1, 1}, Case{300, 1, 5}, Case{600, 1, 9}, Case{1200, 1, 19}, Case{96, 4, 6}}) {
        // The image's dots per metre set the canvas's logical resolution, which the first check
        // reads back.
        QImage image = whiteImage(4, 4, c.dpi);
        TPainterCanvas canvas(&image);
        canvas.SetFontName(QStringLiteral("Arial"));
        canvas.SetFontSize(c.size);
        EXPECT_EQ(canvas.LogicalDpiY(), c.dpi);
        // One point at 1200 dpi gives a 19-pixel "a", while at 96 dpi one point gives 1. Sizes
        // scale with the target's resolution rather than with the screen's.
        EXPECT_EQ(canvas.TextHeight(QStringLiteral("a")), c.height) << c.dpi << " dpi, " << c.size << " pt";
    }
}

TEST(Canvas, StateOutlivesThePainterAndSizesStayWhole)
{
    QImage image = whiteImage(10, 10);
    TPainterCanvas canvas(&image);
    // A size of 0 is stored as 1.
    canvas.SetFontSize(0);
    EXPECT_EQ(canvas.Font().Size, 1);
    canvas.SetPenColor(Red);
    canvas.SetTextAlign(TA_CENTER | TA_BASELINE);
    canvas.MoveTo(0, 3);
    canvas.EndPaint();
    // The picture is refilled between paints. The pen colour, the position 0,3 and the alignment
    // must survive EndPaint for the red line to appear.
    image.fill(Qt::white); // the widget may replace its picture between paints
    canvas.LineTo(9, 3);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(4, 3), QColor(Qt::red));
    EXPECT_EQ(canvas.TextAlign(), TA_CENTER | TA_BASELINE);
}

TEST(Canvas, DrawAndStretchDrawCopyWithoutSmoothing)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    QImage image = whiteImage(20, 10);
    TPainterCanvas canvas(&image);
    canvas.SetPenMode(pmNotXor);
    // The NotXor pen mode must not affect Draw or StretchDraw: the source colours land unchanged.
    canvas.Draw(1, 1, picture);
    // The 2 by 1 picture stretches to columns 10..17 and rows 2..5 without smoothing. Columns
    // 10..13 come out pure red and 14..17 pure blue.
    canvas.StretchDraw(10, 2, 18, 6, picture);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(3, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(13, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(14, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(18, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(14, 6), QColor(Qt::white));

    // Transparent pixels leave what is beneath.
    QImage spot(2, 1, QImage::Format_ARGB32);
    spot.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    spot.setPixelColor(1, 0, Qt::black);
    // The transparent left pixel leaves the earlier red at 1,1, while the opaque right pixel
    // paints black over blue.
    canvas.Draw(1, 1, spot);
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::black));
}

TEST(Canvas, PdfPrinterHasNoRasterOps)
{
    QTemporaryDir dir;
    // At high resolution the printer's logical dpi is far above the screen's, so a 1-point font
    // measures more than one pixel.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    TPainterCanvas canvas(&printer);
    // A PDF target reports no raster operations. The NotXor rectangle below is still drawn, and
    // the file is checked to be non-empty.
    EXPECT_FALSE(canvas.HasRasterOps());
    EXPECT_EQ(canvas.LogicalDpiY(), printer.logicalDpiY());
    canvas.SetPenMode(pmNotXor);
    canvas.Rectangle(100, 100, 500, 500);
    canvas.SetFontSize(1);
    EXPECT_GT(canvas.TextHeight(QStringLiteral("a")), 1);
    canvas.EndPaint();
    // The PDF file holds content once EndPaint has run.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), 0);
}
