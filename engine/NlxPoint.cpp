// One point of a plot tabulation: the text evaluated with X (and Y) at the point.

#include "engine/NlxPoint.h"

#include <cmath>
#include <utility>

#include "engine/CompMain.h"
#include "engine/Functions.h"
#include "engine/NlxCompiledInternal.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace {

// What every point begins and ends with.

constexpr int SlotX = 1;
constexpr int SlotY = 2;

inline void PlaceX(long double x)
{
    EngineState.PredefinedVariables[SlotX].Value = x;
}

inline void PlaceXY(long double x, long double y)
{
    EngineState.PredefinedVariables[SlotX].Value = x;
    EngineState.PredefinedVariables[SlotY].Value = y;
}

// What no point inherits from the calculation before it.
inline void BeginPoint()
{
    TEngineState &s = EngineState;
    ClearReferencedVariables();
    s.CalcErrorState.ErrorFlag = false;
    s.CalcSettings.ArgumentDepth = 0;
}

// The ways of a point that most points do not take, apart, so that the way
// they take stays short.

// A value that is not finite taken as an overflow at position 1.
[[gnu::noinline]] void FailNotFinite(TPointValue &point)
{
    // The engine promises finite results; a lapse is taken as an overflow.
    TCalcErrorState &e = EngineState.CalcErrorState;
    e.ErrorFlag = true;
    e.ErrorCode = CalcErrorCode::Overflow;
    e.ErrorPosition = point.ErrorPosition = 1;
    e.ErrorLength = point.ErrorLength = 1;
    point.Failed = true;
}

[[gnu::noinline]] void ForgetProcedureSearch()
{
    ClearRememberedExpression();
}

// The end of a point whose value `value` is in `point`: the procedure
// search forgotten, and a value that is not finite taken as an overflow.
inline void EndPoint(TPointValue &point, long double value)
{
    const TEngineState &s = EngineState;
    if (!s.RememberedExpression.empty())
        ForgetProcedureSearch();
    if (!point.Failed && !std::isfinite(value))
        FailNotFinite(point);
    if (point.Failed)
        point.ErrorCode = s.CalcErrorState.ErrorCode;
}

// The point once the real engine has evaluated it to `value`.
inline void EndRealPoint(TPointValue &point, long double value)
{
    const TCalcErrorState &e = EngineState.CalcErrorState;
    point.Value = value;
    point.Failed = e.ErrorFlag;
    point.ErrorPosition = e.ErrorPosition;
    point.ErrorLength = e.ErrorLength;
    EndPoint(point, value);
}

// The text at the point already placed in X and Y.
TPointValue EvaluatePlacedPoint(const std::string &text, bool complexMode)
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    BeginPoint();
    TPointValue point;
    if (!complexMode) {
        EndRealPoint(point, EvaluateExpression(text));
        return point;
    }
    TComplexNumber z;
    EvaluateComplexExpression(text, point.Failed, point.ErrorPosition, z, point.ErrorLength);
    point.Value = point.Failed ? 0 : ComplexRe(z);
    if (point.Failed) {
        // The complex evaluator keeps its own flag, position and length.
        e.ErrorFlag = true;
        e.ErrorPosition = point.ErrorPosition;
        e.ErrorLength = point.ErrorLength;
    }
    EndPoint(point, point.Value);
    return point;
}

} // namespace

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x)
{
    PlaceX(x);
    return EvaluatePlacedPoint(text, complexMode);
}

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x, long double y)
{
    PlaceXY(x, y);
    return EvaluatePlacedPoint(text, complexMode);
}

void SetTabulationX(long double x)
{
    PlaceX(x);
}

struct TPointEvaluator::Run {
    Run(std::string text, bool complexMode) : Text(std::move(text)), ComplexMode(complexMode) {}

    // The held form's evaluation of the point placed in X and Y; false when
    // the form is let go and the point still to be evaluated. The held
    // text's way is inline here, so that a point calls no more than the
    // form's run does, and the value stays in a register up to the point.
    bool HeldPoint(TPointValue &point)
    {
        if (!Held.Holding())
            return false;
        BeginPoint();
        bool done;
        const long double value = Held.Evaluate(done);
        if (!done)
            return false;
        EndRealPoint(point, value);
        return true;
    }

    // The point placed in X and Y evaluated as any other; the form of the
    // text held once it has one.
    [[gnu::noinline]] TPointValue NewPoint()
    {
        const TPointValue point = EvaluatePlacedPoint(Text, ComplexMode);
        // Complex mode has no compiled form, and an empty text is never
        // evaluated.
        if (!ComplexMode && !Text.empty())
            Held.Find(Text);
        return point;
    }

    const std::string Text;
    const bool ComplexMode;
    NlxCompiled::HeldText Held;
};

TPointEvaluator::TPointEvaluator(std::string text, bool complexMode)
    : RunState(std::make_unique<Run>(std::move(text), complexMode))
{
}

TPointEvaluator::~TPointEvaluator() = default;

TPointValue TPointEvaluator::At(long double x)
{
    PlaceX(x);
    TPointValue point;
    if (!RunState->HeldPoint(point))
        point = RunState->NewPoint();
    return point;
}

TPointValue TPointEvaluator::At(long double x, long double y)
{
    PlaceXY(x, y);
    TPointValue point;
    if (!RunState->HeldPoint(point))
        point = RunState->NewPoint();
    return point;
}
