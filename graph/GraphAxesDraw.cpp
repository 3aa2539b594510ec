// GraphAxes: drawing the four axes: line, name, ticks, labels, grid lines and custom labels, on the plot's edges or its 3D back plane.
#include "graph/GraphAxes.h"

#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphFontKeeper.h"
#include "graph/GraphWrappers.h"
#include "platform/PainterCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

// The plot rectangle grown by the frame, and the frame's width.
TRect OutsideFrame(TGraph &graph, int32_t &frameWidth)
{
    // Without a frame the width is 0 and the rectangle is PlotRect itself.
    frameWidth = graph.Frame ? graph.Frame->PixelWidth() : 0;
    TRect rect = graph.PlotRect;
    // Each side grows by the frame width: a PlotRect from 10 to 110 with a 2-pixel frame gives 8
    // to 112.
    InflateRect(rect, frameWidth, frameWidth);
    return rect;
}

// The 3D depth in pixels; 0 without a 3D view.
int32_t ViewDepth(const TGraph &graph)
{
    // Depth3D counts only while View3D is positive.
    return graph.View3D > 0 ? graph.Depth3D : 0;
}

// What every axis drawing shares: its writers, tick lengths, the rectangle
// outside the frame and the 3D depth.
struct TAxisDrawing
{
    TAxisDrawing(TAxis &axis, TGraph &graph)
        : Axis(axis), Graph(graph), Keep(*graph.GetCanvas()),
          Text(graph.ImageCanvas.get(), graph.GetPrinterCanvas(), axis.Font.Name),
          Pen(graph.ImageCanvas.get(), graph.GetPrinterCanvas())
    {
        // The height of "a" at font size 1 is the unit for tick lengths: with a unit of 2 and
        // MajorLength 4, Major is 8 pixels.
        TCanvas &c = Text.Canvas();
        c.SetFontSize(1);
        Unit = c.TextHeight(QStringLiteral("a"));
        Major = Unit * axis.Ticks->MajorLength;
        Minor = Unit * axis.Ticks->MinorLength;
        // Inward ticks turn the lengths negative, so Out * Major points into the plot, and labels
        // then start at the axis line rather than past a major tick.
        if (axis.Ticks->Direction == tdIN) {
            Major = -Major;
            Minor = -Minor;
            LabelOffset = 0;
        } else {
            LabelOffset = Major;
        }
        // The pen starts solid, in the axis width and colour; the grid changes its colour and
        // SetAxisColor restores it.
        Pen.SetStyle(psSolid);
        Pen.SetWidth(axis.AxisLineWidth);
        SetAxisColor();
        // Rect and FrameWidth are worked out once here; every step of both painters reads them.
        Rect = OutsideFrame(graph, FrameWidth);
        Depth = ViewDepth(graph);
        // The size-1 measuring left the text writer at a size of 1, so the label font is set last.
        LabelFont();
    }

    TCanvas &Canvas() { return Text.Canvas(); }

    void SetAxisColor()
    {
        TColor color = Axis.GetColor();
        // On paper a white axis would not show, so it is drawn black; the font colours get the
        // same rule.
        if (Graph.OnPaper() && ColorToRGB(color) == clWhite)
            color = clBlack;
        Pen.SetColor(color);
    }

    void Font(const TCanvasFont &font, int32_t size)
    {
        Text.SetFontName(font.Name);
        Text.SetStyle(font.Style);
        TColor color = font.Color;
        if (Graph.OnPaper() && ColorToRGB(color) == clWhite)
            color = clBlack;
        Text.SetColor(color);
        Text.SetSize(size);
    }
    void LabelFont() { Font(Axis.Font, Axis.Font.Size); }
    void NameFont() { Font(Axis.NameFont, Axis.NameFont.Size); }

