// Inputs that fuzzing found to break the engine's rules, kept as tests.

#include <string>

#include "EngineTestSupport.h"
#include "engine/CompMain.h"

namespace {

class FuzzRegressionTest : public EngineTest {
protected:
    void Define(const std::string &line)
    {
        ASSERT_TRUE(EngineState.UserFunctions.AddDefinition(line)) << line;
    }
    static void ExpectMarkInside(const Outcome &o, const std::string &text)
    {
        const int32_t length = static_cast<int32_t>(text.size());
        EXPECT_GE(o.Position, 1) << text;
        EXPECT_LE(o.Position + o.Length - 1, length + 1) << text;
    }
};

TEST_F(FuzzRegressionTest, ArgumentCutOffByTheEndMarksTheTextRead)
{
    Define("f(x)=x^2");
    for (const std::string text : {"f(1+2", "f(f(x)\x07"}) {
        Outcome o = Calc(text);
        EXPECT_EQ(o.Code, CalcErrorCode::MissingArgument) << text;
        EXPECT_EQ(o.Position, 3) << text;
        EXPECT_EQ(o.Length, static_cast<int32_t>(text.size()) - 2) << text;
    }
    // An empty last argument keeps its mark on the ")".
    Define("two(x,y)=x*y");
    Outcome o = Calc("two(1,)");
    EXPECT_EQ(o.Position, 7);
    EXPECT_EQ(o.Length, 1);
}

TEST_F(FuzzRegressionTest, FailureInALongBodyMarksInsideTheCall)
{
    Define("deep(x)=deep(x+1)");
    Outcome o = Calc("deep(1)");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
    ExpectMarkInside(o, "deep(1)");

    Define("f(x)=1+2+3+4+5+6+7+8+x/0");
    o = Calc("f(1)");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::DivisionByZero);
    EXPECT_EQ(o.Position, 4);
    EXPECT_EQ(o.Length, 1);
}

TEST_F(FuzzRegressionTest, ArgumentTextDoublingAtEveryLevelIsAStackOverflow)
{
    // Each level passes its argument on twice: the text would reach 2^80
    // characters before the depth limit.
    Define("two(x)=two(x+x)");
    Outcome o = Calc("two(1)");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
    EXPECT_EQ(EngineState.ExpressionText, "two(1)");
    EXPECT_EQ(EngineState.EvaluationDepth, 0);
}

TEST_F(FuzzRegressionTest, ArgumentUsedManyTimesStopsBeforeItsTextIsBuilt)
{
    // The first level's body is 600,000 characters long; the second would
    // hold 1000 copies of it, 600 MB built in a single step.
    std::string body = "x";
    for (int i = 1; i < 1000; ++i)
        body += "+x";
    Define("many(x)=many(" + body + ")");
    std::string argument = "1";
    for (int i = 1; i < 300; ++i)
        argument += "+1";
    Outcome o = Calc("many(" + argument + ")");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
}

// "+0" terms of exactly `length` characters (at least 3).
std::string ZeroTerms(std::size_t length)
{
    std::string terms;
    if (length % 2 != 0) {
        terms = "+00";
        length -= 3;
    }
    for (; length > 0; length -= 2)
        terms += "+0";
    return terms;
}

TEST_F(FuzzRegressionTest, BodiesInEvaluationAtOnceAreBoundedTogether)
{
    // Three nested bodies, none of them near the bound alone, that fill it
    // to the character when the argument is "1".
    const std::size_t third = MaxUserFunctionBodiesLength / 3;
    Define("a(x)=b(x)" + ZeroTerms(third - 4));
    Define("b(x)=c(x)" + ZeroTerms(third - 4));
    Define("c(x)=x" + ZeroTerms(MaxUserFunctionBodiesLength - 2 * third - 1));
    EXPECT_EQ(Evaluate("a(1)"), 1);
    // "10" makes each body one character longer.
    Outcome o = Calc("a(10)");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
    ExpectMarkInside(o, "a(10)");
    EXPECT_EQ(EngineState.UserFunctions.BodiesInEvaluation(), 0u);
    EXPECT_EQ(Evaluate("b(10)"), 10);
    EXPECT_EQ(Evaluate("c(10)"), 10);
}

