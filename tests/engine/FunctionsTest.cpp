#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "engine/Functions.h"

namespace
{

class FunctionsTest : public EngineTest
{
protected:
    void Degrees() { EngineState.CalcSettings.AngleUnit = 1; }
};

constexpr long double Pi = 3.141592653589793238462643383279502884L;

struct ValueCase {
    const char *Text;
    long double Expected;
    long double Tolerance; // relative; 0 means exact
};

void ExpectCases(std::initializer_list<ValueCase> cases)
{
    for (const ValueCase &c : cases) {
        const long double v = Evaluate(c.Text);
        if (c.Tolerance == 0)
            EXPECT_EQ(v, c.Expected) << c.Text;
        else
            EXPECT_LE(std::fabs(v - c.Expected), c.Tolerance * std::fabs(c.Expected)) << c.Text;
    }
}

TEST_F(FunctionsTest, ElementaryFunctionsInRadians)
{
    ExpectCases({
        {"sin(1)", std::sin(1.0L), 1E-18L},
        {"cos(1)", std::cos(1.0L), 1E-18L},
        {"tan(1)", std::tan(1.0L), 1E-18L},
        {"arcsin(0.5)", Pi / 6, 1E-18L},
        // The ends of the inverse functions are set, not computed: exact.
        {"arcsin(1)", Pi / 2, 0},
        {"arcsin(-1)", -Pi / 2, 0},
        {"arccos(-1)", Pi, 0},
        {"arccos(0)", Pi / 2, 0},
        {"arccos(0.5)", Pi / 3, 1E-18L},
        {"arctan(1)", Pi / 4, 1E-18L},
        {"exp(1)", std::exp(1.0L), 1E-18L},
        {"ln(10)", std::log(10.0L), 1E-18L},
        {"log(1000)", 3, 0}, // exact by construction at the powers of ten
        {"sqrt(2)", std::sqrt(2.0L), 0},
        {"sqr(-3)", 9, 0},
        {"abs(-2.5)", 2.5L, 0},
        {"pi", Pi, 0},
        {"e", std::exp(1.0L), 1E-19L},
    });
}

TEST_F(FunctionsTest, AngleUnitAppliesToTrigonometryOnly)
{
    Degrees();
    ExpectCases({
        {"sin(30)", 0.5L, 1E-18L},
        {"cos(60)", 0.5L, 1E-18L},
        {"tan(45)", 1, 1E-18L},
        // The ends in degrees are set, not converted: exact.
        {"arcsin(1)", 90, 0},
        {"arcsin(-0.5)", -30, 1E-18L},
        {"arccos(-1)", 180, 0},
        {"arccos(0)", 90, 0},
        {"arctan(1)", 45, 1E-18L},
        // The hyperbolic and special functions ignore the unit.
        {"sinh(1)", std::sinh(1.0L), 1E-18L},
        {"arctanh(0.5)", std::atanh(0.5L), 1E-18L},
        {"Jn(0,1)", std::cyl_bessel_j(0.0L, 1.0L), 2E-6L},
        {"Si(2)", 1.6054129768026948L, 1E-6L},
    });
}

TEST_F(FunctionsTest, HyperbolicFunctionsKeepTheirPrecision)
{
    ExpectCases({
        {"sinh(1)", std::sinh(1.0L), 1E-18L},
        {"cosh(1)", std::cosh(1.0L), 1E-18L},
        {"tanh(0.5)", std::tanh(0.5L), 1E-18L},
        {"arcsinh(2)", std::asinh(2.0L), 1E-18L},
        {"arccosh(2)", std::acosh(2.0L), 1E-18L},
        {"arctanh(-0.5)", std::atanh(-0.5L), 1E-18L},
        // Where the textbook formulas cancel or overflow.
        {"tanh(20000)", 1, 1E-18L},
        {"tanh(-20000)", -1, 1E-18L},
        {"arcsinh(-1E10)", std::asinh(-1E10L), 1E-18L},
        {"sinh(1E-20)", 1E-20L, 1E-18L},
        {"arcsin(1E-10)", 1E-10L, 1E-18L},
        {"arctanh(1E-15)", 1E-15L, 1E-18L},
    });
}

TEST_F(FunctionsTest, LogIsWholeAtEveryExactPowerOfTen)
{
    // 10^0 .. 10^27 are exact 10-byte reals (5^27 < 2^64); whether log10l
    // lands on the whole number there depends on the processor, the engine's
    // log does not.
    long double power = 1;
    for (int n = 0; n <= 27; ++n, power *= 10) {
        SetSlot('X', power);
        EXPECT_EQ(Evaluate("log(X)"), n) << "10^" << n;
    }
    // 10^28 is rounded, and so is its logarithm; so are the values between.
    SetSlot('X', power);
    EXPECT_NEAR(static_cast<double>(Evaluate("log(X)") - 28), 0, 1E-17);
    SetSlot('X', 2000);
    ExpectCases({{"log(X)", 3.30102999566398119521373889472449302677L, 2E-19L}});
    SetSlot('X', 1E-7L);
    ExpectCases({{"log(X)", -7, 2E-19L}});
}

TEST_F(FunctionsTest, RoundingFunctions)
{
    ExpectCases({
        {"round(0.5)", 1, 0},
        {"round(1.5)", 2, 0},
        {"round(2.5)", 2, 0},
        {"round(-2.5)", -2, 0},
        {"round(-0.5)", 0, 0},
        {"round(2.6)", 3, 0},
        {"trunc(-2.7)", -2, 0},
        {"trunc(9E18)", 9E18L, 0},
        {"frac(-2.7)", -2.7L - -2.0L, 0},
        {"frac(3)", 0, 0},
    });
    // No negative zero comes out of a routine.
    EXPECT_FALSE(std::signbit(Calc("round(-0.4)").Value));
}

TEST_F(FunctionsTest, DomainErrorsMarkTheWholeCall)
{
    struct ErrorCase {
        std::string Text;
        int32_t Code, Position, Length;
        bool ResetsLastResult;
    };
    const ErrorCase cases[] = {
        {"sqrt(-4)", 10, 1, 8, true},
        {"1+ln(0)", 10, 3, 5, true},
        {"log(-1)", 10, 1, 7, true},
        {"arcsin(1.5)", 8, 1, 11, true},
        {"arccos(-2)", 8, 1, 10, true},
        {"arccosh(0.5)", 8, 1, 12, true},
        {"arctanh(1)", 8, 1, 10, true},
        {"n!(2.5)", 8, 1, 7, true},
        {"n!(-1)", 8, 1, 6, true},
        {"n!(1755)", 11, 1, 8, true},
        {"gamma(0)", 13, 1, 8, false},
        {"gamma(-1)", 13, 1, 9, false},
        {"Jn(0)", 20, 1, 5, false},
        {"gauss(1)", 20, 1, 8, false},
        {"eFD(1)", 20, 1, 6, false},
        {"Kn(0,0)", 24, 1, 7, false},
        {"Jn(-1,1)", 24, 1, 8, false},
        {"In(1,-1)", 24, 1, 8, false},
        {"Yn(0,0)", 24, 1, 7, false},
        {"eFD(-1,0)", 24, 1, 9, false},
        {"Ci(0)", 24, 1, 5, false},
        {"Ci(-1)", 8, 1, 6, true},
        {"Si(-1)", 8, 1, 6, true},
        {"2*sin(sqrt(-1))", 10, 7, 8, true},
        // Overflow inside a routine is the call's, not the platform's.
        {"exp(20000)", 11, 1, 10, false},
        {"sinh(20000)", 11, 1, 11, false},
        {"cosh(-20000)", 11, 1, 12, false},
        {"gamma(2000.5)", 11, 1, 13, false},
        {"trunc(1E19)", 11, 1, 11, false},
        {"trunc(-9.3E18)", 11, 1, 14, false},
    };
    for (const ErrorCase &c : cases) {
        EngineState.LastResult = 7;
        ExpectError(c.Text, c.Code, c.Position, c.Length);
        EXPECT_EQ(EngineState.LastResult, c.ResetsLastResult ? 0 : 7) << c.Text;
    }
}

TEST_F(FunctionsTest, TextLeftInAnArgumentIsAnError)
{
    ExpectError("sin(2", 18, 5);
    ExpectError("sin((2)3)", 0, 8);
    ExpectError("sum(1,(2)3)", 0, 10);
    ExpectError("sum(1,2", 18, 7);
    // The interval arguments are read to their end, each on its own.
    ExpectError("integral(0,(1)2,X)", 0, 15);
    ExpectError("min((0)1,2,X)", 0, 8);
    // The same library call on the same processor: the same bits.
    EXPECT_EQ(Calc("sin((2))").Value, Evaluate("sin(2)"));
}

TEST_F(FunctionsTest, UnitConversionsFollowTheirDefinitions)
{
    // Definitions of the units; the program's factors differ from them by
    // up to 2E-6 (its mile is 1.609347 km, its imperial gallon 4.546098 l).
    struct Conversion {
        const char *To, *Back;
        long double Factor;
    };
    const Conversion conversions[] = {
        {"ft_m(", "m_ft(", 0.3048L},
        {"ml_km(", "km_ml(", 1.609344L},
        {"lb_g(", "g_lb(", 453.59237L},
        {"yd_m(", "m_yd(", 0.9144L},
        {"in_m(", "m_in(", 0.0254L},
        {"oc_g(", "g_oc(", 28.349523125L},
        {"usgl_cm(", "cm_usgl(", 0.003785411784L},
        {"bigl_cm(", "cm_bigl(", 0.00454609L},
        {"pt_l(", "l_pt(", 0.4731625L},
        {"gl_l(", "l_gl(", 3.7853L},
        {"br_l(", "br_oc(", 123.02225L},
    };
    for (const Conversion &c : conversions) {
        const long double there = Evaluate(std::string(c.To) + "2)");
        EXPECT_NEAR(static_cast<double>(there / (2 * c.Factor)), 1.0, 2E-6) << c.To;
        const long double back = Evaluate(std::string(c.Back) + "2)");
        EXPECT_NEAR(static_cast<double>(back * c.Factor / 2), 1.0, 2E-6) << c.Back;
        const long double roundTrip = Evaluate(std::string(c.Back) + std::string(c.To) + "1))");
        EXPECT_NEAR(static_cast<double>(roundTrip), 1.0, 1E-9) << c.To;
    }
    EXPECT_EQ(Evaluate("ft_m(1)"), 0.30480000000122L);
    EXPECT_EQ(Evaluate("cm_bigl(1)"), 219.96885224677355L);
}

TEST_F(FunctionsTest, EveryConversionNameHasItsOwnFactor)
{
    // The factors are the program's own (not the unit definitions): a swapped
    // pair or a name on the wrong code would still pass the round trips.
    const struct {
        const char *Name;
        long double Factor;
    } factors[] = {
        {"ft_m(", 0.30480000000122L},         {"m_ft(", 3.28083989499999155L},
        {"ml_km(", 1.60934700008551L},        {"km_ml(", 0.621370033900002049L},
        {"lb_g(", 453.592370001217751L},      {"g_lb(", 0.00220462262184285714L},
        {"pt_l(", 0.473162499999975038L},     {"l_pt(", 2.113438829155L},
        {"gl_l(", 3.78529999999980031L},      {"l_gl(", 0.264179853644375L},
        {"yd_m(", 0.914400000282368L},        {"m_yd(", 1.09361329799999852L},
        {"in_m(", 0.0254000000001014L},       {"m_in(", 39.3700787400003098L},
        {"oc_g(", 28.3495231250761094L},      {"g_oc(", 0.0352739619494857143L},
        {"br_l(", 123.02224999999351L},       {"br_oc(", 0.00812861088136538462L},
        {"usgl_cm(", 0.00378541086000157L},   {"cm_usgl(", 264.172116841125456L},
        {"bigl_cm(", 0.00454609818520189L},   {"cm_bigl(", 219.96885224677355L},
    };
    for (const auto &f : factors) {
        EXPECT_EQ(Evaluate(std::string(f.Name) + "1)"), f.Factor) << f.Name;
        EXPECT_EQ(Evaluate(std::string(f.Name) + "-3)"), -3 * f.Factor) << f.Name;
    }
}

TEST_F(FunctionsTest, RandomAndGaussShareOneGenerator)
{
    // gauss draws from the generator in its fixed initial state until the
    // first random seeds it.
    const long double first = Evaluate("gauss(0,1)");
    ResetEngineState();
    SetEngineHost(&host);
    EXPECT_EQ(Evaluate("gauss(0,1)"), first);
    EXPECT_FALSE(EngineState.RandomSeeded);
    EXPECT_EQ(Evaluate("gauss(5,0)"), 5);

    const long double r = Evaluate("random");
    EXPECT_TRUE(EngineState.RandomSeeded);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);

    // Mean and deviation of many draws.
    long double sum = 0, squares = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const long double g = Evaluate("gauss(10,2)");
        sum += g;
        squares += g * g;
    }
    const long double mean = sum / n;
    const long double deviation = std::sqrt(squares / n - mean * mean);
    EXPECT_NEAR(static_cast<double>(mean), 10.0, 0.15);
    EXPECT_NEAR(static_cast<double>(deviation), 2.0, 0.15);
}

} // namespace
