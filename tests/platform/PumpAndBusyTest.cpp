#include "platform/BusyState.h"
#include "platform/PumpMessages.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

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
    for (int i = 0; i < 5 && ran == 0; ++i)
        Pump::PumpMessages();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(pumpingInside);
    EXPECT_FALSE(Pump::IsPumpingMessages());
    for (int i = 0; i < 5 && nestedRan == 0; ++i)
        Pump::PumpMessages();
    EXPECT_EQ(nestedRan, 1);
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
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST(BusyState, IsClearedWhenAGuardedCalculationThrows)
{
    try {
        BusyGuard guard;
        throw std::runtime_error("overflow");
    } catch (const std::exception &) {
    }
    EXPECT_FALSE(BusyState::isBusy());
}

} // namespace
