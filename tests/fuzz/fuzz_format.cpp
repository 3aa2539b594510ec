// Number to text on any value, digit count, notation, base and digit-group
// size: the result formatter and the conversions it is built from.
//
// Input: a selector byte, two exponent bytes, eight mantissa bytes, a digits
// byte, a settings byte, a group-size byte, then a width and a decimals
// byte for the conversions.

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/NlxFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    const long double value = Fuzz::ArbitraryValue(input);
    const int digits = input.Byte() % 40;
    const uint8_t settings = input.Byte();
    const int notation = settings & 3;
    const int base = (settings >> 2) % 3;
    const bool errorFlagSet = settings & 0x10;
    const int groupSize = static_cast<int8_t>(input.Byte()) % 70;
    const std::string what = "format";

    bool failed = false;
    const std::string text = RealToText(value, digits, notation, base, groupSize, failed, errorFlagSet);
    Fuzz::Require(!text.empty() && text.size() < 400, "the text has a sensible length", what);
    for (char c : text)
        Fuzz::Require(std::string_view("0123456789.E+-: ABCDEFINfan").find(c) !=
                          std::string_view::npos,
                      "the text has only the characters of a number", text);
    if (failed)
        Fuzz::Require(base != NlxFormat::Decimal || notation == NlxFormat::Sxg,
                      "only the bases and the sexagesimal form can fail", text);
    if (base == NlxFormat::Decimal && notation != NlxFormat::Sxg && std::isfinite(value))
        Fuzz::Require(text.find("Inf") == std::string::npos && text.find("Nan") == std::string::npos,
                      "a finite value has digits", text);

    // A scientific or engineering text reads back as the value, to the few
    // digits even the narrowest width keeps.
    if (base == NlxFormat::Decimal && (notation == NlxFormat::Scn || notation == NlxFormat::Eng) &&
        std::isnormal(value)) {
        long double back = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        if (ec == std::errc())
            Fuzz::Require(end == text.data() + text.size() &&
                              std::fabs(back - value) <= std::fabs(value) * 0.06L,
                          "the text reads back as the value", text);
    }

    // The conversions the formatter is built from, on any width.
    const int width = static_cast<int>(input.Byte() % 48);
    const int decimals = static_cast<int>(static_cast<int8_t>(input.Byte()) % 48);
    std::string scientific = ScientificConversion(value, width);
    Fuzz::Require(!scientific.empty(), "a scientific text", scientific);
    std::string fixed = FixedConversion(value, width, decimals);
    Fuzz::Require(!fixed.empty() && fixed.size() < 5100, "a fixed text", fixed);
    TrimZeros(scientific, notation);
    RemoveLeadingExponentZeros(scientific);
    (void)EngShift(ScientificConversion(value, width));
    bool sexagesimalFailed = false;
    (void)Sexagesimal(value, errorFlagSet, sexagesimalFailed);
    if (std::fabs(value) >= 0) {
        (void)ScientificBranchText(std::fabs(value), digits, notation, settings & 0x20);
        (void)FixedBranchText(std::fabs(value), digits, 2 + (settings >> 6) % 3);
    }
    return 0;
}
