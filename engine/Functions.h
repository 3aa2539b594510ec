#pragma once

// The routines behind the real-mode built-in names and the numerical
// procedures that evaluate an argument text many times.
//
// Every routine records its failures in the engine's CalcErrorState through
// SetCalcError (at the current position); CallBuiltin then marks the whole
// call, from the name's first character through its ")". Domain errors that
// also reset LastResult go through ClearValueAndFail first.

#include <cstdint>

inline constexpr long double PiValue = 3.141592653589793238462643383279502884L;
inline constexpr long double EValue = 2.718281828459045235360287471352662498L;
inline constexpr long double EulerGamma = 0.5772156649015328606L;

// ---- Elementary functions (FunctionsElementary.cpp) ----

// The trigonometric functions read the angle unit of CalcSettings.
long double SinValue(long double x);
long double CosValue(long double x);
long double TanValue(long double x);
long double ArcSinValue(long double x); // 8 outside [-1, 1]
long double ArcCosValue(long double x); // 8 outside [-1, 1]
long double ArcTanValue(long double x);
long double ArcSinhValue(long double x);
long double ArcCoshValue(long double x); // 8 below 1
long double ArcTanhValue(long double x); // 8 for |x| >= 1
long double SqrtValue(long double x);    // 10 below 0
long double LnValue(long double x);      // 10 at or below 0
long double LogValue(long double x);     // 10 at or below 0
// Nearest whole number, ties to even, except that 0.5 gives 1.
long double RoundValue(long double x);
long double FracValue(long double x);
// 11 when |x| >= 2^63 (no 64-bit whole part).
long double TruncValue(long double x);

// A uniform number in [0, 1) from the engine's one generator; `seeded` is
// the flag of the calling mode: the generator is seeded from the clock the
// first time a mode asks.
long double RandomUniform(bool &seeded);
// A normal number by the polar method, from the same generator, unseeded.
long double GaussRandom(long double mean, long double deviation);

// ---- Gamma, error function, special functions (FunctionsSpecial.cpp) ----

// 13 at 0 and at negative whole numbers; 11 beyond the 10-byte range.
long double Gamma(long double x);
// x!, 8 for a negative or broken x, 11 above 1754 (both reset LastResult).
long double Factorial(long double x);
// The upper tail probability of the standard normal distribution.
long double NormalTail(long double z);
long double ErrorFunction(long double x);

// Bessel functions of order nu >= 0 at y >= 0 (24 otherwise; Y and K also
// at y = 0).
long double BesselJ(long double nu, long double y);
long double BesselY(long double nu, long double y);
long double BesselI(long double nu, long double y);
long double BesselK(long double nu, long double y);
// The Fermi-Dirac integral of order j > -1 at eta, without the 1/Gamma(j+1)
// normalisation (24 for j <= -1).
long double FermiDirac(long double j, long double eta);
long double IntegralSine(long double x);   // 8 below 0
long double IntegralCosine(long double x); // 8 below 0; 0 must not come here

// The integrands of the special functions: t, then the two parameters.
using TIntegrand = long double (*)(long double t, long double p1, long double p2);
long double BesselJIntegrand(long double t, long double y, long double nu);
long double BesselYIntegrand(long double t, long double y, long double nu);
long double BesselIIntegrand(long double t, long double y, long double nu);
long double BesselKIntegrand(long double t, long double y, long double nu);
long double FermiDiracIntegrand(long double t, long double eta, long double j);
// For an order j that is not whole: the integrand after t = u^k, with
// k = m / (j + 1) for the least whole m that makes k at least 2.
long double FermiDiracSubstitutedIntegrand(long double u, long double eta, long double j);
// The Fermi-Dirac integrand in s = t - eta, for the step far from 0.
long double FermiDiracEdgeIntegrand(long double s, long double eta, long double j);
long double SiIntegrand(long double t, long double p1, long double p2);
long double CiIntegrand(long double t, long double p1, long double p2);

// ---- Quadrature of the special functions (FunctionsQuadrature.cpp) ----

// The integral of f over [lower, upper], doubling the subintervals until
// two successive results agree in their first QuadraturePrecision
// characters, or are both zero to QuadraturePrecision - 2 digits, or differ
// by no more than their rounding.
long double QuadratureIntegral(TIntegrand f, long double p1, long double p2, long double upper,
                               long double lower);
// The same, giving up once `largestSubdivision` subintervals did not settle
// it: false then, with the last sum in `value` (also false after an error).
bool BoundedQuadrature(TIntegrand f, long double p1, long double p2, long double upper, long double lower,
                       int64_t largestSubdivision, long double &value);
// The same with `precision` leading characters compared in place of
// QuadraturePrecision.
bool BoundedQuadratureTo(int precision, TIntegrand f, long double p1, long double p2, long double upper,
                         long double lower, int64_t largestSubdivision, long double &value);
// Whether two successive sums of a quadrature whose terms have the absolute
// sum `absSum` differ by no more than their rounding: more subintervals
// cannot bring them closer.
bool AgreesToRounding(long double sum, long double previousSum, long double absSum);
// The 10-point rule on n equal subintervals; `absSum` gets the same rule
// applied to |f|.
long double CompositeGauss(int64_t n, TIntegrand f, long double p1, long double p2, long double upper,
                           long double lower, long double &absSum);
long double GaussLegendre10(TIntegrand f, long double p1, long double p2, long double b, long double a,
                            long double &absSum);

// Nodes and weights of the 10-point Gauss-Legendre rule.
inline constexpr long double GaussNodes[5] = {0.14887433898163121088L, 0.43339539412924719077L,
                                              0.67940956829902440626L, 0.8650633666889845107L,
                                              0.97390652851717172007L};
inline constexpr long double GaussWeights[5] = {0.29552422471475287016L, 0.26926671930999635508L,
                                                0.219086362515982044L, 0.14945134915058059315L,
                                                0.06667134430868813759L};

// ---- Unit conversions (FunctionsConversions.cpp) ----

// x converted by the factor of code 45..66.
long double UnitConversion(int code, long double x);
// The factor of code 45..66 (0 for any other code).
long double ConversionFactor(int code);

// ---- Numerical procedures (FunctionsProcedures.cpp, FunctionsExtremum.cpp,
// FunctionsLists.cpp) ----
//
// integral, solve, min and max start with CurrentChar on their first
// argument; the list procedures with CurrentChar on their "(". All leave
// CurrentChar on the ")" that ends their list (or at the end of the text
// after an error).

long double Integrate();
long double SolveEquation();
// min (maximum false) or max; with `readInterval` the first two arguments
// are read into the slots L and U, else the search runs on L and U from the
// current position.
long double FindExtremum(bool readInterval, bool maximum);
long double MeanStd(bool standardDeviation);
long double SumList();
long double PolyList();
long double StatList();

// Forgets the remembered extremum search, so that the next one starts
// afresh with one subinterval (the plot tabulations call it after every
// point).
void ClearRememberedExpression();

// The largest SubdivisionCount that repeating a search reaches.
inline constexpr int64_t MaxSubdivisionCount = 4096;
