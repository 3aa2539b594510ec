#pragma once

// Shared by the fuzz targets: the host a fuzzed calculation runs under, the
// settings a fuzz input chooses, and the checks every calculation must pass.
// A broken rule aborts, so that libFuzzer keeps the input that broke it.

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/NlxMain.h"

namespace Fuzz {

// A user who waits TimeBudget for a calculation and then presses the stop
// button and answers the break question with Yes; who cancels every
// set-variable dialog and every open dialog.
class FuzzHost : public EngineHost {
public:
    static constexpr std::chrono::milliseconds TimeBudget{50};

    int GroupSize = 32;
    int Precision = 9;
    std::vector<std::string> Errors;

    void StartClock() { Deadline = std::chrono::steady_clock::now() + TimeBudget; }

    void PumpMessages() override
    {
        if (std::chrono::steady_clock::now() > Deadline)
            EngineState.CalcSettings.BreakFlag = true;
    }
    bool ConfirmBreak() override { return true; }
    bool AskVariable(int, const std::string &, const std::string &) override { return false; }
    int udPrecision() override { return Precision; }
    int BinaryGroupSize() override { return GroupSize; }
    void ShowError(const std::string &message) override { Errors.push_back(message); }
    bool AskOpenFile(const OpenFileRequest &, std::string &) override { return false; }

private:
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::now();
};

[[noreturn]] inline void Fail(const char *rule, std::string_view text)
{
    std::fprintf(stderr, "fuzz rule broken: %s\ntext: \"", rule);
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

inline void Require(bool holds, const char *rule, std::string_view text)
{
    if (!holds)
        Fail(rule, text);
}

// Reads the input from the front, one setting after another; past the end
// every read gives 0.
class InputReader {
public:
    InputReader(const uint8_t *data, std::size_t size) : Data(data), Size(size) {}
    uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
    std::string Rest()
    {
        std::string text(reinterpret_cast<const char *>(Data) + Pos, Size - Pos);
        Pos = Size;
        return text;
    }

private:
    const uint8_t *Data;
    std::size_t Size;
    std::size_t Pos = 0;
};

// From 11 bytes (a selector, two exponent bytes, eight mantissa bytes): one
// of the values the formatters must get right at their edges, or any value
// built from a mantissa and an exponent (never one of the 10-byte real's
// unsupported encodings, which no computation produces).
inline long double ArbitraryValue(InputReader &input)
{
    static constexpr long double Edges[] = {
        0.0L, 1.0L, 0.0001L, 10000000.0L, 0.000001L, 1000000000.0L, 2147483647.0L,
        2147483648.0L, 2147483647.5L, 596523.23L, 596523.24L, 0.5L, 1.0L / 3600,
        59.9999999999L, 9.99999999999999999e17L, 1e-4932L,
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN()};
    constexpr int EdgeCount = sizeof Edges / sizeof Edges[0];
    const uint8_t selector = input.Byte();
    const int exponentLow = input.Byte();
    const int exponentBits = exponentLow | input.Byte() << 8;
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = mantissa << 8 | input.Byte();
    long double value;
    if ((selector & 0x7F) < EdgeCount * 2) {
        value = Edges[(selector & 0x7F) / 2];
        // Odd selectors take the neighbour just above the edge.
        if (selector & 1)
            value = std::nextafter(value, std::numeric_limits<long double>::infinity());
    } else {
        // Exponents from far below the smallest to far above the largest.
        value = std::ldexp(static_cast<long double>(mantissa), exponentBits % 33000 - 16500 - 63);
    }
    return selector & 0x80 ? -value : value;
}

// Puts the engine back to its start values, then applies the settings the
// window's controls would give: base (with its digit set), notation, angle
// unit and, on request, values and expressions in the predefined slots.
inline void PrepareEngine(FuzzHost &host, uint8_t settings, uint8_t digitsAndGroup)
{
    ResetEngineState();
    SetEngineHost(&host);
    host.Errors.clear();
    TEngineState &s = EngineState;
    // "random" stays reproducible: the generator keeps its fixed start seed.
    s.RandomSeeded = true;
    const int base = (settings & 3) == 3 ? 0 : settings & 3;
    s.CalcSettings.NumberBase = static_cast<uint8_t>(base);
    s.CalcSettings.DigitSet = base == 1   ? HexadecimalDigitSet()
                              : base == 2 ? BinaryDigitSet()
                                          : DecimalDigitSet();
    s.CalcSettings.Notation = (settings >> 2) & 3;
    s.CalcSettings.AngleUnit = (settings >> 4) & 1;
    if (settings & 0x20) {
        auto set = [&](char letter, long double value, const char *expression) {
            TPredefinedVariable &slot =
                s.PredefinedVariables[PredefinedNames.find(letter) + 1];
            slot.Value = value;
            slot.Expression = expression;
        };
        set('X', 2, "");
        set('Y', -3.5L, "");
        set('J', 1, "");
        set('K', 3, "");
        set('M', 1, "");
        // Expressions evaluated on first use, one of them referring to itself.
        set('Z', UndefinedValue, "X*2");
        set('V', UndefinedValue, "V+1");
        set('W', UndefinedValue, "Z+X");
    }
    if (settings & 0x40)
        s.LastResult = -1234.5L;
    static constexpr int GroupSizes[8] = {32, 1, 4, 8, 16, 3, 0, 64};
    host.GroupSize = GroupSizes[digitsAndGroup >> 5];
    host.Precision = 7 + ((settings >> 7) & 1) * 2;
}

// The result digits of the window: 0 to 31 (the window allows 0 to 22; the
// engine's own texts use 18 and 21).
inline int ResultDigits(uint8_t digitsAndGroup)
{
    return digitsAndGroup & 31;
}

// Evaluates `text` as the main window does and checks what it left behind:
// a success has a finite value; a failure has a known code and marks a place
// inside the text (or just after it); the nested evaluations gave the text
// and the depth back.
inline long double CheckedEvaluation(FuzzHost &host, const std::string &text, bool &failed)
{
    TEngineState &s = EngineState;
    BeginCalculation();
    s.ExpressionText = text;
    host.StartClock();
    const long double value = EvaluateExpression();
    const TCalcErrorState &e = s.CalcErrorState;
    failed = e.ErrorFlag;
    Require(s.ExpressionText == text, "the calculation gives its text back", text);
    Require(s.EvaluationDepth == 0, "the calculation leaves no depth behind", text);
    Require(s.UserFunctions.PendingResults() == 0, "no user-function result is left over",
            text);
    Require(s.ReferencedVariables.Kept() <= TReferencedVariables::Listed,
            "no more referenced variables are kept than the tape line lists", text);
    if (!failed) {
        Require(std::isfinite(value), "a success has a finite value", text);
    } else if (!text.empty()) {
        const int32_t length = static_cast<int32_t>(text.size());
        Require(e.ErrorCode >= 0 && e.ErrorCode <= 28, "the error code is known", text);
        // A break names no place: a cancelled set-variable dialog leaves the
        // position at 0 and the length of an earlier error.
        if (e.ErrorCode != CalcErrorCode::UserBreak) {
            Require(e.ErrorPosition >= 1 && e.ErrorPosition <= length + 1,
                    "the error position is inside the text", text);
            Require(e.ErrorLength >= 0 &&
                        e.ErrorPosition + e.ErrorLength - 1 <= length + 1,
                    "the error mark ends inside the text", text);
        }
        (void)ErrorText(e.ErrorCode);
    }
    Require(std::isfinite(s.LastResult), "the last result is finite", text);
    for (int slot = 1; slot <= PredefinedSlotCount; ++slot)
        Require(std::isfinite(s.PredefinedVariables[slot].Value),
                "every predefined variable is finite", text);
    for (std::size_t i = 0; i < s.UserVariables.Count(); ++i)
        Require(std::isfinite(s.UserVariables[i].Value), "every user variable is finite", text);
    for (std::size_t i = 0; i < s.ReferencedVariables.Kept(); ++i)
        Require(std::isfinite(s.ReferencedVariables.Value(i)), "every referenced value is finite", text);
    return value;
}

// The first lines of the input, each evaluated in turn as the user would
// enter them.
inline std::vector<std::string> Lines(const std::string &text, std::size_t maxLines = 8)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (lines.size() < maxLines) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos
                                                                   : end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return lines;
}

} // namespace Fuzz
