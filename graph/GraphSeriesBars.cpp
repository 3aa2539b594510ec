// GraphSeries: the bars of a series: its width, clustered and stacked bars for the graph's bar pass, and z-ordered bars.
#include "graph/GraphSeries.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "graph/GraphZoom.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Only these two styles get a width from the bar spacing in BarPixelWidth; every other style keeps
// MarkerSize.
bool isBarStyle(uint8_t style)
{
    return style == ssBar || style == ssZOrderBar;
}

} // namespace

// A single bar (no second point to measure a spacing against) is ten text
// units wide.
int32_t TSeries::BarPixelWidth()
{
    if (!Graph || !isBarStyle(Style) || (BarSeriesPointCount() == 0 && ZBarSeriesPointCount() == 0))
        return MarkerSize;
    double span;
    if (Graph->Zoom && Graph->Zoom->RangeInForce()) {
        TRealRect w;
        Graph->GetWorld(w);
        span = w.X2 - w.X1;
    } else {
        double xMin, xMax, yMin, yMax;
        Graph->VisibleExtent(xMin, xMax, yMin, yMax);
        span = xMax - xMin;
    }
    // n counts the points of this series' own kind of bar. One point or fewer leaves no spacing to
    // divide, hence the fixed ten text units.
    const int32_t n = Style == ssBar ? BarSeriesPointCount() : ZBarSeriesPointCount();
    if ((BarSeriesPointCount() <= 1 && ZBarSeriesPointCount() == 0) || n <= 1)
        return 10 * Graph->TextUnit;
    // Half the spacing of n evenly spread points, times BarFactor, in pixels: a span of 10,
    // BarFactor 0.7 and 6 points give 10 * 0.7 / 10 = 0.7 world units. Measuring against x = 0
    // converts only the length.
    return std::abs(Graph->XToScreen(span * BarFactor / (2.0 * n - 2)) - Graph->XToScreen(0));
}

// GetPoint gives index 0 the first point's PrevY, so k = 0 yields that rather than the first
// point's Y. The call also moves CurrentPoint to k.
double TSeries::SeriesStackValue(int32_t k)
{
    TRealPoint p;
    GetPoint(k, p);
    return p.Y;
}

void TSeries::DrawBar(int32_t index, bool stacked)
{
    if (stacked)
        DrawStackedBar(index);
    else
        DrawClusteredBar(index);
}

// Y2 of the real world rectangle is taken as the window's upper edge; the callers shade a cut top
// lighter.
bool TSeries::cutTop(double &top) const
{
    TRealRect w;
    Graph->GetRealWorld(w);
    if (top > w.Y2) {
        top = w.Y2;
        return true;
    }
    return false;
}

// A bar's faces: the top band and the right side band, then the front.
void TSeries::drawBarFaces(const TRealRect &bar, double top, TColor topShade, bool frontPenDarker)
{
    // Needs a canvas, which the callers check. The pen is whatever the caller set, unless
    // frontPenDarker.
    TCanvas &canvas = *Graph->GetCanvas();
    const TColor color = GetColor();
    canvas.SetBrush(TCanvasBrush{topShade, bsSolid});
    Graph->DrawBarRibbon(bar.X1, top, bar.X2, top);
    // The side band runs from the top to the bar's other end: top is Y2 for a bar rising from its
    // base, so the band reaches Y1, and Y1 for one hanging below it, so the band reaches Y2.
    const double base = top == bar.Y2 ? bar.Y1 : bar.Y2;
    canvas.SetBrushColor(DarkerColor(color, 64));
    Graph->DrawBarRibbon(bar.X2, top, bar.X2, base);
    canvas.SetBrushColor(color);
    if (frontPenDarker)
        canvas.SetPenColor(DarkerColor(color, 80));
    Graph->DrawWorldBar(bar, GradientBars);
}

namespace {

// The bar from base to top with its ends in order.
TRealRect barRect(double left, double right, double base, double top)
{
    return TRealRect{left, std::min(base, top), right, std::max(base, top)};
}

} // namespace

