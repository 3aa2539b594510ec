// The compiled form's lowering: the recorded operations made into steps
// that read their operands from memory, and those operands placed.

#include "engine/NlxCompiledLowering.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace NlxCompiled {

namespace {

bool StepTouchesState(StepCode code)
{
    return code == StepCode::Call0 || code == StepCode::Call1 || code == StepCode::Call2 ||
           code == StepCode::Power;
}

// The binary steps by operation, in the order of Form.
StepCode ArithmeticStep(OpCode code, Form form)
{
    StepCode first;
    switch (code) {
    case OpCode::Add: first = StepCode::AddST; break;
    case OpCode::Subtract: first = StepCode::SubtractST; break;
    case OpCode::Multiply: first = StepCode::MultiplyST; break;
    case OpCode::Divide: first = StepCode::DivideST; break;
    case OpCode::Percent: first = StepCode::PercentST; break;
    case OpCode::And: return StepCode::And;
    case OpCode::Or: return StepCode::Or;
    case OpCode::Xor: return StepCode::Xor;
    case OpCode::Power: return StepCode::Power;
    default: return StepCode::Call2;
    }
    return static_cast<StepCode>(static_cast<int>(first) + static_cast<int>(form));
}

// A routine CallBuiltin runs whose value depends on its argument alone and
// whose only failures are a domain the step tests and a value that is not
// finite: the step calls it straight. The angle functions only in radians.
bool CalledStraight(int code, StepCode &step)
{
    namespace FC = FunctionCode;
    const bool radians = EngineState.CalcSettings.AngleUnit == 0;
    switch (code) {
    case FC::Sin: step = StepCode::Sin; return radians;
    case FC::Cos: step = StepCode::Cos; return radians;
    case FC::Tan: step = StepCode::Tan; return radians;
    case FC::Exp: step = StepCode::Exp; return true;
    case FC::Sqrt: step = StepCode::Sqrt; return true;
    case FC::Ln: step = StepCode::Ln; return true;
    case FC::Abs: step = StepCode::Abs; return true;
    default: return false;
    }
}

// A whole exponent from 1 on, as Power tests it.
bool WholeExponent(long double value, uint64_t &exponent)
{
    constexpr long double Largest = 4294967295.0L;
    if (value >= 1 && value <= Largest && std::trunc(value) == value) {
        exponent = static_cast<uint64_t>(value);
        return true;
    }
    return false;
}

// 1 / value, when value is a power of two whose reciprocal is one too (so
// that it is exact).
bool ExactReciprocal(long double value, long double &reciprocal)
{
    int exponent;
    if (std::fabs(std::frexp(value, &exponent)) != 0.5L)
        return false;
    reciprocal = 1 / value;
    return std::isfinite(reciprocal) && std::fabs(std::frexp(reciprocal, &exponent)) == 0.5L;
}

// Where an input holds its value.
const long double *InputValue(const Input &input)
{
    return input.Variable ? &input.Variable->Value : &EngineState.PredefinedVariables[input.Slot].Value;
}

// A value of the stack while the steps are made: in memory, not pushed
// (yet), or computed and on the machine's stack.
struct Pending {
    Memory Place; // None: on the machine's stack
    bool InMemory() const { return Place.Source != Memory::None; }
};

// The operations made into steps in their order, the stack followed as it
// stands before each one.
class Lowering {
public:
    explicit Lowering(const std::vector<Operation> &operations) : Operations(operations) {}

