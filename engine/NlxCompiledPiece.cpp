// The compiled form of a piece of the text that a procedure reads again and again.

#include <array>
#include <string>

#include "engine/NlxCompiled.h"
#include "engine/NlxCompiledProgram.h"
#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

// The recorded program of a piece with what it was recorded under, or the
// finding that the piece is always read. The engine-wide depth and the
// length of the user-function bodies in evaluation are part of it: the
// reader's limits were not met with them, and a piece's operations do not
// depend on the point.
struct Piece::Form {
    std::string Text;
    int32_t Start = 0;
    unsigned char StartChar = EndOfText;
    Conditions When;
    int32_t EvaluationDepth = 0;
    std::size_t BodiesLength = 0;
    bool Compiled = false;
    Program Code;

    bool Holds() const
    {
        const TEngineState &s = EngineState;
        return EvaluationDepth == s.EvaluationDepth && BodiesLength == s.UserFunctions.BodiesInEvaluation() &&
               NlxInternal::SameText(Text, s.ExpressionText) && When.Hold();
    }
};

namespace {

// A piece whose recording fails this often (its read met the window, or
// failed) is read from then on: recording costs more than a read.
constexpr int MostRecordings = 3;

// The forms of the last pieces, shared by every procedure call that reads
// the same piece under the same conditions: the passes of an integral, a
// search repeated to refine it, a procedure in a text tabulated point by
// point.
constexpr std::size_t StoredPieces = 8;

struct PieceStore {
    std::array<std::shared_ptr<const Piece::Form>, StoredPieces> Forms;
    std::size_t Next = 0;
};

PieceStore &ThePieces()
{
    static PieceStore store;
    return store;
}

std::shared_ptr<const Piece::Form> FindForm(int32_t start, unsigned char startChar)
{
    for (const auto &form : ThePieces().Forms)
        if (form && form->Start == start && form->StartChar == startChar && form->Holds())
            return form;
    return nullptr;
}

void StoreForm(const std::shared_ptr<const Piece::Form> &form)
{
    PieceStore &store = ThePieces();
    store.Forms[store.Next] = form;
    store.Next = (store.Next + 1) % StoredPieces;
}

} // namespace

void ForgetPieces()
{
    PieceStore &store = ThePieces();
    store.Forms.fill(nullptr);
    store.Next = 0;
}

Piece::Piece(int32_t start, unsigned char startChar)
    : Start(start), StartChar(startChar)
{
}

Piece::~Piece() = default;

void Piece::MoveToStart() const
{
    TEngineState &s = EngineState;
    s.ScanPosition = Start;
    s.CurrentChar = StartChar;
    s.TokenStart = Start;
}

long double Piece::Read()
{
    long double value = 0;
    ParseExpression(value);
    return value;
}

long double Piece::Evaluate()
{
    TEngineState &s = EngineState;
    MoveToStart();
    if (!Enabled() || s.CalcErrorState.ErrorFlag)
        return Read();
    if (!LookedUp) {
        LookedUp = true;
        Known = FindForm(Start, StartChar);
    }
    if (Known) {
        if (Known->Holds()) {
            if (!Known->Compiled)
                return Read();
            bool ran;
            const long double value = Known->Code.Run(ran);
            if (ran) {
                ++Counts().Runs;
                return value;
            }
            // The failing step may have moved the scanner to the end.
            ++Counts().Fallbacks;
            MoveToStart();
            return Read();
        }
        // Something that changes how the piece reads has changed.
        Known.reset();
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
    auto form = std::make_shared<Form>();
    form->Text = s.ExpressionText;
    form->Start = Start;
    form->StartChar = StartChar;
    form->When = Conditions::Current();
    form->EvaluationDepth = s.EvaluationDepth;
    form->BodiesLength = s.UserFunctions.BodiesInEvaluation();
    const std::size_t referencedBefore = s.ReferencedVariables.Count();
    // A whole text being recorded around this one has been refused (it
    // calls a procedure or loops); its recorder is back afterwards.
    Recorder recorder;
    Recorder *const outer = ActiveRecorder;
    ActiveRecorder = &recorder;
    const long double value = Read();
    ActiveRecorder = outer;
    if (s.CalcErrorState.ErrorFlag)
        return value;

    const bool compiled = form->Holds() && recorder.Finish(form->Code);
    form->Code.Piece = true;
    const bool checked = compiled && form->Code.MatchesRead(value, referencedBefore);
    if (compiled && !checked)
        ++Counts().Mismatches;
    if (checked) {
        form->Compiled = true;
        ++Counts().Compiled;
    } else if (recorder.RefusedForGood()) {
        form->Code = Program();
        ++Counts().Refused;
    } else {
        return value;
    }
    Known = form;
    StoreForm(Known);
    return value;
}

} // namespace NlxCompiled
