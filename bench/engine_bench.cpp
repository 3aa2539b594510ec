// Nanoseconds per evaluation of typical texts by the engine, side by side
// with muParser parsing and evaluating the same fresh text (user-function
// texts among them, given to muParser with the calls written out) and
// evaluating its compiled form (a constant text among them, which muParser
// folds to one value); nanoseconds per FormatResult in each notation; the
// time of registering a user-variable file and of parsing a long
// user-function line; and the time of single built-in functions and
// numerical procedures with the number of evaluations of their inner text
// or integrand, that text run compiled and read.
//
// The engine reads a text it meets for the first time and runs a compiled
// form of a text it evaluates again; muParser's compiled evaluation and the
// same arithmetic written in C++ long double are the bars for the second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/Functions.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"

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

// The user functions of every engine row; muParser is given the texts with
// the calls written out.
const char *const UserFunctionDefinitions[] = {
    "f(x)=x^2+1",
    "g(x,y)=x*y-y",
    "h(t)=f(t)/t",
    "r(u)=sqrt(u)+g(u,2)",
    "area(a,b,c)=sqrt(((a+b+c)/2)*((a+b+c)/2-a)*((a+b+c)/2-b)*((a+b+c)/2-c))",
};

void PrepareEngine()
{
    ResetEngineState();
    EngineState.CalcSettings.DigitSet = DecimalDigitSet();
    EngineState.PredefinedVariables[1].Value = 1.5L;
    SetUserVariable("abc", false, 2.5L);
    for (const char *definition : UserFunctionDefinitions)
        EngineState.UserFunctions.AddDefinition(definition);
}

// As the plot tabulations evaluate each point.
long double EngineEvaluate(const std::string &text)
{
    BeginCalculation();
    return EvaluateExpression(text);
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

// What a fresh text costs: the reader at every evaluation.
void EngineFreshText(benchmark::State &state, const Text &t)
{
    state.SetLabel(t.Name);
    PrepareEngine();
    NlxCompiled::SetEnabled(false);
    TimeEvaluation(state, t.Engine);
}

void BM_EngineFresh(benchmark::State &state)
{
    EngineFreshText(state, Texts[state.range(0)]);
}
BENCHMARK(BM_EngineFresh)->DenseRange(0, 4);

// Each text evaluated once: the five texts in turn, never the same one
// twice in a row of four, so none is ever compiled; beside the reader alone.
void FreshTexts(benchmark::State &state, bool compiled)
{
    PrepareEngine();
    NlxCompiled::SetEnabled(compiled);
    const std::string texts[5] = {Texts[0].Engine, Texts[1].Engine, Texts[2].Engine,
                                  Texts[3].Engine, Texts[4].Engine};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EngineEvaluate(texts[i]));
        i = i == 4 ? 0 : i + 1;
    }
    if (NlxCompiled::CurrentStatistics().Compiled != 0)
        state.SkipWithError("a text was compiled");
}

BENCHMARK_CAPTURE(FreshTexts, compiled, true);
BENCHMARK_CAPTURE(FreshTexts, reader, false);

// Fresh texts that call user functions: one parameter and two, a call in
// an argument, functions calling functions, a long body with parameters of
// several letters. muParser parses and evaluates the texts with the calls
// written out.
const Text UserFunctionTexts[] = {
    {"one_parameter", "f(3)+f(4)*2", "(3^2+1)+(4^2+1)*2"},
    {"two_parameters", "g(2,3)*f(1.5)-g(2.5,1)", "(2*3-3)*(1.5^2+1)-(2.5*1-1)"},
    {"call_in_argument", "f(f(2))-g(f(1),2)", "((2^2+1)^2+1)-((1^2+1)*2-2)"},
    {"nested_bodies", "h(2.5)+r(3)", "((2.5^2+1)/2.5)+(sqrt(3)+(3*2-2))"},
    {"long_body", "area(3,4,5)+area(5,5,6)",
     "sqrt(((3+4+5)/2)*((3+4+5)/2-3)*((3+4+5)/2-4)*((3+4+5)/2-5))"
     "+sqrt(((5+5+6)/2)*((5+5+6)/2-5)*((5+5+6)/2-5)*((5+5+6)/2-6))"},
};

