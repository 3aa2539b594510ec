#include "engine/CompMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ComplexTestSupport.h"
#include "EngineTestSupport.h"
#include "engine/NlxFormat.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
// What an evaluated complex result is held to unless a case says otherwise.
constexpr long double Tolerance = 1E-15L;

struct ComplexOutcome {
    TComplexNumber Value;
    bool Failed = false;
    int32_t Code = 0;
    int32_t Position = 0;
    int32_t Length = 0;
};

struct ErrorCase {
    std::string Text;
    int32_t Code;
    int32_t Position;
    int32_t Length;
};

// Complex mode as the main window runs it: Fix notation, 18 digits.
class ComplexEvaluator : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        EngineState.CalcSettings.Notation = NlxFormat::Fix;
    }

    ComplexOutcome Eval(const std::string &text)
    {
        EngineState.CalcSettings.ArgumentDepth = 0;
        ComplexOutcome o;
        o.Position = -1;
        o.Length = -1;
        EvaluateComplexExpression(text, o.Failed, o.Position, o.Value, o.Length);
        o.Code = EngineState.CalcErrorState.ErrorCode;
        return o;
    }

    // The result line's text of a successful calculation.
    std::string Text(const std::string &text, int digits = 18)
    {
        const ComplexOutcome o = Eval(text);
        EXPECT_FALSE(o.Failed) << text << ": code " << o.Code << " at " << o.Position;
        return ComplexToText(o.Value, digits);
    }

    void SetNotation(TComplexNotation form) { EngineState.ComplexNotationSetting = form; }

    // Each text fails with its code, position and length, the value zero
    // and the argument depth back at 0.
    void ExpectErrors(const std::vector<ErrorCase> &cases)
    {
        for (const ErrorCase &c : cases) {
            const ComplexOutcome o = Eval(c.Text);
            EXPECT_TRUE(o.Failed) << c.Text;
            EXPECT_EQ(o.Code, c.Code) << c.Text;
            EXPECT_EQ(o.Position, c.Position) << c.Text;
            EXPECT_EQ(o.Length, c.Length) << c.Text;
            EXPECT_TRUE(ComplexEqual(o.Value, ComplexZero)) << c.Text;
            EXPECT_EQ(EngineState.CalcSettings.ArgumentDepth, 0) << c.Text;
        }
    }
};

TEST_F(ComplexEvaluator, WorkedExamples)
{
    EXPECT_EQ(Text("comp(1,2)"), "1.0+2.0i");
    EXPECT_EQ(Text("comp(1,-2)"), "1.0-2.0i");
    EXPECT_EQ(Text("comp(3,4)*comp(1,0)"), "3.0+4.0i");
    EXPECT_EQ(Text("comp(2,0)^-comp(1,0)"), "0.5+0.0i");
    EXPECT_EQ(Text("-comp(1,2)"), "-1.0-2.0i");
    EXPECT_EQ(Text("(comp(1,1))" + Sq()), "0.0+2.0i");
    EXPECT_EQ(Text("sqrt(comp(-4,0))"), "0.0+2.0i");

    EngineState.LastComplexResult = MakeComplex(cnRectangular, 1, 1);
    EXPECT_EQ(Text("?*comp(0,1)"), "-1.0+1.0i");

    SetNotation(cnPolar);
    const ComplexOutcome polar = Eval("comp(2,-1)");
    ASSERT_FALSE(polar.Failed);
    EXPECT_EQ(polar.Value.form, cnPolar);
    EXPECT_EQ(polar.Value.X, 2);
    EXPECT_EQ(polar.Value.Y, -1);
    EXPECT_EQ(ComplexToText(polar.Value, 18), "2.0*exp(-1.0i)");
}

