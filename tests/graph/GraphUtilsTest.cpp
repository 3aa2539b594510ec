#include "graph/GraphTypes.h"
#include "graph/GraphUtils.h"
#include "platform/Beep.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "QtPrinters.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GraphTypes, EnumerationsKeepTheirOrder)
{
    EXPECT_EQ(bs100Stacked, 3);
    EXPECT_EQ(ipLeftBottom, 5);
    EXPECT_EQ(lsInside, 4);
    EXPECT_EQ(psAsIsInside, 3);
    EXPECT_EQ(piZoomOut, 6);
    EXPECT_EQ(tdIN, 1);
    EXPECT_EQ(sizeof(TLegendStyle), 1u);
    TPopupMenuItems items{piProperties, piHelp};
    EXPECT_EQ(items.Bits(), 0b10001);
    items.Exclude(piProperties);
    EXPECT_FALSE(items.Contains(piProperties));
    EXPECT_TRUE(items.Contains(piHelp));
}

TEST(GraphTypes, LogoDefaults)
{
    ResetLogoDefaults();
    EXPECT_FALSE(SystemLogoDefaults.Lines[0].isEmpty());
    EXPECT_TRUE(SystemLogoDefaults.Lines[1].isEmpty());
    for (const auto *font : {&SystemLogoDefaults.FontName, &ProjectLogoDefaults.FontName, &OwnerLogoDefaults.FontName})
        EXPECT_EQ(*font, "Times New Roman");
    EXPECT_EQ(OwnerLogoDefaults.FontSize, 10);
    EXPECT_EQ(ProjectLogoDefaults.FontColor, clBlack);
    EXPECT_EQ(OwnerLogoDefaults.Justification, 0);
    EXPECT_TRUE(ProjectLogoDefaults.ImageFile.isEmpty());
    EXPECT_TRUE(OwnerLogoDefaults.FontStyle.isEmpty());
}

TEST(GraphUtils, RealPower)
{
    EXPECT_DOUBLE_EQ(double(RealPower(10, 2)), 100);
    EXPECT_DOUBLE_EQ(double(RealPower(-2, 3)), -8);
    EXPECT_DOUBLE_EQ(double(RealPower(-2, -1)), -0.5);
    EXPECT_DOUBLE_EQ(double(RealPower(-2, 4)), 16);
    EXPECT_EQ(RealPower(-2, 0.5), 0);
    EXPECT_EQ(RealPower(0, 3), 0);
    EXPECT_EQ(RealPower(0, 0), 1);
    EXPECT_FALSE(std::isfinite(RealPower(0, -1)));
    // Below about 3.4e-1000 the result is taken as 0.
    EXPECT_EQ(RealPower(10, -1001), 0);
    EXPECT_GT(RealPower(10, -999), 0);
}

TEST(GraphUtils, FloorCeilAndLog)
{
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_EQ(Floor(2.5), 2);
    EXPECT_EQ(Floor(-3), -3);
    EXPECT_EQ(Ceil(-2.5), -2);
    EXPECT_EQ(Ceil(2.0), 2);
    EXPECT_EQ(Ceil(1e20 + 0.0), 1e20); // beyond any integer type
    EXPECT_NEAR(double(Log10(2000)), 3.3010299956639812, 1e-15);
    EXPECT_NEAR(double(GraphUtils::ArcTan2(0, 1)), M_PI / 2, 1e-15);
}

TEST(GraphUtils, Log10IsWholeAtEveryExactPowerOfTen)
{
    // 10^0 .. 10^27 are exact (5^27 < 2^64): a logarithmic axis from 1 to
    // 1000 must not grow a decade from the last bit of log2.
    long double power = 1;
    for (int n = 0; n <= 27; ++n, power *= 10)
        EXPECT_EQ(Log10(power), n) << "10^" << n;
    EXPECT_NEAR(double(Log10(power) - 28), 0, 1e-17);
    EXPECT_NEAR(double(Log10(1e-7L)), -7, 1e-17);
}

