#pragma once

// The compiled form's program (its operations and the state a successful
// read leaves behind) and the recorder that builds it while the reader
// evaluates; not for callers of the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

// A variable the text reads: a predefined slot or a user variable. Its
// value is read where the program uses it, since nothing a compiled text
// does can change it meanwhile.
struct Input {
    uint8_t Slot = 0; // 1..10, or 0 for a user variable
    const UserVariable *Variable = nullptr;
};

// One step as the reader computed it, recorded in its order.
struct Operation {
    OpCode Code = OpCode::Constant;
    uint8_t Input = 0;       // LoadSlot, LoadUserVariable: index into Inputs
    int16_t Builtin = 0;     // Call*: the function code
    int32_t Start = 0;       // Call*, SumStart: the first character of the name
    long double Value = 0;   // Constant
};

// What a run executes: the recorded operations with each load joined to the
// operation that takes it, so that a value read from memory (a constant, a
// variable, "?") is not pushed first; a few routines called straight.
enum class StepCode : uint8_t {
    Push, // pushes *A
    // The four arithmetic operations and the percentage, each in four
    // forms: ST takes the value below the top and the top; TM the top and
    // *B; MT *A and the top; MM *A and *B, pushing the result.
    AddST, AddTM, AddMT, AddMM,
    SubtractST, SubtractTM, SubtractMT, SubtractMM,
    MultiplyST, MultiplyTM, MultiplyMT, MultiplyMM,
    DivideST, DivideTM, DivideMT, DivideMM,
    PercentST, PercentTM, PercentMT, PercentMM,
    // Binary steps whose operands come as Form says.
    And,
    Or,
    Xor,
    Power,
    Call2,
    // On the top.
    PowerToWhole, // a whole constant exponent from 1 on
    PowerToWholeM, // the same of *A, pushed
    Square,
    Root,
    Cube,
    Call1,
    // Routines called straight, with CallBuiltin's checks: their value
    // depends on the argument alone (the angle unit is part of the
    // compiled form's conditions). Each of the top, then of *A, pushed.
    Sin, Cos, Tan, Exp, Sqrt, Ln, Abs,
    SinM, CosM, TanM, ExpM, SqrtM, LnM, AbsM,
    Call0, // pushes
};

enum class Form : uint8_t { ST, TM, MT, MM };

struct Step {
    StepCode Code = StepCode::Push;
    Form Operands = Form::ST; // the generic binary steps
    int16_t Builtin = 0;      // Call*: the function code
    int32_t Start = 0;        // Call*: the first character of the name
    uint64_t Exponent = 0;    // PowerToWhole*
    const long double *A = nullptr;
    const long double *B = nullptr;
};

// What a successful read of the text leaves in the scanner.
struct FinalScanner {
    int32_t ScanPosition = 0;
    unsigned char CurrentChar = EndOfText;
    int32_t TokenStart = 1;
    int32_t ArgumentDepth = 0;
    // The first character of the last built-in name the read called, which
    // the read leaves in FunctionStart; a call folded into a constant does
    // not set it as it runs.
    bool SetsFunctionStart = false;
    int32_t FunctionStart = 0;
};

struct LoweredSteps;

// A stack machine over 10-byte reals: every step takes its operands from
// the top or from memory and leaves its result there. Its steps point into
// its own constants, so it is moved, never copied.
class Program {
public:
    // The deepest stack a program may need and the most variables.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxInputs = 32;

    Program() = default;
    Program(Program &&) = default;
    Program &operator=(Program &&) = default;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    std::vector<Operation> Operations;
    std::vector<Input> Inputs;
    // The referenced variables a read appends, in its order: the names, and
    // the input that gives each value.
    std::vector<TReferencedName> ReferenceNames;
    std::vector<uint8_t> ReferenceInputs;
    // Tells these names apart from every other program's, so that the
    // referenced list writes them only where another list stands
    // (TReferencedVariables::AppendAll); the recorder numbers each program
    // it finishes (NewNamesNumber).
    uint64_t Names = 0;
    // The user-function calls one evaluation makes, by their weight (the
    // pumping cadence counts them).
    int UserFunctionCalls = 0;
    // Each called function with the working body the read leaves it.
    std::vector<std::pair<TUserFunc *, std::string>> WorkingBodies;
    FinalScanner Final;
    // A piece read in place inside a text (f(X) of a procedure, the loop's
    // body): its read leaves the error position as it was.
    bool Piece = false;
    // Some step calls a routine that can record an error or set
    // FunctionStart: a failing run must then put the state back.
    bool TouchesState = false;
    // One constant is all there is to compute.
    bool Constant = false;

    // Computes the operations whose operands are all constants once, with
    // the same operations a run would use, and keeps their value instead;
    // one that fails is kept, to fail where the reader does. Returns how
    // many operations it computed.
    int FoldConstants();
    // Makes the steps of the operations (after FoldConstants), in three
    // steps: BindInputs, LowerOperations and PlaceOperands
    // (NlxCompiledLowering).
    void Lower();

