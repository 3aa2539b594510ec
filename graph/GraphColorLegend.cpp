// GraphClasses (legends): TColorLegend, the colour bar of one layer's colour map with its level values.
#include "graph/GraphLegends.h"

#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"

#include <algorithm>
#include <cmath>

int32_t ColorIndexOfValue(const TLayer &layer, double value)
{
    // Values cut away above or below give -1; any other value gives the layer's level index.
    if ((layer.CutAbove && value > layer.CutOffHigh) || (layer.CutBelow && value < layer.CutOffLow))
        return -1;
    return layer.LevelInterpolation(value);
}

// The nearest edge wins; on ties the later of bottom, top, left, right.
TLegendStyle TAbstractLegend::EdgeStyleAt(int32_t x, int32_t y) const
{
    // A point outside the canvas has a negative distance, which becomes the nearest. Example: a
    // point equally close to the top and right edges gives lsRight, because that test comes last.
    const TRect &out = Graph->CanvasRect;
    const int32_t left = x - out.Left, right = out.Right - x, top = y - out.Top, bottom = out.Bottom - y;
    const int32_t nearest = std::min({left, right, top, bottom});
    TLegendStyle style = lsTop;
    if (bottom == nearest)
        style = lsBottom;
    if (top == nearest)
        style = lsTop;
    if (left == nearest)
        style = lsLeft;
    if (right == nearest)
        style = lsRight;
    return style;
}

TColorLegend::TColorLegend(TGraph *graph) : TAbstractLegend(graph)
{
    Name = QStringLiteral("ColorLegend");
}

void TColorLegend::SetVisible(bool value)
{
    Visible = value;
}

void TColorLegend::Clear()
{
    Layer = nullptr;
}

int32_t TColorLegend::ItemCount()
{
    // The legend holds an item only when it has a layer and that layer is shaded. Layout and Paint
    // do nothing otherwise.
    return Layer && Layer->Shaded ? 1 : 0;
}

void TColorLegend::DefaultRect(int32_t x, int32_t y, TRect &r)
{
    // The nearest canvas edge decides whether the box gets its horizontal or vertical size.
    const TLegendStyle edge = EdgeStyleAt(x, y);
    if (edge == lsBottom || edge == lsTop)
        HorizontalBoxSize(x, y, r);
    else
        VerticalBoxSize(x, y, r);
}

void TColorLegend::Layout(TRect &r)
{
    if (!Visible || ItemCount() != 1 || !Graph || !Graph->GetCanvas())
        return;
    Graph->GetCanvas()->SetFont(Font);
    // The measured text unit is stored on the graph as well, so other code sees the unit of this
    // font.
    const int32_t u = Graph->MeasureTextUnit();
    Graph->TextUnit = u;
    const int32_t ft = FrameThickness, st = ShadowThickness;
    const double s = Font.Size;
    // The bar's width is the font size, rounded, in text units.
    ColorBarWidth = RoundPixel(s) * u;
    // The size in text units leaves the level values too little room
    // wherever a point is more than a text unit: the box takes at least
    // what its bar and values measure on this canvas.
    const bool vertical = Style == lsRight || Style == lsLeft;
    // The box depth k is the larger of the estimate in text units and what labelRoom measures.
    // Example: size 8, u = 1, st = 1, ft = 1 give 9 + 1 + 2 + 8 = 20 for the first term.
    const int32_t k = std::max(u * (RoundPixel(1.15 * s) + st + 2 * ft + RoundPixel(s)),
                               labelRoom(vertical) + u * (vertical ? 2 * ft + st + 1 : 3 * ft + st));
    TRect &b = BoxRect;
    b = r;
    switch (Style) {
    case lsRight:
    case lsLeft:
        if (Style == lsRight) {
            // A right legend takes k plus gaps from r's right side and starts its box after the
            // gap. A left legend's box starts at r's left, and r moves right by k + 4u.
            r.Right -= k + 2 * u + u * ft;
            b.Left = r.Right + 2 * u + u * ft;
            b.Right = b.Left + k - (ft + st) * u - u;
        } else {
            b.Left = r.Left + 2 * u + u * ft;
            b.Right = r.Left + k + 2 * u - (ft + st) * u;
            r.Left += k + 4 * u;
        }
        b.Top += 2 * u + u * ft;
        b.Bottom -= 2 * u + (2 * ft + st) * u;
        break;
    case lsBottom:
    case lsTop:
        if (Style == lsBottom) {
            // A bottom legend takes k from r's bottom; a top legend takes k + 4u from r's top.
            r.Bottom -= k;
            b.Top = r.Bottom + u * ft;
            b.Bottom -= u * (2 * ft + st);
        } else {
            r.Top += k + 4 * u;
            b.Top += 2 * u + u * ft;
            b.Bottom = r.Top - 2 * u - (2 * ft + st) * u;
        }
        // The right edge is scaled by 1/0.99, then pulled in by the frame, the shadow and two
        // units. Example: 495 becomes 500, minus 4 with ft = st = u = 1, giving 496.
        b.Right = RoundPixel(b.Right / 0.99) - (ft + st + 2) * u;
        b.Left += (ft + 1) * u;
        break;
    // An inside legend takes no room from r, and its box is r as given.
    case lsInside:
        break;
    }
}

