#include <algorithm>
#include <cmath>

#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "engine/Functions.h"
#include "engine/NlxMain.h"

// Gamma and factorial, the error function, and the special functions that
// are defined by integrals (Bessel, Fermi-Dirac, integral sine and cosine).
// Where a defining integral cancels below its rounding or needs more
// subintervals than a point of a plot may take, Boost.Math's series and
// asymptotic forms stand in.

namespace
{

// Boost reports nothing and computes in long double: the engine checks
// ranges itself.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>>;

// The Bessel quadratures give up after this many subintervals (some
// milliseconds of integrand calls); the series and asymptotic forms answer
// then.
constexpr int64_t BesselSubdivisionBudget = 128;

// Below this the recursion onto the Stirling series keeps gamma within
// 1E-17; above, its exponent's rounding grows with x.
constexpr long double StirlingGammaLimit = 12;

// Gamma(-x) for x below -ReflectionShiftStart comes near the end of the
// 10-byte range: the reflection divides by its factors one at a time instead.
constexpr long double ReflectionShiftStart = 1700;
// 1 / Gamma(1 - x) is below the smallest 10-byte real from -x = this on,
// whatever sin(pi x) is.
constexpr long double ReflectionUnderflow = 1800;

// e^x leaves the 10-byte range above this.
constexpr long double ExpUpperLimit = 11356.5234062941439L;

// The largest factorial a 10-byte real holds is 1754!.
constexpr long double LargestFactorialArgument = 1754;

// B(2k) / (2k (2k - 1)) for k = 1..7, the Stirling series of ln Gamma.
constexpr long double StirlingCoefficients[7] = {1.0L / 12,   -1.0L / 360,      1.0L / 1260, -1.0L / 1680,
                                                 1.0L / 1188, -691.0L / 360360, 1.0L / 156};

// The rational approximation of erfc, highest power first.
constexpr long double TailNumerator[6] = {0.56413052029668L, 6.294988791298L,  31.499397334774L,
                                          88.728616552568L,  141.83210568472L, 114.09129476797L};
constexpr long double TailDenominator[6] = {11.155129488023L, 56.35922843497L,  162.63669095274L,
                                            279.94326328665L, 270.57034584754L, 114.09129476797L};
constexpr long double Sqrt2Approximation = 1.4142135623731L;
// The occupation 1 / (e^(t - eta) + 1) differs from 1 by less than e^-45
// below eta minus this: the step's own interval starts there.
constexpr long double FermiEdgeWidth = 45;
// Below this erf is summed from its power series.
constexpr long double ErfSeriesLimit = 0.5L;
constexpr long double TwoOverSqrtPi = 1.128379167095512573896158903121545172L;

// The auxiliary functions f and g of the integral sine and cosine above 1
// (rational approximations of Abramowitz and Stegun 5.2.38 and 5.2.39).
constexpr long double AuxFNumerator[4] = {38.027264L, 265.187033L, 335.67732L, 38.102495L};
constexpr long double AuxFDenominator[4] = {40.021433L, 322.624911L, 570.23628L, 157.105423L};
constexpr long double AuxGNumerator[4] = {42.242855L, 302.757865L, 352.018498L, 21.821899L};
constexpr long double AuxGDenominator[4] = {48.196927L, 482.485984L, 1114.978885L, 449.690326L};

bool IsWhole(long double x)
{
    return std::trunc(x) == x;
}

long double DomainError(int32_t code)
{
    long double value = 0;
    ClearValueAndFail(value);
    SetCalcError(code);
    return 0;
}

long double StirlingGamma(long double x)
{
    const long double h = 1 / (x * x);
    long double series = StirlingCoefficients[6];
    for (int k = 5; k >= 0; --k)
        series = series * h + StirlingCoefficients[k];
    const long double exponent = (x - 0.5L) * std::log(x) - x + 0.5L * std::log(2 * PiValue) + series / x;
    if (exponent > ExpUpperLimit) {
        SetCalcError(CalcErrorCode::Overflow);
        return 0;
    }
    return std::exp(exponent);
}

// sin(pi x) with the whole part taken off exactly first, so that next to a
// whole number the distance to it keeps every digit.
long double SinPi(long double x)
{
    const long double whole = std::nearbyint(x);
    const long double sine = std::sin(PiValue * (x - whole));
    return std::fmod(whole, 2.0L) != 0 ? -sine : sine;
}

long double Overflow()
{
    SetCalcError(CalcErrorCode::Overflow);
    return 0;
}

long double FiniteOrOverflow(long double value)
{
    return std::isfinite(value) ? value : Overflow();
}

// Gamma of a positive x that is not whole.
long double PositiveGamma(long double x)
{
    if (x >= StirlingGammaLimit)
        return FiniteOrOverflow(boost::math::tgamma(x, Quiet()));
    const long double whole = std::trunc(x);
    const long double fraction = x - whole;
    long double denominator = 1;
    for (long double k = whole; k <= 11; ++k)
        denominator *= fraction + k;
    // Next to 0, 1/x leaves the range.
    return FiniteOrOverflow(StirlingGamma(fraction + 12) / denominator);
}

// Gamma(x) = pi / (sin(pi x) Gamma(1 - x)) for a negative x that is not
// whole, with Gamma(1 - x) = y Gamma(y) for the exact y = -x: 1 - x would be
// rounded where it reaches the next power of two. Far out Gamma(y) would
// overflow although the quotient is representable (down into the subnormal
// range): there it is Gamma(y - m) times m more factors, each divided out on
// its own.
long double ReflectedGamma(long double x)
{
    const long double y = -x;
    if (y > ReflectionUnderflow)
        return 0;
    const long double sine = SinPi(x);
    const long double shift = y > ReflectionShiftStart ? std::ceil(y - ReflectionShiftStart) : 0;
    const long double shifted = PositiveGamma(y - shift);
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    long double value = PiValue / (sine * shifted);
    // y - k is exact: y's last place is at most 1.
    for (long double k = 0; k <= shift; ++k)
        value /= y - k;
    // Below the smallest subnormal the value is 0, as for a power.
    return value == 0 ? 0 : FiniteOrOverflow(value);
}

// R(x) y = (y^4 + a1 y^3 + a2 y^2 + a3 y + a4) / (y^4 + b1 y^3 + ...), y = x^2,
// evaluated in z = 1/y (numerator and denominator divided by y^4), so that
// no power of a large x overflows; where z underflows the ratio is 1.
long double AuxRatio(long double x, const long double (&a)[4], const long double (&b)[4])
{
    const long double z = 1 / (x * x);
    long double numerator = 0, denominator = 0;
    for (int k = 3; k >= 0; --k) {
        numerator = (numerator + a[k]) * z;
        denominator = (denominator + b[k]) * z;
    }
    return (1 + numerator) / (1 + denominator);
}

// f = x R(x) = ratio / x and g = R(x) = ratio / x^2, formed from 1/x so
// that they stay representable where x^2 is not.
long double AuxF(long double x)
{
    return AuxRatio(x, AuxFNumerator, AuxFDenominator) / x;
}

long double AuxG(long double x)
{
    const long double inverse = 1 / x;
    return AuxRatio(x, AuxGNumerator, AuxGDenominator) * inverse * inverse;
}

// (y/2)^nu / (sqrt(pi) Gamma(nu + 1/2)), the factor of Poisson's integrals.
long double PoissonFactor(long double nu, long double y)
{
    const long double power = Power(y / 2, nu);
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    const long double gamma = Gamma(nu + 0.5L);
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    return power / (std::sqrt(PiValue) * gamma);
}

} // namespace

