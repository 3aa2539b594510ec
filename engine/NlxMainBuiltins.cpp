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

namespace FC = FunctionCode;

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
    if ((code >= FC::BesselJ && code <= FC::BesselK) || code == FC::FermiDirac || code == FC::Gauss) {
        if (Missing(second)) {
            SetCalcError(CalcErrorCode::CommaExpected);
            return 0;
        }
    }
    switch (code) {
    case FC::Sin:
        return SinValue(x);
    case FC::ArcSin:
        return ArcSinValue(x);
    case FC::ArcCos:
        return ArcCosValue(x);
    case FC::ArcTan:
        return ArcTanValue(x);
    case FC::ArcSinh:
        return ArcSinhValue(x);
    case FC::ArcCosh:
        return ArcCoshValue(x);
    case FC::ArcTanh:
        return ArcTanhValue(x);
    case FC::Sinh:
        return std::sinh(x);
    case FC::Cosh:
        return std::cosh(x);
    case FC::Tanh:
        return std::tanh(x);
    case FC::Random:
        return RandomUniform(EngineState.RandomSeeded);
    case FC::Cos:
        return CosValue(x);
    case FC::Tan:
        return TanValue(x);
    case FC::Exp:
        return std::exp(x);
    case FC::Sqrt:
        return SqrtValue(x);
    case FC::Ln:
        return LnValue(x);
    case FC::Log:
        return LogValue(x);
    case FC::BesselJ:
        return BesselJ(x, second);
    case FC::BesselY:
        return BesselY(x, second);
    case FC::BesselI:
        return BesselI(x, second);
    case FC::BesselK:
        return BesselK(x, second);
    case FC::IntegralCosine:
        if (x == 0) {
            SetCalcError(CalcErrorCode::ArgumentOutOfRange);
            return 0;
        }
        return IntegralCosine(x);
    case FC::IntegralSine:
        return IntegralSine(x);
    case FC::Erf:
        return ErrorFunction(x);
    case FC::Gamma:
        return Gamma(x);
    case FC::PiSymbol:
    case FC::Pi:
        return PiValue;
    case FC::E:
        return EValue;
    case FC::Factorial:
        if (std::trunc(x) != x || x < 0) {
            long double value = 0;
            ClearValueAndFail(value);
            SetCalcError(CalcErrorCode::ArgumentError);
            return 0;
        }
        return Gamma(x + 1);
    case FC::FermiDirac:
        return FermiDirac(x, second);
    case FC::Abs:
        return std::fabs(x);
    case FC::Round:
        return RoundValue(x);
    case FC::Frac:
        return FracValue(x);
    case FC::Trunc:
        return TruncValue(x);
    case FC::Sqr:
        return x * x;
    case FC::Gauss:
        return GaussRandom(x, second);
    default:
        if (code >= FC::FirstUnitConversion && code <= FC::LastUnitConversion)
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
    // sum has no effect beyond its value and is compiled with the text; the
    // others let the window run or keep state of their own.
    if (code != FC::Sum)
        NlxCompiled::Refuse();
    // Nested calls in the arguments move FunctionStart; the call's own start
    // is taken first.
    const int32_t start = EngineState.FunctionStart;
    long double value = 0;
    switch (code) {
    case FC::Min:
        value = FindExtremum(true, false);
        break;
    case FC::Max:
        value = FindExtremum(true, true);
        break;
    case FC::Solve:
        value = SolveEquation();
        break;
    case FC::Integral:
        value = Integrate();
        break;
    case FC::Mean:
        value = MeanStd(false);
        break;
    case FC::Std:
        value = MeanStd(true);
        break;
    case FC::Sum:
        value = SumList();
        break;
    case FC::Poly:
        value = PolyList();
        break;
    case FC::Stat:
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