TEST(GraphUtils, RoundPixelTiesToEven)
{
    EXPECT_EQ(RoundPixel(0.5), 0);
    EXPECT_EQ(RoundPixel(1.5), 2);
    EXPECT_EQ(RoundPixel(2.5), 2);
    EXPECT_EQ(RoundPixel(-2.5), -2);
    EXPECT_EQ(RoundPixel(2.51), 3);
    EXPECT_EQ(RoundPixel(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundPixel(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundPixel(std::nan("")), 0);
}

// The inline rounding against the library's nearbyint, held at the 32-bit
// ends, where the two could part: ties, the last double below a half, and
// the ends of the range.
TEST(GraphUtils, RoundPixelAgreesWithNearbyint)
{
    auto reference = [](double x) {
        const double r = std::nearbyint(x);
        if (r >= 2147483647.0)
            return std::numeric_limits<int32_t>::max();
        if (r <= -2147483648.0)
            return std::numeric_limits<int32_t>::min();
        return int32_t(r);
    };
    const double cases[] = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, -1.5, 3.5,
                            1e-300, -1e-300, 123456.5, -123457.5, 4503599627370495.5, 2147483646.5,
                            2147483647.4, 2147483647.5, 2147483648.0, -2147483647.5, -2147483648.4,
                            -2147483648.5, -2147483649.0, 8e15, -8e15, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nextafter(2.5, 3.0),
                            std::nextafter(-2.5, -3.0)};
    for (double x : cases)
        EXPECT_EQ(RoundPixel(x), reference(x)) << x;
}

TEST(GraphUtils, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(1, 3, 2), 2);
    EXPECT_EQ(MulDiv(-1, 3, 2), -2);
    EXPECT_EQ(MulDiv(1, 1, 3), 0);
    EXPECT_EQ(MulDiv(2, 1, 3), 1);
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000); // 64-bit product
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    EXPECT_EQ(MulDiv(2147483647, 2, 1), -1);
}

TEST(GraphUtils, ArraysAndRectangles)
{
    const double v[] = {3, -1, 7, 2};
    EXPECT_EQ(ArrayMax(v, 3), 7);
    EXPECT_EQ(ArrayMin(v, 3), -1);
    EXPECT_EQ(ArrayMax(v, 1), 3);

    const TRect r{10, 20, 30, 40};
    EXPECT_TRUE(InsideRect(r, {10, 40}));
    EXPECT_FALSE(InsideRect(r, {9, 30}));
    EXPECT_TRUE(RectInside({10, 20, 30, 40}, r));
    EXPECT_FALSE(RectInside({10, 20, 31, 40}, r));
    EXPECT_TRUE(PointAbove(r, {15, 19}));
    EXPECT_TRUE(PointBelow(r, {15, 41}));
    EXPECT_TRUE(PointLeftOf(r, {9, 30}));
    EXPECT_TRUE(PointRightOf(r, {31, 30}));
    TRect m = r;
    InflateRect(m, 2, 3);
    EXPECT_EQ(m, (TRect{8, 17, 32, 43}));
    OffsetRect(m, -8, 1);
    EXPECT_EQ(m, (TRect{0, 18, 24, 44}));

    TRealRect w;
    SetRealRect(w, 0, 0, 1, 2);
    EXPECT_TRUE(InsideRealRect(w, {1, 2}));
    OffsetRealRect(w, 1, 1);
    EXPECT_EQ(w, (TRealRect{1, 1, 2, 3}));
}