TEST_F(ComplexEvaluator, LiteralPartsAreRealExpressions)
{
    SetSlot('X', 3);
    EXPECT_EQ(Text("comp(X*2-1,(4+4)/2)"), "5.0+4.0i");
    // An assignment inside a part stores the user variable as in real mode.
    EXPECT_EQ(Text("comp((a=3)*a,-a)"), "9.0-3.0i");
    ASSERT_NE(EngineState.UserVariables.FindByName("a"), nullptr);
    EXPECT_EQ(EngineState.UserVariables.FindByName("a")->Value, 3);
    // Parentheses and commas nested in a part belong to it.
    ExpectNear(Eval("comp(((1+1)),pi/4)").Value, {2, Pi / 4}, Tolerance, "nested");

    // Functions and procedures of the real language.
    SetSlot('Y', 0.5L);
    const ComplexOutcome integral = Eval("comp(integral(1,pi/2,sin(X)),sin(Y)+ln(pi)/2)");
    ASSERT_FALSE(integral.Failed) << "code " << integral.Code << " at " << integral.Position;
    ExpectNear(integral.Value, {std::cos(1.0L), std::sin(0.5L) + std::log(Pi) / 2}, 1E-8L,
               "integral");
    ExpectNear(Eval("sin(comp(1+2/3,pi/4+ln(2)))").Value,
               std::sin(StdComplex(5.0L / 3, Pi / 4 + std::log(2.0L))), Tolerance, "sin");
}

// Every operator and function against std::complex, with the literals read
// in both settings: real and imaginary part, or modulus and argument.
struct FormulaCase {
    const char *Text; // A and B stand for two literals
    std::function<StdComplex(StdComplex, StdComplex)> Expected;
};

TEST_F(ComplexEvaluator, OperatorsAndFunctionsInBothForms)
{
    using C = StdComplex;
    const std::vector<FormulaCase> cases = {
        {"A+B", [](C a, C b) { return a + b; }},
        {"A-B", [](C a, C b) { return a - b; }},
        {"A*B", [](C a, C b) { return a * b; }},
        {"A/B", [](C a, C b) { return a / b; }},
        {"A^B", [](C a, C b) { return std::pow(a, b); }},
        {"A^comp(3,0)", [](C a, C) { return a * a * a; }},
        {"A\xB2", [](C a, C) { return a * a; }},
        {"A\xB3", [](C a, C) { return a * a * a; }},
        {"A\xBD", [](C a, C) { return std::sqrt(a); }},
        {"A+B*A", [](C a, C b) { return a + b * a; }},
        {"(A+B)*A", [](C a, C b) { return (a + b) * a; }},
        {"A-B-A", [](C a, C b) { return a - b - a; }},
        {"A/B/A", [](C a, C b) { return a / b / a; }},
        {"-A^B", [](C a, C b) { return -std::pow(a, b); }},
        {"A^-B", [](C a, C b) { return std::pow(a, -b); }},
        {"sin(A)", [](C a, C) { return std::sin(a); }},
        {"cos(A)", [](C a, C) { return std::cos(a); }},
        {"tan(A)", [](C a, C) { return std::tan(a); }},
        {"arcsin(A)", [](C a, C) { return std::asin(a); }},
        {"arccos(A)", [](C a, C) { return std::acos(a); }},
        {"arctan(A)", [](C a, C) { return std::atan(a); }},
        {"arcsinh(A)", [](C a, C) { return std::asinh(a); }},
        {"arccosh(A)", [](C a, C) { return std::acosh(a); }},
        {"arctanh(A)", [](C a, C) { return std::atanh(a); }},
        {"sinh(A)", [](C a, C) { return std::sinh(a); }},
        {"cosh(A)", [](C a, C) { return std::cosh(a); }},
        {"tanh(A)", [](C a, C) { return std::tanh(a); }},
        {"exp(A)", [](C a, C) { return std::exp(a); }},
        {"sqrt(A)", [](C a, C) { return std::sqrt(a); }},
        {"ln(A)", [](C a, C) { return std::log(a); }},
        {"abs(A)", [](C a, C) { return C(std::abs(a), 0); }},
        {"sqr(A)", [](C a, C) { return a * a; }},
        {"-sin(B)*cos(A)", [](C a, C b) { return -std::sin(b) * std::cos(a); }},
        {"exp(ln(A))", [](C a, C) { return a; }},
        // ln Gamma(z + 1) = ln Gamma(z) + ln z off the negative real axis.
        {"LnGamma(A+comp(1,0))-LnGamma(A)", [](C a, C) { return std::log(a); }},
    };
    const long double a1 = 0.7L, a2 = -0.4L, b1 = 1.3L, b2 = 0.6L;
    for (TComplexNotation form : {cnRectangular, cnPolar}) {
        SetNotation(form);
        const bool rect = form == cnRectangular;
        const C a = rect ? C(a1, a2) : std::polar(a1, a2);
        const C b = rect ? C(b1, b2) : std::polar(b1, b2);
        for (const FormulaCase &c : cases) {
            std::string text;
            for (const char *p = c.Text; *p; ++p) {
                if (*p == 'A')
                    text += "comp(0.7,-0.4)";
                else if (*p == 'B')
                    text += "comp(1.3,0.6)";
                else
                    text += *p;
            }
            const ComplexOutcome o = Eval(text);
            const std::string what = std::string(c.Text) + (rect ? " rectangular" : " polar");
            ASSERT_FALSE(o.Failed) << what << ": code " << o.Code << " at " << o.Position;
            ExpectNear(o.Value, c.Expected(a, b), 1E-14L, what);
        }
    }
}

