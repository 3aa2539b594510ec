#include "engine/Mcomp.h"

#include "engine/NlxMain.h"

#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double HalfPi = Pi / 2; // exact: halving a 10-byte real

// The Stirling series of ln Gamma: B(2k) / (2k (2k - 1)) for k = 1 to 8.
constexpr long double StirlingCoefficients[8] = {
    0.0833333333333333L,  -0.00277777777777778L, 0.000793650793650794L, -0.000595238095238095L,
    0.000841750841750842L, -0.00191752691752692L, 0.00641025641025641L,  -0.0295506535947712L,
};
constexpr long double HalfLnTwoPi = 0.91893853320467274175L;
constexpr long double LnPi = 1.14472988584940017414342735135305871L;
constexpr long double Ln2 = std::numbers::ln2_v<long double>;

// Below this real part the upward shift of ln Gamma would take too many
// steps: ln Gamma comes from the reflection formula instead.
constexpr long double LnGammaLowestShift = -1E6L;
// Above this imaginary part e^(-2 pi y) is below the last digit of
// ln sin(pi z), and cosh and sinh of pi y would soon overflow.
constexpr long double LnSinPiAsymptoticY = 8;
// From this binary exponent of w = 1 - z on, (w - 1/2) ln w of the
// Stirling series may pass the 10-byte range while ln Gamma itself does not.
constexpr int LnGammaScaledExponent = 16360;
// The scaling below that range: 2^-16 takes ln w (at most 11357) times w
// back into it.
constexpr int LnGammaScale = 16;

// Every FMath function clears MathErrorCode on entry, but a failure met
// earlier in an operation (or before it, until the caller clears the code)
// must survive the calls that follow; so each call puts an earlier code back.
template <typename Function, typename... Args>
decltype(auto) Keep(Function function, Args &&...args)
{
    const int32_t earlier = MathErrorCode;
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Args...>>) {
        function(std::forward<Args>(args)...);
        if (earlier != 0)
            MathErrorCode = earlier;
    } else {
        auto value = function(std::forward<Args>(args)...);
        if (earlier != 0)
            MathErrorCode = earlier;
        return value;
    }
}

void Record(int32_t code)
{
    if (MathErrorCode == 0)
        MathErrorCode = code;
}

long double FiniteOrLargest(long double part)
{
    if (std::isfinite(part))
        return part;
    Record(11);
    if (std::isnan(part))
        return LargestReal;
    return part < 0 ? -LargestReal : LargestReal;
}

// No part that is not finite ever leaves this unit.
TComplexNumber Finite(TComplexNumber z)
{
    z.X = FiniteOrLargest(z.X);
    z.Y = FiniteOrLargest(z.Y);
    return z;
}

// cos and sin of an argument; the 10-byte values of +-pi/2 and +-pi stand for
// the exact angles, so that the axes give exact parts.
void AngleCosSin(long double angle, long double &cosine, long double &sine)
{
    if (angle == HalfPi || angle == -HalfPi) {
        cosine = 0;
        sine = angle > 0 ? 1 : -1;
    } else if (angle == Pi || angle == -Pi) {
        cosine = -1;
        sine = 0;
    } else {
        Keep(SinCos, angle, sine, cosine);
    }
}

TComplexNumber Rectangular(TComplexNumber z)
{
    return ConvertForm(z, cnRectangular);
}

// Polar form with a modulus that is not negative: a polar number may be
// written with a negative modulus, which logarithms and roots cannot take.
TComplexNumber PolarWithModulus(TComplexNumber z)
{
    TComplexNumber polar = ConvertForm(z, cnPolar);
    if (polar.X < 0) {
        polar.X = -polar.X;
        polar.Y = Keep(NormalizeAngle, polar.Y + Pi);
    }
    return polar;
}

bool IsZero(TComplexNumber z)
{
    if (z.form == cnPolar)
        return z.X == 0;
    return z.X == 0 && z.Y == 0;
}

TComplexNumber Scaled(TComplexNumber z, long double factor)
{
    return Finite(MakeComplex(cnRectangular, z.X * factor, z.Y * factor));
}

// SinhCosh keeping an earlier failure; tells whether this call overflowed.
bool HyperbolicOverflows(long double x, long double &sinhX, long double &coshX)
{
    const int32_t earlier = MathErrorCode;
    SinhCosh(x, sinhX, coshX);
    const bool overflow = MathErrorCode != 0;
    if (earlier != 0)
        MathErrorCode = earlier;
    return overflow;
}

// The binary exponent of the larger part, 0 for zero.
int LargerExponent(long double x, long double y)
{
    const long double larger = std::fmax(std::fabs(x), std::fabs(y));
    return larger == 0 ? 0 : std::ilogb(larger);
}