    // One evaluation with everything a successful read leaves in the engine
    // state. `ran` is false when a point fails, or would reach the window's
    // message pumping: the state is then as before and the reader takes the
    // point. The value is returned rather than written: a 10-byte real
    // written and read back at once stalls the processor.
    long double Run(bool &ran) const;
    // Runs the program right after the read it was recorded from and
    // compares what it computes and appends with what the read did; the
    // state stays as the read left it.
    bool MatchesRead(long double readValue, std::size_t referencedBefore) const;

private:
    // Run past its first tests.
    long double RunSteps(bool &ran) const;
    // False when a slot the text reads is undefined.
    bool InputsDefined() const;
    // The steps alone; `ok` is false when one fails (the value is then
    // not finite, or would not be without the failure's test), the state
    // then perhaps partly changed.
    long double Execute(bool &ok) const;
    // What a successful read leaves besides the value, once the value of
    // the point is known.
    void LeaveState() const;
    // The part of it that reads variables or calls user functions.
    void LeaveReferencesAndCalls() const;
    // Where the value of each input and reference is.
    void BindInputs();
    // The lowered steps pointed at the values they read, the constants
    // held here.
    void PlaceOperands(LoweredSteps &&lowered);

    std::vector<Step> Steps;
    // The values the steps read besides the variables: the constants, held
    // where no move of the program shifts them.
    std::unique_ptr<long double[]> Constants;
    // Where each input's value is, and the slots that must be defined.
    std::vector<const long double *> InputValues;
    std::vector<const long double *> Slots;
    std::vector<const long double *> ReferenceValues;
    long double ConstantValue = 0;
};

// Builds a program from the steps the parser notes during one read.
class Recorder {
public:
    void Add(const Operation &operation, int pops, int pushes);
    // A load of a slot (1..10) or of a user variable.
    void AddLoad(int slot, const UserVariable *variable);
    void AddCall(int code, int arguments, int32_t start);
    void AddUserFunctionCall(const TUserFunc &function);
    // `lasting`: the text can never be compiled under the same conditions,
    // rather than this read happening to ask the window for something (a
    // variable's value, a turn of its message loop).
    void Refuse(bool lasting);

    bool RefusedForGood() const { return IsRefused && Lasting; }
    // The program of a successful read; false when the read cannot be
    // compiled after all.
    bool Finish(Program &program);

private:
    Program Result;
    int Depth = 0;
    bool IsRefused = false;
    bool Lasting = false;
};

// Everything besides the text that decides how the text reads.
struct Conditions {
    uint8_t NumberBase = 0;
    uint8_t AngleUnit = 0;
    int32_t ArgumentDepth = 0;
    // The versions of the user variables, the user functions and DigitSet.
    uint64_t Variables = 0;
    uint64_t Functions = 0;
    uint64_t Digits = 0;

    static Conditions Current();
    bool Hold() const
    {
        const TEngineState &s = EngineState;
        const TCalcSettings &cs = s.CalcSettings;
        return NumberBase == cs.NumberBase && AngleUnit == cs.AngleUnit && ArgumentDepth == cs.ArgumentDepth &&
               Variables == s.UserVariables.Version() && Functions == s.UserFunctions.Version() &&
               Digits == cs.DigitSet.Version();
    }
};

// ---- Running: its start inline, as every compiled evaluation goes through it ----

inline long double Program::Run(bool &ran) const
{
    ran = false;
    // The reader lets the window run at every UserFunctionCallsPerPump-th
    // call; a point that gets there is read, so that it happens just once.
    if (UserFunctionCalls > 0 &&
        EngineState.UserFunctions.PendingCalls() + UserFunctionCalls >= UserFunctionCallsPerPump)
        return 0;
    if (!Constant)
        return RunSteps(ran);
    LeaveState();
    ran = true;
    return ConstantValue;
}

inline void Program::LeaveState() const
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    e.ErrorFlag = false;
    if (!Piece)
        e.ErrorPosition = 0;
    s.ScanPosition = Final.ScanPosition;
    s.CurrentChar = Final.CurrentChar;
    s.TokenStart = Final.TokenStart;
    s.CalcSettings.ArgumentDepth = Final.ArgumentDepth;
    if (Final.SetsFunctionStart)
        s.FunctionStart = Final.FunctionStart;
    if (!ReferenceValues.empty() || UserFunctionCalls > 0)
        LeaveReferencesAndCalls();
}

// Forgets the kept forms of pieces (Reset calls it).
void ForgetPieces();

// The statistics that CurrentStatistics shows, to count in.
Statistics &Counts();

// A number that no program has had in this run, for the Names of a program
// recorded. Reset goes on counting: the referenced variables may still hold
// the number of a program from before it.
uint64_t NewNamesNumber();

// A 10-byte real's value bits (the six padding bytes of its storage
// excluded) compared.
bool SameBits(long double a, long double b);

} // namespace NlxCompiled
