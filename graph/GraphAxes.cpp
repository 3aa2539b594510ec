// GraphAxes: the data of a graph's four axes and their tick settings.
#include "graph/GraphAxes.h"

#include "graph/Graph.h"

#include <algorithm>

// The constructor orders the range, so a=5 and b=1 give ViewMin 1 and ViewMax 5; every axis starts
// visible.
TAxis::TAxis(TGraph *graph, double a, double b) : Graph(graph), ViewMin(std::min(a, b)), ViewMax(std::max(a, b))
{
    // An axis shows unless hidden; the secondary axes hide themselves.
    FVisible = true;
}

void TAxis::SetLogarithmic(bool value)
{
    // Setting the value it already has fires neither event.
    if (Log == value)
        return;
    if (OnLogChanging)
        OnLogChanging(Graph);
    Log = value;
    if (OnLogChanged)
        OnLogChanged(Graph);
}

void TAxis::AddCustomLabel(const QString &text, double value)
{
    CustomLabels.push_back(TCustomLabel{text, value});
}

void TAxis::ClearCustomLabels()
{
    CustomLabels.clear();
}

// A secondary axis starts over 1 to 2. Each converter lambda holds the raw graph pointer, so the
// graph must outlive the axis.
T2Axis::T2Axis(TGraph *graph) : TAxis(graph, 1, 2)
{
    X2ToScreen = [graph](double x) { return graph->X2ToScreen(x); };
    Y2ToScreen = [graph](double y) { return graph->Y2ToScreen(y); };
    ScreenToX2 = [graph](double px) { return graph->ScreenToX2(px); };
    ScreenToY2 = [graph](double py) { return graph->ScreenToY2(py); };
    // Calls T2Axis's own version, so a new secondary axis starts hidden with AxisLineWidth 0.
    T2Axis::SetVisible(false);
}

void T2Axis::SetVisible(bool value)
{
    TAxis::SetVisible(value);
    // The width is reset on every call, shown or hidden, so a width set before a visibility change
    // is lost.
    AxisLineWidth = 0;
}

TXAxis::TXAxis(TGraph *graph, double a, double b) : TAxis(graph, a, b)
{
}

TYAxis::TYAxis(TGraph *graph, double a, double b) : TAxis(graph, a, b)
{
    LabelsDirection = ldVertical;
}

TXAxis2::TXAxis2(TGraph *graph) : T2Axis(graph)
{
}

TYAxis2::TYAxis2(TGraph *graph) : T2Axis(graph)
{
    LabelsDirection = ldVertical;
}