void BM_UserFunctionFresh(benchmark::State &state)
{
    EngineFreshText(state, UserFunctionTexts[state.range(0)]);
}
BENCHMARK(BM_UserFunctionFresh)->DenseRange(0, 4);

// ---- Point by point: one text at many values of X ----
//
// The engine's rows use the compiled form of the repeated text ("reader"
// rows switch it off); muParser evaluates its compiled form; the floor is
// the same arithmetic written in C++ long double.

struct PointText {
    const char *Name;
    const char *Engine;
    const char *MuParser;
    long double (*Floor)(long double x, long double abc);
};

long double ConstantFloor(long double, long double)
{
    return 2 + 3 * 4 - 5.0L / 2 + 7.5L * 1.25L;
}

long double ConstantPartsFloor(long double x, long double)
{
    return x * 5 / 4 - 0.5L * x + 1024;
}

long double PolynomialFloor(long double x, long double)
{
    return x * x * x - 2 * (x * x) + 3.5L * x - 1;
}

long double NestedFloor(long double x, long double)
{
    return ((x + 1) * ((x - 2) / (x + 3))) -
           (((2 * x + 1) / ((x * x + 4) * (x + 5))) + ((x / 7) * ((x + 0.5L) - (x - 0.25L))));
}

long double UserFunctionFloor(long double x, long double abc)
{
    return (x * x + 1) * abc + abc * abc - (abc * abc + 1) / x;
}

long double TranscendentalFloor(long double x, long double)
{
    return std::sin(x) * std::exp(-x / 10) + std::sqrt(x * x + 1);
}

const PointText PointTexts[] = {
    {"polynomial", "X^3-2*X^2+3.5*X-1", "x^3-2*x^2+3.5*x-1", PolynomialFloor},
    {"nested", "((X+1)*((X-2)/(X+3)))-(((2*X+1)/((X*X+4)*(X+5)))+((X/7)*((X+0.5)-(X-0.25))))",
     "((x+1)*((x-2)/(x+3)))-(((2*x+1)/((x*x+4)*(x+5)))+((x/7)*((x+0.5)-(x-0.25))))", NestedFloor},
    {"user_function", "f(X)*abc+abc^2-f(abc)/X", "f(x)*abc+abc^2-f(abc)/x", UserFunctionFloor},
    {"sin_exp_sqrt", "sin(X)*exp(-X/10)+sqrt(X^2+1)", "sin(x)*exp(-x/10)+sqrt(x^2+1)",
     TranscendentalFloor},
    // The same value at every point: muParser folds it to one constant.
    {"constant", "2+3*4-5/2+7.5*1.25", "2+3*4-5/2+7.5*1.25", ConstantFloor},
    // Constant parts beside X.
    {"constant_parts", "X*(2+3)/4-sin(pi/6)*X+2^10", "x*(2+3)/4-sin(_pi/6)*x+2^10",
     ConstantPartsFloor},
};

// X runs through [0.5, 10.5) in steps of 0.001, clear of every divisor's zero.
constexpr long double FirstX = 0.5L;
constexpr long double StepX = 0.001L;
constexpr int StepsX = 10000;

void EnginePointByPoint(benchmark::State &state, bool compiled)
{
    const PointText &t = PointTexts[state.range(0)];
    state.SetLabel(t.Name);
    PrepareEngine();
    NlxCompiled::SetEnabled(compiled);
    const std::string text = t.Engine;
    // The second evaluation is recorded, the third runs the compiled form.
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        if (!EvaluatesCleanly(state, text))
            return;
    if (compiled && NlxCompiled::CurrentStatistics().Runs == 0) {
        state.SkipWithError("the compiled form does not run");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        EngineState.PredefinedVariables[1].Value = FirstX + StepX * i;
        i = i + 1 == StepsX ? 0 : i + 1;
        benchmark::DoNotOptimize(EngineEvaluate(text));
    }
}

BENCHMARK_CAPTURE(EnginePointByPoint, compiled, true)->DenseRange(0, 5);
BENCHMARK_CAPTURE(EnginePointByPoint, reader, false)->DenseRange(0, 5);

