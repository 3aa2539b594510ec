/*
 * Tests user variables, which are made by assignment, named case-sensitively and given IDs from
 * 1000, and the predefined letter slots. It also covers how undefined slots are computed or asked
 * for through the host, how reads are recorded for the result line, and how FormatResult reports
 * failures. Each test runs texts through Calc or Evaluate on the shared EngineState, then checks
 * its lists, the host's notices and the error code, position and length. Two tests run once
 * interpreted and once with NlxCompiled enabled; one samples the heap through glibc's mallinfo2.
 */
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "engine/NlxCompiled.h"

namespace {

class VariablesTest : public EngineTest {};

TEST_F(VariablesTest, UserVariableAssignmentAndRead)
{
    // The parentheses close the assignment, so 3 is both stored and used: 3*a gives 9.
    Outcome o = Calc("(a=3)*a");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 9);
    ASSERT_EQ(EngineState.UserVariables.Count(), 1u);
    EXPECT_EQ(EngineState.UserVariables[0].Name, "a");
    EXPECT_EQ(EngineState.UserVariables[0].ID, 1000);
    EXPECT_EQ(EngineState.UserVariables[0].Value, 3);
    ASSERT_EQ(host.Notices.size(), 1u);
    EXPECT_TRUE(host.Notices[0].Created);
    EXPECT_TRUE(host.Notices[0].Show);
    EXPECT_EQ(host.Notices[0].ID, 1000);

    // Changing keeps the ID; names are case-sensitive.
    EXPECT_EQ(Calc("(a=5)+1").Value, 6);
    EXPECT_EQ(EngineState.UserVariables.Count(), 1u);
    // Created is false this time because a is changed in place.
    EXPECT_FALSE(host.Notices.back().Created);
    EXPECT_TRUE(Calc("A").Failed);
    EXPECT_NEAR(static_cast<double>(Calc("sin(b=2)").Value), std::sin(2.0), 1E-15);
    EXPECT_EQ(EngineState.UserVariables.FindByName("b")->Value, 2);
}

TEST_F(VariablesTest, FailedAssignmentStoresNothing)
{
    Outcome o = Calc("(a=1/0)+1");
    EXPECT_EQ(o.Code, 13);
    // The error points at the divisor, position 6 of "(a=1/0)+1" with length 1, and since the
    // assignment failed, a is never created.
    EXPECT_EQ(o.Position, 6);
    EXPECT_EQ(o.Length, 1);
    EXPECT_EQ(EngineState.UserVariables.Count(), 0u);
}

TEST_F(VariablesTest, AssignmentWithoutClosingParenthesisStoresAndFails)
{
    // Without parentheses the value is still stored, but the whole text fails with code 0 at
    // position 1, length 2.
    Outcome o = Calc("a=3");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Position, 1);
    EXPECT_EQ(o.Length, 2);
    ASSERT_NE(EngineState.UserVariables.FindByName("a"), nullptr);
    EXPECT_EQ(EngineState.UserVariables.FindByName("a")->Value, 3);
}

TEST_F(VariablesTest, LongNamesAreFoundByTheirFirstTwentyCharacters)
{
    const std::string longName = "abcdefghijklmnopqrstuvwxyz";
    SetUserVariable(longName, false, 4);
    // Only the first 20 characters are kept as the name, yet the full 26-letter name in a text
    // still finds the variable.
    EXPECT_EQ(EngineState.UserVariables[0].Name, longName.substr(0, 20));
    Outcome o = Calc(longName + "+1");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 5);
    o = Calc(longName);
    EXPECT_EQ(o.Value, 4);
}

