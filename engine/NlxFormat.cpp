/*
 * Turns 10-byte reals into the texts of the result line, scientific and fixed, from std::to_chars,
 * plus whole parts in hexadecimal or binary and hours:minutes:seconds. RealToText chooses by base
 * first, then by notation. ScientificBranchText converts twice: the first pass measures the room
 * that TrimZeros and RemoveLeadingExponentZeros free, and the second spends it on more significant
 * digits; FixedBranchText converts once and trims. RoundToSignificant does the decimal rounding
 * for the scientific layout and for fixed texts that need more than 18 digits. No state is shared:
 * failures come back through the `failed` flag.
 */
#include "engine/NlxFormat.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

// MaxSignificantDigits and the buffer sizes below assume a 64-bit mantissa, so any other long
// double fails the build here.
static_assert(LDBL_MANT_DIG == 64, "needs the 80-bit extended real");

namespace {

// The 80-bit real carries a little over 19 decimal digits, and the
// platform's conversions never wrote more than 18 of them.
constexpr int MaxSignificantDigits = 18;

// x > 0 and finite, rounded to `count` significant digits (1 to 18):
// the digits without point, and the decimal exponent of the first one.
struct RoundedDigits {
    std::string digits;
    int exponent = 0;
};

// Needs x > 0 and finite and count from 1 to 18, so a 64-character buffer holds the scientific
// text. Example: 1234.5 with count 3 gives "1.23e+03", so digits becomes "123" and exponent
// becomes 3.
RoundedDigits RoundToSignificant(long double x, int count)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, count - 1);
    RoundedDigits rounded;
    const char *p = buffer.data();
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            rounded.digits += *p;
    }
    // The exponent part reads "e", then "+" or "-", then the digits: the sign character is skipped
    // whichever it is.
    if (p < result.ptr) {
        ++p; // 'e'
        const bool negative = *p == '-';
        ++p;
        int magnitude = 0;
        std::from_chars(p, result.ptr, magnitude);
        rounded.exponent = negative ? -magnitude : magnitude;
    }
    return rounded;
}

std::string NonFiniteText(long double x)
{
    if (std::isnan(x))
        return " Nan";
    return x < 0 ? "-Inf" : " Inf";
}

void PadLeft(std::string &text, int width)
{
    // Only pads and never cuts; a width of 0 or below leaves the text unchanged.
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
}

std::string WholeToText(int64_t n)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), result.ptr);
}

// Fixed digits of |x| > 0 with `decimals` decimals, no sign.
std::string FixedDigits(long double x, int decimals)
{
    // The first case works out the integer digits plus decimals. Example: 123.456 with 5 decimals
    // gives e = 2 and 3 + 5 = 8 <= 18, so to_chars writes "123.45600". For 1e20 with 2 decimals,
    // 21 + 2 > 18: the 18 rounded digits are padded with three zeros, then ".00" follows.
    const RoundedDigits rounded = RoundToSignificant(x, MaxSignificantDigits);
    const int e = rounded.exponent;
    if (e + 1 + decimals <= MaxSignificantDigits) {
        // Rounding to the decimals keeps within 18 digits: let the library
        // round the exact value once.
        std::string text(static_cast<size_t>(decimals) + 48, '\0');
        const auto result = std::to_chars(text.data(), text.data() + text.size(), x,
                                          std::chars_format::fixed, decimals);
        text.resize(static_cast<size_t>(result.ptr - text.data()));
        return text;
    }
    // More positions than digits: the 18 rounded digits, then "0".
    std::string whole;
    std::string fraction;
    if (e >= 0) {
        const size_t wholeCount = static_cast<size_t>(e) + 1;
        if (wholeCount >= rounded.digits.size()) {
            whole = rounded.digits + std::string(wholeCount - rounded.digits.size(), '0');
        } else {
            whole = rounded.digits.substr(0, wholeCount);
            fraction = rounded.digits.substr(wholeCount);
        }
    } else {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-e - 1), '0') + rounded.digits;
    }
    // decimals is large enough here to hold every digit after the point.
    fraction.resize(static_cast<size_t>(decimals), '0');
    // With 0 decimals the text is the whole part alone, with no ".".
    return decimals > 0 ? whole + "." + fraction : whole;
}

int RemoveLeadingBlanks(std::string &text)
{
    // A text of blanks only is erased completely, and its full length is returned.
    const size_t firstNonBlank = text.find_first_not_of(' ');
    const size_t blanks = firstNonBlank == std::string::npos ? text.size() : firstNonBlank;
    text.erase(0, blanks);
    return static_cast<int>(blanks);
}

// Widths beyond this only add blanks and zeros that the trimming removes
// again (18 digits at most, exponents of four digits), so a digit count out
// of any sensible range gives the same text without huge allocations.
int SaneDigits(int digits)
{
    return std::clamp(digits, 0, 1000);
}

bool HasExponent(const std::string &text)
{
    return text.find('E') != std::string::npos;
}

} // namespace

