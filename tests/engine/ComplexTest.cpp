/*
 * Tests the engine's complex arithmetic against exact values, std::complex reference values and
 * the error codes it records. Values are built through Rect and Polar and read through ComplexRe
 * and ComplexIm, or through the raw X, Y and form fields where the form itself matters. Failures
 * are reported in the global MathErrorCode, which keeps its first code until it is set back to
 * zero. For that reason the fixture clears it before each test, and the table-driven tests clear
 * it before each case. Failing operations are expected to return fixed parts, mostly plus or minus
 * the largest long double.
 */
#include "engine/Mcomp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>

#include "ComplexTestSupport.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
// The largest long double; failing cases expect parts of +M or -M rather than infinities.
constexpr long double M = std::numeric_limits<long double>::max();

TComplexNumber Rect(long double x, long double y)
{
    return MakeComplex(cnRectangular, x, y);
}

// theta is the argument in radians.
TComplexNumber Polar(long double r, long double theta)
{
    return MakeComplex(cnPolar, r, theta);
}

// Plain equality with no tolerance, used where a result must come out exact, such as a polar value
// read on an axis.
void ExpectExact(TComplexNumber actual, long double re, long double im)
{
    EXPECT_EQ(ComplexRe(actual), re);
    EXPECT_EQ(ComplexIm(actual), im);
}

class ComplexArithmetic : public ::testing::Test {
protected:
    // MathErrorCode is global and keeps the first failure, so a code left by an earlier test would
    // make this test's checks fail.
    void SetUp() override { MathErrorCode = 0; }
};

// (1+2i)(3+4i) = 3+4i+6i+8i^2 = -5+10i exactly, and (1+2i)/(3+4i) = (1+2i)(3-4i)/25 = (11+2i)/25 =
// 0.44+0.08i.
TEST_F(ComplexArithmetic, WorkedExamples)
{
    const TComplexNumber product = ComplexMul(Rect(1, 2), Rect(3, 4));
    EXPECT_EQ(product.form, cnRectangular);
    ExpectExact(product, -5, 10);
    ExpectNear(ComplexDiv(Rect(1, 2), Rect(3, 4)), {0.44L, 0.08L}, 1E-18L);

    // The square root of -4 comes back in polar form with argument exactly pi/2, yet its
    // rectangular reading is exactly 0+2i.
    const TComplexNumber root = ComplexSqrt(Rect(-4, 0));
    EXPECT_EQ(root.form, cnPolar);
    EXPECT_EQ(root.X, 2.0L);
    EXPECT_EQ(root.Y, Pi / 2);
    ExpectExact(root, 0, 2);

    ExpectNear(ComplexExp(Rect(0, Pi)), {-1, 0}, 1E-18L);
    // 0^0 is defined as 1 here, not a failure.
    ExpectExact(ComplexPower(Rect(0, 0), Rect(0, 0)), 1, 0);
    ExpectNear(ComplexLnGamma(Rect(1, 0)), {0, 0}, 1E-16L);

    // Polar products multiply the moduli (2*2=4) and add the arguments (3+3=6); 6 exceeds pi, so
    // the argument is brought back to 6-2pi, about -0.283.
    const TComplexNumber polarProduct = ComplexMul(Polar(2, 3), Polar(2, 3));
    EXPECT_EQ(polarProduct.form, cnPolar);
    EXPECT_EQ(polarProduct.X, 4.0L);
    EXPECT_NEAR(static_cast<double>(polarProduct.Y), static_cast<double>(6 - 2 * Pi), 1E-15);
    EXPECT_EQ(MathErrorCode, 0);
}