// The same points through the tabulations' entry: the point evaluator that
// each tabulation makes once for its run ("evaluator"); beside it the
// single-point entry EvaluateAtPoint, which finds the text's compiled form
// at every point ("single_points").
void TabulationPoints(benchmark::State &state, bool evaluator)
{
    const PointText &t = PointTexts[state.range(0)];
    state.SetLabel(t.Name);
    PrepareEngine();
    const std::string text = t.Engine;
    TPointEvaluator points(text, false);
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        if (points.At(FirstX).Failed) {
            state.SkipWithError("the text fails");
            return;
        }
    }
    if (NlxCompiled::CurrentStatistics().Runs == 0) {
        state.SkipWithError("the compiled form does not run");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const long double x = FirstX + StepX * i;
        i = i + 1 == StepsX ? 0 : i + 1;
        benchmark::DoNotOptimize(evaluator ? points.At(x) : EvaluateAtPoint(text, false, x));
    }
}

BENCHMARK_CAPTURE(TabulationPoints, evaluator, true)->DenseRange(0, 5);
BENCHMARK_CAPTURE(TabulationPoints, single_points, false)->DenseRange(0, 5);

void BM_PointByPointFloor(benchmark::State &state)
{
    const PointText &t = PointTexts[state.range(0)];
    state.SetLabel(t.Name);
    long double abc = 2.5L;
    int i = 0;
    for (auto _ : state) {
        long double x = FirstX + StepX * i;
        i = i + 1 == StepsX ? 0 : i + 1;
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(abc);
        benchmark::DoNotOptimize(t.Floor(x, abc));
    }
}
BENCHMARK(BM_PointByPointFloor)->DenseRange(0, 5);

// What making the compiled form costs: a text read twice from a clean
// start, its second read recorded, checked and kept; beside two reads alone.
void CompileCost(benchmark::State &state, bool compiled)
{
    const PointText &t = PointTexts[state.range(0)];
    state.SetLabel(t.Name);
    PrepareEngine();
    const std::string text = t.Engine;
    for (auto _ : state) {
        NlxCompiled::Reset();
        NlxCompiled::SetEnabled(compiled);
        benchmark::DoNotOptimize(EngineEvaluate(text));
        benchmark::DoNotOptimize(EngineEvaluate(text));
    }
    if (compiled && NlxCompiled::CurrentStatistics().Compiled != 1)
        state.SkipWithError("the text was not compiled");
}

BENCHMARK_CAPTURE(CompileCost, compiled, true)->DenseRange(0, 3);
BENCHMARK_CAPTURE(CompileCost, reader, false)->DenseRange(0, 3);

// A 250 x 400 grid of one text, as a shading plot tabulates it; times one
// whole grid.
constexpr int GridColumns = 250;
constexpr int GridRows = 400;

void EngineGrid(benchmark::State &state, bool compiled)
{
    PrepareEngine();
    NlxCompiled::SetEnabled(compiled);
    const std::string text = "sin(X)*cos(Y)+X*Y/10";
    TEngineState &s = EngineState;
    s.PredefinedVariables[2].Value = 0;
    if (!EvaluatesCleanly(state, text))
        return;
    for (auto _ : state) {
        for (int row = 0; row < GridRows; ++row) {
            s.PredefinedVariables[2].Value = -2 + 0.01L * row;
            for (int column = 0; column < GridColumns; ++column) {
                s.PredefinedVariables[1].Value = -3 + 0.024L * column;
                benchmark::DoNotOptimize(EngineEvaluate(text));
            }
        }
    }
}

BENCHMARK_CAPTURE(EngineGrid, compiled, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineGrid, reader, false)->Unit(benchmark::kMillisecond);

// The same grid through the tabulations' own entry, with its clears at
// every point: a point evaluator made for each grid, as a tabulation makes
// it.
void BM_EngineGridAtPoints(benchmark::State &state)
{
    PrepareEngine();
    const std::string text = "sin(X)*cos(Y)+X*Y/10";
    if (EvaluateAtPoint(text, false, 0, 0).Failed) {
        state.SkipWithError("the text fails");
        return;
    }
    for (auto _ : state) {
        TPointEvaluator points(text, false);
        for (int row = 0; row < GridRows; ++row)
            for (int column = 0; column < GridColumns; ++column)
                benchmark::DoNotOptimize(points.At(-3 + 0.024L * column, -2 + 0.01L * row));
    }
}
BENCHMARK(BM_EngineGridAtPoints)->Unit(benchmark::kMillisecond);

