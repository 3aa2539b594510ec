/*
 * Runs texts through Calc and compares the Outcome (Failed, Code, Value and the 1-based Position
 * and Length of the marked text) with the tables. The tests cover operator order, postfix signs,
 * constants, syntax errors, division by zero, overflow, nesting depth and the two function name
 * tables. Several also check EngineState afterwards: whether LastResult was kept or cleared, and
 * whether EvaluationDepth came back to 0 after a failure.
 */
#include <cmath>
#include <string>

#include "EngineTestSupport.h"

namespace {

// Values are checked with EXPECT_EQ, so a case must give its expected value exactly.
struct ValueCase {
    std::string Text;
    long double Expected;
};

// Code 0 is the code every syntax case here expects; Position and Length mark the offending text,
// counting from 1.
struct ErrorCase {
    std::string Text;
    int32_t Code;
    int32_t Position;
    int32_t Length;
};

class ParserTest : public EngineTest {};

TEST_F(ParserTest, OperatorsPrecedenceAndAssociativity)
{
    // "2^3^2" gives 512, which is 2^9, so ^ groups from the right. "1+6&3" is (1+6)&3 = 3 and
    // "3&1+1" is 3&2 = 2, so & binds looser than +. "2)" succeeds because a surplus ")" is left to
    // the caller.
    const ValueCase cases[] = {
        {"2+3*4", 14},       {"2^3^2", 512},      {"-2^2", -4},       {"2^-1", 0.5L},
        {"(2)", 2},          {"50%20", 10},       {"2*(-3)", -6},     {"7&3", 3},
        {"4|1", 5},          {"6\\3", 5},         {"-1.5&7", 7},      {"10-4-3", 3},
        {"2*3/4", 1.5L},     {"8/4/2", 1},        {"1+6&3", 3},       {"3&1+1", 2},
        {"2^2*3", 12},       {"-(2)", -2},        {"+2", 2},          {"2)", 2},
        {"((1+2)*(3+4))", 21}, {"100%50%10", 5},
    };
    for (const ValueCase &c : cases) {
        Outcome o = Calc(c.Text);
        EXPECT_FALSE(o.Failed) << c.Text << " code " << o.Code;
        EXPECT_EQ(o.Value, c.Expected) << c.Text;
    }
}

TEST_F(ParserTest, PostfixSignsInTheirFixedOrder)
{
    // "2" with square, root and cube: 2 squared is 4, its root is 2, and its cube is 8.
    const ValueCase cases[] = {
        {"3" + Sq(), 9},
        {"2" + Cube(), 8},
        {"9" + Root(), 3},
        {"16" + Sq() + Root(), 16},
        {"2" + Sq() + Cube(), 64},
        {"4^2" + Sq(), 256},          // the exponent takes its own postfix signs
        {"-2" + Sq(), -4},            // the term's sign applies after them
        {"2" + Sq() + Root() + Cube(), 8},
    };
    for (const ValueCase &c : cases) {
        Outcome o = Calc(c.Text);
        EXPECT_FALSE(o.Failed) << c.Text;
        EXPECT_EQ(o.Value, c.Expected) << c.Text;
    }
    // Each sign is tested once, in the order ^, square, root, cube.
    Outcome o = Calc("4" + Root() + Sq());
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Position, 3);
}

// A negative radicand fails with code 10 and resets LastResult to 0. A division by zero (see
// below) keeps LastResult instead.
TEST_F(ParserTest, RootOfNegativeClearsLastResult)
{
    EngineState.LastResult = 7;
    Outcome o = Calc("(-4)" + Root());
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 10);
    EXPECT_EQ(EngineState.LastResult, 0);
}

// "?" reads LastResult. pi and e are compared exactly with long double literals, and the pi sign
// is read like the name pi.
TEST_F(ParserTest, LastResultConstantsAndPiSign)
{
    EngineState.LastResult = 5;
    EXPECT_EQ(Calc("?*2").Value, 10);
    EXPECT_EQ(Calc("-?").Value, -5);
    const long double pi = 3.141592653589793238462643383279502884L;
    EXPECT_EQ(Calc("pi*2").Value, 2 * pi);
    EXPECT_EQ(Calc("e").Value, 2.718281828459045235360287471352662498L);
    EXPECT_EQ(Calc(PiChar() + "*2").Value, 2 * pi);
    EXPECT_EQ(Calc(PiChar()).Value, pi);
    // Twenty draws, each of which must lie in [0, 1).
    for (int i = 0; i < 20; ++i) {
        Outcome o = Calc("random");
        EXPECT_FALSE(o.Failed);
        EXPECT_GE(o.Value, 0);
        EXPECT_LT(o.Value, 1);
    }
}

