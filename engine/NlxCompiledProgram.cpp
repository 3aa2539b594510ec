// The compiled form's program: recording it from the reader's steps and
// running it with the reader's arithmetic.

#include "engine/NlxCompiledProgram.h"

#include <cmath>
#include <cstring>

#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

Recorder *ActiveRecorder = nullptr;

namespace {

// The routines that may run the window's message loop or draw random
// numbers: a second attempt by the reader would repeat that, so texts that
// call them are always read.
bool CallsOutside(int code)
{
    namespace FC = FunctionCode;
    switch (code) {
    case FC::Random:
    case FC::Gauss:
    // These integrate, letting the window run between the steps.
    case FC::BesselJ:
    case FC::BesselY:
    case FC::BesselI:
    case FC::BesselK:
    case FC::IntegralCosine:
    case FC::IntegralSine:
    case FC::FermiDirac:
        return true;
    default:
        return false;
    }
}

// The state that a failed run must hand back to the reader as it found it.
struct SavedState {
    TCalcErrorState Error;
    long double LastResult;
    std::size_t Referenced;
    int32_t ArgumentDepth;
    int32_t FunctionStart;

    SavedState()
    {
        const TEngineState &s = EngineState;
        Error = s.CalcErrorState;
        LastResult = s.LastResult;
        Referenced = s.ReferencedVariables.Count();
        ArgumentDepth = s.CalcSettings.ArgumentDepth;
        FunctionStart = s.FunctionStart;
    }
    void Restore() const
    {
        TEngineState &s = EngineState;
        s.CalcErrorState = Error;
        s.LastResult = LastResult;
        s.ReferencedVariables.CutTo(Referenced);
        s.CalcSettings.ArgumentDepth = ArgumentDepth;
        s.FunctionStart = FunctionStart;
    }
};

} // namespace

bool SameBits(long double a, long double b)
{
    // The significand and the sign with the exponent: the first ten bytes.
    return std::memcmp(&a, &b, 10) == 0;
}

// ---- Running ----

namespace {

// The right operand that a binary operation loads itself.
inline long double RightOperand(const Operation &op, const long double *inputs)
{
    switch (op.Right) {
    case Operand::Constant:
        return op.Value;
    case Operand::Last:
        return EngineState.LastResult;
    default:
        return inputs[op.Input];
    }
}

bool IsBinary(OpCode code)
{
    switch (code) {
    case OpCode::Add:
    case OpCode::Subtract:
    case OpCode::And:
    case OpCode::Or:
    case OpCode::Xor:
    case OpCode::Multiply:
    case OpCode::Divide:
    case OpCode::Percent:
    case OpCode::Power:
        return true;
    default:
        return false;
    }
}

// The operand source of a load, or Stack for any other operation.
Operand SourceOf(OpCode code)
{
    switch (code) {
    case OpCode::Constant: return Operand::Constant;
    case OpCode::LoadLast: return Operand::Last;
    case OpCode::LoadSlot:
    case OpCode::LoadUserVariable: return Operand::Input;
    default: return Operand::Stack;
    }
}

// Joins each load that a binary operation takes as its right operand to
// that operation.
void JoinOperands(std::vector<Operation> &operations)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const Operation op = operations[i];
        const Operand source = SourceOf(op.Code);
        if (source != Operand::Stack && i + 1 < operations.size() && IsBinary(operations[i + 1].Code)) {
            ++i;
            operations[kept] = operations[i];
            operations[kept].Right = source;
            operations[kept].Input = op.Input;
            operations[kept].Value = op.Value;
        } else {
            operations[kept] = op;
        }
        ++kept;
    }
    operations.resize(kept);
}

// How many values an operation takes from the stack, and whether its value
// depends on nothing but them (and on what the compiled form's conditions
// hold: the angle unit, the number base). -1: it loads a value of its own.
int FoldableOperands(const Operation &op)
{
    switch (op.Code) {
    case OpCode::Constant:
    case OpCode::SumStart:
    case OpCode::Call0:
        return 0;
    case OpCode::Negate:
    case OpCode::Square:
    case OpCode::Root:
    case OpCode::Cube:
    case OpCode::Call1:
        return 1;
    case OpCode::Call2:
        return 2;
    case OpCode::LoadLast:
    case OpCode::LoadSlot:
    case OpCode::LoadUserVariable:
        return -1;
    default:
        return IsBinary(op.Code) ? 2 : -1;
    }
}

