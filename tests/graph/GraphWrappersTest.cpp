// The canvas writers through the recording canvas: which canvas they pick, what they set, the monochrome rule.
#include "graph/GraphUtils.h"
#include "graph/GraphWrappers.h"
#include "platform/RecordingCanvas.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Three recording canvases stand for the image, the metafile and the printer. TearDown restores
// the globals the tests set (MetafileCanvas, MetafileDrawing and the printer colour count), so one
// test's settings do not carry into the next.
class GraphWrappers : public ::testing::Test
{
protected:
    void SetUp() override { savedColors_ = PrinterColorCount(); }
    void TearDown() override
    {
        // MetafileCanvas may point at a fixture member, so it is cleared before that member is
        // destroyed.
        MetafileCanvas = nullptr;
        MetafileDrawing = false;
        SetPrinterColorCount(savedColors_);
    }

    TRecordingCanvas image;
    TRecordingCanvas metafile;
    TRecordingCanvas printer;

private:
    int32_t savedColors_ = 0;
};

} // namespace

TEST_F(GraphWrappers, PenResetsAndDrawsOnTheImage)
{
    image.SetPen({clRed, psDash, 3, pmNotXor});
    // Clearing the calls leaves only what the writer's constructor writes.
    image.ClearCalls();
    // A null printing canvas means the writer draws on the image. The constructor resets colour,
    // style, width and mode even though the image was set otherwise.
    TWPen pen(&image, nullptr);
    EXPECT_EQ(image.Calls(), (QStringList{"PenColor 0", "PenStyle 0", "PenWidth 1", "PenMode 4"}));
    image.ClearCalls();
    pen.SetColor(clBlue);
    pen.SetBrush(clLime);
    pen.SetStyle(psDot);
    pen.SetWidth(2);
    pen.MoveTo(1, 2);
    pen.LineTo(3, 4);
    EXPECT_EQ(image.Calls(), (QStringList{"PenColor 16711680", "BrushColor 65280", "PenStyle 2", "PenWidth 2",
                                          "MoveTo 1,2", "LineTo 3,4"}));
}

// The printer wins whenever printing. Otherwise the metafile is used when MetafileDrawing is set
// and MetafileCanvas exists, and in every other case the image.
TEST_F(GraphWrappers, PrinterThenMetafileThenImage)
{
    struct Case
    {
        bool printing;
        bool metafileDrawing;
        bool metafileExists;
        TCanvas *expected;
    };
    const Case cases[] = {
        {false, false, true, &image},
        {false, true, true, &metafile},   // the metafile even though the image exists
        {false, true, false, &image},     // no metafile canvas to draw on
        {true, true, true, &printer},
        {true, false, false, &printer},
    };
    for (const Case &c : cases) {
        TCanvas *printing = c.printing ? &printer : nullptr;
        MetafileDrawing = c.metafileDrawing;
        MetafileCanvas = c.metafileExists ? &metafile : nullptr;
        // Text and brush writers pick their canvas by the same rule.
        TWText text(&image, printing, QStringLiteral("Arial"));
        EXPECT_EQ(&text.Canvas(), c.expected) << c.printing << c.metafileDrawing << c.metafileExists;
        TWBrush brush(&image, printing);
        EXPECT_EQ(&brush.Canvas(), c.expected);
    }
}

TEST_F(GraphWrappers, MonochromePrintingKeepsColours)
{
    // Printing with one or two colours changes none; an unreadable count (0)
    // counts as colour, and so does not printing at all.
    struct Case
    {
        bool printing;
        int32_t colors;
        bool monochrome;
    };
    for (const Case c : {Case{true, 2, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 256, false},
                         Case{false, 2, false}}) {
        TCanvas *printing = c.printing ? &printer : nullptr;
        // The writers read the count set here through MonochromePrinting.
        SetPrinterColorCount(c.colors);
        EXPECT_EQ(MonochromePrinting(c.printing), c.monochrome) << c.printing << " " << c.colors;
        // The canvas the writers land on: the printer when printing, otherwise the image.
        TRecordingCanvas &canvas = c.printing ? printer : image;
        canvas.SetFontColor(clGreen);
        {
            TWText text(&image, printing, QStringLiteral("Arial"));
            text.SetColor(clRed);
            text.SetBrush(clYellow);
            TWBrush brush(&image, printing);
            brush.SetColor(clBlue);
            TWPen pen(&image, printing);
            pen.SetColor(clFuchsia);
            // When monochrome, the setters' colours are ignored: the pen is black, the brush
            // white, and the font keeps the green preset on the canvas.
            if (c.monochrome) {
                EXPECT_EQ(canvas.Pen().Color, clBlack);
                EXPECT_EQ(canvas.Font().Color, clGreen);
                EXPECT_EQ(canvas.Brush().Color, clWhite);
            } else {
                EXPECT_EQ(canvas.Pen().Color, clFuchsia);
                EXPECT_EQ(canvas.Font().Color, clRed);
                EXPECT_EQ(canvas.Brush().Color, clBlue);
            }
        }
        // The printer canvas is shared by several cases, so its brush is reset before the next
        // one.
        canvas.SetBrush({});
    }
}