    int32_t Height(const QString &s) { return Text.Canvas().TextHeight(s); }
    int32_t Width(const QString &s) { return Text.TextWidth(s); }
    void Align(uint32_t flags) { Text.Canvas().SetTextAlign(flags); }
    // The angle goes back to 0 after each write, so a later write stands upright unless it asks
    // for an angle.
    void Write(int32_t x, int32_t y, const QString &s, int32_t angle = 0)
    {
        Text.SetAngle(angle);
        Text.TextOut(x, y, s);
        Text.SetAngle(0);
    }

    void Grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        // Leaves the pen in the grid colour; callers call SetAxisColor afterwards.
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

} // namespace

// ---- The horizontal axes ---------------------------------------------------

namespace {

// How a horizontal axis differs between the bottom and the top edge.
struct THorizontalSide
{
    // The top axis hangs its ticks and labels upward and never turns its labels.
    bool Top = false;                           // the secondary axis
    std::function<int32_t(double)> Column;     // pixel column of a world value
    // The pixel row of the axis line.
    int32_t AxisY = 0;
    int32_t LineFrom = 0, LineTo = 0;
    // Columns outside these get no major tick and no label; ticks beyond RightLimit are skipped
    // whole.
    int32_t LeftLimit = 0, RightLimit = 0;
    double Min = 0, Max = 0;                    // held world range
};

// One drawing of a horizontal axis, step by step: line, name, the planned
// ticks with their labels and grid lines, custom labels.
class THorizontalPainter
{
public:
    // Lo and Hi order the held world range. Turned labels move 5 pixels further down (Shift), Out
    // is -1 on top so ticks point up, and Angle is 90 for turned labels.
    THorizontalPainter(TAxis &axis, TGraph &graph, const THorizontalSide &side)
        : d(axis, graph), Axis(axis), Graph(graph), Side(side), Visible(axis.GetVisible()),
          Lo(std::min(side.Min, side.Max)), Hi(std::max(side.Min, side.Max)),
          // Labels of the top axis always stand upright.
          Vertical(!side.Top && axis.LabelsDirection == ldVertical), Shift(Vertical ? 5 : 0),
          Out(side.Top ? -1 : 1), Angle(Vertical ? 90 : 0)
    {
    }

    // The label row is measured before the name, because the name's position depends on LabelY.
    void Draw()
    {
        DrawLine();
        MeasureLabelRow();
        DrawName();
        d.LabelFont();
        const TTickPlan plan = Axis.TickPlan();
        // The axis keeps what the walk leaves: a logarithmic one its decades.
        Axis.SetScale(plan.Scale);
        // An integer-labelled axis whose plan has no ticks stops here, with no ticks and no custom
        // labels.
        if (Axis.LabelsStyle == asInteger && plan.Scale.TickCount == 0)
            return;
        // Measured in the label font; LabelColumn and the spacing of custom labels use it.
        OneHeight = d.Height(QStringLiteral("1"));
        DrawTicks(plan);
        DrawCustomLabels();
    }

private:
    void DrawLine()
    {
        // The pen moves to the line's start even when the line is not drawn, so later moves start
        // from a known point.
        d.Pen.MoveTo(Side.LineFrom, Side.AxisY);
        if (Visible && Axis.MajorLineVisible)
            d.Pen.LineTo(Side.LineTo, Side.AxisY);
    }

    // The label row's height and where the labels stand; the top axis
    // measures at size 8.
    void MeasureLabelRow()
    {
        if (Side.Top) {
            d.Text.SetSize(8);
            LabelHeight = d.Height(QStringLiteral("Aj"));
            d.LabelFont();
        } else {
            LabelHeight = d.Height(QStringLiteral("Aj"));
        }
        // On top the row sits above the axis by the offset plus its height; at the bottom it sits
        // below: AxisY 300, offset 8 and Shift 0 give 308.
        LabelY = Side.Top ? Side.AxisY - d.LabelOffset - LabelHeight : Side.AxisY + d.LabelOffset + Shift;
    }

