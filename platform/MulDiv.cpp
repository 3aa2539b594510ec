#include "platform/MulDiv.h"

#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t divisor = c;
    int64_t q = product / divisor;
    const int64_t r = product % divisor;
    // Halves away from zero: |2r| >= |c| moves the quotient one step outward.
    if (r != 0 && 2 * (r < 0 ? -r : r) >= (divisor < 0 ? -divisor : divisor))
        q += ((product < 0) != (divisor < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(q);
}
