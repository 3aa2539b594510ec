// One point of a plot tabulation: the text evaluated with X (and Y) at the point.

#include "engine/NlxPoint.h"

#include <cmath>

#include "engine/CompMain.h"
#include "engine/Functions.h"
#include "engine/NlxMainInternal.h"

namespace {

using namespace NlxPointSteps;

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

void NlxPointSteps::FailNotFinite(TPointValue &point)
{
    // The engine promises finite results; a lapse is taken as an overflow.
    TCalcErrorState &e = EngineState.CalcErrorState;
    e.ErrorFlag = true;
    e.ErrorCode = CalcErrorCode::Overflow;
    e.ErrorPosition = point.ErrorPosition = 1;
    e.ErrorLength = point.ErrorLength = 1;
    point.Failed = true;
}

void NlxPointSteps::ForgetProcedureSearch()
{
    ClearRememberedExpression();
}

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x)
{
    SetTabulationX(x);
    return EvaluatePlacedPoint(text, complexMode);
}

TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x, long double y)
{
    SetTabulationXY(x, y);
    return EvaluatePlacedPoint(text, complexMode);
}

TPointEvaluator::TPointEvaluator(std::string text, bool complexMode)
    : Text(std::move(text)), ComplexMode(complexMode)
{
}

TPointValue TPointEvaluator::NewPoint()
{
    const TPointValue point = EvaluatePlacedPoint(Text, ComplexMode);
    // Complex mode has no compiled form, and an empty text is never
    // evaluated.
    if (!ComplexMode && !Text.empty())
        Held.Find(Text);
    return point;
}
