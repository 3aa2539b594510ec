// Complex-mode evaluation: each line of the input is one calculation of the
// main window in complex mode, its result shown in the window's digits.
//
// Input: a settings byte (see PrepareEngine; complex mode is decimal, its
// notations are the first three; bit 0 chooses the polar form, bit 1 a last
// complex result), a digits byte, then the expression lines.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/CompMain.h"

namespace {

Fuzz::FuzzHost host;

void RequireFinite(TComplexNumber z, const char *rule, const std::string &text)
{
    Fuzz::Require(std::isfinite(z.X) && std::isfinite(z.Y), rule, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    const uint8_t settings = input.Byte();
    const uint8_t digitsAndGroup = input.Byte();
    TEngineState &s = EngineState;
    const auto prepare = [&] {
        // Base decimal; the notation Scn, Fix or Eng.
        Fuzz::PrepareEngine(
            host, static_cast<uint8_t>((settings & 0xF0) | ((settings >> 2 & 3) % 3) << 2),
            digitsAndGroup);
        s.ComplexNotationSetting = settings & 1 ? cnPolar : cnRectangular;
        s.ComplexRandomSeeded = true;
        if (settings & 2)
            s.LastComplexResult = MakeComplex(cnRectangular, 1.5L, -2);
    };
    const int digits = Fuzz::ResultDigits(digitsAndGroup);
    const std::vector<std::string> lines = Fuzz::Lines(input.Rest());

    struct Outcome {
        bool Failed = false;
        int32_t Position = 0;
        int32_t Length = 0;
        int32_t Code = 0;
        TComplexNumber Value = ComplexZero;
    };
    const auto evaluate = [&](const std::string &line) {
        BeginCalculation();
        host.StartClock();
        Outcome o;
        EvaluateComplexExpression(line, o.Failed, o.Position, o.Value, o.Length);
        o.Code = s.CalcErrorState.ErrorCode;
        return o;
    };

    // The same text from the same start gives the same outcome (a break
    // depends on the clock).
    prepare();
    const Outcome first = evaluate(lines.front());
    prepare();
    const Outcome again = evaluate(lines.front());
    const auto broken = [](const Outcome &o) { return o.Failed && o.Code == CalcErrorCode::UserBreak; };
    if (!broken(first) && !broken(again)) {
        Fuzz::Require(first.Failed == again.Failed, "a repeated calculation fails alike", lines.front());
        if (first.Failed)
            Fuzz::Require(first.Code == again.Code && first.Position == again.Position &&
                              first.Length == again.Length,
                          "a repeated calculation fails alike", lines.front());
        else
            Fuzz::Require(first.Value.X == again.Value.X && first.Value.Y == again.Value.Y &&
                              first.Value.form == again.Value.form,
                          "a repeated calculation gives the same value", lines.front());
    }
    prepare();

    for (const std::string &line : lines) {
        const Outcome o = evaluate(line);
        const bool failed = o.Failed;
        const int32_t position = o.Position;
        const int32_t length = o.Length;
        const TComplexNumber value = o.Value;
        Fuzz::Require(s.EvaluationDepth == 0, "the calculation leaves no depth behind", line);
        Fuzz::Require(s.UserFunctions.PendingResults() == 0, "no user-function result is left over",
                      line);
        RequireFinite(s.LastComplexResult, "the last complex result is finite", line);
        Fuzz::Require(std::isfinite(s.LastResult), "the last result is finite", line);
        if (failed) {
            const int32_t textLength = static_cast<int32_t>(line.size());
            const int32_t code = s.CalcErrorState.ErrorCode;
            Fuzz::Require(code >= 0 && code <= 28, "the error code is known", line);
            // A break names no place (see CheckedEvaluation).
            if (code != CalcErrorCode::UserBreak) {
                Fuzz::Require(position >= 1 && position <= textLength + 1,
                              "the error position is inside the text", line);
                Fuzz::Require(length >= 0 && position + length - 1 <= textLength + 1,
                              "the error mark ends inside the text", line);
            }
            (void)ErrorText(code);
            continue;
        }
        RequireFinite(value, "a success has a finite value", line);
        s.LastComplexResult = value;
        const std::string text = ComplexToText(value, digits);
        Fuzz::Require(!text.empty() && text.back() == (s.ComplexNotationSetting == cnPolar ? ')' : 'i'),
                      "a result has a complex text", line);
    }
    SetEngineHost(nullptr);
    return 0;
}
