#include "engine/CompMain.h"

#include <algorithm>

#include "engine/NlxMain.h"

unsigned char ComplexNextChar()
{
    TEngineState &s = EngineState;
    if (s.ComplexScanPosition >= static_cast<int32_t>(s.ComplexExpressionText.size())) {
        s.ComplexCurrentChar = EndOfText;
    } else {
        ++s.ComplexScanPosition;
        s.ComplexCurrentChar =
            static_cast<unsigned char>(s.ComplexExpressionText[s.ComplexScanPosition - 1]);
    }
    return s.ComplexCurrentChar;
}

void ComplexSetError(int32_t code)
{
    TEngineState &s = EngineState;
    s.ComplexErrorPosition = s.ComplexScanPosition;
    s.ComplexErrorFlag = true;
    s.ComplexErrorLength = 1;
    // Skipping the rest makes every parsing loop end at once.
    s.ComplexScanPosition = std::max<int32_t>(s.ComplexScanPosition,
                                              static_cast<int32_t>(s.ComplexExpressionText.size()));
    s.ComplexCurrentChar = EndOfText;
    s.CalcErrorState.ErrorCode = code;
    s.CalcSettings.ArgumentDepth = 0;
}

void EvaluateComplexExpression(const std::string &text, bool &failed, int32_t &position,
                               TComplexNumber &value, int32_t &length)
{
    TEngineState &s = EngineState;
    value = ComplexZero;
    if (text.empty()) {
        failed = false;
        position = 0;
        length = 0;
        return;
    }
    s.ComplexExpressionText = text;
    s.ComplexTokenStart = 1;
    s.ComplexScanPosition = 0;
    s.ComplexErrorFlag = false;
    s.ComplexErrorPosition = 0;
    ComplexNextChar();
    ParseComplexExpression(value);
    // Text left after the expression is an error (the grammar lets a few
    // such texts end early); a surplus ")" is left to the caller's
    // parenthesis check, as in real mode.
    if (!s.ComplexErrorFlag && s.ComplexCurrentChar != EndOfText && s.ComplexCurrentChar != ')')
        ComplexSetError(CalcErrorCode::SyntaxError);
    if (s.ComplexErrorFlag)
        value = ComplexZero;
    failed = s.ComplexErrorFlag;
    position = s.ComplexErrorPosition;
    length = s.ComplexErrorLength;
}