bool SetsFunctionStart(OpCode code)
{
    return code == OpCode::Call0 || code == OpCode::Call1 || code == OpCode::Call2 || code == OpCode::SumStart;
}

bool TouchesState(OpCode code)
{
    return SetsFunctionStart(code) || code == OpCode::Power;
}

// A power whose exponent is a whole constant, as in x^2 or x^3, skips the
// tests that Power makes of its exponent at every point.
void KnowWholeExponents(std::vector<Operation> &operations)
{
    constexpr long double Largest = 4294967295.0L;
    for (Operation &op : operations) {
        if (op.Code != OpCode::Power || op.Right != Operand::Constant)
            continue;
        if (op.Value >= 1 && op.Value <= Largest && std::trunc(op.Value) == op.Value) {
            op.Code = OpCode::PowerToWhole;
            op.Exponent = static_cast<uint32_t>(op.Value);
        }
    }
}

} // namespace

int Program::FoldConstants()
{
    for (const Operation &op : Operations) {
        if (SetsFunctionStart(op.Code)) {
            Final.SetsFunctionStart = true;
            Final.FunctionStart = op.Start;
        }
    }
    // Whether each value on the stack is a constant. A constant stands in
    // `kept` as the one operation that pushes it.
    std::vector<bool> constant;
    std::vector<Operation> kept;
    kept.reserve(Operations.size());
    int saved = 0;
    for (const Operation &op : Operations) {
        const int operands = FoldableOperands(op);
        const int taken = operands >= 0 ? operands : 0;
        const int pops = op.Code == OpCode::Call0 || operands < 0 ? 0 : operands;
        bool fold = operands >= 0 && op.Code != OpCode::Constant && op.Code != OpCode::SumStart &&
                    constant.size() >= static_cast<std::size_t>(taken);
        for (int i = 0; fold && i < taken; ++i)
            fold = constant[constant.size() - 1 - static_cast<std::size_t>(i)];
        if (fold) {
            // The operation with its constant operands, run as it would be.
            Program part;
            part.Operations.assign(kept.end() - taken, kept.end());
            part.Operations.push_back(op);
            const SavedState state;
            EngineState.CalcErrorState.ErrorFlag = false;
            const long double value = part.Execute(nullptr, fold);
            state.Restore();
            if (fold) {
                kept.resize(kept.size() - static_cast<std::size_t>(taken));
                constant.resize(constant.size() - static_cast<std::size_t>(taken));
                Operation folded;
                folded.Code = OpCode::Constant;
                folded.Value = value;
                kept.push_back(folded);
                constant.push_back(true);
                saved += taken + 1;
                continue;
            }
        }
        kept.push_back(op);
        const bool pushesConstant = op.Code == OpCode::Constant || op.Code == OpCode::SumStart;
        constant.resize(constant.size() - std::min<std::size_t>(constant.size(), static_cast<std::size_t>(pops)));
        constant.push_back(pushesConstant);
    }
    Operations = std::move(kept);
    return saved;
}

namespace {

// What Execute returns for a point that fails.
inline long double Failure(bool &ok)
{
    ok = false;
    return 0;
}

} // namespace

bool Program::TakeInputs(long double *values) const
{
    const TEngineState &s = EngineState;
    for (std::size_t i = 0; i < Inputs.size(); ++i) {
        const Input &input = Inputs[i];
        if (input.Variable) {
            values[i] = input.Variable->Value;
        } else {
            values[i] = s.PredefinedVariables[input.Slot].Value;
            if (values[i] == UndefinedValue)
                return false;
        }
    }
    return true;
}