// Each case runs one operation through a non-capturing lambda converted to a function pointer, and
// states the code and the exact parts expected.
TEST_F(ComplexArithmetic, FailuresRecordTheirCodes)
{
    struct Case {
        const char *what;
        TComplexNumber (*operation)();
        int32_t code;
        long double re, im;
    };
    // The sign of an M part follows the side of the pole: ln 0 gives -M, arctan at -i gives -M
    // imaginary and arctanh at -1 gives -M real, while exp underflow gives zero.
    const Case cases[] = {
        {"div by zero", [] { return ComplexDiv(Rect(1, 2), Rect(0, 0)); }, 11, M, M},
        {"div by polar zero", [] { return ComplexDiv(Polar(1, 2), Polar(0, 1)); }, 11, M, M},
        {"0^-1", [] { return ComplexIntPower(Rect(0, 0), -1); }, 12, M, M},
        {"0^(-1+0.5i)", [] { return ComplexPower(Rect(0, 0), Rect(-1, 0.5L)); }, 12, M, M},
        {"0^-2 whole", [] { return ComplexPower(Rect(0, 0), Rect(-2, 0)); }, 12, M, M},
        {"ln 0", [] { return ComplexLn(Rect(0, 0)); }, 12, -M, 0},
        {"lngamma -2", [] { return ComplexLnGamma(Rect(-2, 0)); }, 12, M, M},
        {"lngamma 0", [] { return ComplexLnGamma(Rect(0, 0)); }, 12, M, M},
        {"lngamma pole far left, polar", [] { return ComplexLnGamma(Polar(2E6L, Pi)); }, 12, M, M},
        {"arctan i", [] { return ComplexArcTan(Rect(0, 1)); }, 12, 0, M},
        {"arctan -i", [] { return ComplexArcTan(Rect(0, -1)); }, 12, 0, -M},
        {"arctanh 1", [] { return ComplexArcTanh(Rect(1, 0)); }, 12, M, 0},
        {"arctanh -1", [] { return ComplexArcTanh(Rect(-1, 0)); }, 12, -M, 0},
        // The 10-byte pi/2 stands for the exact angle: cos 2x is set to -1.
        {"tan pole", [] { return ComplexTan(Rect(Pi / 2, 0)); }, 12, M, 0},
        {"tanh pole", [] { return ComplexTanh(Rect(0, Pi / 2)); }, 12, 0, M},
        {"exp underflow", [] { return ComplexExp(Rect(-20000, 1)); }, 28, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case is reset because a code left by the previous case would otherwise persist and
        // hide this case's own code.
        MathErrorCode = 0;
        const TComplexNumber value = c.operation();
        EXPECT_EQ(MathErrorCode, c.code) << c.what;
        EXPECT_EQ(ComplexRe(value), c.re) << c.what;
        EXPECT_EQ(ComplexIm(value), c.im) << c.what;
    }
}

// Every case must record 11 and return finite parts, so neither an infinity nor a NaN reaches the
// caller.
TEST_F(ComplexArithmetic, OverflowsRecordElevenAndStayFinite)
{
    struct Case {
        const char *what;
        TComplexNumber (*operation)();
    };
    const Case cases[] = {
        {"exp", [] { return ComplexExp(Rect(20000, 1)); }},
        {"sin", [] { return ComplexSin(Rect(1, 20000)); }},
        {"cos", [] { return ComplexCos(Rect(1, -20000)); }},
        {"sinh", [] { return ComplexSinh(Rect(20000, 1)); }},
        {"cosh", [] { return ComplexCosh(Rect(-20000, 1)); }},
        {"mul", [] { return ComplexMul(Rect(1E3000L, 1E3000L), Rect(1E3000L, -1E3000L)); }},
        {"add", [] { return ComplexAdd(ComplexInfinity, ComplexInfinity); }},
        {"int power", [] { return ComplexIntPower(Rect(1E1000L, 1), 5); }},
        {"power", [] { return ComplexPower(Rect(1E1000L, 1), Rect(5.5L, 0)); }},
        {"modulus", [] { return ConvertForm(Rect(M, M), cnPolar); }},
        // ln Gamma, about z ln(-z) there, leaves the range left of -1.0486E4928
        // and above 1.0486E4928i.
        {"lngamma far left", [] { return ComplexLnGamma(Rect(-1.06E4928L, 1)); }},
        {"lngamma leftmost", [] { return ComplexLnGamma(Rect(-M, -0.5L)); }},
        {"lngamma far up", [] { return ComplexLnGamma(Rect(-2E6L, 1E4929L)); }},
    };
    for (const Case &c : cases) {
        MathErrorCode = 0;
        const TComplexNumber value = c.operation();
        EXPECT_EQ(MathErrorCode, 11) << c.what;
        // std::isfinite rejects both infinities and NaN, so a part produced as inf-inf would also
        // fail here.
        EXPECT_TRUE(std::isfinite(value.X) && std::isfinite(value.Y)) << c.what;
    }
}

TEST_F(ComplexArithmetic, TheFirstFailureOutlivesLaterCallsAndIsNeverCleared)
{
    // FExp fails first; the cosine and sine computed after it must not clear it.
    ComplexExp(Rect(-20000, 1));
    EXPECT_EQ(MathErrorCode, 28);
    // A mixed-form product and a logarithm, both of which succeed on their own, run in between and
    // leave the code at 28.
    ComplexMul(Rect(1, 2), Polar(3, 1));
    ComplexLn(Rect(2, 2));
    EXPECT_EQ(MathErrorCode, 28);
    // Only assigning zero clears the code; the same logarithm then leaves it at 0.
    MathErrorCode = 0;
    ComplexLn(Rect(2, 2));
    EXPECT_EQ(MathErrorCode, 0);
}

TEST_F(ComplexArithmetic, FormsAndTheirConventions)
{
    struct Case {
        long double x, y, modulus, argument;
    };
    // Each row holds x, y, the expected modulus and argument. A negative zero imaginary part still
    // gives the argument pi, not -pi, and 0+0i gives modulus and argument 0.
    const Case cases[] = {
        {3, 4, 5, std::atan2(4.0L, 3.0L)}, {0, -3, 3, -Pi / 2}, {0, 2, 2, Pi / 2}, {-2, 0, 2, Pi},
        {-2, -0.0L, 2, Pi},                {0, 0, 0, 0},         {5, 0, 5, 0},
    };
    for (const Case &c : cases) {
        // Conversion sets the form field as well as the parts; the round trip back is held to
        // 1E-17.
        const TComplexNumber polar = ConvertForm(Rect(c.x, c.y), cnPolar);
        EXPECT_EQ(polar.form, cnPolar);
        EXPECT_EQ(polar.X, c.modulus) << static_cast<double>(c.x) << "," << static_cast<double>(c.y);
        EXPECT_NEAR(static_cast<double>(polar.Y), static_cast<double>(c.argument), 1E-18);
        EXPECT_EQ(ComplexModulus(Rect(c.x, c.y)), c.modulus);
        // Back again: the axes come out exact.
        const TComplexNumber back = ConvertForm(polar, cnRectangular);
        EXPECT_EQ(back.form, cnRectangular);
        EXPECT_NEAR(static_cast<double>(back.X), static_cast<double>(c.x), 1E-17);
        EXPECT_NEAR(static_cast<double>(back.Y), static_cast<double>(c.y), 1E-17);
    }
    // Both pi and -pi read as exactly -2+0i, with no sine residue in the imaginary part.
    ExpectExact(Polar(2, Pi), -2, 0);
    ExpectExact(Polar(2, -Pi), -2, 0);
    ExpectExact(Polar(3, Pi / 2), 0, 3);
    ExpectExact(Polar(3, -Pi / 2), 0, -3);
    ExpectExact(ConvertForm(Polar(3, -Pi / 2), cnRectangular), 0, -3);
    ExpectNear(Polar(2, 1), {2 * std::cos(1.0L), 2 * std::sin(1.0L)}, 1E-18L);

    // Converting a polar value to polar leaves its parts untouched, even a negative modulus and an
    // argument of 7 outside one turn; ComplexModulus still reports 2, the absolute value.
    const TComplexNumber same = ConvertForm(Polar(-2, 7), cnPolar);
    EXPECT_EQ(same.X, -2.0L);
    EXPECT_EQ(same.Y, 7.0L);
    EXPECT_EQ(ComplexModulus(Polar(-2, 1)), 2.0L);
}

TEST_F(ComplexArithmetic, SignAndEquality)
{
    // The sign is that of the real part, or of the imaginary part when the real part is zero.
    // Polar values are judged by their rectangular reading, so Polar(2, pi) = -2 gives -1.
    EXPECT_EQ(ComplexSign(Rect(2, -5)), 1);
    EXPECT_EQ(ComplexSign(Rect(-0.5L, 5)), -1);
    EXPECT_EQ(ComplexSign(Rect(0, 3)), 1);
    EXPECT_EQ(ComplexSign(Rect(0, -3)), -1);
    EXPECT_EQ(ComplexSign(Rect(0, 0)), 0);
    EXPECT_EQ(ComplexSign(Polar(2, Pi)), -1);
    EXPECT_EQ(ComplexSign(Polar(2, Pi / 2)), 1);

    EXPECT_TRUE(ComplexEqual(Rect(1, 2), Rect(1, 2)));
    EXPECT_FALSE(ComplexEqual(Rect(1, 2), Rect(1, -2)));
    // Equality compares values across forms; a zero modulus equals zero whatever its argument.
    EXPECT_TRUE(ComplexEqual(Polar(2, Pi), Rect(-2, 0)));
    EXPECT_TRUE(ComplexEqual(Polar(0, 1), ComplexZero));
}

TEST_F(ComplexArithmetic, NegationAndConjugationKeepTheForm)
{
    ExpectExact(ComplexNegate(Rect(1, -2)), -1, 2);
    ExpectExact(ComplexConjugate(Rect(1, -2)), 1, 2);

    // Negating a polar value keeps the modulus and turns the argument by pi: 1 becomes 1-pi, and
    // pi becomes exactly 0.
    const TComplexNumber negated = ComplexNegate(Polar(2, 1));
    EXPECT_EQ(negated.form, cnPolar);
    EXPECT_EQ(negated.X, 2.0L);
    EXPECT_NEAR(static_cast<double>(negated.Y), static_cast<double>(1 - Pi), 1E-18);

    // Conjugating Polar(2, pi) is expected to keep the argument pi rather than giving -pi.
    const TComplexNumber conjugated = ComplexConjugate(Polar(2, Pi));
    EXPECT_EQ(conjugated.form, cnPolar);
    EXPECT_EQ(conjugated.Y, Pi);
    const TComplexNumber turned = ComplexNegate(Polar(2, Pi));
    EXPECT_EQ(turned.Y, 0.0L);
}

TEST_F(ComplexArithmetic, MixedFormsTakeTheFirstOperandsForm)
{
    const TComplexNumber a = Rect(1, 2);
    const TComplexNumber b = ConvertForm(Rect(3, -1), cnPolar);
    const StdComplex expectedProduct = StdComplex(1, 2) * StdComplex(3, -1);
    const StdComplex expectedQuotient = StdComplex(1, 2) / StdComplex(3, -1);

    // Products and quotients take the first operand's form, while the values agree with
    // std::complex in either order.
    EXPECT_EQ(ComplexMul(a, b).form, cnRectangular);
    ExpectNear(ComplexMul(a, b), expectedProduct, 1E-18L);
    EXPECT_EQ(ComplexMul(b, a).form, cnPolar);
    ExpectNear(ComplexMul(b, a), expectedProduct, 1E-18L);
    EXPECT_EQ(ComplexDiv(a, b).form, cnRectangular);
    ExpectNear(ComplexDiv(a, b), expectedQuotient, 1E-18L);
    EXPECT_EQ(ComplexDiv(ConvertForm(a, cnPolar), b).form, cnPolar);
    ExpectNear(ComplexDiv(ConvertForm(a, cnPolar), b), expectedQuotient, 1E-18L);

    // Sums and differences come back rectangular even when both operands are polar.
    EXPECT_EQ(ComplexAdd(b, b).form, cnRectangular);
    ExpectNear(ComplexAdd(b, a), StdComplex(4, 1), 1E-18L);
    ExpectNear(ComplexSub(a, b), StdComplex(-2, 3), 1E-18L);
}

TEST_F(ComplexArithmetic, DivisionHoldsAtTheEndsOfTheRange)
{
    // Squaring 2E3000 would give 4E6000, far beyond the 1.19E4932 limit shown in the format tests,
    // so these quotients must be formed without such intermediates and must record no error.
    ExpectNear(ComplexDiv(Rect(1E3000L, 1E3000L), Rect(2E3000L, 0)), {0.5L, 0.5L}, 1E-18L);
    ExpectNear(ComplexDiv(Rect(1E-3000L, 0), Rect(1E-3000L, 1E-3000L)), {0.5L, -0.5L}, 1E-18L);
    ExpectNear(ComplexDiv(Rect(3, 0), Rect(0, 1E-4000L)), {0, -3E4000L}, 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
    // 1E4000/1E-4000 would be 1E8000, which no long double holds, so code 11 is recorded.
    ComplexDiv(Rect(1E4000L, 0), Rect(1E-4000L, 0));
    EXPECT_EQ(MathErrorCode, 11);
}

TEST_F(ComplexArithmetic, LnGammaOfOneAndTwoIsExactlyZero)
{
    // Gamma(1) = Gamma(2) = 1; the shifted sum of logarithms would leave its
    // rounding.
    ExpectExact(ComplexLnGamma(Rect(1, 0)), 0, 0);
    ExpectExact(ComplexLnGamma(Rect(2, 0)), 0, 0);
    // The polar form of 2 must also give an exact zero.
    ExpectExact(ComplexLnGamma(Polar(2, 0)), 0, 0);
}

TEST_F(ComplexArithmetic, WholePowersAreExact)
{
    // Worked values: (1+i)^2 = 2i, (1+i)^3 = -2+2i, (1+2i)^3 = (1+2i)(-3+4i) = -11-2i, (1+i)^8 =
    // (2i)^4 = 16, and (2i)^-2 = 1/(-4) = -0.25.
    ExpectExact(ComplexIntPower(Rect(1, 1), 2), 0, 2);
    ExpectExact(ComplexIntPower(Rect(1, 1), 3), -2, 2);
    ExpectExact(ComplexIntPower(Rect(1, 2), 3), -11, -2);
    ExpectExact(ComplexIntPower(Rect(1, 1), 8), 16, 0);
    ExpectExact(ComplexIntPower(Rect(2, 0), -1), 0.5L, 0);
    ExpectExact(ComplexIntPower(Rect(0, 2), -2), -0.25L, 0);
    ExpectExact(ComplexIntPower(Rect(3, 4), 0), 1, 0);
    ExpectExact(ComplexIntPower(Rect(0, 0), 0), 1, 0);
    ExpectExact(ComplexIntPower(Rect(0, 0), 4), 0, 0);
    ExpectExact(ComplexIntPower(Polar(2, Pi / 2), 2), -4, 0);
    // ComplexPower with a whole exponent, even one built by negation or in polar form, is expected
    // exact just like ComplexIntPower; (-3)^3 gives -27 with no imaginary residue.
    ExpectExact(ComplexPower(Rect(2, 0), ComplexNegate(Rect(1, 0))), 0.5L, 0);
    ExpectExact(ComplexPower(Rect(1, 1), Polar(2, 0)), 0, 2);
    ExpectExact(ComplexPower(Rect(-3, 0), Rect(3, 0)), -27, 0);
    EXPECT_EQ(MathErrorCode, 0);
    ExpectNear(ComplexIntPower(Rect(0.6L, 0.8L), -7), std::pow(StdComplex(0.6L, 0.8L), -7), 1E-17L);
    // The tolerance is widened to 1E-13 for the exponent 100000.
    ExpectNear(ComplexIntPower(Rect(1.001L, 0.002L), 100000), std::pow(StdComplex(1.001L, 0.002L), 100000),
               1E-13L);
}

TEST_F(ComplexArithmetic, PowersOfZero)
{
    // Zero raised to an exponent whose real part is positive or zero (0.5+i, i) gives exactly 0,
    // while an exponent with a zero modulus gives 1. The negative real parts in the failure table
    // record 12 instead.
    ExpectExact(ComplexPower(Rect(0, 0), Rect(0.5L, 1)), 0, 0);
    ExpectExact(ComplexPower(Rect(0, 0), Rect(0, 1)), 0, 0);
    ExpectExact(ComplexPower(Polar(0, 2), Polar(0, 1)), 1, 0);
    EXPECT_EQ(MathErrorCode, 0);
}

// One function under test, its std::complex counterpart, and the relative tolerance passed to
// ExpectNear.
struct FunctionCase {
    const char *name;
    TComplexNumber (*ours)(TComplexNumber);
    StdComplex (*reference)(const StdComplex &);
    long double tolerance;
};

// Points away from every branch cut, in all four quadrants.
const StdComplex SamplePoints[] = {
    {0.3L, 0.4L}, {-1.2L, 0.7L}, {2.5L, -1.5L}, {-0.8L, -2.2L}, {0.1L, 3}, {4, 0.5L}, {-3, -0.25L}, {1.5L, 1.5L},
};

TEST_F(ComplexArithmetic, FunctionsAgreeWithTheStandardLibrary)
{
    // The arcsine family takes arcsin of a real part that lies close to +-1
    // at some points, which magnifies its rounding (and the last bit of the
    // polar form's sine and cosine) about thirtyfold.
    const FunctionCase cases[] = {
        {"exp", ComplexExp, [](const StdComplex &z) { return std::exp(z); }, 1E-18L},
        {"ln", ComplexLn, [](const StdComplex &z) { return std::log(z); }, 1E-18L},
        {"sqrt", ComplexSqrt, [](const StdComplex &z) { return std::sqrt(z); }, 1E-18L},
        {"sin", ComplexSin, [](const StdComplex &z) { return std::sin(z); }, 1E-18L},
        {"cos", ComplexCos, [](const StdComplex &z) { return std::cos(z); }, 1E-18L},
        {"tan", ComplexTan, [](const StdComplex &z) { return std::tan(z); }, 1E-18L},
        {"sinh", ComplexSinh, [](const StdComplex &z) { return std::sinh(z); }, 1E-18L},
        {"cosh", ComplexCosh, [](const StdComplex &z) { return std::cosh(z); }, 1E-18L},
        {"tanh", ComplexTanh, [](const StdComplex &z) { return std::tanh(z); }, 1E-18L},
        {"arcsin", ComplexArcSin, [](const StdComplex &z) { return std::asin(z); }, 1E-17L},
        {"arccos", ComplexArcCos, [](const StdComplex &z) { return std::acos(z); }, 1E-17L},
        {"arctan", ComplexArcTan, [](const StdComplex &z) { return std::atan(z); }, 1E-18L},
        {"arcsinh", ComplexArcSinh, [](const StdComplex &z) { return std::asinh(z); }, 1E-17L},
        {"arccosh", ComplexArcCosh, [](const StdComplex &z) { return std::acosh(z); }, 1E-17L},
        {"arctanh", ComplexArcTanh, [](const StdComplex &z) { return std::atanh(z); }, 1E-18L},
    };
    for (const FunctionCase &c : cases)
        for (const StdComplex &point : SamplePoints) {
            for (const TComplexNotation form : {cnRectangular, cnPolar}) {
                MathErrorCode = 0;
                // The polar input is made by converting the same point, so both forms are checked
                // against one reference value.
                const TComplexNumber z = ConvertForm(Rect(point.real(), point.imag()), form);
                ExpectNear(c.ours(z), c.reference(point), c.tolerance, std::string(c.name) + Show(point));
                // The code is reset before each call, so a failure is tied to its function, point
                // and form.
                EXPECT_EQ(MathErrorCode, 0) << c.name << Show(point);
            }
        }
}

TEST_F(ComplexArithmetic, GeneralPowersAgreeWithTheStandardLibrary)
{
    for (const StdComplex &base : SamplePoints)
        for (const StdComplex exponent : {StdComplex(0.5L, 0), StdComplex(-1.5L, 0.3L), StdComplex(0, 2), StdComplex(2.2L, -1)}) {
            const TComplexNumber value = ComplexPower(Rect(base.real(), base.imag()), Rect(exponent.real(), exponent.imag()));
            ExpectNear(value, std::pow(base, exponent), 1E-17L, Show(base) + "^" + Show(exponent));
        }
    // One check after the loop is enough, because the first failure would still be held here.
    EXPECT_EQ(MathErrorCode, 0);
}

TEST_F(ComplexArithmetic, BranchCutsFollowTheirOwnSignRules)
{
    // arcsin on the real axis beyond 1 takes the sign of -x for its imaginary part.
    const long double a = std::acosh(2.0L);
    ExpectNear(ComplexArcSin(Rect(2, 0)), {Pi / 2, -a}, 1E-18L);
    ExpectNear(ComplexArcSin(Rect(-2, 0)), {-Pi / 2, a}, 1E-18L);
    ExpectNear(ComplexArcCos(Rect(2, 0)), {0, a}, 1E-18L);
    ExpectNear(ComplexArcCosh(Rect(2, 0)), {a, 0}, 1E-18L);
    ExpectNear(ComplexArcCosh(Rect(-2, 0)), {a, Pi}, 1E-18L);
    // At +1 and -1 the arcsine must be exactly plus or minus pi/2 with a zero imaginary part.
    ExpectExact(ComplexArcSin(Rect(1, 0)), Pi / 2, 0);
    ExpectExact(ComplexArcSin(Rect(-1, 0)), -Pi / 2, 0);
    ExpectNear(ComplexArcSin(Rect(0.5L, 0)), {std::asin(0.5L), 0}, 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
}

TEST_F(ComplexArithmetic, HyperbolicFunctionsAndFarOutQuotients)
{
    ExpectNear(ComplexSinh(Rect(1, 0)), {std::sinh(1.0L), 0}, 1E-18L);
    ExpectNear(ComplexCosh(Rect(0, Pi)), {-1, 0}, 1E-18L);
    ExpectNear(ComplexTanh(Rect(1, 0)), {std::tanh(1.0L), 0}, 1E-18L);
    // ExpectNear scales by max(1, |expected|), so for 1E-20 the bound 1E-38 is absolute, which is
    // 1E-18 relative to the value.
    ExpectNear(ComplexSinh(Rect(1E-20L, 0)), {1E-20L, 0}, 1E-38L);
    // Far out the quotient is still right; the overflow of cosh 2x stays
    // recorded as it does for tan.
    ExpectNear(ComplexTanh(Rect(20000, 1)), {1, 0}, 1E-18L);
    // The quotient is still 1, but the overflow of an intermediate stays recorded as code 11.
    EXPECT_EQ(MathErrorCode, 11);
    MathErrorCode = 0;
    ExpectNear(ComplexTan(Rect(1, -20000)), {0, -1}, 1E-18L);
    EXPECT_EQ(MathErrorCode, 11);
}

TEST_F(ComplexArithmetic, ArgumentsWithANegativeModulus)
{
    // A negative modulus stands for the value -2 itself: its logarithm is ln 2 + i pi, and the
    // square root of Polar(-4, 0) is exactly 2i.
    ExpectNear(ComplexLn(Polar(-2, 0)), {std::log(2.0L), Pi}, 1E-18L);
    ExpectExact(ComplexSqrt(Polar(-4, 0)), 0, 2);
    ExpectNear(ComplexPower(Polar(-2, 0), Rect(0.5L, 0)), std::pow(StdComplex(-2, 0), 0.5L), 1E-18L);
    EXPECT_EQ(MathErrorCode, 0);
}

TEST_F(ComplexArithmetic, LnGammaAgainstReferenceValues)
{
    // Reference values to 25 digits (mpmath loggamma, the continuous branch).
    struct Case {
        long double x, y, re, im;
    };
    const Case cases[] = {
        {0.5L, 0.5L, 0.1123872428096231125186868L, -0.7507292021220507446450098L},
        {-2.5L, 0.5L, -0.9350856212982774786825884L, -8.870962885247459198645825L},
        {3, -4, -1.756626784603784110530604L, -4.742664438034657928194889L},
        {0.25L, 20, -31.24590153219264125498017L, 39.52246724170690027545872L},
        {12.5L, 30, -5.085350339355304693482747L, 88.54689827081931339018569L},
        {-7.25L, 0, -7.541883443475750024422514L, -25.13274122871834590770115L},
        {0.0009765625L, 0.0009765625L, 6.584334528892076559069964L, -0.7859602825851663956154404L},
        {-0.5L, 0, 1.265512123484645396488946L, -3.141592653589793238462643L},
        {2, 0, 0, 0},
    };
    for (const Case &c : cases) {
        MathErrorCode = 0;
        ExpectNear(ComplexLnGamma(Rect(c.x, c.y)), {c.re, c.im}, 1E-16L,
                   Show({c.x, c.y}));
        EXPECT_EQ(MathErrorCode, 0);
    }
    // On the positive real axis the results must match std::lgamma to 1E-17 with a zero imaginary
    // part.
    for (long double x : {0.3L, 1.5L, 2.5L, 7.7L, 9.0L, 15.2L, 150.5L, 1E6L})
        ExpectNear(ComplexLnGamma(Rect(x, 0)), {std::lgamma(x), 0}, 1E-17L, std::to_string(static_cast<double>(x)));
}

TEST_F(ComplexArithmetic, LnGammaFarLeftAgainstReferenceValues)
{
    // Below -1E6 the reflection formula, on the branch of the upward shift:
    // the imaginary part near pi x. References to 25 digits (mpmath
    // loggamma; on the real axis its limit from above, as the shift gives).
    struct Case {
        TComplexNumber z;
        long double re, im;
    };
    // Conjugate points give conjugate results, as the rows at -2E6 plus or minus 0.5i show, and
    // Polar(-1000000.5, 0) matches its rectangular twin.
    const Case cases[] = {
        {Rect(-1E9L, 1), -19723265849.52882900602685L, -3141592634.437323727811129L},
        {Rect(-2E6L, 0.5L), -27017323.33905963827412852L, -6283179.623646919009717408L},
        {Rect(-2E6L, -0.5L), -27017323.33905963827412852L, 6283179.623646919009717408L},
        {Rect(-1000000.5L, 0), -12815524.14768393775686295L, -3141595.795182446828255882L},
        {Polar(-1000000.5L, 0), -12815524.14768393775686295L, -3141595.795182446828255882L},
        {Rect(-1000000000.25L, 0), -19723265851.91649559118661L, -3141592656.731385892052437L},
        {Rect(-4611686018427387904.5L, 0), -193576097982213774865.4731L, -14488038916154245687.91024L},
        {Rect(-1000000.25L, 1E-30L), -12815520.34723248923590771L, -3141595.795182446828255882L},
        {Rect(-2E6L, 1000), -27020463.15509247926103985L, -6268678.219945722430533372L},
        {Rect(-2E6L, 1E100L), -1.570796326794896619231322E100L, 2.292585092994045684017991E102L},
        {Rect(-1E4000L, 0.5L), -9.209340371976182736071966E4003L, -3.141592653589793238462643E4000L},
        // Within the range, though (1/2 - z) ln(1 - z) alone is not.
        {Rect(-1.0485E4928L, 1), -1.189647675374004879139601E4932L, -3.293959897288898210528082E4928L},
    };
    for (const Case &c : cases) {
        MathErrorCode = 0;
        // Each far-left case is held to 1E-18 relative and must record no error.
        ExpectNear(ComplexLnGamma(c.z), {c.re, c.im}, 1E-18L, Show(ToStd(c.z)));
        EXPECT_EQ(MathErrorCode, 0) << Show(ToStd(c.z));
    }
}

TEST_F(ComplexArithmetic, LnGammaIsContinuousAcrossTheReflectionBound)
{
    // -1E6 itself still shifts up; the next 10-byte real below it reflects.
    const long double below = std::nextafter(-1E6L, -2E6L);
    for (long double y : {0.5L, -1.0L, 1000.0L}) {
        const TComplexNumber shifted = ComplexLnGamma(Rect(-1E6L, y));
        // The reflected value must match the shifted value at -1E6 to 1E-16 relative for each
        // imaginary part.
        ExpectNear(ComplexLnGamma(Rect(below, y)), ToStd(shifted), 1E-16L, std::to_string(static_cast<double>(y)));
    }
    // On the real axis, ln Gamma(z) = ln Gamma(z + 1) - ln z with the
    // principal ln z = ln|z| + i pi; the shift's sum of a million times pi
    // holds its imaginary part to about 1E-14.
    for (long double x : {-1000000.5L, -1000000.25L, -1000000.75L}) {
        // ln Gamma at x+1 is taken as the reference and the principal ln x = ln(-x) + i pi is
        // subtracted from it.
        const StdComplex up = ToStd(ComplexLnGamma(Rect(x + 1, 0)));
        ExpectNear(ComplexLnGamma(Rect(x, 0)), up - StdComplex(std::log(-x), Pi), 1E-14L,
                   std::to_string(static_cast<double>(x)));
    }
    EXPECT_EQ(MathErrorCode, 0);
}

TEST_F(ComplexArithmetic, LnGammaShiftsFarUpWithoutRecursion)
{
    // A shift by recursion would overflow the stack a million levels down.
    const TComplexNumber value = ComplexLnGamma(Rect(-999999.5L, 0.5L));
    EXPECT_EQ(MathErrorCode, 0);
    // The reference is held only to 1E-12 relative.
    ExpectNear(value, {-12815511.2521281550228678L, -3141585.745834514256283925L}, 1E-12L);
}

} // namespace
