// The real engine's scanner: number literals in every base and notation, and names.
#include <array>
#include <charconv>
#include <cstdint>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using namespace NlxInternal;

namespace {

constexpr CharTable NameDelimiters("(),=^\x7F\xB2\xB3\xBD%*/&+-\\|\x81");

// The value of every character that is a digit in some base: "0".."9" and
// "A".."F"; -1 for all others ("." and "$" included).
constexpr std::array<int8_t, 256> DigitValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'A' + 10);
    return values;
}();

int DigitValue(unsigned char c)
{
    return DigitValues[c];
}

// A digit of the current base: a character of DigitSet other than "." and "$".
bool IsDigit(const TCharSet &digitSet, unsigned char c)
{
    return digitSet[c] && DigitValues[c] >= 0;
}

int BaseValue()
{
    switch (EngineState.CalcSettings.NumberBase) {
    case 1: return 16;
    case 2: return 2;
    default: return 10;
    }
}

// The scanner's position and character held in locals while a run of
// characters is read, so that the loop does not go through the shared state
// for every character; Store() hands them back. Next() is NextChar.
class LocalScanner {
public:
    LocalScanner()
        : Text(reinterpret_cast<const unsigned char *>(EngineState.ExpressionText.data())),
          Size(static_cast<int32_t>(EngineState.ExpressionText.size())),
          Position(EngineState.ScanPosition),
          Char(EngineState.CurrentChar)
    {
    }
    unsigned char Current() const { return Char; }
    unsigned char Next()
    {
        Char = Position >= Size ? EndOfText : Text[Position++];
        return Char;
    }
    void Store() const
    {
        EngineState.ScanPosition = Position;
        EngineState.CurrentChar = Char;
    }

private:
    const unsigned char *Text;
    int32_t Size;
    int32_t Position;
    unsigned char Char;
};

// The whole numbers below SmallWholeCount as 10-byte reals: most literals
// are one of them, and reading one from memory is quicker than converting
// the integer (which goes through memory as well, and waits for it).
constexpr int SmallWholeCount = 256;
constexpr std::array<long double, SmallWholeCount> SmallWholes = [] {
    std::array<long double, SmallWholeCount> values{};
    for (int i = 0; i < SmallWholeCount; ++i)
        values[static_cast<std::size_t>(i)] = i;
    return values;
}();

// Reads digits into a value from 0 (value := value * base + digit); an overflow
// leaves `value` infinite and reading goes on to the literal's end. While the
// value stays below 2^64 every step is exact in a 10-byte real, so the
// digits are gathered in a 64-bit integer first, with the same result.
inline long double ReadInteger(int base)
{
    long double value = 0;
    const TCharSet &digitSet = EngineState.CalcSettings.DigitSet;
    LocalScanner scan;
    const uint64_t b = static_cast<uint64_t>(base);
    const uint64_t limit = base == 10 ? (UINT64_MAX - 15) / 10
                           : base == 16 ? (UINT64_MAX - 15) / 16
                                        : (UINT64_MAX - 15) / 2;
    {
        uint64_t whole = 0;
        while (IsDigit(digitSet, scan.Current()) && whole <= limit) {
            whole = whole * b + static_cast<uint64_t>(DigitValue(scan.Current()));
            scan.Next();
        }
        value = whole < SmallWholeCount ? SmallWholes[whole] : static_cast<long double>(whole);
    }
    while (IsDigit(digitSet, scan.Current())) {
        if (std::isfinite(value))
            value = value * base + DigitValue(scan.Current());
        scan.Next();
    }
    scan.Store();
    return value;
}

// The k-th digit after the point divided k times by the base, one rounding
// per division as the reading rule has it. The first places are kept
// ready, computed by the same divisions, so a literal costs no division.
class FractionPlaces {
public:
    static constexpr int Places = 24;
    FractionPlaces()
    {
        const int bases[3] = {10, 16, 2};
        for (int b = 0; b < 3; ++b) {
            for (int digit = 0; digit < 16; ++digit) {
                long double d = digit;
                for (int k = 1; k <= Places; ++k) {
                    if (d != 0)
                        d /= bases[b];
                    Values[b][digit][k - 1] = d;
                }
            }
        }
    }
    // `baseIndex` is NumberBase (0 decimal, 1 hexadecimal, 2 binary).
    long double Value(int baseIndex, int digit, int k) const { return Values[baseIndex][digit][k - 1]; }

private:
    long double Values[3][16][Places];
};