long double Program::Execute(const long double *inputs, bool &ok) const
{
    using NlxInternal::WholePart64;
    TEngineState &s = EngineState;
    // The top of the stack is held in `top`, the values below it in
    // `below` (below[0] is never used), so that most operations touch no
    // memory.
    long double below[MaxDepth + 1];
    long double *next = below;
    long double top = 0;
    long double a, b;
    // Where the reader tests a value for an overflow, the value times 0 is
    // added here: a 0 while every value tested is finite, not a number
    // once one is not. One test at the end then finds what the reader finds
    // at the step (a failing point is read again, so where does not matter;
    // an operation that could change the state meanwhile has it put back).
    // A division by 0 and a square root of a negative value give no number
    // either. The routines are never given such a value: the test comes
    // before each call.
    long double poison = 0;
    // Written out in every case rather than called: the 10-byte reals then
    // stay in the processor's registers.
#define NLX_OPERANDS                   \
    if (op.Right == Operand::Stack) {  \
        a = *next--;                   \
        b = top;                       \
    } else {                           \
        a = top;                       \
        b = RightOperand(op, inputs);  \
    }
#define NLX_FINITE_RESULT(expression) \
    {                                 \
        top = (expression);           \
        poison += top * 0;            \
    }
    for (const Operation &op : Operations) {
        switch (op.Code) {
        case OpCode::Constant:
            *++next = top;
            top = op.Value;
            break;
        case OpCode::LoadLast:
            *++next = top;
            top = s.LastResult;
            break;
        case OpCode::LoadSlot:
        case OpCode::LoadUserVariable:
            *++next = top;
            top = inputs[op.Input];
            break;
        case OpCode::Negate:
            top = -1.0L * top;
            break;
        case OpCode::Add: {
            NLX_OPERANDS
            NLX_FINITE_RESULT(a + b)
            break;
        }
        case OpCode::Subtract: {
            NLX_OPERANDS
            NLX_FINITE_RESULT(a - b)
            break;
        }
        case OpCode::Multiply: {
            NLX_OPERANDS
            NLX_FINITE_RESULT(a * b)
            break;
        }
        case OpCode::Divide: {
            NLX_OPERANDS
            NLX_FINITE_RESULT(a / b)
            break;
        }
        case OpCode::Percent: {
            NLX_OPERANDS
            NLX_FINITE_RESULT(a * b / 100)
            break;
        }
        case OpCode::Power: {
            NLX_OPERANDS
            if (poison != 0)
                return Failure(ok);
            top = ::Power(a, b);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            break;
        }
        case OpCode::PowerToWhole: {
            long double r;
            if (!NlxInternal::PowerToWhole(top, op.Exponent, r))
                return Failure(ok);
            top = r;
            break;
        }
        case OpCode::And:
        case OpCode::Or:
        case OpCode::Xor: {
            NLX_OPERANDS
            int64_t x, y;
            if (!WholePart64(a, x) || !WholePart64(b, y))
                return Failure(ok);
            top = static_cast<long double>(op.Code == OpCode::And  ? (x & y)
                                           : op.Code == OpCode::Or ? (x | y)
                                                                   : (x ^ y));
            break;
        }
        case OpCode::Square:
            NLX_FINITE_RESULT(top * top)
            break;
        case OpCode::Root:
            NLX_FINITE_RESULT(std::sqrt(top))
            break;
        case OpCode::Cube:
            NLX_FINITE_RESULT(top * top * top)
            break;
        case OpCode::SumStart:
            s.FunctionStart = op.Start;
            *++next = top;
            top = 0;
            break;
        case OpCode::Call0: {
            s.FunctionStart = op.Start;
            const long double r = CallBuiltin(op.Builtin);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            *++next = top;
            top = r;
            break;
        }
        case OpCode::Call1:
            if (poison != 0)
                return Failure(ok);
            s.FunctionStart = op.Start;
            top = CallBuiltin(op.Builtin, top);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            break;
        case OpCode::Call2: {
            if (poison != 0)
                return Failure(ok);
            s.FunctionStart = op.Start;
            const long double r = CallBuiltin(op.Builtin, *next--, top);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            top = r;
            break;
        }
        }
    }
#undef NLX_OPERANDS
#undef NLX_FINITE_RESULT
    ok = poison == 0;
    return top;
}

// Inline: every compiled point ends here.
inline void Program::LeaveState(const long double *inputs) const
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
    TReferencedVariables &referenced = s.ReferencedVariables;
    for (std::size_t i = 0; i < ReferenceInputs.size(); ++i)
        referenced.Append(ReferenceNames[i], inputs[ReferenceInputs[i]]);
    if (UserFunctionCalls > 0) {
        s.UserFunctions.AddCalls(UserFunctionCalls);
        for (const auto &[function, body] : WorkingBodies) {
            if (function->WorkingBody != body)
                function->WorkingBody = body;
        }
    }
}