TEST_F(ComplexEvaluator, AbsTakesTheSettingsForm)
{
    SetNotation(cnPolar);
    const ComplexOutcome o = Eval("abs(comp(2,3))");
    ASSERT_FALSE(o.Failed);
    EXPECT_EQ(o.Value.form, cnPolar);
    EXPECT_EQ(o.Value.X, 2);
    EXPECT_EQ(o.Value.Y, 0);
}

TEST_F(ComplexEvaluator, WholePowersAreExact)
{
    EXPECT_EQ(Text("comp(1,2)^comp(3,0)"), "-11.0-2.0i");
    EXPECT_EQ(Text("comp(1,2)" + Cube()), "-11.0-2.0i");
    EXPECT_EQ(Text("sqr(comp(1,2))"), "-3.0+4.0i");
    EXPECT_EQ(Text("comp(2,0)^comp(3,0)^comp(2,0)"), "512.0+0.0i"); // right-associative
    EXPECT_EQ(Text("-comp(2,0)^comp(2,0)"), "-4.0+0.0i");
    EXPECT_EQ(Text("comp(4,0)^comp(4,0)" + Root()), "16.0+0.0i"); // the exponent's own root
    EXPECT_EQ(Text("comp(0,0)^comp(0,0)"), "1.0+0.0i");
    // A polar root squared and cubed through the rectangular form.
    EXPECT_EQ(Text("sqrt(comp(-4,0))" + Sq()), "-4.0+0.0i");
    EXPECT_EQ(Text("sqrt(comp(-4,0))" + Cube()), "0.0-8.0i");
}

// Constants read an argument only when "(" follows them.
TEST_F(ComplexEvaluator, ConstantsTakeAnArgumentOnlyBeforeParenthesis)
{
    const std::vector<std::pair<std::string, StdComplex>> cases = {
        {"pi*comp(2,0)", {2 * Pi, 0}},
        {"pi(comp(0,0))", {Pi, 0}},
        {"pi", {Pi, 0}},
        {"-pi", {-Pi, 0}},
        {"comp(0,1)*pi", {0, Pi}},
        {"pi^comp(2,0)", {Pi * Pi, 0}},
        {"pi" + Sq(), {Pi * Pi, 0}},
        {PiChar() + "*comp(1,0)", {Pi, 0}},
        {"e", {std::numbers::e_v<long double>, 0}},
        {"e(comp(5,5))+comp(0,1)", {std::numbers::e_v<long double>, 1}},
        {"(pi)", {Pi, 0}},
    };
    for (const auto &[text, expected] : cases) {
        const ComplexOutcome o = Eval(text);
        ASSERT_FALSE(o.Failed) << text << ": code " << o.Code << " at " << o.Position;
        ExpectNear(o.Value, expected, Tolerance, text);
    }
}

