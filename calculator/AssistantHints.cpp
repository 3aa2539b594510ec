/*
 * Maps a built-in function code to the assistant's hint. Real mode copies the code's entry from a
 * table of 67 texts. Complex mode, depending on the code, prefixes that entry with "Complex",
 * swaps in a fixed text, keeps it unchanged or gives nothing. AssistantHint checks the range
 * before either path, and ComplexHint indexes the table with no check of its own.
 */
#include "calculator/AssistantHints.h"

#include <array>

namespace {

// Entry k is the hint of code k. All 67 entries are filled, one for every code from 0 to 66.
const std::array<const char *, AssistantHintCount> RealHints = {
    "Absolute minimum search of (..)",
    "Sine of (%A)",
    "Arc sine of (-1<=Value<=1)",
    "Arc cosine (-1<=Value<=1)",
    "Arc tangent of (..)",
    "Inverse hiperbolic sine (..)",
    "Invers haperbolic cosine of (..)",
    "Invert hiperbolic tangent of (..)",
    "Hiperbolic sine of (..)",
    " Hiperbolic cosine of ()",
    "Hiperbolic tangent of (..)",
    " 0.0 <= Random number <= 1.0",
    "Cosine of (%A)",
    "Tangent of (%A)",
    "Exponent",
    "Positive square root of (..)",
    "Natural logarithm ()",
    "Logarithm of (..)",
    "Bessel function of the first kind J (..th,of ..)",
    "Bessel function of the second kind Y (..th, of ..)",
    "Modified Bessel function first kind I (..th,of ..)",
    "Modified Bessel function of the second kind K (..th, of ..)",
    "Solve equation of f(x)=0. Syntax: solve(Low, Up, equation f(x))",
    "Integral Cosine of (..)",
    "Integral Sine of (..)",
    "Error function with normal distribution",
    "Euler gamma function of (..)",
    "Numerical Integration of f(x). Syntax: Integral(Low, Up, f(x))",
    "ratio of a circle's circumference to its diameter",
    "ratio of a circle's circumference to its diameter",
    "natural logarithm \"e\"",
    "Factarial of (..)",
    "Fermi-Dirak function(..th, of..)",
    "Absolute value",
    "Round upward",
    "Fractional part of (..)",
    "Integer part of (..)",
    "Absolute maximum search of (..)",
    "Mean value from array (x1,x2,..xN)",
    "Standard deviation from array (x1,x2,..xN)",
    "Squared of (..)",
    "Sum of the elements from  array (x1,x2,..xN)",
    "Random numbers with Gaussian  distribution (Mean, StdDiv)",
    "Evaluates a uniform polynomial of one variable ( Variable, a0, a1,..,aN) ",
    "Statistical variance from array (x1,x2,..xN)",
    "Convert from feet to meters",
    "Convert from meters to feet",
    "Convert from miles to kilometers",
    "Convert from kilometers to miles",
    "Convert from pounds to grams",
    "Convert from grams to pounds",
    "Convert from pints to liters",
    "Convert from liters to pints",
    "Convert from yards to meters",
    "Convert from meters to yards",
    "Convert from inches to meters",
    "Convert from meters to inches",
    "Convert from ounces to grams",
    "Convert from grams to ounces",
    "Convert from barrels to liters",
    "Convert from liters to barrels",
    "Convert from US gallons to cubic meters",
    "Convert from cubic meters to US gallons",
    "Convert from gallons to liters",
    "Convert from liters to gallons",
    "Convert from British imperial gallons to cubic meters",
    "Convert from cubic meters to British imperial gallons",
};

std::string ComplexHint(int code)
{
    // This is read before the switch for every code, even for codes whose case ignores it, so the
    // caller's range check must come first.
    const std::string real = RealHints[code];
    switch (code) {
    // For example, code 9's " Hiperbolic cosine of ()" loses its single leading space and becomes
    // "Complex Hiperbolic cosine of ()", while code 1 gives "Complex Sine of (%A)".
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 12: case 13: case 14: case 40: {
        std::string text = real;
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return "Complex " + text;
    }
    // Codes 15, 16, 17 and 26 take their own complex wording in place of the real text.
    case 15: return "Complex square root of (..)";
    case 16: return "Complex logarithm ()";
    case 17: return "Complex number of (..)";
    case 26: return "Logarithm Gamma of (..)";
    // These are returned unchanged, including code 11's leading space.
    case 11: case 28: case 29: case 30: case 33: case 37: case 41: case 43:
        return real;
    // Every other code, such as 0, 18 or 45, has no complex hint.
    default:
        return std::string();
    }
}

} // namespace

std::string AssistantHint(int code, bool complexMode)
{
    // A negative or too-large code gives an empty string in either mode, before any table lookup.
    if (code < 0 || code >= AssistantHintCount)
        return std::string();
    return complexMode ? ComplexHint(code) : std::string(RealHints[code]);
}