bool TSeries::ClusteredBarRect(int32_t index, TRealRect &bar, bool &cut)
{
    const TGraphData *point = GetData(index);
    if (!point)
        return false;
    const double x = point->X;
    double y = point->Y;
    cut = cutTop(y);
    TRealRect w;
    Graph->GetRealWorld(w);
    double bxMin, bxMax, byMin, byMax;
    Graph->BarExtent(bxMin, bxMax, byMin, byMax);
    // When every bar shares one x the spacing falls back to the window width, negative on an
    // inverted x axis; the swap below puts the ends back in order.
    double span = bxMax - bxMin;
    if (span == 0)
        span = Graph->XAxis->Inverted ? w.X1 - w.X2 : w.X2 - w.X1;
    const int32_t n = BarSeriesPointCount();
    const int32_t s = std::max(1, Graph->BarCount());
    const double f = BarFactor;
    // Span 10, BarFactor 0.7, n = 6 and s = 2 series: the cluster starts 7 / 10 = 0.7 left of x
    // and each bar is 7 / (5 * 2) = 0.7 wide, so BarIndex 0 and 1 fill x - 0.7 to x + 0.7.
    const double clusterLeft = x - span * f / (n < 2 ? 2.0 : 2.0 * n - 2);
    double width;
    if (s == 1)
        width = n <= 1 ? span * f : span * f / (n - 1);
    else
        width = n < 2 ? span * f / s : span * f / (double(n - 1) * s);
    // MarkerSize is overwritten on every call, so drawing or hit-testing a bar changes what later
    // reads of MarkerSize see.
    MarkerSize = std::abs(Graph->XToScreen(width * f / std::max(1, n)) - Graph->XToScreen(0)) + 10;
    // On a logarithmic x axis the width is scaled by the cluster's left end value.
    if (OwnXLog())
        width *= clusterLeft;
    double left = clusterLeft + Graph->BarIndex(this) * width;
    double right = left + width;
    if (left > right)
        std::swap(left, right);
    if (right < w.X1 || left > w.X2)
        return false;
    left = std::max(left, w.X1);
    right = std::min(right, w.X2);
    // Zero has no place on a logarithmic y axis, so bars rise from the window's bottom there. Y2
    // keeps the point's y even below the base, so the ends may be out of order.
    const double base = OwnYLog() ? w.Y1 : 0;
    bar = TRealRect{left, base, right, y};
    return true;
}

void TSeries::DrawClusteredBar(int32_t index)
{
    TRealRect bar;
    bool cut = false;
    if (!Graph->GetCanvas() || !ClusteredBarRect(index, bar, cut))
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    const double base = bar.Y1, y = bar.Y2;
    // A bar below its base (above it on an inverted y axis) gets a top band darker by 128;
    // otherwise a cut top is lighter by 64 and any other darker by 32.
    const bool negative = y < base;
    const bool shadeDown = Graph->YAxis->Inverted ? !negative : negative;
    const TColor color = GetColor();
    const TColor topShade = shadeDown ? DarkerColor(color, 128) : cut ? LighterColor(color, 64) : DarkerColor(color, 32);
    canvas.SetPenColor(clBlack);
    drawBarFaces(barRect(bar.X1, bar.X2, base, y), y, topShade, true);
}

void TSeries::DrawStackedBar(int32_t index)
{
    const TGraphData *point = GetData(index);
    if (!point || !Graph->GetCanvas())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    TRealRect w;
    Graph->GetRealWorld(w);
    const bool percent = Graph->BarStyle == bs100Stacked;
    double sum = 0;
    if (percent)
        for (TLayer *layer : Graph->Layers)
            if (layer && layer->SeriesStyle() == ssBar)
                sum += layer->SeriesStackValue(index);
    // Graph->StackBase carries the running top from series to series: this bar starts where the
    // previous series' bar ended, or at the window's bottom while it is 0, and leaves its own top
    // for the next one.
    double top = point->Y + Graph->StackBase;
    double base = Graph->StackBase != 0 ? Graph->StackBase : w.Y1;
    Graph->StackBase = top;
    // Only this bar is rescaled; StackBase stays unscaled. Values 2 and 3 (sum 5): the first bar
    // is drawn to 40, the second from 40 to 100. The sum counts every bar series, hidden or not.
    if (percent) {
        top = sum == 0 ? 0 : top * 100 / sum;
        // Nothing to share out when the values add up to 0.
        if (base > 0 && sum != 0)
            base = base * 100 / sum;
    }
    const bool cut = cutTop(top);
    double left, right;
    StackedBarEnds(index, left, right);
    if (right < w.X1 || left > w.X2)
        return;
    const TColor color = GetColor();
    canvas.SetPenColor(clBlack);
    const TRealRect bar = barRect(std::max(left, w.X1), std::min(right, w.X2), base, top);
    // With depth all faces get a pen darker by 80; a flat bar keeps the black pen and draws only
    // its front.
    if (HasDepth()) {
        canvas.SetPenColor(DarkerColor(color, 80));
        drawBarFaces(bar, top, cut ? LighterColor(color, 64) : DarkerColor(color, 32), false);
    } else {
        canvas.SetBrush(TCanvasBrush{color, bsSolid});
        Graph->DrawWorldBar(bar, GradientBars);
    }
}