long double FractionDigit(int digit, int k, int base)
{
    static const FractionPlaces fractions;
    const int baseIndex = base == 10 ? 0 : base == 16 ? 1 : 2;
    if (k <= FractionPlaces::Places)
        return fractions.Value(baseIndex, digit, k);
    long double d = digit;
    for (int i = 0; i < k && d != 0; ++i)
        d /= base;
    return d;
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
    uint8_t Records[std::tuple_size_v<TFunctionNameTable>] = {};
    // The code of the first record named by a single character and read
    // without arguments (the slots' letters, "e", the pi sign), by that
    // character; NotFoundCode for the others. A name of one character and
    // its delimiter can match no other record.
    int16_t SingleCharacter[256] = {};
    // The lengths, with the delimiter, of the names that records beginning
    // with a character compare with, as bits: a name of no such length goes
    // to the user functions and variables at once.
    uint32_t Lengths[256] = {};
    bool CanMatch(unsigned char first, std::size_t length) const
    {
        return length < 32 && (Lengths[first] >> length & 1) != 0;
    }
    NameIndex()
    {
        for (int16_t &code : SingleCharacter)
            code = NotFoundCode;
        for (auto it = FunctionNameTable.rbegin(); it != FunctionNameTable.rend(); ++it) {
            if (it->ArgumentCount == 0 && it->Name.size() == 1)
                SingleCharacter[static_cast<unsigned char>(it->Name[0])] = static_cast<int16_t>(it->Code);
        }
        int count[256] = {};
        for (const TFunctionName &r : FunctionNameTable)
            ++count[static_cast<unsigned char>(r.Name[0])];
        for (int c = 0; c < 256; ++c)
            Start[c + 1] = static_cast<uint8_t>(Start[c] + count[c]);
        int fill[256];
        for (int c = 0; c < 256; ++c)
            fill[c] = Start[c];
        for (const TFunctionName &r : FunctionNameTable) {
            Records[fill[static_cast<unsigned char>(r.Name[0])]++] = static_cast<uint8_t>(r.Code);
            // Records without arguments are compared with the name without
            // its delimiter.
            const std::size_t length = r.Name.size() + (r.ArgumentCount == 0 ? 1 : 0);
            Lengths[static_cast<unsigned char>(r.Name[0])] |= uint32_t{1} << length;
        }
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
    CheckOperandEnd();
}

bool CheckClosingParenthesis()
{
    unsigned char c = EngineState.CurrentChar;
    if (c == ')')
        return true;
    SetCalcError(c == EndOfText ? CalcErrorCode::MissingClosing : CalcErrorCode::SyntaxError);
    return false;
}

namespace {

// The minutes and seconds of a sexagesimal literal ("h:m:s") after its
// hours, CurrentChar at the first ':'. No point or exponent may follow.
long double SexagesimalValue(long double value, int base, int32_t literalStart)
{
    TEngineState &s = EngineState;
    const TCharSet &digitSet = s.CalcSettings.DigitSet;
    for (long double divisor : {60.0L, 3600.0L}) {
        if (s.CurrentChar != ':')
            break;
        NextChar();
        if (!digitSet[s.CurrentChar]) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
        }
        const long double part = ReadInteger(base);
        value += part / divisor;
    }
    if (!std::isfinite(value)) {
        LiteralOverflow(literalStart);
        return value;
    }
    if (s.CurrentChar == '.' || s.CurrentChar == 'E')
        SetCalcError(CalcErrorCode::SyntaxError);
    return value;
}

// The value with the digits after its point added, CurrentChar at the '.'.
long double WithFraction(long double value, int base)
{
    const TCharSet &digitSet = EngineState.CalcSettings.DigitSet;
    NextChar();
    // The k-th digit divided k times by the base; once that is 0 no
    // later digit can add anything.
    int k = 0;
    bool vanished = false;
    LocalScanner scan;
    while (IsDigit(digitSet, scan.Current())) {
        ++k;
        const int digit = DigitValue(scan.Current());
        if (!vanished && digit != 0) {
            const long double d = FractionDigit(digit, k, base);
            if (d == 0)
                vanished = true;
            value += d;
        }
        scan.Next();
    }
    scan.Store();
    return value;
}

// The value times the base to the power of its exponent part, CurrentChar
// at the 'E'. The exponent is written in decimal digits whatever the base.
long double WithExponent(long double value, int base, int32_t literalStart)
{
    TEngineState &s = EngineState;
    const TCharSet &digitSet = s.CalcSettings.DigitSet;
    NextChar();
    unsigned char c = s.CurrentChar;
    if (c != '+' && c != '-' && !digitSet[c]) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return value;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        NextChar();
        if (!digitSet[s.CurrentChar]) {
            SetCalcError(CalcErrorCode::SyntaxError);
            return value;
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
        return value;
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
        return value;
    }
    if (!std::isfinite(value)) {
        LiteralOverflow(literalStart);
        return value;
    }
    if (n > 0) {
        for (int32_t i = 0; i < n && value != 0 && std::isfinite(value); ++i)
            value = negative ? value / base : value * base;
        if (!std::isfinite(value))
            LiteralOverflow(literalStart);
    }
    return value;
}

// The body of ScanNumber: the value is built in a local and returned, so
// that it does not go through memory (a 10-byte real stored and read back
// at once stalls the processor).
long double NumberValue(int32_t literalStart)
{
    TEngineState &s = EngineState;
    const int base = BaseValue();
    long double value = 0;
    if (!(s.CurrentChar == '.' && s.CalcSettings.NumberBase == 0))
        value = ReadInteger(base);
    if (s.CurrentChar == ':')
        return SexagesimalValue(value, base, literalStart);
    if (s.CurrentChar == '.')
        value = WithFraction(value, base);
    if (s.CurrentChar != 'E') {
        if (!std::isfinite(value))
            LiteralOverflow(literalStart);
        return value;
    }
    return WithExponent(value, base, literalStart);
}

} // namespace