    void DrawName()
    {
        if (Axis.Name.isEmpty() || !Visible)
            return;
        ClipOff(Graph);
        d.LabelFont();
        // The "m" is measured in the label font before the name font is selected.
        const int32_t mWidth = d.Width(QStringLiteral("m"));
        d.NameFont();
        d.Align(TA_CENTER | TA_TOP);
        const TRect &r = d.Rect;
        if (Side.Top) {
            // The top name sits one name-font "Aj" height plus 3 pixels above the label row.
            d.Write(r.Left + (r.Right - r.Left - 1) / 2, LabelY - d.Height(QStringLiteral("Aj")) - 3, Axis.Name);
        } else if (Vertical) {
            // A bottom name under turned labels goes below the widest label, which then stands
            // along its height.
            d.Write(r.Left + (r.Right - r.Left) / 2 - d.Width(Axis.Name) / 2,
                    LabelHeight / 3 + Shift + Side.AxisY + d.LabelOffset + mWidth + Axis.MaxLabelWidth(), Axis.Name);
        } else {
            // An inside axis puts its name just below the frame's rectangle.
            const int32_t y = Axis.Location == alInside ? r.Bottom + 2 : Shift + Side.AxisY + d.LabelOffset + LabelHeight;
            d.Write(r.Left + (r.Right - r.Left - 1) / 2, y, Axis.Name);
        }
    }

    void DrawTicks(const TTickPlan &plan)
    {
        // Ticks beyond the right limit neither draw nor take a label's turn.
        const int32_t frequency = std::max(Axis.LabelsFrequency, 1);
        int32_t labelCount = 0;
        for (const TPlannedTick &tick : plan.Ticks) {
            const int32_t x = Side.Column(tick.Value);
            // Every tick starts from the axis row, including skipped ones.
            d.Pen.MoveTo(x, Side.AxisY);
            if (x > Side.RightLimit)
                continue;
            if (tick.Major)
                DrawMajor(tick, x, labelCount++ % frequency == 0);
            else if (Visible)
                DrawMinor(tick, x);
            // Grid lines are drawn only from the plot's left edge rightward.
            if (Axis.Grid && x >= Graph.PlotRect.Left)
                DrawGrid(x);
        }
    }

    void DrawMajor(const TPlannedTick &tick, int32_t x, bool labelTurn)
    {
        // The tick stands between the left and right limits.
        const bool inside = x >= Side.LeftLimit && x <= Side.RightLimit;
        if (Visible && inside && Axis.Ticks->MajorVisible && Axis.RegularLabelsVisible)
            d.Pen.LineTo(x, Side.AxisY + Out * d.Major);
        const int32_t w = d.Width(tick.Text);
        // Linear axes, and logarithmic major ticks off their label turn, take the regular path; a
        // logarithmic tick on its turn gets a decade label, and only when it is in range.
        if (!Axis.Log || !labelTurn) {
            int32_t offset;
            // A label that would overhang the right limit is aligned right: with RightLimit 403, x
            // 400 and width 20, 410 passes 403.
            if (Side.RightLimit < x + w / 2) {
                d.Align(TA_RIGHT | TA_TOP);
                offset = -w;
            } else {
                d.Align(TA_CENTER | TA_TOP);
                offset = -w / 2;
            }
            if (labelTurn && Visible && inside && Axis.RegularLabelsVisible) {
                const int32_t labelX = LabelColumn(x);
                // A label that would touch the previous one is left out.
                if (LastLabelRight < 1 || Axis.Inverted || LastLabelRight < x + offset)
                    d.Write(labelX, LabelY, tick.Text, Angle);
                // The right edge moves on even when the label was left out, so the next one is
                // tested against this one.
                LastLabelRight = x + offset + w;
            }
        } else if (tick.InRange) {
            DrawDecadeLabel(tick, x);
        }
        // The pen goes back to the axis row for the next tick.
        d.Pen.MoveTo(x, Side.AxisY);
    }

