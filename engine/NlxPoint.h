#pragma once

// One point of a plot tabulation: the text evaluated with X (and Y) at the
// point, as a single call or by an evaluator that a tabulation makes once
// for its run.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"

// What a point gives back: the value, or the failure with its code and its
// place in the text evaluated.
struct TPointValue {
    long double Value = 0;
    bool Failed = false;
    int32_t ErrorCode = 0;
    int32_t ErrorPosition = 0;
    int32_t ErrorLength = 0;
};

// Evaluates `text` (blank-free) at one point of a tabulation: X := x (and
// Y := y on a grid); the error flag, the argument depth and the referenced
// lists cleared before, and the remembered procedure search forgotten after,
// so that no point depends on the ones before it. The real engine evaluates
// the text as ExpressionText; in complex mode the complex evaluator does and
// the point's value is the real part. A failure is also left in
// CalcErrorState (flag, code, position, length); a value that is not finite
// is taken as an overflow at position 1. The break flag belongs to the run:
// a run that the stop button may end clears it once, before its first point
// (BeginCalculation), and no point clears it again.
TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x);
TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x, long double y);
// X := x, for a tabulation that shows X between its points and leaves it
// past the last one.
inline void SetTabulationX(long double x);
// X := x and Y := y, a grid's point.
inline void SetTabulationXY(long double x, long double y);

// The points of one tabulation's run: each point gives what EvaluateAtPoint
// gives for it, to the bit, with the engine state it leaves. A real text
// that runs compiled is found once, not looked up again at every point;
// each point then tests only what can have changed since (the conditions
// of the compiled form, the engine's expression text). A point's way
// through the compiled form is inline, so that its value stays in a
// register from the form to the caller.
class TPointEvaluator {
public:
    // `text` as EvaluateAtPoint takes it.
    TPointEvaluator(std::string text, bool complexMode);

    TPointValue At(long double x)
    {
        SetTabulationX(x);
        TPointValue point;
        if (!HeldPoint(point))
            point = NewPoint();
        return point;
    }
    TPointValue At(long double x, long double y)
    {
        SetTabulationXY(x, y);
        TPointValue point;
        if (!HeldPoint(point))
            point = NewPoint();
        return point;
    }

private:
    // The held form's evaluation of the point placed in X and Y; false when
    // the form is let go and the point still to be evaluated.
    bool HeldPoint(TPointValue &point);
    // The point placed in X and Y evaluated as any other; the form of the
    // text held once it has one.
    TPointValue NewPoint();

    const std::string Text;
    const bool ComplexMode;
    NlxCompiled::HeldText Held;
};

// What every point begins and ends with; not for callers.
namespace NlxPointSteps {

constexpr int SlotX = 1;
constexpr int SlotY = 2;

// What no point inherits from the calculation before it.
inline void BeginPoint()
{
    TEngineState &s = EngineState;
    ClearReferencedVariables();
    s.CalcErrorState.ErrorFlag = false;
    s.CalcSettings.ArgumentDepth = 0;
}

// A value that is not finite taken as an overflow at position 1.
void FailNotFinite(TPointValue &point);
void ForgetProcedureSearch();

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

} // namespace NlxPointSteps

inline void SetTabulationX(long double x)
{
    EngineState.PredefinedVariables[NlxPointSteps::SlotX].Value = x;
}

inline void SetTabulationXY(long double x, long double y)
{
    EngineState.PredefinedVariables[NlxPointSteps::SlotX].Value = x;
    EngineState.PredefinedVariables[NlxPointSteps::SlotY].Value = y;
}

inline bool TPointEvaluator::HeldPoint(TPointValue &point)
{
    if (!Held.Holding())
        return false;
    NlxPointSteps::BeginPoint();
    bool done;
    const long double value = Held.Evaluate(done);
    if (!done)
        return false;
    NlxPointSteps::EndRealPoint(point, value);
    return true;
}
