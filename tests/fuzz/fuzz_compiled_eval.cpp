// One text evaluated point by point, as a plot tabulates it, once with the
// compiled form and once by the reader alone: every point must leave the
// same value to the bit and the same engine state. The same again through
// the tabulations' entry: a run's point evaluator with the compiled form
// against single points read by the reader.
//
// Input: a settings byte (see PrepareEngine), a digits-and-group byte, a
// byte for the number of points, that many 11-byte values of X (see
// ArbitraryValue), then the text and up to three user-function definitions,
// one a line.

#include "FuzzSupport.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxPoint.h"
#include "tests/common/EngineSnapshot.h"

namespace {

// A user who presses the stop button once a calculation has let the window
// run PumpsPerCalculation times, and answers Yes: counted in pumps, not in
// time, so that both runs stop at the same step.
class CountingHost : public Fuzz::FuzzHost {
public:
    static constexpr int PumpsPerCalculation = 64;
    int Pumps = 0;
    int PumpsThisCalculation = 0;

    void StartCalculation() { PumpsThisCalculation = 0; }
    void PumpMessages() override
    {
        ++Pumps;
        if (++PumpsThisCalculation >= PumpsPerCalculation)
            EngineState.CalcSettings.BreakFlag = true;
    }
};

CountingHost host;

// How the points are evaluated: as the window calculates, or as a
// tabulation does, by single points or by the run's point evaluator.
enum class Entry { Calculation, SinglePoints, Evaluator };

std::vector<EngineSnapshot> RunPoints(bool compiled, uint8_t settings, uint8_t digitsAndGroup,
                                const std::vector<long double> &points, const std::string &text,
                                const std::vector<std::string> &definitions, Entry entry = Entry::Calculation)
{
    Fuzz::PrepareEngine(host, settings, digitsAndGroup);
    host.Pumps = 0;
    NlxCompiled::SetEnabled(compiled);
    TEngineState &s = EngineState;
    bool created = false;
    s.UserVariables.Set("abc", 2.5L, created);
    s.UserVariables.Set("b", -3, created);
    s.UserFunctions.AddDefinition("f(x)=x^2+1");
    s.UserFunctions.AddDefinition("g(x,y)=x*y-y");
    for (const std::string &line : definitions)
        s.UserFunctions.AddDefinition(line);

    std::vector<EngineSnapshot> snapshots;
    TPointEvaluator evaluator(text, false);
    for (long double x : points) {
        host.StartCalculation();
        if (entry != Entry::Calculation) {
            // A run clears the break flag once, at its start.
            if (snapshots.empty())
                BeginCalculation();
            const TPointValue point = entry == Entry::Evaluator ? evaluator.At(x) : EvaluateAtPoint(text, false, x);
            Fuzz::Require(point.Failed || std::isfinite(point.Value), "a point that succeeds is finite", text);
            snapshots.push_back(TakeEngineSnapshot(
                point.Value, {host.Pumps, point.Failed, point.ErrorCode, point.ErrorPosition, point.ErrorLength}));
            continue;
        }
        s.PredefinedVariables[1].Value = x;
        bool failed = false;
        const long double value = Fuzz::CheckedEvaluation(host, text, failed);
        snapshots.push_back(TakeEngineSnapshot(value, {host.Pumps}));
        // The window keeps every success as "?".
        if (!failed)
            s.LastResult = value;
    }
    return snapshots;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    const uint8_t settings = input.Byte();
    const uint8_t digitsAndGroup = input.Byte();
    const int pointCount = 3 + input.Byte() % 8;
    std::vector<long double> points;
    for (int i = 0; i < pointCount; ++i) {
        const long double x = Fuzz::ArbitraryValue(input);
        // A variable never holds what is not finite.
        points.push_back(std::isfinite(x) ? x : UndefinedValue);
    }
    const std::vector<std::string> lines = Fuzz::Lines(input.Rest(), 4);
    const std::string &text = lines.front();
    const std::vector<std::string> definitions(lines.begin() + 1, lines.end());

    const std::vector<EngineSnapshot> read = RunPoints(false, settings, digitsAndGroup, points, text, definitions);
    const std::vector<EngineSnapshot> compiled = RunPoints(true, settings, digitsAndGroup, points, text, definitions);
    Fuzz::Require(NlxCompiled::CurrentStatistics().Mismatches == 0,
                  "a recorded form computes what its read did", text);
    for (std::size_t i = 0; i < read.size(); ++i)
        Fuzz::Require(SnapshotDifferences(read[i], compiled[i]).empty(),
                      "the compiled form leaves what the reader leaves", text);

    // The point evaluator differs from single points only where a compiled
    // form runs: a text that ran none above is not tabulated again (such
    // texts are also the ones that take long).
    if (NlxCompiled::CurrentStatistics().Runs == 0) {
        SetEngineHost(nullptr);
        return 0;
    }
    const std::vector<EngineSnapshot> single =
        RunPoints(false, settings, digitsAndGroup, points, text, definitions, Entry::SinglePoints);
    const std::vector<EngineSnapshot> evaluated =
        RunPoints(true, settings, digitsAndGroup, points, text, definitions, Entry::Evaluator);
    for (std::size_t i = 0; i < single.size(); ++i)
        Fuzz::Require(SnapshotDifferences(single[i], evaluated[i]).empty(),
                      "a run's point evaluator leaves what the reader's single points leave", text);
    SetEngineHost(nullptr);
    return 0;
}