// One step of a loop whose length the argument sets: the window handles its
// events, then a raised break flag is put to the user, as between the steps
// of the real procedures. True when the user stops the calculation. A code
// met so far survives the events handled meanwhile.
bool UserStopsStep()
{
    const int32_t earlier = MathErrorCode;
    PumpMessages();
    const bool stop = CheckUserBreak();
    MathErrorCode = earlier;
    return stop;
}

// i times z, exactly.
TComplexNumber TimesI(TComplexNumber z)
{
    return ComplexMul(ComplexI, z);
}

} // namespace

TComplexNumber MakeComplex(TComplexNotation form, long double x, long double y)
{
    return TComplexNumber{form, x, y};
}

TComplexNumber ConvertForm(TComplexNumber z, TComplexNotation form)
{
    if (z.form == form)
        return z;
    if (form == cnPolar) {
        const long double modulus = z.X != 0 ? Keep(Pythag, z.X, z.Y) : std::fabs(z.Y);
        return Finite(MakeComplex(cnPolar, modulus, Keep(ArcTan2, z.Y, z.X)));
    }
    long double cosine = 0;
    long double sine = 0;
    AngleCosSin(z.Y, cosine, sine);
    return Finite(MakeComplex(cnRectangular, z.X * cosine, z.X * sine));
}

long double ComplexRe(TComplexNumber z)
{
    return Rectangular(z).X;
}

long double ComplexIm(TComplexNumber z)
{
    return Rectangular(z).Y;
}

long double ComplexModulus(TComplexNumber z)
{
    // A polar literal may carry a negative modulus; |z| is never negative.
    if (z.form == cnPolar)
        return std::fabs(z.X);
    return FiniteOrLargest(Keep(Pythag, z.X, z.Y));
}

int32_t ComplexSign(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    if (r.X > 0)
        return 1;
    if (r.X < 0)
        return -1;
    return Keep(Sgn, r.Y);
}

bool ComplexEqual(TComplexNumber a, TComplexNumber b)
{
    const TComplexNumber ra = Rectangular(a);
    const TComplexNumber rb = Rectangular(b);
    return ra.X == rb.X && ra.Y == rb.Y;
}

TComplexNumber ComplexNegate(TComplexNumber z)
{
    if (z.form == cnPolar)
        return MakeComplex(cnPolar, z.X, Keep(NormalizeAngle, z.Y + Pi));
    return MakeComplex(cnRectangular, -z.X, -z.Y);
}

TComplexNumber ComplexConjugate(TComplexNumber z)
{
    if (z.form == cnPolar)
        return MakeComplex(cnPolar, z.X, Keep(NormalizeAngle, -z.Y));
    return MakeComplex(cnRectangular, z.X, -z.Y);
}

TComplexNumber ComplexAdd(TComplexNumber a, TComplexNumber b)
{
    const TComplexNumber ra = Rectangular(a);
    const TComplexNumber rb = Rectangular(b);
    return Finite(MakeComplex(cnRectangular, ra.X + rb.X, ra.Y + rb.Y));
}

TComplexNumber ComplexSub(TComplexNumber a, TComplexNumber b)
{
    const TComplexNumber ra = Rectangular(a);
    const TComplexNumber rb = Rectangular(b);
    return Finite(MakeComplex(cnRectangular, ra.X - rb.X, ra.Y - rb.Y));
}

TComplexNumber ComplexMul(TComplexNumber a, TComplexNumber b)
{
    b = ConvertForm(b, a.form);
    if (a.form == cnPolar)
        return Finite(MakeComplex(cnPolar, a.X * b.X, Keep(NormalizeAngle, a.Y + b.Y)));
    return Finite(MakeComplex(cnRectangular, a.X * b.X - a.Y * b.Y, a.X * b.Y + a.Y * b.X));
}

TComplexNumber ComplexDiv(TComplexNumber a, TComplexNumber b)
{
    if (IsZero(b)) {
        Record(11);
        return ComplexInfinity;
    }
    b = ConvertForm(b, a.form);
    if (a.form == cnPolar)
        return Finite(MakeComplex(cnPolar, a.X / b.X, Keep(NormalizeAngle, a.Y - b.Y)));
    // Both operands are scaled by powers of two, which is exact: the plain
    // formula's rounding stays, but the squares of the divisor can neither
    // overflow nor vanish.
    const int exponentA = LargerExponent(a.X, a.Y);
    const int exponentB = LargerExponent(b.X, b.Y);
    const long double x1 = std::scalbn(a.X, -exponentA);
    const long double y1 = std::scalbn(a.Y, -exponentA);
    const long double x2 = std::scalbn(b.X, -exponentB);
    const long double y2 = std::scalbn(b.Y, -exponentB);
    const long double d = x2 * x2 + y2 * y2;
    const long double re = (x1 * x2 + y1 * y2) / d;
    const long double im = (y1 * x2 - x1 * y2) / d;
    const int exponent = exponentA - exponentB;
    return Finite(MakeComplex(cnRectangular, std::scalbn(re, exponent), std::scalbn(im, exponent)));
}

