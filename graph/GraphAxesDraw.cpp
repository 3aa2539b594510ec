// GraphAxes: drawing the four axes: line, name, ticks, labels, grid lines and custom labels, on the plot's edges or its 3D back plane.
#include "graph/GraphAxes.h"

#include "graph/Graph.h"
#include "graph/GraphArithmetic.h"
#include "graph/GraphAxisScale.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFontKeeper.h"
#include "graph/GraphWrappers.h"
#include "graph/GraphZoom.h"
#include "platform/PainterCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

bool OnPaper()
{
    return PrinterCanvas != nullptr || PreviewDrawing;
}

// The plot rectangle grown by the frame, and the frame's width.
TRect OutsideFrame(TGraph &graph, int32_t &frameWidth)
{
    frameWidth = graph.Frame ? graph.Frame->PixelWidth() : 0;
    TRect rect = graph.PlotRect;
    InflateRect(rect, frameWidth, frameWidth);
    return rect;
}

// The 3D depth in pixels; 0 without a 3D view.
int32_t ViewDepth(const TGraph &graph)
{
    return graph.View3D > 0 ? graph.Depth3D : 0;
}

// What every axis drawing shares: its writers, tick lengths, the rectangle
// outside the frame and the 3D depth.
struct TAxisDrawing
{
    TAxisDrawing(TAxis &axis, TGraph &graph)
        : Axis(axis), Graph(graph), Keep(*graph.Canvas), Text(graph.ImageCanvas.get(), axis.Font.Name),
          Pen(graph.ImageCanvas.get())
    {
        TCanvas &c = Text.Canvas();
        c.SetFontSize(1);
        Unit = c.TextHeight(QStringLiteral("a"));
        Major = Unit * axis.Ticks->MajorLength;
        Minor = Unit * axis.Ticks->MinorLength;
        if (axis.Ticks->Direction == tdIN) {
            Major = -Major;
            Minor = -Minor;
            LabelOffset = 0;
        } else {
            LabelOffset = Major;
        }
        Pen.SetStyle(psSolid);
        Pen.SetWidth(axis.AxisLineWidth);
        SetAxisColor();
        Rect = OutsideFrame(graph, FrameWidth);
        Depth = ViewDepth(graph);
        LabelFont();
    }

    TCanvas &Canvas() { return Text.Canvas(); }

    void SetAxisColor()
    {
        TColor color = Axis.GetColor();
        if (OnPaper() && ColorToRGB(color) == clWhite)
            color = clBlack;
        Pen.SetColor(color);
    }

    void Font(const TCanvasFont &font, int32_t size)
    {
        Text.SetFontName(font.Name);
        Text.SetStyle(font.Style);
        TColor color = font.Color;
        if (OnPaper() && ColorToRGB(color) == clWhite)
            color = clBlack;
        Text.SetColor(color);
        Text.SetSize(size);
    }
    void LabelFont() { Font(Axis.Font, Axis.Font.Size); }
    void NameFont() { Font(Axis.NameFont, Axis.NameFont.Size); }

    int32_t Height(const QString &s) { return Text.Canvas().TextHeight(s); }
    int32_t Width(const QString &s) { return Text.TextWidth(s); }
    void Align(uint32_t flags) { Text.Canvas().SetTextAlign(flags); }
    void Write(int32_t x, int32_t y, const QString &s, int32_t angle = 0)
    {
        Text.SetAngle(angle);
        Text.TextOut(x, y, s);
        Text.SetAngle(0);
    }

    void Grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        Pen.SetColor(Axis.GridColor);
        Pen.MoveTo(x1, y1);
        Pen.LineTo(x2, y2);
    }

    TAxis &Axis;
    TGraph &Graph;
    TFontKeeper Keep;
    TWRText Text;
    TWPen Pen;
    int32_t Unit = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t LabelOffset = 0;
    int32_t FrameWidth = 0;
    int32_t Depth = 0;
    TRect Rect;
};