long double Program::Run(bool &ran) const
{
    ran = false;
    TEngineState &s = EngineState;
    // The reader lets the window run at every UserFunctionCallsPerPump-th
    // call; a point that gets there is read, so that it happens just once.
    if (UserFunctionCalls > 0 &&
        s.UserFunctions.PendingCalls() + UserFunctionCalls >= UserFunctionCallsPerPump)
        return 0;
    if (Constant) {
        LeaveState(nullptr);
        ran = true;
        return Operations[0].Value;
    }
    long double inputs[MaxInputs];
    if (!Inputs.empty() && !TakeInputs(inputs))
        return 0;
    bool ok = true;
    long double result;
    if (TouchesState) {
        const SavedState saved;
        s.CalcErrorState.ErrorFlag = false;
        result = Execute(inputs, ok);
        if (!ok) {
            saved.Restore();
            return 0;
        }
    } else {
        result = Execute(inputs, ok);
        // Nothing it ran has touched the state.
        if (!ok)
            return 0;
    }
    LeaveState(inputs);
    ran = true;
    return result;
}

bool Program::MatchesRead(long double readValue, std::size_t referencedBefore) const
{
    TEngineState &s = EngineState;
    const SavedState saved;
    const int32_t position = s.ScanPosition;
    const unsigned char current = s.CurrentChar;
    const int32_t tokenStart = s.TokenStart;
    s.CalcErrorState.ErrorFlag = false;
    long double inputs[MaxInputs];
    bool same = TakeInputs(inputs);
    if (same) {
        const long double value = Execute(inputs, same);
        same = same && SameBits(value, readValue);
    }
    if (Final.SetsFunctionStart)
        s.FunctionStart = Final.FunctionStart;
    same = same && s.FunctionStart == saved.FunctionStart;
    // The references the read appended, as far as they are kept.
    const TReferencedVariables &referenced = s.ReferencedVariables;
    const std::size_t count = ReferenceNames.size();
    same = same && saved.Referenced == referencedBefore + count;
    for (std::size_t i = referencedBefore; same && i < referenced.Kept(); ++i) {
        const std::size_t k = i - referencedBefore;
        same = referenced.Name(i) == ReferenceNames[k].View() &&
               SameBits(referenced.Value(i), inputs[ReferenceInputs[k]]);
    }
    saved.Restore();
    s.ScanPosition = position;
    s.CurrentChar = current;
    s.TokenStart = tokenStart;
    return same && Final.ScanPosition == position && Final.CurrentChar == current &&
           Final.TokenStart == tokenStart && Final.ArgumentDepth == saved.ArgumentDepth;
}

// ---- Recording ----

void Recorder::Add(const Operation &operation, int pops, int pushes)
{
    if (IsRefused)
        return;
    // A step whose operands were never noted: some path of the reader is
    // not covered, and the text is read.
    if (Depth < pops) {
        Refuse(true);
        return;
    }
    Depth += pushes - pops;
    if (Depth > Program::MaxDepth) {
        Refuse(true);
        return;
    }
    Result.Operations.push_back(operation);
}

void Recorder::AddLoad(int slot, const UserVariable *variable)
{
    if (IsRefused)
        return;
    std::size_t index = 0;
    while (index < Result.Inputs.size() &&
           !(Result.Inputs[index].Slot == slot && Result.Inputs[index].Variable == variable))
        ++index;
    if (index == Result.Inputs.size()) {
        if (index == Program::MaxInputs) {
            Refuse(true);
            return;
        }
        Result.Inputs.push_back(Input{static_cast<uint8_t>(slot), variable});
    }
    Result.ReferenceNames.emplace_back(variable ? std::string_view(variable->Name)
                                                : PredefinedNames.substr(static_cast<std::size_t>(slot - 1), 1));
    Result.ReferenceInputs.push_back(static_cast<uint8_t>(index));
    Operation op;
    op.Code = variable ? OpCode::LoadUserVariable : OpCode::LoadSlot;
    op.Input = static_cast<uint8_t>(index);
    Add(op, 0, 1);
}

