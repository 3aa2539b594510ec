/*
 * Answers Nanoseconds from a replaceable function pointer, which starts as the system's steady
 * clock and returns to it whenever SetSource gets null.
 */
#include "platform/SteadyClock.h"

#include <chrono>

namespace {

int64_t SystemNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SteadyClock::Source source = SystemNanoseconds;

} // namespace

namespace SteadyClock {

int64_t Nanoseconds()
{
    return source();
}

void SetSource(Source s)
{
    source = s ? s : SystemNanoseconds;
}

} // namespace SteadyClock