double Pow10(double x)
{
    return std::pow(10.0, x);
}

} // namespace

// ---- The horizontal axes ---------------------------------------------------

namespace {

// How a horizontal axis differs between the bottom and the top edge.
struct THorizontalSide
{
    bool Top = false;                           // the secondary axis
    std::function<int32_t(double)> Column;     // pixel column of a world value
    int32_t AxisY = 0;
    int32_t LineFrom = 0, LineTo = 0;
    int32_t LeftLimit = 0, RightLimit = 0;
    double Min = 0, Max = 0;                    // held world range
};

void DrawHorizontal(TAxis &axis, TGraph &graph, THorizontalSide side)
{
    TAxisDrawing d(axis, graph);
    const bool visible = axis.GetVisible();
    const bool zoomed = graph.Zoom && graph.Zoom->RangeInForce();
    const double lo = std::min(side.Min, side.Max), hi = std::max(side.Min, side.Max);
    // Labels of the top axis always stand upright.
    const bool vertical = !side.Top && axis.LabelsDirection == ldVertical;
    const int32_t shift = vertical ? 5 : 0;
    const int32_t out = side.Top ? -1 : 1;

    d.Pen.MoveTo(side.LineFrom, side.AxisY);
    if (visible && axis.MajorLineVisible)
        d.Pen.LineTo(side.LineTo, side.AxisY);

    int32_t labelHeight;
    if (side.Top) {
        d.Text.SetSize(8);
        labelHeight = d.Height(QStringLiteral("Aj"));
        d.LabelFont();
    } else {
        labelHeight = d.Height(QStringLiteral("Aj"));
    }
    const int32_t labelY = side.Top ? side.AxisY - d.LabelOffset - labelHeight : side.AxisY + d.LabelOffset + shift;

    if (!axis.Name.isEmpty() && visible) {
        ClipOff(graph);
        d.LabelFont();
        const int32_t lWidth = d.Width(QStringLiteral("m"));
        d.NameFont();
        d.Align(TA_CENTER | TA_TOP);
        const TRect &r = d.Rect;
        if (side.Top) {
            d.Write(r.Left + (r.Right - r.Left - 1) / 2, labelY - d.Height(QStringLiteral("Aj")) - 3, axis.Name);
        } else if (vertical) {
            d.Write(r.Left + (r.Right - r.Left) / 2 - d.Width(axis.Name) / 2,
                    labelHeight / 3 + shift + side.AxisY + d.LabelOffset + lWidth + axis.MaxLabelWidth(), axis.Name);
        } else {
            const int32_t y = axis.Location == alInside ? r.Bottom + 2 : shift + side.AxisY + d.LabelOffset + labelHeight;
            d.Write(r.Left + (r.Right - r.Left - 1) / 2, y, axis.Name);
        }
    }
    d.LabelFont();
    const int32_t angle = vertical ? 90 : 0;

    double value = axis.FirstTick;
    double logValue = 0;
    if (axis.Log) {
        axis.TicksPerLabel = 10;
        axis.TickCount = RoundInt32(std::fabs(side.Max - side.Min) * 10) + 1;
        if (side.Min != std::trunc(side.Min)) {
            value = double(RoundInt64(side.Min - 0.5));
            axis.TickCount = RoundInt32(std::fabs(side.Max - value) * 10) + 1;
        } else {
            value = side.Min;
        }
        logValue = Pow10(value);
    }
    if (axis.LabelsStyle == asInteger) {
        if (axis.TickCount == 0)
            return;
        if (zoomed || graph.IsEmpty() || std::fabs(side.Max - side.Min) <= 10)
            value = double(RoundInt64(side.Min - 0.5));
    }
    int32_t x = side.Column(axis.Log ? logValue : value);

    const int32_t frequency = std::max(axis.LabelsFrequency, 1);
    const int32_t oneHeight = d.Height(QStringLiteral("1"));
    int32_t nextLabelled = 1, labelCount = 0, lastLabelRight = 0;
    for (int32_t i = 1; i <= axis.TickCount; ++i) {
        d.Pen.MoveTo(x, side.AxisY);
        const bool tooFar = x > side.RightLimit;
        if (!tooFar) {
            if (axis.Log && (i - 1) % 10 == 0)
                axis.TickStep = (Pow10(std::log10(logValue) + (axis.Inverted ? -1 : 1)) - logValue) / 10;
            if (i == nextLabelled) {
                nextLabelled += axis.TicksPerLabel;
                const bool inside = x >= side.LeftLimit && x <= side.RightLimit;
                if (visible && inside && axis.Ticks->MajorVisible && axis.RegularLabelsVisible)
                    d.Pen.LineTo(x, side.AxisY + out * d.Major);
                QString text;
                double decade = 0;
                if (axis.Log) {
                    decade = std::nearbyint(std::log10(logValue));
                    axis.FormatLabel(0, text, decade, axis.TickStep);
                } else {
                    value = RoundTo21Decimals(value);
                    text = axis.TickLabel(value);
                }
                const int32_t w = d.Width(text);
                const bool labelTurn = labelCount % frequency == 0;
                if (!axis.Log || !labelTurn) {
                    int32_t offset;
                    if (side.RightLimit < x + w / 2) {
                        d.Align(TA_RIGHT | TA_TOP);
                        offset = -w;
                    } else {
                        d.Align(TA_CENTER | TA_TOP);
                        offset = -w / 2;
                    }
                    if (labelTurn && visible && inside && axis.RegularLabelsVisible) {
                        int32_t tx = x;
                        if (vertical) {
                            d.Align(TA_RIGHT | TA_BASELINE);
                            tx += oneHeight / 3;
                        }
                        if (lastLabelRight < 1 || axis.Inverted || lastLabelRight < x + offset)
                            d.Write(tx, labelY, text, angle);
                        lastLabelRight = x + offset + w;
                    }
                } else if (axis.Inverted || (decade >= lo && decade <= hi)) {
                    const bool atMax = decade == hi;
                    d.Align((atMax ? TA_RIGHT : TA_CENTER) | TA_TOP);
                    if (visible && axis.RegularLabelsVisible) {
                        int32_t tx = x;
                        if (vertical) {
                            d.Align(TA_RIGHT | TA_BASELINE);
                            tx += oneHeight / 3;
                        }
                        d.Write(tx, labelY, QStringLiteral("10"), angle);
                        const int32_t exponentX = atMax ? x : x + d.Width(QStringLiteral("0 "));
                        d.Text.SetSize(axis.Font.Size - 2);
                        d.Align(TA_LEFT | TA_TOP);
                        d.Write(exponentX, labelY, text, angle);
                        d.Text.SetSize(axis.Font.Size);
                    }
                }
                d.Pen.MoveTo(x, side.AxisY);
                ++labelCount;
            } else if (visible) {
                bool draw;
                if (axis.Log) {
                    const double lg = std::log10(logValue);
                    draw = (axis.Inverted || (lo <= lg && lg <= hi + std::fabs(hi - lo) / 1000)) &&
                           axis.Ticks->MinorVisible && axis.RegularLabelsVisible &&
                           (axis.LabelsStyle == asFloat || axis.LabelsStyle == asDate);
                } else {
                    draw = axis.Ticks->MinorVisible && axis.RegularLabelsVisible && x >= side.LeftLimit - 2 &&
                           x <= side.RightLimit + 3;
                }
                if (draw)
                    d.Pen.LineTo(x, side.AxisY + out * d.Minor);
            }
            if (axis.Grid && x >= graph.PlotRect.Left) {
                const int32_t D = d.Depth, fw = d.FrameWidth;
                d.Grid(x + D, d.Rect.Top + fw - D, x + D, d.Rect.Bottom - fw - D);
                if (D > 0) {
                    d.Pen.LineTo(x, d.Rect.Bottom - fw);
                    d.Pen.LineTo(x, d.Rect.Bottom);
                }
                d.SetAxisColor();
            }
        } else if (i == nextLabelled) {
            nextLabelled += axis.TicksPerLabel;
        }
        value += axis.TickStep;
        if (axis.Log)
            logValue += axis.TickStep;
        x = side.Column(axis.Log ? logValue : value);
    }

    if (!visible || axis.RegularLabelsVisible || axis.CustomLabels.empty())
        return;
    d.Align(TA_CENTER | TA_TOP);
    bool written = false;
    int32_t previousX = 0;
    for (const TCustomLabel &label : axis.CustomLabels) {
        const double at = axis.Log ? graph.SafeLog10(label.Value) : label.Value;
        if (at < lo || at > hi)
            continue;
        int32_t lx = side.Column(label.Value);
        if (axis.Ticks->MajorVisible) {
            d.Pen.MoveTo(lx, side.AxisY - out);
            d.Pen.LineTo(lx, side.AxisY + out * d.Major);
        }
        if (vertical) {
            d.Align(TA_RIGHT | TA_BASELINE);
            lx += oneHeight / 3;
            if (written && std::abs(lx - previousX) < oneHeight - 4)
                continue;
        }
        d.Write(lx, labelY, label.Text, angle);
        written = true;
        previousX = lx;
    }
}

} // namespace

