/*
 * Tests the long double routines of FMath against the standard library and against their shared
 * error convention. Each routine tested here clears the global MathErrorCode on entry, and on
 * failure it returns a fixed value with a code, as MathError shows: 0 for codes 8 and 28, and the
 * largest long double M for codes 11 and 12. IntPower and SinhCosh can also return -M. The code is
 * read right after each call, because the next call resets it.
 */
#include "engine/FMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
// The value returned for overflow (code 11) and pole (code 12) results.
constexpr long double M = std::numeric_limits<long double>::max();

void ExpectRelNear(long double actual, long double expected, long double tolerance)
{
    // The tolerance is relative when the expected value is 1 or more in size, and absolute below
    // that, so an expected 0 does not demand an exact 0. For example, expected 1E-20 with
    // tolerance 1E-18 allows any result within 1E-18.
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fmax(1.0L, std::fabs(expected)))
        << "actual " << static_cast<double>(actual) << " expected " << static_cast<double>(expected);
}

TEST(FMathTest, MathErrorRecordsCodeAndGivesTheFailedValue)
{
    EXPECT_EQ(MathError(8), 0.0L);
    EXPECT_EQ(MathErrorCode, 8);
    EXPECT_EQ(MathError(28), 0.0L);
    EXPECT_EQ(MathErrorCode, 28);
    EXPECT_EQ(MathError(11), M);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(MathError(12), M);
    EXPECT_EQ(MathErrorCode, 12);
}

TEST(FMathTest, EveryFunctionClearsTheCodeOnEntry)
{
    long double a = 1, b = 2;
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"Sgn", [] { Sgn(-3); }},
        {"FExp", [] { FExp(1); }},
        {"FLn", [] { FLn(2); }},
        {"IntPower", [] { IntPower(2, 3); }},
        {"Pythag", [] { Pythag(3, 4); }},
        {"NormalizeAngle", [] { NormalizeAngle(7); }},
        {"FSin", [] { FSin(1); }},
        {"FCos", [] { FCos(1); }},
        {"SinCos", [&] { SinCos(1, a, b); }},
        {"FArcSin", [] { FArcSin(0.5L); }},
        {"FArcTan", [] { FArcTan(1); }},
        {"ArcTan2", [] { ArcTan2(1, 1); }},
        {"SinhCosh", [&] { SinhCosh(1, a, b); }},
        {"SwapValues", [&] { SwapValues(a, b); }},
    };
    for (const auto &[name, call] : calls) {
        // The code is set to a nonzero value first, so a routine that left it untouched would fail
        // here rather than pass by chance.
        MathErrorCode = 99;
        call();
        EXPECT_EQ(MathErrorCode, 0) << name;
    }
}

TEST(FMathTest, SgnAndSwapValues)
{
    EXPECT_EQ(Sgn(2.5L), 1);
    // 1E-4000 is still a normal 10-byte real, so this checks the sign of a tiny negative value.
    EXPECT_EQ(Sgn(-1E-4000L), -1);
    EXPECT_EQ(Sgn(0), 0);
    long double a = 1.5L, b = -M;
    SwapValues(a, b);
    EXPECT_EQ(a, -M);
    EXPECT_EQ(b, 1.5L);
}

TEST(FMathTest, FExpFollowsTheLibraryInsideItsLimits)
{
    for (long double x : {-11355.0L, -50.0L, -1.0L, 0.0L, 1E-20L, 0.5L, 100.0L, 11356.0L}) {
        ExpectRelNear(FExp(x), std::exp(x), 1E-18L);
        EXPECT_EQ(MathErrorCode, 0) << static_cast<double>(x);
    }
    // Just inside the upper limit the value is still a finite 10-byte real.
    EXPECT_TRUE(std::isfinite(FExp(11356.5234062941439L)));
    EXPECT_EQ(MathErrorCode, 0);
}

TEST(FMathTest, FExpBeyondItsLimits)
{
    // Just below the lower limit, exp underflows: the result is 0 with code 28. Above the upper
    // limit it overflows: the result is M with code 11.
    EXPECT_EQ(FExp(-11355.14L), 0.0L);
    EXPECT_EQ(MathErrorCode, 28);
    EXPECT_EQ(FExp(-1E30L), 0.0L);
    EXPECT_EQ(MathErrorCode, 28);
    EXPECT_EQ(FExp(11356.53L), M);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(FExp(20000), M);
    EXPECT_EQ(MathErrorCode, 11);
}