void ScanNumber(long double &value)
{
    value = NumberValue(EngineState.ScanPosition);
}

long double NlxInternal::ScanNumberFrom(int32_t literalStart)
{
    return NumberValue(literalStart);
}

int LookupIdentifier()
{
    NameRead name;
    return NlxInternal::LookupIdentifier(name);
}

int NlxInternal::LookupIdentifier(NameRead &name)
{
    TEngineState &s = EngineState;
    // The name is read in place: its characters up to the delimiter, which
    // is the end mark at the end of the text.
    const char *const text = s.ExpressionText.data();
    const auto size = static_cast<int32_t>(s.ExpressionText.size());
    name.Start = s.ScanPosition;
    int32_t position = s.ScanPosition;
    unsigned char c;
    do
        c = position >= size ? EndOfText : static_cast<unsigned char>(text[position++]);
    while (!NameDelimiters(c));
    s.ScanPosition = position;
    s.CurrentChar = c;
    // No name holds it: neither a variable created by an assignment nor one
    // looked up, so it is refused where it stands.
    if (c == ForeignCharacter) {
        SetCalcError(CalcErrorCode::SyntaxError);
        return NotFoundCode;
    }
    const bool endedByEndMark = c == EndOfText;
    const std::size_t length =
        static_cast<std::size_t>((endedByEndMark ? position : position - 1) - name.Start + 1);
    const std::string_view characters(text + name.Start - 1, length);
    // The name as the language compares it keeps at most 21 characters with
    // its delimiter: a longer one loses its end and its delimiter.
    constexpr std::size_t MostCharacters = 21;
    const bool whole = length + 1 <= MostCharacters;
    const std::string_view bare = whole ? characters : characters.substr(0, MostCharacters - 1);
    const unsigned char last = whole ? c : static_cast<unsigned char>(characters[MostCharacters - 1]);
    // With its "(": a function's name, which stands in the text as it is.
    const std::string_view call = last == '(' ? std::string_view(characters.data(), length + 1) : std::string_view();

    if (call == "forJtoKstepMdo(")
        return LoopCode;

    const NameIndex &index = TableIndex();
    const unsigned char first = static_cast<unsigned char>(characters[0]);
    if (length == 1 && index.SingleCharacter[first] != NotFoundCode)
        return index.SingleCharacter[first];
    if (index.CanMatch(first, bare.size() + 1)) {
        for (int i = index.Start[first]; i < index.Start[first + 1]; ++i) {
            const TFunctionName &record = FunctionNameTable[index.Records[i]];
            const std::string_view compared = record.ArgumentCount == 0 ? bare : call;
            if (SameCharacters(compared, record.Name))
                return record.Code;
        }
    }

    if (last == '(') {
        if (CallUserFunction(call))
            return UserFunctionCode;
        if (s.CalcErrorState.ErrorFlag)
            return NotFoundCode;
    }

    if (last == '=') {
        // The expression may replace the text the name stands in.
        const std::string variable(bare);
        NextChar();
        long double value = 0;
        ParseExpression(value);
        if (s.CalcErrorState.ErrorFlag)
            return NotFoundCode;
        int32_t id = SetUserVariable(variable, true, value);
        if (s.CurrentChar == ')')
            return id;
        // The variable stays stored; the assignment itself is misplaced.
    } else if (const UserVariable *var = s.UserVariables.FindByName(bare)) {
        return var->ID;
    }

    SetCalcError(CalcErrorCode::SyntaxError);
    TCalcErrorState &e = s.CalcErrorState;
    // A name that ends the text has no delimiter character after it.
    const bool throughEnd = endedByEndMark && last != '=';
    e.ErrorLength = e.ErrorPosition - name.Start + (throughEnd ? 1 : 0);
    e.ErrorPosition = name.Start;
    return NotFoundCode;
}
