#pragma once

// The engine's complex numbers checked against std::complex<long double>:
// conversion, a readable text, comparison within a tolerance.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "engine/Mcomp.h"

// The reference the engine's complex numbers are checked against.
using StdComplex = std::complex<long double>;

inline StdComplex ToStd(TComplexNumber z)
{
    return {ComplexRe(z), ComplexIm(z)};
}

inline std::string Show(StdComplex z)
{
    return "(" + std::to_string(static_cast<double>(z.real())) + ", "
           + std::to_string(static_cast<double>(z.imag())) + ")";
}

// |actual - expected| within tolerance times max(1, |expected|).
inline void ExpectNear(TComplexNumber actual, StdComplex expected, long double tolerance,
                       const std::string &what = {})
{
    const StdComplex value = ToStd(actual);
    EXPECT_LE(std::abs(value - expected), tolerance * std::fmax(1.0L, std::abs(expected)))
        << what << ": got " << Show(value) << ", expected " << Show(expected);
}
