// Graph: TGraph's questions about bar series and the 3D slots of the visible series.
#include "graph/Graph.h"

#include "graph/GraphLayer.h"

#include <algorithm>

namespace {

bool isVisibleSeries(TLayer *layer)
{
    return layer->SeriesStyle() != 0 && layer->GetVisible();
}

bool isVisibleStyle(TLayer *layer, uint8_t style)
{
    return layer->SeriesStyle() == style && layer->GetVisible();
}

bool isVisibleBarSeries(TLayer *layer)
{
    return isVisibleStyle(layer, BarSeriesStyle) || isVisibleStyle(layer, ZOrderBarSeriesStyle);
}

} // namespace

int32_t TGraph::BarCount() const
{
    return BarStyle == bsZOrdered ? 1 : BarSeriesCount();
}

int32_t TGraph::BarSeriesCount() const
{
    return int32_t(std::count_if(Layers.begin(), Layers.end(), isVisibleBarSeries));
}

void TGraph::ApplyBarStyle()
{
    const uint8_t style = BarStyle == bsZOrdered ? ZOrderBarSeriesStyle : BarSeriesStyle;
    for (TLayer *layer : Layers)
        if (isVisibleBarSeries(layer))
            layer->SetSeriesStyle(style);
}

int32_t TGraph::MaxBarPointCount() const
{
    int32_t largest = 0;
    for (TLayer *layer : Layers)
        if (isVisibleStyle(layer, BarSeriesStyle))
            largest = std::max(largest, layer->ItemCount());
    return largest;
}

// A series that is no visible plain bar series gets the last place.
int32_t TGraph::BarIndex(const TLayer *series) const
{
    int32_t index = 0;
    for (TLayer *layer : Layers) {
        if (!isVisibleStyle(layer, BarSeriesStyle))
            continue;
        if (layer == series)
            return index;
        ++index;
    }
    return index - 1;
}

// From the top of the list down: a matrix series in front of the series
// takes the last slot for it; all plain bar series share the slot of the
// topmost one.
int32_t TGraph::DepthIndex(const TLayer *series) const
{
    const bool isBar = series && series->SeriesStyle() == BarSeriesStyle;
    int32_t count = 0;
    for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) {
        TLayer *layer = *it;
        if (!isVisibleSeries(layer))
            continue;
        if (layer == series || (isBar && layer->SeriesStyle() == BarSeriesStyle))
            return count;
        if (layer->SeriesStyle() == MatrixSeriesStyle)
            return DepthCount();
        ++count;
    }
    return count - 1;
}

int32_t TGraph::DepthCount() const
{
    int32_t count = 0;
    for (TLayer *layer : Layers)
        if (isVisibleSeries(layer) && layer->SeriesStyle() != BarSeriesStyle)
            ++count;
    if (BarCount() > 0)
        ++count;
    if (BarStyle == bsZOrdered)
        --count;
    return count;
}
