#pragma once

// The compiled form of a real-mode text: a flat list of operations that the
// engine records while the reader evaluates a text it has met before, and
// then runs in place of the reader for the following evaluations of the same
// text, as long as nothing that changes how the text reads has changed.
//
// The operations are the reader's own, in the reader's order, with the same
// routines (Power, CallBuiltin, or the library routine that CallBuiltin
// calls, with its tests), so every value is the reader's to the bit. Those
// whose operands are all constants (2+3, sin(pi/6)) are computed once, when
// the form is made, by the same operations; a division by a power of two is
// a multiplication by its reciprocal, which rounds the same real number.
// A point that fails in the compiled form is evaluated again by the reader,
// which records the error exactly; the engine state left behind is the same
// either way. Texts with side effects beyond their value (assignments, the
// loop, procedures, random numbers, routines that let the window run) are
// never compiled: recording them is refused. Of the procedures only sum
// has none; the others' f(X) and the loop's body are compiled on their own
// (Piece).
//
// The parser calls the Note functions below at each step it computes; they
// cost one test while nothing is being recorded.

#include <cstdint>
#include <memory>

#include "engine/NlxMain.h"

namespace NlxCompiled {

enum class OpCode : uint8_t {
    Constant,         // a literal, or the value an operand-less factor keeps
    LoadLast,         // "?"
    LoadSlot,         // a predefined variable (fails while undefined)
    LoadUserVariable, // a user variable
    Negate,           // a sign: -1 times the value
    Add,
    Subtract,
    And,
    Or,
    Xor,
    Multiply,
    Divide,
    Percent,
    Power,
    PowerToWhole, // Power with a whole exponent from 1 on, known when recorded
    Square,
    Root,
    Cube,
    Call0, // CallBuiltin with no argument
    Call1, // CallBuiltin with one argument, the second absent
    Call2, // CallBuiltin with two arguments
    SumStart, // sum( begins: 0 to add the elements to, and its FunctionStart
};

class Recorder;
// The read being recorded, or nullptr.
extern Recorder *ActiveRecorder;

void RecordOp(OpCode op);
void RecordConstant(long double value);
void RecordSlot(int slot);
void RecordUserVariable(const UserVariable &variable);
void RecordCall(int code, int arguments, int32_t start);
void RecordUserFunctionCall(const TUserFunc &function);
void RecordSumStart(int32_t start);
void RefuseRecording(bool lasting);

inline void Note(OpCode op)
{
    if (ActiveRecorder)
        RecordOp(op);
}
inline void NoteConstant(long double value)
{
    if (ActiveRecorder)
        RecordConstant(value);
}
inline void NoteSlot(int slot)
{
    if (ActiveRecorder)
        RecordSlot(slot);
}
inline void NoteUserVariable(const UserVariable &variable)
{
    if (ActiveRecorder)
        RecordUserVariable(variable);
}
// `arguments` is how many argument expressions the call read (0 to 2).
inline void NoteCall(int code, int arguments, int32_t start)
{
    if (ActiveRecorder)
        RecordCall(code, arguments, start);
}
// A user function's body is about to be read (its value is recorded by the
// body's own steps); the call counts towards the pumping cadence.
inline void NoteUserFunctionCall(const TUserFunc &function)
{
    if (ActiveRecorder)
        RecordUserFunctionCall(function);
}
// sum( begins at `start`; each element read is then noted as an Add.
inline void NoteSumStart(int32_t start)
{
    if (ActiveRecorder)
        RecordSumStart(start);
}
// The text does something the compiled form does not cover.
inline void Refuse()
{
    if (ActiveRecorder)
        RefuseRecording(true);
}
// The read asks the window for something (a variable, a pump): this read is
// not recorded, a later one may be.
inline void RefuseForNow()
{
    if (ActiveRecorder)
        RefuseRecording(false);
}

// EvaluateExpression once the text is known not to be empty: the compiled
// form when it holds, else the reader (recording it when the text repeats).
long double Evaluate();

// A piece of the text that a procedure reads again and again from one
// place: f(X) of integral, solve, min and max, or the body of the loop. Its
// second read is recorded and the following ones run its compiled form, on
// the same terms as a whole text; a piece that does not qualify is read.
// The form is kept for the next call that reads the same piece.
class Piece {
public:
    // The piece begins at `start`, whose character is `startChar`.
    Piece(int32_t start, unsigned char startChar);
    ~Piece();
    Piece(const Piece &) = delete;
    Piece &operator=(const Piece &) = delete;

    // Sets the scanner to the piece's start and reads it; ArgumentDepth and
    // the variables are as the caller set them. The scanner is left where
    // the piece ends.
    long double Evaluate();

    // What a recording found, shared between the pieces of the same text.
    struct Form;

private:
    void MoveToStart() const;
    long double Read();
    long double RecordedRead();

    int32_t Start;
    unsigned char StartChar;
    int Reads = 0;
    int Recordings = 0;
    bool LookedUp = false;
    std::shared_ptr<const Form> Known;
};

// Forgets every compiled form and every text met; switches the compiled
// form back on (ResetEngineState calls it).
void Reset();

// Off: every evaluation is read (kept off until switched on or reset).
void SetEnabled(bool enabled);
bool Enabled();

// What the compiled form did since the last Reset.
struct Statistics {
    int64_t Compiled = 0;  // texts recorded into a compiled form
    int64_t Refused = 0;   // recordings refused or failing their check
    int64_t Runs = 0;      // evaluations the compiled form finished
    int64_t Fallbacks = 0; // points handed to the reader
    int64_t Mismatches = 0; // recorded forms that disagreed with their read
    int64_t Folded = 0;     // operations of recorded forms computed once
};
const Statistics &CurrentStatistics();

} // namespace NlxCompiled
