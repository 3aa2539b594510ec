#include "engine/FMath.h"

#include <cmath>
#include <numbers>

#include "engine/NlxMainInternal.h"

int32_t MathErrorCode = 0;

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double TwoPi = 2 * Pi; // exact: a power-of-two multiple

// e^x leaves the 10-byte range above this and falls below its normal range
// under the lower limit.
constexpr long double ExpUpperLimit = 11356.5234062941439L;
constexpr long double ExpLowerLimit = -11355.137111933024L;

} // namespace

int32_t Sgn(long double x)
{
    MathErrorCode = 0;
    if (x > 0)
        return 1;
    if (x < 0)
        return -1;
    return 0;
}

long double MathError(int32_t code)
{
    MathErrorCode = code;
    if (code == 11 || code == 12)
        return LargestReal;
    return 0;
}

long double FExp(long double x)
{
    MathErrorCode = 0;
    if (x < ExpLowerLimit)
        return MathError(28);
    if (x > ExpUpperLimit)
        return MathError(11);
    const long double value = std::exp(x);
    if (!std::isfinite(value))
        return MathError(11);
    return value;
}

long double FLn(long double x)
{
    MathErrorCode = 0;
    if (x == 0)
        return MathError(12);
    if (x < 0)
        return MathError(8);
    return std::log(x);
}

long double IntPower(long double x, int64_t n)
{
    MathErrorCode = 0;
    if (x == 0) {
        if (n == 0)
            return 1;
        return n < 0 ? MathError(12) : 0;
    }
    // The magnitude as unsigned, so that the most negative exponent works too.
    uint64_t remaining = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const bool oddPower = (remaining & 1) != 0;
    long double result = NlxInternal::RepeatedSquaring(x, remaining);
    if (n < 0)
        result = 1 / result;
    if (!std::isfinite(result)) {
        const long double overflow = MathError(11);
        return x < 0 && oddPower ? -overflow : overflow;
    }
    return result;
}

long double Pythag(long double a, long double b)
{
    MathErrorCode = 0;
    const long double absA = std::fabs(a);
    const long double absB = std::fabs(b);
    const long double larger = absA > absB ? absA : absB;
    const long double smaller = absA > absB ? absB : absA;
    if (larger == 0)
        return 0;
    const long double ratio = smaller / larger;
    const long double value = larger * std::sqrt(1 + ratio * ratio);
    if (!std::isfinite(value))
        return MathError(11);
    return value;
}

long double NormalizeAngle(long double x)
{
    MathErrorCode = 0;
    // The remainder is exact, so a huge angle costs no more than a small one
    // and carries no rounding from repeated subtraction; it lies in
    // [-pi, pi], of which only -pi must move.
    long double angle = std::remainder(x, TwoPi);
    if (angle <= -Pi)
        angle += TwoPi;
    return angle;
}

long double FSin(long double x)
{
    MathErrorCode = 0;
    return std::sin(x);
}

long double FCos(long double x)
{
    MathErrorCode = 0;
    return std::cos(x);
}

void SinCos(long double x, long double &sinX, long double &cosX)
{
    MathErrorCode = 0;
    sinX = std::sin(x);
    cosX = std::cos(x);
}

long double FArcSin(long double x)
{
    MathErrorCode = 0;
    if (x > 1 || x < -1)
        return MathError(8);
    if (x == 1)
        return Pi / 2;
    if (x == -1)
        return -Pi / 2;
    // asin keeps full precision near +-1, where x / sqrt(1 - x^2) does not.
    return std::asin(x);
}

long double FArcTan(long double x)
{
    MathErrorCode = 0;
    return std::atan(x);
}

long double ArcTan2(long double y, long double x)
{
    MathErrorCode = 0;
    if (x == 0) {
        if (y == 0)
            return 0;
        return y > 0 ? Pi / 2 : -Pi / 2;
    }
    // On the real axis the angle is exactly 0 or pi whatever the sign of a
    // zero imaginary part.
    if (y == 0)
        return x < 0 ? Pi : 0;
    return std::atan2(y, x);
}

void SinhCosh(long double x, long double &sinhX, long double &coshX)
{
    MathErrorCode = 0;
    // cosh is even: the limit is the same on both sides.
    if (std::fabs(x) > ExpUpperLimit) {
        coshX = MathError(11);
        sinhX = x < 0 ? -coshX : coshX;
        return;
    }
    // The library functions keep their precision near 0, where
    // (e^x - e^-x) / 2 cancels to nothing.
    sinhX = std::sinh(x);
    coshX = std::cosh(x);
}

void SwapValues(long double &a, long double &b)
{
    MathErrorCode = 0;
    const long double kept = a;
    a = b;
    b = kept;
}