TEST_F(ParserTest, SyntaxErrorsAndTheirMarks)
{
    // A name that is not known is marked whole: "abc" at 1 with length 3, "2*abc" at 3 with length
    // 3. Surplus arguments are marked at the comma: "sin(1,2)" at 6, and the second comma of
    // "Jn(1,2,3)" at 7.
    const ErrorCase cases[] = {
        {"2*-3", 0, 3, 1},   {"--2", 0, 2, 1},    {"2X", 0, 2, 1},     {"2(3)", 0, 2, 1},
        {"pi(2)", 0, 3, 1},  {"2+", 0, 2, 1},     {"*2", 0, 1, 1},     {"^2", 0, 1, 1},
        {"2+*3", 0, 3, 1},   {"2^*3", 0, 3, 1},   {"(1,2)", 0, 3, 1}, {"2^-", 0, 3, 1},
        {"abc", 0, 1, 3},    {"abc+1", 0, 1, 3},  {"2*abc", 0, 3, 3},  {"#", 0, 1, 1},
        {"sin(1,2)", 0, 6, 1}, {"Jn(1,2,3)", 0, 7, 1}, {"2" + Sq() + "3", 0, 3, 1},
        {"(" + Sq() + "2)", 0, 2, 1},
    };
    for (const ErrorCase &c : cases) {
        ExpectError(c.Text, c.Code, c.Position, c.Length);
    }
}

// The byte that stands for a character an 8-bit text cannot hold is refused
// where it stands, in a name too: no variable ever holds it.
TEST_F(ParserTest, AForeignCharacterIsASyntaxErrorWhereItStands)
{
    const std::string f(1, static_cast<char>(ForeignCharacter));
    // This makes "a" the single user variable, so the count check after the cases shows that no
    // failing assignment created a variable.
    Evaluate("(a=2)");
    const ErrorCase cases[] = {
        {f, 0, 1, 1},          {f + "*2", 0, 1, 1},      {"2" + f, 0, 2, 1},
        {"2*" + f, 0, 3, 1},   {"a" + f, 0, 2, 1},       {"a" + f + "b", 0, 2, 1},
        {"(b" + f + "=3)", 0, 3, 1}, {"sin" + f + "(1)", 0, 4, 1}, {"(X=" + f + ")", 0, 4, 1},
        {"sum(1," + f + ")", 0, 7, 1},
    };
    for (const ErrorCase &c : cases)
        ExpectError(c.Text, c.Code, c.Position, c.Length);
    EXPECT_EQ(EngineState.UserVariables.Count(), 1u);
    EXPECT_EQ(EngineState.UserVariables.FindByName("b" + f), nullptr);
}

TEST_F(ParserTest, DivisionByZeroMarksTheDivisor)
{
    // "1/(2-2)" marks the whole divisor "(2-2)", at position 3 with length 5.
    const ErrorCase cases[] = {
        {"1/0", 13, 3, 1},
        {"1/(2-2)", 13, 3, 5},
        {"1/0+1", 13, 3, 1},
        {"(1/0)", 13, 4, 2},     // the divisor and the text's last character
        {"2*3/(1-1)*5", 13, 5, 5},
    };
    for (const ErrorCase &c : cases) {
        // LastResult is set before each case and must survive the failure.
        EngineState.LastResult = 3;
        ExpectError(c.Text, c.Code, c.Position, c.Length);
        EXPECT_EQ(EngineState.LastResult, 3) << c.Text;
    }
}

TEST_F(ParserTest, EmptyTextAndEndOfTextErrors)
{
    // Empty text succeeds with 0.
    Outcome o = Calc("");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 0);
    // An error at the very end reports the last character.
    o = Calc("2*");
    EXPECT_EQ(o.Position, 2);
    EXPECT_EQ(o.Length, 1);
}

TEST_F(ParserTest, TextLeftOverIsAnError)
{
    const ErrorCase cases[] = {
        {"2*(3)4", 0, 6, 1},
        {"(2)3", 0, 4, 1},
        {"(2)X", 0, 4, 1},
    };
    for (const ErrorCase &c : cases) {
        // Only code and position are checked here; the length is not.
        ExpectError(c.Text, c.Code, c.Position);
    }
    // A surplus ")" is the caller's to report.
    Outcome o = Calc("2)");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 2);
}

TEST_F(ParserTest, OverflowNeverBecomesAResult)
{
    EngineState.LastResult = 4;
    // A literal that overflows is marked whole: position 1, length 5000.
    const std::string nines(5000, '9');
    Outcome o = Calc(nines);
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 11);
    EXPECT_EQ(o.Position, 1);
    EXPECT_EQ(o.Length, 5000);

    // "1E19&1" and "1|(-1E19)" overflow because 1E19 is above 2^63 (about 9.22E18). "9E18|0" at
    // the end stays below that and succeeds. "0^0" and "0^-1" report code 13, the division-by-zero
    // code.
    const ErrorCase cases[] = {
        {"1E4000*1E4000", 11, 13, 1},
        {"1E4000/1E-4000", 11, 14, 1},
        {"-1E4932-1E4932", 11, 14, 1},
        {"1E3000" + Sq(), 11, 7, 1},
        {"1E2000" + Cube(), 11, 7, 1},
        {"1E19&1", 11, 6, 1},
        {"1|(-1E19)", 11, 9, 1},
        {"10^5000", 11, 7, 1},
        {"0^0", 13, 3, 1},
        {"0^-1", 13, 4, 1},
    };
    for (const ErrorCase &c : cases) {
        o = Calc(c.Text);
        EXPECT_TRUE(o.Failed) << c.Text;
        EXPECT_EQ(o.Code, c.Code) << c.Text;
        EXPECT_EQ(o.Position, c.Position) << c.Text;
    }
    // None of these failures changed LastResult.
    EXPECT_EQ(EngineState.LastResult, 4);
    // The largest 64-bit magnitudes below 2^63 still combine.
    EXPECT_EQ(Calc("9E18|0").Value, 9E18L);
}