std::string ScientificConversion(long double x, int width)
{
    // Width 18 gives 10 significant digits. Any width below 10 gives 2, and width 10 also gives 2,
    // so `significant` is never below 2 and digits[1] below always exists.
    int significant = width - 8;
    if (width < 10)
        significant = 2;
    if (significant > MaxSignificantDigits)
        significant = MaxSignificantDigits;

    std::string text;
    if (!std::isfinite(x)) {
        text = NonFiniteText(x);
    } else {
        RoundedDigits rounded;
        // Zero (and -0, since -0 < 0 is false) is written as zeros with exponent +0000 and a blank
        // sign, because RoundToSignificant needs x > 0.
        if (x == 0)
            rounded.digits.assign(static_cast<size_t>(significant), '0');
        else
            rounded = RoundToSignificant(std::fabs(x), significant);

        text.reserve(static_cast<size_t>(significant) + 8);
        text += x < 0 ? '-' : ' ';
        text += rounded.digits[0];
        text += '.';
        text.append(rounded.digits, 1, std::string::npos);
        text += 'E';
        text += rounded.exponent < 0 ? '-' : '+';
        std::string exponent = WholeToText(std::abs(rounded.exponent));
        // Exponents are padded to four digits; the largest exponent of a 10-byte real has four
        // digits, so the width stays fixed.
        if (exponent.size() < 4)
            exponent.insert(0, 4 - exponent.size(), '0');
        text += exponent;
    }
    PadLeft(text, width);
    return text;
}

std::string FixedConversion(long double x, int width, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    std::string text;
    if (!std::isfinite(x)) {
        text = NonFiniteText(x);
    } else if (x == 0) {
        // Zero is handled here because FixedDigits needs |x| > 0; -0 gets no "-".
        text = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
    } else {
        text = FixedDigits(std::fabs(x), decimals);
        if (x < 0)
            text.insert(0, 1, '-');
    }
    PadLeft(text, width);
    return text;
}

// Example: " 12.3400" becomes "12.34" and returns 1; "1.000" keeps one digit, "1.0";
// "1.2300E+0003" becomes "1.23E+0003". A text with neither "." nor "E" keeps its digits.
int TrimZeros(std::string &text, int notation)
{
    const int blanks = RemoveLeadingBlanks(text);

    size_t e = text.find('E');
    if (e == std::string::npos) {
        if (text.find('.') != std::string::npos) {
            while (text.size() >= 2 && text.back() == '0' && text[text.size() - 2] != '.')
                text.pop_back();
        }
    } else {
        // e >= 2 keeps e - 2 a valid index while the zeros are erased.
        while (e >= 2 && text[e - 1] == '0' && text[e - 2] != '.') {
            text.erase(e - 1, 1);
            --e;
        }
        const size_t zeroExponent = text.find("E+0000");
        if (zeroExponent != std::string::npos && notation == NlxFormat::Fix)
            text.erase(zeroExponent, 6);
    }
    return blanks;
}

int RemoveLeadingExponentZeros(std::string &text)
{
    const size_t e = text.find('E');
    if (e == std::string::npos)
        return 0;
    int removed = 0;
    // Each pass looks only at the first exponent digit after the sign, so "E-0120" loses one zero
    // and the next two passes find "1" and do nothing.
    for (int i = 0; i < 3; ++i) {
        if (e + 2 < text.size() && text[e + 2] == '0') {
            text.erase(e + 2, 1);
            ++removed;
        }
    }
    return removed;
}

std::string EngShift(std::string text)
{
    RemoveLeadingBlanks(text);

    const size_t e = text.find('E');
    if (e == std::string::npos || e + 2 >= text.size())
        return text;
    const char sign = text[e + 1];
    int magnitude = 0;
    // The exponent digits must run to the end of the text; anything else returns the text
    // unchanged.
    const auto parsed = std::from_chars(text.data() + e + 2, text.data() + text.size(), magnitude);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        return text;

    const int remainder = magnitude % 3;
    if (remainder == 0)
        return text;
    int shift;
    int newMagnitude;
    if (sign == '-') {
        shift = 3 - remainder;
        newMagnitude = magnitude + 3 - remainder;
    } else {
        shift = remainder;
        newMagnitude = magnitude - remainder;
    }

    // The point index counts from the start of the text, a leading "-" included, so shifting it
    // still works. Example: "-5.5E+0001" has remainder 1, and "-55" with the point moved from 2 to
    // 3 becomes "-55.0E+0000".
    std::string mantissa = text.substr(0, e);
    size_t point = mantissa.find('.');
    if (point == std::string::npos)
        point = mantissa.size();
    else
        mantissa.erase(point, 1);
    const size_t newPoint = point + static_cast<size_t>(shift);
    if (mantissa.size() < newPoint + 1)
        mantissa.resize(newPoint + 1, '0');
    mantissa.insert(newPoint, 1, '.');

    std::string exponent = WholeToText(newMagnitude);
    if (exponent.size() < 4)
        exponent.insert(0, 4 - exponent.size(), '0');
    return mantissa + 'E' + sign + exponent;
}

