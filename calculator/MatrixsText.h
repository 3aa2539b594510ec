#pragma once

// Numbers and expressions of the matrix window's cells and dialogs.

#include <QString>

#include <cstdint>
#include <string>

namespace MatrixsText {

// The class library's general number format: at most `precision`
// significant digits, fixed notation unless the decimal exponent is at
// least `precision` or the value is below 0.00001 in magnitude, then
// scientific with "E", a "-" only for a negative exponent and no leading
// exponent zeros ("0.3333333", "1.234568E7", "1E-5"); trailing zeros
// dropped. Not locale dependent.
QString GeneralText(long double value, int precision = 7);

// Evaluates an expression text with the engine from a clean error state.
// Returns false (and the engine's error code) when the engine failed.
bool Evaluate(const QString &text, long double &value, int32_t &errorCode);
bool Evaluate(const QString &text, long double &value);

// Keeps the engine's expression text over a scope, so that the main window
// still finds its own text after a dialog evaluated another one.
class TKeepExpressionText
{
public:
    TKeepExpressionText();
    ~TKeepExpressionText();
    TKeepExpressionText(const TKeepExpressionText &) = delete;
    TKeepExpressionText &operator=(const TKeepExpressionText &) = delete;

private:
    std::string FText;
};

} // namespace MatrixsText
