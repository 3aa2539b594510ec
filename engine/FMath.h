#pragma once

// Elementary functions of 10-byte reals that report trouble through an error
// code instead of failing, so that callers computing with many of them (the
// complex arithmetic) can decide afterwards what to make of a failure.

#include <cfloat>
#include <cstdint>
#include <limits>

static_assert(LDBL_MANT_DIG == 64, "the engine computes in the 80-bit extended real");

// The engine's code of the last failure: 8 "Argument Error", 11 "Overflow",
// 12 "Function singularity" or 28 "Underflow"; 0 when none. Every function of
// this unit sets it to 0 on entry.
extern int32_t MathErrorCode;

// The largest finite 10-byte real: the value a failed function gives for an
// overflow or a singularity.
inline constexpr long double LargestReal = std::numeric_limits<long double>::max();

// 1, -1 or 0.
int32_t Sgn(long double x);

// Records code and returns what a function failing with it delivers: 0 for 8
// and 28, LargestReal for 11 and 12.
long double MathError(int32_t code);

// e^x; 28 below -11355.137111933024, 11 above 11356.5234062941439.
long double FExp(long double x);

// ln x; 12 at 0, 8 below 0.
long double FLn(long double x);

// x^n by repeated squaring; 0^n is 1 for n = 0, 0 for n > 0 and code 12 for
// n < 0. A result beyond the 10-byte range records 11.
long double IntPower(long double x, int64_t n);

// sqrt(a^2 + b^2) without overflow of the squares; a result beyond the 10-byte
// range records 11.
long double Pythag(long double a, long double b);

// x brought into (-pi, pi].
long double NormalizeAngle(long double x);

long double FSin(long double x);
long double FCos(long double x);
void SinCos(long double x, long double &sinX, long double &cosX);

// arcsin x; 8 outside [-1, 1]; exactly +-pi/2 at +-1.
long double FArcSin(long double x);

long double FArcTan(long double x);

// The angle of the point (x, y) in (-pi, pi]: pi on the negative real axis,
// +-pi/2 on the imaginary axis, 0 at the origin.
long double ArcTan2(long double y, long double x);

// Both hyperbolic functions at once. Where e^|x| leaves the 10-byte range,
// cosh is MathError(11) and sinh carries the sign of x on that value.
void SinhCosh(long double x, long double &sinhX, long double &coshX);

void SwapValues(long double &a, long double &b);
