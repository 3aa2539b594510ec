#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Functions.h"

namespace
{

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The recording host with the integral's interim texts and precision.
class ProcedureHost : public RecordingHost
{
public:
    std::vector<std::string> Interim;
    int Precision = 9;
    int udPrecision() override { return Precision; }
    void ShowInterimResult(const std::string &text) override { Interim.push_back(text); }
};

class ProceduresTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SetEngineHost(&procedureHost);
    }
    ProcedureHost procedureHost;
};

TEST_F(ProceduresTest, IntegralValues)
{
    EXPECT_EQ(Evaluate("integral(0,1,X)"), 0.5L);
    EXPECT_EQ(Evaluate("integral(1,0,X)"), -0.5L);
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,pi,sin(X))")), 2.0, 1E-12);
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,exp(-X^2))")), std::sqrt(M_PI) / 2 * std::erf(1.0),
                1E-12);
    EXPECT_NEAR(static_cast<double>(Evaluate("2*integral(1,2,1/X)+1")), 2 * std::log(2.0) + 1, 1E-12);
    // The interval is remembered.
    EXPECT_EQ(EngineState.RememberedLow, 1);
    EXPECT_EQ(EngineState.RememberedUp, 2);
    // Nested: the inner integral runs for every X of the outer one.
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,integral(0,2,X))")), 2.0, 1E-12);
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,integral(0,X,1))")), 0.5, 1E-12);
}

TEST_F(ProceduresTest, IntegralOfZeroEnds)
{
    // The sums are rounding noise whose digits never agree.
    EXPECT_LT(std::fabs(Evaluate("integral(0,2*pi,sin(X))")), 1E-15L);
    EXPECT_LT(std::fabs(Evaluate("integral(-1,1,X^3)")), 1E-15L);
    EXPECT_EQ(Evaluate("integral(0,1,0)"), 0);
}

TEST_F(ProceduresTest, IntegralEndsWhereItsSumsAgreeToTheirRounding)
{
    // 1 - cos x = 6.17E-4 out of sums of |sin| near 8: fifteen digits lie
    // below the 10-byte rounding, and the passes never agree in them.
    // Reference: mpmath 1.2 (Debian's python3-mpmath), at the 10-byte x.
    procedureHost.Precision = 15;
    const long double expected = 6.174801550976979320597903E-4L;
    const long double value = Evaluate("integral(0,12.53122680373708775,sin(X))");
    EXPECT_NEAR(static_cast<double>(value / expected - 1), 0, 1E-13);
}

TEST_F(ProceduresTest, IntegralKeepsXAndShowsInterimTexts)
{
    SetSlot('X', 7);
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,sqrt(X))+X")), 2.0 / 3 + 7, 1E-9);
    EXPECT_EQ(Slot('X').Value, 7);
    ASSERT_GE(procedureHost.Interim.size(), 2u);
    EXPECT_EQ(procedureHost.Interim.back().substr(0, 10), "6.66666666");

    // In hexadecimal mode the interim texts stay decimal and the integral
    // does not fail on them.
    procedureHost.Interim.clear();
    SetBase(1);
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,sqrt(X))")), 2.0 / 3, 1E-9);
    ASSERT_FALSE(procedureHost.Interim.empty());
    for (const std::string &text : procedureHost.Interim)
        EXPECT_NE(text.find('.'), std::string::npos) << text;
}

TEST_F(ProceduresTest, IntegrationPrecisionDecidesThePasses)
{
    procedureHost.Precision = 3;
    const long double coarse = Evaluate("integral(0,3,exp(X)*sin(5*X))");
    const std::size_t coarsePasses = procedureHost.Interim.size();
    const int64_t coarseCount = EngineState.SubdivisionCount;
    procedureHost.Interim.clear();
    procedureHost.Precision = 15;
    const long double fine = Evaluate("integral(0,3,exp(X)*sin(5*X))");
    EXPECT_GT(procedureHost.Interim.size(), coarsePasses);
    EXPECT_GT(EngineState.SubdivisionCount, coarseCount);
    const long double e3 = std::exp(3.0L);
    const long double exact = (e3 * (std::sin(15.0L) - 5 * std::cos(15.0L)) + 5) / 26;
    EXPECT_LT(std::fabs(fine - exact), 1E-14L * std::fabs(exact));
    EXPECT_LT(std::fabs(coarse - exact), 1E-2L * std::fabs(exact));
}

