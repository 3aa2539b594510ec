// Complex mode: the scanner and recursive-descent parser of the complex language.
#include <chrono>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/CompMain.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using NlxInternal::CharTable;

namespace {

constexpr CharTable AfterExpressionOperator("^+-*/");
constexpr CharTable TermStartForbidden("%&\\^|\xB2\xB3");
constexpr CharTable AfterFactor(")\x7F+-*/");
constexpr CharTable AfterTermOperator("+-^");
constexpr CharTable AfterPower("*/%&\\^|\xB2\xB3\xBD");
constexpr CharTable FactorStart("(?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\xB6+-$.0123456789");
constexpr CharTable AfterOperand("),^\x7F\xB2\xB3\xBD+-*/");
constexpr CharTable NameDelimiters("(),=^\x7F\xB2\xB3\xBD+-*/");

namespace FC = FunctionCode;

// A name longer than this loses its end (and its delimiter), as in real mode.
constexpr int32_t NameTextLimit = 21;

bool Failed()
{
    return EngineState.ComplexErrorFlag;
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDecimalDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The failure covers `length` characters from `position`.
void MarkError(int32_t position, int32_t length)
{
    EngineState.ComplexErrorPosition = position;
    EngineState.ComplexErrorLength = length;
}

// One level of the engine-wide nesting depth, so that a deeply nested text
// fails with code 2 instead of exhausting the stack.
class ComplexDepthGuard {
public:
    ComplexDepthGuard()
        : Ok(++EngineState.EvaluationDepth <= MaxEvaluationDepth)
    {
        if (!Ok)
            ComplexSetError(CalcErrorCode::StackOverflow);
    }
    ~ComplexDepthGuard() { --EngineState.EvaluationDepth; }
    ComplexDepthGuard(const ComplexDepthGuard &) = delete;
    ComplexDepthGuard &operator=(const ComplexDepthGuard &) = delete;
    bool Entered() const { return Ok; }

private:
    bool Ok;
};

// Runs one operation of the complex arithmetic. A code it leaves in
// MathErrorCode is the calculation's error, recorded at the current
// position; "?" then reads zero, as after a failing function.
template <typename Operation>
TComplexNumber Checked(Operation operation)
{
    MathErrorCode = 0;
    const TComplexNumber result = operation();
    if (MathErrorCode == 0)
        return result;
    const int32_t code = MathErrorCode;
    EngineState.LastComplexResult = ComplexZero;
    ComplexSetError(code);
    return ComplexZero;
}

// The divisor was zero: the error covers it, from after the "/" on, as in
// real mode.
void ComplexDivisionByZero()
{
    TEngineState &s = EngineState;
    ComplexSetError(CalcErrorCode::SyntaxError);
    const std::string &text = s.ComplexExpressionText;
    int32_t &position = s.ComplexErrorPosition;
    if (position < static_cast<int32_t>(text.size()))
        --position;
    while (position > 1 && text[static_cast<std::size_t>(position - 2)] != '/') {
        --position;
        ++s.ComplexErrorLength;
    }
    s.CalcErrorState.ErrorCode = CalcErrorCode::DivisionByZero;
}

// A name as ComplexLookupIdentifier read it.
struct ComplexName {
    int32_t Start = 0;         // position of the first character
    char Text[NameTextLimit + 1] = {};
    int32_t Length = 0;        // with the delimiter unless the name was longer
    int32_t MarkLength = 0;    // the name without its delimiter, in the text
    std::string_view View() const { return std::string_view(Text, static_cast<std::size_t>(Length)); }
};

// Records code 0 over the name's `length` characters.
void RejectName(const ComplexName &name, int32_t length)
{
    ComplexSetError(CalcErrorCode::SyntaxError);
    MarkError(name.Start, length);
}

// Reads the name at ComplexCurrentChar up to its delimiter (which stays
// ComplexCurrentChar) and looks it up in the complex table: names of
// argument count 0 without their delimiter, the last matching row winning.
// Complex mode has no user functions or variables: any other name records
// code 0 over the whole name. An assignment name= has its expression
// evaluated and then fails the same way, its "=" marked with it, since
// nothing can be stored.
int ComplexLookupIdentifier(ComplexName &name)
{
    TEngineState &s = EngineState;
    name.Start = s.ComplexScanPosition;
    name.Text[0] = static_cast<char>(s.ComplexCurrentChar);
    name.Length = 1;
    unsigned char c;
    do {
        c = ComplexNextChar();
        if (name.Length < NameTextLimit)
            name.Text[name.Length++] = static_cast<char>(c);
    } while (!NameDelimiters(c));
    // At the end of the text the position stays on the name's last character.
    name.MarkLength = s.ComplexScanPosition - name.Start + (c == EndOfText ? 1 : 0);

    const std::string_view text = name.View();
    const std::string_view withoutDelimiter = text.substr(0, text.size() - 1);
    int code = NotFoundCode;
    for (const TFunctionName &record : ComplexFunctionNameTable) {
        const std::string_view compared = record.ArgumentCount == 0 ? withoutDelimiter : text;
        if (compared == record.Name)
            code = record.Code;
    }
    if (code != NotFoundCode)
        return code;

    if (text.back() == '=') {
        ComplexNextChar();
        TComplexNumber discarded = ComplexZero;
        ParseComplexExpression(discarded);
        if (Failed())
            return NotFoundCode;
        RejectName(name, name.Length);
        return NotFoundCode;
    }
    RejectName(name, name.MarkLength);
    return NotFoundCode;
}

// The argument list of a function or constant ends here: ")" is fine; the
// end mark records 'Missing ")"' at the text's last character, anything else
// a syntax error at it.
bool ComplexCheckClosingParenthesis()
{
    const unsigned char c = EngineState.ComplexCurrentChar;
    if (c == ')')
        return true;
    ComplexSetError(c == EndOfText ? CalcErrorCode::MissingClosing : CalcErrorCode::SyntaxError);
    return false;
}

// Reads one part of a literal, up to "," or ")" at nesting level 0, and
// evaluates it with the real engine; `before` is the position of the
// character in front of the part's text. ComplexCurrentChar is left on the
// character that ended the part.
bool ReadLiteralPart(int32_t before, long double &value)
{
    TEngineState &s = EngineState;
    std::string text;
    int level = 0;
    for (;;) {
        const unsigned char c = ComplexNextChar();
        if (c == EndOfText) {
            ComplexSetError(CalcErrorCode::MissingClosing);
            return false;
        }
        if (level == 0 && (c == ',' || c == ')'))
            break;
        if (c == '(')
            ++level;
        else if (c == ')')
            --level;
        text += static_cast<char>(c);
    }
    if (text.empty()) {
        ComplexSetError(CalcErrorCode::MissingArgument);
        return false;
    }
    bool failed = false;
    int32_t position = 0;
    int32_t length = 0;
    // The part is a text of its own: the real engine's depth must not carry
    // into it, nor what it leaves behind out of it.
    const int32_t depth = s.CalcSettings.ArgumentDepth;
    s.CalcSettings.ArgumentDepth = 0;
    value = EvaluateWithStatus(text, failed, position, length);
    s.CalcSettings.ArgumentDepth = depth;
    if (failed) {
        // The real engine's code stands; its position is counted in the part.
        const int32_t code = s.CalcErrorState.ErrorCode;
        ComplexSetError(code);
        MarkError(before + position, length);
        return false;
    }
    return true;
}

// comp(Real,Image) with ComplexCurrentChar on its "(": the two parts are the
// real and imaginary part in rectangular setting, modulus and argument in
// polar setting.
TComplexNumber ReadComplexLiteral()
{
    TEngineState &s = EngineState;
    long double first = 0;
    long double second = 0;
    if (!ReadLiteralPart(s.ComplexScanPosition, first))
        return ComplexZero;
    if (s.ComplexCurrentChar != ',') {
        ComplexSetError(CalcErrorCode::CommaExpected);
        return ComplexZero;
    }
    if (!ReadLiteralPart(s.ComplexScanPosition, second))
        return ComplexZero;
    if (s.ComplexCurrentChar != ')') { // a third part
        ComplexSetError(CalcErrorCode::SyntaxError);
        return ComplexZero;
    }
    ComplexNextChar();
    return MakeComplex(s.ComplexNotationSetting, first, second);
}

// Two uniform numbers in [0, 1); the first use in complex mode seeds the
// shared generator from the clock.
TComplexNumber ComplexRandom()
{
    TEngineState &s = EngineState;
    if (!s.ComplexRandomSeeded) {
        s.RandomGenerator.seed(
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        s.ComplexRandomSeeded = true;
    }
    // 64 random bits fill the mantissa exactly.
    const long double u1 = static_cast<long double>(s.RandomGenerator()) * 0x1p-64L;
    const long double u2 = static_cast<long double>(s.RandomGenerator()) * 0x1p-64L;
    return MakeComplex(cnRectangular, u1, u2);
}

// A name at ComplexCurrentChar: a literal, a function with its argument or
// a constant. False when the factor ends here.
bool NameOperand(TComplexNumber &value)
{
    TEngineState &s = EngineState;
    ComplexName name;
    const int code = ComplexLookupIdentifier(name);
    if (Failed())
        return false;
    if (code == FC::ComplexLiteral) {
        value = ReadComplexLiteral();
        return !Failed();
    }
    // The predefined variables (and any other code without a complex
    // routine) give no value in complex mode.
    if (!HasComplexRoutine(code)) {
        RejectName(name, name.MarkLength);
        return false;
    }
    const TFunctionName &record = ComplexFunctionNameTable[static_cast<std::size_t>(code)];
    TComplexNumber argument = ComplexZero;
    // A constant takes an argument, which it ignores, only when "(" follows.
    if (record.ArgumentCount == 0 && s.ComplexCurrentChar != '(') {
        ComplexCheckAfterOperand();
        if (Failed())
            return false;
        value = ComplexFunction(code, argument, name.Start);
        return !Failed();
    }
    ComplexNextChar();
    ParseComplexExpression(argument);
    if (Failed())
        return false;
    value = ComplexFunction(code, argument, name.Start);
    if (Failed() || !ComplexCheckClosingParenthesis())
        return false;
    ComplexNextChar();
    return true;
}

void ApplyPostfix(TComplexNumber &value)
{
    TEngineState &s = EngineState;
    if (s.ComplexCurrentChar == '^') {
        ComplexNextChar();
        if (AfterPower(s.ComplexCurrentChar)) {
            ComplexSetError(CalcErrorCode::SyntaxError);
            return;
        }
        TComplexNumber exponent = ComplexZero;
        ParseComplexFactor(exponent);
        if (Failed())
            return;
        value = Checked([&] { return ComplexPower(value, exponent); });
        if (Failed())
            return;
    }
    if (s.ComplexCurrentChar == SquareSign) {
        ComplexNextChar();
        // In rectangular form, so that exact parts give an exact square.
        value = Checked([&] {
            const TComplexNumber base = ConvertForm(value, cnRectangular);
            return ComplexMul(base, base);
        });
        if (Failed())
            return;
    }
    if (s.ComplexCurrentChar == RootSign) {
        ComplexNextChar();
        value = Checked([&] { return ComplexSqrt(value); });
        if (Failed())
            return;
    }
    if (s.ComplexCurrentChar == CubeSign) {
        ComplexNextChar();
        value = Checked([&] { return ComplexIntPower(value, 3); });
    }
}

} // namespace

bool HasComplexRoutine(int code)
{
    return (code >= FC::Sin && code <= FC::Ln) || code == FC::LnGamma ||
           (code >= FC::PiSymbol && code <= FC::E) || code == FC::Abs || code == FC::Sqr;
}

TComplexNumber ComplexFunction(int code, TComplexNumber argument, int32_t itemStart)
{
    TEngineState &s = EngineState;
    const TComplexNumber &a = argument;
    MathErrorCode = 0;
    TComplexNumber value = ComplexZero;
    switch (code) {
    case FC::Sin: value = ComplexSin(a); break;
    case FC::ArcSin: value = ComplexArcSin(a); break;
    case FC::ArcCos: value = ComplexArcCos(a); break;
    case FC::ArcTan: value = ComplexArcTan(a); break;
    case FC::ArcSinh: value = ComplexArcSinh(a); break;
    case FC::ArcCosh: value = ComplexArcCosh(a); break;
    case FC::ArcTanh: value = ComplexArcTanh(a); break;
    case FC::Sinh: value = ComplexSinh(a); break;
    case FC::Cosh: value = ComplexCosh(a); break;
    case FC::Tanh: value = ComplexTanh(a); break;
    case FC::Random: value = ComplexRandom(); break;
    case FC::Cos: value = ComplexCos(a); break;
    case FC::Tan: value = ComplexTan(a); break;
    case FC::Exp: value = ComplexExp(a); break;
    case FC::Sqrt: value = ComplexSqrt(a); break;
    case FC::Ln: value = ComplexLn(a); break;
    case FC::LnGamma: value = ComplexLnGamma(a); break;
    case FC::PiSymbol:
    case FC::Pi: value = ComplexPi; break;
    case FC::E: value = MakeComplex(cnRectangular, std::numbers::e_v<long double>, 0); break;
    case FC::Abs: value = MakeComplex(s.ComplexNotationSetting, ComplexModulus(a), 0); break;
    case FC::Sqr: value = ComplexIntPower(a, 2); break;
    default: ComplexSetError(CalcErrorCode::SyntaxError); break;
    }
    if (MathErrorCode != 0) {
        // A stopped calculation keeps "?" as a stopped real one does.
        if (MathErrorCode != CalcErrorCode::UserBreak)
            s.LastComplexResult = ComplexZero;
        value = ComplexZero;
        ComplexSetError(MathErrorCode);
    }
    if (s.ComplexErrorFlag) {
        MarkError(itemStart, s.ComplexErrorPosition - itemStart + 1);
        value = ComplexZero;
    }
    return value;
}

void ComplexCheckAfterOperand()
{
    if (!AfterOperand(EngineState.ComplexCurrentChar))
        ComplexSetError(CalcErrorCode::SyntaxError);
}

void ParseComplexExpression(TComplexNumber &value)
{
    TEngineState &s = EngineState;
    ParseComplexTerm(value);
    if (Failed())
        return;
    while (s.ComplexCurrentChar == '+' || s.ComplexCurrentChar == '-') {
        const unsigned char op = s.ComplexCurrentChar;
        ComplexNextChar();
        if (AfterExpressionOperator(s.ComplexCurrentChar)) {
            ComplexSetError(CalcErrorCode::SyntaxError);
            return;
        }
        TComplexNumber term = ComplexZero;
        ParseComplexTerm(term);
        if (Failed())
            return;
        value = Checked([&] { return op == '+' ? ComplexAdd(value, term) : ComplexSub(value, term); });
        if (Failed())
            return;
    }
}

void ParseComplexTerm(TComplexNumber &value)
{
    TEngineState &s = EngineState;
    if (s.ComplexScanPosition == s.ComplexTokenStart && TermStartForbidden(s.ComplexCurrentChar)) {
        ComplexSetError(CalcErrorCode::SyntaxError);
        return;
    }
    bool negative = false;
    if (s.ComplexCurrentChar == '+' || s.ComplexCurrentChar == '-') {
        negative = s.ComplexCurrentChar == '-';
        ComplexNextChar();
        if (s.ComplexCurrentChar == '+' || s.ComplexCurrentChar == '-') {
            ComplexSetError(CalcErrorCode::SyntaxError);
            return;
        }
    }
    value = ComplexZero;
    ParseComplexFactor(value);
    if (Failed())
        return;
    if (negative)
        value = ComplexNegate(value);
    if (!AfterFactor(s.ComplexCurrentChar)) {
        if (s.CalcSettings.ArgumentDepth > 0)
            return;
        ComplexSetError(CalcErrorCode::SyntaxError);
        return;
    }
    while (s.ComplexCurrentChar == '*' || s.ComplexCurrentChar == '/') {
        const unsigned char op = s.ComplexCurrentChar;
        ComplexNextChar();
        if (AfterTermOperator(s.ComplexCurrentChar)) {
            ComplexSetError(CalcErrorCode::SyntaxError);
            return;
        }
        TComplexNumber factor = ComplexZero;
        ParseComplexFactor(factor);
        if (Failed())
            return;
        if (op == '*') {
            value = Checked([&] { return ComplexMul(value, factor); });
        } else if (ComplexEqual(factor, ComplexZero)) {
            ComplexDivisionByZero();
            return;
        } else {
            value = Checked([&] { return ComplexDiv(value, factor); });
        }
        if (Failed())
            return;
    }
}

void ParseComplexFactor(TComplexNumber &value)
{
    TEngineState &s = EngineState;
    ComplexDepthGuard guard;
    if (!guard.Entered())
        return;
    if (!FactorStart(s.ComplexCurrentChar)) {
        ComplexSetError(CalcErrorCode::SyntaxError);
        value = ComplexZero;
        return;
    }
    bool negative = false;
    if (s.ComplexCurrentChar == '+' || s.ComplexCurrentChar == '-') {
        negative = s.ComplexCurrentChar == '-';
        ComplexNextChar();
        // A sign needs an operand: a second sign or the end is no factor.
        if (s.ComplexCurrentChar == '+' || s.ComplexCurrentChar == '-'
            || !FactorStart(s.ComplexCurrentChar)) {
            ComplexSetError(CalcErrorCode::SyntaxError);
            return;
        }
    }

    const unsigned char c = s.ComplexCurrentChar;
    if (c == '$' || c == '.' || IsDecimalDigit(c)) {
        // Numbers are written inside comp(...) only.
        ComplexSetError(CalcErrorCode::SyntaxError);
        return;
    }
    if (c == '(') {
        ComplexNextChar();
        s.ComplexTokenStart = s.ComplexScanPosition;
        TComplexNumber inner = ComplexZero;
        ParseComplexExpression(inner);
        if (Failed())
            return;
        const unsigned char end = s.ComplexCurrentChar;
        if (end != EndOfText && end != ')'
            && !(s.CalcSettings.ArgumentDepth > 0 && end == ',')) {
            ComplexSetError(CalcErrorCode::MissingClosing);
            ++s.ComplexErrorPosition;
            return;
        }
        ComplexNextChar();
        value = negative ? ComplexNegate(inner) : inner;
        if (s.ComplexCurrentChar == EndOfText)
            return;
    } else if (c == '?') {
        ComplexNextChar();
        value = negative ? ComplexNegate(s.LastComplexResult) : s.LastComplexResult;
        ComplexCheckAfterOperand();
        if (Failed())
            return;
    } else if ((IsLetter(c) && c != 'f') || c == PiSign) {
        // The pi sign (the window's Ctrl+P) is the name of code 28, as in real
        // mode: it gives pi, not an operand left out.
        if (!NameOperand(value))
            return;
        if (negative)
            value = ComplexNegate(value);
    }
    // "f" begins no complex name: no operand is read, and the term rejects
    // the letter that follows the factor.
    ApplyPostfix(value);
}
