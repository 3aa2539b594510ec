#include <cmath>
#include <string>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_fermi_dirac.h>

#include "EngineTestSupport.h"
#include "engine/Functions.h"

// The special functions against independent references: libstdc++'s
// special functions and GSL.

namespace
{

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
std::string Text(const char *name, double a, double b)
{
    EngineState.PredefinedVariables[1].Value = a;
    EngineState.PredefinedVariables[2].Value = b;
    return std::string(name) + "(X,Y)";
}

std::string Text(const char *name, double a)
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

} // namespace