void TXAxis::Draw()
{
    if (!Graph->Canvas)
        return;
    THorizontalSide side;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    side.Column = [g = Graph](double v) { return g->XToScreen(v); };
    side.AxisY = Location == alInside ? Graph->YToScreen(Position) : rect.Bottom - 1;
    side.LineFrom = rect.Left;
    side.LineTo = Graph->Depth3D > 0 ? rect.Right - fw - 1 : rect.Right - 1;
    side.LeftLimit = Graph->PlotRect.Left;
    side.RightLimit = Graph->PlotRect.Right + 3;
    side.Min = Graph->World.X1;
    side.Max = Graph->World.X2;
    DrawHorizontal(*this, *Graph, side);
}

void TXAxis2::Draw()
{
    if (!Graph->Canvas)
        return;
    THorizontalSide side;
    side.Top = true;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    const int32_t depth = ViewDepth(*Graph);
    const int32_t shift = depth >= 1 ? depth + RoundPixel(0.7071067812 * fw) : 0;
    side.Column = [g = Graph, shift](double v) { return g->X2ToScreen(v) + shift; };
    if (depth >= 1) {
        side.AxisY = Location == alInside ? Graph->Y2ToScreen(Position) - depth
                                          : rect.Top - depth + RoundPixel(fw / 3.5);
        side.LineFrom = rect.Left + depth + RoundPixel(1.707 * fw);
        side.LineTo = rect.Right + depth - 1 + RoundPixel(0.707 * fw);
    } else {
        side.AxisY = Location == alInside ? Graph->Y2ToScreen(Position) : rect.Top;
        side.LineFrom = rect.Left;
        side.LineTo = rect.Right - 1;
    }
    side.LeftLimit = Graph->PlotRect.Left + depth;
    side.RightLimit = Graph->PlotRect.Right + fw + depth;
    side.Min = Graph->World2.X1;
    side.Max = Graph->World2.X2;
    DrawHorizontal(*this, *Graph, side);
}

