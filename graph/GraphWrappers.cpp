// The canvas writers: canvas choice, the monochrome-printer rule and rotated text.
#include "graph/GraphWrappers.h"

#include "graph/GraphUtils.h"

TCanvas *TWPen::OutputCanvas(TCanvas *imageCanvas, TCanvas *printerCanvas)
{
    // A printer canvas wins even while a metafile is being drawn.
    if (printerCanvas)
        return printerCanvas;
    if (MetafileDrawing && MetafileCanvas)
        return MetafileCanvas;
    return imageCanvas;
}

// FPrinting comes from the printer canvas alone, so colours are never held back on the metafile or
// image canvas.
TWPen::TWPen(TCanvas *imageCanvas, TCanvas *printerCanvas, NoReset)
    : FCanvas(OutputCanvas(imageCanvas, printerCanvas)), FPrinting(printerCanvas != nullptr)
{
}

TWPen::TWPen(TCanvas *imageCanvas, TCanvas *printerCanvas) : TWPen(imageCanvas, printerCanvas, NoReset{})
{
    // Only the pen is reset here. TWBrush comes in through the NoReset constructor and so leaves
    // the pen as the canvas had it.
    TWPen::Reset();
}

TWPen::~TWPen() = default;

void TWPen::Reset()
{
    FCanvas->SetPen({clBlack, psSolid, 1, pmCopy});
}

void TWPen::SetColor(TColor color)
{
    // When colours are held back, the pen keeps the colour it has, black after Reset.
    if (!MonochromePrinting(FPrinting))
        FCanvas->SetPenColor(color);
}

void TWPen::SetBrush(TColor color)
{
    // When colours are held back, the brush keeps both its colour and its style.
    if (!MonochromePrinting(FPrinting))
        FCanvas->SetBrush({color, bsSolid});
}

void TWPen::SetStyle(TPenStyle style)
{
    FCanvas->SetPenStyle(style);
}

void TWPen::SetWidth(int32_t width)
{
    FCanvas->SetPenWidth(width);
}

void TWPen::MoveTo(int32_t x, int32_t y)
{
    FCanvas->MoveTo(x, y);
}

void TWPen::LineTo(int32_t x, int32_t y)
{
    FCanvas->LineTo(x, y);
}

// ---- TWBrush ---------------------------------------------------------------

TWBrush::TWBrush(TCanvas *imageCanvas, TCanvas *printerCanvas) : TWPen(imageCanvas, printerCanvas, NoReset{})
{
    TWBrush::Reset();
}

TWBrush::~TWBrush()
{
    // A clear brush keeps later shapes drawn on the same canvas from being filled.
    FCanvas->SetBrushStyle(bsClear);
}

void TWBrush::SetColor(TColor color)
{
    if (!MonochromePrinting(FPrinting))
        FCanvas->SetBrushColor(color);
}

void TWBrush::Reset()
{
    // Only the style is set; the brush colour stays as the canvas had it until SetColor.
    FCanvas->SetBrushStyle(bsSolid);
}

void TWBrush::Rectangle(const TRect &r)
{
    FCanvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// ---- TWText ----------------------------------------------------------------

TWText::TWText(TCanvas *imageCanvas, TCanvas *printerCanvas, const QString &fontName)
    : TWPen(imageCanvas, printerCanvas)
{
    // The pen was already reset by the TWPen constructor.
    FCanvas->SetTextAlign(TA_BASELINE | TA_LEFT);
    FCanvas->SetFontName(fontName);
}

void TWText::SetColor(TColor color)
{
    if (!MonochromePrinting(FPrinting))
        FCanvas->SetFontColor(color);
}

void TWText::SetFontName(const QString &name)
{
    FCanvas->SetFontName(name);
}

void TWText::SetStyle(TFontStyles style)
{
    FCanvas->SetFontStyle(style);
}

void TWText::SetSize(int32_t size)
{
    FCanvas->SetFontSize(size);
    // Stored so that TextOut and TextWidth can restore the size when something else changed the
    // canvas font in between; 0 means it was never set.
    FSize = size;
}

// A writer whose size was never set writes in the canvas's size.
void TWText::ApplyStoredSize()
{
    if (FSize > 0)
        FCanvas->SetFontSize(FSize);
}

void TWText::TextOut(int32_t x, int32_t y, const QString &text)
{
    ApplyStoredSize();
    FCanvas->TextOut(x, y, text);
}

int32_t TWText::TextHeight(const QString &text) const
{
    return FCanvas->TextHeight(text);
}

int32_t TWText::TextWidth(const QString &text)
{
    ApplyStoredSize();
    return FCanvas->TextWidth(text);
}

// ---- TWRText ---------------------------------------------------------------

TWRText::TWRText(TCanvas *imageCanvas, TCanvas *printerCanvas, const QString &fontName)
    : TWText(imageCanvas, printerCanvas, fontName)
{
}

void TWRText::TextOut(int32_t x, int32_t y, const QString &text)
{
    if (text.isEmpty())
        return;
    // Applied first so that the rotated copy is made in the stored size.
    ApplyStoredSize();
    if (Angle == 0) {
        TWText::TextOut(x, y, text);
        return;
    }
    const TCanvasFont previous = FCanvas->Font();
    const TRotatedFont rotated = CreateRotatedFont(previous.ToQFont(), Angle);
    // The converted font takes the canvas font's colour, and its pitch when the conversion leaves
    // the pitch at default; the escapement carries the angle.
    TCanvasFont font = TCanvasFont::FromQFont(rotated.Font);
    font.Color = previous.Color;
    if (font.Pitch == fpDefault)
        font.Pitch = previous.Pitch;
    font.Escapement = rotated.Escapement;
    FCanvas->SetFont(font);
    FCanvas->TextOut(x, y, text);
    // The unrotated font goes back so that later writers on the canvas are not turned.
    FCanvas->SetFont(previous);
}
