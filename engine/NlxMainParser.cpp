// The real engine's recursive-descent parser: expressions, terms, factors and postfix signs.
#include <cmath>
#include <cstdint>

#include "engine/EngineHost.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using namespace NlxInternal;
using NlxCompiled::Note;
using NlxCompiled::OpCode;
namespace FC = FunctionCode;

namespace {

// The operators joined at the lowest level, left to right: "+" and "-" add and subtract, while
// "&", "|" and "\" combine whole parts bitwise, "\" being taken as exclusive or.
constexpr CharTable ExpressionOperators("+-&|\\");
// Characters refused straight after an expression operator, so "2+*3" and also "2+-3" are syntax
// errors, unlike a sign that opens a term.
constexpr CharTable AfterExpressionOperator("^&+-\\|%*/");
// Refused as the first character of a term read at a token's start, for example just after "(", so
// "(*2)" fails.
constexpr CharTable TermStartForbidden("%&\\^|\xB2\xB3");
constexpr CharTable AfterSign("&+-\\|");
// The characters a factor may be followed by inside TermValue; any other fails unless an argument
// list is open.
constexpr CharTable AfterFactor(")\x7F%*/&+-\\|");
constexpr CharTable TermOperators("%*/");
// Refused straight after "%", "*" or "/".
constexpr CharTable AfterTermOperator("&+-\\|^");
// The signs that ApplyPostfix reads after an operand.
constexpr CharTable PostfixSigns("^\xB2\xB3\xBD");
// Refused straight after "^", so "2^*3" fails before an exponent is read.
constexpr CharTable AfterPower("%*/&\\^|\xB2\xB3\xBD");
// Digits of the current base and the "." of base 1 are added to these by IsFactorStart; the
// bitwise signs are accepted so that FactorBody can keep the given value as its operand.
constexpr CharTable FactorStartFixed("(?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\xB6&+-\\|");

// The parser's levels return their value instead of writing it through a
// reference: a 10-byte real stored and read back at once stalls the
// processor, and every operand passes several levels. Each takes the value
// its caller's variable held, which the paths that leave it untouched
// return as it was.
long double ExpressionValue(long double value);
long double TermValue(long double value);
// Declared ahead because the levels recurse: "(" leads back into ExpressionValue and "^" into
// FactorValue.
long double FactorValue(long double value);

// sign * value for a sign of -1 or 1 (1 * value is the value itself).
long double Signed(int sign, long double value)
{
    // A sign of 0 counts as positive; only a negative sign adds a Negate step to the compiled
    // form.
    if (sign >= 0)
        return value;
    Note(OpCode::Negate);
    return -1.0L * value;
}

bool IsFactorStart(unsigned char c)
{
    const TCalcSettings &cs = EngineState.CalcSettings;
    // "." begins a number in hexadecimal mode too, where it is no digit.
    return FactorStartFixed(c) || cs.DigitSet[c] || (c == '.' && cs.NumberBase == 1);
}

// ASCII letters only; PiSign is tested apart by FactorBody.
bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDecimalDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Whole part as a 64-bit integer for the bitwise operators.
bool ToInteger(long double value, int64_t &result)
{
    // Fails on NaN and on magnitudes of 2^63 and over, recorded as an overflow; 6.9 becomes 6.
    if (!WholePart64(value, result)) {
        SetCalcError(CalcErrorCode::Overflow);
        return false;
    }
    return true;
}

// The division by zero is marked from after the "/" over the divisor.
void DivisionByZero()
{
    // SetCalcError places the mark at the current position. The position then steps back one,
    // unless it lies past the text, and keeps stepping back while the character two before it is
    // not "/", lengthening the mark each time. It ends just after the "/", and only then is the
    // code replaced by DivisionByZero.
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

long double ApplyPostfix(long double value)
{
    TEngineState &s = EngineState;
    // The exponent is read by FactorValue, which applies postfix signs itself. "^" therefore binds
    // tighter than "*" and groups to the right: "2^3^2" reads 3^2 = 9 first and gives 2^9 = 512.
    if (s.CurrentChar == '^') {
        NextChar();
        if (AfterPower(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
        const long double exponent = FactorValue(0);
        if (Failed())
            return value;
        // Power records its own errors: overflow, zero to a power not above 0, and a negative base
        // with a fractional exponent.
        value = Power(value, exponent);
        if (Failed())
            return value;
        Note(OpCode::Power);
    }
    // The signs are tried once each, in the order power, square, root, cube. A sign met after a
    // later one is left to the caller's checks.
    if (s.CurrentChar == SquareSign) {
        NextChar();
        value = value * value;
        if (!CheckFinite(value))
            return value;
        Note(OpCode::Square);
    }
    if (s.CurrentChar == RootSign) {
        NextChar();
        if (value < 0) {
            ClearValueAndFail(value);
            SetCalcError(CalcErrorCode::ArgumentNegative);
            return value;
        }
        value = std::sqrt(value);
        Note(OpCode::Root);
    }
    if (s.CurrentChar == CubeSign) {
        NextChar();
        value = value * value * value;
        CheckFinite(value);
        Note(OpCode::Cube);
    }
    return value;
}

// Reads or assigns predefined slot `slot`; CurrentChar is the name's
// delimiter. `proceed` is false when the factor ends here
// (error or assignment).
long double PredefinedVariable(const NameRead &name, int slot, int sign, long double value,
                               bool &proceed)
{
    // Starts false, so every early return ends the factor.
    proceed = false;
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    TPredefinedVariable &var = s.PredefinedVariables[slot];
    // Slots count from 1; the slot's one letter of PredefinedNames is the name listed among the
    // referenced variables.
    const std::string_view letter = PredefinedNames.substr(static_cast<std::size_t>(slot - 1), 1);

    if (s.CurrentChar == '=') {
        NlxCompiled::Refuse();
        // Assignment is allowed only directly after "(". In "(a=3)" the name starts at 2, and
        // ExpressionText[0] is the "(".
        if (name.Start < 2 || s.ExpressionText[name.Start - 2] != '(') {
            SetCalcError(CalcErrorCode::MissingOpening);
            return value;
        }
        NextChar();
        const int32_t first = s.ScanPosition;
        long double assigned = 0;
        ParseExpression(assigned);
        if (Failed())
            return value;
        if (s.CurrentChar != ')') {
            SetCalcError(CalcErrorCode::IntervalError);
            return value;
        }
        var.Value = assigned;
        // The text from the first character after "=" up to the ")" is kept as the variable's
        // expression, beside its value.
        var.Expression = s.ExpressionText.substr(static_cast<std::size_t>(first - 1),
                                                 static_cast<std::size_t>(s.ScanPosition - first));
        value = assigned;
        AppendReferenced(letter, assigned);
        // CurrentChar stays ")", so the "(" factor that encloses the assignment consumes it.
        return value; // the ")" belongs to the enclosing group
    }

    if (var.Value == UndefinedValue) {
        if (!var.Expression.empty()) {
            // A slot whose expression reaches itself again, directly or through other slots, is
            // caught here as a stack overflow.
            if (s.SlotInEvaluation[slot]) {
                RecordStackOverflow();
                return value;
            }
            const int32_t overflowsBefore = s.StackOverflowCount;
            // The host's evaluation of the slot replaces the text and scan position, so both are
            // saved around it and restored before the outcome is checked.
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
                return value;
            }
            // Other errors of the nested evaluation are dropped; whether the slot now holds a
            // value is tested below.
            e.ErrorFlag = false;
        } else if (!AskVariable(slot)) {
            // The failure of AskVariable is marked on the one-letter name.
            e.ErrorPosition = name.Start;
            e.ErrorLength = 1;
            return value;
        }
        if (var.Value == UndefinedValue) {
            SetCalcError(CalcErrorCode::Undefined);
            e.ErrorPosition = name.Start;
            e.ErrorLength = 1;
            return value;
        }
    }
    NlxCompiled::NoteSlot(slot);
    AppendReferenced(letter, var.Value);
    value = Signed(sign, var.Value);
    CheckOperandEnd();
    proceed = !Failed();
    return value;
}

// These read their whole argument list in CallProcedure; the caller only checks and consumes the
// ")".
bool IsListProcedure(int code)
{
    return code == FC::Mean || code == FC::Std || code == FC::Sum || code == FC::Poly || code == FC::Stat;
}

// A built-in function with its argument list; CurrentChar is its "(".
long double FunctionCall(const NameRead &name, const TFunctionName &record, int sign,
                         long double value, bool &proceed)
{
    proceed = false;
    TEngineState &s = EngineState;
    const int code = record.Code;
    // While ArgumentDepth is above 0, TermValue stops at a "," without error and a "(" factor
    // accepts one as its end; this lets the second argument be reached.
    ++s.CalcSettings.ArgumentDepth;
    NextChar();
    long double first = 0;
    const bool procedure = code == FC::Min || code == FC::Solve || code == FC::Integral || code == FC::Max;
    s.FunctionStart = name.Start;
    if (code == FC::Min || code == FC::Max) {
        // X (slot 1) is saved around Min and Max, so later operands see the value it held before
        // the call.
        const long double savedX = s.PredefinedVariables[1].Value;
        first = CallProcedure(code);
        s.PredefinedVariables[1].Value = savedX;
    } else if (procedure) {
        first = CallProcedure(code);
    } else {
        ParseExpression(first);
    }
    long double second = UndefinedValue;
    int arguments = 1;
    if (!Failed() && s.CurrentChar == ',') {
        // A "," is accepted only for two-argument functions; a third argument is a syntax error.
        if (record.ArgumentCount != 2) {
            SetCalcError(CalcErrorCode::SyntaxError);
        } else {
            NextChar();
            arguments = 2;
            second = 0;
            ParseExpression(second);
            if (!Failed() && s.CurrentChar == ',')
                SetCalcError(CalcErrorCode::SyntaxError);
        }
    }
    if (Failed())
        return value;
    // Procedures have already produced their value. Only a built-in goes through CallBuiltin and
    // is noted as a call for the compiled form.
    if (procedure) {
        value = Signed(sign, first);
    } else {
        s.FunctionStart = name.Start;
        long double result = CallBuiltin(code, first, second);
        if (Failed())
            return value;
        NlxCompiled::NoteCall(code, arguments, name.Start);
        value = Signed(sign, result);
    }
    if (!CheckClosingParenthesis())
        return value;
    NextChar();
    // The depth drops only once the ")" is consumed.
    --s.CalcSettings.ArgumentDepth;
    CheckOperandEnd();
    proceed = !Failed();
    return value;
}

// A name at CurrentChar. `proceed` is false when the factor ends here.
long double NameOperand(int sign, long double value, bool &proceed)
{
    proceed = false;
    TEngineState &s = EngineState;
    NameRead name;
    const int code = LookupIdentifier(name);
    if (Failed())
        return value;

    if (code == UserFunctionCode) {
        // For this code the operand's value is taken from the UserFunctions result stack, and no
        // follower check is made here.
        value = Signed(sign, s.UserFunctions.PopResult());
        proceed = true;
        return value;
    }
    // The tests run from the highest range down: user variables, predefined letters, the loop,
    // then entries of FunctionNameTable.
    if (code >= TUserVariables::FirstID) {
        const UserVariable *var = s.UserVariables.FindByID(code);
        if (!var) { // a host removed it while it was being assigned
            SetCalcError(CalcErrorCode::Undefined);
            return value;
        }
        NlxCompiled::NoteUserVariable(*var);
        AppendReferenced(var->Name, var->Value);
        value = Signed(sign, var->Value);
        CheckOperandEnd();
        proceed = !Failed();
        return value;
    }
    if (code >= FC::FirstLowerVariable && code <= FC::LastUpperVariable) {
        // The first code of either case range gives slot 1, and so on: both ranges map onto the
        // same slots.
        const int slot = code <= FC::LastLowerVariable ? code - FC::FirstLowerVariable + 1
                                                       : code - FC::FirstUpperVariable + 1;
        return PredefinedVariable(name, slot, sign, value, proceed);
    }
    if (code == LoopCode) {
        NlxCompiled::Refuse();
        long double result = EvaluateLoop();
        if (Failed() || !CheckClosingParenthesis())
            return value;
        NextChar();
        value = Signed(sign, result);
        CheckOperandEnd();
        proceed = !Failed();
        return value;
    }

    const TFunctionName &record = FunctionNameTable[static_cast<std::size_t>(code)];
    // A function without arguments reads no parentheses.
    if (record.ArgumentCount == 0) {
        s.FunctionStart = name.Start;
        long double result = CallBuiltin(code);
        if (Failed())
            return value;
        NlxCompiled::NoteCall(code, 0, name.Start);
        value = Signed(sign, result);
        CheckOperandEnd();
        proceed = !Failed();
        return value;
    }
    if (IsListProcedure(code)) {
        s.FunctionStart = name.Start;
        long double result = CallProcedure(code);
        if (Failed() || !CheckClosingParenthesis())
            return value;
        NextChar();
        value = Signed(sign, result);
        CheckOperandEnd();
        proceed = !Failed();
        return value;
    }
    return FunctionCall(name, record, sign, value, proceed);
}

// A number at CurrentChar ("$", "." or a digit). `proceed` is false when the factor ends
// here.
long double NumberOperand(int sign, long double value, bool &proceed)
{
    proceed = false;
    TEngineState &s = EngineState;
    const bool hex = s.CalcSettings.NumberBase == 1;
    // "$" opens a literal only in base 1; elsewhere it is a syntax error.
    if (s.CurrentChar == '$' && !hex) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return value;
    }
    const int32_t start = s.ScanPosition;
    if (s.CurrentChar == '$') {
        NextChar();
        const std::string &text = s.ExpressionText;
        // In base 1, "$" followed by "C" and then "i" or "n" is read as a name starting at the
        // "C", not as a literal.
        if (s.CurrentChar == 'C' && s.ScanPosition < static_cast<int32_t>(text.size())) {
            const char after = text[s.ScanPosition];
            if (after == 'i' || after == 'n')
                return NameOperand(sign, value, proceed);
        }
    }
    // The start passed on includes the "$", so an overflow marks the whole literal.
    const long double number = ScanNumberFrom(start);
    if (Failed())
        return value;
    NlxCompiled::NoteConstant(number);
    value = Signed(sign, number);
    CheckOperandEnd();
    proceed = !Failed();
    return value;
}

long double ExpressionValue(long double value)
{
    TEngineState &s = EngineState;
    value = TermValue(value);
    if (Failed())
        return value;
    // Additive and bitwise operators share this level and apply left to right: "8-3-2" gives 3,
    // and "1+2&3" gives (1+2)&3 = 3.
    while (ExpressionOperators(s.CurrentChar)) {
        const unsigned char op = s.CurrentChar;
        NextChar();
        if (AfterExpressionOperator(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
        const long double term = TermValue(0);
        if (Failed())
            return value;
        if (op == '+' || op == '-') {
            const long double sum = op == '+' ? value + term : value - term;
            if (!CheckFinite(sum))
                return sum;
            value = sum;
        } else {
            int64_t a, b;
            // Both sides are truncated to 64-bit integers: 6.9 & 3 gives 6 & 3 = 2.
            if (!ToInteger(value, a) || !ToInteger(term, b))
                return value;
            const int64_t r = op == '&' ? (a & b) : op == '|' ? (a | b) : (a ^ b);
            value = static_cast<long double>(r);
        }
        Note(op == '+' ? OpCode::Add : op == '-' ? OpCode::Subtract
             : op == '&' ? OpCode::And : op == '|' ? OpCode::Or : OpCode::Xor);
    }
    return value;
}

long double TermValue(long double value)
{
    TEngineState &s = EngineState;
    if (s.ScanPosition == s.TokenStart && TermStartForbidden(s.CurrentChar)) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return value;
    }
    // A leading sign applies to the first factor after its powers are taken: "-2^2" gives -4 and
    // "-2*3" gives (-2)*3.
    if (s.CurrentChar == '+' || s.CurrentChar == '-') {
        const int sign = s.CurrentChar == '-' ? -1 : 1;
        NextChar();
        if (AfterSign(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
        value = Signed(sign, FactorValue(0));
    } else {
        value = FactorValue(0);
    }
    if (Failed())
        return value;
    // Inside an argument list the term simply ends, leaving the "," or other character to the
    // function call.
    if (!AfterFactor(s.CurrentChar)) {
        if (s.CalcSettings.ArgumentDepth > 0)
            return value;
        SetCalcError(CalcErrorCode::SyntaxError);
        return value;
    }
    while (TermOperators(s.CurrentChar)) {
        const unsigned char op = s.CurrentChar;
        NextChar();
        if (AfterTermOperator(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
        const long double factor = FactorValue(0);
        if (Failed())
            return value;
        // Only "/" checks for a zero divisor; "%" and "*" never fail on 0.
        if (op != '%' && op != '*' && factor == 0) {
            DivisionByZero();
            return value;
        }
        // Tested in a register before it is stored for the next round.
        const long double result = op == '%'   ? value * factor / 100
                                   : op == '*' ? value * factor
                                               : value / factor;
        if (!CheckFinite(result))
            return result;
        value = result;
        Note(op == '%' ? OpCode::Percent : op == '*' ? OpCode::Multiply : OpCode::Divide);
    }
    return value;
}

// An operand once its sign is read: the value with its postfix signs.
long double OperandWithPostfix(long double operand, bool proceed)
{
    // A false `proceed` means an error or a completed assignment, so no postfix sign is read.
    if (!proceed || !PostfixSigns(EngineState.CurrentChar))
        return operand;
    return ApplyPostfix(operand);
}

// FactorValue within its level of depth. The operands return straight
// through OperandWithPostfix, so that the value stays in a register instead
// of being stored to meet the other paths.
long double FactorBody(long double value)
{
    TEngineState &s = EngineState;
    if (!IsFactorStart(s.CurrentChar)) {
        SetCalcError(CalcErrorCode::SyntaxError);
        value = 0;
        return value;
    }
    int sign = 1;
    if (s.CurrentChar == '+' || s.CurrentChar == '-') {
        sign = s.CurrentChar == '-' ? -1 : 1;
        NextChar();
        // A sign needs an operand: a second sign or the end is no factor.
        if (s.CurrentChar == '+' || s.CurrentChar == '-' || !IsFactorStart(s.CurrentChar)) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
    }

    const unsigned char c = s.CurrentChar;
    if (c == '$' || c == '.' || IsDecimalDigit(c)) {
        bool proceed;
        const long double number = NumberOperand(sign, value, proceed);
        return OperandWithPostfix(number, proceed);
    }
    if (IsLetter(c) || c == PiSign) {
        bool proceed;
        const long double operand = NameOperand(sign, value, proceed);
        return OperandWithPostfix(operand, proceed);
    }
    // "?" loads LastResult, which EvaluateLoop also sets after each pass.
    if (c == '?') {
        NextChar();
        Note(OpCode::LoadLast);
        const long double last = Signed(sign, s.LastResult);
        CheckOperandEnd();
        return OperandWithPostfix(last, !Failed());
    }
    if (c == '(') {
        NextChar();
        // Marks the token start so that TermStartForbidden is checked on the inner expression's
        // first character.
        s.TokenStart = s.ScanPosition;
        const long double inner = ExpressionValue(0);
        if (Failed())
            return value;
        // The inner expression may end at the end of the text, at ")", or at "," inside an
        // argument list; NextChar then consumes it. "(2+3" at the end of the text gives 5.
        if (s.CurrentChar != EndOfText && s.CurrentChar != ')') {
            if (s.CalcSettings.ArgumentDepth == 0 || s.CurrentChar != ',') {
                SetCalcError(CalcErrorCode::MissingClosing);
                // The MissingClosing mark is moved one position on.
                ++s.CalcErrorState.ErrorPosition;
                return value;
            }
        }
        NextChar();
        return OperandWithPostfix(Signed(sign, inner), true);
    }
    // "&", "\" and "|" read no operand: the value stays as given.
    NlxCompiled::NoteConstant(value);
    return ApplyPostfix(value);
}

long double FactorValue(long double value)
{
    // Each factor level counts toward the engine-wide depth, so nesting beyond MaxEvaluationDepth
    // records a stack overflow.
    DepthGuard guard;
    if (!guard.Entered())
        return value;
    return FactorBody(value);
}

} // namespace

// The public entry points keep the by-reference form over the value-returning levels.
void ParseExpression(long double &value)
{
    value = ExpressionValue(value);
}

void ParseTerm(long double &value)
{
    value = TermValue(value);
}

void ParseFactor(long double &value)
{
    value = FactorValue(value);
}

long double EvaluateLoop()
{
    TEngineState &s = EngineState;
    auto &slots = s.PredefinedVariables;
    // J, K and M are the loop's counter, limit and step slots.
    constexpr int J = 7, K = 8, M = 9;
    // Any undefined slot among J, K and M is asked for, and the pass is repeated until one asks
    // nothing; a refused question ends the loop with 0.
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
    // The body is taken from the position after the current character and is evaluated once per
    // pass.
    NlxCompiled::Piece body(s.ScanPosition, s.CurrentChar);
    const long double j0 = slots[J].Value;
    long double value = 0;
    // The body runs at least once. With J=1, K=3 and M=1 it runs at 1, 2 and 3 and returns the
    // value from J=3.
    do {
        value = body.Evaluate();
        if (Failed())
            return value;
        s.LastResult = value;
        PumpMessages();
        // A user break ends the loop with 0, and J keeps its last value.
        if (CheckUserBreak())
            return 0;
        slots[J].Value += slots[M].Value;
    } while (slots[J].Value <= slots[K].Value);
    // J is restored, so a completed loop leaves its counter as it found it.
    slots[J].Value = j0;
    return value;
}