long double Factorial(long double x)
{
    if (x == 0)
        return 1;
    if (!IsWhole(x) || x < 0)
        return DomainError(CalcErrorCode::ArgumentError);
    if (x > LargestFactorialArgument)
        return DomainError(CalcErrorCode::Overflow);
    long double product = 1;
    const int n = static_cast<int>(x);
    for (int k = 2; k <= n; ++k)
        product *= k;
    return product;
}

long double Gamma(long double x)
{
    if (x == 0 || (x < 0 && IsWhole(x))) {
        SetCalcError(CalcErrorCode::DivisionByZero);
        return 0;
    }
    if (IsWhole(x) && x >= 1)
        return Factorial(x - 1);
    return x > 0 ? PositiveGamma(x) : ReflectedGamma(x);
}

long double NormalTail(long double z)
{
    const long double a = std::fabs(z / Sqrt2Approximation);
    long double tail = 0;
    if (a <= 10) {
        long double p = TailNumerator[0];
        for (int k = 1; k < 6; ++k)
            p = p * a + TailNumerator[k];
        long double q = 1;
        for (int k = 0; k < 6; ++k)
            q = q * a + TailDenominator[k];
        tail = std::exp(-a * a) * p / q / 2;
    }
    return z < 0 ? 1 - tail : tail;
}