TEST_F(ProceduresTest, IntervalArgumentErrors)
{
    ExpectError("integral(,1,X)", 0, 10, 1);
    ExpectError("integral(0)", 0, 11, 1);
    ExpectError("integral(0,1)", 0, 13, 1);
    ExpectError("integral(0", 0, 10, 1);
    ExpectError("integral(0,1,X", 18, 14, 1);
    ExpectError("integral(0,1,X,2)", 0, 15, 1);
    // Errors inside an interval argument point into the whole text.
    ExpectError("integral(0,1/0,X)", 13, 14, 1);
    ExpectError("1+min(0,sqrt(-1),X)", 10, 9, 8);
    ExpectError("solve(0,abc,X)", 0, 9, 3);
}

TEST_F(ProceduresTest, SolveFindsRoots)
{
    SetSlot('X', 7);
    EXPECT_NEAR(static_cast<double>(Evaluate("solve(0,2,X^2-2)")), std::sqrt(2.0), 1E-15);
    EXPECT_EQ(Slot('L').Value, 0);
    EXPECT_EQ(Slot('U').Value, 2);
    // The upper end is a root.
    EXPECT_EQ(Evaluate("solve(0,1,X-1)"), 1);
    EXPECT_EQ(Evaluate("solve(1,2,X-1)"), 1);
    // No sign change at the ends: the minimum search finds one.
    EXPECT_NEAR(static_cast<double>(std::fabs(Evaluate("solve(-1,1,X^2-0.25)"))), 0.5, 1E-12);
    // Both ends negative: bisection starts at the maximum, -1.
    EXPECT_NEAR(static_cast<double>(Evaluate("solve(-3,0,-(X+1)^2+0.01)")), -0.9, 1E-12);
    EXPECT_NEAR(static_cast<double>(Evaluate("solve(0,3,cos(X))")), M_PI / 2, 1E-14);
    // X is the user's again afterwards, whichever way solve ended.
    EXPECT_EQ(Slot('X').Value, 7);
}

TEST_F(ProceduresTest, SolveErrors)
{
    // Low above Up: the interval arguments are marked.
    ExpectError("solve(2,0,X-1)", 21, 7, 4);
    // No sign change and no root between.
    ExpectError("solve(0,1,X^2+1)", 21, 7, 4);
    ExpectError("solve(0,1,-X^2-1)", 21, 7, 4);
    // A jump through 0: bisection ends where the interval cannot shrink.
    ExpectError("solve(-1,2,trunc(X*2)-0.5)", 12, 12, 14);
    // Errors of f(X) keep their own code.
    ExpectError("solve(0,1,ln(X))", 10, 11, 5);
}

TEST_F(ProceduresTest, MinimumAndMaximum)
{
    SetSlot('X', 7);
    EXPECT_LT(std::fabs(Evaluate("min(0,3,(X-1)^2)")), 1E-12L);
    EXPECT_NEAR(static_cast<double>(EngineState.ExtremumX), 1.0, 1E-6);
    EXPECT_EQ(Slot('L').Value, 0);
    EXPECT_EQ(Slot('U').Value, 3);
    EXPECT_EQ(Slot('X').Value, 7);
    EXPECT_NEAR(static_cast<double>(Evaluate("max(0,pi,sin(X))")), 1.0, 1E-10);
    EXPECT_NEAR(static_cast<double>(EngineState.ExtremumX), M_PI / 2, 1E-4);
    // The best of several turning points, and an end point.
    EXPECT_NEAR(static_cast<double>(Evaluate("max(0,10,sin(X)*X)")), 7.9167273, 1E-6);
    EXPECT_EQ(Evaluate("min(0,2,X)"), 0);
    EXPECT_EQ(EngineState.ExtremumX, 0);
    EXPECT_EQ(Evaluate("max(0,2,X)"), 2);
    EXPECT_EQ(Evaluate("3*min(1,1,X)"), 3);
    EXPECT_EQ(Slot('X').Value, 7);
}

TEST_F(ProceduresTest, RepeatedSearchDoublesItsSubdivisions)
{
    const std::string text = "min(0,3,(X-1)^2)";
    const int64_t expected[] = {1, 2, 4, 8};
    for (int64_t n : expected) {
        Evaluate(text);
        EXPECT_EQ(EngineState.SubdivisionCount, n);
    }
    // Another interval or text starts again.
    Evaluate("min(0,2,(X-1)^2)");
    EXPECT_EQ(EngineState.SubdivisionCount, 1);
    Evaluate("min(0,2,(X-1)^2)");
    EXPECT_EQ(EngineState.SubdivisionCount, 2);
    // The plot tabulations forget the search after every point.
    ClearRememberedExpression();
    Evaluate("min(0,2,(X-1)^2)");
    EXPECT_EQ(EngineState.SubdivisionCount, 1);
    // The count stops growing at its limit.
    EngineState.SubdivisionCount = MaxSubdivisionCount;
    EXPECT_LT(std::fabs(Evaluate("min(0,2,(X-1)^2)")), 1E-12L);
    EXPECT_EQ(EngineState.SubdivisionCount, MaxSubdivisionCount);
}

