#pragma once

// The plotting library's shared helpers: drawing state, numbers and geometry,
// colours, number texts, the printer, and the base of axes and legends.

#include "platform/MulDiv.h"

#include "graph/GraphTypes.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

class QImage;
class QWidget;
class TCanvas;

// ---- Process-wide drawing state -------------------------------------------

// The graph is being drawn into the export metafile (set by the plot
// component around that one drawing).
extern bool MetafileDrawing;
// The canvas of the export metafile while MetafileDrawing is on, else none.
extern TCanvas *MetafileCanvas;
// The graph is being drawn for the print preview; drawing treats it like
// printing for colours.
extern bool PreviewDrawing;
// Whether a graph prints, and whether its clip is in force, are the graph's
// own (TGraph::Printing, TGraph::GetClipActive): two graphs never see each
// other's.

// The number of colours of the default printer, read on first use; 0 when it
// cannot be read.
int32_t PrinterColorCount();
// Replaces the value read from the printer: the printer in use (grayscale 2,
// else 256) while it prints; tests.
void SetPrinterColorCount(int32_t count);
// Printing (the caller's own state) on a device of one or two colours. A
// count of 0 (the printer's capabilities could not be read) counts as colour:
// a colour printer must not lose its colours because its driver did not
// answer.
bool MonochromePrinting(bool printing);

// ---- Numbers and geometry --------------------------------------------------

// Pixels: to nearest, ties to even. Values beyond the 32-bit range are held
// at its ends; NaN gives 0. Inline: a series rounds four times a segment.
inline int32_t RoundPixel(double x)
{
    if (!(x > -2147483648.5))
        return x != x ? 0 : std::numeric_limits<int32_t>::min();
    if (!(x < 2147483647.5))
        return std::numeric_limits<int32_t>::max();
    // Adding 2^52 leaves no fraction, so the sum is rounded by the
    // processor's own rule, to nearest with ties to even (the rounding mode
    // is never changed); the difference is exact.
    constexpr double Shift = 4503599627370496.0;
    const double r = x < 0 ? -((-x + Shift) - Shift) : (x + Shift) - Shift;
    return static_cast<int32_t>(r);
}


// base^exponent; see the source for the cases. A zero base with a negative
// exponent has no value: the result is +infinity, which callers check with
// std::isfinite.
long double RealPower(long double base, long double exponent);
long double Log10(long double x);
// The angle of the point (x, y). The engine has an ArcTan2 of its own with
// the arguments the other way round, hence the namespace.
namespace GraphUtils {
long double ArcTan2(long double x, long double y);
}
// Whole numbers at or below / at or above x, from the truncated value.
double Floor(double x);
double Ceil(double x);

double ArrayMax(const double *values, int highIndex);
double ArrayMin(const double *values, int highIndex);

void SwapReals(double &a, double &b);
void SwapIntegers(int32_t &a, int32_t &b);

void SetRealRect(TRealRect &r, double x1, double y1, double x2, double y2);
void SetRealPoint(TRealPoint &p, double x, double y);
bool InsideRect(const TRect &r, const TPoint &p);
bool InsideRealRect(const TRealRect &r, const TRealPoint &p);
// All four edges of a lie within b, edges included.
bool RectInside(const TRect &a, const TRect &b);
// A level of a row spaced `step` apart that misses 0 by no more than
// step * 1E-9 (the residue of lower + i * step) is 0.
double LevelOrZero(double level, double step);
// Which of a row of labels to write, given their boxes (right and bottom
// edges outside) in the order they stand: the first and the last, each other
// one only when it keeps `gap` pixels from the last one written and from the
// row's last, so no two written labels run together; when even the last
// runs into the first, the first alone.
std::vector<bool> LabelsClearOfNeighbours(const std::vector<TRect> &boxes, int32_t gap);
bool PointAbove(const TRect &r, const TPoint &p);
bool PointBelow(const TRect &r, const TPoint &p);
bool PointLeftOf(const TRect &r, const TPoint &p);
bool PointRightOf(const TRect &r, const TPoint &p);
void OffsetRect(TRect &r, int32_t dx, int32_t dy);
void OffsetRealRect(TRealRect &w, double dx, double dy);
void InflateRect(TRect &r, int32_t dx, int32_t dy);
// Shrinks r from its right or bottom so that width : height equals
// |w.X2 - w.X1| : factor * |w.Y2 - w.Y1|.
void FitRectAspect(TRect &r, const TRealRect &w, double factor);