    // Where a label at column x is written: turned labels hang right of
    // their baseline, moved a third of a digit's height along.
    int32_t LabelColumn(int32_t x)
    {
        if (!Vertical)
            return x;
        d.Align(TA_RIGHT | TA_BASELINE);
        // A turned label moves right by a third of a digit's height, so it centres on the tick.
        return x + OneHeight / 3;
    }

    // "10" with the exponent beside it, smaller.
    void DrawDecadeLabel(const TPlannedTick &tick, int32_t x)
    {
        // Only a decade exactly equal to the upper range end ends the "10" at the tick instead of
        // centring it.
        const bool atMax = tick.Decade == Hi;
        d.Align((atMax ? TA_RIGHT : TA_CENTER) | TA_TOP);
        // The alignment is set even when nothing is written.
        if (!Visible || !Axis.RegularLabelsVisible)
            return;
        d.Write(LabelColumn(x), LabelY, QStringLiteral("10"), Angle);
        // At the upper end the "10" ends at x, so the exponent starts there; otherwise it starts a
        // "0 " width past the centre.
        const int32_t exponentX = atMax ? x : x + d.Width(QStringLiteral("0 "));
        // The exponent is two points smaller; the size goes back afterwards.
        d.Text.SetSize(Axis.Font.Size - 2);
        d.Align(TA_LEFT | TA_TOP);
        d.Write(exponentX, LabelY, tick.Text, Angle);
        d.Text.SetSize(Axis.Font.Size);
    }

    void DrawMinor(const TPlannedTick &tick, int32_t x)
    {
        bool draw;
        if (Axis.Log) {
            // Logarithmic minor ticks need to be in range and float or date labels.
            draw = tick.InRange && Axis.Ticks->MinorVisible && Axis.RegularLabelsVisible &&
                   (Axis.LabelsStyle == asFloat || Axis.LabelsStyle == asDate);
        } else {
            // Linear minor ticks get 2 pixels of slack on the left and 3 on the right.
            draw = Axis.Ticks->MinorVisible && Axis.RegularLabelsVisible && x >= Side.LeftLimit - 2 &&
                   x <= Side.RightLimit + 3;
        }
        if (draw)
            d.Pen.LineTo(x, Side.AxisY + Out * d.Minor);
    }

    void DrawGrid(int32_t x)
    {
        const int32_t D = d.Depth, fw = d.FrameWidth;
        // The grid line stands on the back plane, shifted by the depth, from inside the frame's
        // top to its bottom.
        d.Grid(x + D, d.Rect.Top + fw - D, x + D, d.Rect.Bottom - fw - D);
        if (D > 0) {
            // With depth, the line continues from the back plane down to the front bottom edge and
            // through the frame.
            d.Pen.LineTo(x, d.Rect.Bottom - fw);
            d.Pen.LineTo(x, d.Rect.Bottom);
        }
        // Restores the axis colour for the next tick lines.
        d.SetAxisColor();
    }

    void DrawCustomLabels()
    {
        // Custom labels replace the regular ones: they show only while regular labels are hidden.
        if (!Visible || Axis.RegularLabelsVisible || Axis.CustomLabels.empty())
            return;
        d.Align(TA_CENTER | TA_TOP);
        bool written = false;
        int32_t previousX = 0;
        for (const TCustomLabel &label : Axis.CustomLabels) {
            // On a logarithmic axis the held range is in exponents, so the value is tested as its
            // log10, while Column takes the value itself.
            const double at = Axis.Log ? Graph.SafeLog10(label.Value) : label.Value;
            if (at < Lo || at > Hi)
                continue;
            int32_t lx = Side.Column(label.Value);
            if (Axis.Ticks->MajorVisible) {
                // The tick starts one pixel on the far side of the axis line.
                d.Pen.MoveTo(lx, Side.AxisY - Out);
                d.Pen.LineTo(lx, Side.AxisY + Out * d.Major);
            }
            lx = LabelColumn(lx);
            // Turned labels closer than a digit's height are left out.
            if (Vertical && written && std::abs(lx - previousX) < OneHeight - 4)
                continue;
            d.Write(lx, LabelY, label.Text, Angle);
            written = true;
            previousX = lx;
        }
    }