TEST_F(VariablesTest, IdsStayUniqueAfterDeletion)
{
    TUserVariables &list = EngineState.UserVariables;
    bool created = false;
    list.Set("a", 1, created);
    list.Set("b", 2, created);
    list.Set("c", 3, created);
    // Index 0 holds the newest variable, c, with ID 1002.
    EXPECT_EQ(list[0].ID, 1002);
    ASSERT_TRUE(list.RemoveByID(1000));
    // 1000 + count = 1002 is taken: the highest ID + 1.
    EXPECT_EQ(list.Set("d", 4, created).ID, 1003);
    EXPECT_TRUE(created);
    EXPECT_EQ(list.FindByID(1001)->Name, "b");
    ASSERT_TRUE(list.RemoveByID(1003));
    ASSERT_TRUE(list.RemoveByID(1002));
    // With 1003 and 1002 removed the highest left is 1001, so g gets 1002.
    EXPECT_EQ(list.Set("g", 5, created).ID, 1002);
    // b*10+g = 2*10+5 = 25.
    EXPECT_EQ(Calc("b*10+g").Value, 25);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

// 40,000 variables registered as a *.USR file loads them: each look-up by
// name compares a bounded number of names, the list stays newest first
// with the IDs of their order, and the look-up keeps its rules.
TEST_F(VariablesTest, ManyVariablesAreRegisteredInLinearTime)
{
    const TUserVariables &list = EngineState.UserVariables;
    constexpr int Count = 40000;
    for (int i = 0; i < Count; ++i)
        SetUserVariable("v" + std::to_string(i), false, i);
    // At most two name comparisons per insert on average, so registering does not scan the whole
    // list for each name.
    EXPECT_LE(list.NamesCompared(), 2u * Count);
    ASSERT_EQ(list.Count(), static_cast<std::size_t>(Count));
    EXPECT_EQ(list[0].Name, "v39999");
    // The last one added sits at index 0 with ID 1000+39999.
    EXPECT_EQ(list[0].ID, 1000 + Count - 1);
    EXPECT_EQ(list[Count - 1].Name, "v0");
    EXPECT_EQ(list.FindByName("v123")->ID, 1123);
    // Indexes count from the newest: v123 lies at 39999-123 = 39876.
    EXPECT_EQ(list.IndexOfID(1123), static_cast<std::size_t>(Count - 1 - 123));
    EXPECT_EQ(Evaluate("v0+v39999*2+v20000"), 39999 * 2 + 20000);
    // Case counts; a known name changes its variable in place.
    ExpectError("V5+1", CalcErrorCode::SyntaxError, 1);
    EXPECT_EQ(Evaluate("(v5=7)+v5"), 14);
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(Count));
    EXPECT_EQ(list[Count - 1 - 5].Value, 7);
    // After a deletion every other variable keeps its value, and a new one
    // takes the next free ID.
    EngineState.UserVariables.RemoveAt(Count - 1 - 100);
    EXPECT_EQ(list.FindByName("v100"), nullptr);
    EXPECT_EQ(Evaluate("v99+v101+v39999"), 99 + 101 + 39999);
    // The highest ID is still 40999 after v100 is removed, so w gets 41000 and ID 1100 is not
    // reused.
    EXPECT_EQ(SetUserVariable("w", false, 1), 1000 + Count);
    EXPECT_EQ(list.FindByID(1000 + Count)->Name, "w");
    EXPECT_EQ(list.FindByID(1100), nullptr);
    // The margin of 100 covers the look-ups made after the bulk load.
    EXPECT_LE(list.NamesCompared(), 2u * Count + 100);
}

TEST_F(VariablesTest, PredefinedVariableReadAndAssign)
{
    SetSlot('X', 2);
    EXPECT_EQ(Calc("X*3").Value, 6);
    // Slot names are read in either case, unlike the user variable A above.
    EXPECT_EQ(Calc("x*3").Value, 6);
    EXPECT_EQ(Calc("-X").Value, -2);

    Outcome o = Calc("(X=2)*X");
    EXPECT_EQ(o.Value, 4);
    // Assigning a slot stores the expression text as well as the value, so (y=1+2) keeps "1+2".
    EXPECT_EQ(Slot('X').Expression, "2");
    EXPECT_EQ(Calc("(y=1+2)").Value, 3);
    EXPECT_EQ(Slot('Y').Expression, "1+2");
    EXPECT_EQ(Slot('Y').Value, 3);

    o = Calc("X=2");
    // Unparenthesised, a slot assignment fails with code 17 at position 2, and an unclosed "(X=2"
    // gives 21.
    EXPECT_EQ(o.Code, 17);
    EXPECT_EQ(o.Position, 2);
    o = Calc("(X=2");
    EXPECT_EQ(o.Code, 21);
}