long double ErrorFunction(long double x)
{
    // Computed on |x| so that erf stays exactly odd.
    const long double magnitude = std::fabs(x);
    long double value;
    if (magnitude < ErfSeriesLimit) {
        // 2x/sqrt(pi) (1 - x^2/3 + x^4/10 - ...): the tail's approximation
        // holds only about 12 digits absolutely, nothing of a tiny erf.
        const long double square = magnitude * magnitude;
        long double term = 1, sum = 1;
        for (int k = 1; k < 40; ++k) {
            term *= -square / k;
            const long double next = sum + term / (2 * k + 1);
            if (next == sum)
                break;
            sum = next;
        }
        value = TwoOverSqrtPi * magnitude * sum;
    } else {
        value = 1 - 2 * NormalTail(magnitude * Sqrt2Approximation);
    }
    return x < 0 ? -value : value;
}

// ---- Integrands: t, then the two parameters ----

long double BesselJIntegrand(long double t, long double y, long double nu)
{
    return Power(std::sin(t), 2 * nu) * std::cos(y * std::cos(t));
}

long double BesselIIntegrand(long double t, long double y, long double nu)
{
    return Power(std::sin(t), 2 * nu) * std::exp(y * std::cos(t));
}

// The integral representation of Y with its infinite part mapped onto
// (0, pi] by t = pi e^-s.
long double BesselYIntegrand(long double t, long double y, long double nu)
{
    const long double oscillating = std::sin(y * std::sin(t) - nu * t);
    if (t <= 0)
        return oscillating;
    const long double d = t / PiValue;
    const long double lnD = std::log(d);
    const long double e = (y / 2) * (d - 1 / d);
    const long double f = e - (nu + 1) * lnD;
    const long double g = e + (nu - 1) * lnD;
    const long double expG = g >= -80 ? std::exp(g) : 0;
    const long double expF = f >= -80 ? std::exp(f) : 0;
    return oscillating - (expF + std::cos(nu * PiValue) * expG) / PiValue;
}

long double BesselKIntegrand(long double t, long double y, long double nu)
{
    const long double e = -(y / 2) * (t + 1 / t);
    // Cut where the integrand is below e^-70 of its peak e^-y at t = 1; a
    // fixed cut at e^-70 would drop the whole integrand for y above 70.
    if (!(e > -70 - y))
        return 0;
    const long double up = Power(t, nu);
    const long double down = Power(t, -nu);
    return std::exp(e) * (up + down) / t;
}

long double FermiDiracIntegrand(long double t, long double eta, long double j)
{
    return Power(t, j) / (std::exp(t - eta) + 1);
}

namespace
{

// The whole power m - 1 that t^j dt becomes under t = u^k, k = m / (j + 1):
// m is the least whole number that makes k at least 2, so that u^k is at
// least as smooth as u^2 where the integrand starts.
long double SubstitutedPower(long double j)
{
    return std::ceil(2 * (j + 1)) - 1;
}

} // namespace

