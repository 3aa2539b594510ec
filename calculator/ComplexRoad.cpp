/*
 * Both functions ignore every argument and always return an empty optional with failure set to the
 * shared text, so every caller takes its failure branch.
 */
#include "calculator/ComplexRoad.h"

const char *const ComplexUnavailableText = "Complex calculation is not available in this version";

std::optional<TComplexNumber> EvaluateComplexRoad(const std::string &expression, std::string &failure)
{
    (void)expression;
    failure = ComplexUnavailableText;
    return std::nullopt;
}

std::optional<std::string> ComplexRoadText(TComplexNumber value, int digits, int form, std::string &failure)
{
    (void)value; (void)digits; (void)form;
    failure = ComplexUnavailableText;
    return std::nullopt;
}