    TAxisDrawing d;
    TAxis &Axis;
    TGraph &Graph;
    const THorizontalSide &Side;
    const bool Visible;
    const double Lo, Hi;
    const bool Vertical;
    const int32_t Shift, Out, Angle;
    int32_t LabelHeight = 0, LabelY = 0, OneHeight = 0;
    int32_t LastLabelRight = 0;
};

} // namespace

void TXAxis::Draw()
{
    // Without a canvas nothing is drawn.
    if (!Graph->GetCanvas())
        return;
    THorizontalSide side;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    side.Column = [g = Graph](double v) { return g->XToScreen(v); };
    // An inside axis stands at Position on the Y scale; otherwise it lies on the bottom row of the
    // outside-frame rectangle.
    side.AxisY = Location == alInside ? Graph->YToScreen(Position) : rect.Bottom - 1;
    side.LineFrom = rect.Left;
    // This tests Depth3D itself, not the view depth: in that case the line stops short of the
    // frame's right side.
    side.LineTo = Graph->Depth3D > 0 ? rect.Right - fw - 1 : rect.Right - 1;
    side.LeftLimit = Graph->PlotRect.Left;
    // Ticks may reach 3 pixels past the plot's right edge.
    side.RightLimit = Graph->PlotRect.Right + 3;
    side.Min = Graph->World.X1;
    side.Max = Graph->World.X2;
    THorizontalPainter(*this, *Graph, side).Draw();
}

void TXAxis2::Draw()
{
    if (!Graph->GetCanvas())
        return;
    THorizontalSide side;
    side.Top = true;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    const int32_t depth = ViewDepth(*Graph);
    // In 3D the top axis moves onto the back plane, right by the depth plus about 0.707 of the
    // frame width: depth 10 and frame 2 give about 11.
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
    // The tick limits move right by the depth, and the right one also by the frame width.
    side.LeftLimit = Graph->PlotRect.Left + depth;
    side.RightLimit = Graph->PlotRect.Right + fw + depth;
    side.Min = Graph->World2.X1;
    side.Max = Graph->World2.X2;
    THorizontalPainter(*this, *Graph, side).Draw();
}

// ---- The vertical axes -----------------------------------------------------

namespace {

struct TVerticalSide
{
    // The right axis points its ticks outward to the right and always turns its labels.
    bool Right = false;                        // the secondary axis
    std::function<int32_t(double)> Row;       // pixel row of a world value
    int32_t AxisX = 0;
    int32_t LineFrom = 0, LineTo = 0;          // rows
    // Rows that get major and minor ticks, with a 2-pixel slack above and 1 below.
    int32_t TopLimit = 0, BottomLimit = 0;     // rows that get ticks
    double Min = 0, Max = 0;
};

// One drawing of a vertical axis, step by step: line, name, the planned
// ticks with their labels and grid lines, the range ends when no tick got a
// label, custom labels.
class TVerticalPainter
{
public:
    // Out is -1 for the left axis, so its ticks point left.
    TVerticalPainter(TAxis &axis, TGraph &graph, const TVerticalSide &side)
        : d(axis, graph), Axis(axis), Graph(graph), Side(side), Visible(axis.GetVisible()),
          Lo(std::min(side.Min, side.Max)), Hi(std::max(side.Min, side.Max)),
          // Labels of the right axis always stand turned.
          Vertical(side.Right || axis.LabelsDirection == ldVertical), Out(side.Right ? 1 : -1),
          Angle(Vertical ? 90 : 0)
    {
    }

