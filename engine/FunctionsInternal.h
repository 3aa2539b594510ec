#pragma once

// Helpers the numerical procedures share; not for callers of the engine.

#include <cstdint>

#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"

namespace FunctionsInternal
{

inline bool Failed()
{
    return EngineState.CalcErrorState.ErrorFlag;
}

inline long double &ValueOfX()
{
    return EngineState.PredefinedVariables[1].Value;
}

// Evaluates the first two arguments of integral, solve, min and max, each
// on its own and to its end, starting at CurrentChar; both must end with
// ",". Leaves CurrentChar on the first character of the third argument.
// False after an error, whose position is translated into the whole text.
bool ReadTwoArguments(long double &first, long double &second);

// The argument f(X) in the text, evaluated again for each X: its place is
// remembered where CurrentChar stands when it is made. From the third X on
// its compiled form takes over where it can.
class FunctionOfX
{
public:
    FunctionOfX();
    // X := x, then f(X) from its first character; CurrentChar is left where
    // f(X) ends.
    long double operator()(long double x) const;
    int32_t Start() const { return StartPosition; }

private:
    int32_t StartPosition;
    int32_t Depth;
    mutable NlxCompiled::Piece Text;
};

// Marks `length` characters from `position` for an error recorded just now.
inline void MarkError(int32_t position, int32_t length)
{
    EngineState.CalcErrorState.ErrorPosition = position;
    EngineState.CalcErrorState.ErrorLength = length;
}

} // namespace FunctionsInternal
