#include <chrono>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

// The one place where a function code meets its routine. A code whose
// routine is not part of the engine yet records RoutineMissingCode marking
// the name, so no text silently gets a made-up value.

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double EulerE = 2.718281828459045235360287471352662498L;

// Marks the text from the function name's first character to the current
// position, as every failing built-in does.
void MarkFunctionError(int32_t code)
{
    TEngineState &s = EngineState;
    SetCalcError(code);
    TCalcErrorState &e = s.CalcErrorState;
    const int32_t start = s.FunctionStart > 0 ? s.FunctionStart : e.ErrorPosition;
    e.ErrorLength = e.ErrorPosition - start + 1;
    e.ErrorPosition = start;
}

long double RandomValue()
{
    TEngineState &s = EngineState;
    if (!s.RandomSeeded) {
        s.RandomGenerator.seed(static_cast<uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        s.RandomSeeded = true;
    }
    // 64 random bits fill the mantissa exactly: a value in [0, 1).
    return static_cast<long double>(s.RandomGenerator()) * 0x1p-64L;
}

} // namespace

long double CallBuiltin(int code, long double first, long double second)
{
    (void)first;
    (void)second;
    switch (code) {
    case 11:
        return RandomValue();
    case 28:
    case 29:
        return Pi;
    case 30:
        return EulerE;
    default:
        MarkFunctionError(RoutineMissingCode);
        return 0;
    }
}

long double CallProcedure(int code)
{
    (void)code;
    MarkFunctionError(RoutineMissingCode);
    return 0;
}
