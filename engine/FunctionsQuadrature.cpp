#include <cmath>
#include <string>

#include "engine/Functions.h"
#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"

// The quadrature of the special functions: composite 10-point
// Gauss-Legendre rules with ever twice as many subintervals, until two
// successive results agree in their leading characters.

namespace
{

bool Failed()
{
    return EngineState.CalcErrorState.ErrorFlag;
}

// Doubling stops here at the latest; no quadrature gets this far in
// practice, but the count must never overflow.
constexpr int64_t LargestSubdivision = int64_t{1} << 62;

} // namespace

long double GaussLegendre10(TIntegrand f, long double p1, long double p2, long double b, long double a,
                            long double &absSum)
{
    const long double middle = (b + a) / 2;
    const long double radius = (b - a) / 2;
    long double sum = 0;
    long double magnitude = 0;
    for (int i = 0; i < 5; ++i) {
        const long double up = f(middle + radius * GaussNodes[i], p1, p2);
        if (Failed())
            break;
        const long double down = f(middle - radius * GaussNodes[i], p1, p2);
        if (Failed())
            break;
        sum += GaussWeights[i] * (up + down);
        magnitude += GaussWeights[i] * (std::fabs(up) + std::fabs(down));
    }
    absSum = std::fabs(radius) * magnitude;
    return radius * sum;
}

long double CompositeGauss(int64_t n, TIntegrand f, long double p1, long double p2, long double upper,
                           long double lower, long double &absSum)
{
    const long double h = (upper - lower) / static_cast<long double>(n);
    long double sum = 0;
    absSum = 0;
    for (int64_t k = 1; k <= n; ++k) {
        long double partAbs = 0;
        sum += GaussLegendre10(f, p1, p2, lower + static_cast<long double>(k) * h,
                               lower + static_cast<long double>(k - 1) * h, partAbs);
        absSum += partAbs;
        if (Failed())
            break;
        PumpMessages();
        if (CheckUserBreak())
            return 0;
    }
    return sum;
}

bool BoundedQuadrature(TIntegrand f, long double p1, long double p2, long double upper, long double lower,
                       int64_t largestSubdivision, long double &value)
{
    return BoundedQuadratureTo(EngineState.CalcSettings.QuadraturePrecision, f, p1, p2, upper, lower,
                               largestSubdivision, value);
}

bool BoundedQuadratureTo(int precision, TIntegrand f, long double p1, long double p2, long double upper,
                         long double lower, int64_t largestSubdivision, long double &value)
{
    const std::size_t compared = precision > 0 ? static_cast<std::size_t>(precision) : 0;
    // A sum below this share of the integral of |f| is zero to the digits
    // compared.
    const long double zeroShare = std::pow(10.0L, -static_cast<long double>(precision - 2));
    int64_t n = 1;
    long double absSum = 0;
    long double sum = CompositeGauss(n, f, p1, p2, upper, lower, absSum);
    std::string text = ScientificConversion(sum, 23);
    bool lastZero = std::fabs(sum) < zeroShare * absSum;
    bool settled = false;
    while (!Failed() && std::isfinite(sum) && n < largestSubdivision) {
        const std::string previous = text;
        const long double previousSum = sum;
        n *= 2;
        sum = CompositeGauss(n, f, p1, p2, upper, lower, absSum);
        if (Failed())
            break;
        text = ScientificConversion(sum, 23);
        settled = true;
        if (text.substr(0, compared) == previous.substr(0, compared))
            break;
        // An integral that is zero up to rounding never agrees in its
        // leading digits: noise differs from pass to pass.
        const bool zero = std::fabs(sum) < zeroShare * absSum;
        if (zero && lastZero)
            break;
        lastZero = zero;
        if (AgreesToRounding(sum, previousSum, absSum))
            break;
        settled = false;
    }
    value = sum;
    return settled;
}

long double QuadratureIntegral(TIntegrand f, long double p1, long double p2, long double upper,
                               long double lower)
{
    long double value = 0;
    BoundedQuadrature(f, p1, p2, upper, lower, LargestSubdivision, value);
    return value;
}

bool AgreesToRounding(long double sum, long double previousSum, long double absSum)
{
    // A sum of many terms carries the rounding of the largest of them: two
    // passes this close differ by noise, which more subintervals only stir.
    constexpr long double RoundingShare = 1E-16L;
    return std::fabs(sum - previousSum) <= RoundingShare * absSum;
}
