/*
 * Tests TNiceNum::NiceNum, which maps a positive finite number to 1, 2, 5 or 10 times a power of
 * ten, and TNiceNumbers, which turns a tick count and a range into a nice step and nice limits.
 * Without rounding, NiceNum takes the nice value at or above the number, and a number just above
 * 1, 2 or 5 still counts as that value. With rounding it picks the nearest nice value, using
 * breaks at 1.5, 3 and 7. Inputs that yield no result give MissingValue, and TNiceNumbers then
 * keeps its earlier values.
 */
#include "graph/GraphNicenums.h"
#include "graph/GraphTypes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GraphNicenums, NiceNumTolerances)
{
    const TNiceNum n;
    struct Case
    {
        double x;
        bool round;
        double expected;
    } cases[] = {
        {2.00005, false, 2}, {2.0002, false, 5}, {1.00009, false, 1}, {5.0001, false, 5},
        {5.01, false, 10},   {94, false, 100},   {1.5, true, 1},      {1.50002, true, 2},
        {3.0, true, 2},      {7.0, true, 5},     {7.01, true, 10},    {25, true, 20},
        {1.0 / 9, true, 0.1}, {0.0042, false, 0.005}, {1e300, true, 1e300},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(n.NiceNum(c.x, c.round), c.expected) << c.x << (c.round ? " round" : "");
    // Zero, a negative number, infinity and NaN all give MissingValue.
    EXPECT_EQ(n.NiceNum(0, false), MissingValue);
    EXPECT_EQ(n.NiceNum(-3, true), MissingValue);
    EXPECT_EQ(n.NiceNum(std::numeric_limits<double>::infinity(), true), MissingValue);
    EXPECT_EQ(n.NiceNum(std::numeric_limits<double>::quiet_NaN(), true), MissingValue);
}

TEST(GraphNicenums, ComputeRangesAndSteps)
{
    TNiceNumbers unit(10, 0, 1);
    EXPECT_DOUBLE_EQ(unit.NiceStep, 0.1);
    EXPECT_DOUBLE_EQ(unit.NiceMin, 0);
    EXPECT_DOUBLE_EQ(unit.NiceMax, 1);

    // For 3..97 with 5 ticks, the range 94 rises to 100 and the step 100/4 = 25 rounds to 20. The
    // limits then move out to multiples of 20, which gives 0 and 100.
    TNiceNumbers wide(5, 97, 3); // given in either order
    EXPECT_EQ(wide.Min, 3);
    EXPECT_EQ(wide.Max, 97);
    EXPECT_DOUBLE_EQ(wide.NiceStep, 20);
    EXPECT_DOUBLE_EQ(wide.NiceMin, 0);
    EXPECT_DOUBLE_EQ(wide.NiceMax, 100);

    // A range of 19.4 rises to 20, and the step 20/5 = 4 rounds to 5. The limits go out to -10 and
    // 15.
    TNiceNumbers negative(6, -7.3, 12.1);
    EXPECT_DOUBLE_EQ(negative.NiceStep, 5);
    EXPECT_DOUBLE_EQ(negative.NiceMin, -10);
    EXPECT_DOUBLE_EQ(negative.NiceMax, 15);
}

TEST(GraphNicenums, DegenerateRangesKeepPreviousValues)
{
    // An empty range yields no step, so the starting values 0, 1 and 0.1 stay.
    TNiceNumbers same(10, 4, 4);
    EXPECT_EQ(same.NiceMin, 0);
    EXPECT_EQ(same.NiceMax, 1);
    EXPECT_EQ(same.NiceStep, 0.1);

    // One tick leaves no gap to divide the range by.
    TNiceNumbers oneTick(1, 0, 50); // no step from one tick
    EXPECT_EQ(oneTick.NiceStep, 0.1);
    EXPECT_EQ(oneTick.NiceMax, 1);

    TNiceNumbers huge(10, -1e308, 1e308); // range overflows
    EXPECT_EQ(huge.NiceStep, 0.1);

    TNiceNumbers far(3, 1e15, 1e15 + 4); // limits beyond 32-bit integers stay exact
    EXPECT_DOUBLE_EQ(far.NiceStep, 2);
    EXPECT_DOUBLE_EQ(far.NiceMin, 1e15);
    EXPECT_DOUBLE_EQ(far.NiceMax, 1e15 + 4);
}
