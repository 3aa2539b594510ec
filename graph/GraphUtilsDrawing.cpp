// The plotting library's colours, gradients, rotated fonts and printer helpers.
#include "graph/GraphUtils.h"

#include "platform/Beep.h"
#include "platform/Canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Empty until PrinterColorCount first reads the printer or SetPrinterColorCount sets it; once it
// holds a value, the printer is not asked again.
std::optional<int32_t> printerColorCountOverride;

// Subtracts amount from component c, down to 0: amount 40 takes 100 to 60 and takes 30 to 0. A
// negative amount raises c, held at 255.
int darker(int c, int amount)
{
    return amount < c ? std::min(c - amount, 255) : 0;
}

// Adds amount and holds the sum in 0..255: 200 + 80 gives 255, and a negative amount can take the
// component down to 0.
int lighter(int c, int amount)
{
    const int v = c + amount;
    return v >= 256 ? 255 : std::max(v, 0);
}

// Runs linearly from first at band 0 to second at the last band, with MulDiv scaling the
// difference. With first 0, second 255 and 256 bands, band 128 gives MulDiv(128, 255, 255) = 128.
// A single band keeps first.
int componentStep(int first, int second, int band, int bands)
{
    if (bands <= 1)
        return first;
    return first + MulDiv(band, second - first, bands - 1);
}

} // namespace

// Works on the colour's RGB value, darkening each component on its own by the same amount.
TColor DarkerColor(TColor color, int amount)
{
    const TColor c = ColorToRGB(color);
    return RGBColor(darker(GetRValue(c), amount), darker(GetGValue(c), amount), darker(GetBValue(c), amount));
}

TColor LighterColor(TColor color, int amount)
{
    const TColor c = ColorToRGB(color);
    return RGBColor(lighter(GetRValue(c), amount), lighter(GetGValue(c), amount), lighter(GetBValue(c), amount));
}

std::vector<TGradientBand> GradientBands(const TRect &r, TColor first, bool horizontal, TColor second)
{
    std::vector<TGradientBand> bands;
    // n is the extent along the gradient and count caps the bands at 256. A 1000-pixel width gives
    // 256 bands of about 4 pixels each, and a 100-pixel width gives 100 one-pixel bands. A zero or
    // negative extent gives no bands.
    const int32_t n = horizontal ? r.Right - r.Left : r.Bottom - r.Top;
    const int32_t count = std::min<int32_t>(n, 256);
    if (count <= 0)
        return bands;
    const TColor a = ColorToRGB(first);
    const TColor b = ColorToRGB(second);
    bands.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TGradientBand band;
        band.Color = RGBColor(componentStep(GetRValue(a), GetRValue(b), i, count),
                              componentStep(GetGValue(a), GetGValue(b), i, count),
                              componentStep(GetBValue(a), GetBValue(b), i, count));
        band.Rect = r;
        if (horizontal) {
            // Band i spans from MulDiv(i, n, count) to MulDiv(i + 1, n, count) pixels in from the
            // far edge. Neighbouring bands therefore share an edge, and together they cover
            // exactly n pixels.
            band.Rect.Left = r.Right - MulDiv(i + 1, n, count);
            band.Rect.Right = r.Right - MulDiv(i, n, count);
        } else {
            band.Rect.Top = r.Bottom - MulDiv(i + 1, n, count);
            band.Rect.Bottom = r.Bottom - MulDiv(i, n, count);
        }
        bands.push_back(band);
    }
    return bands;
}

void GradientFill(TCanvas &canvas, const TRect &r, TColor first, bool horizontal, TColor second)
{
    const TCanvasBrush brush = canvas.Brush();
    for (const TGradientBand &band : GradientBands(r, first, horizontal, second)) {
        canvas.SetBrush({band.Color, bsSolid});
        canvas.FillRect(band.Rect.Left, band.Rect.Top, band.Rect.Right, band.Rect.Bottom);
    }
    canvas.SetBrush(brush);
}

