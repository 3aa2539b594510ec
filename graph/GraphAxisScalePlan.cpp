// GraphAxisScale: the plan of an axis's ticks over its range (positions, major ticks, label texts), free of any canvas.
#include "graph/GraphAxisScale.h"

#include "graph/GraphArithmetic.h"

#include <algorithm>
#include <cmath>

namespace {

double Pow10(double x)
{
    return std::pow(10.0, x);
}

// The tick count over the decades and the first tick's value on a
// logarithmic axis (the first tick's logarithm).
void StartDecades(const TTickPlanInput &in, TAxisScale &s, double &value)
{
    s.TicksPerLabel = 10;
    if (in.Vertical) {
        s.TickCount = RoundInt32(std::fabs(std::trunc(in.Max) - std::trunc(in.Min)) * 10) + 1;
        if (in.Zoomed) {
            s.TickCount = RoundInt32(std::fabs(in.Max - in.Min) * 10) + 1;
            if (in.Min != std::trunc(in.Min)) {
                value = in.Inverted ? double(RoundInt64(in.Max)) : double(RoundInt64(in.Min - 0.5));
                s.TickCount = RoundInt32(std::fabs(in.Max - double(RoundInt64(in.Min - 0.5))) * 10) + 1;
            }
        }
        return;
    }
    s.TickCount = RoundInt32(std::fabs(in.Max - in.Min) * 10) + 1;
    if (in.Min != std::trunc(in.Min)) {
        value = double(RoundInt64(in.Min - 0.5));
        s.TickCount = RoundInt32(std::fabs(in.Max - value) * 10) + 1;
    } else {
        value = in.Min;
    }
}

} // namespace

QString TickLabelText(const TAxisScale &scale, TAxisLabelsStyle style, double value)
{
    value = RoundTo21Decimals(value);
    if (style == asDate)
        return DateLabelText(value);
    return LabelText(scale.LabelDigits, value, scale.TickStep, false);
}

TTickPlan PlanTicks(const TTickPlanInput &in)
{
    TTickPlan plan;
    plan.Log = in.Log;
    TAxisScale &s = plan.Scale;
    s = in.Scale;
    const double lo = std::min(in.Min, in.Max), hi = std::max(in.Min, in.Max);

    double value = s.FirstTick;
    double logValue = 0;
    if (in.Log) {
        StartDecades(in, s, value);
        logValue = Pow10(value);
    }
    if (in.LabelsStyle == asInteger) {
        if (s.TickCount == 0)
            return plan;
        // The integer start is taken from the held minimum, so it follows
        // the window's order on an inverted axis.
        if (in.Zoomed || in.NoData || std::fabs(in.Max - in.Min) <= 10)
            value = double(RoundInt64(in.Min + (in.Vertical ? 0.5 : -0.5)));
    }

    const int32_t count = std::min(s.TickCount, MaxPlannedTicks);
    plan.Ticks.reserve(std::max(count, 0));
    const int32_t frequency = std::max(in.LabelsFrequency, 1);
    // The left and right axes step every decade upward, also when inverted.
    const double decadeTurn = !in.Vertical && in.Inverted ? -1 : 1;
    int32_t nextLabelled = 1, labelCount = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (in.Log && (i - 1) % 10 == 0)
            s.TickStep = (Pow10(std::log10(logValue) + decadeTurn) - logValue) / 10;
        TPlannedTick tick;
        tick.Value = in.Log ? logValue : value;
        if (i == nextLabelled) {
            nextLabelled += s.TicksPerLabel;
            tick.Major = true;
            tick.Labelled = labelCount++ % frequency == 0;
            if (in.Log) {
                tick.Decade = std::nearbyint(std::log10(logValue));
                tick.Text = LabelText(0, tick.Decade, s.TickStep, true);
                tick.InRange = in.Inverted || (tick.Decade >= lo && tick.Decade <= hi);
            } else {
                // The running value itself is rounded, so what sums of
                // steps leave below 21 decimals does not pile up.
                value = RoundTo21Decimals(value);
                tick.Text = TickLabelText(s, in.LabelsStyle, value);
            }
        } else if (in.Log) {
            const double lg = std::log10(logValue);
            tick.InRange = in.Inverted || (lo <= lg && lg <= hi + std::fabs(hi - lo) / 1000);
        }
        plan.Ticks.push_back(std::move(tick));
        value += s.TickStep;
        if (in.Log)
            logValue += s.TickStep;
    }
    return plan;
}

QStringList TTickPlan::LabelTexts() const
{
    QStringList texts;
    for (const TPlannedTick &tick : Ticks)
        if (tick.Labelled && tick.InRange)
            texts.append(Log ? tick.Text + QStringLiteral("10") : tick.Text);
    return texts;
}
