// The text of a complex result on any parts, form, notation and digits.
//
// Input: two values of 11 bytes each (see ArbitraryValue), a digits byte and
// a settings byte (bit 0 the number's form, bit 1 the shown form, bits 2-3
// the notation).

#include <cmath>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/CompMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    TComplexNumber z;
    z.X = Fuzz::ArbitraryValue(input);
    z.Y = Fuzz::ArbitraryValue(input);
    // The engine never holds a part that is not finite.
    if (!std::isfinite(z.X) || !std::isfinite(z.Y))
        return 0;
    const int digits = input.Byte() % 40;
    const uint8_t settings = input.Byte();
    z.form = settings & 1 ? cnPolar : cnRectangular;
    TEngineState &s = EngineState;
    s.ComplexNotationSetting = settings & 2 ? cnPolar : cnRectangular;
    s.CalcSettings.Notation = (settings >> 2) & 3;

    const std::string text = ComplexToText(z, digits);
    Fuzz::Require(text.size() >= 3 && text.size() < 400, "the text has a sensible length", text);
    for (char c : text)
        Fuzz::Require(std::string_view("0123456789.E+-*exp()i:").find(c) != std::string_view::npos,
                      "the text has only the characters of a complex number", text);
    Fuzz::Require(text.back() == (s.ComplexNotationSetting == cnPolar ? ')' : 'i'),
                  "the text ends as its form does", text);
    return 0;
}