TComplexNumber ComplexLn(TComplexNumber z)
{
    const TComplexNumber polar = PolarWithModulus(z);
    const long double logModulus = Keep(FLn, polar.X);
    if (polar.X == 0) {
        Record(12);
        return MakeComplex(cnRectangular, -LargestReal, 0);
    }
    return MakeComplex(cnRectangular, logModulus, Keep(NormalizeAngle, polar.Y));
}

TComplexNumber ComplexExp(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    const long double e = Keep(FExp, r.X);
    long double cosine = 0;
    long double sine = 0;
    AngleCosSin(r.Y, cosine, sine);
    return Finite(MakeComplex(cnRectangular, e * cosine, e * sine));
}

TComplexNumber ComplexPower(TComplexNumber z, TComplexNumber w)
{
    // A whole real exponent multiplies, so that exact bases give exact powers.
    constexpr long double WholeExponentLimit = 9223372036854775807.0L; // 2^63 - 1
    const TComplexNumber exponent = Rectangular(w);
    if (exponent.Y == 0 && std::trunc(exponent.X) == exponent.X
        && std::fabs(exponent.X) <= WholeExponentLimit)
        return ComplexIntPower(z, static_cast<int64_t>(exponent.X));

    const TComplexNumber base = PolarWithModulus(z);
    if (base.X == 0) {
        if (ComplexModulus(w) == 0)
            return ComplexOne;
        if (exponent.X < 0) {
            Record(12);
            return ComplexInfinity;
        }
        return ComplexZero;
    }
    return ComplexExp(ComplexMul(ConvertForm(w, cnPolar), ComplexLn(base)));
}

TComplexNumber ComplexIntPower(TComplexNumber z, int64_t n)
{
    const TComplexNumber base = Rectangular(z);
    if (IsZero(base)) {
        if (n == 0)
            return ComplexOne;
        if (n < 0) {
            Record(12);
            return ComplexInfinity;
        }
        return ComplexZero;
    }
    if (n == 0)
        return ComplexOne;
    uint64_t remaining = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    TComplexNumber square = base;
    TComplexNumber result = ComplexOne;
    bool started = false;
    while (remaining != 0) {
        if (remaining & 1) {
            result = started ? ComplexMul(result, square) : square;
            started = true;
        }
        remaining >>= 1;
        if (remaining != 0)
            square = ComplexMul(square, square);
    }
    if (n < 0)
        result = ComplexDiv(ComplexOne, result);
    return result;
}

TComplexNumber ComplexSqrt(TComplexNumber z)
{
    const TComplexNumber polar = PolarWithModulus(z);
    if (polar.X == 0)
        return ComplexZero;
    return MakeComplex(cnPolar, std::sqrt(polar.X), Keep(NormalizeAngle, polar.Y / 2));
}

TComplexNumber ComplexSin(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    Keep(SinCos, r.X, s, c);
    HyperbolicOverflows(r.Y, sh, ch);
    return Finite(MakeComplex(cnRectangular, s * ch, c * sh));
}

TComplexNumber ComplexCos(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    Keep(SinCos, r.X, s, c);
    HyperbolicOverflows(r.Y, sh, ch);
    return Finite(MakeComplex(cnRectangular, c * ch, -s * sh));
}

TComplexNumber ComplexTan(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    // At the 10-byte pi/2 the denominator is exactly 0: a pole.
    AngleCosSin(2 * r.X, c, s);
    // Where cosh 2y overflows, cos 2x no longer counts beside it; the
    // overflow stays recorded.
    const long double d = HyperbolicOverflows(2 * r.Y, sh, ch) ? ch : c + ch;
    if (d == 0) {
        Record(12);
        return MakeComplex(cnRectangular, LargestReal, 0);
    }
    return Finite(MakeComplex(cnRectangular, s / d, sh / d));
}

TComplexNumber ComplexSinh(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    HyperbolicOverflows(r.X, sh, ch);
    Keep(SinCos, r.Y, s, c);
    return Finite(MakeComplex(cnRectangular, sh * c, ch * s));
}

