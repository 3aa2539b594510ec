/*
 * Tests the engine's counted loop "forJtoKstepMdo(...)", the break question it and CheckUserBreak
 * put to the test host, the text for each error code and the reset of the engine's state. Each
 * TEST_F starts from the state that EngineTest prepares; the loop's start, end and step live in
 * the slots J, K and M, and the host records every pump, break question and slot it was asked for.
 */
#include <string>

#include "EngineTestSupport.h"

namespace {

class LoopTest : public EngineTest {
protected:
    // Puts start, end and step into the slots the loop text names, so each test states its bounds
    // in one call.
    void SetLoop(long double j, long double k, long double m)
    {
        SetSlot('J', j);
        SetSlot('K', k);
        SetSlot('M', m);
    }
};

TEST_F(LoopTest, BodyAccumulatesThroughLastResult)
{
    SetLoop(1, 3, 1);
    EngineState.LastResult = 0;
    // With the last result at 0, the passes for J = 1, 2, 3 give 1, 3 and 6; J is back at its
    // start afterwards, and the host is pumped once per pass.
    Outcome o = Calc("forJtoKstepMdo(?+J)");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 6);
    EXPECT_EQ(Slot('J').Value, 1);
    EXPECT_EQ(EngineState.LastResult, 6);
    EXPECT_EQ(host.Pumps, 3);
}

TEST_F(LoopTest, BodyRunsAtLeastOnceAndTheLoopIsAnOperand)
{
    SetLoop(5, 1, 1);
    EngineState.LastResult = 10;
    // Start 5 is past end 1, yet the body still runs once: 10 + 5 = 15, and 2*15 + 1 = 31.
    EXPECT_EQ(Calc("2*forJtoKstepMdo(?+J)+1").Value, 31);
    EXPECT_EQ(Calc("-forJtoKstepMdo(J)").Value, -5);
}

TEST_F(LoopTest, UndefinedBoundsAreAskedInOrder)
{
    SetSlot('J', 1);
    host.AnswerOk[8] = true;
    host.AnswerText[8] = "2";
    host.AnswerOk[9] = true;
    host.AnswerText[9] = "1";
    // Only J is set, so the host is asked for slots 8 and then 9; the answers 2 and 1 make the
    // loop run J = 1, 2, and the value is the last pass's, 2.
    Outcome o = Calc("forJtoKstepMdo(J)");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 2);
    EXPECT_EQ(host.AskedSlots, (std::vector<int>{8, 9}));

    SetSlot('K', UndefinedValue);
    host.AnswerOk[8] = false;
    // Refusing the first answer fails with code 22, the user-break code.
    o = Calc("forJtoKstepMdo(J)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 22);
}

TEST_F(LoopTest, BreakQuestionThroughTheHost)
{
    // A step of 0 never reaches the end, so only the break question can stop this loop.
    SetLoop(1, 2, 0); // never ends by itself
    host.BreakAtPump = 3;
    host.NoAnswers = 1;
    Outcome o = Calc("forJtoKstepMdo(J)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 22);
    // No keeps the flag, so the next pass asks again.
    EXPECT_EQ(host.BreakQuestions, 2);
    // The flag comes at pump 3, the first answer is No, and pump 4 asks again and stops the loop.
    EXPECT_EQ(host.Pumps, 4);
}

TEST_F(LoopTest, CheckUserBreak)
{
    EXPECT_FALSE(CheckUserBreak());
    EngineState.CalcSettings.BreakFlag = true;
    host.NoAnswers = 1;
    // A No answer leaves no error, but the flag stays set, so the second call asks again and
    // records code 22.
    EXPECT_FALSE(CheckUserBreak());
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_TRUE(CheckUserBreak());
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, 22);
}

TEST_F(LoopTest, LoopMustBeClosed)
{
    SetLoop(1, 1, 1);
    Outcome o = Calc("forJtoKstepMdo(J");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 18);
    EXPECT_EQ(o.Position, 16);
    // Text after the closing ")" is a syntax error (code 0) at the character after it.
    o = Calc("forJtoKstepMdo(J)2");
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Position, 18);
    o = Calc("forJtoKstepMdo(1/0)");
    EXPECT_EQ(o.Code, 13);
}

TEST(ErrorTextTest, EveryCode)
{
    ResetEngineState();
    const char *texts[] = {
        "Syntax error", "Undefined", "Stack overflow", "Dummy string", "No possibility",
        "Undefined", "Extremum not found", "Scale Overflow", "Argument Error",
        "Average undefined", "Argument Negative", "Overflow", "Function singularity",
        "Division by zero", "Empty", "working...", "Too many \")\"", "Missing \"(\"",
        "Missing \")\"", "String stack saved", "\",\" expected", "Interval Error",
        "User break", "Change notation", "Argument out of range", "Missing \";\"",
        "Missing argument",
    };
    for (int code = 0; code <= 26; ++code)
        EXPECT_EQ(ErrorText(code), texts[code]) << code;
    EXPECT_EQ(ErrorText(28), "Underflow");
    EXPECT_EQ(ErrorText(99), "Undefined");
    EXPECT_EQ(ErrorText(-1), "Undefined");

    TCalcErrorState &e = EngineState.CalcErrorState;
    e.InnerErrorCode = 13;
    e.InnerErrorPosition = 4;
    EXPECT_EQ(ErrorText(27), "User Function Error \"Division by zero position: 4\" ");
    e.InnerErrorCode = 27;
    EXPECT_EQ(ErrorText(27), "User Function Error \"User Function Error position: 4\" ");
    e.InnerErrorCode = 24;
    // A ten-digit position would make the text too long, so it is cut to at most 80 characters.
    e.InnerErrorPosition = 2000000000;
    const std::string cut = ErrorText(27);
    EXPECT_LE(cut.size(), 80u);
    EXPECT_EQ(cut.substr(0, 42), "User Function Error \"Argument out of range");
    e.InnerErrorCode = 2;
    e.InnerErrorPosition = 1234567890;
    std::string shorter = ErrorText(27);
    EXPECT_EQ(shorter, "User Function Error \"Stack overflow position: 1234567890\" ");
}

TEST(EngineResetTest, ResetRestoresStartValues)
{
    TEngineState &s = EngineState;
    s.CalcSettings.Notation = 2;
    s.CalcSettings.QuadraturePrecision = 7;
    s.PredefinedVariables[3].Value = 5;
    s.LastResult = 3;
    s.ExtremumX = 1;
    bool created;
    s.UserVariables.Set("q", 1, created);
    s.UserFunctions.AddDefinition("f(x)=x");
    // All of the settings, variables and user definitions changed above must be back at their
    // start values.
    ResetEngineState();
    EXPECT_EQ(s.CalcSettings.Notation, 0);
    EXPECT_EQ(s.CalcSettings.QuadraturePrecision, 9);
    EXPECT_EQ(s.CalcSettings.ValueDigits, 18);
    EXPECT_TRUE(s.CalcSettings.DigitSet['$']);
    EXPECT_TRUE(s.CalcSettings.DigitSet['.']);
    EXPECT_FALSE(s.CalcSettings.DigitSet['A']);
    EXPECT_EQ(s.PredefinedVariables[3].Value, UndefinedValue);
    EXPECT_EQ(s.LastResult, 0);
    EXPECT_EQ(s.ExtremumX, 0);
    EXPECT_EQ(s.UserVariables.Count(), 0u);
    EXPECT_EQ(s.UserFunctions.Count(), 0u);
}

} // namespace
