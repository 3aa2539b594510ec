// Complex mode: the text of a complex result in either form.
#include <cmath>
#include <string>

#include "engine/CompMain.h"
#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"

namespace {

// The fixed range of complex parts is wider than that of real results.
constexpr long double FixedLow = 0.000001L;
constexpr long double FixedHigh = 1000000000.0L;

// One part w >= 0 whose sign text `sign` ("", "-" or "+") the caller puts in
// front of it.
std::string PartText(long double w, const std::string &sign, int digits, int notation)
{
    if (w <= FixedLow || w >= FixedHigh || notation != NlxFormat::Fix)
        return ScientificBranchText(w, digits, notation, !sign.empty());
    // Room for the sign, the point and a leading digit.
    int reserved = 3;
    if (sign.empty() && w > 0 && w < 1)
        reserved = 2;
    if (sign == "-" && w > 1)
        reserved = 4;
    return FixedBranchText(w, digits, reserved);
}

} // namespace

std::string ComplexToText(TComplexNumber z, int digits)
{
    const TEngineState &s = EngineState;
    const int notation = s.CalcSettings.Notation;
    const TComplexNotation form = s.ComplexNotationSetting;
    z = ConvertForm(z, form);
    // A complex result is written in decimal whatever the number base: the
    // other bases have no room for an imaginary part.
    const std::string realSign = z.X < 0 ? "-" : "";
    const std::string imaginarySign = z.Y < 0 ? "-" : "+";
    const std::string u = PartText(std::fabs(z.X), realSign, digits, notation);
    const std::string v = PartText(std::fabs(z.Y), imaginarySign, digits, notation);
    if (form == cnPolar)
        return realSign + u + "*exp(" + (z.Y < 0 ? "-" : "") + v + "i)";
    return realSign + u + imaginarySign + v + "i";
}