// ---- The vertical axes -----------------------------------------------------

namespace {

struct TVerticalSide
{
    bool Right = false;                        // the secondary axis
    std::function<int32_t(double)> Row;       // pixel row of a world value
    int32_t AxisX = 0;
    int32_t LineFrom = 0, LineTo = 0;          // rows
    int32_t TopLimit = 0, BottomLimit = 0;     // rows that get ticks
    double Min = 0, Max = 0;
};

void DrawVertical(TAxis &axis, TGraph &graph, TVerticalSide side)
{
    if (axis.TickStep == 0)
        return;
    TAxisDrawing d(axis, graph);
    const bool visible = axis.GetVisible();
    const bool zoomed = graph.Zoom && graph.Zoom->RangeInForce();
    const double lo = std::min(side.Min, side.Max), hi = std::max(side.Min, side.Max);
    // Labels of the right axis always stand turned.
    const bool vertical = side.Right || axis.LabelsDirection == ldVertical;
    const int32_t out = side.Right ? 1 : -1;
    const TRect &r = d.Rect;
    const int32_t middle = r.Top + (r.Bottom - r.Top) / 2 - (side.Right ? d.Depth : 0);

    d.Pen.MoveTo(side.AxisX, side.LineFrom);
    if (visible && axis.MajorLineVisible)
        d.Pen.LineTo(side.AxisX, side.LineTo);

    const int32_t labelAjHeight = d.Height(QStringLiteral("Aj"));
    if (!axis.Name.isEmpty() && visible) {
        ClipOff(graph);
        d.Text.SetSize(8);
        const int32_t aj8 = d.Height(QStringLiteral("Aj"));
        d.NameFont();
        const int32_t nameHeight = d.Height(QStringLiteral("()"));
        const int32_t nameWidth = d.Width(axis.Name);
        int32_t x, y = middle + nameWidth / 2;
        if (side.Right) {
            d.Align(TA_CENTER | TA_TOP);
            x = axis.Location == alInside ? r.Right + d.Depth + d.LabelOffset - 2 : side.AxisX + d.LabelOffset + aj8;
            y = middle;
        } else {
            d.Align(TA_LEFT | TA_BASELINE);
            if (axis.Location == alInside) {
                x = r.Left - nameHeight;
                y = middle;
            } else if (vertical) {
                x = side.AxisX - d.LabelOffset - labelAjHeight - nameHeight / 5;
            } else {
                x = side.AxisX - d.LabelOffset - axis.MaxLabelWidth() - nameHeight / 5;
            }
        }
        d.Write(x, y, axis.Name, 90);
    }
    d.LabelFont();
    const int32_t labelHeight = d.Height(QStringLiteral("()"));
    const int32_t oneHeight = d.Height(QStringLiteral("1"));
    const int32_t angle = vertical ? 90 : 0;
    const int32_t labelX = side.Right ? side.AxisX + d.LabelOffset : side.AxisX - d.LabelOffset - labelHeight;

    double value = axis.FirstTick;
    double logValue = 0;
    if (axis.Log) {
        axis.TicksPerLabel = 10;
        axis.TickCount = RoundInt32(std::fabs(std::trunc(side.Max) - std::trunc(side.Min)) * 10) + 1;
        if (zoomed) {
            axis.TickCount = RoundInt32(std::fabs(side.Max - side.Min) * 10) + 1;
            if (side.Min != std::trunc(side.Min)) {
                value = axis.Inverted ? double(RoundInt64(side.Max)) : double(RoundInt64(side.Min - 0.5));
                axis.TickCount = RoundInt32(std::fabs(side.Max - double(RoundInt64(side.Min - 0.5))) * 10) + 1;
            }
        }
        logValue = Pow10(value);
    }
    if (axis.LabelsStyle == asInteger) {
        if (axis.TickCount == 0)
            return;
        if (zoomed || graph.IsEmpty() || std::fabs(side.Max - side.Min) <= 10)
            value = double(RoundInt64(side.Min + 0.5));
    }
    int32_t y = side.Row(axis.Log ? logValue : value);

    const int32_t frequency = std::max(axis.LabelsFrequency, 1);
    int32_t nextLabelled = 1, labelCount = 0;
    bool anyLabel = false;
    for (int32_t i = 1; i <= axis.TickCount; ++i) {
        if (axis.Log && (i - 1) % 10 == 0)
            axis.TickStep = (Pow10(std::log10(logValue) + 1) - logValue) / 10;
        const bool inside = y >= side.TopLimit - 2 && y <= side.BottomLimit + 1;
        if (i == nextLabelled) {
            nextLabelled += axis.TicksPerLabel;
            if (visible && inside && axis.Ticks->MajorVisible) {
                d.Pen.MoveTo(side.AxisX, y);
                d.Pen.LineTo(side.AxisX + out * d.Major, y);
            }
            QString text;
            double decade = 0;
            if (axis.Log) {
                decade = std::nearbyint(std::log10(logValue));
                axis.FormatLabel(0, text, decade, axis.TickStep);
            } else {
                value = RoundTo21Decimals(value);
                text = axis.TickLabel(value);
            }
            const bool decadeInRange = !axis.Log || axis.Inverted || (decade >= lo && decade <= hi);
            if (labelCount % frequency == 0 && visible && inside && axis.RegularLabelsVisible && decadeInRange &&
                (!side.Right || y <= graph.PlotRect.Bottom + 2)) {
                const int32_t w = d.Width(axis.Log ? QStringLiteral("10") : text);
                uint32_t align = TA_CENTER;
                const int32_t bottomEdge = side.Right ? r.Bottom - d.Depth : r.Bottom;
                const int32_t topEdge = side.Right ? r.Top - d.Depth : r.Top;
                if (i == 1 && bottomEdge < y + w / 2)
                    align = TA_LEFT;
                else if (i > 1 && (side.Right ? y - w / 2 < topEdge : y + w / 2 < topEdge))
                    align = TA_RIGHT;
                if (axis.Log || y - w / 2 < 0)
                    align = TA_RIGHT;
                if (axis.Log) {
                    if (vertical) {
                        d.Align(align | TA_TOP);
                        d.Write(labelX, y, QStringLiteral("10"), 90);
                        d.Text.SetSize(axis.Font.Size - 2);
                        d.Align(TA_LEFT | TA_TOP);
                        d.Write(labelX, y - d.Width(QStringLiteral("0 ")), text, 90);
                    } else {
                        d.Align(TA_LEFT | TA_BASELINE);
                        d.Write(side.AxisX - d.LabelOffset - d.Width(QStringLiteral("100")), y + oneHeight / 3,
                                QStringLiteral("10"));
                        // Measured in the exponent's size, so the exponent
                        // stands raised just after the "10".
                        d.Text.SetSize(axis.Font.Size - 2);
                        const int32_t zeroHeight = d.Height(QStringLiteral("0"));
                        const int32_t tenWidth = d.Width(QStringLiteral("10"));
                        d.Write(side.AxisX - d.LabelOffset - tenWidth + 1, y - zeroHeight / 3, text);
                    }
                    d.Text.SetSize(axis.Font.Size);
                } else if (vertical) {
                    d.Align(align | TA_TOP);
                    d.Write(labelX, y, text, angle);
                } else {
                    d.Align(TA_LEFT | TA_BASELINE);
                    const int32_t x = side.Right ? side.AxisX + d.LabelOffset : side.AxisX - d.LabelOffset - d.Width(text);
                    d.Write(x, y + oneHeight / 3, text);
                }
                anyLabel = true;
            }
            ++labelCount;
        } else if (visible) {
            bool draw = inside && axis.Ticks->MinorVisible;
            if (axis.Log) {
                const double lg = std::log10(logValue);
                draw = draw && (axis.Inverted || (lo <= lg && lg <= hi + std::fabs(hi - lo) / 1000));
            }
            if (draw) {
                d.Pen.MoveTo(side.AxisX, y);
                d.Pen.LineTo(side.AxisX + out * d.Minor, y);
            }
        }
        if (axis.Grid && y >= graph.PlotRect.Top && y <= graph.PlotRect.Bottom) {
            const int32_t D = d.Depth, fw = d.FrameWidth;
            if (side.Right) {
                d.Grid(r.Left + fw + D, y - D, side.AxisX - fw, y - D);
            } else {
                d.Grid(r.Right + D - fw, y - D, side.AxisX + fw + D, y - D);
                if (D > 0) {
                    d.Pen.LineTo(side.AxisX + fw, y);
                    d.Pen.LineTo(side.AxisX, y);
                }
            }
            d.SetAxisColor();
        }
        value += axis.TickStep;
        if (axis.Log)
            logValue += axis.TickStep;
        y = side.Row(axis.Log ? logValue : value);
    }

    if (!anyLabel && visible && axis.RegularLabelsVisible) {
        // Not one tick got a label: the range's ends get one each.
        double bottomValue = axis.Inverted ? hi : lo, topValue = axis.Inverted ? lo : hi;
        for (auto [end, row, align] : {std::tuple{bottomValue, graph.PlotRect.Bottom, TA_LEFT},
                                       std::tuple{topValue, graph.PlotRect.Top, TA_RIGHT}}) {
            QString text;
            axis.FormatLabel(axis.LabelDigits, text, axis.Log ? Pow10(end) : end, axis.TickStep);
            d.Align(align | TA_TOP);
            d.Write(labelX, row, text, 90);
        }
    }

    if (!visible || axis.RegularLabelsVisible || axis.CustomLabels.empty())
        return;
    d.Align(TA_CENTER | TA_TOP);
    for (const TCustomLabel &label : axis.CustomLabels) {
        const int32_t row = side.Row(label.Value);
        d.Write(labelX, row, label.Text, angle);
        if (axis.Ticks->MajorVisible) {
            d.Pen.MoveTo(side.AxisX, row);
            d.Pen.LineTo(side.AxisX + out * d.LabelOffset, row);
        }
    }
}

} // namespace