TEST(FMathTest, FLnAndItsErrors)
{
    ExpectRelNear(FLn(10), std::log(10.0L), 1E-18L);
    EXPECT_EQ(FLn(1), 0.0L);
    ExpectRelNear(FLn(1E-4000L), std::log(1E-4000L), 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
    // ln 0 is treated as a pole (code 12, result M), and a negative argument as a domain error
    // (code 8, result 0).
    EXPECT_EQ(FLn(0), M);
    EXPECT_EQ(MathErrorCode, 12);
    EXPECT_EQ(FLn(-1), 0.0L);
    EXPECT_EQ(MathErrorCode, 8);
}

TEST(FMathTest, IntPowerValues)
{
    struct Case {
        long double x;
        int64_t n;
        long double expected;
    };
    // 3^40 = 12157665459056928801 is above 2^63 but fits the 64-bit mantissa, so it is exact. The
    // INT64_MIN rows need the exponent handled without negating it, because -INT64_MIN does not
    // fit an int64_t.
    const Case cases[] = {
        {2, 10, 1024},     {-2, 3, -8},  {-2, 2, 4},       {2, -2, 0.25L},  {-2, -3, -0.125L},
        {1.5L, 0, 1},      {0, 0, 1},    {0, 5, 0},        {7, 1, 7},       {3, 40, 12157665459056928801.0L},
        {1, INT64_MIN, 1}, {-1, INT64_MIN, 1}, {-1, INT64_MAX, -1}, {10, -4000, 1E-4000L},
    };
    for (const Case &c : cases) {
        ExpectRelNear(IntPower(c.x, c.n), c.expected, 1E-18L);
        EXPECT_EQ(MathErrorCode, 0) << static_cast<double>(c.x) << "^" << c.n;
    }
    // Repeated squaring loses up to about n rounding errors.
    ExpectRelNear(IntPower(1.0000001L, 1000000), std::pow(1.0000001L, 1000000.0L), 1E6L * 1.1E-19L);
}

TEST(FMathTest, IntPowerErrors)
{
    // 0 to a negative power is a pole (code 12). (1E-3000)^-2 = 1E6000 is past the range, so it
    // overflows like 10^5000. An odd power of -10 overflows to -M.
    EXPECT_EQ(IntPower(0, -1), M);
    EXPECT_EQ(MathErrorCode, 12);
    EXPECT_EQ(IntPower(10, 5000), M);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(IntPower(-10, 5001), -M);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(IntPower(1E-3000L, -2), M);
    EXPECT_EQ(MathErrorCode, 11);
    // A reciprocal too small to hold is 0, not an error.
    EXPECT_EQ(IntPower(1E3000L, -2), 0.0L);
    EXPECT_EQ(MathErrorCode, 0);
}

TEST(FMathTest, PythagAvoidsOverflowOfTheSquares)
{
    EXPECT_EQ(Pythag(3, 4), 5.0L);
    EXPECT_EQ(Pythag(-5, 12), 13.0L);
    EXPECT_EQ(Pythag(0, 0), 0.0L);
    EXPECT_EQ(Pythag(0, -2), 2.0L);
    // Squaring 1E4000 would give 1E8000, far beyond the range, and squaring 3E-4900 would
    // underflow to 0. Both results must therefore come out without forming the squares directly.
    ExpectRelNear(Pythag(1E4000L, 1E4000L), std::sqrt(2.0L) * 1E4000L, 1E-18L);
    ExpectRelNear(Pythag(3E-4900L, 4E-4900L), 5E-4900L, 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
    // sqrt(2)·M is beyond the range, so it gives code 11 and returns M.
    EXPECT_EQ(Pythag(M, M), M);
    EXPECT_EQ(MathErrorCode, 11);
}

TEST(FMathTest, NormalizeAngleBringsIntoTheHalfOpenInterval)
{
    struct Case {
        long double x;
        long double expected;
    };
    // The interval is (-Pi, Pi], so -Pi maps to Pi, and 1.5 Pi maps to -0.5 Pi.
    const Case cases[] = {
        {0, 0},           {1, 1},          {-3, -3},
        {Pi, Pi},         {-Pi, Pi},       {Pi / 2 + 2 * Pi, Pi / 2},
        {2 * Pi, 0},      {-2 * Pi, 0},    {1.5L * Pi, -0.5L * Pi},
        {7, 7 - 2 * Pi},  {-7, -7 + 2 * Pi}, {6, 6 - 2 * Pi},
    };
    for (const Case &c : cases)
        ExpectRelNear(NormalizeAngle(c.x), c.expected, 4E-19L);
}

TEST(FMathTest, NormalizeAngleOfHugeAnglesEndsAtOnce)
{
    // A reduction turn by turn would never end (the test's time-out says so).
    for (long double x : {1E6L, -1E15L, 1E300L, -1E4000L, M}) {
        const long double angle = NormalizeAngle(x);
        EXPECT_GT(angle, -Pi) << static_cast<double>(x);
        EXPECT_LE(angle, Pi) << static_cast<double>(x);
    }
    // The reduction is by the 10-byte 2 pi, which differs from the true one
    // by about 1E-19: the sines agree to that times the number of turns.
    ExpectRelNear(std::sin(NormalizeAngle(1E6L)), std::sin(1E6L), 1E-13L);
}

TEST(FMathTest, TrigonometricFunctionsFollowTheLibrary)
{
    for (long double x : {-10.0L, -1.0L, 0.0L, 1E-30L, 0.5L, 3.0L, 1000.0L}) {
        // The compiler may fold the references with correct rounding, the
        // processor's library rounds its own way: a few units apart.
        ExpectRelNear(FSin(x), std::sin(x), 1E-18L);
        ExpectRelNear(FCos(x), std::cos(x), 1E-18L);
        long double s = 0, c = 0;
        SinCos(x, s, c);
        ExpectRelNear(s, std::sin(x), 1E-18L);
        ExpectRelNear(c, std::cos(x), 1E-18L);
        ExpectRelNear(FArcTan(x), std::atan(x), 1E-18L);
    }
}

TEST(FMathTest, FArcSinValuesAndDomain)
{
    // Set at the ends, not computed: exact.
    EXPECT_EQ(FArcSin(1), Pi / 2);
    EXPECT_EQ(FArcSin(-1), -Pi / 2);
    ExpectRelNear(FArcSin(0.5L), Pi / 6, 1E-18L);
    // Tiny arguments keep every digit: arcsin x = x to far below the last place.
    EXPECT_NEAR(static_cast<double>(FArcSin(1E-10L) / 1E-10L - 1), 0, 4E-19);
    ExpectRelNear(FArcSin(1 - 1E-15L), std::asin(1 - 1E-15L), 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
    EXPECT_EQ(FArcSin(1.0000001L), 0.0L);
    EXPECT_EQ(MathErrorCode, 8);
    EXPECT_EQ(FArcSin(-2), 0.0L);
    EXPECT_EQ(MathErrorCode, 8);
}

TEST(FMathTest, ArcTan2Conventions)
{
    // atan2(0,0) gives 0 without an error, and x = 0 gives exactly ±Pi/2 by the sign of y. A zero
    // y with a negative x gives Pi even for -0, where std::atan2 gives -Pi.
    EXPECT_EQ(ArcTan2(0, 0), 0.0L);
    EXPECT_EQ(ArcTan2(2, 0), Pi / 2);
    EXPECT_EQ(ArcTan2(-2, 0), -Pi / 2);
    EXPECT_EQ(ArcTan2(0, 3), 0.0L);
    EXPECT_EQ(ArcTan2(0, -3), Pi);
    EXPECT_EQ(ArcTan2(-0.0L, -3), Pi);
    for (long double y : {-2.0L, -0.3L, 0.7L, 5.0L})
        for (long double x : {-4.0L, -0.1L, 0.2L, 3.0L})
            ExpectRelNear(ArcTan2(y, x), std::atan2(y, x), 1E-18L);
}

TEST(FMathTest, SinhCoshKeepPrecisionAndReportOverflow)
{
    long double sh = 0, ch = 0;
    // ±11356 is near the end of the range, where cosh x ≈ e^|x|/2 still fits.
    for (long double x : {1E-20L, -0.001L, 0.5L, -3.0L, 50.0L, 11356.0L, -11356.0L}) {
        SinhCosh(x, sh, ch);
        EXPECT_EQ(MathErrorCode, 0) << static_cast<double>(x);
        ExpectRelNear(sh, std::sinh(x), 1E-18L);
        ExpectRelNear(ch, std::cosh(x), 1E-18L);
    }
    // sinh of a tiny argument must match x to the last place, with none of the cancellation that
    // (e^x - e^-x)/2 would bring.
    SinhCosh(1E-20L, sh, ch);
    EXPECT_NEAR(static_cast<double>(sh / 1E-20L - 1), 0, 4E-19);

    // Both outputs become M on overflow, and sinh carries the sign of x: -11357 gives -M.
    SinhCosh(20000, sh, ch);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(ch, M);
    EXPECT_EQ(sh, M);
    SinhCosh(-11357, sh, ch);
    EXPECT_EQ(MathErrorCode, 11);
    EXPECT_EQ(ch, M);
    EXPECT_EQ(sh, -M);
}

} // namespace
