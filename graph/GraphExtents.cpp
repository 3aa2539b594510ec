// Graph: the data extents, axis limits and widening with which the paint pipeline forms the world windows.
#include "graph/Graph.h"

#include "graph/GraphLayer.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Every extent starts from these values, so the first std::min or std::max takes the layer's
// value. An extent that no layer reached keeps min above max.
constexpr double EmptyMin = 1e38;
constexpr double EmptyMax = -1e38;

bool IsBarSeries(TLayer *layer)
{
    return layer->SeriesStyle() == BarSeriesStyle;
}

// The whole decade at or beyond a decimal logarithm; false when the
// logarithm is not finite.
bool WholeDecade(double logValue, bool up, double &decade)
{
    if (!std::isfinite(logValue))
        return false;
    // A whole logarithm is kept, so a power of ten stays exactly on its decade; any other value is
    // rounded up or down by direction.
    decade = logValue == std::trunc(logValue) ? logValue : (up ? Ceil(logValue) : Floor(logValue));
    return true;
}

// The looser rule of DataExtent: the whole part of one decade further.
bool LooseDecade(double logValue, bool up, double &decade)
{
    if (!std::isfinite(logValue))
        return false;
    // This lands one decade further out than WholeDecade: a log of 2.3 gives 3 going up but 1
    // going down, and -0.5 gives 0 going up and -1 going down.
    decade = logValue == std::trunc(logValue) ? logValue : std::trunc(logValue + (up ? 1 : -1));
    return true;
}

// Equal ends become a range around the value.
void SpreadEqualEnds(double &min, double &max, bool hasLayers)
{
    if (min != max)
        return;
    // Zero has no size to spread by, so it becomes -1..1 when the graph has layers and 1..2 when
    // it has none. Other equal ends move by a tenth of their size, so 5..5 becomes 4.5..5.5 and
    // -5..-5 becomes -5.5..-4.5.
    if (min == 0) {
        min = hasLayers ? -1 : 1;
        max = hasLayers ? 1 : 2;
    } else {
        const double v = min;
        min = v - std::fabs(v) / 10;
        max = v + std::fabs(v) / 10;
    }
}

} // namespace

TExtent TGraph::layerExtent(TLayer *layer)
{
    // While extentMemo is set, each layer's GetExtent runs once and later calls find it by a
    // linear search. Without it, every call asks the layer again.
    if (extentMemo) {
        for (const auto &[known, extent] : *extentMemo)
            if (known == layer)
                return extent;
    }
    TExtent e{EmptyMin, EmptyMax, EmptyMin, EmptyMax};
    layer->GetExtent(e.XMin, e.XMax, e.YMin, e.YMax);
    if (extentMemo)
        extentMemo->emplace_back(layer, e);
    return e;
}

TExtent TGraph::ScanExtent(bool secondaryX, bool secondaryY, bool &gotX, bool &gotY, bool withItemsOnly)
{
    TExtent e{EmptyMin, EmptyMax, EmptyMin, EmptyMax};
    gotX = gotY = false;
    for (TLayer *layer : Layers) {
        // Null and hidden layers are skipped, and layers without items are also skipped when
        // withItemsOnly is set.
        if (!layer || !layer->GetVisible() || (withItemsOnly && layer->ItemCount() <= 0))
            continue;
        const TExtent l = layerExtent(layer);
        // X and y are matched on their own, so a layer on X2 with the primary Y adds only its y
        // range to a primary scan. gotX and gotY report whether any layer contributed, since
        // without one that side still holds the sentinels.
        if (layer->UsesX2() == secondaryX) {
            e.XMin = std::min(e.XMin, l.XMin);
            e.XMax = std::max(e.XMax, l.XMax);
            gotX = true;
        }
        if (layer->UsesY2() == secondaryY) {
            e.YMin = std::min(e.YMin, l.YMin);
            e.YMax = std::max(e.YMax, l.YMax);
            gotY = true;
        }
    }
    return e;
}

void TGraph::StackExtent(TExtent &e, bool dataExtentRules)
{
    if (BarSeriesCount() <= 1)
        return;
    if (BarStyle == bsStacked) {
        // For each item index, the values of the bar series are added in layer order, and YMax is
        // raised to each running sum. Values 3 and 4 at one index give sums 3 and 7, so YMax is at
        // least 7.
        for (int32_t k = 0; k < MaxBarItemCount(); ++k) {
            double sum = 0;
            for (TLayer *layer : Layers) {
                if (layer && IsBarSeries(layer))
                    sum += layer->SeriesStackValue(k);
                e.YMax = std::max(e.YMax, sum);
            }
        }
        // Without data-extent rules the base is always 0; with them, 0 replaces only a positive
        // minimum, so negative bars stay in range.
        if (!dataExtentRules || e.YMin > 0)
            e.YMin = 0;
    } else if (BarStyle == bs100Stacked) {
        if (!dataExtentRules || e.YMin > 0)
            e.YMin = 0;
        // For 100% stacking the range is 0..100; under the data-extent rules it is only widened to
        // take those values in.
        if (!dataExtentRules || e.YMax < 100)
            e.YMax = 100;
    }
}

