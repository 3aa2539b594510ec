// GraphArithmetic: checked rounding and finiteness for the graph engine.
#include "graph/GraphArithmetic.h"

#include <cmath>

long double CheckFinite(long double x)
{
    if (!std::isfinite(x))
        throw EGraphArithmetic();
    return x;
}

int64_t RoundInt64(long double x)
{
    const long double r = std::nearbyint(CheckFinite(x));
    // 2^63 is exact in a long double; the range is [-2^63, 2^63).
    if (r < -9223372036854775808.0L || r >= 9223372036854775808.0L)
        throw EGraphArithmetic();
    return static_cast<int64_t>(r);
}

int32_t RoundInt32(long double x)
{
    const long double r = std::nearbyint(CheckFinite(x));
    if (r < -2147483648.0L || r > 2147483647.0L)
        throw EGraphArithmetic();
    return static_cast<int32_t>(r);
}