TEST_F(GraphWrappers, BrushIsSolidWhileItLives)
{
    image.SetBrushStyle(bsClear);
    image.ClearCalls();
    {
        TWBrush brush(&image, nullptr);
        EXPECT_EQ(image.Brush().Style, bsSolid);
        brush.SetColor(clAqua);
        brush.Rectangle({1, 2, 3, 4});
    }
    // The recorded calls show the style set to solid on creation, the colour and the rectangle,
    // then the earlier clear style put back when the brush writer is destroyed.
    EXPECT_EQ(image.Calls(), (QStringList{"BrushStyle 0", "BrushColor 16776960", "Rectangle 1,2,3,4", "BrushStyle 1"}));
    // The brush writer leaves the pen alone.
    EXPECT_EQ(image.Pen(), TCanvasPen{});
}

// The text writer sets baseline-left alignment and the font name on creation. It keeps its own
// size and applies it again before measuring or writing.
TEST_F(GraphWrappers, TextWritesAndMeasuresInItsStoredSize)
{
    TWText text(&image, nullptr, QStringLiteral("Times New Roman"));
    EXPECT_EQ(image.TextAlign(), TA_BASELINE | TA_LEFT);
    EXPECT_EQ(image.Font().Name, QStringLiteral("Times New Roman"));
    text.SetSize(12);
    const int32_t width12 = image.TextWidth(QStringLiteral("Label"));
    image.SetFontSize(30); // a caller measured something else meanwhile
    image.SetTextAlign(TA_RIGHT | TA_TOP);
    image.ClearCalls();
    // The width at the stored size 12 comes back even though the canvas was set to 30 in between.
    EXPECT_EQ(text.TextWidth(QStringLiteral("Label")), width12);
    text.TextOut(10, 20, QStringLiteral("Label"));
    EXPECT_EQ(image.Calls(), (QStringList{"FontSize 12", "TextOut 10,20 Label"}));
    EXPECT_EQ(image.TextAlign(), TA_RIGHT | TA_TOP); // writers never change the alignment after creation
    image.SetFontSize(30);
    // TextHeight measures in the canvas's current font, not in the stored size.
    EXPECT_EQ(text.TextHeight(QStringLiteral("x")), image.TextHeight(QString())); // in the current font
    text.SetStyle(TFontStyles{fsBold, fsItalic});
    text.SetFontName(QStringLiteral("Arial"));
    EXPECT_TRUE(image.Font().Style.contains(fsItalic));
    EXPECT_EQ(image.Font().Name, QStringLiteral("Arial"));
}

TEST_F(GraphWrappers, RotatedTextTurnsACopyOfTheFont)
{
    image.SetFont({QStringLiteral("Arial"), 9, {fsBold}, clNavy, fpDefault, 0});
    TWRText text(&image, nullptr, QStringLiteral("Arial"));
    text.SetSize(14);
    image.SetFontSize(20);
    image.ClearCalls();
    // Empty text writes nothing at all, so no font call is recorded either.
    text.TextOut(5, 6, QString()); // nothing, not even a font
    EXPECT_TRUE(image.Calls().isEmpty());

    text.SetAngle(90);
    text.TextOut(50, 60, QStringLiteral("Up"));
    // The angle is written as its escapement, 90 times ten, and set back to 0 right after the
    // text.
    EXPECT_EQ(image.Calls(), (QStringList{"FontSize 14", "FontEscapement 900", "TextOut 50,60 Up", "FontEscapement 0"}));
    // Only the size changed on the canvas's font; its other attributes are kept and the escapement
    // is back at 0.
    EXPECT_EQ(image.Font(), (TCanvasFont{QStringLiteral("Arial"), 14, {fsBold}, clNavy, fpDefault, 0}));

    image.ClearCalls();
    text.SetAngle(0);
    text.TextOut(1, 2, QStringLiteral("Flat"));
    // At angle 0 only the text is written.
    EXPECT_EQ(image.Calls(), (QStringList{"TextOut 1,2 Flat"}));
}
