/*
 * Formats doubles from their exact decimal expansion. exactDecimal takes every digit of the binary
 * value, roundDigits cuts it to a count of significant digits with halves away from zero, and
 * Fixed, Scientific, General and the width forms lay out those digits. Because rounding works on
 * the exact digits, a value whose binary form lies just below a half rounds down. NaN and the
 * infinities become NAN, INF and -INF in every form.
 */
#include "graph/GraphFloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace GraphFloatText {
namespace {

// |x| = d1.d2d3... x 10^exponent, with every digit of the exact binary value.
struct Decimal
{
    std::string digits; // no leading zero; "0" for zero
    int exponent = 0;
};

Decimal exactDecimal(double x)
{
    Decimal d;
    x = std::fabs(x);
    if (x == 0) {
        d.digits.assign(1, '0');
        return d;
    }
    // 767 significant digits hold every double exactly.
    char buffer[800];
    // 770 digits after the point give 771 significant digits; the extra zeros are trimmed below,
    // so 0.5 becomes digits "5" with exponent -1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 770);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    d.digits.push_back(text[0]);
    // The text has the form "d.ddd…e±xx", so the digits after the point run from index 2 up to the
    // 'e'.
    d.digits.append(text, 2, e - 2);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Keeps `count` (>= 1) significant digits, rounding halves away from zero;
// a carry out of the first digit raises the exponent.
Decimal roundDigits(const Decimal &d, int count)
{
    Decimal r;
    r.exponent = d.exponent;
    // When there are fewer digits than count, zeros are appended and no rounding happens.
    if (static_cast<std::size_t>(count) >= d.digits.size()) {
        r.digits = d.digits;
        r.digits.append(static_cast<std::size_t>(count) - d.digits.size(), '0');
        return r;
    }
    r.digits = d.digits.substr(0, static_cast<std::size_t>(count));
    // Only the first dropped digit is tested, so digits 996 cut to 2 carry through both nines: the
    // result is digits 10 with the exponent one higher.
    if (d.digits[static_cast<std::size_t>(count)] >= '5') {
        int i = count - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
            r.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[static_cast<std::size_t>(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.pop_back();
            ++r.exponent;
        }
    }
    return r;
}

std::string nonFinite(double x)
{
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string padLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string exponentText(int exponent, int minDigits, bool alwaysSign)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < static_cast<std::size_t>(minDigits))
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    return alwaysSign ? "+" + digits : digits;
}

} // namespace

std::string Fixed(double x, int decimals)
{
    if (!std::isfinite(x))
        return nonFinite(x);
    decimals = std::clamp(decimals, 0, 320);
    const Decimal d = exactDecimal(x);
    // The digits of round(|x| * 10^decimals).
    std::string scaled;
    if (d.digits != "0") {
        // count is the number of digits down to the last kept decimal. For 0.006 with 2 decimals
        // it is 0, and a first digit of 6 rounds up to "1", giving "0.01"; a negative count leaves
        // zero.
        const int count = d.exponent + 1 + decimals;
        if (count == 0 && d.digits[0] >= '5') {
            scaled = "1";
        } else if (count > 0) {
            const Decimal r = roundDigits(d, count);
            scaled = r.digits;
            // Zeros fill the integer places past the rounded digits; 1e20 with 0 decimals keeps
            // only "1" and needs 20 of them.
            scaled.append(static_cast<std::size_t>(r.exponent + 1 + decimals) - scaled.size(), '0');
        }
    }
    // A value that rounds away entirely gets no minus sign, so -0.00001 with 4 decimals prints
    // "0.0000".
    const bool isZero = scaled.empty();
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    if (decimals > 0)
        scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), 1, '.');
    if (x < 0 && !isZero)
        scaled.insert(0, 1, '-');
    return scaled;
}

std::string FixedWidth(double x, int width, int decimals)
{
    return padLeft(Fixed(x, decimals), width);
}

std::string Scientific(double x, int significant, int exponentDigits)
{
    if (!std::isfinite(x))
        return nonFinite(x);
    significant = std::clamp(significant, 1, 18);
    const Decimal d = exactDecimal(x);
    Decimal r;
    // Zero gives all zeros with exponent 0, so 0 with 3 digits prints "0.00E+" followed by the
    // padded exponent.
    if (d.digits == "0")
        r.digits.assign(static_cast<std::size_t>(significant), '0');
    else
        r = roundDigits(d, significant);
    std::string text = x < 0 ? "-" : "";
    text.push_back(r.digits[0]);
    if (r.digits.size() > 1) {
        text.push_back('.');
        text.append(r.digits, 1);
    }
    text.push_back('E');
    text.append(exponentText(r.exponent, exponentDigits, true));
    return text;
}

std::string ScientificWidth(double x, int width)
{
    if (!std::isfinite(x))
        return padLeft(nonFinite(x), width);
    // With four exponent digits the text is 8 characters longer than its significant digits (sign
    // or blank, point, E, sign and four digits), so width 23 holds 15 digits.
    const std::string text = Scientific(x, std::clamp(width - 8, 2, 18), 4);
    return padLeft(x < 0 ? text : " " + text, width);
}

std::string General(double x, int precision, int exponentDigits)
{
    if (!std::isfinite(x))
        return nonFinite(x);
    if (x == 0)
        return "0";
    precision = std::clamp(precision, 1, 18);
    Decimal r = roundDigits(exactDecimal(x), precision);
    // Trailing zeros are removed, so 2.50 prints as "2.5".
    while (r.digits.size() > 1 && r.digits.back() == '0')
        r.digits.pop_back();
    std::string text = x < 0 ? "-" : "";
    // Positional form is used for exponents from -5 up to precision-1 and scientific form
    // otherwise: 0.00001 stays positional, 0.000001 does not. A positive exponent gets no plus
    // sign.
    if (r.exponent >= -5 && r.exponent + 1 <= precision) {
        if (r.exponent >= 0) {
            std::string digits = r.digits;
            const std::size_t intDigits = static_cast<std::size_t>(r.exponent) + 1;
            if (digits.size() < intDigits)
                digits.append(intDigits - digits.size(), '0');
            text += digits.substr(0, intDigits);
            if (digits.size() > intDigits) {
                text += '.';
                text.append(digits, intDigits);
            }
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-r.exponent - 1), '0');
            text += r.digits;
        }
    } else {
        text.push_back(r.digits[0]);
        if (r.digits.size() > 1) {
            text += '.';
            text.append(r.digits, 1);
        }
        text += 'E';
        text += exponentText(r.exponent, exponentDigits, false);
    }
    return text;
}

} // namespace GraphFloatText