void Recorder::AddCall(int code, int arguments, int32_t start)
{
    if (CallsOutside(code) || arguments < 0 || arguments > 2) {
        Refuse(true);
        return;
    }
    Operation op;
    op.Code = arguments == 0 ? OpCode::Call0 : arguments == 1 ? OpCode::Call1 : OpCode::Call2;
    op.Builtin = static_cast<int16_t>(code);
    op.Start = start;
    Add(op, arguments, 1);
}

void Recorder::AddUserFunctionCall(const TUserFunc &function)
{
    if (IsRefused)
        return;
    TUserFunctions &registry = EngineState.UserFunctions;
    // Of several functions of the same name the reader calls the first.
    if (registry.CountNamed(function.Name) != 1 || function.WorkingBody.empty()) {
        Refuse(true);
        return;
    }
    // This call lets the window run: another read can be recorded. A read
    // of the same text builds bodies of the same lengths, so its calls
    // weigh the same.
    const int weight = UserFunctionCallWeight(function.WorkingBody.size());
    if (registry.PendingCalls() + weight >= UserFunctionCallsPerPump) {
        Refuse(false);
        return;
    }
    Result.UserFunctionCalls += weight;
    for (const auto &entry : Result.WorkingBodies)
        if (entry.first == &function)
            return;
    Result.WorkingBodies.emplace_back(const_cast<TUserFunc *>(&function), std::string());
}

void Recorder::Refuse(bool lasting)
{
    if (IsRefused)
        return;
    IsRefused = true;
    Lasting = lasting;
}

bool Recorder::Finish(Program &program)
{
    if (IsRefused || Depth != 1 || Result.Operations.empty())
        return false;
    const TEngineState &s = EngineState;
    Result.Final.ScanPosition = s.ScanPosition;
    Result.Final.CurrentChar = s.CurrentChar;
    Result.Final.TokenStart = s.TokenStart;
    Result.Final.ArgumentDepth = s.CalcSettings.ArgumentDepth;
    for (auto &[function, body] : Result.WorkingBodies)
        body = function->WorkingBody;
    Counts().Folded += Result.FoldConstants();
    JoinOperands(Result.Operations);
    KnowWholeExponents(Result.Operations);
    for (const Operation &op : Result.Operations)
        Result.TouchesState |= TouchesState(op.Code);
    Result.Constant = Result.Operations.size() == 1 && Result.Operations[0].Code == OpCode::Constant &&
                      Result.Inputs.empty();
    program = std::move(Result);
    return true;
}

// ---- The parser's notes ----

void RecordOp(OpCode op)
{
    Operation operation;
    operation.Code = op;
    if (IsBinary(op)) {
        ActiveRecorder->Add(operation, 2, 1);
        return;
    }
    switch (op) {
    case OpCode::LoadLast:
        ActiveRecorder->Add(operation, 0, 1);
        break;
    case OpCode::Negate:
    case OpCode::Square:
    case OpCode::Root:
    case OpCode::Cube:
        ActiveRecorder->Add(operation, 1, 1);
        break;
    default: // the loads and calls have their own notes
        ActiveRecorder->Refuse(true);
        break;
    }
}

void RecordConstant(long double value)
{
    Operation operation;
    operation.Code = OpCode::Constant;
    operation.Value = value;
    ActiveRecorder->Add(operation, 0, 1);
}

void RecordSlot(int slot)
{
    if (slot < 1 || slot > 10) {
        ActiveRecorder->Refuse(true);
        return;
    }
    ActiveRecorder->AddLoad(slot, nullptr);
}

void RecordUserVariable(const UserVariable &variable)
{
    ActiveRecorder->AddLoad(0, &variable);
}

void RecordCall(int code, int arguments, int32_t start)
{
    ActiveRecorder->AddCall(code, arguments, start);
}

void RecordUserFunctionCall(const TUserFunc &function)
{
    ActiveRecorder->AddUserFunctionCall(function);
}

void RecordSumStart(int32_t start)
{
    Operation operation;
    operation.Code = OpCode::SumStart;
    operation.Start = start;
    ActiveRecorder->Add(operation, 0, 1);
}

void RefuseRecording(bool lasting)
{
    ActiveRecorder->Refuse(lasting);
}

} // namespace NlxCompiled