    void Draw()
    {
        DrawLine();
        DrawName();
        d.LabelFont();
        // A turned label's width across the axis is its height, measured on "()".
        LabelHeight = d.Height(QStringLiteral("()"));
        OneHeight = d.Height(QStringLiteral("1"));
        // Labels of the right axis start past the tick offset; those of the left one end there.
        LabelX = Side.Right ? Side.AxisX + d.LabelOffset : Side.AxisX - d.LabelOffset - LabelHeight;
        const TTickPlan plan = Axis.TickPlan();
        // The axis keeps what the walk leaves: a logarithmic one its decades.
        Axis.SetScale(plan.Scale);
        if (Axis.LabelsStyle == asInteger && plan.Scale.TickCount == 0)
            return;
        DrawTicks(plan);
        if (!AnyLabel && Visible && Axis.RegularLabelsVisible)
            DrawRangeEnds();
        DrawCustomLabels();
    }

private:
    void DrawLine()
    {
        d.Pen.MoveTo(Side.AxisX, Side.LineFrom);
        if (Visible && Axis.MajorLineVisible)
            d.Pen.LineTo(Side.AxisX, Side.LineTo);
    }

    // Turned, on the middle of the frame's rectangle (the right axis's on
    // the back plane).
    void DrawName()
    {
        // Measured in the label font before any early return or font change; the turned-label case
        // below uses it.
        const int32_t labelAjHeight = d.Height(QStringLiteral("Aj"));
        if (Axis.Name.isEmpty() || !Visible)
            return;
        ClipOff(Graph);
        d.Text.SetSize(8);
        // The same text measured at size 8; the right axis's outside name uses this.
        const int32_t aj8 = d.Height(QStringLiteral("Aj"));
        d.NameFont();
        const int32_t nameHeight = d.Height(QStringLiteral("()"));
        const int32_t nameWidth = d.Width(Axis.Name);
        const TRect &r = d.Rect;
        // The middle row of the frame's rectangle; for the right axis it moves up by the depth
        // onto the back plane.
        const int32_t middle = r.Top + (r.Bottom - r.Top) / 2 - (Side.Right ? d.Depth : 0);
        // The name starts half its width below the middle, so the turned name centres there.
        int32_t x, y = middle + nameWidth / 2;
        if (Side.Right) {
            d.Align(TA_CENTER | TA_TOP);
            x = Axis.Location == alInside ? r.Right + d.Depth + d.LabelOffset - 2 : Side.AxisX + d.LabelOffset + aj8;
            y = middle;
        } else {
            d.Align(TA_LEFT | TA_BASELINE);
            if (Axis.Location == alInside) {
                x = r.Left - nameHeight;
                y = middle;
            } else if (Vertical) {
                x = Side.AxisX - d.LabelOffset - labelAjHeight - nameHeight / 5;
            } else {
                x = Side.AxisX - d.LabelOffset - Axis.MaxLabelWidth() - nameHeight / 5;
            }
        }
        d.Write(x, y, Axis.Name, 90);
    }

    void DrawTicks(const TTickPlan &plan)
    {
        for (const TPlannedTick &tick : plan.Ticks) {
            const int32_t y = Side.Row(tick.Value);
            // A row from 2 above TopLimit to 1 below BottomLimit counts as inside.
            const bool inside = y >= Side.TopLimit - 2 && y <= Side.BottomLimit + 1;
            if (tick.Major) {
                if (Visible && inside && Axis.Ticks->MajorVisible) {
                    d.Pen.MoveTo(Side.AxisX, y);
                    d.Pen.LineTo(Side.AxisX + Out * d.Major, y);
                }
                // The right axis labels only rows down to 2 pixels below the plot's bottom.
                if (tick.Labelled && tick.InRange && Visible && inside && Axis.RegularLabelsVisible &&
                    (!Side.Right || y <= Graph.PlotRect.Bottom + 2)) {
                    // The first tick is found by its address in the plan.
                    DrawLabel(tick, y, &tick == &plan.Ticks.front());
                    AnyLabel = true;
                }
            } else if (Visible && inside && Axis.Ticks->MinorVisible && tick.InRange) {
                d.Pen.MoveTo(Side.AxisX, y);
                d.Pen.LineTo(Side.AxisX + Out * d.Minor, y);
            }
            if (Axis.Grid && y >= Graph.PlotRect.Top && y <= Graph.PlotRect.Bottom)
                DrawGrid(y);
        }
    }

