#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Functions.h"
#include "engine/FunctionsInternal.h"
#include "engine/NlxMain.h"

// min(Low, Up, f(X)) and max(Low, Up, f(X)): a scan for the places where f
// turns, then successive parabolic interpolation around every candidate.
// Repeating the same search (same text, same interval) doubles the number
// of subintervals each scan covers, so a second evaluation looks closer.

using namespace FunctionsInternal;

namespace
{

constexpr int ScanSteps = 40;
constexpr int RefinementSteps = 501;

// True when `a` is a better value than `b` for the kind of search.
bool Better(bool maximum, long double a, long double b)
{
    return maximum ? a > b : a < b;
}

// The candidate list: a, the places where f turns in n steps, b.
bool ScanForTurns(const FunctionOfX &f, long double a, long double b, int n, std::vector<long double> &list)
{
    list.clear();
    list.push_back(a);
    const long double f0 = f(a);
    if (Failed())
        return false;
    const long double d = (b - a) / n;
    long double previousX = a + d;
    long double previousF = f(previousX);
    if (Failed())
        return false;
    bool rising = f0 < previousF;
    for (int k = 2; k <= n; ++k) {
        const long double x = previousX + d;
        const long double fx = f(x);
        if (Failed())
            return false;
        if ((rising && previousF >= fx) || (!rising && previousF < fx))
            list.push_back(previousX);
        rising = previousF < fx;
        previousX = x;
        previousF = fx;
    }
    list.push_back(b);
    return true;
}

// Successive parabolic interpolation on left < middle < right; for a
// maximum the values are negated, so it always looks for a minimum.
bool RefineExtremum(const FunctionOfX &f, bool maximum, long double left, long double middle,
                    long double right, long double &value, long double &place)
{
    const long double sign = maximum ? -1 : 1;
    long double fl = sign * f(left);
    if (Failed())
        return false;
    long double fm = sign * f(middle);
    if (Failed())
        return false;
    long double fr = sign * f(right);
    if (Failed())
        return false;
    for (int i = 0;;) {
        PumpMessages();
        if (CheckUserBreak())
            return false;
        const long double d1 = middle - left;
        const long double d2 = right - left;
        const long double g1 = fm - fl;
        const long double g2 = fr - fl;
        const long double h = g2 * d1 - g1 * d2;
        long double x = h != 0 ? left + (d1 * d1 * g2 - d2 * d2 * g1) / (2 * h) : 0.4L * left + 0.6L * right;
        if (std::fabs(x - (left + right) / 2) < 0.001L * (right - left))
            x = 0.4L * left + 0.6L * right;
        const long double fx = sign * f(x);
        if (Failed())
            return false;
        if (std::fabs(fx - fm) < 1E-6L * std::fabs(fm) + 1E-20L) {
            value = sign * fx;
            place = x;
            return true;
        }
        if (++i >= RefinementSteps) {
            SetCalcError(6); // "Extremum not found"
            return false;
        }
        if (x < middle) {
            if (fx < fm) {
                right = middle;
                fr = fm;
                middle = x;
                fm = fx;
            } else {
                left = x;
                fl = fx;
            }
        } else {
            if (fx < fm) {
                left = middle;
                fl = fm;
                middle = x;
                fm = fx;
            } else {
                right = x;
                fr = fx;
            }
        }
    }
}

// The best value of f on [a, b] and its place.
bool ScanAndRefine(const FunctionOfX &f, bool maximum, long double a, long double b, long double &value,
                   long double &place)
{
    const long double savedX = ValueOfX();
    auto fail = [&] {
        ValueOfX() = savedX;
        return false;
    };
    if (a > b)
        std::swap(a, b);
    const long double d = (b - a) / ScanSteps;
    std::vector<long double> list;
    if (!ScanForTurns(f, a, b, ScanSteps, list))
        return fail();

    // Turning points alternate between maxima and minima: start at the
    // first one of the kind sought.
    std::size_t first = 1;
    if (list.size() > 2) {
        const long double atTurn = f(list[1]);
        if (Failed())
            return fail();
        const long double before = f(list[1] - d);
        if (Failed())
            return fail();
        if (maximum ? atTurn < before : atTurn > before)
            first = 2;
    }

    const long double fa = f(a);
    if (Failed())
        return fail();
    const long double fb = f(b);
    if (Failed())
        return fail();
    if (maximum) {
        place = fa > fb ? a : b;
        value = std::max(fa, fb);
    } else {
        place = fa >= fb ? b : a;
        value = std::min(fa, fb);
    }

    for (std::size_t i = first; i + 1 < list.size(); i += 2) {
        const long double t = list[i];
        long double refinedValue = 0, refinedPlace = 0;
        if (!RefineExtremum(f, maximum, t - d, t, t + d, refinedValue, refinedPlace))
            return fail();
        const long double atPlace = f(place);
        if (Failed())
            return fail();
        const long double atRefined = f(refinedPlace);
        if (Failed())
            return fail();
        if (!Better(maximum, atPlace, atRefined))
            place = refinedPlace;
        if (Better(maximum, refinedValue, value))
            value = refinedValue;
    }
    ValueOfX() = savedX;
    return true;
}

} // namespace

void ClearRememberedExpression()
{
    EngineState.RememberedExpression.clear();
}

long double FindExtremum(bool readInterval, bool maximum)
{
    TEngineState &s = EngineState;
    if (Failed())
        return 0;
    const long double savedX = ValueOfX();
    long double &low = s.PredefinedVariables[11].Value;
    long double &up = s.PredefinedVariables[12].Value;
    if (readInterval) {
        long double first = 0, second = 0;
        if (!ReadTwoArguments(first, second)) {
            ValueOfX() = savedX;
            return 0;
        }
        low = first;
        up = second;
    }
    const FunctionOfX f;
    const bool textDiffers = s.ExpressionText != s.RememberedExpression;
    s.RememberedExpression = s.ExpressionText;
    if (s.RememberedUp != up || s.RememberedLow != low || textDiffers) {
        s.SubdivisionCount = 1;
        s.RememberedLow = low;
        s.RememberedUp = up;
    } else {
        s.SubdivisionCount = std::min(2 * s.SubdivisionCount, MaxSubdivisionCount);
    }

    const int64_t n = s.SubdivisionCount;
    const long double width = (up - low) / static_cast<long double>(n);
    long double bestValue = 0, bestPlace = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const long double a = n == 1 ? low : low + static_cast<long double>(i - 1) * width;
        const long double b = n == 1 ? up : low + static_cast<long double>(i) * width;
        long double value = 0, place = 0;
        // A failure in one subinterval ends the search: its error stands.
        if (!ScanAndRefine(f, maximum, a, b, value, place))
            return 0;
        PumpMessages();
        if (CheckUserBreak())
            return 0;
        if (i == 1 || Better(maximum, value, bestValue)) {
            bestValue = value;
            bestPlace = place;
        }
    }
    s.ExtremumX = bestPlace;
    return bestValue;
}
