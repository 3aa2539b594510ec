// The compiled form's program: recording it from the reader's steps and
// running it with the reader's arithmetic.

#include "engine/NlxCompiledProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

// ---- Folding ----

namespace {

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
            part.Lower();
            const SavedState state;
            EngineState.CalcErrorState.ErrorFlag = false;
            const long double value = part.Execute(fold);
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

// ---- Running ----

namespace {

// What Execute returns for a point that fails.
inline long double Failure(bool &ok)
{
    ok = false;
    return 0;
}

// Neither infinite nor not a number.
inline bool Finite(long double x)
{
    return std::fabs(x) <= std::numeric_limits<long double>::max();
}

// A routine's zero is plain 0, never -0, as CallBuiltin has it.
inline long double Unsigned0(long double x)
{
    return x == 0 ? 0.0L : x;
}


} // namespace

namespace {

// The value bits of a 10-byte real: a slot holds UndefinedValue just when
// its bits are those (no other encoding equals that normal number).
struct ValueBits {
    uint64_t Significand;
    uint16_t SignExponent;

    static ValueBits Of(const long double *value)
    {
        ValueBits bits;
        std::memcpy(&bits.Significand, value, sizeof bits.Significand);
        std::memcpy(&bits.SignExponent, reinterpret_cast<const char *>(value) + 8, sizeof bits.SignExponent);
        return bits;
    }
    bool operator==(const ValueBits &other) const
    {
        return Significand == other.Significand && SignExponent == other.SignExponent;
    }
};

const ValueBits UndefinedBits = ValueBits::Of(&UndefinedValue);


} // namespace

bool Program::InputsDefined() const
{
    for (const long double *slot : Slots)
        if (ValueBits::Of(slot) == UndefinedBits)
            return false;
    return true;
}

long double Program::RunSteps(bool &ran) const
{
    TEngineState &s = EngineState;
    if (!InputsDefined())
        return 0;
    bool ok = true;
    long double result;
    if (TouchesState) {
        const SavedState saved;
        s.CalcErrorState.ErrorFlag = false;
        result = Execute(ok);
        if (!ok) {
            saved.Restore();
            return 0;
        }
    } else {
        result = Execute(ok);
        // Nothing it ran has touched the state.
        if (!ok)
            return 0;
    }
    LeaveState();
    ran = true;
    return result;
}

// A value that is not finite is found by the test of the value at the end,
// rather than by a test at every step where the reader makes one: the
// arithmetic keeps such a value not finite up to the end, except where a
// step's result can be finite all the same (a division by it, a routine of
// it), which tests its operand first. A failing point is read again, so
// where it failed does not matter; a step that could change the state
// meanwhile has it put back. The routines are never given such a value.
long double Program::Execute(bool &ok) const
{
    using NlxInternal::WholePart64;
    TEngineState &s = EngineState;
    // The top of the stack is held in `top`, the values below it in
    // `below` (below[0] is never used), so that most steps touch no
    // memory beyond their operands.
    long double below[MaxDepth + 1];
    long double *next = below;
    long double top = 0;
    long double a, b;
    // Written out in every case rather than called: the 10-byte reals then
    // stay in the processor's registers.
#define NLX_FORMS(NAME, EXPRESSION, DIVISOR_TEST)       \
    case StepCode::NAME##ST:                            \
        a = *next--;                                    \
        b = top;                                        \
        DIVISOR_TEST                                    \
        top = (EXPRESSION);                             \
        break;                                          \
    case StepCode::NAME##TM:                            \
        a = top;                                        \
        b = *step.B;                                    \
        top = (EXPRESSION);                             \
        break;                                          \
    case StepCode::NAME##MT:                            \
        a = *step.A;                                    \
        b = top;                                        \
        DIVISOR_TEST                                    \
        top = (EXPRESSION);                             \
        break;                                          \
    case StepCode::NAME##MM:                            \
        *++next = top;                                  \
        a = *step.A;                                    \
        b = *step.B;                                    \
        top = (EXPRESSION);                             \
        break;
#define NLX_OPERANDS                  \
    switch (step.Operands) {          \
    case Form::ST:                    \
        a = *next--;                  \
        b = top;                      \
        break;                        \
    case Form::TM:                    \
        a = top;                      \
        b = *step.B;                  \
        break;                        \
    case Form::MT:                    \
        a = *step.A;                  \
        b = top;                      \
        break;                        \
    default: /* Form::MM */           \
        *++next = top;                \
        a = *step.A;                  \
        b = *step.B;                  \
        break;                        \
    }
// A divisor that is not finite would give a finite quotient; one in memory
// is a constant, or a variable that the reader divides by just the same.
#define NLX_DIVISOR_TEST  \
    if (!Finite(b))       \
        return Failure(ok);
#define NLX_NO_TEST
// A routine called straight: its argument finite and in its domain, its
// zero unsigned.
#define NLX_ROUTINE(NAME, DOMAIN, VALUE)  \
    case StepCode::NAME##M:               \
        *++next = top;                    \
        top = *step.A;                    \
        [[fallthrough]];                  \
    case StepCode::NAME:                  \
        if (!(DOMAIN) || !Finite(top))    \
            return Failure(ok);           \
        top = Unsigned0(VALUE);           \
        break;
    for (const Step &step : Steps) {
        switch (step.Code) {
        case StepCode::Push:
            *++next = top;
            top = *step.A;
            break;
        NLX_FORMS(Add, a + b, NLX_NO_TEST)
        NLX_FORMS(Subtract, a - b, NLX_NO_TEST)
        NLX_FORMS(Multiply, a * b, NLX_NO_TEST)
        NLX_FORMS(Divide, a / b, NLX_DIVISOR_TEST)
        NLX_FORMS(Percent, a * b / 100, NLX_NO_TEST)
        case StepCode::And:
        case StepCode::Or:
        case StepCode::Xor: {
            NLX_OPERANDS
            int64_t x, y;
            if (!WholePart64(a, x) || !WholePart64(b, y))
                return Failure(ok);
            top = static_cast<long double>(step.Code == StepCode::And  ? (x & y)
                                           : step.Code == StepCode::Or ? (x | y)
                                                                       : (x ^ y));
            break;
        }
        case StepCode::Power:
            NLX_OPERANDS
            if (!Finite(a) || !Finite(b))
                return Failure(ok);
            top = ::Power(a, b);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            break;
        case StepCode::Call2: {
            NLX_OPERANDS
            if (!Finite(a) || !Finite(b))
                return Failure(ok);
            s.FunctionStart = step.Start;
            top = CallBuiltin(step.Builtin, a, b);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            break;
        }
        case StepCode::PowerToWholeM:
            *++next = top;
            top = *step.A;
            [[fallthrough]];
        case StepCode::PowerToWhole: {
            long double r;
            if (!NlxInternal::PowerToWhole(top, step.Exponent, r))
                return Failure(ok);
            top = r;
            break;
        }
        case StepCode::Square:
            top = top * top;
            break;
        case StepCode::Root:
            // A negative value gives no number, which fails at the end.
            top = std::sqrt(top);
            break;
        case StepCode::Cube:
            top = top * top * top;
            break;
        case StepCode::Call1:
            if (!Finite(top))
                return Failure(ok);
            s.FunctionStart = step.Start;
            top = CallBuiltin(step.Builtin, top);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            break;
        // Outside their domain the reader records an error.
        NLX_ROUTINE(Sin, true, std::sin(top))
        NLX_ROUTINE(Cos, true, std::cos(top))
        NLX_ROUTINE(Tan, true, std::sin(top) / std::cos(top))
        NLX_ROUTINE(Exp, true, std::exp(top))
        NLX_ROUTINE(Sqrt, top >= 0, std::sqrt(top))
        NLX_ROUTINE(Ln, top > 0, std::log(top))
        NLX_ROUTINE(Abs, true, std::fabs(top))
        case StepCode::Call0: {
            s.FunctionStart = step.Start;
            const long double r = CallBuiltin(step.Builtin);
            if (s.CalcErrorState.ErrorFlag)
                return Failure(ok);
            *++next = top;
            top = r;
            break;
        }
        }
    }
#undef NLX_FORMS
#undef NLX_OPERANDS
#undef NLX_DIVISOR_TEST
#undef NLX_NO_TEST
#undef NLX_ROUTINE
    ok = Finite(top);
    return top;
}

void Program::LeaveReferencesAndCalls() const
{
    TEngineState &s = EngineState;
    s.ReferencedVariables.AppendAll(Names, ReferenceNames.data(), ReferenceValues.data(), ReferenceValues.size());
    if (UserFunctionCalls > 0) {
        s.UserFunctions.AddCalls(UserFunctionCalls);
        for (const auto &[function, body] : WorkingBodies) {
            if (!NlxInternal::SameText(function->WorkingBody, body))
                function->WorkingBody = body;
        }
    }
}

bool Program::MatchesRead(long double readValue, std::size_t referencedBefore) const
{
    TEngineState &s = EngineState;
    const SavedState saved;
    const int32_t position = s.ScanPosition;
    const unsigned char current = s.CurrentChar;
    const int32_t tokenStart = s.TokenStart;
    s.CalcErrorState.ErrorFlag = false;
    bool same = InputsDefined();
    if (same) {
        const long double value = Constant ? ConstantValue : Execute(same);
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
        same = referenced.Name(i) == ReferenceNames[k].View() && SameBits(referenced.Value(i), *ReferenceValues[k]);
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
    Result.Lower();
    Result.Names = NewNamesNumber();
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