TExtent TGraph::PrimaryExtent()
{
    bool gotX, gotY;
    TExtent e = ScanExtent(false, false, gotX, gotY, true);
    StackExtent(e, false);
    // A side that no layer reached falls back to 1..2.
    if (!gotX) {
        e.XMin = 1;
        e.XMax = 2;
    }
    if (!gotY) {
        e.YMin = 1;
        e.YMax = 2;
    }
    // LastExtent holds the range before decade rounding and spreading; SecondaryExtent reads it
    // right after calling this.
    LastExtent = e;
    // Whole decades from the double logarithm, which is exact at powers of
    // ten; a logarithm that is not finite keeps what was formed so far.
    const bool formed = (!XAxis->Log || (WholeDecade(SafeLog10(e.XMax), true, e.XMax) &&
                                         WholeDecade(SafeLog10(e.XMin), false, e.XMin))) &&
                        (!YAxis->Log || (WholeDecade(SafeLog10(e.YMax), true, e.YMax) &&
                                         WholeDecade(SafeLog10(e.YMin), false, e.YMin)));
    if (!formed)
        LogRangeFailed = true;
    // On a log axis the ends here are decimal logarithms, not data values; data from 1 to 500
    // gives ends 0 and 3.
    SpreadEqualEnds(e.XMin, e.XMax, LayerCount() > 0);
    SpreadEqualEnds(e.YMin, e.YMax, LayerCount() > 0);
    return e;
}

TExtent TGraph::SecondaryExtent()
{
    // This call supplies both the formed ends for missing secondary sides and, through LastExtent,
    // their unrounded range. LastExtent has to be read before it is overwritten below.
    const TExtent primary = PrimaryExtent();
    const TExtent primaryReal = LastExtent;
    bool gotX, gotY;
    TExtent e = ScanExtent(true, true, gotX, gotY, true);
    StackExtent(e, false);
    TExtent real = e;
    if (!gotX) {
        real.XMin = primaryReal.XMin;
        real.XMax = primaryReal.XMax;
    }
    if (!gotY) {
        real.YMin = primaryReal.YMin;
        real.YMax = primaryReal.YMax;
    }
    LastExtent = real;
    // Decades are formed only for sides that have secondary layers; missing sides take the primary
    // ends, which are already formed.
    const bool formed = (!gotX || !XAxis2->Log ||
                         (WholeDecade(SafeLog10(e.XMax), true, e.XMax) && WholeDecade(SafeLog10(e.XMin), false, e.XMin))) &&
                        (!gotY || !YAxis2->Log ||
                         (WholeDecade(SafeLog10(e.YMax), true, e.YMax) && WholeDecade(SafeLog10(e.YMin), false, e.YMin)));
    if (!formed)
        LogRangeFailed = true;
    if (gotX) {
        // Equal secondary ends always use the with-layers rule, so a zero value becomes -1..1.
        SpreadEqualEnds(e.XMin, e.XMax, true);
    } else {
        e.XMin = primary.XMin;
        e.XMax = primary.XMax;
    }
    if (gotY) {
        SpreadEqualEnds(e.YMin, e.YMax, true);
    } else {
        e.YMin = primary.YMin;
        e.YMax = primary.YMax;
    }
    return e;
}

namespace {

// The rules of DataExtent and DataExtent2 after the scan: 1 to 2 only for
// an empty list, looser decades, equal ends spread.
void DataExtentRules(TGraph &graph, TExtent e, TAxis &xAxis, TAxis &yAxis, double &xMin, double &xMax, double &yMin,
                     double &yMax)
{
    // The 1..2 fallback applies only when LayerCount() is zero, not when the scan simply found
    // nothing.
    if (graph.LayerCount() == 0)
        e = TExtent{1, 2, 1, 2};
    graph.LastExtent = e;
    const bool formed = (!xAxis.Log || (LooseDecade(graph.SafeLog10(e.XMax), true, e.XMax) &&
                                        LooseDecade(graph.SafeLog10(e.XMin), false, e.XMin))) &&
                        (!yAxis.Log || (LooseDecade(graph.SafeLog10(e.YMax), true, e.YMax) &&
                                        LooseDecade(graph.SafeLog10(e.YMin), false, e.YMin)));
    if (!formed)
        graph.LogRangeFailed = true;
    // Unlike SpreadEqualEnds, equal zero ends become 1..2 here; other equal ends are still spread
    // by a tenth.
    for (auto [lo, hi] : {std::pair{&e.XMin, &e.XMax}, std::pair{&e.YMin, &e.YMax}}) {
        if (*lo != *hi)
            continue;
        if (*lo == 0) {
            *lo = 1;
            *hi = 2;
        } else {
            SpreadEqualEnds(*lo, *hi, true);
        }
    }
    xMin = e.XMin;
    xMax = e.XMax;
    yMin = e.YMin;
    yMax = e.YMax;
}

} // namespace

