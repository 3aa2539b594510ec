#include <cmath>

#include "engine/Functions.h"
#include "engine/NlxMain.h"

// Gamma and factorial, the error function, and the special functions that
// are defined by integrals (Bessel, Fermi-Dirac, integral sine and cosine).

namespace
{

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

// R(x) = (y^4 + a1 y^3 + a2 y^2 + a3 y + a4) / ((y^4 + b1 y^3 + ...) y), y = x^2,
// evaluated in z = 1/y (numerator and denominator divided by y^4), so that
// no power of a large x overflows.
long double AuxRatio(long double x, const long double (&a)[4], const long double (&b)[4])
{
    const long double z = 1 / (x * x);
    long double numerator = 0, denominator = 0;
    for (int k = 3; k >= 0; --k) {
        numerator = (numerator + a[k]) * z;
        denominator = (denominator + b[k]) * z;
    }
    return (1 + numerator) / (1 + denominator) * z;
}

long double AuxF(long double x)
{
    return x * AuxRatio(x, AuxFNumerator, AuxFDenominator);
}

long double AuxG(long double x)
{
    return AuxRatio(x, AuxGNumerator, AuxGDenominator);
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
    if (x == 0) {
        SetCalcError(CalcErrorCode::DivisionByZero);
        return 0;
    }
    if (IsWhole(x) && x >= 1)
        return Factorial(x - 1);
    if (x <= 0) {
        if (IsWhole(x)) {
            SetCalcError(CalcErrorCode::DivisionByZero);
            return 0;
        }
        const long double reflected = Gamma(1 - x);
        if (EngineState.CalcErrorState.ErrorFlag)
            return 0;
        const long double product = std::sin(PiValue * (1 - x)) * reflected;
        if (product == 0) {
            SetCalcError(CalcErrorCode::DivisionByZero);
            return 0;
        }
        return PiValue / product;
    }
    if (x >= 12)
        return StirlingGamma(x);
    const long double whole = std::trunc(x);
    const long double fraction = x - whole;
    long double denominator = 1;
    for (long double k = whole; k <= 11; ++k)
        denominator *= fraction + k;
    return StirlingGamma(fraction + 12) / denominator;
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
    const long double value = 1 - 2 * NormalTail(std::fabs(x) * Sqrt2Approximation);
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

// The Fermi-Dirac integrand after t = u^k with k = 1 / (j + 1): for
// -1 < j < 0 the singular t^j becomes the constant k, which the rule
// integrates as fast as any smooth function.
long double FermiDiracSubstitutedIntegrand(long double u, long double eta, long double k)
{
    return k / (std::exp(Power(u, k) - eta) + 1);
}

long double SiIntegrand(long double t, long double, long double)
{
    return t == 0 ? 1 : std::sin(t) / t;
}

long double CiIntegrand(long double t, long double, long double)
{
    return t == 0 ? 0 : (std::cos(t) - 1) / t;
}

// ---- The special functions ----

namespace
{

// J and I share their domain and Poisson's form; only the integrand differs.
long double PoissonBessel(TIntegrand integrand, long double nu, long double y)
{
    if (nu < 0 || y < 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    if (nu == 0 && y == 0)
        return 1;
    const long double factor = PoissonFactor(nu, y);
    if (EngineState.CalcErrorState.ErrorFlag)
        return 0;
    return factor * QuadratureIntegral(integrand, y, nu, PiValue, 0);
}

} // namespace

long double BesselJ(long double nu, long double y)
{
    return PoissonBessel(BesselJIntegrand, nu, y);
}

long double BesselI(long double nu, long double y)
{
    return PoissonBessel(BesselIIntegrand, nu, y);
}

long double BesselY(long double nu, long double y)
{
    // At y = 0 the function is infinite and the quadrature never settles.
    if (nu < 0 || y <= 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    return QuadratureIntegral(BesselYIntegrand, y, nu, PiValue, 0) / PiValue;
}

long double BesselK(long double nu, long double y)
{
    if (nu < 0 || y <= 0) {
        SetCalcError(CalcErrorCode::ArgumentOutOfRange);
        return 0;
    }
    return QuadratureIntegral(BesselKIntegrand, y, nu, 1, 0) / 2;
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
    if (j < 0) {
        // t^j cannot be integrated to the compared digits in any time the
        // user would wait; the substitution removes the singularity.
        const long double k = 1 / (j + 1);
        return QuadratureIntegral(FermiDiracSubstitutedIntegrand, eta, k, Power(upper, j + 1), 0);
    }
    return QuadratureIntegral(FermiDiracIntegrand, eta, j, upper, 0);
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