TEST_F(ProceduresTest, AnErrorInOneSubintervalEndsTheSearch)
{
    // The first subinterval fails; the second would succeed.
    ExpectError("min(-1,1,sqrt(X))", 10, 10, 7);
    ExpectError("min(-1,1,sqrt(X))", 10, 10, 7);
    EXPECT_EQ(EngineState.SubdivisionCount, 2);
    ExpectError("max(0,1,1/X)", 13, 11, 2);
}

TEST_F(ProceduresTest, StopButtonDuringProcedures)
{
    // No: the integral goes on and the question comes back; then Yes.
    procedureHost.BreakAtPump = 2;
    procedureHost.NoAnswers = 1;
    ExpectError("integral(0,1,exp(X))", 22, 20, 1);
    EXPECT_EQ(procedureHost.BreakQuestions, 2);
    EXPECT_EQ(procedureHost.Pumps, 3);

    // Only No: the integral ends normally.
    procedureHost.Pumps = 0;
    procedureHost.BreakQuestions = 0;
    procedureHost.NoAnswers = 1000000;
    EXPECT_NEAR(static_cast<double>(Evaluate("integral(0,1,exp(X))")), std::exp(1.0) - 1, 1E-12);
    EXPECT_GT(procedureHost.BreakQuestions, 1);

    for (const char *text : {"solve(0,2,X^2-2)", "min(0,3,(X-1)^2)", "max(0,pi,sin(X))"}) {
        procedureHost.Pumps = 0;
        procedureHost.NoAnswers = 0;
        procedureHost.BreakAtPump = 1;
        Outcome o = Calc(text);
        EXPECT_TRUE(o.Failed) << text;
        EXPECT_EQ(o.Code, 22) << text;
    }
}

TEST_F(ProceduresTest, ListProcedures)
{
    EXPECT_EQ(Evaluate("mean(1,2,3)"), 2);
    EXPECT_EQ(Evaluate("std(1,2,3)"), 1);
    EXPECT_EQ(Evaluate("sum(1,2,3)"), 6);
    EXPECT_EQ(Evaluate("poly(2,1,0,3)"), 13);
    EXPECT_EQ(Evaluate("stat(1,2,3)"), 2);
    EXPECT_EQ(Evaluate("-sum(1,sum(2,3))*2"), -12);
    EXPECT_EQ(Evaluate("mean(4)"), 4);
    EXPECT_EQ(Evaluate("sum((1+2)*3,sin(0))"), 9);
    // Equal values: no negative radicand or variance from rounding.
    EXPECT_EQ(Evaluate("std(1.1,1.1,1.1)"), 0);
    EXPECT_GE(Evaluate("stat(1.1,1.1,1.1)"), 0);
    EXPECT_EQ(EngineState.LastStd, 0);
    // poly and stat keep 8-byte values.
    EXPECT_EQ(Evaluate("poly(1,0.1)"), static_cast<long double>(0.1));
}

TEST_F(ProceduresTest, ListsOfAnyLength)
{
    std::string poly = "poly(1";
    std::string stat = "stat(0";
    for (int i = 1; i < 1500; ++i) {
        poly += ",1";
        stat += i % 2 ? ",1" : ",0";
    }
    poly += ",1";
    EXPECT_EQ(Evaluate(poly + ")"), 1500);
    EXPECT_EQ(Evaluate(stat + ")"), 375);
}

TEST_F(ProceduresTest, ListErrors)
{
    // One value has no standard deviation.
    EngineState.LastResult = 5;
    ExpectError("2+std(5)", 8, 3, 6);
    EXPECT_EQ(EngineState.LastResult, 0);
    ExpectError("poly(2)", 0, 7, 1);
    ExpectError("sum(1,,2)", 0, 7, 1);
    ExpectError("mean(1,2/0)", 13, 10, 2);
    ExpectError("sum(1,2", 18, 7, 1);
    ExpectError("sum(1E4932,1E4932)", 11, 1, 18);
}

TEST_F(ProceduresTest, ListsRestoreTheArgumentDepth)
{
    Evaluate("sum(1,2)");
    EXPECT_EQ(EngineState.CalcSettings.ArgumentDepth, 0);
    // At depth 0 the "," inside the group is the error.
    Outcome o = Calc("sum(1,2)+(1,2)");
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Position, 12);
}

TEST_F(ProceduresTest, CancelledQuestionEndsTheList)
{
    SetSlot('V', UndefinedValue);
    SetSlot('W', UndefinedValue);
    Outcome o = Calc("sum(V,W)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 22);
    EXPECT_EQ(procedureHost.AskedSlots, std::vector<int>{4});
}

} // namespace