TEST_F(ComplexEvaluator, RandomGivesTwoUniformParts)
{
    for (const char *text : {"random", "random(comp(9,9))"}) {
        const ComplexOutcome first = Eval(text);
        const ComplexOutcome second = Eval(text);
        ASSERT_FALSE(first.Failed) << text;
        ASSERT_FALSE(second.Failed) << text;
        for (const TComplexNumber &z : {first.Value, second.Value}) {
            EXPECT_GE(z.X, 0);
            EXPECT_LT(z.X, 1);
            EXPECT_GE(z.Y, 0);
            EXPECT_LT(z.Y, 1);
        }
        EXPECT_NE(first.Value.X, first.Value.Y);
        EXPECT_NE(first.Value.X, second.Value.X);
    }
    EXPECT_TRUE(EngineState.ComplexRandomSeeded);
}

TEST_F(ComplexEvaluator, LastResultIsTheCallersAndFailingFunctionsResetIt)
{
    const TComplexNumber last = MakeComplex(cnRectangular, 1, 1);
    EngineState.LastComplexResult = last;
    ExpectNear(Eval("-?").Value, {-1, -1}, Tolerance, "-?");
    ExpectNear(Eval("?*?").Value, {0, 2}, Tolerance, "?*?");
    // A success leaves it to the caller.
    EXPECT_TRUE(ComplexEqual(EngineState.LastComplexResult, last));

    EXPECT_TRUE(Eval("ln(comp(0,0))").Failed);
    EXPECT_TRUE(ComplexEqual(EngineState.LastComplexResult, ComplexZero));

    EngineState.LastComplexResult = last;
    EXPECT_TRUE(Eval("comp(0,0)^comp(-1,0)").Failed);
    EXPECT_TRUE(ComplexEqual(EngineState.LastComplexResult, ComplexZero));
}

TEST_F(ComplexEvaluator, SyntaxErrors)
{
    ExpectErrors({
        {"2*comp(1,1)", 0, 1, 1},         // numbers only inside comp(...)
        {"comp(1,1)+2", 0, 11, 1},
        {".5", 0, 1, 1},
        {"$F", 0, 1, 1},
        {"--comp(1,1)", 0, 2, 1},
        {"comp(1,1)+-comp(1,1)", 0, 11, 1},
        {"comp(1,1)*-comp(1,1)", 0, 11, 1},
        {"comp(1,1)*+comp(1,1)", 0, 11, 1},
        {"^comp(1,1)", 0, 1, 1},
        {"comp(1,1)^*comp(1,1)", 0, 11, 1},
        {"comp(1,1)^", 0, 10, 1},
        {"comp(1,1)-", 0, 10, 1},
        {"comp(1,1)comp(1,1)", 0, 10, 1},
        {"comp(1,1)*comp(1,1)comp(1,1)", 0, 20, 1}, // text left over
        {"?comp(1,1)", 0, 2, 1},
        {"comp(1,1)%comp(1,1)", 0, 10, 1}, // no percent in complex mode
        {"comp(1,1)&comp(1,1)", 0, 10, 1},
        {"(comp(1,1)*comp(1,1)comp(1,1))", 18, 22, 1},
        {"sin(comp(1,1)comp(1,1))", 0, 14, 1},
        {"sin(comp(1,1)", 18, 13, 1},
        {"pi(comp(0,0)", 18, 12, 1},
        {"fx", 0, 1, 1}, // no complex name begins with "f"
        {"foo(comp(1,1))", 0, 1, 1},
        {"pi=comp(1,1)", 0, 3, 1},
        {"\x81*comp(1,1)", 0, 1, 1}, // a character the text could not hold
        {"comp(1,1)*\x81", 0, 11, 1},
    });
}

