// GraphUtils: the helpers that set a graph's canvas pen, brush and clip, and measure pixels in world units.
#include "graph/GraphUtils.h"

#include "graph/Graph.h"
#include "platform/Canvas.h"

void SetPenWidth(TGraph &graph, int32_t width)
{
    if (graph.GetCanvas())
        graph.GetCanvas()->SetPenWidth(width);
}

void SetPenColor(TGraph &graph, TColor color)
{
    if (graph.GetCanvas())
        graph.GetCanvas()->SetPenColor(color);
}

void SetBrushStyle(TGraph &graph, TBrushStyle style)
{
    if (graph.GetCanvas())
        graph.GetCanvas()->SetBrushStyle(style);
}

void SetBrushColor(TGraph &graph, TColor color)
{
    if (graph.GetCanvas())
        graph.GetCanvas()->SetBrushColor(color);
}

void ClipToPlotArea(TGraph &graph)
{
    if (graph.ClipActive || !graph.Canvas)
        return;
    TRect r = graph.PlotRect;
    InflateRect(r, -1, -1);
    if (graph.View3D > 0) {
        r.Top -= graph.Depth3D;
        r.Right += graph.Depth3D;
    }
    graph.ClipRect = r;
    graph.Canvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    graph.ClipActive = true;
}

// The band runs across the whole output: the printer's page while printing,
// else the screen image.
void ClipAbovePlotBottom(TGraph &graph)
{
    if (graph.ClipActive || !graph.GetCanvas())
        return;
    int32_t width = graph.CanvasRect.Right;
    if (graph.Printing())
        width = graph.PageRect.Right;
    else if (graph.Image)
        width = graph.ImageRect().Right;
    graph.GetCanvas()->IntersectClipRect(0, 0, width, graph.PlotRect.Bottom);
    graph.ClipActive = true;
}

void ClipOff(TGraph &graph)
{
    if (!graph.ClipActive)
        return;
    graph.ClipActive = false;
    if (graph.GetCanvas())
        graph.GetCanvas()->RemoveClip();
}

double PixelsToWorldX(const TGraph &graph, double n)
{
    return n / (graph.GetCurrentUsesX2() ? graph.GetKX2() : graph.GetKX());
}
