#pragma once

// Complex mode's way into the engine: the one place where the window asks
// for a complex value or its text. The complex evaluator and formatter are
// not part of the engine yet; until they are, both report
// ComplexUnavailableText and the window shows it as an error.

#include <optional>
#include <string>

#include "engine/Mcomp.h"

extern const char *const ComplexUnavailableText;

// The value of `expression` (blank-free) in complex mode, or nothing (with
// `failure` set) when it cannot be computed.
std::optional<TComplexNumber> EvaluateComplexRoad(const std::string &expression, std::string &failure);

// The text of a complex value with `digits` digits in the given form (0
// polar, 1 rectangular), or nothing (with `failure` set).
std::optional<std::string> ComplexRoadText(TComplexNumber value, int digits, int form, std::string &failure);