// A base outside 2 to 16 falls back to 10. Digits are put in front one by one, and the do-while
// writes "0" for 0.
std::string IntegerToBase(uint32_t n, int base)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    if (base < 2 || base > 16)
        base = 10;
    const auto b = static_cast<uint32_t>(base);
    std::string text;
    do {
        text.insert(text.begin(), Digits[n % b]);
        n /= b;
    } while (n != 0);
    return text;
}

std::string Sexagesimal(long double x, bool errorFlagSet, bool &failed)
{
    failed = false;
    const std::string sign = x < 0 ? "-" : "";
    x = std::fabs(x);
    if (errorFlagSet)
        return sign + "0:0:0";
    const long double seconds = x * 3600;
    // Written as !(<=) so that a NaN fails as well, since every comparison with NaN is false.
    if (!(x <= NlxFormat::LargestWholeValue) || !(seconds <= NlxFormat::LargestWholeValue)) {
        failed = true;
        return sign + "0:0:0";
    }
    // Split the rounded seconds as whole numbers: splitting fractions of an
    // hour loses a second whenever the product falls just below a whole one.
    const auto total = static_cast<int64_t>(std::nearbyint(seconds));
    return sign + WholeToText(total / 3600) + ":" + WholeToText(total % 3600 / 60) + ":" +
           WholeToText(total % 60);
}

// Example: 1234 with 18 digits first gives " 1.234000000E+0003". Trimming frees 1 blank and 3
// exponent zeros, so room is 4. The second conversion with width 22 keeps 14 digits and ends as
// "1.234E+3". In Fix, 0 lands here and ends as "0.0", because TrimZeros removes "E+0000".
std::string ScientificBranchText(long double x, int digits, int notation, bool signShown)
{
    digits = SaneDigits(digits);
    const int signRoom = signShown ? 1 : 0;
    std::string text = ScientificConversion(x, digits);
    if (notation == NlxFormat::Eng)
        text = EngShift(text);
    int room = TrimZeros(text, notation);
    if (HasExponent(text))
        room += RemoveLeadingExponentZeros(text);

    text = ScientificConversion(x, digits + room - signRoom);
    if (notation == NlxFormat::Eng)
        text = EngShift(text);
    TrimZeros(text, notation);
    RemoveLeadingExponentZeros(text);
    return text;
}

std::string FixedBranchText(long double x, int digits, int reserved)
{
    digits = SaneDigits(digits);
    // Example: digits 12 and reserved 3 give 9 decimals, so 3.14159 is written "3.141590000" and
    // trimmed to "3.14159". The padding to `digits` is removed again by TrimZeros.
    std::string text = FixedConversion(x, digits, digits - reserved);
    TrimZeros(text, NlxFormat::Fix);
    return text;
}

std::string RealToText(long double value, int digits, int notation, int numberBase, int binaryGroupSize,
                       bool &failed, bool errorFlagSet)
{
    failed = false;
    const bool negative = value < 0;
    const std::string sign = negative ? "-" : "";
    const long double x = std::fabs(value);

    if (numberBase == NlxFormat::Hexadecimal || numberBase == NlxFormat::Binary) {
        // This also rejects NaN. The sign is kept separately, so -255 becomes "-" + "FF".
        if (!(x <= NlxFormat::LargestWholeValue)) {
            failed = true;
            return "0.0";
        }
        const auto whole = static_cast<uint32_t>(x); // truncation toward zero
        std::string text = IntegerToBase(whole, numberBase == NlxFormat::Hexadecimal ? 16 : 2);
        // Example: 10 in groups of 3 is "1010", padded to "001010", then "001 010 ".
        if (numberBase == NlxFormat::Binary && binaryGroupSize >= 1) {
            const auto group = static_cast<size_t>(binaryGroupSize);
            if (text.size() % group != 0)
                text.insert(0, group - text.size() % group, '0');
            std::string grouped;
            grouped.reserve(text.size() + text.size() / group);
            for (size_t i = 0; i < text.size(); i += group) {
                grouped.append(text, i, group);
                grouped += ' ';
            }
            text = std::move(grouped);
        }
        return sign + text;
    }

    if (notation == NlxFormat::Sxg)
        return sign + Sexagesimal(x, errorFlagSet, failed);

    // Both bounds are excluded, so 0, 0.0001 and 10000000 use the scientific branch even in Fix.
    const bool fixedRange = notation == NlxFormat::Fix && x > 0.0001L && x < 10000000.0L;
    if (!fixedRange)
        return sign + ScientificBranchText(x, digits, notation, negative);

    // Example: a positive 0.5 with digits 10 keeps 8 decimals, "0.50000000", trimmed to "0.5".
    // Negative values above 1 reserve 4, and every other value reserves 3.
    int reserved = 3;
    if (!negative && x > 0 && x < 1)
        reserved = 2;
    if (negative && x > 1)
        reserved = 4;
    return sign + FixedBranchText(x, digits, reserved);
}

int FormatFailureCode(int numberBase)
{
    return numberBase == NlxFormat::Hexadecimal || numberBase == NlxFormat::Binary ? 11 : 23;
}