// The Fermi-Dirac integrand after t = u^k with k = m / (j + 1): t^j dt
// becomes k u^(m - 1) du, so that a broken order leaves no singular
// derivative at 0 (which costs the rule more subintervals than any user
// would wait for), and for -1 < j < 0 no singular t^j either.
long double FermiDiracSubstitutedIntegrand(long double u, long double eta, long double j)
{
    const long double power = SubstitutedPower(j);
    const long double k = (power + 1) / (j + 1);
    return k * Power(u, power) / (std::exp(Power(u, k) - eta) + 1);
}

long double FermiDiracEdgeIntegrand(long double s, long double eta, long double j)
{
    return Power(eta + s, j) / (std::exp(s) + 1);
}

long double SiIntegrand(long double t, long double, long double)
{
    return t == 0 ? 1 : std::sin(t) / t;
}

long double CiIntegrand(long double t, long double, long double)
{
    if (t == 0)
        return 0;
    // cos t - 1 = -2 sin^2(t/2), without the cancellation that leaves only
    // noise for small t.
    const long double half = std::sin(t / 2);
    return -2 * half * half / t;
}

// ---- The special functions ----

namespace
{

bool BesselDomainFails(long double nu, long double y)
{
    if (nu < 0 || y < 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return true;
    }
    return false;
}

// The series code counts whole orders in an int; orders this large lie far
// past where Gamma(nu + 1/2) of Poisson's factor overflows anyway, so they
// overflow as they always did.
constexpr long double LargestSeriesOrder = 1e9L;

// A sign, one digit and the point: the least agreement that says anything
// of J's value.
constexpr int FewestJCharacters = 3;

bool OrderOverflows(long double nu)
{
    if (nu > LargestSeriesOrder) {
        Overflow();
        return true;
    }
    return false;
}

// Poisson's form: the factor times the integral of `integrand` over [0, pi],
// settled to `precision` leading characters; false when the quadrature did
// not settle within the budget.
bool PoissonBessel(TIntegrand integrand, int precision, long double nu, long double y, long double &value)
{
    const long double factor = PoissonFactor(nu, y);
    if (EngineState.CalcErrorState.ErrorFlag)
        return false;
    long double integral = 0;
    const bool settled =
        BoundedQuadratureTo(precision, integrand, y, nu, PiValue, 0, BesselSubdivisionBudget, integral);
    value = factor * integral;
    return settled;
}

// Decimal digits that Poisson's integral for J loses to cancellation: the
// size of its factor against the size of J, taken as the modulus
// sqrt(J^2 + Y^2) beyond the order (J has no zeros below it), so that the
// zeros of J, where only absolute accuracy is possible, do not count.
long double PoissonDigitsLost(long double nu, long double y, long double j)
{
    long double size = std::fabs(j);
    if (y > nu) {
        const long double yValue = boost::math::cyl_neumann(nu, y, Quiet());
        size = std::hypot(j, yValue);
    }
    if (!(size > 0))
        return HUGE_VALL;
    const long double lnFactor = nu * std::log(y / 2) - boost::math::lgamma(nu + 1, Quiet());
    return (lnFactor - std::log(size)) / std::log(10.0L);
}

} // namespace

long double BesselJ(long double nu, long double y)
{
    if (BesselDomainFails(nu, y) || OrderOverflows(nu))
        return 0;
    if (y == 0)
        return nu == 0 ? 1 : 0;
    // The quadrature precision asks for its number of leading characters
    // (a sign, the digits and the point). Poisson's integral gives J only
    // what its cancellation leaves of the integral's digits, so the integral
    // is settled to the lost digits on top of those asked for; where that
    // passes what the 10-byte real holds (about 19 digits, of which the
    // sums' rounding takes two or three), the series answers. At least one
    // digit is asked for, however few characters the precision names.
    const long double series = boost::math::cyl_bessel_j(nu, y, Quiet());
    const int precision = std::max(EngineState.CalcSettings.QuadraturePrecision, FewestJCharacters);
    const long double lost = std::fmax(0.0L, PoissonDigitsLost(nu, y, series));
    long double value = series;
    if (lost + precision <= 16) {
        const int settled = precision + static_cast<int>(std::ceil(lost));
        if (!PoissonBessel(BesselJIntegrand, settled, nu, y, value)) {
            if (EngineState.CalcErrorState.ErrorFlag)
                return 0;
            value = series;
        }
    }
    // |J| never exceeds 1.
    return std::fmax(-1.0L, std::fmin(1.0L, value));
}

