#include <cmath>
#include <cstdint>

#include "engine/EngineHost.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using namespace NlxInternal;

namespace {

constexpr CharTable ExpressionOperators("+-&|\\");
constexpr CharTable AfterExpressionOperator("^&+-\\|%*/");
constexpr CharTable TermStartForbidden("%&\\^|\xB2\xB3");
constexpr CharTable AfterSign("&+-\\|");
constexpr CharTable AfterFactor(")\x7F%*/&+-\\|");
constexpr CharTable TermOperators("%*/");
constexpr CharTable AfterTermOperator("&+-\\|^");
constexpr CharTable AfterPower("%*/&\\^|\xB2\xB3\xBD");
constexpr CharTable FactorStartFixed("(?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\xB6&+-\\|");

bool IsFactorStart(unsigned char c)
{
    const TCalcSettings &cs = EngineState.CalcSettings;
    // "." begins a number in hexadecimal mode too, where it is no digit.
    return FactorStartFixed(c) || cs.DigitSet[c] || (c == '.' && cs.NumberBase == 1);
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDecimalDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

constexpr long double TwoPow63 = 9223372036854775808.0L;

// Whole part as a 64-bit integer for the bitwise operators.
bool ToInteger(long double value, int64_t &result)
{
    long double whole = std::trunc(value);
    if (!(std::fabs(whole) < TwoPow63)) {
        SetCalcError(CalcErrorCode::Overflow);
        return false;
    }
    result = static_cast<int64_t>(whole);
    return true;
}

// The division by zero is marked from after the "/" over the divisor.
void DivisionByZero()
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    SetCalcError(CalcErrorCode::SyntaxError);
    if (e.ErrorPosition < static_cast<int32_t>(s.ExpressionText.size()))
        --e.ErrorPosition;
    while (e.ErrorPosition > 1 && s.ExpressionText[e.ErrorPosition - 2] != '/') {
        --e.ErrorPosition;
        ++e.ErrorLength;
    }
    e.ErrorCode = CalcErrorCode::DivisionByZero;
}

void ApplyPostfix(long double &value)
{
    TEngineState &s = EngineState;
    if (s.CurrentChar == '^') {
        NextChar();
        if (AfterPower(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
        long double exponent = 0;
        ParseFactor(exponent);
        if (Failed())
            return;
        value = Power(value, exponent);
        if (Failed())
            return;
    }
    if (s.CurrentChar == SquareSign) {
        NextChar();
        value = value * value;
        if (!CheckFinite(value))
            return;
    }
    if (s.CurrentChar == RootSign) {
        NextChar();
        if (value < 0) {
            ClearValueAndFail(value);
            SetCalcError(CalcErrorCode::ArgumentNegative);
            return;
        }
        value = std::sqrt(value);
    }
    if (s.CurrentChar == CubeSign) {
        NextChar();
        value = value * value * value;
        CheckFinite(value);
    }
}

// Reads or assigns predefined slot `slot`; CurrentChar is the name's
// delimiter. False when the factor ends here (error or assignment).
bool PredefinedVariable(const NameRead &name, int slot, long double sign, long double &value)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    TPredefinedVariable &var = s.PredefinedVariables[slot];
    const std::string_view letter = PredefinedNames.substr(static_cast<std::size_t>(slot - 1), 1);

    if (s.CurrentChar == '=') {
        if (name.Start < 2 || s.ExpressionText[name.Start - 2] != '(') {
            SetCalcError(CalcErrorCode::MissingOpening);
            return false;
        }
        NextChar();
        const int32_t first = s.ScanPosition;
        long double assigned = 0;
        ParseExpression(assigned);
        if (Failed())
            return false;
        if (s.CurrentChar != ')') {
            SetCalcError(CalcErrorCode::IntervalError);
            return false;
        }
        var.Value = assigned;
        var.Expression = s.ExpressionText.substr(static_cast<std::size_t>(first - 1),
                                                 static_cast<std::size_t>(s.ScanPosition - first));
        value = assigned;
        AppendReferenced(letter, assigned);
        return false; // the ")" belongs to the enclosing group
    }

    if (var.Value == UndefinedValue) {
        if (!var.Expression.empty()) {
            if (s.SlotInEvaluation[slot]) {
                RecordStackOverflow();
                return false;
            }
            const int32_t overflowsBefore = s.StackOverflowCount;
            ScannerState saved = SaveScanner();
            s.SlotInEvaluation[slot] = true;
            s.CalcSettings.ArgumentDepth = 0; // the nested text stands alone
            {
                DepthGuard guard;
                if (guard.Entered())
                    Host().EvaluateVariable(slot);
            }
            s.SlotInEvaluation[slot] = false;
            RestoreScanner(saved);
            if (s.StackOverflowCount != overflowsBefore) {
                SetCalcError(CalcErrorCode::StackOverflow);
                return false;
            }
            e.ErrorFlag = false;
        } else if (!AskVariable(slot)) {
            e.ErrorPosition = name.Start;
            e.ErrorLength = 1;
            return false;
        }
        if (var.Value == UndefinedValue) {
            SetCalcError(CalcErrorCode::Undefined);
            e.ErrorPosition = name.Start;
            e.ErrorLength = 1;
            return false;
        }
    }
    value = sign * var.Value;
    AppendReferenced(letter, var.Value);
    CheckAfterOperand();
    return !Failed();
}

bool IsListProcedure(int code)
{
    return code == 38 || code == 39 || code == 41 || code == 43 || code == 44;
}

// A built-in function with its argument list; CurrentChar is its "(".
bool FunctionCall(const NameRead &name, const TFunctionName &record, long double sign,
                  long double &value)
{
    TEngineState &s = EngineState;
    const int code = record.Code;
    ++s.CalcSettings.ArgumentDepth;
    NextChar();
    long double first = 0;
    const bool procedure = code == 0 || code == 22 || code == 27 || code == 37;
    s.FunctionStart = name.Start;
    if (code == 0 || code == 37) {
        const long double savedX = s.PredefinedVariables[1].Value;
        first = CallProcedure(code);
        s.PredefinedVariables[1].Value = savedX;
    } else if (procedure) {
        first = CallProcedure(code);
    } else {
        ParseExpression(first);
    }
    long double second = UndefinedValue;
    if (!Failed() && s.CurrentChar == ',') {
        if (record.ArgumentCount != 2) {
            SetCalcError(CalcErrorCode::SyntaxError);
        } else {
            NextChar();
            second = 0;
            ParseExpression(second);
            if (!Failed() && s.CurrentChar == ',')
                SetCalcError(CalcErrorCode::SyntaxError);
        }
    }
    if (Failed())
        return false;
    if (procedure) {
        value = sign * first;
    } else {
        s.FunctionStart = name.Start;
        long double result = CallBuiltin(code, first, second);
        if (Failed())
            return false;
        value = sign * result;
    }
    if (!CheckClosingParenthesis())
        return false;
    NextChar();
    --s.CalcSettings.ArgumentDepth;
    CheckAfterOperand();
    return !Failed();
}

// A name at CurrentChar. False when the factor ends here.
bool NameOperand(long double sign, long double &value)
{
    TEngineState &s = EngineState;
    NameRead name;
    const int code = LookupIdentifier(name);
    if (Failed())
        return false;

    if (code == UserFunctionCode) {
        value = sign * s.UserFunctions.PopResult();
        return true;
    }
    if (code >= TUserVariables::FirstID) {
        const UserVariable *var = s.UserVariables.FindByID(code);
        if (!var) { // a host removed it while it was being assigned
            SetCalcError(CalcErrorCode::Undefined);
            return false;
        }
        value = sign * var->Value;
        AppendReferenced(var->Name, var->Value);
        CheckAfterOperand();
        return !Failed();
    }
    if (code >= 67 && code <= 86)
        return PredefinedVariable(name, code <= 76 ? code - 66 : code - 76, sign, value);
    if (code == LoopCode) {
        long double result = EvaluateLoop();
        if (Failed() || !CheckClosingParenthesis())
            return false;
        NextChar();
        value = sign * result;
        CheckAfterOperand();
        return !Failed();
    }

    const TFunctionName &record = FunctionNameTable[static_cast<std::size_t>(code)];
    if (record.ArgumentCount == 0) {
        s.FunctionStart = name.Start;
        long double result = CallBuiltin(code);
        if (Failed())
            return false;
        value = sign * result;
        CheckAfterOperand();
        return !Failed();
    }
    if (IsListProcedure(code)) {
        s.FunctionStart = name.Start;
        long double result = CallProcedure(code);
        if (Failed() || !CheckClosingParenthesis())
            return false;
        NextChar();
        value = sign * result;
        CheckAfterOperand();
        return !Failed();
    }
    return FunctionCall(name, record, sign, value);
}

// A number at CurrentChar ("$", "." or a digit). False when the factor ends
// here.
bool NumberOperand(long double sign, long double &value)
{
    TEngineState &s = EngineState;
    const bool hex = s.CalcSettings.NumberBase == 1;
    if (s.CurrentChar == '$' && !hex) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return false;
    }
    const int32_t start = s.ScanPosition;
    if (s.CurrentChar == '$') {
        NextChar();
        const std::string &text = s.ExpressionText;
        if (s.CurrentChar == 'C' && s.ScanPosition < static_cast<int32_t>(text.size())) {
            const char after = text[s.ScanPosition];
            if (after == 'i' || after == 'n')
                return NameOperand(sign, value);
        }
    }
    long double number = 0;
    ScanNumberFrom(number, start);
    if (Failed())
        return false;
    value = sign * number;
    CheckAfterOperand();
    return !Failed();
}

} // namespace

