#pragma once

// Pacer: tells a long loop, step by step, when its occasional work is due
// (letting the windows handle their events): once an interval has passed
// since it was last due. Reading the clock can cost as much as a cheap step
// (a plot point), so the steps are counted and the clock is read only every
// so many of them; how many follows the pace the steps keep, aiming at
// several reads per interval, and falls back to every step when they slow
// down.

#include <cstdint>

class Pacer
{
public:
    // Steps counted between two reads at most: few enough that a loop whose
    // steps turn slow is not left unpaced for long, enough that a read costs
    // a cheap step next to nothing.
    static constexpr int64_t MaxStepsBetweenReads = 64;

    explicit Pacer(int64_t intervalNanoseconds) : interval_(intervalNanoseconds) {}

    // One step; true when the work is due now.
    bool Due()
    {
        if (--countdown_ > 0)
            return false;
        return ReadClock();
    }

    // The interval begins now: the first step is due once it has passed.
    void Start();

    // The next step is due, whatever the time (a new calculation begins).
    void Restart()
    {
        countdown_ = 0;
        restarted_ = true;
    }

    // The clock reads made so far.
    int64_t ClockReads() const { return reads_; }

private:
    bool ReadClock();

    int64_t interval_;
    int64_t countdown_ = 0;
    int64_t stride_ = 1;
    int64_t lastRead_ = 0;
    int64_t lastDue_ = 0;
    int64_t reads_ = 0;
    bool restarted_ = true;
};
