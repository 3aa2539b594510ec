#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_fermi_dirac.h>

#include "BesselJReference.h"
#include "EngineTestSupport.h"
#include "engine/Functions.h"

// The special functions against independent references: libstdc++'s
// special functions and GSL.

namespace
{

// The power series of erf for |x| < 0.5 keeps it within a few units in the
// last place of the 10-byte real.
constexpr long double ErfSeriesTolerance = 4E-19L;

class FunctionsSpecialTest : public EngineTest
{
protected:
    // Relative agreement, or absolute near a zero of the function.
    void ExpectClose(const std::string &text, double expected, double relative, double absolute = 0)
    {
        const double value = static_cast<double>(Evaluate(text));
        EXPECT_LE(std::fabs(value - expected), relative * std::fabs(expected) + absolute)
            << text << " gave " << value << ", expected " << expected;
    }
};

// The arguments go in through X and Y, so that the engine sees exactly the
// double the reference gets.
std::string Text(const char *name, long double a, long double b)
{
    EngineState.PredefinedVariables[1].Value = a;
    EngineState.PredefinedVariables[2].Value = b;
    return std::string(name) + "(X,Y)";
}

std::string Text(const char *name, long double a)
{
    EngineState.PredefinedVariables[1].Value = a;
    return std::string(name) + "(X)";
}

TEST_F(FunctionsSpecialTest, GammaAndFactorial)
{
    for (double x : {0.5, 1.5, 2.25, 3.7, 7.3, 11.9, 12.5, 33.3, 170.2, -0.5, -1.5, -7.25}) {
        // The reference is a double; ln and exp of the exponent add a few
        // units of their last place, times its size.
        ExpectClose(Text("gamma", x), std::tgamma(x), 5E-16);
    }
    EXPECT_EQ(Evaluate("n!(5)"), 120);
    EXPECT_EQ(Evaluate("n!(0)"), 1);
    EXPECT_EQ(Evaluate("gamma(6)"), 120);
    const long double root = std::sqrt(3.141592653589793238462643383279502884L);
    EXPECT_NEAR(static_cast<double>(Evaluate("gamma(0.5)") / root), 1.0, 1E-17);
    EXPECT_NEAR(static_cast<double>(Evaluate("gamma(-0.5)") / (-2 * root)), 1.0, 1E-17);
    // 1754! is the largest factorial a 10-byte real holds.
    const long double largest = Evaluate("n!(1754)");
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_NEAR(static_cast<double>(std::log10(largest)), 4930.2966, 1E-3);
    EXPECT_TRUE(std::isfinite(Evaluate("gamma(1700.5)")));
}

TEST_F(FunctionsSpecialTest, ErrorFunction)
{
    for (double x : {0.01, 0.1, 0.5, 1.0, 1.5, 2.0, 3.0, 5.0}) {
        ExpectClose(Text("erf", x), std::erf(x), 0, 1E-13);
        // Exactly odd.
        const long double positive = Evaluate(Text("erf", x));
        EXPECT_EQ(Evaluate(Text("erf", -x)), -positive);
    }
    EXPECT_EQ(Evaluate("erf(0)"), 0);
    EXPECT_EQ(Evaluate("erf(20)"), 1);
    EXPECT_EQ(NormalTail(0), 0.5L);
    EXPECT_NEAR(static_cast<double>(NormalTail(-1)), 0.5 * std::erfc(-1 / std::sqrt(2.0)), 1E-14);
}

TEST_F(FunctionsSpecialTest, BesselFunctionsAgainstTheLibrary)
{
    // About 7 significant digits at the default quadrature precision.
    const double tolerance = 1.5E-6;
    const double orders[] = {0, 1, 2, 2.5, 5};
    const double arguments[] = {0.1, 1, 3.3, 10, 25};
    for (double nu : orders) {
        for (double y : arguments) {
            ExpectClose(Text("Jn", nu, y), std::cyl_bessel_j(nu, y), tolerance, 1E-9);
            ExpectClose(Text("Yn", nu, y), std::cyl_neumann(nu, y), tolerance, 1E-9);
            ExpectClose(Text("In", nu, y), std::cyl_bessel_i(nu, y), tolerance);
            ExpectClose(Text("Kn", nu, y), std::cyl_bessel_k(nu, y), tolerance);
        }
    }
    EXPECT_EQ(Evaluate("Jn(0,0)"), 1);
    EXPECT_EQ(Evaluate("Jn(1,0)"), 0);
    EXPECT_EQ(Evaluate("In(0,0)"), 1);
    // K far out, where a fixed cut of the integrand would give 0.
    ExpectClose("Kn(0,100)", std::cyl_bessel_k(0.0, 100.0), tolerance);
    ExpectClose("Kn(1,300)", std::cyl_bessel_k(1.0, 300.0), tolerance);
}

TEST_F(FunctionsSpecialTest, OrdersBeyondTheSeriesOverflow)
{
    // The series code counts whole orders in an int: an order past that
    // overflows (code 11) over the call's span instead of being cast.
    for (const char *name : {"Jn", "Yn", "In", "Kn"})
        ExpectError(std::string(name) + "(1E3541,2)", 11, 1, 12);
}

TEST_F(FunctionsSpecialTest, QuadratureEndsAtAZeroOfTheFunction)
{
    // J0 vanishes here: the sums are noise and never agree in their digits.
    const long double zero = Evaluate("Jn(0,2.404825557695773)");
    EXPECT_LT(std::fabs(zero), 1E-12L);
}

TEST_F(FunctionsSpecialTest, QuadraturePrecisionSetsTheAgreement)
{
    EngineState.CalcSettings.QuadraturePrecision = 7;
    ExpectClose("Jn(1,2)", std::cyl_bessel_j(1.0, 2.0), 2E-5);
    EngineState.CalcSettings.QuadraturePrecision = 12;
    ExpectClose("Jn(1,2)", std::cyl_bessel_j(1.0, 2.0), 1E-10);
}

TEST_F(FunctionsSpecialTest, BesselJKeepsTheDigitsEveryPrecisionAsks)
{
    // A precision of p characters asks for p - 2 digits (the sign and the
    // point take two), and at least one. Near a zero of J only absolute
    // accuracy is possible, so the error counts against at least 1E-3.
    for (int precision : {1, 4, 7, 9}) {
        EngineState.CalcSettings.QuadraturePrecision = precision;
        const int digits = std::max(precision - 2, 1);
        const long double tolerance = std::pow(10.0L, -digits);
        for (const BesselJReferenceRow &row : BesselJReference) {
            const long double value = Evaluate(Text("Jn", row.nu, row.y));
            EXPECT_LE(std::fabs(value - row.value), tolerance * std::fmax(std::fabs(row.value), 1E-3L))
                << "Jn(" << static_cast<double>(row.nu) << "," << static_cast<double>(row.y) << ") at precision "
                << precision << " gave " << static_cast<double>(value) << ", expected "
                << static_cast<double>(row.value);
        }
    }
}

TEST_F(FunctionsSpecialTest, IntegralSineAndCosine)
{
    // By quadrature up to 1, by the rational approximations above.
    for (double x : {0.001, 0.25, 0.5, 1.0}) {
        ExpectClose(Text("Si", x), gsl_sf_Si(x), 1E-8);
        ExpectClose(Text("Ci", x), gsl_sf_Ci(x), 1E-8);
    }
    for (double x : {1.001, 2.0, 5.0, 10.0, 100.0, 1E4}) {
        // The rational approximations of f and g hold 5E-7 each.
        ExpectClose(Text("Si", x), gsl_sf_Si(x), 0, 1E-6);
        ExpectClose(Text("Ci", x), gsl_sf_Ci(x), 0, 1E-6);
    }
    EXPECT_EQ(Evaluate("Si(0)"), 0);
    // No power of a huge argument overflows.
    EXPECT_NEAR(static_cast<double>(Evaluate("Si(1E3000)")), M_PI / 2, 1E-15);
}

TEST_F(FunctionsSpecialTest, FermiDiracIntegralAgainstGsl)
{
    gsl_set_error_handler_off();
    // eFD has no 1/Gamma(j+1) in front; GSL's integrals have it.
    const double tolerance = 1.5E-6;
    const double etas[] = {-40, -25, -5, -1, 0, 1.5, 5, 20, 60};
    for (double eta : etas) {
        for (int j : {0, 1, 2, 3}) {
            ExpectClose(Text("eFD", j, eta), std::tgamma(j + 1.0) * gsl_sf_fermi_dirac_int(j, eta),
                        tolerance);
        }
        ExpectClose(Text("eFD", 0.5, eta), std::tgamma(1.5) * gsl_sf_fermi_dirac_half(eta), tolerance);
        ExpectClose(Text("eFD", 1.5, eta), std::tgamma(2.5) * gsl_sf_fermi_dirac_3half(eta), tolerance);
        // Below order 0 the integrand is singular at 0.
        ExpectClose(Text("eFD", -0.5, eta), std::tgamma(0.5) * gsl_sf_fermi_dirac_mhalf(eta), tolerance);
    }
}

TEST_F(FunctionsSpecialTest, BreakDuringAQuadrature)
{
    // The stop button at the third step: No lets the quadrature go on to
    // the next step, where the question comes back; Yes ends it.
    host.BreakAtPump = 3;
    host.NoAnswers = 1;
    Outcome o = Calc("1+Kn(2,0.001)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 22);
    EXPECT_EQ(o.Position, 3);
    EXPECT_EQ(o.Length, 11);
    EXPECT_EQ(host.BreakQuestions, 2);
    EXPECT_EQ(host.Pumps, 4);
}

// Values at points where the defining formulas cancel, overflow or take
// too long. References: mpmath 1.2 (Debian's python3-mpmath) at 40 digits,
// each argument first rounded to the 10-byte real as the compiler rounds
// its literal.
struct OneArgument {
    long double X, Expected;
};
struct TwoArguments {
    long double A, B, Expected;
};

class SpecialValuesTest : public FunctionsSpecialTest
{
protected:
    // Relative agreement; subnormal results are held to a few units of the
    // smallest 10-byte real.
    void ExpectReference(const std::string &text, long double expected, long double relative)
    {
        const long double value = Evaluate(text);
        const long double slack = 4 * std::numeric_limits<long double>::denorm_min();
        EXPECT_LE(std::fabs(value - expected), relative * std::fabs(expected) + slack)
            << text << " gave " << static_cast<double>(value) << ", expected " << static_cast<double>(expected)
            << " (relative error " << static_cast<double>(std::fabs(value / expected - 1)) << ")";
    }
    void ExpectOneArgument(const char *name, std::initializer_list<OneArgument> rows, long double relative)
    {
        for (const OneArgument &r : rows)
            ExpectReference(Text(name, r.X), r.Expected, relative);
    }
    void ExpectTwoArguments(const char *name, std::initializer_list<TwoArguments> rows, long double relative)
    {
        for (const TwoArguments &r : rows)
            ExpectReference(Text(name, r.A, r.B), r.Expected, relative);
    }
};

TEST_F(SpecialValuesTest, GammaNextToZeroAndPolesAndIntoTheSubnormalRange)
{
    ExpectOneArgument("gamma",
                {
                    {-1E-25L, -1.000000000000000000012812E+25L},
                    {-5E-21L, -1.999999999999999999937444E+20L},
                    {-1E-5L, -1.000005772255555522355405E+5L},
                    // One unit in the last place and 1E-15 from a pole.
                    {-7.0000000000000000004L, 4.575085335741456249968965E+14L},
                    {-2.000000000000001L, -4.999659603672358681828541E+14L},
                    {-0.5L, -3.544907701811032054596335L},
                    {-100.3L, -1.043143249578288405617487E-158L},
                    {-1000.7L, -7.661074824920891524905184E-2570L},
                    // 1 - x would be rounded: it passes 1024.
                    {-1023.0000000000166L, 1.138440939412720914629301E-2626L},
                    {-0.9999999999L, -1.00000000024337362961512E+10L},
                    // Gamma(1 - x) beyond the range, the value within it.
                    {-1754.2L, -6.061670128400494975179247E-4931L},
                    {-1754.9L, -6.177688020680127402242596E-4933L},
                    {-1758.3L, -2.190498067727341754024135E-4944L},
                    {1E-30L, 9.999999999999999999683099E+29L},
                    {3.7L, 4.17065178379660316560471L},
                    {11.9L, 3.127962392138620605964618E+7L},
                    {12.5L, 1.368433654655658572556498E+8L},
                    {170.2L, 1.191841116636739142097236E+305L},
                    {1000.7L, 5.065223630007545709269177E+2566L},
                    {1700.5L, 7.271539996189658027038195E+4753L},
                },
                1E-17L);
    // Below the smallest 10-byte real the value is 0, as for a power.
    for (long double x : {-1765.5L, -1770.5L, -1E6L - 0.5L}) {
        const Outcome o = Calc(Text("gamma", x));
        EXPECT_FALSE(o.Failed) << static_cast<double>(x);
        EXPECT_EQ(o.Value, 0) << static_cast<double>(x);
        EXPECT_FALSE(std::signbit(o.Value));
    }
    // 1/x beyond the range next to 0: an overflow, not an infinity.
    for (long double x : {-1E-4940L, 1E-4940L}) {
        const Outcome o = Calc(Text("gamma", x));
        EXPECT_TRUE(o.Failed);
        EXPECT_EQ(o.Code, 11);
    }
}

TEST_F(SpecialValuesTest, ErfOfSmallArgumentsToTheLastPlace)
{
    ExpectOneArgument("erf",
                {
                    {1E-25L, 1.128379167095512573881702E-25L},
                    {1E-20L, 1.128379167095512573934709E-20L},
                    {1E-10L, 1.128379167095512573913135E-10L},
                    {1E-7L, 1.128379167095508812614837E-7L},
                    {3E-4L, 3.385137399732415425092371E-4L},
                    {0.1L, 1.124629160182848922047891E-1L},
                    {0.4999L, 5.204119951613865806048655E-1L},
                },
                ErfSeriesTolerance);
}

TEST_F(SpecialValuesTest, CiNextToZeroAndOfHugeArguments)
{
    EngineState.CalcSettings.QuadraturePrecision = 12;
    ExpectOneArgument("Ci",
                {
                    {5.89E-10L, -2.067537926737542864172787E+1L},
                    {1.01E-9L, -2.013609984119171021298071E+1L},
                    {1E-4000L, -9.209763156311281203211372E+3L},
                    // sin(x)/x, where x^2 leaves the range.
                    {1E2466L, -6.751048869633700728177057E-2467L},
                    {1E3000L, 8.66730648183168218122371E-3001L},
                    {1E4000L, 5.658879409668509599541732E-4001L},
                },
                1E-15L);
}

TEST_F(SpecialValuesTest, BesselJKeepsItsDigitsAtHighOrdersAndFarOut)
{
    const std::initializer_list<TwoArguments> rows = {
        {20, 42.24L, -8.687641425034587549633543E-2L},   {10, 1004.65L, -4.392664604433354763647079E-3L},
        {20, 1344.4L, 1.455161039632015564909249E-2L},   {20, 500, -3.55142229151273493909822E-2L},
        {100, 90, 2.602130581996328928772333E-3L},       {100, 50, 1.11592736908380927800561E-21L},
        {0, 10000, -7.096160353388801477265164E-3L},     {2.5L, 10000, 2.440729081581349108581769E-3L},
        {1, 2, 5.767248077568733872024482E-1L},          {55.5L, 70, 8.582421120928785694497916E-2L},
        {0, 1, 7.651976865579665514497175E-1L},
    };
    ExpectTwoArguments("Jn", rows, 1E-7L);
    EngineState.CalcSettings.QuadraturePrecision = 15;
    ExpectTwoArguments("Jn", rows, 1E-13L);
    // A Bessel function of the first kind never exceeds 1 in size.
    EngineState.CalcSettings.QuadraturePrecision = 9;
    for (long double nu : {0.0L, 0.5L, 5.0L, 20.0L, 47.3L, 100.0L})
        for (long double y : {0.3L, 7.0L, 42.24L, 333.3L, 1344.4L, 10000.0L}) {
            const long double value = Evaluate(Text("Jn", nu, y));
            EXPECT_LE(std::fabs(value), 1) << "Jn(" << static_cast<double>(nu) << "," << static_cast<double>(y) << ")";
        }
}

TEST_F(SpecialValuesTest, BesselYAndKNextToZeroAndFarOut)
{
    ExpectTwoArguments("Yn",
                {
                    {20, 1.26E-4L, -3.991478180546969028894333E+100L},
                    {0, 1E-6L, -8.869031481659443702911208L},
                    {2.5L, 1E-4L, -2.393653686398018881559132E+10L},
                    {100, 10, -4.849148271180607128796231E+85L},
                    {0, 10000, 3.64780555898660588668872E-3L},
                    {20, 0.01L, -4.060179491922391579412387E+62L},
                    {0.5L, 3, 4.560488207946331788468333E-1L},
                },
                1E-7L);
    ExpectTwoArguments("Kn",
                {
                    {0, 1E-6L, 1.393144207362641941340082E+1L},
                    {2.5L, 1E-4L, 3.759942405679930082604251E+10L},
                    {20, 1E-3L, 6.377706556397379113934323E+82L},
                    {100, 0.5L, 7.493739931352748686357643E+215L},
                    {0, 1, 4.210244382407083333356274E-1L},
                },
                1E-7L);
}

TEST_F(SpecialValuesTest, FermiDiracAtBrokenOrdersAndFarAboveTheEdge)
{
    const std::initializer_list<TwoArguments> rows = {
        {0.5L, 1, 1.396375280666564126319634L},
        {0.25L, -10, 4.114982332039114689414591E-5L},
        {0.25L, 1000, 4.498732914062295082879659E+3L},
        // The edge is a few units wide at 10000: the first passes miss it.
        {0, 10000, 1.0E+4L},
        {2, 10000, 3.333333662320146702978621E+11L},
        {0.5L, 10000, 6.666666748913370719352675E+5L},
        {0.5L, 1E12L, 6.666666666666666666665649E+17L},
        {-0.5L, 1E12L, 1.999999999999999999999897E+6L},
        {2.5L, 1E6L, 2.857142857183979468278849E+20L},
        {-0.9L, 5, 1.15969603914357879911581E+1L},
        {7.7L, 100, 2.919181476591834441107518E+16L},
    };
    ExpectTwoArguments("eFD", rows, 1E-8L);
    // The integral ends 23 beyond the edge: the tail it leaves, e^-23 of
    // the whole, bounds what more precision gives.
    EngineState.CalcSettings.QuadraturePrecision = 12;
    ExpectTwoArguments("eFD", rows, 1E-9L);
}

} // namespace