TEST_F(FuzzRegressionTest, BodiesGrowingAtEveryLevelStopWithinTheBound)
{
    // The first argument grows by 100 characters at every level and the
    // second by the whole first: the bodies grow with the square of the
    // depth. Each body stays under the bound for some 100 levels, about
    // 30 MB of bodies in all; the bodies of the calls under way together
    // reach it after some 30 levels and about 1 MiB. The window runs at
    // every MiB of bodies built, so it counts the work.
    Define("grow(x,y)=grow(x+" + std::string(100, '1') + ",y+x)+0*(y)");
    Outcome o = Calc("grow(1,1)");
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
    EXPECT_LE(host.Pumps, 1);
    EXPECT_EQ(EngineState.UserFunctions.BodiesInEvaluation(), 0u);
}

TEST_F(FuzzRegressionTest, LongBodiesLetTheWindowRunSooner)
{
    // A chain that doubles its calls at each level, every call with an
    // argument of 16,001 characters: 255 calls, 127 bodies holding it twice
    // and 128 once, over 6 MB of bodies. The window runs once for every MiB
    // of them, not only at every 1024th call however long the bodies are.
    for (int i = 1; i < 8; ++i) {
        const std::string next = "e" + std::to_string(i + 1) + "(x)";
        Define("e" + std::to_string(i) + "(x)=" + next + "+" + next);
    }
    Define("e8(x)=x");
    const std::string argument = "1." + std::string(15999, '0');
    const std::size_t leastBodies = (2 * 127 + 128) * argument.size();
    EXPECT_EQ(Evaluate("e1(" + argument + ")"), 128);
    EXPECT_GE(static_cast<std::size_t>(host.Pumps),
              leastBodies / (UserFunctionCallsPerPump * UserFunctionBodyCharactersPerCall));
}

TEST_F(FuzzRegressionTest, ExponentialChainOfCallsCanBeStopped)
{
    // 2^39 calls without a loop: the stop button still works.
    for (int i = 1; i < 40; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + "(x)";
        Define("f" + std::to_string(i) + "(x)=" + next + "+" + next);
    }
    Define("f40(x)=x");
    host.BreakAtPump = 1;
    Outcome o = Calc("f1(1)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::UserBreak);
    EXPECT_EQ(host.Pumps, 1);
    EXPECT_EQ(host.BreakQuestions, 1);
}

// A cancelled set-variable dialog used to record code 22 with the length of an
// earlier error and no position of its own; inside comp(...) the part's offset
// then marked text past the end. The letter asked for is marked now.
TEST_F(FuzzRegressionTest, CancelledDialogMarksTheVariableInsideALiteral)
{
    EXPECT_EQ(Calc("abcdefghij").Length, 10);
    EngineState.CalcErrorState.ErrorFlag = false;
    EngineState.CalcSettings.ArgumentDepth = 0;
    bool failed = false;
    int32_t position = 0;
    int32_t length = 0;
    TComplexNumber value;
    const std::string text = "comp(n,1)";
    EvaluateComplexExpression(text, failed, position, value, length);
    EXPECT_TRUE(failed);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, CalcErrorCode::UserBreak);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(length, 1);
}

TEST_F(FuzzRegressionTest, CancelledDialogMarksTheVariableAskedFor)
{
    EXPECT_EQ(Calc("abcdefghij").Length, 10);
    const Outcome o = Calc("2+X*3");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, CalcErrorCode::UserBreak);
    EXPECT_EQ(o.Position, 3);
    EXPECT_EQ(o.Length, 1);
}

} // namespace
