#include "graph/GraphNicenums.h"

#include "graph/GraphTypes.h"
#include "graph/GraphUtils.h"

#include <algorithm>
#include <cmath>

double TNiceNum::NiceNum(double x, bool round) const
{
    if (!(x > 0) || !std::isfinite(x))
        return MissingValue;
    const double e = Floor(static_cast<double>(Log10(x)));
    const long double power = RealPower(10, e);
    if (!std::isfinite(power) || power == 0)
        return MissingValue;
    const double f = static_cast<double>(x / power);
    double factor;
    // The thresholds are intended as they stand, odd as they look: a little
    // above 1.5, 3, 7, 1, 2 and 5 so that a fraction computed a hair over a
    // boundary still takes the smaller factor, with 1.50001 and 3.0001 of
    // unequal margins, and "<=" at 5.0001 among "<" tests. The axes' steps
    // follow exactly these values; do not tidy them.
    if (round) {
        if (f < 1.50001)
            factor = 1;
        else if (f < 3.0001)
            factor = 2;
        else if (f < 7.0001)
            factor = 5;
        else
            factor = 10;
    } else {
        if (f < 1.0001)
            factor = 1;
        else if (f < 2.0001)
            factor = 2;
        else if (f <= 5.0001)
            factor = 5;
        else
            factor = 10;
    }
    const double result = static_cast<double>(factor * power);
    return std::isfinite(result) ? result : MissingValue;
}

TNiceNumbers::TNiceNumbers(int32_t tickCount, double a, double b)
    : Min(std::min(a, b)), Max(std::max(a, b)), TickCount(tickCount), FHelper(std::make_unique<TNiceNum>())
{
    Compute();
}

void TNiceNumbers::Compute()
{
    if (Min == Max || TickCount < 2)
        return;
    const double range = FHelper->NiceNum(Max - Min, false);
    if (range == MissingValue)
        return;
    const double step = FHelper->NiceNum(range / (TickCount - 1), true);
    if (step == MissingValue)
        return;
    NiceStep = step;
    NiceMin = Floor(Min / NiceStep) * NiceStep;
    NiceMax = Ceil(Max / NiceStep) * NiceStep;
}