TEST_F(ComplexEvaluator, NamesWithoutComplexRoutineAreMarked)
{
    ExpectErrors({
        {"x", 0, 1, 1},
        {"X*comp(1,1)", 0, 1, 1},
        {"comp(1,1)*N", 0, 11, 1},
        {"sin(i)", 0, 5, 1},
        // The names complex mode lacks read "___(": "_" begins no factor.
        {"___(comp(1,1))", 0, 1, 1},
        {"____(comp(1,1))", 0, 1, 1},
        {"min(comp(1,1),comp(2,2),comp(3,3))", 0, 1, 3}, // unknown in complex mode
        {"gamma(comp(1,1))", 0, 1, 5},
        {"goobar", 0, 1, 6},
        {"picomp(1,1)", 0, 1, 6},
        {"(a=comp(1,1))", 0, 2, 2}, // nothing can be stored
        {"a=comp(1,1)", 0, 1, 2},
        {"(a=comp(1,1)/comp(0,0))", 13, 14, 10}, // the expression's own error first
    });
    EXPECT_EQ(EngineState.UserVariables.FindByName("a"), nullptr);
}

TEST_F(ComplexEvaluator, LiteralErrors)
{
    ExpectErrors({
        {"comp(,1)", 26, 6, 1},  // empty part: at its place
        {"comp()", 26, 6, 1},
        {"comp(1,)", 26, 8, 1},
        {"comp(1,2", 18, 8, 1},  // unterminated
        {"comp(", 18, 5, 1},
        {"comp((1,2)", 18, 10, 1},
        {"comp(1)", 20, 7, 1},   // one part: at its ")"
        {"comp(1)*comp(2,2)", 20, 7, 1},
        {"comp(1,2,3)", 0, 9, 1}, // a third part
        // The real engine's errors, counted from the part's start.
        {"comp(1/0,1)", 13, 8, 1},
        {"comp(1,1/0)", 13, 10, 1},
        {"comp(1,(2-2)*0+1/(3-3))", 13, 18, 5},
        {"comp(abc,1)", 0, 6, 3},
        {"comp(1,2*-3)", 0, 10, 1},
        {"sqrt(comp(1,2)+comp(3,4q))", 0, 24, 1},
    });
}

TEST_F(ComplexEvaluator, ArithmeticFailures)
{
    ExpectErrors({
        // Division by a complex zero covers the divisor.
        {"comp(1,2)/comp(0,0)", 13, 11, 9},
        {"comp(1,2)/comp(0,0)*comp(1,1)", 13, 11, 9},
        {"comp(1,2)/?", 13, 11, 1},
        {"(comp(1,2)/(comp(1,1)-comp(1,1)))", 13, 12, 22},
        // Functions are marked from the name to their ")".
        {"ln(comp(0,0))", 12, 1, 13},
        {"comp(1,1)+ln(comp(0,0))", 12, 11, 13},
        {"-arctan(comp(0,1))", 12, 2, 17},
        {"arctanh(comp(1,0))", 12, 1, 18},
        {"LnGamma(comp(-2,0))", 12, 1, 19},
        {"LnGamma(comp(-1.1E4928,1))", 11, 1, 26},
        {"exp(comp(20000,0))", 11, 1, 18},
        {"exp(comp(-20000,0))", 28, 1, 19},
        // Operators at the position where the failure shows.
        {"comp(0,0)^comp(-1,0)", 12, 20, 1},
        {"comp(0,0)^-comp(1,0)*comp(1,1)", 12, 21, 1},
        {"comp(1E4000,0)*comp(1E4000,0)", 11, 29, 1},
        {"comp(1E4000,0)" + Sq() + "+comp(1,1)", 11, 16, 1},
        {"comp(1E4000,0)" + Cube(), 11, 15, 1},
        {"comp(1E4932,0)+comp(1E4932,0)", 11, 29, 1},
        {"comp(1E4000,0)/comp(1E-4000,0)", 11, 30, 1},
    });
}

TEST_F(ComplexEvaluator, DeepNestingFailsInsteadOfOverflowingTheStack)
{
    const std::string text = std::string(5000, '(') + "comp(1,1)" + std::string(5000, ')');
    const ComplexOutcome o = Eval(text);
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, CalcErrorCode::StackOverflow);
    EXPECT_EQ(EngineState.EvaluationDepth, 0);

    const std::string fine = std::string(50, '(') + "comp(1,1)" + std::string(50, ')');
    EXPECT_FALSE(Eval(fine).Failed);
}

