#pragma once

// (a * b) / c with a 64-bit product, rounded to nearest with halves away from
// zero, as the platform's own MulDiv; -1 when c is 0 or the result does not fit.

#include <cstdint>

int32_t MulDiv(int32_t a, int32_t b, int32_t c);