void TGraph::DataExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    bool gotX, gotY;
    TExtent e = ScanExtent(false, false, gotX, gotY, true);
    // Under these rules stacking only widens the scanned range; see StackExtent.
    StackExtent(e, true);
    DataExtentRules(*this, e, *XAxis, *YAxis, xMin, xMax, yMin, yMax);
}

void TGraph::DataExtent2(double &xMin, double &xMax, double &yMin, double &yMax)
{
    bool gotX, gotY;
    TExtent e = ScanExtent(true, true, gotX, gotY, true);
    StackExtent(e, true);
    DataExtentRules(*this, e, *XAxis2, *YAxis2, xMin, xMax, yMin, yMax);
}

void TGraph::ApplyAxisLimits(TAxis &xAxis, TAxis &yAxis, TRealRect &w, const TExtent &e)
{
    if (Canvas)
        Canvas->SetFontSize(1);
    // A fixed limit is used unless the end is automatic or holds MissingValue. On a log axis the
    // limit is passed through SafeLog10 to match the logarithmic extent ends, so a fixed Minimum
    // of 100 gives 2.
    auto end = [this](const TAxis &axis, bool automatic, double fixed, double fromData) {
        if (automatic || fixed == MissingValue)
            return fromData;
        return axis.Log ? SafeLog10(fixed) : fixed;
    };
    w.X1 = end(xAxis, xAxis.AutoMin, xAxis.Minimum, e.XMin);
    w.X2 = end(xAxis, xAxis.AutoMax, xAxis.Maximum, e.XMax);
    w.Y1 = end(yAxis, yAxis.AutoMin, yAxis.Minimum, e.YMin);
    w.Y2 = end(yAxis, yAxis.AutoMax, yAxis.Maximum, e.YMax);
    // Inverted axes are held in drawing order, the larger value first.
    if (xAxis.Inverted)
        std::swap(w.X1, w.X2);
    if (yAxis.Inverted)
        std::swap(w.Y1, w.Y2);
}

void TGraph::WidenRange(TRealRect &w, TAxis &xAxis, bool secondary, TAxis &yAxis)
{
    if (!Canvas)
        return;
    // The X2 and Y2 flags stay set while pixels are converted to world units below, and both are
    // cleared on return.
    if (secondary)
        CurrentUsesX2 = CurrentUsesY2 = true;
    Canvas->SetFontSize(1);
    const int32_t h = Canvas->TextHeight(QStringLiteral("a"));
    const int32_t marker = LargestMarkerSize();
    const bool visibleBars = BarSeriesCount() > 0;
    int32_t a = 0;
    if (BarCount() == 0) {
        // With no bars the margin in pixels is the text height times the rounded 1.5 times the
        // largest marker.
        a = h * RoundPixel(1.5 * marker);
    } else {
        const bool anyBars = std::any_of(Layers.begin(), Layers.end(), [](TLayer *layer) {
            return layer && layer->GetVisible() &&
                   (layer->SeriesStyle() == BarSeriesStyle || layer->SeriesStyle() == ZOrderBarSeriesStyle);
        });
        a = anyBars ? h * marker : 0;
        // The bar margin is text height times marker size, or 0 when no visible bar or z-order bar
        // layer exists. It is halved, except for clustered style with two or more bars, where it
        // is divided by one less than the bar count: a margin of 60 becomes 20 with four clustered
        // bars and 30 with stacked bars.
        a = BarStyle != bsClustered || BarCount() < 2 ? a / 2 : RoundPixel(double(a) / (BarCount() - 1));
    }

    // The margin becomes a world width here, or 3 pixels' worth when there are no markers. On an
    // inverted axis the automatic minimum lies at X2, because ApplyAxisLimits swapped the ends.
    const double dx = marker != 0 ? ScreenToX(a) - ScreenToX(0) : ScreenToX(3) - ScreenToX(0);
    if (xAxis.AutoMin) {
        if (xAxis.Inverted)
            w.X2 += dx;
        else
            w.X1 -= dx;
    }
    if (xAxis.AutoMax) {
        if (xAxis.Inverted)
            w.X1 -= dx;
        else
            w.X2 += dx;
    }

    const double dy0 = marker != 0 ? ScreenToY(0) - ScreenToY(a + 1) : ScreenToY(0) - ScreenToY(2);
    if (yAxis.AutoMin) {
        double dy = dy0;
        // With visible bar series the lower margin is 5% of the height, but only on a non-inverted
        // axis whose lower end is not 0. Bars based at zero therefore keep their base: a range of
        // 0..200 gets no lower margin and 10 added on top.
        if (visibleBars)
            dy = !yAxis.Inverted && w.Y1 != 0 ? (w.Y2 - w.Y1) * 0.05 : 0;
        if (yAxis.Inverted)
            w.Y2 += dy;
        else
            w.Y1 -= dy;
    }
    if (yAxis.AutoMax) {
        double dy = dy0;
        if (visibleBars)
            dy = (w.Y2 - w.Y1) * 0.05;
        if (yAxis.Inverted)
            w.Y1 -= -std::fabs(dy);
        else
            w.Y2 += dy;
    }
    CurrentUsesX2 = CurrentUsesY2 = false;
}