TEST_F(VariablesTest, FailedPredefinedAssignmentLeavesTheSlot)
{
    SetSlot('X', 7, "7");
    Outcome o = Calc("(X=1/0)");
    EXPECT_EQ(o.Code, 13);
    // The failure leaves both the old value 7 and the expression "7" in place.
    EXPECT_EQ(Slot('X').Value, 7);
    EXPECT_EQ(Slot('X').Expression, "7");
    // The assignment sees the variable's old value.
    EXPECT_EQ(Calc("(X=X+1)").Value, 8);
}

TEST_F(VariablesTest, DelimiterAfterAVariableIsReadAgain)
{
    SetSlot('X', 2);
    Outcome o = Calc("X+");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 0);
    // The error at position 2 is past the +, where the operand is missing.
    EXPECT_EQ(o.Position, 2);
    o = Calc("(X)");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 2);
    // The squaring character after X applies to X's value, so 2 squared gives 4.
    EXPECT_EQ(Calc("X" + Sq()).Value, 4);
    EXPECT_EQ(Calc("X^3").Value, 8);
}

TEST_F(VariablesTest, UndefinedVariableIsEvaluatedThroughTheHost)
{
    SetSlot('Y', UndefinedValue, "1+1");
    Outcome o = Calc("Y*5");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 10);
    ASSERT_EQ(host.EvaluatedSlots.size(), 1u);
    // The host evaluates Y's expression once, the value 2 is kept in the slot, and the outer
    // expression text is restored afterwards.
    EXPECT_EQ(host.EvaluatedSlots[0], 2);
    EXPECT_EQ(Slot('Y').Value, 2);
    EXPECT_EQ(EngineState.ExpressionText, "Y*5");

    // Variables defined through each other are computed on the way.
    SetSlot('Z', UndefinedValue, "Y+W");
    SetSlot('Y', UndefinedValue, "3");
    SetSlot('W', UndefinedValue, "Y*2");
    // Y is 3 and W = Y*2 = 6, so Z = Y+W gives 9, with each undefined slot computed as it is read.
    EXPECT_EQ(Calc("Z").Value, 9);
}

TEST_F(VariablesTest, VariableWithoutExpressionIsAskedFor)
{
    // Stands for a dialog answered OK with 5*2 for slot 6, which the AskedSlots check below shows
    // is I, so 1+I = 11.
    host.AnswerOk[6] = true;
    host.AnswerText[6] = "5*2";
    Outcome o = Calc("1+I");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 11);
    ASSERT_EQ(host.AskedSlots.size(), 1u);
    EXPECT_EQ(host.AskedSlots[0], 6);
    // The dialog opens with an empty expression and "undefined" as its value.
    EXPECT_EQ(host.LastExpressionEdit, "");
    EXPECT_EQ(host.LastValueEdit, "undefined");
    EXPECT_EQ(Slot('I').Expression, "5*2");
    EXPECT_EQ(EngineState.ExpressionText, "1+I");

    o = Calc("2*N");
    EXPECT_TRUE(o.Failed);
    // N's slot has no answer set, and the calculation fails with code 22.
    EXPECT_EQ(o.Code, 22);
}