constexpr int32_t TooFarDistance = 2147483647;
// Pixel distance from p to the segment p1-p2, TooFarDistance for too far.
int32_t PointToSegmentDistance(const TPoint &p1, const TPoint &p2, const TPoint &p);

// ---- Colours and gradient --------------------------------------------------

TColor DarkerColor(TColor color, int amount);
TColor LighterColor(TColor color, int amount);

struct TGradientBand
{
    TRect Rect;
    TColor Color = 0;
};
// The bands of a gradient over r: up to 256, the first colour at the right
// or bottom edge.
std::vector<TGradientBand> GradientBands(const TRect &r, TColor first, bool horizontal, TColor second);
// Fills each band with a solid brush of its colour; the canvas brush is kept.
void GradientFill(TCanvas &canvas, const TRect &r, TColor first, bool horizontal, TColor second);

// ---- Text --------------------------------------------------------------------

void CleanNumberText(QString &text, int mode);
void FloatToLabelText(int digits, int mode, QString &text, double x);
void FormatFloatText(int width, int mode, QString &text, double x);
void FloatToDigitsText(int digits, QString &text, double x);
// Skips blanks, returns the text up to the next comma and moves `rest` behind
// that comma (to the end when there is none).
std::string_view FetchStr(std::string_view &rest);

// A font turned by `Escapement` tenths of a degree.
struct TRotatedFont
{
    QFont Font;
    int Escapement = 0;
    int Orientation = 0;
};
TRotatedFont CreateRotatedFont(const QFont &font, int angle);

// ---- Printer and windows -----------------------------------------------------

// Device capabilities asked of the default printer (the platform's index
// numbers: NUMCOLORS 24, HORZRES 8, VERTRES 10, LOGPIXELSX 88, LOGPIXELSY 90,
// HORZSIZE 4, VERTSIZE 6, PHYSICALWIDTH 110, PHYSICALHEIGHT 111,
// PHYSICALOFFSETX 112, PHYSICALOFFSETY 113); 0 for any other or on failure.
// The printer index is not used.
enum : int32_t {
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    NUMCOLORS = 24,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};
int32_t DefaultPrinterCaps(int32_t printerIndex, int32_t capability);

// Draws the bitmap with 4 bytes per pixel stretched into r on the printer's
// canvas in copy mode; false when the bitmap is empty or nothing was drawn.
bool StretchBitmapToPrinter(TCanvas &printer, const TRect &r, const QImage &bitmap);

void CenterButtonsInPanel(QWidget *panel, QWidget *const *buttons, int highIndex);

// The standard beep, then the question beep (one sound on this platform).
void DoubleBeep();

// ---- Base of axes, legend entries and the frame ------------------------------

class TGraphAbstract
{
public:
    TGraphAbstract() = default;
    virtual ~TGraphAbstract() = default;
    virtual void SetColor(TColor value);
    virtual void SetVisible(bool value);
    virtual bool GetVisible();
    virtual TColor GetColor();
    virtual void Draw();

protected:
    TColor FColor = 0;
    bool FVisible = false;
};

// ---- Pen, brush and clip of a graph's canvas --------------------------------

class TGraph;
enum TBrushStyle : uint8_t;

// Straight onto the graph's canvas, without the monochrome-printer rule of
// the canvas wrappers.
void SetPenWidth(TGraph &graph, int32_t width);
void SetPenColor(TGraph &graph, TColor color);
void SetBrushStyle(TGraph &graph, TBrushStyle style);
void SetBrushColor(TGraph &graph, TColor color);
// Unless a graph clip is in force: the canvas clip is narrowed to the plot
// area less one pixel on every side (reaching the 3D depth further up and
// right), which the graph keeps as its ClipRect.
void ClipToPlotArea(TGraph &graph);
// Unless a graph clip is in force: the canvas clip is narrowed to everything
// above the plot area's bottom edge.
void ClipAbovePlotBottom(TGraph &graph);
// Removes the graph clip, when one is in force.
void ClipOff(TGraph &graph);
// n pixels as a horizontal world distance on the current layer's x axis.
double PixelsToWorldX(const TGraph &graph, double n);