void BM_GridFloor(benchmark::State &state)
{
    for (auto _ : state) {
        for (int row = 0; row < GridRows; ++row) {
            long double y = -2 + 0.01L * row;
            for (int column = 0; column < GridColumns; ++column) {
                long double x = -3 + 0.024L * column;
                benchmark::DoNotOptimize(x);
                benchmark::DoNotOptimize(y);
                benchmark::DoNotOptimize(std::sin(x) * std::cos(y) + x * y / 10);
            }
        }
    }
}
BENCHMARK(BM_GridFloor)->Unit(benchmark::kMillisecond);

#ifdef NOLIX_HAVE_MUPARSER
double MuParserF(double x)
{
    return x * x + 1;
}

void BM_MuParserPointByPoint(benchmark::State &state)
{
    const PointText &t = PointTexts[state.range(0)];
    state.SetLabel(t.Name);
    double x = 0, abc = 2.5;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("abc", &abc);
    parser.DefineFun("f", MuParserF);
    parser.SetExpr(t.MuParser);
    parser.Eval();
    int i = 0;
    for (auto _ : state) {
        x = static_cast<double>(FirstX + StepX * i);
        i = i + 1 == StepsX ? 0 : i + 1;
        benchmark::DoNotOptimize(parser.Eval());
    }
}
BENCHMARK(BM_MuParserPointByPoint)->DenseRange(0, 5);

void BM_MuParserGrid(benchmark::State &state)
{
    double x = 0, y = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.SetExpr("sin(x)*cos(y)+x*y/10");
    parser.Eval();
    for (auto _ : state) {
        for (int row = 0; row < GridRows; ++row) {
            y = -2 + 0.01 * row;
            for (int column = 0; column < GridColumns; ++column) {
                x = -3 + 0.024 * column;
                benchmark::DoNotOptimize(parser.Eval());
            }
        }
    }
}
BENCHMARK(BM_MuParserGrid)->Unit(benchmark::kMillisecond);

void MuParserFreshText(benchmark::State &state, const Text &t)
{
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

void BM_MuParserFresh(benchmark::State &state)
{
    MuParserFreshText(state, Texts[state.range(0)]);
}
BENCHMARK(BM_MuParserFresh)->DenseRange(0, 4);

void BM_MuParserUserFunctionFresh(benchmark::State &state)
{
    MuParserFreshText(state, UserFunctionTexts[state.range(0)]);
}
BENCHMARK(BM_MuParserUserFunctionFresh)->DenseRange(0, 4);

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

// What a start costs beside the windows: a user-variable file of n lines
// registered as the main window registers it, and a user-function line of
// n parameter uses parsed as loading or "Add/Modify" parses it.
void BM_RegisterUserVariables(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("v" + std::to_string(i));
    for (auto _ : state) {
        ResetEngineState();
        for (int i = 0; i < count; ++i)
            SetUserVariable(names[static_cast<std::size_t>(i)], false, i);
    }
}
BENCHMARK(BM_RegisterUserVariables)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ParseUserFunctionLine(benchmark::State &state)
{
    std::string line = "f(x)=x";
    for (int64_t i = 1; i < state.range(0); ++i)
        line += "+x";
    for (auto _ : state) {
        const TUserFunc function(line);
        benchmark::DoNotOptimize(function.Valid);
    }
}
BENCHMARK(BM_ParseUserFunctionLine)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
    {"loop", "forJtoKstepMdo(", "?/2+J^2"},
};

// "compiled": f(X) runs its compiled form from its third point on;
// "reader": every point is read.
void Procedure(benchmark::State &state, bool compiled)
{
    const ProcedureCase &c = Procedures[state.range(0)];
    state.SetLabel(c.Name);
    PrepareEngine();
    NlxCompiled::SetEnabled(compiled);
    // The loop: J from 1 to 1000 in steps of 1.
    EngineState.PredefinedVariables[7].Value = 1;
    EngineState.PredefinedVariables[8].Value = 1000;
    EngineState.PredefinedVariables[9].Value = 1;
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
BENCHMARK_CAPTURE(Procedure, compiled, true)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Procedure, reader, false)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
