// GraphClasses (legends): the entries of the series legend and their samples.
#include "graph/GraphLegends.h"

#include "graph/Graph.h"
#include "graph/GraphSeries.h"
#include "platform/Canvas.h"

#include <QPoint>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The width of this dash string sets aside the sample area to the left of an entry's text.
// EntryWidth adds it, PaintEntry shifts the text by it, and DrawSample scales its shapes from it.
const QString SampleDashes = QStringLiteral("-----------");

} // namespace

TLegend::TLegend(TGraph *graph, const QString &text)
    : Text(text), Graph(graph), Marker(std::make_unique<TMarker>(graph, nullptr, 0, 4, clBlack))
{
    FVisible = true;
}

TLegend::~TLegend() = default;

bool TLegend::GetVisible()
{
    // An entry tied to a series shows only while both the series and the entry itself are visible.
    if (Series)
        return Series->GetVisible() && FVisible;
    return FVisible;
}

TAbstractLegend *TLegend::box() const
{
    return Graph ? Graph->Legend.get() : nullptr;
}

// This applies the legend box's font to the canvas. It returns false when there is no graph,
// canvas or box, and callers then skip measuring or drawing.
bool TLegend::useBoxFont()
{
    if (!Graph || !Graph->GetCanvas() || !box())
        return false;
    Graph->GetCanvas()->SetFont(box()->Font);
    return true;
}

int32_t TLegend::shadowShift() const
{
    const TAbstractLegend *b = box();
    // Only a right-hand legend with a shadow moves its entries. The shadow thickness is scaled by
    // TextUnit and subtracted from every x position.
    if (b && b->Style == lsRight && b->ShadowVisible)
        return b->ShadowThickness * Graph->TextUnit;
    return 0;
}

int32_t TLegend::EntryWidth()
{
    // A hidden series or a missing canvas gives a width of 0.
    if ((Series && !Series->GetVisible()) || !useBoxFont())
        return 0;
    return Graph->GetCanvas()->TextWidth(Text) + Graph->GetCanvas()->TextWidth(SampleDashes);
}

int32_t TLegend::EntryHeight()
{
    if ((Series && !Series->GetVisible()) || !Graph || !Graph->GetCanvas() || !box())
        return 0;
    TCanvas &canvas = *Graph->GetCanvas();
    // Only the font name and size are set here, not the whole box font.
    canvas.SetFontName(box()->Font.Name);
    canvas.SetFontSize(box()->Font.Size);
    return canvas.TextHeight(QStringLiteral("()"));
}

int32_t TLegend::OutputLineWidth()
{
    // When printing, LineWidth is used as a font size and the width of "a" at that size becomes
    // the pen width, so lines scale with the printer. Otherwise LineWidth is used as it is.
    TCanvas *printer = Graph ? Graph->GetPrinterCanvas() : nullptr;
    if (!printer)
        return LineWidth;
    printer->SetFontSize(LineWidth);
    return printer->TextWidth(QStringLiteral("a"));
}

void TLegend::SetPosition(int32_t x, int32_t y)
{
    X = x;
    Y = y;
}

void TLegend::DrawSample()
{
}

void TLegend::PaintEntry()
{
    if (!GetVisible() || !Graph || !Graph->GetCanvas())
        return;
    DrawSample();
    if (!useBoxFont())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    canvas.SetBrushStyle(bsClear);
    const int32_t height = EntryHeight();
    // The box font is applied again because EntryHeight set only its name and size, and the text
    // below must use the whole font.
    useBoxFont();
    canvas.TextOut(X + canvas.TextWidth(SampleDashes) - shadowShift(), Y + height / 8, Text);
}

// ---- TLineLegend -------------------------------------------------------------------

TLineLegend::TLineLegend(TGraph *graph) : TLegend(graph, QString())
{
    LineWidth = 1;
}