// left and right stay unwritten for an empty series. Span 10, BarFactor 0.7 and 5 points give a
// bar 1.4 wide, from x - 0.7 to x + 0.7.
void TSeries::StackedBarEnds(int32_t index, double &left, double &right)
{
    const TGraphData *point = GetData(index);
    if (!point)
        return;
    TRealRect w;
    Graph->GetRealWorld(w);
    // While zoomed the bars keep the width of the whole picture.
    double span = w.X2 - w.X1;
    if (Graph->Zoom && Graph->Zoom->RangeInForce()) {
        const TRealRect &saved = Graph->SavedWorld;
        span = std::fabs(saved.X2 - saved.X1);
        // A logarithmic saved window holds exponents, so the span is taken between their powers of
        // ten.
        if (OwnXLog())
            span = std::fabs(std::pow(10.0, saved.X2) - std::pow(10.0, saved.X1));
    }
    const int32_t n = std::max(1, BarSeriesPointCount());
    const double f = BarFactor;
    left = point->X - span * f / (2.0 * n);
    MarkerSize = std::abs(Graph->XToScreen(span * f / n) - Graph->XToScreen(0)) + 10;
    double width = span * f / n;
    if (OwnXLog())
        width *= left;
    right = left + width;
}

bool TSeries::zOrderOutline(int32_t index, double &left, double &right)
{
    const TGraphData *point = GetData(index);
    if (!point)
        return false;
    const bool xLog = OwnXLog();
    double bxMin, bxMax, byMin, byMax;
    Graph->BarExtent(bxMin, bxMax, byMin, byMax);
    // On a logarithmic x axis span and width are in decades. A zero span (all bars at one x) falls
    // back to the window width less two bar widths.
    double span = xLog ? Graph->SafeLog10(bxMax) - Graph->SafeLog10(bxMin) : bxMax - bxMin;
    if (span == 0) {
        TRealRect w;
        Graph->GetWorld(w);
        span = (w.X2 - w.X1) - 2 * std::fabs(PixelsToWorldX(*Graph, BarPixelWidth()));
    }
    const int32_t n = std::max(1, ZBarSeriesPointCount());
    const double f = BarFactor;
    if (!xLog)
        MarkerSize = n == 1 ? 10 : std::abs(Graph->XToScreen(span * f / (2.0 * n - 2)) - Graph->XToScreen(0)) + 10;
    GetData(index);
    const double width = n == 1 ? span * f : span * f / (n - 1);
    // A bar at x = 100 that is 0.5 decades wide runs from 10^1.75 ≈ 56.2 to 10^2.25 ≈ 177.8.
    if (xLog) {
        const double centre = Graph->SafeLog10(point->X);
        left = std::pow(10.0, centre - width / 2);
        right = std::pow(10.0, centre + width / 2);
    } else {
        left = point->X - width / 2;
        right = point->X + width / 2;
    }
    if (left > right)
        std::swap(left, right);
    return true;
}

void TSeries::DrawZOrderBar(int32_t index)
{
    double left, right;
    if (!Graph->GetCanvas() || !zOrderOutline(index, left, right))
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    const TColor color = GetColor();
    canvas.SetBrush(TCanvasBrush{color, bsSolid});
    canvas.SetPenColor(DarkerColor(color, 80));
    // zOrderOutline succeeded, so the list is not empty and the clamp keeps the index inside it.
    double top = Points[size_t(std::clamp(index, 0, ItemCount() - 1))]->Y;
    const bool cut = cutTop(top);
    TRealRect w;
    Graph->GetRealWorld(w);
    const double base = OwnYLog() ? w.Y1 : 0;
    if (right < w.X1 || left > w.X2)
        return;
    const bool negative = top < base;
    // Unlike a clustered bar, a bar below its base (above it on an inverted axis) gets a top
    // lighter by 128.
    const bool shadeUp = Graph->YAxis->Inverted ? !negative : negative;
    const TColor topShade = shadeUp ? LighterColor(color, 128) : cut ? LighterColor(color, 64) : DarkerColor(color, 32);
    drawBarFaces(barRect(left, right, base, top), top, topShade, false);
}
