#include <array>
#include <chrono>
#include <cmath>

#include "engine/Functions.h"
#include "engine/NlxMain.h"

// Elementary functions of the real mode. The library functions are used
// where the textbook formulas cancel to nothing (sinh near 0, arcsin of a
// tiny value, tanh of a large one), while the exact values at the ends of
// the inverse functions stay exact.

namespace
{

constexpr long double DegreesPerRadian = 180 / PiValue;
constexpr long double TwoPow63 = 9223372036854775808.0L;

// 10^0 .. 10^27: every power of ten the 64-bit significand holds (5^27 <
// 2^64), each product exact.
constexpr int LargestExactPowerOfTen = 27;
constexpr auto ExactPowersOfTen = [] {
    std::array<long double, LargestExactPowerOfTen + 1> powers{};
    long double power = 1;
    for (long double &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

bool InDegrees()
{
    return EngineState.CalcSettings.AngleUnit == 1;
}

long double ToRadians(long double x)
{
    return InDegrees() ? (PiValue / 180) * x : x;
}

// A domain error that also resets LastResult.
long double DomainError(int32_t code)
{
    long double value = 0;
    ClearValueAndFail(value);
    SetCalcError(code);
    return 0;
}

} // namespace

long double SinValue(long double x)
{
    return std::sin(ToRadians(x));
}

long double CosValue(long double x)
{
    return std::cos(ToRadians(x));
}

long double TanValue(long double x)
{
    const long double r = ToRadians(x);
    return std::sin(r) / std::cos(r);
}

long double ArcSinValue(long double x)
{
    const long double magnitude = std::fabs(x);
    if (magnitude > 1)
        return DomainError(CalcErrorCode::ArgumentError);
    long double a;
    if (magnitude == 1)
        a = InDegrees() ? 90 : PiValue / 2;
    else
        a = InDegrees() ? std::asin(magnitude) * DegreesPerRadian : std::asin(magnitude);
    return x < 0 ? -a : a;
}

long double ArcCosValue(long double x)
{
    const long double magnitude = std::fabs(x);
    if (magnitude > 1)
        return DomainError(CalcErrorCode::ArgumentError);
    long double a;
    if (x == 0)
        a = InDegrees() ? 90 : PiValue / 2;
    else
        a = InDegrees() ? std::acos(magnitude) * DegreesPerRadian : std::acos(magnitude);
    if (x < 0)
        a = (InDegrees() ? 180 : PiValue) - a;
    return a;
}

long double ArcTanValue(long double x)
{
    const long double a = std::atan(x);
    return InDegrees() ? a * DegreesPerRadian : a;
}

long double ArcSinhValue(long double x)
{
    return std::asinh(x);
}

long double ArcCoshValue(long double x)
{
    if (x < 1)
        return DomainError(CalcErrorCode::ArgumentError);
    return std::acosh(x);
}

long double ArcTanhValue(long double x)
{
    if (std::fabs(x) >= 1)
        return DomainError(CalcErrorCode::ArgumentError);
    return std::atanh(x);
}

long double SqrtValue(long double x)
{
    if (x < 0)
        return DomainError(CalcErrorCode::ArgumentNegative);
    return std::sqrt(x);
}

long double LnValue(long double x)
{
    if (x <= 0)
        return DomainError(CalcErrorCode::ArgumentNegative);
    return std::log(x);
}

long double LogValue(long double x)
{
    if (x <= 0)
        return DomainError(CalcErrorCode::ArgumentNegative);
    // log10l is within a few units in the last place, but whether it lands
    // on the whole number at a power of ten depends on the processor's
    // rounding: there the logarithm is made exact from the table.
    const long double estimate = std::log10(x);
    const long double whole = std::nearbyint(estimate);
    if (whole >= 0 && whole <= LargestExactPowerOfTen && x == ExactPowersOfTen[static_cast<int>(whole)])
        return whole;
    return estimate;
}

long double RoundValue(long double x)
{
    if (x == 0.5L)
        return 1;
    return std::nearbyint(x);
}

long double FracValue(long double x)
{
    return x - std::trunc(x);
}

long double TruncValue(long double x)
{
    if (!(std::fabs(x) < TwoPow63)) {
        SetCalcError(CalcErrorCode::Overflow);
        return 0;
    }
    return static_cast<long double>(static_cast<int64_t>(x));
}

long double RandomUniform(bool &seeded)
{
    TEngineState &s = EngineState;
    if (!seeded) {
        s.RandomGenerator.seed(
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        seeded = true;
    }
    // 64 random bits fill the mantissa exactly: a value in [0, 1).
    return static_cast<long double>(s.RandomGenerator()) * 0x1p-64L;
}

long double GaussRandom(long double mean, long double deviation)
{
    TEngineState &s = EngineState;
    long double u, v, sum;
    do {
        u = 2 * (static_cast<long double>(s.RandomGenerator()) * 0x1p-64L) - 1;
        v = 2 * (static_cast<long double>(s.RandomGenerator()) * 0x1p-64L) - 1;
        sum = u * u + v * v;
        // A sum of 0 would divide by zero; it is drawn again.
    } while (sum >= 1 || sum == 0);
    return mean + deviation * u * std::sqrt(-2 * std::log(sum) / sum);
}
