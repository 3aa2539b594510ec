#include <charconv>
#include <cstdint>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using namespace NlxInternal;

namespace {

constexpr CharTable AfterOperand("&+-\\|),^\x7F\xB2\xB3\xBD%*/");
constexpr CharTable NameDelimiters("(),=^\x7F\xB2\xB3\xBD%*/&+-\\|");

int DigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A digit of the current base: a character of DigitSet other than "." and "$".
bool IsDigit(unsigned char c)
{
    return c != '.' && c != '$' && EngineState.CalcSettings.DigitSet[c] && DigitValue(c) >= 0;
}

int BaseValue()
{
    switch (EngineState.CalcSettings.NumberBase) {
    case 1: return 16;
    case 2: return 2;
    default: return 10;
    }
}

// Reads digits into `value` (value := value * base + digit); an overflow
// leaves `value` infinite and reading goes on to the literal's end. While the
// value stays below 2^64 every step is exact in a 10-byte real, so the
// digits are gathered in a 64-bit integer first, with the same result.
void ReadInteger(long double &value, int base)
{
    TEngineState &s = EngineState;
    const uint64_t b = static_cast<uint64_t>(base);
    const uint64_t limit = base == 10 ? (UINT64_MAX - 15) / 10
                           : base == 16 ? (UINT64_MAX - 15) / 16
                                        : (UINT64_MAX - 15) / 2;
    if (value == 0) {
        uint64_t whole = 0;
        int d;
        while (IsDigit(s.CurrentChar) && whole <= limit) {
            d = DigitValue(s.CurrentChar);
            whole = whole * b + static_cast<uint64_t>(d);
            NextChar();
        }
        value = static_cast<long double>(whole);
    }
    while (IsDigit(s.CurrentChar)) {
        if (std::isfinite(value))
            value = value * base + DigitValue(s.CurrentChar);
        NextChar();
    }
}

// The literal ran from `start` up to the character before CurrentChar (or
// up to the end): mark it whole with code 11.
void LiteralOverflow(int32_t start)
{
    TEngineState &s = EngineState;
    int32_t last = s.CurrentChar == EndOfText ? s.ScanPosition : s.ScanPosition - 1;
    SetCalcError(CalcErrorCode::Overflow);
    s.CalcErrorState.ErrorPosition = start;
    s.CalcErrorState.ErrorLength = last - start + 1;
}

// The records of FunctionNameTable by the first character of their name, in
// table order, so that a name is compared only with the few that can match.
struct NameIndex {
    uint8_t Start[257] = {};
    uint8_t Records[88] = {};
    NameIndex()
    {
        int count[256] = {};
        for (const TFunctionName &r : FunctionNameTable)
            ++count[static_cast<unsigned char>(r.Name[0])];
        for (int c = 0; c < 256; ++c)
            Start[c + 1] = static_cast<uint8_t>(Start[c] + count[c]);
        int fill[256];
        for (int c = 0; c < 256; ++c)
            fill[c] = Start[c];
        for (const TFunctionName &r : FunctionNameTable)
            Records[fill[static_cast<unsigned char>(r.Name[0])]++] = static_cast<uint8_t>(r.Code);
    }
};

const NameIndex &TableIndex()
{
    static const NameIndex index;
    return index;
}

} // namespace

void CheckAfterOperand()
{
    if (!AfterOperand(EngineState.CurrentChar))
        SetCalcError(CalcErrorCode::SyntaxError);
}

bool CheckClosingParenthesis()
{
    unsigned char c = EngineState.CurrentChar;
    if (c == ')')
        return true;
    SetCalcError(c == EndOfText ? CalcErrorCode::MissingClosing : CalcErrorCode::SyntaxError);
    return false;
}

void ScanNumber(long double &value)
{
    ScanNumberFrom(value, EngineState.ScanPosition);
}