TEST_F(ComplexEvaluator, TheStopButtonEndsLnGammasLongShift)
{
    // Up from -1E6 a step at a time: each step lets the window handle its
    // events; a No keeps the calculation going and the question comes back
    // at the next step; a Yes ends it, marking the function.
    struct Case {
        std::string Text;
        int32_t Position, Length;
    };
    const TComplexNumber last = MakeComplex(cnRectangular, 1, 1);
    for (const Case &c : {Case{"LnGamma(comp(-1E6,1))", 1, 21}, Case{"comp(1,1)*LnGamma(comp(-1E6,-1))", 11, 22}}) {
        EngineState.LastComplexResult = last;
        host.Pumps = 0;
        host.BreakQuestions = 0;
        host.BreakAtPump = 1000;
        host.NoAnswers = 1;
        EngineState.CalcSettings.BreakFlag = false;
        const ComplexOutcome o = Eval(c.Text);
        EXPECT_TRUE(o.Failed) << c.Text;
        EXPECT_EQ(o.Code, CalcErrorCode::UserBreak) << c.Text;
        EXPECT_EQ(o.Position, c.Position) << c.Text;
        EXPECT_EQ(o.Length, c.Length) << c.Text;
        EXPECT_TRUE(ComplexEqual(o.Value, ComplexZero)) << c.Text;
        EXPECT_EQ(host.BreakQuestions, 2) << c.Text;
        EXPECT_EQ(host.Pumps, 1001) << c.Text;
        // Stopped, not failed: "?" keeps its value, as after a real break.
        EXPECT_TRUE(ComplexEqual(EngineState.LastComplexResult, last)) << c.Text;
    }
}

TEST_F(ComplexEvaluator, LnGammaFarLeftAnswersAtOnce)
{
    // Below -1E6 no step is taken: a break asked for at the first pump
    // never comes, and the value is there. 12 digits, which the last bits
    // of the logarithms cannot change.
    host.BreakAtPump = 1;
    EXPECT_EQ(Text("LnGamma(comp(-1E9,1))", 12), "-1.97233E+10-3.141593E+9i");
    EXPECT_EQ(Text("LnGamma(comp(-2E6,0.5))", 12), "-27017323.33905964-6283179.62364692i");
    EXPECT_EQ(host.Pumps, 0);
    EXPECT_EQ(host.BreakQuestions, 0);
}

TEST_F(ComplexEvaluator, EmptyTextSucceedsWithEverythingSet)
{
    EngineState.LastComplexResult = MakeComplex(cnRectangular, 5, 5);
    const ComplexOutcome o = Eval("");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Position, 0);
    EXPECT_EQ(o.Length, 0);
    EXPECT_TRUE(ComplexEqual(o.Value, ComplexZero));
}

TEST_F(ComplexEvaluator, SurplusClosingParenthesisIsLeftToTheCaller)
{
    // The main window's parenthesis check reports it, as in real mode.
    const ComplexOutcome o = Eval("comp(1,1))");
    EXPECT_FALSE(o.Failed);
    ExpectNear(o.Value, {1, 1}, Tolerance, "comp(1,1))");
}

TEST_F(ComplexEvaluator, ResetRestoresComplexStartValues)
{
    EngineState.LastComplexResult = MakeComplex(cnRectangular, 1, 2);
    EngineState.ComplexNotationSetting = cnPolar;
    MathErrorCode = 12;
    Eval("ln(comp(0,0))");
    ResetEngineState();
    EXPECT_TRUE(ComplexEqual(EngineState.LastComplexResult, ComplexZero));
    EXPECT_EQ(EngineState.LastComplexResult.form, cnRectangular);
    EXPECT_EQ(EngineState.ComplexNotationSetting, cnRectangular);
    EXPECT_FALSE(EngineState.ComplexErrorFlag);
    EXPECT_FALSE(EngineState.ComplexRandomSeeded);
    EXPECT_EQ(MathErrorCode, 0);
}

} // namespace
