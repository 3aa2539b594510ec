/*
 * Tests event pumping, the Pacer and the busy state. PumpMessages handles waiting events and
 * reports through IsPumpingMessages while it runs, and a call made from inside a handler runs
 * nothing. The Pacer is driven by TestClock, whose static Now the test advances by hand and whose
 * Reads counts clock reads. Due must come once an interval has passed, without the clock being
 * read on every call. BusyGuard objects nest, and busyChanged fires only when the outermost guard
 * begins or ends, even if it ends by an exception.
 */
#include "platform/BusyState.h"
#include "platform/Pacer.h"
#include "platform/PumpMessages.h"
#include "tests/common/TestClock.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PumpMessages, HandlesWaitingEventsAndNeverNests)
{
    int ran = 0;
    int nestedRan = 0;
    bool pumpingInside = false;
    QTimer::singleShot(0, [&] {
        ++ran;
        pumpingInside = Pump::IsPumpingMessages();
        // A handler that pumps again must not run the next event from inside.
        QTimer::singleShot(0, [&] { ++nestedRan; });
        Pump::PumpMessages();
        EXPECT_EQ(nestedRan, 0);
    });
    // Pumps up to five times, stopping as soon as the handler has run.
    for (int i = 0; i < 5 && ran == 0; ++i)
        Pump::PumpMessages();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(pumpingInside);
    EXPECT_FALSE(Pump::IsPumpingMessages());
    // The event queued inside the handler was left waiting and runs from the outer level.
    for (int i = 0; i < 5 && nestedRan == 0; ++i)
        Pump::PumpMessages();
    EXPECT_EQ(nestedRan, 1);
}

TEST(Pacer, IsDueOnceTheIntervalHasPassedWhateverTheStepsCostAndReadsTheClockSeldom)
{
    constexpr int64_t interval = 5 * TestClock::Millisecond;
    constexpr int64_t total = 2000 * TestClock::Millisecond;
    // Step costs from a cheap plot point to steps slower than the interval.
    for (const int64_t step : {int64_t(100), int64_t(20'000), TestClock::Millisecond, 20 * TestClock::Millisecond}) {
        TestClock clock;
        Pacer pacer(interval);
        pacer.Start();
        const int64_t steps = total / step;
        int64_t dues = 0, lastDue = 0, longestGap = 0;
        for (int64_t i = 0; i < steps; ++i) {
            TestClock::Now += step;
            if (pacer.Due()) {
                EXPECT_GE(TestClock::Now - lastDue, interval) << step;
                longestGap = std::max(longestGap, TestClock::Now - lastDue);
                lastDue = TestClock::Now;
                ++dues;
            }
        }
        // The lateness allowed is the larger of one step and a quarter interval. For 20 ms steps a
        // gap may reach 25 ms, and at least 2000 / 25 - 1 = 79 dues are required.
        const int64_t late = std::max(step, interval / 4);
        EXPECT_LE(longestGap, interval + late) << step;
        EXPECT_GE(dues, total / (interval + late) - 1) << step;
        // Cheap steps are counted, not timed.
        EXPECT_LE(TestClock::Reads, step < interval / 8 ? steps / 16 : steps + 1) << step;
    }
}

TEST(Pacer, StartWaitsAnIntervalAndRestartIsDueAtOnce)
{
    TestClock clock;
    Pacer pacer(5 * TestClock::Millisecond);
    pacer.Start();
    // With the clock standing still, no call is due after Start, however many are made.
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(pacer.Due());
    TestClock::Now += 5 * TestClock::Millisecond;
    int steps = 1;
    // Counts the calls until Due notices the new time. The bound limits how many calls can pass
    // between two clock reads.
    while (!pacer.Due())
        ++steps;
    EXPECT_LE(steps, Pacer::MaxStepsBetweenReads);
    // After Restart the very next Due is true, and only that one.
    pacer.Restart();
    EXPECT_TRUE(pacer.Due());
    EXPECT_FALSE(pacer.Due());
}

TEST(BusyState, GuardsNestAndTheSignalFollowsTheState)
{
    QSignalSpy spy(&BusyState::instance(), &BusyState::busyChanged);
    EXPECT_FALSE(BusyState::isBusy());
    {
        BusyGuard outer;
        EXPECT_TRUE(BusyState::isBusy());
        {
            BusyGuard inner;
            EXPECT_TRUE(BusyState::isBusy());
        }
        EXPECT_TRUE(BusyState::isBusy());
    }
    EXPECT_FALSE(BusyState::isBusy());
    // Only two signals: the inner guard changes nothing, since the state is already busy.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST(BusyState, IsClearedWhenAGuardedCalculationThrows)
{
    try {
        // The guard is destroyed during unwinding, which must clear the busy state.
        BusyGuard guard;
        throw std::runtime_error("overflow");
    } catch (const std::exception &) {
    }
    EXPECT_FALSE(BusyState::isBusy());
}

} // namespace