void NlxInternal::ScanNumberFrom(long double &value, int32_t literalStart)
{
    TEngineState &s = EngineState;
    const TCharSet &digitSet = s.CalcSettings.DigitSet;
    const int base = BaseValue();
    value = 0;
    if (!(s.CurrentChar == '.' && s.CalcSettings.NumberBase == 0))
        ReadInteger(value, base);

    if (s.CurrentChar == ':') {
        for (long double divisor : {60.0L, 3600.0L}) {
            if (s.CurrentChar != ':')
                break;
            NextChar();
            if (!digitSet[s.CurrentChar]) {
                SetCalcError(CalcErrorCode::SyntaxError);
                return;
            }
            long double part = 0;
            ReadInteger(part, base);
            value += part / divisor;
        }
        if (!std::isfinite(value)) {
            LiteralOverflow(literalStart);
            return;
        }
        if (s.CurrentChar == '.' || s.CurrentChar == 'E')
            SetCalcError(CalcErrorCode::SyntaxError);
        return;
    }

    if (s.CurrentChar == '.') {
        NextChar();
        // The k-th digit divided k times by the base; once that is 0 no
        // later digit can add anything.
        int k = 0;
        bool vanished = false;
        while (IsDigit(s.CurrentChar)) {
            ++k;
            const int digit = DigitValue(s.CurrentChar);
            if (!vanished && digit != 0) {
                long double d = digit;
                for (int i = 0; i < k && d != 0; ++i)
                    d /= base;
                if (d == 0)
                    vanished = true;
                value += d;
            }
            NextChar();
        }
    }

    if (s.CurrentChar != 'E') {
        if (!std::isfinite(value))
            LiteralOverflow(literalStart);
        return;
    }
    NextChar();
    unsigned char c = s.CurrentChar;
    if (c != '+' && c != '-' && !digitSet[c]) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        NextChar();
        if (!digitSet[s.CurrentChar]) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return;
        }
    }
    const int32_t exponentStart = s.ScanPosition;
    char digits[32];
    std::size_t count = 0;
    bool whole = true;
    while (digitSet[s.CurrentChar]) {
        unsigned char d = s.CurrentChar;
        if (d < '0' || d > '9')
            whole = false;
        if (count < sizeof digits)
            digits[count] = static_cast<char>(d);
        ++count;
        NextChar();
    }
    if (!whole) {
        SetCalcError(CalcErrorCode::SyntaxError);
        s.CalcErrorState.ErrorPosition = exponentStart;
        return;
    }
    int32_t n = 0;
    bool tooLarge = count > sizeof digits;
    if (!tooLarge) {
        auto [ptr, ec] = std::from_chars(digits, digits + count, n);
        (void)ptr;
        tooLarge = ec == std::errc::result_out_of_range;
    }
    if (tooLarge) {
        if (negative)
            value = 0;
        else
            LiteralOverflow(literalStart);
        return;
    }
    if (!std::isfinite(value)) {
        LiteralOverflow(literalStart);
        return;
    }
    if (n > 0) {
        for (int32_t i = 0; i < n && value != 0 && std::isfinite(value); ++i)
            value = negative ? value / base : value * base;
        if (!std::isfinite(value))
            LiteralOverflow(literalStart);
    }
}

int LookupIdentifier()
{
    NameRead name;
    return NlxInternal::LookupIdentifier(name);
}

int NlxInternal::LookupIdentifier(NameRead &name)
{
    TEngineState &s = EngineState;
    name.Start = s.ScanPosition;
    name.Text[0] = static_cast<char>(s.CurrentChar);
    name.Length = 1;
    unsigned char c;
    do {
        c = NextChar();
        if (name.Length < 21)
            name.Text[name.Length++] = static_cast<char>(c);
    } while (!NameDelimiters(c));
    name.EndedByEndMark = c == EndOfText;
    const std::string_view text = name.View();

    if (text == "forJtoKstepMdo(")
        return LoopCode;

    const std::string_view withoutDelimiter = text.substr(0, text.size() - 1);
    const NameIndex &index = TableIndex();
    const unsigned char first = static_cast<unsigned char>(text[0]);
    for (int i = index.Start[first]; i < index.Start[first + 1]; ++i) {
        const TFunctionName &record = FunctionNameTable[index.Records[i]];
        const std::string_view compared = record.ArgumentCount == 0 ? withoutDelimiter : text;
        if (compared == record.Name)
            return record.Code;
    }

    if (text.back() == '(') {
        if (CallUserFunction(text))
            return UserFunctionCode;
        if (s.CalcErrorState.ErrorFlag)
            return NotFoundCode;
    }

    if (text.back() == '=') {
        NextChar();
        long double value = 0;
        ParseExpression(value);
        if (s.CalcErrorState.ErrorFlag)
            return NotFoundCode;
        int32_t id = SetUserVariable(withoutDelimiter, true, value);
        if (s.CurrentChar == ')')
            return id;
        // The variable stays stored; the assignment itself is misplaced.
    } else if (const UserVariable *var = s.UserVariables.FindByName(withoutDelimiter)) {
        return var->ID;
    }

    SetCalcError(CalcErrorCode::SyntaxError);
    TCalcErrorState &e = s.CalcErrorState;
    // A name that ends the text has no delimiter character after it.
    const bool throughEnd = name.EndedByEndMark && text.back() != '=';
    e.ErrorLength = e.ErrorPosition - name.Start + (throughEnd ? 1 : 0);
    e.ErrorPosition = name.Start;
    return NotFoundCode;
}
