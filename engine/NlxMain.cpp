/*
 * Keeps the engine's single global state and the glue around the parser. This covers resetting
 * that state, recording errors that stop the scan, turning error codes into messages, calling the
 * host for breaks, variable dialogs and user-variable notices, and formatting results. Every
 * failure goes into EngineState.CalcErrorState, and SetCalcError also moves the scanner to the end
 * so that parsing stops. Calls that pass control to the host save the scanner with SaveScanner and
 * put it back with RestoreScanner, because the host may evaluate other text through the same
 * state. ReadExpression resets the scanner, primes CurrentChar with NextChar and parses, while
 * EvaluateExpression passes the stored text to the compiled form.
 */
#include "engine/NlxMain.h"

#include <algorithm>
#include <charconv>

#include "engine/EngineHost.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxFormat.h"
#include "engine/NlxMainInternal.h"

// Every function here reads and writes this one object; ResetEngineState replaces it whole rather
// than field by field.
TEngineState EngineState;

namespace {

// Builds a 256-entry membership table; the cast to unsigned char puts bytes above 127 at indexes
// 128..255 instead of negative ones, and "01" sets entries 48 and 49 only.
TCharSet CharSetOf(std::string_view chars)
{
    TCharSet set{};
    for (char c : chars)
        set[static_cast<unsigned char>(c)] = true;
    return set;
}

} // namespace

TCharSet DecimalDigitSet() { return CharSetOf(".0123456789"); }
TCharSet HexadecimalDigitSet() { return CharSetOf("$0123456789ABCDEF"); }
TCharSet BinaryDigitSet() { return CharSetOf("01"); }
TCharSet StartDigitSet() { return CharSetOf("$.0123456789"); }

void ResetEngineState()
{
    EngineState = TEngineState{};
    // MathErrorCode belongs to no state but must not leak from one test or
    // calculation into the next.
    MathErrorCode = 0;
    NlxCompiled::Reset();
}

// ---- Scanner primitives and errors ----

void SetCalcError(int32_t code)
{
    TEngineState &s = EngineState;
    // NextChar advances ScanPosition before reading, so ScanPosition is the 1-based position of
    // CurrentChar; at the end of the text it equals the length, which marks the last character.
    s.CalcErrorState.ErrorPosition = s.ScanPosition;
    s.CalcErrorState.ErrorFlag = true;
    s.CalcErrorState.ErrorLength = 1;
    // Skipping the rest makes every parsing loop end at once.
    s.ScanPosition = std::max<int32_t>(s.ScanPosition, static_cast<int32_t>(s.ExpressionText.size()));
    s.CurrentChar = EndOfText;
    s.CalcErrorState.ErrorCode = code;
    s.CalcSettings.ArgumentDepth = 0;
}

void ClearValueAndFail(long double &value)
{
    // Only the flag is raised; ErrorCode and ErrorPosition stay as they were, so callers that need
    // them record them separately, as the factorial check does with SetCalcError.
    value = 0;
    EngineState.LastResult = 0;
    EngineState.CalcErrorState.ErrorFlag = true;
}

std::string ErrorText(int32_t code)
{
    // Codes 1 and 5 share a text, and any code outside 0..28 also reads "Undefined".
    switch (code) {
    case 0: return "Syntax error";
    case 1: return "Undefined";
    case 2: return "Stack overflow";
    case 3: return "Dummy string";
    case 4: return "No possibility";
    case 5: return "Undefined";
    case 6: return "Extremum not found";
    case 7: return "Scale Overflow";
    case 8: return "Argument Error";
    case 9: return "Average undefined";
    case 10: return "Argument Negative";
    case 11: return "Overflow";
    case 12: return "Function singularity";
    case 13: return "Division by zero";
    case 14: return "Empty";
    case 15: return "working...";
    case 16: return "Too many \")\"";
    case 17: return "Missing \"(\"";
    case 18: return "Missing \")\"";
    case 19: return "String stack saved";
    case 20: return "\",\" expected";
    case 21: return "Interval Error";
    case 22: return "User break";
    case 23: return "Change notation";
    case 24: return "Argument out of range";
    case 25: return "Missing \";\"";
    case 26: return "Missing argument";
    case 27: {
        const TCalcErrorState &e = EngineState.CalcErrorState;
        // An inner 27 is named once, never composed again.
        std::string inner = e.InnerErrorCode == CalcErrorCode::UserFunctionError
                                ? std::string("User Function Error")
                                : ErrorText(e.InnerErrorCode);
        char digits[16];
        // An int32_t needs at most 11 characters, so the 16-byte buffer always holds it. For inner
        // code 13 at position 5 this gives User Function Error "Division by zero position: 5"
        // followed by a space, cut to 80 characters.
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, e.InnerErrorPosition);
        (void)ec;
        std::string text = "User Function Error \"" + inner + " position: " +
                           std::string(digits, end) + "\" ";
        if (text.size() > 80)
            text.resize(80);
        return text;
    }
    case 28: return "Underflow";
    default: return "Undefined";
    }
}

