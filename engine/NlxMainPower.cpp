#include <cmath>
#include <cstdint>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace {

// Below e^UnderflowLimit a positive base's power is taken as 0.
constexpr long double UnderflowValue = 3.4E-1000L;
const long double UnderflowLimit = std::log(UnderflowValue);

constexpr long double TwoPow63 = 9223372036854775808.0L;

// Whole in the sense of the power rules; rint keeps the current rounding
// mode, so this costs no mode switch as trunc would.
bool IsWhole(long double x)
{
    return std::rint(x) == x;
}

// base^n for a whole n with |n| < 2^63, by repeated squaring: exact whenever
// the result is representable.
long double WholePower(long double base, long double n)
{
    // n is whole: rounding in the current mode converts it without the
    // costly switch of the rounding mode that truncation needs.
    uint64_t e = static_cast<uint64_t>(std::llrint(std::fabs(n)));
    long double result = 1;
    long double square = base;
    while (e != 0) {
        if (e & 1)
            result *= square;
        e >>= 1;
        if (e != 0)
            square *= square;
    }
    return n < 0 ? 1 / result : result;
}

long double PositivePower(long double base, long double exponent)
{
    if (IsWhole(exponent) && std::fabs(exponent) < TwoPow63)
        return WholePower(base, exponent);
    return std::exp(exponent * std::log(base));
}

} // namespace

long double Power(long double base, long double exponent)
{
    long double result;
    if (base > 0) {
        if (IsWhole(exponent) && std::fabs(exponent) < TwoPow63) {
            // Exact; below the underflow limit the value is 0 as for any power.
            result = WholePower(base, exponent);
            if (result < UnderflowValue)
                return 0;
        } else {
            if (exponent * std::log(base) < UnderflowLimit)
                return 0;
            result = std::exp(exponent * std::log(base));
        }
    } else if (base == 0) {
        if (exponent > 0)
            return 0;
        SetCalcError(CalcErrorCode::DivisionByZero);
        return 0;
    } else {
        if (!IsWhole(exponent)) {
            SetCalcError(CalcErrorCode::ArgumentNegative);
            return 0;
        }
        const long double magnitude = PositivePower(-base, exponent);
        // fmodl keeps the parity of every whole number; above 2^64 all are even.
        result = std::fmod(exponent, 2.0L) != 0 ? -magnitude : magnitude;
    }
    if (!NlxInternal::CheckFinite(result))
        return 0;
    return result;
}
