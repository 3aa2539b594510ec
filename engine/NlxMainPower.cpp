// The real engine's power x^y, with its rules for whole exponents, underflow and negative bases.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace {

// Below e^UnderflowLimit a positive base's power is taken as 0.
constexpr long double UnderflowValue = 3.4E-1000L;
const long double UnderflowLimit = std::log(UnderflowValue);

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

// base^e by repeated squaring: exact whenever the result is representable.
long double RepeatedSquaring(long double base, uint64_t e)
{
    long double result = 1;
    long double square = base;
    while (e != 0) {
        if (e & 1)
            result *= square;
        e >>= 1;
        if (e != 0)
            square *= square;
    }
    return result;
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

bool NlxInternal::PowerToWhole(long double base, uint64_t e, long double &result)
{
    if (base > 0) {
        result = RepeatedSquaring(base, e);
        // Exact; below the underflow limit the value is 0 as for any power.
        if (result < UnderflowValue) {
            result = 0;
            return true;
        }
    } else if (base == 0) {
        result = 0;
        return true;
    } else {
        // A NaN base comes here too and fails below.
        const long double magnitude = RepeatedSquaring(-base, e);
        result = (e & 1) != 0 ? -magnitude : magnitude;
    }
    return std::isfinite(result);
}

long double Power(long double base, long double exponent)
{
    // The commonest case, x^2 or x^3, spares the tests of the general one.
    if (exponent >= 1 && exponent < TwoPow63 && IsWhole(exponent)) {
        long double result;
        if (NlxInternal::PowerToWhole(base, WholeMagnitude(exponent), result))
            return result;
        SetCalcError(CalcErrorCode::Overflow);
        return 0;
    }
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