// A row of labels 10 wide, as an axis or a legend writes them.
TEST(GraphUtils, LabelsClearOfNeighboursKeepTheEnds)
{
    auto row = [](std::initializer_list<int> lefts) {
        std::vector<TRect> boxes;
        for (int left : lefts)
            boxes.push_back(TRect{left, 0, left + 10, 8});
        return boxes;
    };
    // The second runs into the first, the fourth into the row's last.
    EXPECT_EQ(LabelsClearOfNeighbours(row({0, 8, 20, 32, 38}), 2),
              (std::vector<bool>{true, false, true, false, true}));
    // The gap counts: 10 to 12 leaves two pixels, 10 to 11 one.
    EXPECT_EQ(LabelsClearOfNeighbours(row({0, 12, 24}), 2), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(LabelsClearOfNeighbours(row({0, 11, 24}), 2), (std::vector<bool>{true, false, true}));
    // A row too short for its ends keeps the first alone; boxes apart in
    // the other direction do not touch.
    EXPECT_EQ(LabelsClearOfNeighbours(row({0, 5}), 2), (std::vector<bool>{true, false}));
    EXPECT_EQ(LabelsClearOfNeighbours(row({0, 4, 8}), 2), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(LabelsClearOfNeighbours({TRect{0, 0, 10, 8}, TRect{0, 10, 10, 18}, TRect{0, 20, 10, 28}}, 2),
              (std::vector<bool>{true, true, true}));
}

TEST(GraphUtils, FitRectAspect)
{
    TRect r{0, 0, 200, 100};
    FitRectAspect(r, {0, 0, 10, 10}, 1); // square world: width shrinks
    EXPECT_EQ(r, (TRect{0, 0, 100, 100}));
    r = {0, 0, 200, 300};
    FitRectAspect(r, {0, 0, 10, 10}, 2); // height 2 x width: 400 > 300, so width shrinks to 150
    EXPECT_EQ(r, (TRect{0, 0, 150, 300}));
    r = {0, 0, 200, 300};
    FitRectAspect(r, {0, 0, 3, 1}, 1); // height trunc(200 / 3) = 66
    EXPECT_EQ(r, (TRect{0, 0, 200, 66}));
    r = {0, 0, 200, 300};
    FitRectAspect(r, {0, 0, 0, 1}, 1); // no world width: unchanged
    FitRectAspect(r, {0, 0, 1, 1}, 0);
    EXPECT_EQ(r, (TRect{0, 0, 200, 300}));
    // Margins wider than the plot leave no room to fit: a huge factor once
    // took the height out of the 32-bit range.
    r = {100, 0, 40, 300};
    FitRectAspect(r, {0, 0, 1, 1}, 1e29);
    EXPECT_EQ(r, (TRect{100, 0, 40, 300}));
}

TEST(GraphUtils, PointToSegmentDistance)
{
    struct Case
    {
        TPoint a, b, p;
        int32_t expected;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3},              // horizontal, within its x span
        {{0, 0}, {10, 0}, {5, 0}, 0},              // on it
        {{0, 0}, {10, 0}, {11, 0}, TooFarDistance}, // beyond its end
        {{0, 0}, {0, 10}, {-4, 5}, 4},             // vertical
        {{0, 0}, {10, 10}, {6, 4}, 1},             // foot (5, 5): sqrt(2) rounds to 1
        {{0, 0}, {10, 10}, {10, 0}, 7},            // sqrt(50) = 7.07
        {{0, 0}, {10, 10}, {11, 5}, TooFarDistance}, // outside the box
    };
    for (const Case &c : cases)
        EXPECT_EQ(PointToSegmentDistance(c.a, c.b, c.p), c.expected) << c.p.X << "," << c.p.Y;
}

TEST(GraphUtils, DarkerAndLighterColors)
{
    EXPECT_EQ(DarkerColor(RGBColor(100, 200, 50), 128), RGBColor(0, 72, 0));
    EXPECT_EQ(LighterColor(RGBColor(200, 100, 255), 64), RGBColor(255, 164, 255));
    EXPECT_EQ(DarkerColor(RGBColor(128, 129, 0), 128), RGBColor(0, 1, 0)); // amount < c only
    EXPECT_EQ(LighterColor(RGBColor(191, 192, 0), 64), RGBColor(255, 255, 64));
    // A system colour is resolved before it is changed.
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(face & clSystemColor, 0);
    EXPECT_EQ(DarkerColor(clBtnFace, 16), DarkerColor(face, 16));
}

TEST(GraphUtils, GradientBands)
{
    // 4 pixels wide, horizontal: four bands from the right edge leftwards.
    const auto bands = GradientBands({10, 0, 14, 5}, RGBColor(0, 0, 0), true, RGBColor(30, 60, 90));
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0].Rect, (TRect{13, 0, 14, 5}));
    EXPECT_EQ(bands[0].Color, RGBColor(0, 0, 0));
    EXPECT_EQ(bands[1].Color, RGBColor(10, 20, 30));
    EXPECT_EQ(bands[3].Rect, (TRect{10, 0, 11, 5}));
    EXPECT_EQ(bands[3].Color, RGBColor(30, 60, 90));

    // 512 rows: 256 bands of two rows each, first colour at the bottom.
    const auto tall = GradientBands({0, 0, 3, 512}, RGBColor(255, 0, 0), false, RGBColor(0, 0, 255));
    ASSERT_EQ(tall.size(), 256u);
    EXPECT_EQ(tall[0].Rect, (TRect{0, 510, 3, 512}));
    EXPECT_EQ(tall[255].Rect, (TRect{0, 0, 3, 2}));
    EXPECT_EQ(tall[255].Color, RGBColor(0, 0, 255));
    // MulDiv(128, -255, 255) = -128.
    EXPECT_EQ(tall[128].Color, RGBColor(127, 0, 128));

    // One band takes the first colour; an empty rectangle has none.
    const auto one = GradientBands({0, 0, 1, 9}, RGBColor(1, 2, 3), true, RGBColor(200, 200, 200));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Color, RGBColor(1, 2, 3));
    EXPECT_TRUE(GradientBands({5, 0, 5, 9}, 0, true, 0).empty());
    EXPECT_TRUE(GradientBands({5, 9, 6, 0}, 0, false, 0).empty());
}

