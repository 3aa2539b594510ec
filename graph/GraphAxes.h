// GraphAxes: the data of a graph's four axes and their tick settings.
#pragma once

#include "graph/GraphTypes.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGraph;

class TAxisTicks
{
public:
    TTicksDirection Direction = tdOut;
    bool MajorVisible = true;
    bool MinorVisible = true;
    // In text units.
    int32_t MajorLength = 4;
    int32_t MinorLength = 2;
};

// A label text at a world position of its own.
struct TCustomLabel
{
    QString Text;
    double Value = 0;
};

class TAxis : public TGraphAbstract
{
public:
    // The range a to b, smaller value first.
    TAxis(TGraph *graph, double a, double b);

    // Fires OnLogChanging before and OnLogChanged after a change; no redraw.
    virtual void SetLogarithmic(bool value);

    void AddCustomLabel(const QString &text, double value);
    void ClearCustomLabels();

    TGraphEvent OnLogChanged;
    TGraphEvent OnLogChanging;
    bool Log = false;
    bool Inverted = false;
    double FirstTick = 0;
    double TickStep = 0;
    int32_t TickCount = 0;
    int32_t LabelDigits = 0;
    int32_t TicksPerLabel = 0;
    TGraph *Graph = nullptr; // not owned
    std::vector<TCustomLabel> CustomLabels;
    TCanvasFont Font; // Arial, 8 points, black: the tick labels
    TAxisLabelsStyle LabelsStyle = asFloat;
    TAxisLabelsDirection LabelsDirection = ldHorizontal;
    QString Name; // at most 255 characters
    TCanvasFont NameFont; // Arial, 8 points, black: the axis title
    std::unique_ptr<TAxisTicks> Ticks = std::make_unique<TAxisTicks>();
    bool MajorLineVisible = true;
    bool RegularLabelsVisible = true;
    int32_t LabelsFrequency = 1;
    bool Grid = false;
    TColor GridColor = clSilver;
    bool AutoMin = true;
    bool AutoMax = true;
    double Minimum = MissingValue;
    double Maximum = MissingValue;
    double ViewMin = 0;
    double ViewMax = 0;
    int32_t AxisLineWidth = 1;
    TAxisLocation Location = alOutside;
    double Position = 0;
};

// An axis of the secondary window, converting through the graph's
// secondary transform.
class T2Axis : public TAxis
{
public:
    explicit T2Axis(TGraph *graph);
    // Any visibility change also makes the line the thinnest pen.
    void SetVisible(bool value) override;

    std::function<int32_t(double)> X2ToScreen;
    std::function<int32_t(double)> Y2ToScreen;
    std::function<double(double)> ScreenToX2;
    std::function<double(double)> ScreenToY2;
};

class TXAxis : public TAxis
{
public:
    TXAxis(TGraph *graph, double a, double b);
};

class TYAxis : public TAxis
{
public:
    TYAxis(TGraph *graph, double a, double b);
};

class TXAxis2 : public T2Axis
{
public:
    explicit TXAxis2(TGraph *graph);
};

class TYAxis2 : public T2Axis
{
public:
    explicit TYAxis2(TGraph *graph);
};