    LoweredSteps Lower()
    {
        for (std::size_t i = 0; i < Operations.size(); ++i)
            LowerOperation(i);
        if (Stack.size() == 1)
            Materialize();
        return std::move(Out);
    }

private:
    void LowerOperation(std::size_t i)
    {
        const Operation &op = Operations[i];
        switch (op.Code) {
        case OpCode::Constant:
            Load(NewConstant(NegateConstant ? -op.Value : op.Value));
            NegateConstant = false;
            break;
        case OpCode::SumStart:
            // sum( adds its elements to 0; the name's start is the final
            // state's.
            Load(NewConstant(0));
            break;
        case OpCode::LoadLast:
            Load(Memory{Memory::Last, 0});
            break;
        case OpCode::LoadSlot:
        case OpCode::LoadUserVariable:
            Load(Memory{Memory::Input, op.Input});
            break;
        case OpCode::Negate: LowerNegate(i); break;
        case OpCode::Power: LowerPower(); break;
        case OpCode::Square: Unary(StepCode::Square); break;
        case OpCode::Root: Unary(StepCode::Root); break;
        case OpCode::Cube: Unary(StepCode::Cube); break;
        case OpCode::Call0: LowerCall0(op); break;
        case OpCode::Call1: LowerCall1(op); break;
        case OpCode::Call2: {
            Step &step = Binary(OpCode::Call2);
            step.Builtin = op.Builtin;
            step.Start = op.Start;
            break;
        }
        case OpCode::Divide: LowerDivide(); break;
        default: Binary(op.Code); break;
        }
    }

    // A sign is exact, and a product or quotient rounds the same way
    // whichever operand carries it: (-x)*c is x*(-c), c/(-x) is (-c)/x. The
    // sign then goes to the constant; else it is -1 times the value, as the
    // reader multiplies.
    void LowerNegate(std::size_t i)
    {
        const auto multipliesOrDivides = [&](std::size_t at) {
            return at < Operations.size() &&
                   (Operations[at].Code == OpCode::Multiply || Operations[at].Code == OpCode::Divide);
        };
        if (i + 2 < Operations.size() && Operations[i + 1].Code == OpCode::Constant && multipliesOrDivides(i + 2)) {
            NegateConstant = true;
            return;
        }
        if (multipliesOrDivides(i + 1) && NegateConstantBelow())
            return;
        if (MinusOne.Source == Memory::None)
            MinusOne = NewConstant(-1.0L);
        // -1 on the left, the value on the right.
        const Pending value = Stack.back();
        Stack.back() = Pending{MinusOne};
        Stack.push_back(value);
        Binary(OpCode::Multiply);
    }

    // To a whole constant exponent: PowerToWhole, of the base in memory
    // without pushing it first.
    void LowerPower()
    {
        uint64_t exponent = 0;
        const Memory right = Stack.back().Place;
        if (right.Source != Memory::Constant || !WholeExponent(Out.Constants[right.Index], exponent)) {
            Binary(OpCode::Power);
            return;
        }
        Stack.pop_back();
        const Memory base = Stack.back().Place;
        Stack.back() = Pending{};
        Step &step = base.Source != Memory::None ? Emit(StepCode::PowerToWholeM, base, {})
                                                 : Emit(StepCode::PowerToWhole, {}, {});
        step.Exponent = exponent;
    }

    // By a power of two: times its reciprocal, which is exact, so that the
    // product is the same real number rounded the same way, and a
    // multiplication is much quicker than a division.
    void LowerDivide()
    {
        const Memory right = Stack.back().Place;
        long double reciprocal;
        if (right.Source == Memory::Constant && ExactReciprocal(Out.Constants[right.Index], reciprocal)) {
            Stack.pop_back();
            Load(NewConstant(reciprocal));
            Binary(OpCode::Multiply);
        } else {
            Binary(OpCode::Divide);
        }
    }

    void LowerCall0(const Operation &op)
    {
        Stack.push_back(Pending{});
        Step &step = Emit(StepCode::Call0, {}, {});
        step.Builtin = op.Builtin;
        step.Start = op.Start;
    }

    void LowerCall1(const Operation &op)
    {
        StepCode straight;
        if (op.Builtin == FunctionCode::Sqr)
            Unary(StepCode::Square); // x*x, as CallBuiltin computes it
        else if (CalledStraight(op.Builtin, straight))
            Routine(straight);
        else
            Unary(StepCode::Call1, op.Builtin, op.Start);
    }

