// GraphAxes: the data of a graph's four axes and their tick settings.
#pragma once

#include "graph/GraphAxisScale.h"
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

    // ---- Ticks, room and drawing ----
    // Ticks over min to max, which come back ordered; max may be rounded to
    // the label digits. Raises EGraphArithmetic for a range that is not
    // finite.
    virtual void NiceRange(double &min, double &max);
    // Rounds the axis's world range to its ticks and writes it back (the
    // ends stay while a zoom range is in force or the end is fixed).
    virtual void ApplyRange() = 0;
    // Widens the world range to whole steps before the first tick and after
    // the last.
    virtual void ExpandRangeBySteps(int32_t before, int32_t after) = 0;
    // inner := rect shrunk on this axis's side by the room it needs.
    virtual void ReserveMargin(const TRect &rect, TRect &inner) = 0;
    // The widest label the axis draws, in pixels of the label font; 0 when
    // hidden.
    virtual int32_t MaxLabelWidth() = 0;
    void FormatLabel(int32_t digits, QString &text, double value, double step) const;
    // The ticks this axis draws over its world range, from the last nice
    // range; drawing, the label room and tests read them alike.
    virtual TTickPlan TickPlan() const = 0;
    // The tick parameters as one value: the nice range writes them, and the
    // drawing writes back what its plan left.
    TAxisScale Scale() const;
    void SetScale(const TAxisScale &scale);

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

protected:
    // The windows are the zoom's: the ends are not rounded.
    bool ZoomRangeInForce() const;
    // ApplyRange on one extent of a world window; a guarded axis that meets
    // an arithmetic failure sets that extent to 100 to 0.
    void ApplyRangeTo(double &worldMin, double &worldMax, bool guarded);
    void ExpandRangeTo(double &worldMin, double &worldMax, int32_t before, int32_t after);
    // The room an outside axis takes: name, labels and outward ticks. Labels
    // measured across their width take the widest label (plus an "l" when
    // addL), else 1.1 times the text height.
    int32_t MarginRoom(double nameFactor, bool labelsByWidth, bool addL);
    // The widest of the texts in the label font.
    int32_t WidestLabel(const QStringList &texts);
    // The plan over the world range a to b as the window holds it, walked as
    // the vertical or the horizontal axes walk it.
    TTickPlan PlanOver(double a, double b, bool vertical) const;
    // The labels the plan over a to b writes, for measuring: none while
    // regular labels hide or when the range cannot be planned.
    QStringList RegularLabelTexts(double a, double b, bool vertical) const;
    QStringList CustomLabelTexts() const;
    // The widest label of a horizontal axis over its held world range:
    // custom ones when only they show, else the regular ones.
    int32_t HorizontalMaxLabelWidth(double a, double b);
    // The same for a vertical axis, falling back to the two range ends; with
    // customOnlyWhenHidden only custom labels count while regular ones hide.
    int32_t VerticalMaxLabelWidth(double a, double b, bool customOnlyWhenHidden);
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
    void ApplyRange() override;
    void ExpandRangeBySteps(int32_t before, int32_t after) override;
    void ReserveMargin(const TRect &rect, TRect &inner) override;
    int32_t MaxLabelWidth() override;
    TTickPlan TickPlan() const override;
    void Draw() override;
};

class TYAxis : public TAxis
{
public:
    TYAxis(TGraph *graph, double a, double b);
    void ApplyRange() override;
    void ExpandRangeBySteps(int32_t before, int32_t after) override;
    void ReserveMargin(const TRect &rect, TRect &inner) override;
    int32_t MaxLabelWidth() override;
    TTickPlan TickPlan() const override;
    void Draw() override;
};

class TXAxis2 : public T2Axis
{
public:
    explicit TXAxis2(TGraph *graph);
    void ApplyRange() override;
    void ExpandRangeBySteps(int32_t before, int32_t after) override;
    void ReserveMargin(const TRect &rect, TRect &inner) override;
    int32_t MaxLabelWidth() override;
    TTickPlan TickPlan() const override;
    void Draw() override;
};

class TYAxis2 : public T2Axis
{
public:
    explicit TYAxis2(TGraph *graph);
    void ApplyRange() override;
    void ExpandRangeBySteps(int32_t before, int32_t after) override;
    void ReserveMargin(const TRect &rect, TRect &inner) override;
    int32_t MaxLabelWidth() override;
    TTickPlan TickPlan() const override;
    void Draw() override;
};