void TYAxis::Draw()
{
    if (!Graph->Canvas)
        return;
    TVerticalSide side;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    side.Row = [g = Graph](double v) { return g->YToScreen(v); };
    side.AxisX = Location == alInside ? Graph->XToScreen(Position) : rect.Left;
    side.LineFrom = rect.Bottom - 1;
    side.LineTo = Graph->Depth3D > 0 ? rect.Top + fw : rect.Top;
    side.TopLimit = Graph->PlotRect.Top;
    side.BottomLimit = Graph->PlotRect.Bottom;
    side.Min = Graph->World.Y1;
    side.Max = Graph->World.Y2;
    DrawVertical(*this, *Graph, side);
}

void TYAxis2::Draw()
{
    if (!Graph->Canvas)
        return;
    TVerticalSide side;
    side.Right = true;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    const int32_t depth = ViewDepth(*Graph);
    const int32_t shift = depth >= 1 ? -depth - RoundPixel(fw * std::sqrt(2.0) / 2) : 0;
    side.Row = [g = Graph, shift](double v) { return g->Y2ToScreen(v) + shift; };
    if (depth >= 1) {
        side.AxisX = Location == alInside ? Graph->X2ToScreen(Position) + depth - 1
                                          : rect.Right + depth - 1 - RoundPixel(fw / 3.5);
        side.LineFrom = rect.Bottom - depth - RoundPixel(1.7 * fw);
        side.LineTo = rect.Top - depth - RoundPixel(fw * std::sqrt(2.0) / 2);
    } else {
        side.AxisX = Location == alInside ? Graph->X2ToScreen(Position) : rect.Right - 1;
        side.LineFrom = rect.Bottom - 1;
        side.LineTo = rect.Top - 1;
    }
    side.TopLimit = Graph->PlotRect.Top - depth;
    side.BottomLimit = Graph->PlotRect.Bottom - depth;
    side.Min = Graph->World2.Y1;
    side.Max = Graph->World2.Y2;
    DrawVertical(*this, *Graph, side);
}
