// The compiled form of a piece of the text that a procedure reads again and again.

#include <string>

#include "engine/NlxCompiled.h"
#include "engine/NlxCompiledProgram.h"
#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

namespace {

// A piece whose recording fails this often (its read met the window, or
// failed) is read from then on: recording costs more than a read.
constexpr int MostRecordings = 3;

} // namespace

// The recorded program with what it was recorded under. The engine-wide
// depth is part of it: the reader's depth limit was not met at that depth,
// and the piece's operations do not depend on the point.
struct Piece::Form {
    std::string Text;
    Conditions When;
    int32_t EvaluationDepth = 0;
    Program Code;

    bool Holds() const
    {
        const TEngineState &s = EngineState;
        return EvaluationDepth == s.EvaluationDepth && SameText(Text, s.ExpressionText) && When.Hold();
    }
};

Piece::Piece(int32_t start, unsigned char startChar)
    : Start(start), StartChar(startChar)
{
}

Piece::~Piece() = default;

long double Piece::Read()
{
    long double value = 0;
    ParseExpression(value);
    return value;
}

void Piece::MoveToStart() const
{
    TEngineState &s = EngineState;
    s.ScanPosition = Start;
    s.CurrentChar = StartChar;
    s.TokenStart = Start;
}

long double Piece::Evaluate()
{
    TEngineState &s = EngineState;
    MoveToStart();
    if (!Enabled() || s.CalcErrorState.ErrorFlag)
        return Read();
    if (Compiled) {
        if (Compiled->Holds()) {
            long double value;
            if (Compiled->Code.Run(value)) {
                ++Counts().Runs;
                return value;
            }
            // The failing step may have moved the scanner to the end.
            ++Counts().Fallbacks;
            MoveToStart();
            return Read();
        }
        // Something that changes how the piece reads has changed.
        Compiled.reset();
        Reads = 0;
    }
    // The first read of a piece may be its only one.
    if (++Reads < 2 || Recordings >= MostRecordings)
        return Read();
    return RecordedRead();
}

long double Piece::RecordedRead()
{
    TEngineState &s = EngineState;
    ++Recordings;
    auto form = std::make_unique<Form>();
    form->Text = s.ExpressionText;
    form->When = Conditions::Current(s.ExpressionText);
    form->EvaluationDepth = s.EvaluationDepth;
    const std::size_t referencedBefore = s.ReferencedNames.size();
    const bool listsInStep = referencedBefore == s.ReferencedValues.size();
    // A whole text being recorded around this one has been refused (it
    // calls a procedure or loops); its recorder is back afterwards.
    Recorder recorder;
    Recorder *const outer = ActiveRecorder;
    ActiveRecorder = &recorder;
    const long double value = Read();
    ActiveRecorder = outer;
    if (s.CalcErrorState.ErrorFlag)
        return value;

    const bool compiled = form->Holds() && listsInStep && recorder.Finish(form->Code);
    form->Code.Piece = true;
    const bool checked = compiled && form->Code.MatchesRead(value, referencedBefore);
    if (compiled && !checked)
        ++Counts().Mismatches;
    if (checked) {
        Compiled = std::move(form);
        ++Counts().Compiled;
    } else if (recorder.RefusedForGood()) {
        Recordings = MostRecordings;
        ++Counts().Refused;
    }
    return value;
}

} // namespace NlxCompiled