    void DrawLabel(const TPlannedTick &tick, int32_t y, bool first)
    {
        // Logarithmic labels are measured as "10".
        const int32_t w = d.Width(Axis.Log ? QStringLiteral("10") : tick.Text);
        uint32_t align = TA_CENTER;
        const TRect &r = d.Rect;
        const int32_t bottomEdge = Side.Right ? r.Bottom - d.Depth : r.Bottom;
        const int32_t topEdge = Side.Right ? r.Top - d.Depth : r.Top;
        // The first label overhanging the bottom edge aligns left; later ones crossing the top
        // align right.
        if (first && bottomEdge < y + w / 2)
            align = TA_LEFT;
        else if (!first && (Side.Right ? y - w / 2 < topEdge : y + w / 2 < topEdge))
            align = TA_RIGHT;
        // Logarithmic labels, and any label reaching above row 0, align right whatever was chosen
        // above.
        if (Axis.Log || y - w / 2 < 0)
            align = TA_RIGHT;
        if (Axis.Log) {
            DrawDecadeLabel(tick, y, align);
        } else if (Vertical) {
            d.Align(align | TA_TOP);
            d.Write(LabelX, y, tick.Text, Angle);
        } else {
            d.Align(TA_LEFT | TA_BASELINE);
            // Upright labels end at the offset left of the axis, measured by their own width.
            const int32_t x = Side.Right ? Side.AxisX + d.LabelOffset : Side.AxisX - d.LabelOffset - d.Width(tick.Text);
            // The baseline drops a third of a digit's height, so the text centres on the tick.
            d.Write(x, y + OneHeight / 3, tick.Text);
        }
    }

    // "10" with the exponent beside it, smaller.
    void DrawDecadeLabel(const TPlannedTick &tick, int32_t y, uint32_t align)
    {
        if (Vertical) {
            d.Align(align | TA_TOP);
            d.Write(LabelX, y, QStringLiteral("10"), 90);
            d.Text.SetSize(Axis.Font.Size - 2);
            d.Align(TA_LEFT | TA_TOP);
            // The exponent follows the "10" along the turned text, a "0 " width further up.
            d.Write(LabelX, y - d.Width(QStringLiteral("0 ")), tick.Text, 90);
        } else {
            d.Align(TA_LEFT | TA_BASELINE);
            // The "10" starts a "100" width left of the label edge, leaving room for the exponent.
            d.Write(Side.AxisX - d.LabelOffset - d.Width(QStringLiteral("100")), y + OneHeight / 3,
                    QStringLiteral("10"));
            // Measured in the exponent's size, so the exponent stands raised
            // just after the "10".
            d.Text.SetSize(Axis.Font.Size - 2);
            const int32_t zeroHeight = d.Height(QStringLiteral("0"));
            const int32_t tenWidth = d.Width(QStringLiteral("10"));
            // Written a third of a small "0" above the tick row, and one pixel right of the "10"'s
            // width, so it reads as raised.
            d.Write(Side.AxisX - d.LabelOffset - tenWidth + 1, y - zeroHeight / 3, tick.Text);
        }
        d.Text.SetSize(Axis.Font.Size);
    }

    void DrawGrid(int32_t y)
    {
        const int32_t D = d.Depth, fw = d.FrameWidth;
        const TRect &r = d.Rect;
        if (Side.Right) {
            // The right axis's grid runs on the back plane, from inside the frame's left to the
            // axis.
            d.Grid(r.Left + fw + D, y - D, Side.AxisX - fw, y - D);
        } else {
            // The left axis's grid runs on the back plane from the right edge to the axis; with
            // depth it then comes forward to the front axis.
            d.Grid(r.Right + D - fw, y - D, Side.AxisX + fw + D, y - D);
            if (D > 0) {
                d.Pen.LineTo(Side.AxisX + fw, y);
                d.Pen.LineTo(Side.AxisX, y);
            }
        }
        d.SetAxisColor();
    }