long double BesselI(long double nu, long double y)
{
    if (BesselDomainFails(nu, y) || OrderOverflows(nu))
        return 0;
    if (nu == 0 && y == 0)
        return 1;
    // A broken order leaves sin^(2 nu) t with a singular derivative at the
    // ends, which can take the quadrature more subintervals than a point may
    // take: the series answers then.
    long double value = 0;
    if (PoissonBessel(BesselIIntegrand, EngineState.CalcSettings.QuadraturePrecision, nu, y, value))
        return value;
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    return FiniteOrOverflow(boost::math::cyl_bessel_i(nu, y, Quiet()));
}

long double BesselY(long double nu, long double y)
{
    // At y = 0 the function is infinite and the quadrature never settles.
    if (nu < 0 || y <= 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    if (OrderOverflows(nu))
        return 0;
    // Next to 0 and far out the integrand needs more subintervals than a
    // point may take: there the series and asymptotic forms answer.
    long double integral = 0;
    if (BoundedQuadrature(BesselYIntegrand, y, nu, PiValue, 0, BesselSubdivisionBudget, integral))
        return integral / PiValue;
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    return FiniteOrOverflow(boost::math::cyl_neumann(nu, y, Quiet()));
}

long double BesselK(long double nu, long double y)
{
    if (nu < 0 || y <= 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    if (OrderOverflows(nu))
        return 0;
    long double integral = 0;
    if (BoundedQuadrature(BesselKIntegrand, y, nu, 1, 0, BesselSubdivisionBudget, integral))
        return integral / 2;
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    return FiniteOrOverflow(boost::math::cyl_bessel_k(nu, y, Quiet()));
}

long double FermiDirac(long double j, long double eta)
{
    // For j <= -1 the integral diverges at 0.
    if (j <= -1) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    // The occupied part reaches to eta; 23 beyond max(eta, 0) the tail is
    // below the shown precision.
    const long double upper = std::fmax(eta, 0) + 23;
    // The step at eta is a few units wide: over a long occupied part the
    // first passes never sample it, agree on the wrong value and stop. So
    // far out the step gets an interval of its own, in s = t - eta, where a
    // large eta costs t - eta no digits.
    long double sum = 0;
    long double occupiedEnd = upper;
    if (eta > FermiEdgeWidth) {
        sum = QuadratureIntegral(FermiDiracEdgeIntegrand, eta, j, upper - eta, -FermiEdgeWidth);
        if (EngineState.CalcErrorState.ErrorFlag)
            return 0;
        occupiedEnd = eta - FermiEdgeWidth;
    }
    if (IsWhole(j))
        return sum + QuadratureIntegral(FermiDiracIntegrand, eta, j, occupiedEnd, 0);
    const long double scale = (j + 1) / (SubstitutedPower(j) + 1); // t = u^(1/scale)
    return sum + QuadratureIntegral(FermiDiracSubstitutedIntegrand, eta, j, Power(occupiedEnd, scale), 0);
}

long double IntegralSine(long double x)
{
    if (x < 0)
        return DomainError(CalcErrorCode::ArgumentError);
    if (x <= 1)
        return QuadratureIntegral(SiIntegrand, 0, 0, x, 0);
    return PiValue / 2 - AuxF(x) * std::cos(x) - AuxG(x) * std::sin(x);
}

long double IntegralCosine(long double x)
{
    if (x < 0)
        return DomainError(CalcErrorCode::ArgumentError);
    if (x == 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    if (x <= 1) {
        const long double integral = QuadratureIntegral(CiIntegrand, 0, 0, x, 0);
        if (EngineState.CalcErrorState.ErrorFlag)
            return 0;
        return integral + std::log(x) + EulerGamma;
    }
    return AuxF(x) * std::sin(x) - AuxG(x) * std::cos(x);
}
