// One point of a plot tabulation: values and errors of real and complex
// texts at X (and Y), what a point clears before and forgets after, and what
// it leaves to the run.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/NlxPoint.h"

namespace {

class PointEvaluationTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        bool created = false;
        EngineState.UserVariables.Set("abc", 2.5L, created);
    }
};

constexpr long double Infinity = std::numeric_limits<long double>::infinity();
// Y as it stands before a point that gives only X.
constexpr long double EarlierY = 0.75L;
constexpr int Succeeds = -1;

struct PointCase {
    const char *Text;
    bool Complex;
    long double X;
    bool Grid; // Y given
    long double Y;
    long double Value; // when it succeeds
    int Code;          // Succeeds, or the error code
    int Position;
    int Length;
};

const std::vector<PointCase> &PointCases()
{
    static const std::vector<PointCase> cases = {
        {"X^2", false, 3, false, 0, 9, Succeeds, 0, 0},
        {"X*Y-abc", false, 2, true, -1.5L, -5.5L, Succeeds, 0, 0},
        // The divisor is marked.
        {"1/(X-1)", false, 1, false, 0, 0, CalcErrorCode::DivisionByZero, 3, 5},
        {"sqrt(X)", false, -4, false, 0, 0, CalcErrorCode::ArgumentNegative, 1, 7},
        {"sin(X", false, 1, false, 0, 0, CalcErrorCode::MissingClosing, 5, 1},
        {"", false, 1, true, 2, 0, Succeeds, 0, 0},
        // A value that is not finite never becomes a point.
        {"X", false, Infinity, false, 0, 0, CalcErrorCode::Overflow, 1, 1},
        {"Y", false, 0, true, -Infinity, 0, CalcErrorCode::Overflow, 1, 1},
        // Complex mode: the real part.
        {"abs(comp(X,Y))", true, 3, true, 4, 5, Succeeds, 0, 0},
        {"comp(X,Y)*comp(0,1)", true, 3, true, 4, -4, Succeeds, 0, 0},
        {"comp(X,1)", true, -2, false, 0, -2, Succeeds, 0, 0},
        // Positions in the complex text, also from inside a literal.
        {"comp(X,Y)/comp(0,0)", true, 1, true, 1, 0, CalcErrorCode::DivisionByZero, 11, 9},
        {"comp(1,1/X)", true, 0, false, 0, 0, CalcErrorCode::DivisionByZero, 10, 1},
        {"ln(comp(X,Y))", true, 0, true, 0, 0, CalcErrorCode::FunctionSingularity, 1, 13},
        {"2*comp(X,Y)", true, 1, true, 1, 0, CalcErrorCode::SyntaxError, 1, 1},
    };
    return cases;
}

TEST_F(PointEvaluationTest, ValueOrErrorAtThePointAndTheStateLeftBehind)
{
    for (const PointCase &c : PointCases()) {
        SCOPED_TRACE(std::string(c.Complex ? "complex " : "real ") + c.Text);
        const std::string text = c.Text;
        SetSlot('Y', EarlierY);
        EngineState.LastResult = 7;
        const TPointValue point = c.Grid ? EvaluateAtPoint(text, c.Complex, c.X, c.Y)
                                         : EvaluateAtPoint(text, c.Complex, c.X);
        const TCalcErrorState &e = EngineState.CalcErrorState;
        EXPECT_EQ(Slot('X').Value, c.X);
        EXPECT_EQ(Slot('Y').Value, c.Grid ? c.Y : EarlierY);
        EXPECT_EQ(point.Failed, c.Code != Succeeds);
        EXPECT_EQ(e.ErrorFlag, point.Failed);
        if (c.Code == Succeeds) {
            EXPECT_NEAR(point.Value, c.Value, 1e-15L);
            // "?" is the window's to store.
            EXPECT_EQ(EngineState.LastResult, 7);
        } else {
            EXPECT_EQ(point.ErrorCode, c.Code);
            EXPECT_EQ(point.ErrorPosition, c.Position);
            EXPECT_EQ(point.ErrorLength, c.Length);
            EXPECT_EQ(e.ErrorCode, c.Code);
            EXPECT_EQ(e.ErrorPosition, c.Position);
            EXPECT_EQ(e.ErrorLength, c.Length);
        }
        EXPECT_EQ(EngineState.CalcSettings.ArgumentDepth, 0);
        EXPECT_EQ(c.Complex ? EngineState.ComplexExpressionText : EngineState.ExpressionText, text);
    }
}

TEST_F(PointEvaluationTest, APointInheritsNoFailureNoReferencesAndNoProcedureMemory)
{
    // What a failed calculation before the run left.
    Calc("abc/0");
    ASSERT_TRUE(EngineState.CalcErrorState.ErrorFlag);
    ASSERT_EQ(KeptReferencedNames(), std::vector<std::string>{"abc"});

    TPointValue point = EvaluateAtPoint("comp(X,Y)", true, 1, 2);
    EXPECT_FALSE(point.Failed);
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(KeptReferencedNames(), (std::vector<std::string>{"X", "Y"}));

    // A dip too narrow for the first scan of min: a search repeated on the
    // same text looks closer and finds it, a point never does.
    const std::string dip = "2+min(0,1,-exp(-((X-0.3131)*1000)^2))";
    const long double first = EvaluateAtPoint(dip, false, 0.5L).Value;
    EXPECT_TRUE(EngineState.RememberedExpression.empty());
    EXPECT_EQ(EvaluateAtPoint(dip, false, 0.5L).Value, first); // the same computation, bit for bit
    Calc(dip);
    EXPECT_NE(Calc(dip).Value, first);
}

TEST_F(PointEvaluationTest, TheBreakFlagIsTheRunsAndAProcedureStillAsks)
{
    EngineState.CalcSettings.BreakFlag = true;
    TPointValue point = EvaluateAtPoint("X+1", false, 1);
    EXPECT_FALSE(point.Failed);
    EXPECT_TRUE(EngineState.CalcSettings.BreakFlag);

    point = EvaluateAtPoint("integral(0,1,X)", false, 0.5L);
    EXPECT_EQ(host.BreakQuestions, 1);
    EXPECT_TRUE(point.Failed);
    EXPECT_EQ(point.ErrorCode, CalcErrorCode::UserBreak);

    // Cleared once by the run's start, the next run's points go through.
    BeginCalculation();
    point = EvaluateAtPoint("integral(0,1,X)", false, 0.5L);
    EXPECT_FALSE(point.Failed);
    EXPECT_NEAR(point.Value, 0.5L, 1e-9L);
    EXPECT_EQ(host.BreakQuestions, 1);
}

} // namespace
