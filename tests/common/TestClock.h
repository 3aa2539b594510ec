#pragma once

// TestClock: the program's pacing clock (SteadyClock) replaced for the life
// of the object, so that what a long loop does with time is counted, never
// timed.

#include "platform/SteadyClock.h"

#include <cstdint>

class TestClock
{
public:
    // A clock of the test's own, often one that derives the time from the
    // work done (the point being evaluated).
    explicit TestClock(SteadyClock::Source source) { SteadyClock::SetSource(source); }
    // A clock that stands still unless the test moves `Now`.
    TestClock() : TestClock(ReadNow)
    {
        Now = 0;
        Reads = 0;
    }
    ~TestClock() { SteadyClock::SetSource(nullptr); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    static inline int64_t Now = 0;
    // Reads of the standing clock.
    static inline int64_t Reads = 0;

    static constexpr int64_t Millisecond = 1'000'000;

private:
    static int64_t ReadNow()
    {
        ++Reads;
        return Now;
    }
};
