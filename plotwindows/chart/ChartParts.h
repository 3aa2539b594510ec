#pragma once
// The chart's parts that hold settings only: walls, titles, legend, gradient and axes.

#include "platform/Canvas.h"

#include <QStringList>

#include <cstdint>

struct TChartWall
{
    bool Visible = true;
    TColor Color = 0xC0C0C0;
    TCanvasBrush Brush;  // a clear brush leaves the wall unfilled
    TCanvasPen Pen;
    bool PenVisible = true;
    int Size = 0;       // thickness, in hundredths of the box's half width
};

struct TChartTitle
{
    bool Visible = true;
    QStringList Text;
    TCanvasFont Font;
    TColor BrushColor = 0xFFFFFF;
    bool BrushVisible = false;    // a clear brush: the chart shows through
    TColor FrameColor = 0;
    bool FrameVisible = false;
    // Off: the frame spans the chart's width rather than hugging the text.
    bool AdjustFrame = true;
};

enum TChartLegendStyle : uint8_t { lsSeries, lsValues };
enum TLegendTextStyle : uint8_t { ltsPlain, ltsXValue };

struct TChartLegend
{
    bool Visible = true;
    TChartLegendStyle LegendStyle = lsSeries;
    TLegendTextStyle TextStyle = ltsPlain;
    int TopPos = 10;      // percent of the chart's height above the legend
    int ColorWidth = 12;  // percent of the legend's width taken by the colour box
    // The colour box takes at least this much and at most that: the text
    // keeps a tenth.
    static constexpr int MinColorWidth = 1;
    static constexpr int MaxColorWidth = 90;
    bool Inverted = false;
    TColor ShadowColor = 0x808080;
    int ShadowSize = 3;
    TColor Color = 0xFFFFFF;
    TCanvasFont Font;
};

struct TChartGradient
{
    bool Visible = false;
    TColor StartColor = 0xC0C0C0; // silver, at the top
    TColor EndColor = 0xFFFFFF;
};

enum class TChartAxisKind : uint8_t { Bottom, Left, Depth };

struct TChartAxis
{
    explicit TChartAxis(TChartAxisKind kind) : Kind(kind) {}
    TChartAxisKind Kind;
    bool Visible = true;
    bool LabelsVisible = true; // the automatic label style: the values
    QString Title;
    TCanvasFont TitleFont;
    TCanvasFont LabelsFont;
    bool AutomaticMinimum = true;
    bool AutomaticMaximum = true;
    double Minimum = 0;
    double Maximum = 0;
    // The smallest step between two labels; 0: the nice step alone.
    double Increment = 0;
    bool GridVisible = true;
    TColor GridColor = 0x808080;
    // Labels counted from the axis' minimum (a grid of columns) rather than
    // at round values.
    bool LabelsFromMinimum = false;

    bool Automatic() const { return AutomaticMinimum && AutomaticMaximum; }
    void SetAutomatic(bool on) { AutomaticMinimum = AutomaticMaximum = on; }
};
