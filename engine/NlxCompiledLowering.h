#pragma once

// The compiled form's lowering: a program's recorded operations made into
// the steps a run executes, each step taking its operands from the top of
// the machine's stack or straight from memory; not for callers of the
// engine. Program::Lower binds the inputs, lowers the operations and places
// the operands the steps read.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/NlxCompiledProgram.h"

namespace NlxCompiled {

// A value in memory that a step reads: a constant (index into the lowered
// constants), an input's value (index into the program's inputs) or "?".
struct Memory {
    enum Kind : uint8_t { None, Constant, Input, Last } Source = None;
    uint32_t Index = 0;
};

// The steps of a program's operations before they point anywhere: the
// constants have their address only once the program holds them.
struct LoweredSteps {
    std::vector<Step> Steps;
    // The memory operands (A, B) of each step; None where it reads none.
    std::vector<std::pair<Memory, Memory>> Operands;
    std::vector<long double> Constants;
};

// The steps of `operations` (folded already); the angle functions are
// called straight only under the angle unit the engine has now.
LoweredSteps LowerOperations(const std::vector<Operation> &operations);

} // namespace NlxCompiled