TEST_F(VariablesTest, FailingVariableExpressionIsUndefined)
{
    SetSlot('V', UndefinedValue, "1/0");
    Outcome o = Calc("2+V");
    EXPECT_TRUE(o.Failed);
    // The slot's failing expression is reported as code 1 at V's own place, position 3, length 1.
    EXPECT_EQ(o.Code, 1);
    EXPECT_EQ(o.Position, 3);
    EXPECT_EQ(o.Length, 1);
}

TEST_F(VariablesTest, VariableExpressionStandsAloneInsideAnArgumentList)
{
    // Inside sin( the argument depth would let "(1,2)" pass as a group.
    SetSlot('X', UndefinedValue, "(1,2)");
    Outcome o = Calc("sin(X)");
    EXPECT_EQ(o.Code, 1);
    // Position 5 of "sin(X)" is the X itself.
    EXPECT_EQ(o.Position, 5);
}

TEST_F(VariablesTest, SelfReferenceIsStackOverflow)
{
    SetSlot('X', UndefinedValue, "X+1");
    Outcome o = Calc("X*2");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 2);
    // The depth counter is back to 0 after the overflow.
    EXPECT_EQ(EngineState.EvaluationDepth, 0);

    SetSlot('X', UndefinedValue, "Y");
    SetSlot('Y', UndefinedValue, "X");
    // A loop through two slots, X to Y to X, overflows in the same way.
    o = Calc("1+X");
    EXPECT_EQ(o.Code, 2);
    EXPECT_EQ(ErrorText(o.Code), "Stack overflow");
}

TEST_F(VariablesTest, ReferencedListsPairNamesWithValues)
{
    SetSlot('X', 2);
    Outcome o = Calc("(a=3)*a+X");
    EXPECT_EQ(o.Value, 11);
    const std::vector<std::string> names = {"a", "a", "X"};
    // Reads are recorded in order, so a is listed for both its assignment and its read, followed
    // by X.
    EXPECT_EQ(KeptReferencedNames(), names);
    const TReferencedVariables &referenced = EngineState.ReferencedVariables;
    EXPECT_EQ(referenced.Count(), 3u);
    EXPECT_EQ(referenced.Value(0), 3);
    EXPECT_EQ(referenced.Value(2), 2);
    // Recorded values are formatted in the current notation, so 2 reads "2.0E+0".
    EXPECT_EQ(ReferencedValueText(2), "2.0E+0");

    // A failed read appends nothing; formatting on read never fails.
    Calc("(b=1/0)");
    // After the failed calculation the list is empty; none of the earlier three entries remain.
    EXPECT_EQ(EngineState.ReferencedVariables.Count(), 0u);
    SetBase(1);
    SetSlot('X', 5E9L);
    o = Calc("X");
    EXPECT_FALSE(o.Failed);
    // In base 1, 5E9 is formatted as "0.0" without setting the error flag, unlike FormatResult
    // below.
    EXPECT_EQ(ReferencedValueText(0), "0.0");
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
}

// The tape line lists the variables only while fewer than ten were
// recorded: the first ten are kept with their values, the rest counted.
TEST_F(VariablesTest, ReferencedListsKeepTheFirstTenAndCountTheRest)
{
    SetSlot('X', 2);
    SetUserVariable("abc", false, 5);
    std::string text = "abc";
    for (int i = 1; i < 12; ++i)
        text += "+X";
    for (bool compiled : {false, true}) {
        NlxCompiled::SetEnabled(compiled);
        // Three evaluations of the same text; the list then holds the 12 reads of one evaluation.
        for (int point = 0; point < 3; ++point)
            EXPECT_EQ(Evaluate(text), 27);
        const TReferencedVariables &referenced = EngineState.ReferencedVariables;
        EXPECT_EQ(referenced.Count(), 12u);
        std::vector<std::string> names(10, "X");
        names[0] = "abc";
        EXPECT_EQ(KeptReferencedNames(), names);
        EXPECT_EQ(ReferencedValueText(0), "5.0E+0");
        EXPECT_EQ(ReferencedValueText(9), "2.0E+0");
        // Entries past the tenth keep no text and are only counted.
        EXPECT_EQ(ReferencedValueText(10), "");
    }
    // Confirms that the compiled path ran in the second round.
    EXPECT_GT(NlxCompiled::CurrentStatistics().Runs, 0);
}

