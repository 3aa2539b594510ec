// The real engine's power x^y, with its rules for whole exponents, underflow and negative bases.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace {

using NlxInternal::PowerUnderflowValue;
using NlxInternal::RepeatedSquaring;

// Below e^UnderflowLimit a positive base's power is taken as 0.
const long double UnderflowLimit = std::log(PowerUnderflowValue);

constexpr long double TwoPow63 = 9223372036854775808.0L;

// Whole in the sense of the power rules (rint(x) == x: infinities are
// whole, NaN is not). From 2^63 on every number is whole; below, |x| + 2^63
// has the unit in the last place 1, so it is exact just when |x| is whole.
// This spares the slow rounding instruction.
bool IsWhole(long double x)
{
    const long double magnitude = std::fabs(x);
    if (magnitude >= TwoPow63)
        return true;
    return (magnitude + TwoPow63) - TwoPow63 == magnitude;
}

// |n| of a whole n with |n| < 2^63 as an integer. Added to 2^63 it is held
// exactly with the unit in the last place 1, so the 64-bit significand of
// the sum is 2^63 + |n|: this reads it without the costly switch of the
// rounding mode that a conversion needs and without a library call.
uint64_t WholeMagnitude(long double n)
{
    const long double biased = std::fabs(n) + TwoPow63;
    uint64_t significand;
    std::memcpy(&significand, &biased, sizeof significand);
    return significand - (uint64_t{1} << 63);
}

// base^n for a whole n with |n| < 2^63.
long double WholePower(long double base, long double n)
{
    const long double result = RepeatedSquaring(base, WholeMagnitude(n));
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
    // The commonest case, a whole exponent such as x^2 or x^3, spares the
    // tests of the general one; 2 and 3 even those of a whole exponent.
    uint64_t whole = 0;
    if (exponent == 2)
        whole = 2;
    else if (exponent == 3)
        whole = 3;
    else if (exponent >= 1 && exponent < TwoPow63 && IsWhole(exponent))
        whole = WholeMagnitude(exponent);
    if (whole != 0) {
        long double result;
        if (NlxInternal::PowerToWhole(base, whole, result))
            return result;
        SetCalcError(CalcErrorCode::Overflow);
        return 0;
    }
    long double result;
    if (base > 0) {
        if (IsWhole(exponent) && std::fabs(exponent) < TwoPow63) {
            // Exact; below the underflow limit the value is 0 as for any power.
            result = WholePower(base, exponent);
            if (result < PowerUnderflowValue)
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
