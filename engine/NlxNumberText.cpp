#include "engine/NlxNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

namespace {

// Beyond 30 significant digits a text would say nothing more about a 10-byte
// real; the search stops there.
constexpr int MaxDigits = 30;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The engine's reading of an unsigned decimal literal (its characters
// checked by the caller), in the decimal base whatever the window's, with
// the scanner and the error state put back afterwards.
std::optional<long double> ScanLiteral(std::string body)
{
    using namespace NlxInternal;
    TEngineState &s = EngineState;
    ScannerState scanner = SaveScanner();
    const TCalcErrorState errors = s.CalcErrorState;
    const uint8_t base = s.CalcSettings.NumberBase;
    const TDigitSet digitSet = s.CalcSettings.DigitSet;
    s.CalcSettings.NumberBase = 0;
    s.CalcSettings.DigitSet = DecimalDigitSet();
    s.ExpressionText = std::move(body);
    s.ScanPosition = 0;
    s.TokenStart = 1;
    s.CalcErrorState.ErrorFlag = false;
    NextChar();
    const long double value = ScanNumberFrom(1);
    const bool whole = !s.CalcErrorState.ErrorFlag && s.CurrentChar == EndOfText && std::isfinite(value);
    s.CalcSettings.NumberBase = base;
    s.CalcSettings.DigitSet = digitSet;
    s.CalcErrorState = errors;
    RestoreScanner(scanner);
    if (!whole)
        return std::nullopt;
    return value;
}

// A decimal value as digits (no leading or trailing zeros) times 10^Exponent.
struct TDecimal {
    std::string Digits;
    int Exponent = 0;
};

std::string ExponentText(int exponent)
{
    std::string text(1, 'E');
    text += std::to_string(exponent);
    return text;
}

// Without an exponent: "1500", "0.025", "12.5".
std::string PositionalText(const TDecimal &d)
{
    const int count = static_cast<int>(d.Digits.size());
    if (d.Exponent >= 0)
        return d.Digits + std::string(static_cast<std::size_t>(d.Exponent), '0');
    const int before = count + d.Exponent; // digits before the point
    std::string text;
    if (before > 0) {
        text.assign(d.Digits, 0, static_cast<std::size_t>(before));
        text += '.';
        text.append(d.Digits, static_cast<std::size_t>(before));
        return text;
    }
    text = "0.";
    text.append(static_cast<std::size_t>(-before), '0');
    text += d.Digits;
    return text;
}

// With one digit before the point: "1E30", "2.5E-7".
std::string ScientificText(const TDecimal &d)
{
    const int exponent = d.Exponent + static_cast<int>(d.Digits.size()) - 1;
    std::string text = d.Digits.substr(0, 1);
    if (d.Digits.size() > 1) {
        text += '.';
        text.append(d.Digits, 1);
    }
    text += ExponentText(exponent);
    return text;
}

// `magnitude` (finite, above 0) rounded to `count` significant digits, the
// last digit moved by `step`.
std::optional<TDecimal> RoundedDecimal(long double magnitude, int count, int step)
{
    char buffer[128];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                         count - 1);
    if (ec != std::errc())
        return std::nullopt;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos)
        return std::nullopt;
    std::string digits;
    for (char c : text.substr(0, e))
        if (IsDecimalDigit(c))
            digits += c;
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    const char *first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    exponent -= count - 1;
    // The step on the digit string, carrying as on paper.
    if (step > 0) {
        for (int k = 0; k < step; ++k) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[i - 1];
        }
    } else {
        for (int k = 0; k < -step; ++k) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '0')
                digits[--i] = '9';
            if (i == 0)
                return std::nullopt;
            --digits[i - 1];
        }
    }
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return std::nullopt;
    digits.erase(0, lead);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return TDecimal{digits, exponent};
}

} // namespace

std::optional<long double> ReadNumberText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(IsDecimalDigit(text.front()) || text.front() == '.'))
        return std::nullopt;
    for (char c : text)
        if (!(IsDecimalDigit(c) || c == '.' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    const std::optional<long double> value = ScanLiteral(std::string(text));
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<std::string> ShortestNumberText(long double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return std::string("0");
    const std::string sign = value < 0 ? "-" : "";
    const long double magnitude = std::fabs(value);
    std::vector<std::string> tried;
    // The reader rounds at every step, so the text it reads back as the
    // value may lie some units of the last digit beside the value's own
    // correctly rounded digits: a few at most where an exponent multiplies
    // them, more among the long texts that only add digits.
    for (int count = 1; count <= MaxDigits; ++count) {
        std::vector<std::string> candidates;
        const int reach = count < 17 ? 3 : 40;
        for (int k = 0; k <= 2 * reach; ++k) {
            const int step = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2);
            const std::optional<TDecimal> d = RoundedDecimal(magnitude, count, step);
            if (!d)
                continue;
            // A text without an exponent only while it is not much longer.
            if (std::abs(d->Exponent) <= MaxDigits + 10)
                candidates.push_back(PositionalText(*d));
            if (std::abs(step) <= 3)
                candidates.push_back(ScientificText(*d));
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
        for (const std::string &text : candidates) {
            if (std::find(tried.begin(), tried.end(), text) != tried.end())
                continue;
            tried.push_back(text);
            const std::optional<long double> back = ReadNumberText(text);
            if (back && *back == magnitude)
                return sign + text;
        }
    }
    return std::nullopt;
}