// ---- Host calls ----

void PumpMessages()
{
    Host().PumpMessages();
}

bool ConfirmBreak()
{
    return Host().ConfirmBreak();
}

bool CheckUserBreak()
{
    // Without a pending break request the host is not asked at all.
    if (!EngineState.CalcSettings.BreakFlag)
        return false;
    if (!ConfirmBreak())
        return false;
    SetCalcError(CalcErrorCode::UserBreak);
    return true;
}

bool AskVariable(int slot)
{
    using namespace NlxInternal;
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    e.ErrorFlag = false;
    const TPredefinedVariable &var = s.PredefinedVariables[slot];
    std::string expressionEdit = var.Expression;
    std::string valueEdit =
        var.Value == UndefinedValue ? std::string("undefined")
                                    : FormatResult(s.CalcSettings.ValueDigits, var.Value);
    // The dialog evaluates its own text through the shared scanner, so the caller's text and
    // position are saved before it runs.
    ScannerState saved = SaveScanner();
    e.ErrorFlag = false;
    s.CalcSettings.ArgumentDepth = 0; // the dialog's text stands alone
    bool ok;
    {
        DepthGuard guard;
        // When the guard refuses entry, the dialog is never shown and false returns with the
        // scanner restored and no error code recorded here.
        if (!guard.Entered()) {
            RestoreScanner(saved);
            return false;
        }
        ok = Host().AskVariable(slot, expressionEdit, valueEdit);
    }
    if (ok) {
        // The accepted expression is still in ExpressionText at this point, so it must be copied
        // into the slot before RestoreScanner overwrites it.
        s.PredefinedVariables[slot].Expression = s.ExpressionText;
        RestoreScanner(saved);
        e.ErrorFlag = false;
        return true;
    }
    RestoreScanner(saved);
    e.ErrorCode = CalcErrorCode::UserBreak;
    e.ErrorFlag = true;
    // The dialog's own evaluation left a position and length of its text;
    // mark where this text stopped instead (callers that know the name mark it).
    const auto length = static_cast<int32_t>(s.ExpressionText.size());
    // For text "x+1" with ScanPosition 3 this marks position 3, length 1; an empty text gives
    // position 0, length 0.
    e.ErrorPosition = std::clamp(s.ScanPosition, length > 0 ? 1 : 0, length);
    e.ErrorLength = length > 0 ? 1 : 0;
    return false;
}

int32_t SetUserVariable(std::string_view name, bool show, long double value)
{
    using namespace NlxInternal;
    bool created = false;
    const UserVariable &var = EngineState.UserVariables.Set(name, value, created);
    // The copy is handed to the host and its ID returned, so nothing reads through the reference
    // after the host runs.
    UserVariable copy = var;
    ScannerState saved = SaveScanner();
    Host().UserVariableChanged(copy, created, show);
    RestoreScanner(saved);
    return copy.ID;
}

// ---- Formatting ----

std::string FormatResult(int digits, long double value)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    bool failed = false;
    std::string text = RealToText(value, digits, s.CalcSettings.Notation, s.CalcSettings.NumberBase,
                                  Host().BinaryGroupSize(), failed, e.ErrorFlag);
    if (failed) {
        e.ErrorFlag = true;
        e.ErrorCode = FormatFailureCode(s.CalcSettings.NumberBase);
        // One past the text's length marks the result as a whole rather than any character of the
        // expression.
        e.ErrorPosition = static_cast<int32_t>(s.ExpressionText.size()) + 1;
        e.ErrorLength = 1;
        if (e.ErrorCode == CalcErrorCode::ChangeNotation)
            s.LastResult = 0;
    }
    return text;
}

