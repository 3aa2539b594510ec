#pragma once

// Complex numbers of 10-byte reals, held in rectangular or polar form.
//
// Failures are reported through MathErrorCode (FMath.h): 8 "Argument Error",
// 11 "Overflow" (also a division by zero), 12 "Function singularity", 28
// "Underflow", 22 "User break" (a long loop the user stopped; it replaces a
// code met before). An operation never clears the code otherwise: the
// caller sets it to 0 before an operation and tests it afterwards; within an
// operation the first failure is the one kept. A result whose parts would
// not be finite is replaced by LargestReal parts and records 11.

#include <cstdint>

#include "engine/FMath.h"

enum TComplexNotation : uint8_t {
    cnPolar = 0,
    cnRectangular = 1,
};

struct TComplexNumber {
    TComplexNotation form = cnRectangular;
    long double X = 0; // real part, or the modulus in polar form
    long double Y = 0; // imaginary part, or the argument in radians in polar form
};

inline constexpr TComplexNumber ComplexZero{cnRectangular, 0.0L, 0.0L};
inline constexpr TComplexNumber ComplexOne{cnRectangular, 1.0L, 0.0L};
inline constexpr TComplexNumber ComplexI{cnRectangular, 0.0L, 1.0L};
inline constexpr TComplexNumber ComplexPi{cnRectangular, 3.141592653589793238462643383279502884L, 0.0L};
inline constexpr TComplexNumber ComplexHalfPi{cnRectangular, 1.570796326794896619231321691639751442L, 0.0L};
inline constexpr TComplexNumber ComplexInfinity{cnRectangular, LargestReal, LargestReal};

TComplexNumber MakeComplex(TComplexNotation form, long double x, long double y);

// Unchanged when z already has that form. An argument equal to +-pi/2 or
// +-pi (as 10-byte reals) gives exact 0 and +-1 parts.
TComplexNumber ConvertForm(TComplexNumber z, TComplexNotation form);

long double ComplexRe(TComplexNumber z);
long double ComplexIm(TComplexNumber z);
long double ComplexModulus(TComplexNumber z);
// The sign of the real part, or of the imaginary part when the real part is 0.
int32_t ComplexSign(TComplexNumber z);
bool ComplexEqual(TComplexNumber a, TComplexNumber b);

// Negation and conjugation keep the form; sums and differences are
// rectangular; products and quotients have the first operand's form.
TComplexNumber ComplexNegate(TComplexNumber z);
TComplexNumber ComplexConjugate(TComplexNumber z);
TComplexNumber ComplexAdd(TComplexNumber a, TComplexNumber b);
TComplexNumber ComplexSub(TComplexNumber a, TComplexNumber b);
TComplexNumber ComplexMul(TComplexNumber a, TComplexNumber b);
// By zero: 11 and ComplexInfinity.
TComplexNumber ComplexDiv(TComplexNumber a, TComplexNumber b);

// Rectangular; ln 0 is (-LargestReal, 0) with 12.
TComplexNumber ComplexLn(TComplexNumber z);
// Rectangular; 28 or 11 where e^Re z leaves the 10-byte range.
TComplexNumber ComplexExp(TComplexNumber z);
// z^w. A whole real exponent goes to ComplexIntPower; otherwise e^(w ln z).
// 0^w is 1 for w = 0, 12 and ComplexInfinity for Re w < 0, else 0.
TComplexNumber ComplexPower(TComplexNumber z, TComplexNumber w);
// z^n by rectangular multiplication (the reciprocal by division), so whole
// powers of exact numbers stay exact. 0^n: 1 for n = 0, 12 and
// ComplexInfinity for n < 0, 0 for n > 0.
TComplexNumber ComplexIntPower(TComplexNumber z, int64_t n);
// Polar, the argument halved.
TComplexNumber ComplexSqrt(TComplexNumber z);

// Rectangular results.
TComplexNumber ComplexSin(TComplexNumber z);
TComplexNumber ComplexCos(TComplexNumber z);
// 12 and (LargestReal, 0) at a pole.
TComplexNumber ComplexTan(TComplexNumber z);
TComplexNumber ComplexSinh(TComplexNumber z);
TComplexNumber ComplexCosh(TComplexNumber z);
// 12 and (0, LargestReal) where cosh z is 0.
TComplexNumber ComplexTanh(TComplexNumber z);
TComplexNumber ComplexArcSin(TComplexNumber z);
TComplexNumber ComplexArcCos(TComplexNumber z);
// 12 at +-i.
TComplexNumber ComplexArcTan(TComplexNumber z);
TComplexNumber ComplexArcSinh(TComplexNumber z);
TComplexNumber ComplexArcCosh(TComplexNumber z);
// 12 at +-1.
TComplexNumber ComplexArcTanh(TComplexNumber z);

// ln Gamma(z) on the branch that is continuous off the negative real axis
// (on it, the limit from above). 12 at 0 and the negative whole numbers; 11
// where the value leaves the 10-byte range (Re z below about -1.0486E4928).
// Between -1E6 and 9 the shift up takes a step per unit: between the steps
// the window handles its events, and a break the user confirms
// (CheckUserBreak) ends it with 22 "User break" and ComplexZero. Below -1E6
// the reflection formula answers without steps.
TComplexNumber ComplexLnGamma(TComplexNumber z);
// The Stirling series; accurate for Re z >= 9.
TComplexNumber ComplexLnGammaStirling(TComplexNumber z);