void ParseExpression(long double &value)
{
    TEngineState &s = EngineState;
    ParseTerm(value);
    if (Failed())
        return;
    while (ExpressionOperators(s.CurrentChar)) {
        const unsigned char op = s.CurrentChar;
        NextChar();
        if (AfterExpressionOperator(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
        long double term = 0;
        ParseTerm(term);
        if (Failed())
            return;
        if (op == '+' || op == '-') {
            value = op == '+' ? value + term : value - term;
            if (!CheckFinite(value))
                return;
        } else {
            int64_t a, b;
            if (!ToInteger(value, a) || !ToInteger(term, b))
                return;
            const int64_t r = op == '&' ? (a & b) : op == '|' ? (a | b) : (a ^ b);
            value = static_cast<long double>(r);
        }
    }
}

void ParseTerm(long double &value)
{
    TEngineState &s = EngineState;
    if (s.ScanPosition == s.TokenStart && TermStartForbidden(s.CurrentChar)) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return;
    }
    if (s.CurrentChar == '+' || s.CurrentChar == '-') {
        const long double sign = s.CurrentChar == '-' ? -1 : 1;
        NextChar();
        if (AfterSign(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
        value = 0;
        ParseFactor(value);
        value = sign * value;
    } else {
        value = 0;
        ParseFactor(value);
    }
    if (Failed())
        return;
    if (!AfterFactor(s.CurrentChar)) {
        if (s.CalcSettings.ArgumentDepth > 0)
            return;
        SetCalcError(CalcErrorCode::SyntaxError);
        return;
    }
    while (TermOperators(s.CurrentChar)) {
        const unsigned char op = s.CurrentChar;
        NextChar();
        if (AfterTermOperator(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
        long double factor = 0;
        ParseFactor(factor);
        if (Failed())
            return;
        if (op == '%') {
            value = value * factor / 100;
        } else if (op == '*') {
            value = value * factor;
        } else if (factor != 0) {
            value = value / factor;
        } else {
            DivisionByZero();
            return;
        }
        if (!CheckFinite(value))
            return;
    }
}

void ParseFactor(long double &value)
{
    TEngineState &s = EngineState;
    DepthGuard guard;
    if (!guard.Entered())
        return;
    if (!IsFactorStart(s.CurrentChar)) {
        SetCalcError(CalcErrorCode::SyntaxError);
        value = 0;
        return;
    }
    long double sign = 1;
    if (s.CurrentChar == '+' || s.CurrentChar == '-') {
        sign = s.CurrentChar == '-' ? -1 : 1;
        NextChar();
        // A sign needs an operand: a second sign or the end is no factor.
        if (s.CurrentChar == '+' || s.CurrentChar == '-' || !IsFactorStart(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
    }

    const unsigned char c = s.CurrentChar;
    if (c == '?') {
        NextChar();
        value = sign * s.LastResult;
        CheckAfterOperand();
        if (Failed())
            return;
    } else if (c == '(') {
        NextChar();
        s.TokenStart = s.ScanPosition;
        long double inner = 0;
        ParseExpression(inner);
        if (Failed())
            return;
        if (s.CurrentChar != EndOfText && s.CurrentChar != ')') {
            if (s.CalcSettings.ArgumentDepth == 0 || s.CurrentChar != ',') {
                SetCalcError(CalcErrorCode::MissingClosing);
                ++s.CalcErrorState.ErrorPosition;
                return;
            }
        }
        NextChar();
        value = sign * inner;
        if (s.CurrentChar == EndOfText)
            return;
    } else if (c == '$' || c == '.' || IsDecimalDigit(c)) {
        if (!NumberOperand(sign, value))
            return;
    } else if (IsLetter(c) || c == PiSign) {
        if (!NameOperand(sign, value))
            return;
    }
    // "&", "\" and "|" read no operand: the value stays as given.
    ApplyPostfix(value);
}

long double EvaluateLoop()
{
    TEngineState &s = EngineState;
    auto &slots = s.PredefinedVariables;
    constexpr int J = 7, K = 8, M = 9;
    for (;;) {
        bool asked = false;
        for (int slot : {J, K, M}) {
            if (slots[slot].Value == UndefinedValue) {
                asked = true;
                if (!AskVariable(slot))
                    return 0;
            }
        }
        if (!asked)
            break;
    }
    NextChar();
    const unsigned char bodyChar = s.CurrentChar;
    const int32_t bodyPosition = s.ScanPosition;
    const long double j0 = slots[J].Value;
    long double value = 0;
    do {
        s.ScanPosition = bodyPosition;
        s.CurrentChar = bodyChar;
        s.TokenStart = bodyPosition;
        value = 0;
        ParseExpression(value);
        if (Failed())
            return value;
        s.LastResult = value;
        PumpMessages();
        if (CheckUserBreak())
            return 0;
        slots[J].Value += slots[M].Value;
    } while (slots[J].Value <= slots[K].Value);
    slots[J].Value = j0;
    return value;
}
