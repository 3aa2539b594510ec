// The compiled form of a repeated text against the reader: the same values
// to the bit and the same engine state after every point, failing points
// included; texts it must not cover; and the changes that throw it away.

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxPoint.h"
#include "tests/common/EngineSnapshot.h"

namespace {

std::string Describe(const EngineSnapshot &s)
{
    return "value " + std::to_string(static_cast<double>(s.Value)) + " failed " +
           std::to_string(s.Error.ErrorFlag) + " code " + std::to_string(s.Error.ErrorCode) + " at " +
           std::to_string(s.Error.ErrorPosition) + "+" + std::to_string(s.Error.ErrorLength);
}

// Settings of one run of the table.
struct PointSettings {
    int Base = 0;
    int AngleUnit = 0;
    // The stop button is pressed at every this many pumps (0: never).
    int BreakEvery = 0;
};

class PeriodicBreakHost : public RecordingHost {
public:
    int BreakEvery = 0;
    void PumpMessages() override
    {
        ++Pumps;
        if (BreakEvery != 0 && Pumps % BreakEvery == 0)
            EngineState.CalcSettings.BreakFlag = true;
    }
};

// The values of X at which every text is evaluated, in this order: the
// compiled form is recorded at the second success and runs from the third;
// the failing points lie on both sides of that.
const std::vector<long double> &Points()
{
    static const std::vector<long double> points = {
        1.5L,  2.25L, -0.75L, 0,      3,     0.5L,  -2,     1,       1e300L,  -1e-300L,
        1e3000L, -2.5L, UndefinedValue, 10, 0.1L, -1e4000L, 7.125L, 1.0L / 3, 100, -1,
        2,    1e-4000L, 4.5L, -3, 0.25L};
    return points;
}

// How the points are evaluated: as the window calculates, or as a
// tabulation does, one point at a time or by the run's point evaluator.
enum class Entry { Calculation, SinglePoints, Evaluator };

// Evaluates `text` at every point from a fresh engine and returns what each
// point left, with the compiled form on or off.
std::vector<EngineSnapshot> RunPoints(const std::string &text, const PointSettings &setup, bool compiled,
                                NlxCompiled::Statistics *statistics = nullptr,
                                Entry entry = Entry::Calculation)
{
    PeriodicBreakHost host;
    host.BreakEvery = setup.BreakEvery;
    ResetEngineState();
    SetEngineHost(&host);
    NlxCompiled::SetEnabled(compiled);
    TEngineState &s = EngineState;
    s.CalcSettings.NumberBase = static_cast<uint8_t>(setup.Base);
    s.CalcSettings.DigitSet = setup.Base == 1   ? HexadecimalDigitSet()
                              : setup.Base == 2 ? BinaryDigitSet()
                                                : DecimalDigitSet();
    s.CalcSettings.AngleUnit = static_cast<uint8_t>(setup.AngleUnit);
    s.PredefinedVariables[2].Value = 0.75L; // Y
    s.PredefinedVariables[3].Value = -2;    // Z
    // J, K and M: the loop runs five times.
    s.PredefinedVariables[7].Value = 1;
    s.PredefinedVariables[8].Value = 5;
    s.PredefinedVariables[9].Value = 1;
    s.LastResult = 0.5L;
    bool created = false;
    s.UserVariables.Set("abc", 2.5L, created);
    s.UserVariables.Set("b", -3, created);
    s.UserVariables.Set("averyveryverylongname", 1.25L, created);
    for (const char *line : {"f(x)=x^2+1", "g(x,y)=x*y-y", "h(t)=f(t)/t", "k(u)=sqrt(u)+g(u,2)",
                             "q(x)=1/(x-1)", "p(x)=f(x)+f(x)+f(x)+f(x)+f(x)+f(x)+f(x)+f(x)"})
        s.UserFunctions.AddDefinition(line);
    // A body of over 2048 characters: its calls count more than once.
    s.UserFunctions.AddDefinition("wide(x)=x*1." + std::string(2048, '0'));
    s.UserFunctions.AddDefinition("pw(x)=wide(x)+wide(x)+wide(x)+wide(x)+wide(x)+wide(x)+wide(x)+wide(x)");

    std::vector<EngineSnapshot> snapshots;
    TPointEvaluator evaluator(text, false);
    for (long double x : Points()) {
        long double value;
        std::vector<int> outcome;
        if (entry == Entry::Calculation) {
            s.PredefinedVariables[1].Value = x;
            BeginCalculation();
            s.ExpressionText = text;
            value = EvaluateExpression();
            // The window keeps every success as "?".
            if (!s.CalcErrorState.ErrorFlag)
                s.LastResult = value;
        } else {
            // A run clears the break flag once, at its start.
            if (snapshots.empty())
                BeginCalculation();
            const TPointValue point = entry == Entry::Evaluator ? evaluator.At(x) : EvaluateAtPoint(text, false, x);
            value = point.Value;
            outcome = {point.Failed, point.ErrorCode, point.ErrorPosition, point.ErrorLength};
        }
        outcome.insert(outcome.end(), {static_cast<int>(host.AskedSlots.size()),
                                       static_cast<int>(host.EvaluatedSlots.size()), host.Pumps,
                                       host.BreakQuestions});
        snapshots.push_back(TakeEngineSnapshot(value, outcome));
    }
    if (statistics)
        *statistics = NlxCompiled::CurrentStatistics();
    SetEngineHost(nullptr);
    ResetEngineState();
    return snapshots;
}

// The texts the compiled form must take over: every operator, postfix
// sign, sign place, built-in, user variable and user function.
std::vector<std::string> CompiledTexts()
{
    const std::string sq = Sq(), cube = Cube(), root = Root();
    std::vector<std::string> texts = {
        "X^3-2*X^2+3.5*X-1",
        "((X+1)*((X-2)/(X+3)))-(((2*X+1)/((X*X+4)*(X+5)))+((X/7)*((X+0.5)-(X-0.25))))",
        "f(X)*abc+abc^2-f(abc)/X",
        "sin(X)*exp(-X/10)+sqrt(X^2+1)",
        "-X^2+(-X)^3+(+X)-(-(X))",
        "X%20+50%X-X/4",
        "X&7+X|1-X\\3",
        "X" + sq + "+X" + cube + "-X" + root + "+(X)" + sq + root + cube,
        "2^X^0.5+X^-1-(-2)^X+X^0",
        "1/X+1/(X-1)",
        "?*X+?-(-?)",
        "sin(X)+cos(X)+tan(X)+arctan(X)",
        "arcsin(X)+arccos(X)",
        "arcsinh(X)*sinh(X)-cosh(X)/tanh(X)",
        "arccosh(X)",
        "arctanh(X/4)",
        "exp(X)-sqrt(X)+ln(X)-log(X)",
        "erf(X)+gamma(X)",
        "n!(X)",
        "abs(X)+round(X)+frac(X)+trunc(X)+sqr(X)",
        "pi*X+e-X*pi",
        "x*y+Y*z-X*Z",
        "g(X,Y)-g(1+X,2)+h(X)",
        "k(X)-f(f(X))",
        "q(X)",
        "p(X)",
        "abc*b-b^abc+averyveryverylongname*X",
        "-sin(-X)*(-abc)-(-f(X))",
        "12:30:36+X*1.5E3-.5/X+2E-3",
        "X*(Y)-(Z)",
        "sin(X,2)",
        "2^-&X",
        "(X+1",
        "-2*-X",
        "sum(X,1,2)",
        "-sum(X)*sum(1,sum(X,-X),f(X))+sin(X)",
        "sum(1E4931*X,1E4931*X,-1E4931*X)",
        "sum(X,(1,2)",
        // Constant parts, computed once.
        "2+3*4-5/2+7.5*1.25",
        "X*(2+3)/4-sin(pi/6)*X+2^10",
        "-(2)^2+2^0.5^2*X-(-3)" + sq + "+pi*e",
        "n!(5)+gamma(3.5)*X-abs(-3)+round(2.5)+sqr(1.5)/X",
        "sum(1,2,sin(1))*X+sum(X,2)-sum(1,2)",
        "12:30:36*2+X+&3",
        "(X+1)*(2*3)-?*(1+1)",
        "f(3)+g(2,4)*X",
        "1E4931*10/10+X",
        // Values read from memory on either side of an operation, a sign
        // of a variable, a division by a power of two.
        "2^X+X^Y-(X+1)^(X-1)+Y^2",
        "-(X)-(-Y)*(-?)+(-abc)",
        "-X*3-(-X)/4+5*(-X)-8/(-X)+(-X)*0+(-(X+1))*2",
        "X/4-X/0.5+X/0.125+1/(X/8)-abc/2E-3",
        "tan(X)+abs(-X)-sqr(X)+sqrt(X^2)+ln(X^2+1)",
        // Values that are not finite where the reader stops, and operations
        // that would make them finite again.
        "1/(X*1E4000)",
        "exp(-X*1E4000)+1",
        "sin(X*1E4000)",
        "abs(X*1E4000)-1/(1/(X*1E4000))",
        "(X*1E4000)&1",
        "sqrt(X-1)+ln(X+1)",
        "(1E4931*X-1E4931*X)*0",
    };
    std::string conversions;
    for (int code = 45; code <= 66; ++code)
        conversions += (code > 45 ? "+" : "") + std::string(FunctionNameTable[code].Name) + "X)";
    texts.push_back(conversions);
    return texts;
}

class CompiledFormTest : public EngineTest {
protected:
    // Every point of `text` gives the reader's outcome; returns the
    // statistics of the compiled run.
    NlxCompiled::Statistics ExpectReadersOutcome(const std::string &text, const PointSettings &setup = {},
                                                 int *successes = nullptr, Entry entry = Entry::Calculation)
    {
        NlxCompiled::Statistics statistics;
        // The reader's way, point by point as the window or the single
        // point entry takes it.
        const Entry reference = entry == Entry::Evaluator ? Entry::SinglePoints : entry;
        const std::vector<EngineSnapshot> read = RunPoints(text, setup, false, nullptr, reference);
        const std::vector<EngineSnapshot> compiled = RunPoints(text, setup, true, &statistics, entry);
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(SnapshotDifferences(read[i], compiled[i]), "")
                << text << " at point " << i << ": read " << Describe(read[i]) << ", compiled "
                << Describe(compiled[i]);
        if (successes) {
            *successes = 0;
            for (const EngineSnapshot &snap : read)
                *successes += snap.Error.ErrorFlag ? 0 : 1;
        }
        EXPECT_EQ(statistics.Mismatches, 0) << text;
        SetEngineHost(&host);
        return statistics;
    }
};

TEST_F(CompiledFormTest, EveryPointAsTheReaderHasIt)
{
    for (Entry entry : {Entry::Calculation, Entry::Evaluator}) {
        for (const std::string &text : CompiledTexts()) {
            int successes = 0;
            const NlxCompiled::Statistics st = ExpectReadersOutcome(text, {}, &successes, entry);
            // A text must succeed twice before it is compiled.
            if (successes >= 3) {
                EXPECT_EQ(st.Compiled, 1) << text;
                EXPECT_GT(st.Runs, 0) << text;
            } else {
                EXPECT_EQ(st.Runs, 0) << text;
            }
        }
    }
}

// A constant text is computed once; what is left to do at every point is
// what a read leaves in the state.
TEST_F(CompiledFormTest, ConstantTextIsComputedOnce)
{
    for (const char *text : {"2+3*4-5/2+7.5*1.25", "sin(pi/6)+2^10-n!(4)", "sum(1,2,3)*2"}) {
        const NlxCompiled::Statistics st = ExpectReadersOutcome(text);
        EXPECT_GT(st.Folded, 0) << text;
        EXPECT_EQ(st.Runs, static_cast<int64_t>(Points().size()) - 2) << text;
    }
}

TEST_F(CompiledFormTest, OtherBasesAndDegrees)
{
    const struct {
        const char *Text;
        PointSettings Settings;
    } cases[] = {
        {"$FF*X+$1.8-$A", {1, 0, 0}},
        {"1E11+X*1.1-10", {2, 0, 0}},
        {"sin(X)+cos(X)+tan(X)+arcsin(X/1000)+arccos(X/1000)+arctan(X)", {0, 1, 0}},
        {"$FF*2+X-$A/$2", {1, 0, 0}},
        {"sin(30)+cos(60)*X+arctan(1)", {0, 1, 0}},
    };
    for (const auto &c : cases)
        EXPECT_GT(ExpectReadersOutcome(c.Text, c.Settings).Runs, 0) << c.Text;
}

// Texts with effects beyond their value are always read.
TEST_F(CompiledFormTest, TextsWithSideEffectsAreRead)
{
    for (const char *text :
         {"(a=X)*a", "(Y=X)*2", "mean(X,3)", "std(X,1)", "poly(X,1,2)", "stat(X,2)", "random*0+X", "gauss(X,1)*0", "Jn(0,X)",
          "Si(X)", "integral(0,1,(a=X)*a)", "forJtoKstepMdo(?+J+random*0)+X"}) {
        // Some points integrate for ever: the user stops them.
        const NlxCompiled::Statistics st = ExpectReadersOutcome(text, {0, 0, 300});
        EXPECT_EQ(st.Runs, 0) << text;
    }
}

// The text a procedure or the loop reads at every point of its own: each
// of its points as the reader has it, failing ones included, with the
// pumping and the break question at the same steps.
TEST_F(CompiledFormTest, InnerTextsOfProceduresAndTheLoop)
{
    const struct {
        const char *Text;
        // The stop button is pressed at every this many pumps.
        int BreakEvery;
    } cases[] = {
        {"integral(0,1,exp(-X^2))", 300},
        {"integral(0,abs(X)+1,f(X)*abc-X)+X", 300},
        {"integral(-1,1,sqrt(X+0.99))", 300},
        {"integral(0,1,p(X))", 300},
        {"integral(0,1,X*solve(0,2,X^2-2))", 300},
        {"2*integral(X,X+1,sin(X)/(1+X^2))", 7},
        {"solve(0,2,X^2-2)", 300},
        {"solve(-1,1,X^2-0.25)+X", 300},
        {"solve(0,3,f(X)-5)", 300},
        {"solve(0,2,1/(X-1))", 300},
        {"solve(0,abs(X)+2,X^3-?)", 300},
        {"min(0,abs(X)+1,(X-1)^2)", 300},
        {"max(0,pi,sin(X)*Y)", 40},
        {"max(-2,2,1/(X-0.5))", 300},
        {"forJtoKstepMdo(?+J*X)", 300},
        {"forJtoKstepMdo(1/(J-3)+X)", 300},
        {"forJtoKstepMdo(f(J)/X)", 3},
    };
    for (const auto &c : cases) {
        const NlxCompiled::Statistics st = ExpectReadersOutcome(c.Text, {0, 0, c.BreakEvery});
        // The compiled form ran, or found a failing point and handed it on.
        EXPECT_GT(st.Runs + st.Fallbacks, 0) << c.Text;
    }
    // Another base and the degree.
    EXPECT_GT(ExpectReadersOutcome("integral(0,$A,sin(X)*$1.8)", {1, 1, 300}).Runs, 0);
    EXPECT_GT(ExpectReadersOutcome("solve(0,11,X-10)", {2, 0, 300}).Runs, 0);
}

// Many user-function calls, of short bodies and of long ones that count
// more: the window runs at the reader's cadence, and a break confirmed there
// ends the same point.
TEST_F(CompiledFormTest, PumpingCadenceOfUserFunctionCalls)
{
    for (const std::string call : {"p(X)", "pw(X)"}) {
        std::string text = call;
        for (int i = 0; i < 9; ++i)
            text += "+" + call;
        for (int breakAt : {0, 2}) {
            const NlxCompiled::Statistics st = ExpectReadersOutcome(text, {0, 0, breakAt});
            EXPECT_GT(st.Runs, 0) << text;
        }
    }
}

class CompiledFormChanges : public EngineTest {
protected:
    // Evaluates `text` until its compiled form runs.
    void Compile(const std::string &text)
    {
        const int64_t runs = NlxCompiled::CurrentStatistics().Runs;
        for (int i = 0; i < 3; ++i)
            Evaluate(text);
        ASSERT_GT(NlxCompiled::CurrentStatistics().Runs, runs) << text;
    }
    // The outcome of `text` now, by the reader alone.
    Outcome ReadAlone(const std::string &text)
    {
        NlxCompiled::SetEnabled(false);
        const Outcome o = Calc(text);
        NlxCompiled::SetEnabled(true);
        return o;
    }
    void ExpectReaders(const std::string &text)
    {
        const Outcome read = ReadAlone(text);
        const Outcome now = Calc(text);
        EXPECT_TRUE(SameValueBits(read.Value, now.Value)) << text;
        EXPECT_EQ(read.Failed, now.Failed) << text;
        EXPECT_EQ(read.Code, now.Code) << text;
        EXPECT_EQ(read.Position, now.Position) << text;
    }
};

TEST_F(CompiledFormChanges, NumberBase)
{
    SetSlot('X', 1);
    Compile("10+X");
    SetBase(2);
    const Outcome o = Calc("10+X");
    EXPECT_FALSE(o.Failed);
    EXPECT_EQ(o.Value, 3);
    ExpectReaders("10+X");
}

// The characters of numbers changed without the base: a form made with the
// others is not used.
TEST_F(CompiledFormChanges, DigitSet)
{
    SetSlot('X', 1);
    Compile(".5+X");
    Compile("X+5");
    EngineState.CalcSettings.DigitSet = StartDigitSet();
    ExpectReaders(".5+X");
    Compile(".5+X");
    // Without "." and "5" neither text begins its number.
    TCharSet fewer = DecimalDigitSet();
    fewer['.'] = false;
    fewer['5'] = false;
    EngineState.CalcSettings.DigitSet = fewer;
    EXPECT_TRUE(Calc(".5+X").Failed);
    ExpectReaders(".5+X");
    ExpectReaders("X+5");
}

TEST_F(CompiledFormChanges, AngleUnit)
{
    SetSlot('X', 30);
    Compile("sin(X)");
    Compile("sin(30)");
    EngineState.CalcSettings.AngleUnit = 1;
    ExpectReaders("sin(X)");
    EXPECT_NEAR(static_cast<double>(Evaluate("sin(X)")), 0.5, 1e-15);
    ExpectReaders("sin(30)");
    EXPECT_NEAR(static_cast<double>(Evaluate("sin(30)")), 0.5, 1e-15);
}

TEST_F(CompiledFormChanges, UserFunctionBody)
{
    TUserFunctions &registry = EngineState.UserFunctions;
    registry.AddDefinition("f(x)=x^2");
    SetSlot('X', 3);
    Compile("f(X)+1");
    registry.Delete(0);
    registry.AddDefinition("f(x)=x^3");
    EXPECT_EQ(Evaluate("f(X)+1"), 28);
    // Edited in place through the registry.
    Compile("f(X)+1");
    registry.GetItem(0).BodyTemplate = "x*2";
    EXPECT_EQ(Evaluate("f(X)+1"), 7);
    registry.Clear();
    ExpectError("f(X)+1", CalcErrorCode::SyntaxError, 1);
}

TEST_F(CompiledFormChanges, UserVariables)
{
    SetUserVariable("abc", false, 2);
    SetSlot('X', 3);
    Compile("abc*X");
    // A new variable moves the list; a changed value is read.
    for (int i = 0; i < 20; ++i)
        SetUserVariable("v" + std::to_string(i), false, i);
    EXPECT_EQ(Evaluate("abc*X"), 6);
    Compile("abc*X");
    SetUserVariable("abc", false, 5);
    EXPECT_EQ(Evaluate("abc*X"), 15);
    Compile("abc*X");
    EngineState.UserVariables.RemoveAt(EngineState.UserVariables.Count() - 1);
    ExpectError("abc*X", CalcErrorCode::SyntaxError, 1);
}

TEST_F(CompiledFormChanges, UndefinedSlot)
{
    SetSlot('X', 3);
    SetSlot('Y', 2);
    Compile("X*Y");
    // Undefined with an expression: the window evaluates it.
    SetSlot('Y', UndefinedValue, "X+1");
    EXPECT_EQ(Evaluate("X*Y"), 12);
    EXPECT_EQ(host.EvaluatedSlots.size(), 1u);
    Compile("X*Y");
    // Undefined without one: the user is asked and cancels.
    SetSlot('Y', UndefinedValue);
    const Outcome o = ExpectError("X*Y", CalcErrorCode::UserBreak, 3);
    EXPECT_EQ(host.AskedSlots, std::vector<int>{2});
    (void)o;
    EXPECT_EQ(KeptReferencedNames(), std::vector<std::string>{"X"});
}

// The second entry point decides the same way, failing points included.
TEST_F(CompiledFormChanges, EvaluateWithStatus)
{
    const std::string text = "1/X+sqrt(X)";
    for (long double x : {4.0L, 1.0L, 0.25L, 0.0L, -1.0L, 9.0L}) {
        SetSlot('X', x);
        struct {
            long double Value;
            bool Failed;
            int32_t Position, Length;
        } read{}, compiled{};
        NlxCompiled::SetEnabled(false);
        read.Value = EvaluateWithStatus(text, read.Failed, read.Position, read.Length);
        NlxCompiled::SetEnabled(true);
        compiled.Value = EvaluateWithStatus(text, compiled.Failed, compiled.Position, compiled.Length);
        EXPECT_TRUE(SameValueBits(read.Value, compiled.Value)) << static_cast<double>(x);
        EXPECT_EQ(read.Failed, compiled.Failed) << static_cast<double>(x);
        EXPECT_EQ(read.Position, compiled.Position) << static_cast<double>(x);
        EXPECT_EQ(read.Length, compiled.Length) << static_cast<double>(x);
    }
    EXPECT_GT(NlxCompiled::CurrentStatistics().Runs, 0);
    EXPECT_GT(NlxCompiled::CurrentStatistics().Fallbacks, 0);
}

// The kept form of a procedure's f(X) follows the changes made between two
// calculations.
TEST_F(CompiledFormChanges, InnerTextOfAProcedure)
{
    TUserFunctions &registry = EngineState.UserFunctions;
    registry.AddDefinition("f(x)=x^2");
    SetUserVariable("abc", false, 2);
    const std::string text = "integral(0,1,sin(X)+f(X)*abc)";
    Evaluate(text);
    const int64_t runs = NlxCompiled::CurrentStatistics().Runs;
    Evaluate(text);
    // The second calculation runs the form the first one kept from its start.
    EXPECT_GE(NlxCompiled::CurrentStatistics().Runs - runs, 30);
    EngineState.CalcSettings.AngleUnit = 1;
    ExpectReaders(text);
    registry.GetItem(0).BodyTemplate = "x*3";
    ExpectReaders(text);
    SetUserVariable("abc", false, 5);
    ExpectReaders(text);
    for (int i = 0; i < 20; ++i)
        SetUserVariable("v" + std::to_string(i), false, i);
    ExpectReaders(text);
    registry.Clear();
    ExpectReaders(text);
}

// The same loop in the same body at the same depth, once under a short
// body and once under a long one: its kept form runs only where the reader's
// bound on the bodies under way was not met.
TEST_F(CompiledFormChanges, InnerTextUnderLongerBodies)
{
    TUserFunctions &registry = EngineState.UserFunctions;
    registry.AddDefinition("big(x)=x*1." + std::string(4096, '0'));
    registry.AddDefinition("loop(x)=forJtoKstepMdo(big(J))*x");
    registry.AddDefinition("short(x)=loop(x)");
    registry.AddDefinition("long(x)=loop(x)*1." + std::string(MaxUserFunctionBodiesLength - 4096, '0'));
    SetSlot('J', 1);
    SetSlot('K', 4);
    SetSlot('M', 1);
    const int64_t runs = NlxCompiled::CurrentStatistics().Runs;
    EXPECT_EQ(Evaluate("short(1)"), 4);
    EXPECT_GT(NlxCompiled::CurrentStatistics().Runs, runs);
    const Outcome now = Calc("long(1)");
    EXPECT_EQ(now.Code, CalcErrorCode::UserFunctionError);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
    const Outcome read = ReadAlone("long(1)");
    EXPECT_EQ(read.Code, now.Code);
    EXPECT_EQ(read.Position, now.Position);
    EXPECT_EQ(EngineState.CalcErrorState.InnerErrorCode, CalcErrorCode::StackOverflow);
}

// The window may run while a procedure or the loop runs: what it changes
// there is read at the next point.
TEST_F(CompiledFormChanges, ChangesWhileAProcedureRuns)
{
    class ChangingHost : public RecordingHost {
    public:
        void PumpMessages() override
        {
            RecordingHost::PumpMessages();
            TEngineState &s = EngineState;
            if (Pumps == 2)
                s.CalcSettings.AngleUnit = 1;
            if (Pumps == 3)
                s.UserFunctions.GetItem(0).BodyTemplate = "x*3";
            if (Pumps == 4)
                s.PredefinedVariables[2].Value = -1;
        }
    };
    for (const char *text : {"integral(0,2,sin(X)+f(X)*Y)", "forJtoKstepMdo(sin(J)+f(J)*Y)",
                             "solve(0,3,f(X)*Y-sin(X)-2)"}) {
        Outcome outcome[2];
        for (bool compiled : {false, true}) {
            ChangingHost changing;
            ResetEngineState();
            SetEngineHost(&changing);
            NlxCompiled::SetEnabled(compiled);
            EngineState.UserFunctions.AddDefinition("f(x)=x^2");
            SetSlot('Y', 1);
            SetSlot('J', 1);
            SetSlot('K', 8);
            SetSlot('M', 1);
            outcome[compiled] = Calc(text);
            EXPECT_GE(changing.Pumps, 4) << text;
            SetEngineHost(&host);
        }
        EXPECT_TRUE(SameValueBits(outcome[0].Value, outcome[1].Value)) << text;
        EXPECT_EQ(outcome[0].Failed, outcome[1].Failed) << text;
        EXPECT_EQ(outcome[0].Code, outcome[1].Code) << text;
    }
}

// Between two points of a run the window may evaluate a text of its own or
// change what a text reads: a run's point evaluator follows every such
// change as the single points read by the reader do.
TEST_F(CompiledFormChanges, ThePointEvaluatorFollowsChangesBetweenItsPoints)
{
    const std::string text = "sin(X)+f(X)*abc-Y";
    // What happens before each point; `compiled` is false in the reader's
    // run, which keeps the compiled form off.
    const std::vector<std::function<void(bool compiled)>> before = {
        nullptr, nullptr, nullptr, nullptr,
        [](bool) { Calc("2+3"); },
        [](bool) { EngineState.CalcSettings.AngleUnit = 1; },
        nullptr, nullptr,
        [](bool) { SetUserVariable("abc", false, 5); },
        nullptr,
        [](bool) { EngineState.UserFunctions.GetItem(0).BodyTemplate = "x*3"; },
        nullptr, nullptr,
        [this](bool) { SetSlot('Y', UndefinedValue, "X+1"); },
        [this](bool) { SetSlot('Y', 2); },
        nullptr,
        [](bool) { NlxCompiled::SetEnabled(false); },
        [](bool compiled) { NlxCompiled::SetEnabled(compiled); },
        nullptr, nullptr,
        // Other texts take the place of this one's form.
        [](bool) {
            for (const char *other : {"X+1", "X+2", "X+3", "X+4"})
                for (int i = 0; i < 3; ++i)
                    Calc(other);
        },
        nullptr, nullptr, nullptr,
        [](bool compiled) {
            NlxCompiled::Reset();
            NlxCompiled::SetEnabled(compiled);
        },
        nullptr, nullptr, nullptr,
    };
    std::vector<EngineSnapshot> runs[2];
    std::vector<std::vector<int>> points[2];
    for (bool compiled : {false, true}) {
        ResetEngineState();
        NlxCompiled::SetEnabled(compiled);
        EngineState.UserFunctions.AddDefinition("f(x)=x^2");
        SetUserVariable("abc", false, 2);
        SetSlot('Y', 0.5L);
        TPointEvaluator evaluator(text, false);
        host.EvaluatedSlots.clear();
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i])
                before[i](compiled);
            const long double x = 0.25L * static_cast<long double>(i) - 1;
            const TPointValue point = compiled ? evaluator.At(x) : EvaluateAtPoint(text, false, x);
            points[compiled].push_back({point.Failed, point.ErrorCode, point.ErrorPosition, point.ErrorLength,
                                        static_cast<int>(host.EvaluatedSlots.size())});
            runs[compiled].push_back(TakeEngineSnapshot(point.Value));
            EXPECT_TRUE(SameValueBits(point.Value, runs[compiled].back().Value));
        }
        if (compiled) {
            EXPECT_GT(NlxCompiled::CurrentStatistics().Runs, 0);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(points[0][i], points[1][i]) << "point " << i;
        EXPECT_EQ(SnapshotDifferences(runs[0][i], runs[1][i]), "") << "point " << i;
    }
}

TEST_F(CompiledFormChanges, SwitchedOffAndReset)
{
    SetSlot('X', 3);
    Compile("X+1");
    NlxCompiled::SetEnabled(false);
    const int64_t runs = NlxCompiled::CurrentStatistics().Runs;
    Evaluate("X+1");
    EXPECT_EQ(NlxCompiled::CurrentStatistics().Runs, runs);
    ResetEngineState();
    EXPECT_TRUE(NlxCompiled::Enabled());
    EXPECT_EQ(NlxCompiled::CurrentStatistics().Runs, 0);
}

} // namespace
