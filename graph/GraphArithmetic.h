// GraphArithmetic: the arithmetic failure of the graph engine's guarded computations.
#pragma once

#include <cstdint>
#include <stdexcept>

// Raised where a computation of the graph engine meets a value that is not
// finite or an integer conversion out of range. Guards catch it where the
// paint has a fallback; elsewhere it ends the paint like any other failure.
class EGraphArithmetic : public std::runtime_error
{
public:
    EGraphArithmetic() : std::runtime_error("Invalid floating point operation") {}
};

// The value itself; raises EGraphArithmetic when it is not finite.
long double CheckFinite(long double x);
// To nearest, ties to even, as a 64-bit integer; raises EGraphArithmetic for
// a value that is not finite or lies outside that range.
int64_t RoundInt64(long double x);
// The same for a 32-bit integer.
int32_t RoundInt32(long double x);
