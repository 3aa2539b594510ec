#pragma once

// Helpers shared by the engine's own units; not for callers of the engine.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/NlxMain.h"

namespace NlxInternal {

// The scanner around a nested evaluation that may replace it.
struct ScannerState {
    std::string ExpressionText;
    int32_t ScanPosition;
    unsigned char CurrentChar;
    int32_t TokenStart;
    int32_t ArgumentDepth;
};

ScannerState SaveScanner();
// SaveScanner for a caller that replaces ExpressionText: the text is moved
// out rather than copied.
ScannerState TakeScanner();
void RestoreScanner(ScannerState &saved);

// EvaluateExpression by the reader alone, for a text that is not empty.
long double ReadExpression();

// Records code 2 and counts it, so that an outer evaluation notices it even
// when a host clears the error of the nested one.
void RecordStackOverflow();

// One level of the engine-wide depth. Entered() is false when the limit is
// exceeded; code 2 is then recorded at the current position.
class DepthGuard {
public:
    DepthGuard()
        : Ok(++EngineState.EvaluationDepth <= MaxEvaluationDepth)
    {
        if (!Ok)
            RecordStackOverflow();
    }
    ~DepthGuard() { --EngineState.EvaluationDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    bool Entered() const { return Ok; }

private:
    bool Ok;
};

// A 256-entry membership table built from a list of characters.
struct CharTable {
    bool In[256] = {};
    constexpr CharTable(std::string_view chars)
    {
        for (char c : chars)
            In[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator()(unsigned char c) const { return In[c]; }
};

// The characters that may follow an operand of the real-mode language.
inline constexpr CharTable OperandFollowers("&+-\\|),^\x7F\xB2\xB3\xBD%*/");

// CheckAfterOperand, inline for the parser's operands.
inline void CheckOperandEnd()
{
    if (!OperandFollowers(EngineState.CurrentChar))
        SetCalcError(CalcErrorCode::SyntaxError);
}

// The whole part of `value` as a 64-bit integer (the bitwise operators);
// false when it has none.
inline bool WholePart64(long double value, int64_t &result)
{
    constexpr long double TwoPow63 = 9223372036854775808.0L;
    const long double whole = std::trunc(value);
    if (!(std::fabs(whole) < TwoPow63))
        return false;
    result = static_cast<int64_t>(whole);
    return true;
}

// Below this a positive base's power is taken as 0.
inline constexpr long double PowerUnderflowValue = 3.4E-1000L;

// base^e by repeated squaring: exact whenever the result is representable.
inline long double RepeatedSquaring(long double base, uint64_t e)
{
    long double result = 1;
    long double square = base;
    while (e != 0) {
        if (e & 1)
            result *= square;
        e >>= 1;
        if (e != 0)
            square *= square;
    }
    return result;
}

// base^e for a whole e from 1 to 2^63 - 1, to the bit as Power computes it;
// false where Power records an overflow (the result is not finite). Inline:
// the compiled form calls it at every point.
inline bool PowerToWhole(long double base, uint64_t e, long double &result)
{
    if (base > 0) {
        result = RepeatedSquaring(base, e);
        // Exact; below the underflow limit the value is 0 as for any power.
        if (result < PowerUnderflowValue) {
            result = 0;
            return true;
        }
    } else if (base == 0) {
        result = 0;
        return true;
    } else {
        // A NaN base comes here too and fails below.
        const long double magnitude = RepeatedSquaring(-base, e);
        result = (e & 1) != 0 ? -magnitude : magnitude;
    }
    return std::isfinite(result);
}

inline bool Failed()
{
    return EngineState.CalcErrorState.ErrorFlag;
}

// Records code 11 at the current position when `value` is not finite.
inline bool CheckFinite(long double value)
{
    if (std::isfinite(value))
        return true;
    SetCalcError(CalcErrorCode::Overflow);
    return false;
}

// Two runs of characters equal. The short texts of the engine (names,
// parameter lists, bodies, a plot's text at every point) are compared
// eight characters at a time here rather than through a library call.
inline bool SameCharacters(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char *p = a.data();
    const char *q = b.data();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            if (p[i] != q[i])
                return false;
        return true;
    }
    if (size > 64)
        return std::memcmp(p, q, size) == 0;
    uint64_t x, y;
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y)
            return false;
    }
    // The last eight, overlapping what was compared.
    std::memcpy(&x, p + size - 8, 8);
    std::memcpy(&y, q + size - 8, 8);
    return x == y;
}

// Two texts equal and not empty.
inline bool SameText(const std::string &a, const std::string &b)
{
    return !a.empty() && SameCharacters(a, b);
}

// Appends a referenced variable with its value.
inline void AppendReferenced(std::string_view name, long double value)
{
    EngineState.ReferencedVariables.Append(name, value);
}

} // namespace NlxInternal

namespace NlxInternal {

// A name as LookupIdentifier read it.
struct NameRead {
    int32_t Start = 0; // position of the first character
};

int LookupIdentifier(NameRead &name);

// ScanNumber for a literal that began at `literalStart` (its "$" included),
// so that an overflow marks the literal whole; returns the value.
long double ScanNumberFrom(int32_t literalStart);

} // namespace NlxInternal