TComplexNumber ComplexCosh(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    HyperbolicOverflows(r.X, sh, ch);
    Keep(SinCos, r.Y, s, c);
    return Finite(MakeComplex(cnRectangular, ch * c, sh * s));
}

TComplexNumber ComplexTanh(TComplexNumber z)
{
    // tanh z = (sinh 2x + i sin 2y) / (cosh 2x + cos 2y), the mirror of tan.
    const TComplexNumber r = Rectangular(z);
    long double s = 0, c = 0, sh = 0, ch = 0;
    AngleCosSin(2 * r.Y, c, s);
    const long double d = HyperbolicOverflows(2 * r.X, sh, ch) ? ch : ch + c;
    if (d == 0) {
        Record(12);
        return MakeComplex(cnRectangular, 0, LargestReal);
    }
    return Finite(MakeComplex(cnRectangular, sh / d, s / d));
}

TComplexNumber ComplexArcSin(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    // Half the distances to +1 and -1; their sum is at least 1 and their
    // difference at most 1 in magnitude, which rounding must not undo.
    const long double p = Keep(Pythag, r.X + 1, r.Y) / 2;
    const long double q = Keep(Pythag, r.X - 1, r.Y) / 2;
    const long double a = std::fmax(p + q, 1.0L);
    const long double b = std::fmax(std::fmin(p - q, 1.0L), -1.0L);
    const int32_t sign = ComplexSign(MakeComplex(cnRectangular, r.Y, -r.X));
    return Finite(MakeComplex(cnRectangular, Keep(FArcSin, b), sign * std::acosh(a)));
}

TComplexNumber ComplexArcCos(TComplexNumber z)
{
    return ComplexSub(ComplexHalfPi, ComplexArcSin(z));
}

TComplexNumber ComplexArcTan(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    const long double x = r.X;
    const long double y = r.Y;
    if (x == 0 && std::fabs(y) == 1) {
        Record(12);
        return MakeComplex(cnRectangular, 0, Keep(Sgn, y) * LargestReal);
    }
    const long double re = (Keep(ArcTan2, x, 1 - y) - Keep(ArcTan2, -x, 1 + y)) / 2;
    // ln(|z + i|^2 / |z - i|^2) / 4, written as ln(1 + 4y / |z - i|^2) so
    // that neither the squares overflow nor a ratio near 1 loses the digits.
    const long double below = Keep(Pythag, x, y - 1);
    const long double im = std::log1p(4 * y / below / below) / 4;
    return Finite(MakeComplex(cnRectangular, re, im));
}

TComplexNumber ComplexArcSinh(TComplexNumber z)
{
    return ComplexNegate(TimesI(ComplexArcSin(TimesI(z))));
}

TComplexNumber ComplexArcCosh(TComplexNumber z)
{
    const TComplexNumber value = ComplexNegate(TimesI(ComplexArcCos(z)));
    // -i arccos z and its negative are both inverses of cosh; the principal
    // value is the one with a real part that is not negative (-i arccos z has
    // a negative one above the real axis and left of -1).
    if (value.X < 0)
        return ComplexNegate(value);
    return value;
}

TComplexNumber ComplexArcTanh(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    if (std::fabs(r.X) == 1 && r.Y == 0) {
        Record(12);
        return MakeComplex(cnRectangular, Keep(Sgn, r.X) * LargestReal, 0);
    }
    return ComplexNegate(TimesI(ComplexArcTan(TimesI(r))));
}

