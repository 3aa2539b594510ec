// One point of a plot tabulation: the text evaluated with X (and Y) at the point.

#include "engine/NlxMain.h"

#include <cmath>

#include "engine/CompMain.h"
#include "engine/Functions.h"

namespace {

constexpr int SlotX = 1;
constexpr int SlotY = 2;

// The text at the point already placed in X and Y.
TPointValue EvaluatePlacedPoint(const std::string &text, bool complexMode)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    ClearReferencedVariables();
    e.ErrorFlag = false;
    s.CalcSettings.ArgumentDepth = 0;
    TPointValue point;
    if (complexMode) {
        TComplexNumber z;
        EvaluateComplexExpression(text, point.Failed, point.ErrorPosition, z, point.ErrorLength);
        point.Value = point.Failed ? 0 : ComplexRe(z);
        if (point.Failed) {
            // The complex evaluator keeps its own flag, position and length.
            e.ErrorFlag = true;
            e.ErrorPosition = point.ErrorPosition;
            e.ErrorLength = point.ErrorLength;
        }
    } else {
        point.Value = EvaluateExpression(text);
        point.Failed = e.ErrorFlag;
        point.ErrorPosition = e.ErrorPosition;
        point.ErrorLength = e.ErrorLength;
    }
    ClearRememberedExpression();
    if (!point.Failed && !std::isfinite(point.Value)) {
        // The engine promises finite results; a lapse is taken as an overflow.
        e.ErrorFlag = true;
        e.ErrorCode = CalcErrorCode::Overflow;
        e.ErrorPosition = point.ErrorPosition = 1;
        e.ErrorLength = point.ErrorLength = 1;
        point.Failed = true;
    }
    if (point.Failed)
        point.ErrorCode = e.ErrorCode;
    return point;
}

} // namespace

void SetTabulationX(long double x)
{
    EngineState.PredefinedVariables[SlotX].Value = x;
}

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x)
{
    SetTabulationX(x);
    return EvaluatePlacedPoint(text, complexMode);
}

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x, long double y)
{
    EngineState.PredefinedVariables[SlotX].Value = x;
    EngineState.PredefinedVariables[SlotY].Value = y;
    return EvaluatePlacedPoint(text, complexMode);
}