TRotatedFont CreateRotatedFont(const QFont &font, int angle)
{
    TRotatedFont rotated;
    // Builds a new font from the family and copies only size, boldness, italic, underline,
    // strike-out and fixed pitch. A pixel size wins over a point size, and any weight other than
    // bold becomes Normal.
    QFont f(font.family());
    if (font.pixelSize() > 0)
        f.setPixelSize(font.pixelSize());
    else
        f.setPointSizeF(font.pointSizeF());
    f.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic());
    f.setUnderline(font.underline());
    f.setStrikeOut(font.strikeOut());
    f.setFixedPitch(font.fixedPitch());
    rotated.Font = f;
    // Tenths of a degree: angle 90 gives 900.
    rotated.Escapement = angle * 10;
    rotated.Orientation = 0;
    return rotated;
}

// Without an installed printer the program prints to a PDF file, which shows
// colours; so the default "printer" is then a colour device.
int32_t DefaultPrinterCaps(int32_t /*printerIndex*/, int32_t capability)
{
    // Without an application object, no printer is asked and every capability is 0.
    if (!QGuiApplication::instance())
        return 0;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (capability == NUMCOLORS) {
        // With no default printer, the count is 256. A printer listing colour also gives 256, one
        // listing only other modes gives 2, and one listing no modes gives 0.
        if (info.isNull())
            return 256;
        const auto modes = info.supportedColorModes();
        if (modes.contains(QPrinter::Color))
            return 256;
        return modes.isEmpty() ? 0 : 2;
    }
    // The remaining capabilities come from a high-resolution printer, and an invalid one gives 0.
    // Physical size and offsets are the page layout's full and paintable rectangles, in pixels at
    // the printer's resolution.
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid())
        return 0;
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    switch (capability) {
    case HORZRES: return printer.width();
    case VERTRES: return printer.height();
    case HORZSIZE: return printer.widthMM();
    case VERTSIZE: return printer.heightMM();
    case LOGPIXELSX: return printer.logicalDpiX();
    case LOGPIXELSY: return printer.logicalDpiY();
    case PHYSICALWIDTH: return layout.fullRectPixels(dpi).width();
    case PHYSICALHEIGHT: return layout.fullRectPixels(dpi).height();
    case PHYSICALOFFSETX: return layout.paintRectPixels(dpi).left();
    case PHYSICALOFFSETY: return layout.paintRectPixels(dpi).top();
    default: return 0;
    }
}

int32_t PrinterColorCount()
{
    if (!printerColorCountOverride)
        printerColorCountOverride = DefaultPrinterCaps(0, NUMCOLORS);
    return *printerColorCountOverride;
}

void SetPrinterColorCount(int32_t count)
{
    printerColorCountOverride = count;
}

bool MonochromePrinting(bool printing)
{
    const int32_t colors = PrinterColorCount();
    return printing && colors >= 1 && colors <= 2;
}

bool StretchBitmapToPrinter(TCanvas &printer, const TRect &r, const QImage &bitmap)
{
    if (bitmap.isNull() || r.Right <= r.Left || r.Bottom <= r.Top)
        return false;
    // A bitmap that cannot be converted to 32-bit RGB also gives false.
    const QImage bits = bitmap.convertToFormat(QImage::Format_RGB32);
    if (bits.isNull())
        return false;
    printer.StretchDraw(r.Left, r.Top, r.Right, r.Bottom, bits);
    return true;
}

void CenterButtonsInPanel(QWidget *panel, QWidget *const *buttons, int highIndex)
{
    if (!panel || !buttons || highIndex < 0)
        return;
    const int n = highIndex + 1;
    for (int i = 0; i < n; ++i) {
        QWidget *button = buttons[i];
        if (!button)
            continue;
        // Splits the panel width into n equal slots and centres button i in slot i. With a
        // 300-pixel panel and 3 buttons, the slot centres are 50, 150 and 250, so a 60-pixel
        // button 1 goes to 120. Null entries are skipped but keep their slot.
        const int left = (panel->width() / (2 * n)) * (2 * i + 1) - button->width() / 2;
        const int top = panel->height() / 2 - button->height() / 2;
        button->move(left, top);
    }
}

void DoubleBeep()
{
    // Two plain beeps stand for the standard beep and the question beep.
    Beep();
    Beep();
}