TEST(GraphUtils, GradientFillPaints)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    canvas.SetBrush({clLime, bsClear});
    GradientFill(canvas, {0, 0, 10, 10}, RGBColor(255, 0, 0), true, RGBColor(0, 0, 255));
    canvas.EndPaint();
    EXPECT_EQ(image.pixelColor(9, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white)); // right edge excluded
    // The canvas's own brush is untouched.
    EXPECT_EQ(canvas.Brush(), (TCanvasBrush{clLime, bsClear}));

    // Every band is one solid fill; a vertical gradient starts at the bottom.
    TRecordingCanvas recording;
    GradientFill(recording, {0, 0, 5, 2}, RGBColor(10, 0, 0), false, RGBColor(20, 0, 0));
    EXPECT_EQ(recording.Calls(), (QStringList{"BrushColor 10", "FillRect 0,1,5,2", "BrushColor 20", "FillRect 0,0,5,1",
                                              "BrushColor 16777215"}));
}

TEST(GraphUtils, FetchStr)
{
    std::string_view rest = "  Arial, 10 ,B";
    EXPECT_EQ(FetchStr(rest), "Arial");
    EXPECT_EQ(FetchStr(rest), "10 ");
    EXPECT_EQ(FetchStr(rest), "B");
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(FetchStr(rest), "");
}

TEST(GraphUtils, CenterButtonsInPanel)
{
    QWidget panel;
    panel.resize(400, 40);
    QWidget a(&panel), b(&panel);
    a.resize(75, 25);
    b.resize(75, 25);
    QWidget *buttons[] = {&a, &b};
    CenterButtonsInPanel(&panel, buttons, 1);
    EXPECT_EQ(a.pos(), QPoint(63, 20 - 12));
    EXPECT_EQ(b.pos(), QPoint(263, 20 - 12));
}

TEST(GraphUtils, DoubleBeepAndRotatedFont)
{
    const int before = BeepCount();
    DoubleBeep();
    EXPECT_EQ(BeepCount(), before + 2);

    QFont font("Arial", 12);
    font.setBold(true);
    font.setItalic(true);
    const TRotatedFont rotated = CreateRotatedFont(font, 90);
    EXPECT_EQ(rotated.Escapement, 900);
    EXPECT_EQ(rotated.Orientation, 0);
    EXPECT_EQ(rotated.Font.weight(), QFont::Bold);
    EXPECT_TRUE(rotated.Font.italic());
    EXPECT_EQ(rotated.Font.family(), font.family());
}

TEST(GraphUtils, StretchBitmapToPrinter)
{
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    TPainterCanvas printer(&target);
    EXPECT_TRUE(StretchBitmapToPrinter(printer, {2, 2, 8, 8}, bitmap));
    EXPECT_FALSE(StretchBitmapToPrinter(printer, {2, 2, 8, 8}, QImage()));
    EXPECT_FALSE(StretchBitmapToPrinter(printer, {2, 2, 2, 8}, bitmap));
    printer.EndPaint();
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(1, 1), QColor(Qt::white));

    // Stretched in copy mode, whatever the pen mode.
    TRecordingCanvas recording;
    recording.SetPenMode(pmNotXor);
    EXPECT_TRUE(StretchBitmapToPrinter(recording, {0, 0, 4, 4}, bitmap));
    EXPECT_EQ(recording.Calls().last(), "StretchDraw 0,0,4,4 2,2");
}

TEST(GraphUtils, DrawingStateAndAbstractBase)
{
    EXPECT_FALSE(MetafileDrawing);
    EXPECT_FALSE(PreviewDrawing);
    EXPECT_EQ(MetafileCanvas, nullptr);
    SetPrinterColorCount(2);
    EXPECT_EQ(PrinterColorCount(), 2);
    EXPECT_EQ(DefaultPrinterCaps(0, 9999), 0);

    TGraphAbstract base;
    EXPECT_EQ(base.GetColor(), 0);
    EXPECT_FALSE(base.GetVisible());
    base.SetColor(clRed);
    base.SetVisible(true);
    EXPECT_EQ(base.GetColor(), clRed);
    EXPECT_TRUE(base.GetVisible());
}
