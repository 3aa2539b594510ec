// Small layers for graph tests: a stand-in series that answers the graph's series questions.
#pragma once

#include "graph/Graph.h"
#include "graph/GraphLayer.h"

#include <cstdint>

class TTestSeries : public TLayer
{
public:
    TTestSeries(TGraph *graph, uint8_t style, TColor color = clBlack, int32_t points = 1)
        : TLayer(graph), Style(style), Points(points)
    {
        Color = color;
    }
    uint8_t SeriesStyle() const override { return Style; }
    void SetSeriesStyle(uint8_t style) override { Style = style; }
    uint8_t SeriesMarkerStyle() const override { return MarkerStyle; }
    int32_t SeriesBarPixelWidth() override { return BarWidth; }
    int32_t ItemCount() override { return Points; }

    uint8_t Style;
    int32_t Points;
    uint8_t MarkerStyle = 0;
    int32_t BarWidth = 0;
};

// Adds a series of `style` to the graph and returns it.
inline TTestSeries *AddSeries(TGraph &graph, uint8_t style, TColor color = clBlack, int32_t points = 1)
{
    auto *series = new TTestSeries(&graph, style, color, points);
    graph.AddLayer(series);
    return series;
}

// The primary (or secondary) window on a plot area, with the transforms
// the layout computes for them.
inline void SetTransform(TGraph &graph, const TRect &plot, const TRealRect &world, bool secondary = false)
{
    (secondary ? graph.World2 : graph.World) = world;
    graph.PlotRect = plot;
    graph.ComputeTransforms(plot);
}
