// Nanoseconds per evaluation of typical texts by the engine, side by side
// with muParser parsing and evaluating the same fresh text and evaluating
// its compiled form; nanoseconds per FormatResult in each notation; and
// the time of single built-in functions and numerical procedures with the
// number of evaluations of their inner text or integrand.
//
// The engine reads the text once per evaluation, so its "fresh" and "point
// by point" figures are the same pass; muParser's compiled evaluation is the
// bar for the second.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineHost.h"
#include "engine/Functions.h"
#include "engine/NlxMain.h"

#ifdef NOLIX_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

struct Text {
    const char *Name;
    const char *Engine;
    const char *MuParser;
};

// The engine's language has no blanks and writes x as X; muParser gets the
// same arithmetic.
const Text Texts[] = {
    {"arithmetic", "2+3*4-5/2+7.5*1.25", "2+3*4-5/2+7.5*1.25"},
    {"parentheses", "((1+2)*(3+4))/((5-6)*(7+8))+(((2)))", "((1+2)*(3+4))/((5-6)*(7+8))+(((2)))"},
    {"function_of_x", "X^3-2*X^2+3.5*X-1", "x^3-2*x^2+3.5*x-1"},
    {"user_variable", "abc*2+abc^2-abc/4", "abc*2+abc^2-abc/4"},
    {"user_function", "f(3)+f(4)*2", "(3^2+1)+(4^2+1)*2"},
};

void PrepareEngine()
{
    ResetEngineState();
    EngineState.CalcSettings.DigitSet = DecimalDigitSet();
    EngineState.PredefinedVariables[1].Value = 1.5L;
    SetUserVariable("abc", false, 2.5L);
    EngineState.UserFunctions.AddDefinition("f(x)=x^2+1");
}

long double EngineEvaluate(const std::string &text)
{
    BeginCalculation();
    EngineState.ExpressionText = text;
    return EvaluateExpression();
}

// Evaluates `text` once; a text that fails skips the benchmark rather than
// timing its error path.
bool EvaluatesCleanly(benchmark::State &state, const std::string &text)
{
    EngineEvaluate(text);
    if (!EngineState.CalcErrorState.ErrorFlag)
        return true;
    state.SkipWithError("the text fails");
    return false;
}

// Times `text` evaluated over and over; false when it fails.
bool TimeEvaluation(benchmark::State &state, const std::string &text)
{
    if (!EvaluatesCleanly(state, text))
        return false;
    for (auto _ : state)
        benchmark::DoNotOptimize(EngineEvaluate(text));
    return true;
}

void BM_EngineFresh(benchmark::State &state)
{
    const Text &t = Texts[state.range(0)];
    state.SetLabel(t.Name);
    PrepareEngine();
    TimeEvaluation(state, t.Engine);
}
BENCHMARK(BM_EngineFresh)->DenseRange(0, 4);

// One text point by point: X changes between evaluations, as a plot
// tabulation does.
void BM_EnginePointByPoint(benchmark::State &state)
{
    PrepareEngine();
    const std::string text = Texts[2].Engine;
    long double x = 0;
    for (auto _ : state) {
        EngineState.PredefinedVariables[1].Value = x;
        x += 0.001L;
        benchmark::DoNotOptimize(EngineEvaluate(text));
    }
}
BENCHMARK(BM_EnginePointByPoint);