void TGraph::VisibleExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    bool gotX, gotY;
    // Unlike the other extents, this one takes layers without items and applies no stacking,
    // decade rounding or spreading; no layers, or equal ends, give 1..2.
    const TExtent e = ScanExtent(false, false, gotX, gotY, false);
    xMin = e.XMin;
    xMax = e.XMax;
    yMin = e.YMin;
    yMax = e.YMax;
    if (LayerCount() == 0 || xMin == xMax) {
        xMin = 1;
        xMax = 2;
    }
    if (LayerCount() == 0 || yMin == yMax) {
        yMin = 1;
        yMax = 2;
    }
}

void TGraph::BarExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    TExtent e{EmptyMin, EmptyMax, EmptyMin, EmptyMax};
    bool any = false;
    for (TLayer *layer : Layers) {
        // Only visible bar and z-order bar layers on the primary axes count; if there are none,
        // every end is 0.
        if (!layer || !layer->GetVisible() || layer->UsesX2() || layer->UsesY2())
            continue;
        if (layer->SeriesStyle() != BarSeriesStyle && layer->SeriesStyle() != ZOrderBarSeriesStyle)
            continue;
        const TExtent l = layerExtent(layer);
        e.XMin = std::min(e.XMin, l.XMin);
        e.XMax = std::max(e.XMax, l.XMax);
        e.YMin = std::min(e.YMin, l.YMin);
        e.YMax = std::max(e.YMax, l.YMax);
        any = true;
    }
    if (!any)
        e = TExtent{0, 0, 0, 0};
    if (XAxis->Inverted)
        std::swap(e.XMin, e.XMax);
    if (YAxis->Inverted)
        std::swap(e.YMin, e.YMax);
    xMin = e.XMin;
    xMax = e.XMax;
    yMin = e.YMin;
    yMax = e.YMax;
}

int32_t TGraph::MaxBarItemCount() const
{
    int32_t largest = 0;
    // Hidden bar series are counted too, whereas LastBarSeriesIndex looks only at visible ones.
    for (TLayer *layer : Layers)
        if (layer && IsBarSeries(layer))
            largest = std::max(largest, layer->ItemCount());
    return largest;
}

int32_t TGraph::LastBarSeriesIndex() const
{
    for (int32_t i = LayerCount() - 1; i >= 0; --i)
        if (Layers[i] && Layers[i]->GetVisible() && IsBarSeries(Layers[i]))
            return i;
    return -1;
}

void TGraph::DrawBarsTogether()
{
    const int32_t count = MaxBarPointCount();
    if (count == 0)
        return;
    // The direction comes from whichever X flag is left from earlier calls; an inverted axis walks
    // the item indices from last to first.
    const bool inverted = CurrentUsesX2 ? XAxis2->Inverted : XAxis->Inverted;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t k = inverted ? count - 1 - n : n;
        // The item index is the outer loop, so all series' bars at one position are drawn
        // together, each stack starting from a base of 0.
        StackBase = 0;
        for (TLayer *layer : Layers) {
            if (!layer)
                continue;
            // CurrentLayer and the X2/Y2 flags are set for every non-null layer, drawn or not, so
            // after the loops they hold the last layer's values.
            CurrentLayer = layer;
            CurrentUsesX2 = layer->UsesX2();
            CurrentUsesY2 = layer->UsesY2();
            if (layer->GetVisible() && IsBarSeries(layer))
                layer->DrawBar(k, BarStyle != bsClustered);
        }
    }
}
