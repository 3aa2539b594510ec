// Graph: TGraph's colour and marker style for the next new series.
#include "graph/Graph.h"

#include "graph/GraphLayer.h"
#include "graph/GraphUtils.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<TColor, SeriesTableSize> SeriesColors = {
    clRed, clBlue, clGreen, clTeal, clMaroon, clNavy, clPurple, clOlive,
    clSilver, clGray, clBlack, clFuchsia, clLime, clAqua, clYellow, TColor(0xA8C1CE)};

constexpr int32_t MarkerStyleCount = 51;

} // namespace

TColor SeriesTableColor(int32_t index)
{
    const int32_t n = int32_t(SeriesColors.size());
    return SeriesColors[std::size_t(((index % n) + n) % n)];
}

// Each pass takes the first table colour whose form (plain, darker, lighter)
// no layer uses; the first two passes refuse the plot area's own colour.
TColor TGraph::NextFreeColor() const
{
    auto used = [this](TColor color) {
        return std::any_of(Layers.begin(), Layers.end(), [color](TLayer *layer) { return layer->GetColor() == color; });
    };
    auto firstFree = [&used](auto variant) -> TColor {
        for (TColor color : SeriesColors)
            if (!used(variant(color)))
                return variant(color);
        return -1;
    };
    const TColor plain = firstFree([](TColor c) { return c; });
    if (plain != -1 && plain != Color)
        return plain;
    const TColor darker = firstFree([](TColor c) { return DarkerColor(c, 32); });
    if (darker != -1 && darker != Color)
        return darker;
    return firstFree([](TColor c) { return LighterColor(c, 32); });
}

TColor TGraph::NewSeriesColor() const
{
    const TColor color = NextFreeColor();
    return color != -1 ? color : SeriesTableColor(LayerCount());
}

int32_t TGraph::NextFreeMarkerStyle() const
{
    for (int32_t style = 1; style <= MarkerStyleCount; ++style) {
        const bool used = std::any_of(Layers.begin(), Layers.end(), [style](TLayer *layer) {
            return layer->SeriesStyle() != 0 && layer->SeriesMarkerStyle() == style;
        });
        if (!used)
            return style;
    }
    return 1;
}