// The sample's sizes follow the font: sw is the dash width and r is 0.65 of the text height. For
// h=16, r is RoundPixel(10.4).
void TLineLegend::DrawSample()
{
    if (!useBoxFont())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    TAbstractLegend &legend = *box();
    const int32_t sw = canvas.TextWidth(SampleDashes);
    const int32_t h = canvas.TextHeight(QStringLiteral("()"));
    const int32_t r = RoundPixel(0.65 * h);
    const TColor color = GetColor();
    canvas.SetPenStyle(PenStyle);
    canvas.SetPenColor(color);
    canvas.SetPenWidth(OutputLineWidth());
    const int32_t x0 = X - shadowShift();
    const bool rowStyle = legend.Style == lsBottom || legend.Style == lsTop || legend.Style == lsInside;
    // In row layouts the sample is centred on the legend's line height. In side layouts it sits at
    // Y + (r/3)*2, which is 6 for r=10.
    const int32_t yc = rowStyle ? Y + legend.LineHeight() / 2 : Y + (r / 3) * 2;
    useBoxFont();
    const bool hasMarker = Marker && Marker->Style != 0;
    auto line = [&canvas](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    const int32_t k0 = Graph->View3D != 0;
    // The 3D depth is a quarter of the width times √2. A 10-pixel-wide bar gets RoundPixel(3.54).
    auto depth = [](int32_t left, int32_t right) { return RoundPixel((right - left) * std::numbers::sqrt2 / 4); };
    switch (SampleStyle) {
    case ssLine:
    case ssLineAndPoint:
        line(x0 + sw / 4, yc, x0 + 3 * sw / 4, yc);
        break;
    case ssPiecewiseConstant:
        canvas.MoveTo(x0 + 4 * sw / 16, yc + r);
        canvas.LineTo(x0 + 4 * sw / 16, yc + r / 2);
        canvas.LineTo(x0 + 4 * sw / 8, yc + r / 2);
        canvas.LineTo(x0 + 4 * sw / 8, yc);
        canvas.LineTo(x0 + 3 * sw / 4, yc);
        break;
    case ssVolume: {
        canvas.SetPenWidth(2);
        line(x0 + (sw / 16) * 2, yc - r / 2, x0 + (sw / 16) * 2, yc + r / 2);
        line(x0 + (sw / 16) * 6, yc - r / 3, x0 + (sw / 16) * 6, yc + r / 2);
        line(x0 + (sw / 16) * 10, yc - r / 4, x0 + (sw / 16) * 10, yc + r / 2);
        const auto *series = dynamic_cast<TSeries *>(Series);
        // The fourth volume bar becomes the marker only when there is a marker and a series, and
        // the series is a TSeries showing its markers. With no marker or no series a plain bar is
        // drawn; otherwise nothing is drawn there.
        if (!hasMarker || !Series)
            line(x0 + (sw / 16) * 14, yc - r / 5, x0 + (sw / 16) * 14, yc + r / 2);
        else if (series && series->MarkersVisible)
            Marker->DrawAtPixel(x0 + (sw / 16) * 14, yc, Marker->Size + 1);
        break;
    }
    case ssBar:
    case ssZOrderBar: {
        // l is half the bar's width: for r=10, l=5, so the bar spans 10 pixels from yc-5 to yc+7.
        // The side and top faces are darkened by 64 and 20, and the outline by 128.
        const int32_t l = (r * 2) / 4;
        const int32_t left = x0 + sw / 2 - l, top = yc - l, right = x0 + sw / 2 + l, bottom = yc + 3 * r / 4;
        canvas.SetBrush(TCanvasBrush{color, bsSolid});
        canvas.SetPenColor(DarkerColor(color, 128));
        canvas.Rectangle(left, top, right, bottom);
        if (k0) {
            const int32_t k = depth(left, right);
            canvas.SetBrushColor(DarkerColor(color, 64));
            const std::array<QPoint, 5> side = {QPoint(right, bottom - 1), QPoint(right, top),
                                                QPoint(right + k, top - k + 1), QPoint(right + k, bottom - k),
                                                QPoint(right, bottom - 1)};
            canvas.Polygon(side);
            canvas.SetBrushColor(DarkerColor(color, 20));
            const std::array<QPoint, 4> upper = {QPoint(left, top - 1), QPoint(left + k, top - k + 1),
                                                 QPoint(right + k, top - k + 1), QPoint(right, top - 1)};
            canvas.Polygon(upper);
        }
        break;
    }
    case ssArea: {
        const int32_t l = (r * 2) / 4;
        // The wedge rises from the top-left corner to the middle of the right edge, and the 3D
        // faces follow that slanted top.
        const int32_t left = x0 + sw / 2 - l, top = yc - 3 * r / 4, right = x0 + sw / 2 + l, bottom = yc + 3 * r / 4;
        const int32_t middle = (top + bottom) / 2;
        canvas.SetBrush(TCanvasBrush{color, bsSolid});
        canvas.SetPenColor(DarkerColor(color, 128));
        const std::array<QPoint, 5> wedge = {QPoint(left, top), QPoint(right, middle), QPoint(right, bottom),
                                             QPoint(left, bottom), QPoint(left, top)};
        canvas.Polygon(wedge);
        if (k0) {
            const int32_t k = depth(left, right);
            canvas.SetBrushColor(DarkerColor(color, 20));
            const std::array<QPoint, 4> upper = {QPoint(left, top), QPoint(left + k, top - k + 1),
                                                 QPoint(right + k, middle - k + 1), QPoint(right, middle)};
            canvas.Polygon(upper);
            canvas.SetBrushColor(DarkerColor(color, 64));
            const std::array<QPoint, 4> side = {QPoint(right, middle), QPoint(right + k, middle - k + 1),
                                                QPoint(right + k, bottom - k + 1), QPoint(right, bottom)};
            canvas.Polygon(side);
        }
        break;
    }
    default:
        break;
    }
    // The marker is drawn one size larger, and only for point, line-and-point and matrix samples.
    const bool markerSample = SampleStyle == ssPoints || SampleStyle == ssLineAndPoint || SampleStyle == ssMatrix;
    if (hasMarker && markerSample)
        Marker->DrawAtPixel(x0 + sw / 2, yc, Marker->Size + 1);
}

// ---- TContourLegend ------------------------------------------------------------------

TContourLegend::TContourLegend(TGraph *graph, const QString &text) : TLegend(graph, text)
{
}

// Three ellipses share one centre: red smallest, green larger, and blue spanning the dash width
// less 2 pixels on each side. h is half the text height.
void TContourLegend::DrawSample()
{
    if (!useBoxFont())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    TAbstractLegend &legend = *box();
    const int32_t sw = canvas.TextWidth(SampleDashes);
    const int32_t h = RoundPixel(0.5 * canvas.TextHeight(QStringLiteral("()")));
    canvas.SetPenStyle(PenStyle);
    canvas.SetBrushStyle(bsClear);
    canvas.SetPenWidth(OutputLineWidth());
    const int32_t xc = X + sw / 2;
    const bool side = legend.Style == lsRight || legend.Style == lsLeft;
    // Side layouts centre the sample at Y + h; row layouts centre it on the legend's line height.
    const int32_t yc = side ? Y + h : Y + legend.LineHeight() / 2;
    canvas.SetPenColor(clRed);
    canvas.Ellipse(xc - sw / 8, yc - h / 4, xc + sw / 8, yc + h / 4);
    canvas.SetPenColor(clGreen);
    canvas.Ellipse(xc - sw / 4, yc - h / 2, xc + sw / 4, yc + h / 2);
    canvas.SetPenColor(clBlue);
    canvas.Ellipse(X + 2, yc - h, X + sw - 2, yc + h);
}