#ifdef NOLIX_HAVE_MUPARSER
void BM_MuParserFresh(benchmark::State &state)
{
    const Text &t = Texts[state.range(0)];
    state.SetLabel(t.Name);
    double x = 1.5, abc = 2.5;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("abc", &abc);
    const std::string text = t.MuParser;
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(BM_MuParserFresh)->DenseRange(0, 4);

void BM_MuParserCompiled(benchmark::State &state)
{
    const Text &t = Texts[state.range(0)];
    state.SetLabel(t.Name);
    double x = 1.5, abc = 2.5;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("abc", &abc);
    parser.SetExpr(t.MuParser);
    parser.Eval();
    for (auto _ : state) {
        x += 0.001;
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(BM_MuParserCompiled)->DenseRange(0, 4);
#endif

void BM_FormatResult(benchmark::State &state)
{
    static const char *const Names[] = {"Scn", "Fix", "Eng", "Sxg", "hex", "binary"};
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(Names[which]);
    ResetEngineState();
    if (which <= 3) {
        EngineState.CalcSettings.Notation = which;
    } else {
        EngineState.CalcSettings.NumberBase = static_cast<uint8_t>(which - 3);
    }
    const long double value = which >= 3 ? 1234.56789L : 1234.56789012345L;
    for (auto _ : state) {
        EngineState.CalcErrorState.ErrorFlag = false;
        benchmark::DoNotOptimize(FormatResult(18, value));
    }
}
BENCHMARK(BM_FormatResult)->DenseRange(0, 5);

// One evaluation of a built-in function, and the number of evaluations of
// its integrand (the quadrature-based ones), counted on a separate run of
// the same quadrature.
TIntegrand CountedIntegrand = nullptr;
int64_t IntegrandCalls = 0;

long double CountingIntegrand(long double t, long double p1, long double p2)
{
    ++IntegrandCalls;
    return CountedIntegrand(t, p1, p2);
}

struct BuiltinCase {
    const char *Text;
    TIntegrand Integrand; // nullptr: no quadrature
    long double P1, P2, Upper, Lower;
};

const BuiltinCase Builtins[] = {
    {"sin(0.7)", nullptr, 0, 0, 0, 0},
    {"gamma(7.3)", nullptr, 0, 0, 0, 0},
    {"erf(0.7)", nullptr, 0, 0, 0, 0},
    {"Jn(1,2.5)", BesselJIntegrand, 2.5L, 1, PiValue, 0},
    {"Si(0.5)", SiIntegrand, 0, 0, 0.5L, 0},
    {"Si(2.5)", nullptr, 0, 0, 0, 0},
    // Order 0.5 is integrated in u with t = u^2.
    {"eFD(0.5,1)", FermiDiracSubstitutedIntegrand, 1, 0.5L, 4.8989794855663561964L, 0},
};

void BM_Builtin(benchmark::State &state)
{
    const BuiltinCase &c = Builtins[state.range(0)];
    state.SetLabel(c.Text);
    PrepareEngine();
    if (!TimeEvaluation(state, c.Text))
        return;
    IntegrandCalls = 0;
    if (c.Integrand) {
        CountedIntegrand = c.Integrand;
        QuadratureIntegral(CountingIntegrand, c.P1, c.P2, c.Upper, c.Lower);
    }
    state.counters["inner_evaluations"] = static_cast<double>(IntegrandCalls);
}
BENCHMARK(BM_Builtin)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// Special functions and integrals at the points where they once took
// seconds to minutes, each at the precision it was slow at: a plot
// tabulates such a function point by point.
struct SlowCase {
    const char *Text;
    int QuadraturePrecision;
    int IntegralPrecision;
};

const SlowCase SlowCases[] = {
    {"Ci(5.89E-10)", 9, 9},  {"Ci(1.01E-9)", 12, 9}, {"Yn(20,1.26E-4)", 9, 9},
    {"Kn(0,1E-6)", 9, 9},    {"eFD(0.5,1)", 12, 9},  {"Jn(20,42.24)", 15, 9},
    {"integral(0,12.53122680373708775,sin(X))", 9, 15},
    {"In(0.4662,0.01338)", 15, 9},
    {"eFD(0.25,0)", 12, 9},
    {"eFD(0.001,1E12)", 15, 9},
};

class PrecisionHost : public EngineHost
{
public:
    int Precision = 9;
    int udPrecision() override { return Precision; }
};

void BM_SlowCase(benchmark::State &state)
{
    const SlowCase &c = SlowCases[state.range(0)];
    state.SetLabel(c.Text);
    PrepareEngine();
    PrecisionHost host;
    host.Precision = c.IntegralPrecision;
    SetEngineHost(&host);
    EngineState.CalcSettings.QuadraturePrecision = c.QuadraturePrecision;
    TimeEvaluation(state, c.Text);
    SetEngineHost(nullptr);
}
BENCHMARK(BM_SlowCase)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// One run of a numerical procedure, and the number of times it evaluated
// f(X): counted on a separate run whose f(X) also counts itself into a
// user variable (adding 0 to its value).
struct ProcedureCase {
    const char *Name;
    const char *Before; // the text up to f(X)
    const char *Function;
};

const ProcedureCase Procedures[] = {
    {"integral", "integral(0,1,", "exp(-X^2)"},
    {"solve", "solve(0,2,", "X^3-2"},
    {"min", "min(0,3,", "(X-1)^2"},
};

void BM_Procedure(benchmark::State &state)
{
    const ProcedureCase &c = Procedures[state.range(0)];
    state.SetLabel(c.Name);
    PrepareEngine();
    const std::string text = std::string(c.Before) + c.Function + ")";
    if (!EvaluatesCleanly(state, text))
        return;
    for (auto _ : state) {
        // Every search starts afresh, as the first one of a session does.
        ClearRememberedExpression();
        benchmark::DoNotOptimize(EngineEvaluate(text));
    }
    ClearRememberedExpression();
    SetUserVariable("count", false, 0);
    EngineEvaluate(std::string(c.Before) + c.Function + "+0*(count=count+1))");
    state.counters["inner_evaluations"] =
        static_cast<double>(EngineState.UserVariables.FindByName("count")->Value);
}
BENCHMARK(BM_Procedure)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