    void Load(Memory place) { Stack.push_back(Pending{place}); }
    Memory NewConstant(long double value)
    {
        Out.Constants.push_back(value);
        return Memory{Memory::Constant, static_cast<uint32_t>(Out.Constants.size() - 1)};
    }
    // The top as a value on the machine's stack.
    void Materialize()
    {
        Pending &top = Stack.back();
        if (!top.InMemory())
            return;
        Emit(StepCode::Push, top.Place, {});
        top.Place = Memory{};
    }
    // A step on the top, which it replaces.
    void Unary(StepCode code, int16_t builtin = 0, int32_t start = 0)
    {
        Materialize();
        Step &step = Emit(code, {}, {});
        step.Builtin = builtin;
        step.Start = start;
    }
    // A binary step: the two top values in the form their places give.
    Step &Binary(OpCode code)
    {
        const Pending right = Stack.back();
        Stack.pop_back();
        const Pending left = Stack.back();
        const Form form = left.InMemory() ? (right.InMemory() ? Form::MM : Form::MT)
                                          : (right.InMemory() ? Form::TM : Form::ST);
        Stack.back() = Pending{};
        Step &step = Emit(ArithmeticStep(code, form), left.Place, right.Place);
        step.Operands = form;
        return step;
    }
    // A routine called straight, of a value in memory without pushing it
    // first.
    void Routine(StepCode code)
    {
        const Pending top = Stack.back();
        if (!top.InMemory()) {
            Emit(code, {}, {});
            return;
        }
        Stack.back() = Pending{};
        constexpr int FromMemory = static_cast<int>(StepCode::SinM) - static_cast<int>(StepCode::Sin);
        Emit(static_cast<StepCode>(static_cast<int>(code) + FromMemory), top.Place, {});
    }
    // The value below the top made its negative, when it is a constant.
    bool NegateConstantBelow()
    {
        if (Stack.size() < 2)
            return false;
        Pending &below = Stack[Stack.size() - 2];
        if (below.Place.Source != Memory::Constant)
            return false;
        below.Place = NewConstant(-Out.Constants[below.Place.Index]);
        return true;
    }
    Step &Emit(StepCode code, Memory a, Memory b)
    {
        Step step;
        step.Code = code;
        Out.Steps.push_back(step);
        Out.Operands.emplace_back(a, b);
        return Out.Steps.back();
    }

    const std::vector<Operation> &Operations;
    LoweredSteps Out;
    std::vector<Pending> Stack;
    // -1 times the value: the reader's sign.
    Memory MinusOne;
    // A sign taken over by the constant that the next operation multiplies
    // or divides by.
    bool NegateConstant = false;
};

} // namespace

LoweredSteps LowerOperations(const std::vector<Operation> &operations)
{
    return Lowering(operations).Lower();
}

void Program::Lower()
{
    Constant = Operations.size() == 1 && Operations[0].Code == OpCode::Constant && Inputs.empty();
    ConstantValue = Constant ? Operations[0].Value : 0;
    BindInputs();
    PlaceOperands(LowerOperations(Operations));
}

void Program::BindInputs()
{
    InputValues.clear();
    Slots.clear();
    for (const Input &input : Inputs) {
        InputValues.push_back(InputValue(input));
        if (!input.Variable)
            Slots.push_back(InputValues.back());
    }
    ReferenceValues.clear();
    for (uint8_t input : ReferenceInputs)
        ReferenceValues.push_back(InputValues[input]);
}

void Program::PlaceOperands(LoweredSteps &&lowered)
{
    Constants = std::make_unique<long double[]>(lowered.Constants.size());
    std::copy(lowered.Constants.begin(), lowered.Constants.end(), Constants.get());
    auto place = [&](const Memory &m) -> const long double * {
        switch (m.Source) {
        case Memory::Constant: return &Constants[m.Index];
        case Memory::Input: return InputValues[m.Index];
        case Memory::Last: return &EngineState.LastResult;
        default: return nullptr;
        }
    };
    Steps = std::move(lowered.Steps);
    TouchesState = false;
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        Steps[i].A = place(lowered.Operands[i].first);
        Steps[i].B = place(lowered.Operands[i].second);
        TouchesState |= StepTouchesState(Steps[i].Code);
    }
}

} // namespace NlxCompiled