namespace {

// ln sin(pi (g + iy)) for -1/2 < g <= 1/2 and y >= 0, on the logarithm
// that is continuous over that half strip: there sin(pi (g + iy)) has the
// imaginary part cos(pi g) sinh(pi y), which is not negative, so its angle
// lies in [0, pi] (pi on the real axis left of 0).
TComplexNumber LnSinPi(long double g, long double y)
{
    if (y > LnSinPiAsymptoticY) {
        // sin(pi w) = (i/2) e^(-i pi w) (1 - e^(2 pi i w)), whose last
        // factor is 1 to the last digit up here.
        return MakeComplex(cnRectangular, Pi * y - Ln2, HalfPi - Pi * g);
    }
    long double s = 0, c = 0, sh = 0, ch = 0;
    Keep(SinCos, Pi * g, s, c);
    HyperbolicOverflows(Pi * y, sh, ch);
    // cos(pi g) is not negative here: its absolute value keeps a rounding
    // next to g = -1/2 from turning the angle to -pi.
    return ComplexLn(MakeComplex(cnRectangular, s * ch, std::fabs(c) * sh));
}

// The reflection where (w - 1/2) ln w, w = 1 - z, could pass the 10-byte
// range: only the leading terms i pi n - pi y - w (ln w - 1) count there,
// what the rest of the Stirling series and the sine add lying far below
// their rounding. They are summed scaled down and scaled back at the end, so
// that a value in range never records an overflow and one beyond it does.
TComplexNumber LnGammaReflectedHuge(TComplexNumber w, long double n)
{
    const TComplexNumber lnW = ComplexLn(w);
    const TComplexNumber scaledW
        = MakeComplex(cnRectangular, std::scalbn(w.X, -LnGammaScale), std::scalbn(w.Y, -LnGammaScale));
    const TComplexNumber leading = ComplexMul(scaledW, MakeComplex(cnRectangular, lnW.X - 1, lnW.Y));
    // -pi y is pi Im w.
    const long double re = Pi * scaledW.Y - leading.X;
    const long double im = Pi * std::scalbn(n, -LnGammaScale) - leading.Y;
    return Finite(MakeComplex(cnRectangular, std::scalbn(re, LnGammaScale), std::scalbn(im, LnGammaScale)));
}

// ln Gamma(z) = ln pi - ln sin(pi z) - ln Gamma(1 - z). With n the whole
// number nearest x (the lower one at a half) and g = x - n, both exact
// however large x, ln sin(pi z) = LnSinPi(g, y) - i pi n is continuous over
// the upper half-plane and real at z = 1/2, where the formula holds with
// real logarithms; so the formula gives the shift's branch with no multiple
// of 2 pi i added, and on the real axis the shift's limit from above.
// 1 - z lies far right, where the Stirling series holds.
TComplexNumber LnGammaReflected(TComplexNumber r)
{
    long double n = std::floor(r.X);
    long double g = r.X - n;
    if (g > 0.5L) {
        g -= 1;
        n += 1;
    }
    const TComplexNumber w = MakeComplex(cnRectangular, 1 - r.X, -r.Y);
    if (LargerExponent(w.X, w.Y) >= LnGammaScaledExponent)
        return LnGammaReflectedHuge(w, n);
    const TComplexNumber lnPiOverSin = ComplexSub(MakeComplex(cnRectangular, LnPi, Pi * n), LnSinPi(g, r.Y));
    return ComplexSub(lnPiOverSin, ComplexLnGammaStirling(w));
}

} // namespace

TComplexNumber ComplexLnGamma(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    if (r.X <= 0 && r.Y == 0 && std::trunc(r.X - 1E-8L) == r.X) {
        Record(12);
        return ComplexInfinity;
    }
    // Gamma(1) = Gamma(2) = 1: exactly 0, which the shifted sum of logarithms
    // misses by its rounding.
    if (r.Y == 0 && (r.X == 1 || r.X == 2))
        return ComplexZero;
    if (r.Y < 0)
        return ComplexConjugate(ComplexLnGamma(ComplexConjugate(r)));
    if (r.X < LnGammaLowestShift)
        return LnGammaReflected(r);
    // ln Gamma(z) = ln Gamma(z + n) - ln z - ln(z + 1) - ... - ln(z + n - 1),
    // with n the steps that bring the real part up to where Stirling holds.
    // The shift takes a step per unit below 9, up to a million of them:
    // the window keeps its events and the stop button between the steps.
    TComplexNumber shifted = r;
    TComplexNumber logs = ComplexZero;
    while (shifted.X < 9) {
        logs = ComplexAdd(logs, ComplexLn(shifted));
        shifted.X += 1;
        if (UserStopsStep()) {
            MathErrorCode = CalcErrorCode::UserBreak;
            return ComplexZero;
        }
    }
    return ComplexSub(ComplexLnGammaStirling(shifted), logs);
}

TComplexNumber ComplexLnGammaStirling(TComplexNumber z)
{
    const TComplexNumber r = Rectangular(z);
    const TComplexNumber inverse = ComplexDiv(ComplexOne, r);
    const TComplexNumber inverseSquare = ComplexMul(inverse, inverse);
    TComplexNumber powers[8];
    powers[0] = inverse;
    for (int k = 1; k < 8; ++k)
        powers[k] = ComplexMul(powers[k - 1], inverseSquare);
    TComplexNumber series = ComplexZero;
    for (int k = 7; k >= 0; --k)
        series = ComplexAdd(series, Scaled(powers[k], StirlingCoefficients[k]));

    const TComplexNumber half = MakeComplex(cnRectangular, 0.5L, 0);
    TComplexNumber value = ComplexMul(ComplexSub(r, half), ComplexLn(r));
    value = ComplexSub(value, r);
    value.X += HalfLnTwoPi;
    return ComplexAdd(value, series);
}