TEST_F(ParserTest, DepthLimitIsStackOverflow)
{
    // 300 nested groups pass the depth limit and fail with code 2. The depth counter must be back
    // at 0 afterwards, or later evaluations would start deeper. 100 nested groups still succeed.
    std::string deep = std::string(300, '(') + "1" + std::string(300, ')');
    EngineState.LastResult = 2;
    Outcome o = Calc(deep);
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 2);
    EXPECT_EQ(EngineState.LastResult, 2);
    EXPECT_EQ(EngineState.EvaluationDepth, 0);

    std::string powers = "1";
    for (int i = 0; i < 300; ++i)
        powers += "^1";
    // A chain of 300 powers reaches the same limit.
    EXPECT_EQ(Calc(powers).Code, 2);

    std::string fine = std::string(100, '(') + "1" + std::string(100, ')');
    o = Calc(fine);
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 1);
}

TEST_F(ParserTest, EvaluateWithStatusReportsTheState)
{
    bool failed = true;
    int32_t position = -1, length = -1;
    // For empty text the call returns 0 and reports no failure, position 0 and length 0.
    EXPECT_EQ(EvaluateWithStatus("", failed, position, length), 0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(length, 0);

    EvaluateWithStatus("1/(2-2)", failed, position, length);
    EXPECT_TRUE(failed);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, 13);

    // A successful call also stores the text in ExpressionText.
    EXPECT_EQ(EvaluateWithStatus("3*4", failed, position, length), 12);
    EXPECT_FALSE(failed);
    EXPECT_EQ(EngineState.ExpressionText, "3*4");
}

TEST_F(ParserTest, FailingBuiltinMarksTheWholeCall)
{
    // A built-in that fails is marked from its name to its ")": "sqrt(-4)" at position 3 with
    // length 8.
    Outcome o = Calc("1+sqrt(-4)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 10);
    EXPECT_EQ(o.Position, 3);
    EXPECT_EQ(o.Length, 8);
    o = Calc("2*std(1)");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Position, 3);
    EXPECT_EQ(o.Length, 6);
    EXPECT_EQ(Calc("2*integral(0,1,X)").Value, 1);
}

TEST_F(ParserTest, FunctionNameTableHasEveryRecord)
{
    // Each record's Code must equal its index, in both tables. ComplexFunctionNameTable is indexed
    // over the same range, so it must hold at least as many records. A record takes no arguments
    // exactly when its name does not end in "(".
    for (std::size_t i = 0; i < FunctionNameTable.size(); ++i) {
        EXPECT_EQ(FunctionNameTable[i].Code, static_cast<int32_t>(i));
        EXPECT_EQ(ComplexFunctionNameTable[i].Code, static_cast<int32_t>(i));
        EXPECT_EQ(FunctionNameTable[i].ArgumentCount == 0, FunctionNameTable[i].Name.back() != '(')
            << FunctionNameTable[i].Name;
    }
    // Spot checks that pin particular records to fixed indices.
    EXPECT_EQ(FunctionNameTable[27].Name, "integral(");
    EXPECT_EQ(FunctionNameTable[27].ArgumentCount, 3);
    EXPECT_EQ(FunctionNameTable[28].Name, "\xB6");
    EXPECT_EQ(FunctionNameTable[44].ArgumentCount, 2);
    EXPECT_EQ(FunctionNameTable[63].Name, "usgl_cm(");
    EXPECT_EQ(FunctionNameTable[82].Name, "I");
    EXPECT_EQ(FunctionNameTable[87].Name, "10^(");
    EXPECT_EQ(ComplexFunctionNameTable[17].Name, "comp(");
    EXPECT_EQ(ComplexFunctionNameTable[17].ArgumentCount, 2);
    EXPECT_EQ(ComplexFunctionNameTable[26].Name, "LnGamma(");
    EXPECT_EQ(ComplexFunctionNameTable[45].Name, "____(");
    EXPECT_EQ(ComplexFunctionNameTable[46].Name, "___(");
    EXPECT_EQ(ComplexFunctionNameTable[40].Name, "sqr(");
    EXPECT_EQ(ComplexFunctionNameTable[77].Name, "X");
}

} // namespace