// Across the bar: from the box's edge over the bar and its gap to the far
// side of the values, with a gap to the frame.
int32_t TColorLegend::labelRoom(bool vertical) const
{
    TCanvas &canvas = *Graph->GetCanvas();
    const int32_t hp = canvas.TextHeight(QStringLiteral("("));
    const int32_t valueHeight = canvas.TextHeight(QStringLiteral("0"));
    const int32_t gap = RoundPixel(0.25 * hp);
    if (vertical)
        return ColorBarWidth + RoundPixel(0.25 * canvas.TextWidth(QStringLiteral("("))) + gap + valueHeight + gap;
    return RoundPixel(0.15 * hp) + ColorBarWidth + RoundPixel(0.15 * canvas.TextWidth(QStringLiteral("("))) +
           valueHeight + gap;
}

bool TColorLegend::levelClipped(double level) const
{
    return (Layer->CutAbove && level > Layer->CutOffHigh) || (Layer->CutBelow && level < Layer->CutOffLow);
}

int32_t TColorLegend::levelDecimals() const
{
    // A contour layer supplies its own number of decimals; any other layer gets 3.
    if (const auto *contour = dynamic_cast<const TContour *>(Layer))
        return contour->LabelDecimals;
    return 3;
}

void TColorLegend::Paint()
{
    if (ItemCount() != 1 || !Visible || !Graph || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    ClipOff(*Graph);
    const int32_t u = unit(), ft = FrameThickness, st = ShadowThickness;
    const TRect &b = BoxRect;
    if (st > 0 && ShadowVisible) {
        canvas.SetPenColor(ShadowColor);
        // The shadow is u * st lines, each offset one pixel further right and down, along the
        // box's right and bottom sides.
        for (int32_t i = 1; i <= u * st; ++i) {
            canvas.MoveTo(b.Right + u * ft + i, b.Top + u * st);
            canvas.LineTo(b.Right + u * ft + i, b.Bottom + u * ft + i);
            canvas.LineTo(b.Left + u * st + u * ft, b.Bottom + u * ft + i);
        }
    }
    canvas.SetBrush(TCanvasBrush{Color, TransparentBackGround ? bsClear : bsSolid});
    canvas.SetPenColor(FrameColor);
    if (FrameVisible) {
        // u * ft nested rectangles are drawn from the outermost inward, each filled with the box
        // brush.
        for (int32_t a = u * ft; a >= 1; --a)
            canvas.Rectangle(b.Left - a, b.Top - a, b.Right + a, b.Bottom + a);
        canvas.SetPenStyle(FrameStyle);
    } else {
        canvas.SetPenStyle(psClear);
    }
    canvas.SetPenWidth(1);
    canvas.SetFont(Font);
    canvas.SetTextAlign(TA_CENTER | TA_TOP);

    const double maximum = Layer->CutAbove ? Layer->CutOffHigh : double(Layer->ZMax());
    const double minimum = Layer->CutBelow ? Layer->CutOffLow : double(Layer->ZMin());
    // The levels are spread over the cut range where cuts apply, and over the layer's Z range
    // elsewhere.
    Layer->SetLevels(minimum, maximum);
    // Level 1 gives the bar's upper end and level 8 its lower end, unless a cut-off replaces them.
    const double hi = Layer->CutAbove ? Layer->CutOffHigh : Layer->GetLevelValue(1);
    const double lo = Layer->CutBelow ? Layer->CutOffLow : Layer->GetLevelValue(8);
    if (Style == lsRight || Style == lsLeft)
        paintVertical(lo, hi);
    else
        paintHorizontal(lo, hi);
    canvas.SetFontEscapement(0);
    canvas.SetPenStyle(psSolid);
    if (Style == lsLeft) {
        BoxRect.Left -= Graph->CanvasRect.Left;
        BoxRect.Right -= Graph->CanvasRect.Left;
    }
}

// The bar's geometry, or false when it has no room or its values no range
// (scale: values per pixel along the bar).
namespace {

bool barScale(const TRect &bar, bool vertical, double lo, double hi, double &scale)
{
    if (bar.Bottom <= bar.Top || bar.Right <= bar.Left)
        return false;
    // Example: a bar 200 pixels long from 0 to 100 gives 0.5 values per pixel. A zero or
    // non-finite scale means there is nothing to draw.
    scale = (hi - lo) / (vertical ? bar.Bottom - bar.Top : bar.Right - bar.Left);
    return scale != 0 && std::isfinite(scale);
}

} // namespace

// Bands of four pixels from the top or left, the lowest value first; the
// loop ends at the bar's last pixel as well as at the highest value. Then
// each level not clipped away gets its line and value across the bar.
void TColorLegend::paintBar(TRect bar, bool vertical, double lo, double hi, int32_t first, int32_t last)
{
    TCanvas &canvas = *Graph->GetCanvas();
    // Each value is centred on its place along the bar: the bar ends keep
    // half the widest value's length from the name and from the box's
    // edges, so the values at the ends show whole.
    QString texts[9];
    // Only levels that are not clipped are measured, so the margin follows the widest value
    // actually written.
    int32_t widest = 0;
    const int32_t decimals = levelDecimals();
    for (int i = 1; i <= 8; ++i) {
        const double level = Layer->GetLevelValue(i);
        if (levelClipped(level))
            continue;
        FloatToDigitsText(decimals, texts[i], level);
        widest = std::max(widest, canvas.TextWidth(texts[i]));
    }
    // half is half the widest value plus a quarter of the text height, at least 1. Example: widest
    // 30 and text height 12 give 15 + 3 = 18.
    const int32_t half = (widest + 1) / 2 + std::max(RoundPixel(0.25 * canvas.TextHeight(QStringLiteral("0"))), 1);
    // start and end refer into the local copy of bar, so the bar is shortened to stay at least
    // half clear of first and last.
    int32_t &start = vertical ? bar.Top : bar.Left;
    int32_t &end = vertical ? bar.Bottom : bar.Right;
    start = std::max(start, first + half);
    end = std::min(end, last - half);
    double scale;
    if (!barScale(bar, vertical, lo, hi, scale))
        return;
    canvas.SetPenColor(clBlack);
    canvas.SetBrushStyle(bsClear);
    if (vertical)
        canvas.Rectangle(bar.Left, bar.Top, bar.Right, bar.Bottom);
    else
        canvas.Rectangle(bar.Left - 1, bar.Top, bar.Right + 1, bar.Bottom);
    const int32_t from = vertical ? bar.Top + 1 : bar.Left;
    const int32_t to = vertical ? bar.Bottom - 1 : bar.Right;
    double v = lo;
    // Each 4-pixel band takes the colour of the value at its start, and v grows by 4 * scale.
    // Example: scale 0.5 colours bands at 0, 2, 4 and so on.
    for (int32_t p = from; v < hi && p < to; p += 4) {
        canvas.SetBrush(TCanvasBrush{Layer->PaletteColor(ColorIndexOfValue(*Layer, v)), bsSolid});
        if (vertical)
            canvas.FillRect(bar.Left + 1, p, bar.Right - 1, std::min(p + 4, to));
        else
            canvas.FillRect(p, bar.Top + 1, std::min(p + 4, to), bar.Bottom - 1);
        v += 4 * scale;
    }
    if (vertical)
        bar.Right += RoundPixel(0.25 * canvas.TextHeight(QStringLiteral("(")));
    canvas.SetTextAlign(TA_CENTER | TA_TOP);
    canvas.SetFontColor(clBlack);
    canvas.SetBrushStyle(bsClear);
    // Every level keeps its line; a value that would run into its
    // neighbour's is left out, those at the bar's ends never.
    const int32_t textHeight = canvas.TextHeight(QStringLiteral("0"));
    int32_t at[9] = {};
    std::vector<int> shown;
    std::vector<TRect> boxes;
    // The collecting runs from level 8 down to level 1. shown and boxes keep the same order, so
    // written lines up with shown.
    for (int i = 8; i >= 1; --i) {
        const double level = Layer->GetLevelValue(i);
        if (levelClipped(level))
            continue;
        at[i] = (vertical ? bar.Top : bar.Left) + RoundPixel((level - lo) / scale);
        const int32_t w = canvas.TextWidth(texts[i]);
        shown.push_back(i);
        // A vertical value's box is as long as its text, because the text is turned a quarter
        // turn.
        boxes.push_back(vertical ? TRect{bar.Right, at[i] - w / 2, bar.Right + textHeight, at[i] - w / 2 + w}
                                 : TRect{at[i] - w / 2, bar.Bottom, at[i] - w / 2 + w, bar.Bottom + textHeight});
    }
    const std::vector<bool> written = LabelsClearOfNeighbours(boxes, RoundPixel(0.25 * textHeight));
    for (int i = 1; i <= 8; ++i) {
        const auto k = std::find(shown.begin(), shown.end(), i);
        if (k == shown.end())
            continue;
        if (vertical) {
            canvas.MoveTo(bar.Left, at[i]);
            canvas.LineTo(bar.Right, at[i]);
        } else {
            canvas.MoveTo(at[i], bar.Top);
            canvas.LineTo(at[i], bar.Bottom);
        }
        if (!written[std::size_t(k - shown.begin())])
            continue;
        if (vertical) {
            // Escapement 900 is a quarter turn in tenths of a degree. It is reset after each value
            // so later text stays upright.
            canvas.SetFontEscapement(900);
            canvas.TextOut(bar.Right, at[i], texts[i]);
            canvas.SetFontEscapement(0);
        } else {
            canvas.TextOut(at[i], bar.Bottom, texts[i]);
        }
    }
}

void TColorLegend::paintVertical(double lo, double hi)
{
    TCanvas &canvas = *Graph->GetCanvas();
    const TRect &b = BoxRect;
    const int32_t height = b.Bottom - b.Top;
    const int32_t hp = canvas.TextHeight(QStringLiteral("("));
    // foot is 1% of the box height. The name is written turned, upward from that point.
    const int32_t foot = std::abs(RoundPixel(0.01 * height));
    TRect bar;
    if (!Layer->Name.isEmpty()) {
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        canvas.SetFontEscapement(900);
        canvas.SetFontColor(clBlack);
        canvas.TextOut(b.Left + RoundPixel(0.15 * hp), b.Bottom - foot, Layer->Name);
        canvas.SetFontEscapement(0);
        // With a name, the bar runs from 5% below the box's top to the name's width plus a space
        // above the foot. Without one, it runs from 5% to 95% of the box height.
        bar = TRect{b.Left + RoundPixel(0.15 * hp), b.Top + RoundPixel(0.05 * height), b.Left + ColorBarWidth,
                    b.Bottom - foot - canvas.TextWidth(Layer->Name + QStringLiteral(" "))};
    } else {
        bar = TRect{b.Left + RoundPixel(0.25 * hp), b.Top + RoundPixel(0.05 * height),
                    b.Left + ColorBarWidth + RoundPixel(0.25 * canvas.TextWidth(QStringLiteral("("))),
                    b.Top + RoundPixel(0.95 * height)};
    }
    // The values' last limit stops at the name, so no value runs into it.
    const int32_t last = Layer->Name.isEmpty() ? b.Bottom
                                               : b.Bottom - foot - canvas.TextWidth(Layer->Name + QStringLiteral(" "));
    paintBar(bar, true, lo, hi, b.Top, last);
}

void TColorLegend::paintHorizontal(double lo, double hi)
{
    TCanvas &canvas = *Graph->GetCanvas();
    const TRect &b = BoxRect;
    const int32_t width = b.Right - b.Left;
    const bool named = !Layer->Name.isEmpty();
    // The left margin is 1% of the width with a name and 5% without. A name is written first, and
    // the bar starts after it and a space.
    const int32_t c = RoundPixel((named ? 0.01 : 0.05) * width);
    const int32_t top = b.Top + RoundPixel(0.15 * canvas.TextHeight(QStringLiteral("(")));
    TRect bar;
    if (named) {
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        canvas.SetFontColor(clBlack);
        canvas.TextOut(b.Left + c, top, Layer->Name);
        bar = TRect{b.Left + c + canvas.TextWidth(Layer->Name + QStringLiteral(" ")), top,
                    b.Left + RoundPixel(0.95 * width), top + ColorBarWidth};
    } else {
        bar = TRect{b.Left + c, top, b.Left + RoundPixel(0.95 * width),
                    b.Top + ColorBarWidth + RoundPixel(0.15 * canvas.TextWidth(QStringLiteral("(")))};
    }
    const int32_t first = named ? b.Left + c + canvas.TextWidth(Layer->Name + QStringLiteral(" ")) : b.Left;
    paintBar(bar, false, lo, hi, first, b.Right);
}

void TColorLegend::DragMove(int32_t x, int32_t y)
{
    // Both coordinates at -1 mean there is no position, and a busy graph is not redrawn.
    if ((x == -1 && y == -1) || !Graph || Graph->GetBusy())
        return;
    ClipOff(*Graph);
    Cursors::SetScreenCursor(Cursors::crDrag);
    // The drag frame is drawn once at its old place and once after Style and the frames have
    // changed.
    DrawDragFrame();
    // The edge nearest the pointer decides the new style, and the style decides between the
    // vertical and horizontal frame.
    Style = EdgeStyleAt(x, y);
    shiftFrames(x, y);
    DragFrame = Style == lsRight || Style == lsLeft ? VerticalFrame : HorizontalFrame;
    DrawDragFrame();
}
