// GraphAxes: the axes' tick computation on their world ranges: nice range, applying it, whole-step widening, the tick plan.
#include "graph/GraphAxes.h"

#include "graph/Graph.h"
#include "graph/GraphArithmetic.h"
#include "graph/GraphAxisScale.h"
#include "graph/GraphZoom.h"

bool TAxis::ZoomRangeInForce() const
{
    // Without a zoom object no zoom range is in force.
    return Graph->Zoom && Graph->Zoom->RangeInForce();
}

TAxisScale TAxis::Scale() const
{
    // Scale and SetScale copy the same five fields, so NiceRange can pass them through
    // ComputeNiceRange and store what it computes.
    return TAxisScale{FirstTick, TickStep, TickCount, LabelDigits, TicksPerLabel};
}

void TAxis::SetScale(const TAxisScale &scale)
{
    FirstTick = scale.FirstTick;
    TickStep = scale.TickStep;
    TickCount = scale.TickCount;
    LabelDigits = scale.LabelDigits;
    TicksPerLabel = scale.TicksPerLabel;
}

void TAxis::NiceRange(double &min, double &max)
{
    TAxisScale scale = Scale();
    // ComputeNiceRange may reorder or round the ends it is given, and the zoom and empty-graph
    // flags change how it picks integer ticks.
    ComputeNiceRange(scale, min, max, TNiceRangeOptions{LabelsStyle, AutoMax, ZoomRangeInForce(), Graph->IsEmpty()});
    SetScale(scale);
}

// The plan reads the scale left by the last NiceRange or ExpandRangeTo, so it follows whatever
// range was last applied.
TTickPlan TAxis::PlanOver(double a, double b, bool vertical) const
{
    TTickPlanInput input;
    input.Scale = Scale();
    input.Min = a;
    input.Max = b;
    input.Log = Log;
    input.Inverted = Inverted;
    input.LabelsStyle = LabelsStyle;
    input.LabelsFrequency = LabelsFrequency;
    input.Zoomed = ZoomRangeInForce();
    input.NoData = Graph->IsEmpty();
    input.Vertical = vertical;
    return PlanTicks(input);
}

void TAxis::FormatLabel(int32_t digits, QString &text, double value, double step) const
{
    text = LabelText(digits, value, step, Log);
}

void TAxis::ApplyRangeTo(double &worldMin, double &worldMax, bool guarded)
{
    // The passed-in ends are kept so that an end which is not automatic, or any end while a zoom
    // is in force, is restored after the nice range is computed.
    const double rememberedMin = worldMin;
    const double rememberedMax = worldMax;
    ViewMin = worldMin;
    ViewMax = worldMax;
    try {
        // An inverted axis holds its larger value first.
        if (Inverted)
            NiceRange(ViewMax, ViewMin);
        else
            NiceRange(ViewMin, ViewMax);
    } catch (const EGraphArithmetic &) {
        // Unguarded callers (the X axes) get the exception; guarded ones (the Y axes) get world
        // ends of 100 and 0, with ViewMin and ViewMax left as set above.
        if (!guarded)
            throw;
        worldMin = 100;
        worldMax = 0;
        return;
    }
    const bool zoomed = ZoomRangeInForce();
    // An end takes the nice value only when it is automatic and no zoom is in force.
    worldMin = AutoMin && !zoomed ? ViewMin : rememberedMin;
    worldMax = AutoMax && !zoomed ? ViewMax : rememberedMax;
}

void TAxis::ExpandRangeTo(double &worldMin, double &worldMax, int32_t before, int32_t after)
{
    // E.g. FirstTick 0, step 2, count 6, before 1, after 2 give worldMin -2, worldMax 0 + 5·2 +
    // 2·2 = 14 and a count of 9.
    worldMin = FirstTick - before * TickStep;
    // With no steps after, the upper world end is left as it was.
    if (after != 0)
        worldMax = FirstTick + (TickCount - 1) * TickStep + after * TickStep;
    // Updating the scale and the view keeps later tick plans on the widened range.
    FirstTick = worldMin;
    TickCount += before + after;
    ViewMin = worldMin;
    ViewMax = worldMax;
}

void TXAxis::ApplyRange()
{
    ApplyRangeTo(Graph->World.X1, Graph->World.X2, false);
}

void TYAxis::ApplyRange()
{
    // The Y axes pass guarded, so an arithmetic failure gives fixed ends instead of throwing.
    ApplyRangeTo(Graph->World.Y1, Graph->World.Y2, true);
}

void TXAxis2::ApplyRange()
{
    ApplyRangeTo(Graph->World2.X1, Graph->World2.X2, false);
}

void TYAxis2::ApplyRange()
{
    ApplyRangeTo(Graph->World2.Y1, Graph->World2.Y2, true);
}

void TXAxis::ExpandRangeBySteps(int32_t before, int32_t after)
{
    ExpandRangeTo(Graph->World.X1, Graph->World.X2, before, after);
}

void TYAxis::ExpandRangeBySteps(int32_t before, int32_t after)
{
    ExpandRangeTo(Graph->World.Y1, Graph->World.Y2, before, after);
}

void TXAxis2::ExpandRangeBySteps(int32_t before, int32_t after)
{
    ExpandRangeTo(Graph->World2.X1, Graph->World2.X2, before, after);
}

void TYAxis2::ExpandRangeBySteps(int32_t before, int32_t after)
{
    ExpandRangeTo(Graph->World2.Y1, Graph->World2.Y2, before, after);
}

TTickPlan TXAxis::TickPlan() const
{
    return PlanOver(Graph->World.X1, Graph->World.X2, false);
}

TTickPlan TYAxis::TickPlan() const
{
    return PlanOver(Graph->World.Y1, Graph->World.Y2, true);
}

TTickPlan TXAxis2::TickPlan() const
{
    return PlanOver(Graph->World2.X1, Graph->World2.X2, false);
}

TTickPlan TYAxis2::TickPlan() const
{
    return PlanOver(Graph->World2.Y1, Graph->World2.Y2, true);
}
