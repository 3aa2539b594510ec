/*
 * Formats long double values as text and evaluates cell expressions with the engine. GeneralText
 * rounds to a number of significant digits and writes plain or exponent form. Evaluate clears the
 * engine's error code, evaluates, and reports the code, setting the value only on success.
 * TKeepExpressionText saves the engine's expression text on construction and puts it back on
 * destruction.
 */
#include "calculator/MatrixsText.h"

#include "engine/NlxMain.h"
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace MatrixsText {

QString GeneralText(long double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    if (precision < 1)
        precision = 1;
    // The digits rounded to the precision, then placed by their exponent.
    char buffer[64];
    // A precision of p gives p - 1 fraction digits, so p significant digits: 1234.5 at precision 3
    // gives "1.23e+03".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::scientific, precision - 1);
    if (ec != std::errc())
        return QStringLiteral("0");
    const std::string sci(buffer, end); // d.dddddde+XX
    const size_t e = sci.find('e');
    // The point is dropped: "1.23e+03" gives digits "123" and exponent 3.
    std::string digits = sci.substr(0, 1) + (e > 2 ? sci.substr(2, e - 2) : std::string());
    const int exponent = std::atoi(sci.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    // 1234.5 at precision 3 has exponent 3 ≥ 3, so it becomes "1.23E3".
    if (exponent >= precision || std::fabs(value) < 0.00001L) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent < 0) {
        // Take 0.0123 at precision 3, with exponent -2: "0." plus one zero plus "123" gives
        // "0.0123".
        text = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        // Take 12.5 with digits "125" and exponent 1: whole is 2, giving "12.5"; 300 gives "3"
        // padded to "300".
        const size_t whole = size_t(exponent) + 1;
        if (digits.size() <= whole) {
            text = digits + std::string(whole - digits.size(), '0');
        } else {
            text = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    if (value < 0)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.c_str());
}

bool Evaluate(const QString &text, long double &value, int32_t &errorCode)
{
    TCalcErrorState &error = EngineState.CalcErrorState;
    BeginCalculation();
    error.ErrorCode = 0;
    const long double result = EvaluateExpression(Text::toExpression(text));
    // The code is reported even on success; value stays untouched on failure.
    errorCode = error.ErrorCode;
    if (error.ErrorFlag)
        return false;
    value = result;
    return true;
}

bool Evaluate(const QString &text, long double &value)
{
    int32_t code = 0;
    return Evaluate(text, value, code);
}

TKeepExpressionText::TKeepExpressionText() : FText(EngineState.ExpressionText) {}

TKeepExpressionText::~TKeepExpressionText()
{
    EngineState.ExpressionText = FText;
}

} // namespace MatrixsText
