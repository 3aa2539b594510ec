// The plotting library's number texts (label, fixed-width, digit-count) and comma-separated fields.
#include "graph/GraphFloatText.h"
#include "graph/GraphUtils.h"
#include "platform/NumberText.h"

#include <cmath>
#include <string>

namespace {

// Trims leading blanks, then trailing zeros of the decimals. "  1.2500" becomes "1.25" and "3.000"
// becomes "3.0", while "100", having no point, keeps its zeros.
void cleanNumber(std::string &s, int mode)
{
    const std::size_t firstNonBlank = s.find_first_not_of(' ');
    // An all-blank text has no non-blank character, so all of it is erased.
    s.erase(0, firstNonBlank == std::string::npos ? s.size() : firstNonBlank);
    std::size_t e = s.find('E');
    if (e == std::string::npos) {
        // One zero stays after the point.
        while (s.find('.') != std::string::npos && s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.')
            s.pop_back();
        return;
    }
    // Zeros just before the exponent go the same way, keeping one digit after a point:
    // "1.2300E+05" becomes "1.23E+05" and "1.000E+03" becomes "1.0E+03".
    while (e >= 2 && s[e - 1] == '0' && s[e - 2] != '.') {
        s.erase(e - 1, 1);
        --e;
    }
    // In mode 1 a zero exponent written as "E+0000" is dropped, so "1.5E+0000" becomes "1.5".
    if (mode == 1 && s.compare(e, std::string::npos, "E+0000") == 0)
        s.erase(e);
}

// Removes up to three leading zeros of the exponent's digits; returns how
// many went.
int stripExponentZeros(std::string &s)
{
    const std::size_t e = s.find('E');
    if (e == std::string::npos)
        return 0;
    std::size_t digits = e + 1;
    if (digits < s.size() && (s[digits] == '+' || s[digits] == '-'))
        ++digits;
    int removed = 0;
    // The digits + 1 bound keeps at least one exponent digit: "E+0000" ends as "E+0" and "E+0003"
    // as "E+3".
    while (removed < 3 && digits + 1 < s.size() && s[digits] == '0') {
        s.erase(digits, 1);
        ++removed;
    }
    return removed;
}

// An all-blank text counts its whole length.
int leadingBlanks(const std::string &s)
{
    const std::size_t n = s.find_first_not_of(' ');
    return static_cast<int>(n == std::string::npos ? s.size() : n);
}

// Pads the decimals between the first point and end (the exponent's position or the text's end)
// with zeros up to digits. "1.5E+3" with end 3 and digits 3 becomes "1.500E+3". Nothing is added
// when there is no point before end.
void appendZerosToDecimals(std::string &s, std::size_t end, int digits)
{
    const std::size_t point = s.find('.');
    if (point == std::string::npos || point > end)
        return;
    std::size_t decimals = end - point - 1;
    while (decimals < static_cast<std::size_t>(digits)) {
        s.insert(end, 1, '0');
        ++end;
        ++decimals;
    }
}

} // namespace

void CleanNumberText(QString &text, int mode)
{
    std::string s = text.toStdString();
    cleanNumber(s, mode);
    text = QString::fromStdString(s);
}

void FloatToLabelText(int digits, int mode, QString &text, double x)
{
    const double a = std::fabs(x);
    // n counts the decimal places up to the first significant digit of a value below 1: 0.005 is
    // multiplied three times (0.05, 0.5, 5), so n is 3. Zero and non-finite values keep 0.
    int n = 0;
    if (a != 0 && std::isfinite(a))
        for (double y = a; y < 1; y *= 10)
            ++n;
    const int w = digits == 0 ? 0 : digits + 1;
    std::string s;
    // Mode 1 with zero, or with a magnitude between 0.001 and 1000000, writes fixed-point with
    // digits decimals in a width of digits + w, which is 2 * digits + 1 when digits is not 0. Any
    // other value gets a general format whose precision grows by n, so small values keep their
    // significant digits.
    if (mode == 1 && (x == 0 || (a > 0.001 && a < 1000000))) {
        s = GraphFloatText::FixedWidth(a, digits + w, digits);
    } else {
        s = GraphFloatText::General(a, digits - n + 2, 0);
        const std::size_t e = s.find('E');
        // A scientific result without a point gets ".0" before its exponent, so "1E+05" becomes
        // "1.0E+05".
        if (e != std::string::npos && s.find('.') == std::string::npos)
            s.insert(e, ".0");
    }
    cleanNumber(s, mode);
    // Only the magnitude was formatted, so the minus goes back in front unless the text already
    // carries a sign.
    if (x < 0 && !(s.starts_with('-') || s.starts_with('+')))
        s.insert(0, 1, '-');
    text = QString::fromStdString(s);
}

void FormatFloatText(int width, int mode, QString &text, double x)
{
    const double a = std::fabs(x);
    int p = 3;
    std::string s;
    // Scientific form is used outside 0.000001 to 1000000000, outside mode 1, and for infinities
    // and NaN; p then holds 1 for a minus and 0 otherwise.
    if (a <= 0.000001 || a >= 1000000000 || mode != 1 || !std::isfinite(a)) {
        p = x < 0 ? 1 : 0;
        // Rounded to seven decimals first, as the number is shown elsewhere.
        const double v = NumberText::textToReal(
            QString::fromLatin1(GraphFloatText::FixedWidth(a, width, 7)), a);
        s = GraphFloatText::ScientificWidth(v, width);
        // Blanks are counted before cleaning removes them; together with the stripped exponent
        // zeros, they are characters the first width left unused.
        const int blanks = leadingBlanks(s);
        cleanNumber(s, mode);
        const int zeros = stripExponentZeros(s);
        if (zeros > 0) {
            // The second pass widens by those characters, less the room kept for a minus: width 8,
            // 2 blanks, 3 zeros and a negative x give 8 + 2 + 3 - 1 = 12.
            s = GraphFloatText::ScientificWidth(v, width + blanks + zeros - p);
            cleanNumber(s, mode);
        }
    } else {
        // Fixed-point decimals are width - p. With width 8, 0.5 gets 6 decimals, 12.5 gets 5 and
        // -12.5 gets 4, while values between -1 and 0 keep p at 3.
        if (x > 0 && x < 1)
            p -= 1;
        if (x < -1)
            p += 1;
        s = GraphFloatText::FixedWidth(a, width, width - p);
    }
    cleanNumber(s, mode);
    stripExponentZeros(s);
    if (x < 0)
        s.insert(0, 1, '-');
    text = QString::fromStdString(s);
}

void FloatToDigitsText(int digits, QString &text, double x)
{
    const double a = std::fabs(x);
    if (!std::isfinite(a)) {
        text = QString::fromStdString(GraphFloatText::General(x, digits, 4));
        return;
    }
    // d counts divisions by 10 while the value is above 10: 250 passes 250 and 25, so d is 3; 100
    // gives only 2, and anything up to 10 gives 1.
    int d = 1;
    for (double y = a; y > 10; y /= 10)
        ++d;
    // The first try uses precision digits, widened by d - 1 only when d is 2 to 4.
    std::string s = GraphFloatText::General(x, (d - 1 == 0 || d - 1 > 3) ? digits : digits + d - 1, 4);
    std::size_t e = s.find('E');
    if (e != std::string::npos) {
        // A scientific result is redone with one more digit of precision; its mantissa then gets a
        // point and zeros up to digits decimals.
        s = GraphFloatText::General(x, digits + 1, 4);
        e = s.find('E');
        if (e != std::string::npos) {
            if (s.find('.') == std::string::npos && digits > 0) {
                s.insert(e, 1, '.');
                ++e;
            }
            appendZerosToDecimals(s, e, digits);
        }
        text = QString::fromStdString(s);
        return;
    }
    // Up to 10, precision shrinks by the decimal places to the first significant digit, with n set
    // to 1 for zero; above 10, it grows by d.
    if (a <= 10) {
        int n = 0;
        if (a == 0)
            n = 1;
        else
            for (double y = a; y < 1; y *= 10)
                ++n;
        s = GraphFloatText::General(x, digits - n + 1, 4);
    } else {
        s = GraphFloatText::General(x, digits + d, 4);
    }
    // A shorter precision can still turn out scientific; the decimals then
    // belong to the mantissa.
    e = s.find('E');
    if (e == std::string::npos)
        e = s.size();
    // A text without a point gets ".0" before the exponent or at the end, then zeros up to digits
    // decimals: with digits 3, "12" becomes "12.0" and then "12.000".
    if (s.find('.') == std::string::npos && digits > 0) {
        s.insert(e, ".0");
        e += 2;
    }
    appendZerosToDecimals(s, e, digits);
    text = QString::fromStdString(s);
}

// Leading blanks are skipped and trailing ones stay, and rest moves past the comma. "a, b ,c"
// yields "a", "b " and "c"; the last field leaves rest empty, and an empty rest yields an empty
// field.
std::string_view FetchStr(std::string_view &rest)
{
    std::size_t start = 0;
    while (start < rest.size() && rest[start] == ' ')
        ++start;
    rest.remove_prefix(start);
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    if (comma == std::string_view::npos)
        rest = std::string_view();
    else
        rest.remove_prefix(comma + 1);
    return item;
}