std::string ReferencedValueText(std::size_t i)
{
    TEngineState &s = EngineState;
    // An index beyond the kept entries yields an empty text.
    if (i >= s.ReferencedVariables.Kept())
        return std::string();
    bool failed = false;
    // A local failure flag is used, so CalcErrorState is left as it was.
    return RealToText(s.ReferencedVariables.Value(i), s.CalcSettings.ValueDigits, s.CalcSettings.Notation,
                      s.CalcSettings.NumberBase, Host().BinaryGroupSize(), failed);
}

void BeginCalculation()
{
    TEngineState &s = EngineState;
    s.CalcErrorState.ErrorFlag = false;
    s.CalcSettings.ArgumentDepth = 0;
    s.CalcSettings.BreakFlag = false;
    ClearReferencedVariables();
}

// ---- Entry points ----

long double EvaluateExpression()
{
    if (EngineState.ExpressionText.empty())
        return 0;
    return NlxCompiled::Evaluate();
}

long double NlxInternal::ReadExpression()
{
    TEngineState &s = EngineState;
    // ScanPosition 0 makes the following NextChar read the first character and leave ScanPosition
    // at 1.
    s.TokenStart = 1;
    s.ScanPosition = 0;
    s.CalcErrorState.ErrorFlag = false;
    s.CalcErrorState.ErrorPosition = 0;
    long double result = 0;
    NextChar();
    ParseExpression(result);
    // Text left after the expression is an error; a surplus ")" is left to
    // the caller's parenthesis check.
    if (!s.CalcErrorState.ErrorFlag && s.CurrentChar != EndOfText && s.CurrentChar != ')')
        SetCalcError(CalcErrorCode::SyntaxError);
    return result;
}

long double EvaluateExpression(const std::string &text)
{
    // Point by point the text is the one already stored: comparing it
    // costs no more than copying it, and the compiled form then compares
    // characters that were not just written (reading them back at once
    // stalls the processor).
    if (&text != &EngineState.ExpressionText && !NlxInternal::SameText(text, EngineState.ExpressionText))
        EngineState.ExpressionText = text;
    return EvaluateExpression();
}

long double EvaluateWithStatus(const std::string &text, bool &failed, int32_t &position,
                               int32_t &length)
{
    // Unlike the single-argument overload, this copies without comparing first.
    if (&text != &EngineState.ExpressionText)
        EngineState.ExpressionText = text;
    const TCalcErrorState &e = EngineState.CalcErrorState;
    // An empty text reports success and zero position and length, although CalcErrorState itself
    // is not touched.
    if (EngineState.ExpressionText.empty()) {
        failed = false;
        position = 0;
        length = 0;
        return 0;
    }
    long double value = EvaluateExpression();
    failed = e.ErrorFlag;
    position = e.ErrorPosition;
    length = e.ErrorLength;
    return value;
}

// ---- Internal helpers ----

namespace NlxInternal {

ScannerState SaveScanner()
{
    const TEngineState &s = EngineState;
    return ScannerState{s.ExpressionText, s.ScanPosition, s.CurrentChar, s.TokenStart,
                        s.CalcSettings.ArgumentDepth};
}

ScannerState TakeScanner()
{
    TEngineState &s = EngineState;
    // The text is moved out, so ExpressionText is left empty or unspecified until new text is
    // stored or RestoreScanner runs.
    return ScannerState{std::move(s.ExpressionText), s.ScanPosition, s.CurrentChar, s.TokenStart,
                        s.CalcSettings.ArgumentDepth};
}

void RestoreScanner(ScannerState &saved)
{
    TEngineState &s = EngineState;
    // The saved text is moved back, so one ScannerState can be restored only once with its text
    // intact.
    s.ExpressionText = std::move(saved.ExpressionText);
    s.ScanPosition = saved.ScanPosition;
    s.CurrentChar = saved.CurrentChar;
    s.TokenStart = saved.TokenStart;
    s.CalcSettings.ArgumentDepth = saved.ArgumentDepth;
}

void RecordStackOverflow()
{
    ++EngineState.StackOverflowCount;
    SetCalcError(CalcErrorCode::StackOverflow);
}

} // namespace NlxInternal
