#include <cmath>

#include "engine/Functions.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

// The one place where a function code meets its routine. A failing call is
// marked from the first character of its name through its ")", and a value
// that left the 10-byte range is an overflow of the call, never a result.

namespace
{

// Widens the error just recorded (at the call's ")") to the whole call.
void MarkCall(int32_t start)
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    if (start <= 0 || start > e.ErrorPosition)
        return;
    e.ErrorLength = e.ErrorPosition - start + 1;
    e.ErrorPosition = start;
}

void FailCall(int32_t code, int32_t start)
{
    SetCalcError(code);
    MarkCall(start);
}

bool Missing(long double second)
{
    return second == UndefinedValue;
}

// The value of a code that takes its arguments from the parser.
long double Compute(int code, long double x, long double second)
{
    // The two-argument functions need their second argument.
    if ((code >= 18 && code <= 21) || code == 32 || code == 42) {
        if (Missing(second)) {
            SetCalcError(CalcErrorCode::CommaExpected);
            return 0;
        }
    }
    switch (code) {
    case 1:
        return SinValue(x);
    case 2:
        return ArcSinValue(x);
    case 3:
        return ArcCosValue(x);
    case 4:
        return ArcTanValue(x);
    case 5:
        return ArcSinhValue(x);
    case 6:
        return ArcCoshValue(x);
    case 7:
        return ArcTanhValue(x);
    case 8:
        return std::sinh(x);
    case 9:
        return std::cosh(x);
    case 10:
        return std::tanh(x);
    case 11:
        return RandomUniform(EngineState.RandomSeeded);
    case 12:
        return CosValue(x);
    case 13:
        return TanValue(x);
    case 14:
        return std::exp(x);
    case 15:
        return SqrtValue(x);
    case 16:
        return LnValue(x);
    case 17:
        return LogValue(x);
    case 18:
        return BesselJ(x, second);
    case 19:
        return BesselY(x, second);
    case 20:
        return BesselI(x, second);
    case 21:
        return BesselK(x, second);
    case 23:
        if (x == 0) {
            SetCalcError(CalcErrorCode::ArgumentOutOfRange);
            return 0;
        }
        return IntegralCosine(x);
    case 24:
        return IntegralSine(x);
    case 25:
        return ErrorFunction(x);
    case 26:
        return Gamma(x);
    case 28:
    case 29:
        return PiValue;
    case 30:
        return EValue;
    case 31:
        if (std::trunc(x) != x || x < 0) {
            long double value = 0;
            ClearValueAndFail(value);
            SetCalcError(CalcErrorCode::ArgumentError);
            return 0;
        }
        return Gamma(x + 1);
    case 32:
        return FermiDirac(x, second);
    case 33:
        return std::fabs(x);
    case 34:
        return RoundValue(x);
    case 35:
        return FracValue(x);
    case 36:
        return TruncValue(x);
    case 40:
        return x * x;
    case 42:
        return GaussRandom(x, second);
    default:
        if (code >= 45 && code <= 66)
            return UnitConversion(code, x);
        SetCalcError(RoutineMissingCode);
        return 0;
    }
}

} // namespace

long double CallBuiltin(int code, long double first, long double second)
{
    const int32_t start = EngineState.FunctionStart;
    long double value = Compute(code, first, second);
    if (NlxInternal::Failed()) {
        MarkCall(start);
        return 0;
    }
    if (!std::isfinite(value)) {
        FailCall(CalcErrorCode::Overflow, start);
        return 0;
    }
    // A routine's zero is plain 0, never -0.
    return value == 0 ? 0 : value;
}

long double CallProcedure(int code)
{
    // Nested calls in the arguments move FunctionStart; the call's own start
    // is taken first.
    NlxCompiled::Refuse();
    const int32_t start = EngineState.FunctionStart;
    long double value = 0;
    switch (code) {
    case 0:
        value = FindExtremum(true, false);
        break;
    case 37:
        value = FindExtremum(true, true);
        break;
    case 22:
        value = SolveEquation();
        break;
    case 27:
        value = Integrate();
        break;
    case 38:
        value = MeanStd(false);
        break;
    case 39:
        value = MeanStd(true);
        break;
    case 41:
        value = SumList();
        break;
    case 43:
        value = PolyList();
        break;
    case 44:
        value = StatList();
        break;
    default:
        FailCall(RoutineMissingCode, start);
        return 0;
    }
    if (NlxInternal::Failed())
        return 0;
    if (!std::isfinite(value)) {
        FailCall(CalcErrorCode::Overflow, start);
        return 0;
    }
    return value;
}
