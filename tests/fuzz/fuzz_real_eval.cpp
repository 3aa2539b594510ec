// Real-mode evaluation in every base, notation and angle unit: each line of
// the input is one calculation of the main window, its result shown in the
// window's digits.
//
// Input: a settings byte (see PrepareEngine), a digits-and-group byte, then
// the expression lines.

#include "FuzzSupport.h"

namespace {

Fuzz::FuzzHost host;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    const uint8_t settings = input.Byte();
    const uint8_t digitsAndGroup = input.Byte();
    Fuzz::PrepareEngine(host, settings, digitsAndGroup);
    const int digits = Fuzz::ResultDigits(digitsAndGroup);
    const std::vector<std::string> lines = Fuzz::Lines(input.Rest());

    // The same text from the same start gives the same outcome: nothing of
    // an earlier calculation survives a reset. (A break depends on the
    // clock.)
    bool firstFailed = false;
    const long double first = Fuzz::CheckedEvaluation(host, lines.front(), firstFailed);
    const TCalcErrorState firstError = EngineState.CalcErrorState;
    Fuzz::PrepareEngine(host, settings, digitsAndGroup);
    bool againFailed = false;
    const long double again = Fuzz::CheckedEvaluation(host, lines.front(), againFailed);
    const TCalcErrorState &e = EngineState.CalcErrorState;
    if (!(firstFailed && firstError.ErrorCode == CalcErrorCode::UserBreak) &&
        !(againFailed && e.ErrorCode == CalcErrorCode::UserBreak)) {
        Fuzz::Require(firstFailed == againFailed, "a repeated calculation fails alike", lines.front());
        if (firstFailed)
            Fuzz::Require(firstError.ErrorCode == e.ErrorCode &&
                              firstError.ErrorPosition == e.ErrorPosition &&
                              firstError.ErrorLength == e.ErrorLength,
                          "a repeated calculation fails alike", lines.front());
        else
            Fuzz::Require(first == again || (std::isnan(first) && std::isnan(again)),
                          "a repeated calculation gives the same value", lines.front());
    }
    Fuzz::PrepareEngine(host, settings, digitsAndGroup);

    for (const std::string &line : lines) {
        bool failed = false;
        const long double value = Fuzz::CheckedEvaluation(host, line, failed);
        if (failed)
            continue;
        EngineState.LastResult = value;
        const std::string text = FormatResult(digits, value);
        Fuzz::Require(!text.empty(), "a result has a text", line);
    }
    SetEngineHost(nullptr);
    return 0;
}