    // Not one tick got a label: the range's ends get one each.
    void DrawRangeEnds()
    {
        // An inverted axis swaps which end of the range is at the bottom.
        const double bottomValue = Axis.Inverted ? Hi : Lo, topValue = Axis.Inverted ? Lo : Hi;
        // Turned labels: the bottom end aligns left and the top end right, so both stay inside the
        // plot's rows.
        for (auto [end, row, align] : {std::tuple{bottomValue, Graph.PlotRect.Bottom, TA_LEFT},
                                       std::tuple{topValue, Graph.PlotRect.Top, TA_RIGHT}}) {
            QString text;
            // A logarithmic range holds exponents, so an end of 2 is labelled 100.
            Axis.FormatLabel(Axis.LabelDigits, text, Axis.Log ? std::pow(10.0, end) : end, Axis.TickStep);
            d.Align(align | TA_TOP);
            d.Write(LabelX, row, text, 90);
        }
    }

    void DrawCustomLabels()
    {
        if (!Visible || Axis.RegularLabelsVisible || Axis.CustomLabels.empty())
            return;
        d.Align(TA_CENTER | TA_TOP);
        // The tick drawn with each custom label reaches the label offset: the major length for
        // outward ticks, none for inward ones.
        for (const TCustomLabel &label : Axis.CustomLabels) {
            const int32_t row = Side.Row(label.Value);
            d.Write(LabelX, row, label.Text, Angle);
            if (Axis.Ticks->MajorVisible) {
                d.Pen.MoveTo(Side.AxisX, row);
                d.Pen.LineTo(Side.AxisX + Out * d.LabelOffset, row);
            }
        }
    }

    TAxisDrawing d;
    TAxis &Axis;
    TGraph &Graph;
    const TVerticalSide &Side;
    const bool Visible;
    const double Lo, Hi;
    const bool Vertical;
    const int32_t Out, Angle;
    int32_t LabelHeight = 0, OneHeight = 0, LabelX = 0;
    bool AnyLabel = false;
};

// A vertical axis without a tick step draws nothing at all.
void DrawVertical(TAxis &axis, TGraph &graph, const TVerticalSide &side)
{
    // The test is on exact zero.
    if (axis.TickStep == 0)
        return;
    TVerticalPainter(axis, graph, side).Draw();
}

} // namespace

void TYAxis::Draw()
{
    if (!Graph->GetCanvas())
        return;
    TVerticalSide side;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    side.Row = [g = Graph](double v) { return g->YToScreen(v); };
    // An inside axis stands at Position on the X scale; otherwise on the left edge of the
    // outside-frame rectangle.
    side.AxisX = Location == alInside ? Graph->XToScreen(Position) : rect.Left;
    side.LineFrom = rect.Bottom - 1;
    // In 3D the line stops a frame width below the top.
    side.LineTo = Graph->Depth3D > 0 ? rect.Top + fw : rect.Top;
    side.TopLimit = Graph->PlotRect.Top;
    side.BottomLimit = Graph->PlotRect.Bottom;
    side.Min = Graph->World.Y1;
    side.Max = Graph->World.Y2;
    DrawVertical(*this, *Graph, side);
}

void TYAxis2::Draw()
{
    if (!Graph->GetCanvas())
        return;
    TVerticalSide side;
    side.Right = true;
    int32_t fw;
    const TRect rect = OutsideFrame(*Graph, fw);
    const int32_t depth = ViewDepth(*Graph);
    // In 3D the rows move up onto the back plane by the depth plus about 0.707 of the frame width.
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
    // The tick limits move up by the depth too.
    side.TopLimit = Graph->PlotRect.Top - depth;
    side.BottomLimit = Graph->PlotRect.Bottom - depth;
    side.Min = Graph->World2.Y1;
    side.Max = Graph->World2.Y2;
    DrawVertical(*this, *Graph, side);
}