// An integral that does not converge doubles its work at every pass and
// reads X at every point; stopped after a long run, the engine holds no
// more memory than after a short one.
TEST_F(VariablesTest, LongIntegralKeepsItsMemoryFlat)
{
    class SamplingHost : public RecordingHost {
    public:
        int LastPump = 0;
        std::size_t FirstBytes = 0, MostBytes = 0;
        // Breaks the calculation at pump LastPump; FirstBytes is taken at pump 100 and MostBytes
        // tracks the peak, so their difference is the growth over the long run.
        void PumpMessages() override
        {
            RecordingHost::PumpMessages();
            const struct mallinfo2 heap = mallinfo2();
            // Heap in use: arena bytes in use plus bytes in mmapped blocks.
            const std::size_t bytes = heap.uordblks + heap.hblkhd;
            // The first passes set up what every later one reuses.
            if (Pumps == 100)
                FirstBytes = bytes;
            MostBytes = std::max(MostBytes, bytes);
            if (Pumps == LastPump)
                EngineState.CalcSettings.BreakFlag = true;
        }
    };
    for (bool compiled : {false, true}) {
        SamplingHost sampling;
        sampling.LastPump = 20000;
        SetEngineHost(&sampling);
        NlxCompiled::SetEnabled(compiled);
        const Outcome o = Calc("integral(0,1,ln(X))");
        // The test host is put back before the checks, because sampling goes out of scope at the
        // end of each round.
        SetEngineHost(&host);
        EXPECT_TRUE(o.Failed);
        EXPECT_EQ(o.Code, CalcErrorCode::UserBreak);
        // Ten reads of X at every pump; 48 bytes each were kept before.
        EXPECT_GE(EngineState.ReferencedVariables.Count(), 10u * 19000);
        // Over 190,000 recorded reads must fit within 16 KiB of growth.
        EXPECT_LT(sampling.MostBytes - sampling.FirstBytes, 16384u) << "compiled " << compiled;
    }
}

TEST_F(VariablesTest, FormatResultRecordsItsFailures)
{
    EngineState.ExpressionText = "12345";
    EngineState.CalcSettings.Notation = 3;
    EngineState.LastResult = 9;
    // Notation 3 gives hours:minutes:seconds, so 1.5 becomes 1:30:0.
    EXPECT_EQ(FormatResult(18, 1.5L), "1:30:0");
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(FormatResult(18, 1E9L), "0:0:0");
    EXPECT_TRUE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, 23);
    // The failure position is one past the five-character expression text, that is 6, and
    // LastResult is set to 0.
    EXPECT_EQ(EngineState.CalcErrorState.ErrorPosition, 6);
    EXPECT_EQ(EngineState.LastResult, 0);

    EngineState.CalcErrorState = TCalcErrorState{};
    EngineState.CalcSettings.Notation = 0;
    SetBase(1);
    EngineState.LastResult = 9;
    EXPECT_EQ(FormatResult(18, 2147483648.0L), "0.0");
    // In base 1, 2147483648 fails with code 11 and the text "0.0", and LastResult keeps its 9,
    // unlike the notation failure above.
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, 11);
    EXPECT_EQ(EngineState.LastResult, 9);
    EXPECT_EQ(FormatResult(18, 255), "FF");

    // A whole power is exact, so its hexadecimal text is too.
    EXPECT_EQ(FormatResult(18, Calc("2^7").Value), "80");

    SetBase(2);
    // Base 2 pads to 32 digits followed by a space.
    EXPECT_EQ(FormatResult(18, 5), "00000000000000000000000000000101 ");
}

} // namespace
