// Tests of an axis's tick computation and label texts.
#include "graph/GraphArithmetic.h"
#include "graph/GraphAxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Ticks and rounded ends for a table of ranges. Step and ends pass through
// decimal scaling and the long-double power of ten: compared with a relative
// tolerance. Counts and digits are exact.
TEST(GraphAxisScale, NiceRangeTable)
{
    struct Case
    {
        double min, max;
        TAxisLabelsStyle style;
        bool zoomed, noData;
        int digits, count, perLabel;
        double step, first, newMax;
    } cases[] = {
        {0, 1, asFloat, false, false, 1, 11, 5, 0.1, 0, 1},
        {0, 250, asFloat, false, false, 0, 13, 5, 20, 0, 250},
        {0.002, 0.0035, asFloat, false, false, 4, 16, 5, 0.0001, 0.002, 0.0035},
        {1, 0, asFloat, false, false, 1, 11, 5, 0.1, 0, 1},                // exchanged
        {0, 1.23456, asFloat, false, false, 1, 13, 5, 0.1, 0, 1.23},       // max rounded
        {0, 1.23456, asFloat, true, false, 1, 13, 5, 0.1, 0, 1.23456},     // zoomed: kept
        {-3, 7, asFloat, false, false, 1, 11, 5, 1, -3, 7},
        {0, 3.4, asInteger, false, false, 1, 5, 1, 1, 0, 3.4},
        {1, 1.5, asInteger, false, false, 1, 3, 1, 1, 0, 1.5},
        {0, 8, asInteger, false, false, 1, 6, 1, 2, 0, 8},
        {0, 250, asInteger, false, true, 0, 13, 5, 20, 0, 250},           // no data: whole steps
        {0, 250, asInteger, false, false, 0, 13, 5, 20, 0, 250},          // data: general rule
        {0, 7000, asFloat, false, false, 0, 15, 4, 500, 0, 7000},
    };
    for (const Case &c : cases) {
        TAxisScale s;
        double min = c.min, max = c.max;
        ComputeNiceRange(s, min, max, {c.style, true, c.zoomed, c.noData});
        const auto where = testing::Message() << c.min << " to " << c.max << " style " << int(c.style);
        EXPECT_EQ(s.LabelDigits, c.digits) << where;
        EXPECT_EQ(s.TickCount, c.count) << where;
        EXPECT_EQ(s.TicksPerLabel, c.perLabel) << where;
        EXPECT_NEAR(s.TickStep, c.step, 1e-12 * c.step) << where;
        EXPECT_LE(min, max) << where;
        EXPECT_NEAR(max, c.newMax, 1e-12 * std::fabs(c.newMax)) << where;
        if (c.style != asInteger) {
            EXPECT_NEAR(s.FirstTick, c.first, 1e-12 * std::fabs(c.newMax)) << where;
        }
    }
}

TEST(GraphAxisScale, IntegerStyleKeepsFirstTickAndMax)
{
    TAxisScale s;
    s.FirstTick = 42;
    double min = 0, max = 3.4;
    ComputeNiceRange(s, min, max, {asInteger, true, false, false});
    EXPECT_EQ(s.FirstTick, 42);
    EXPECT_EQ(max, 3.4);
}

TEST(GraphAxisScale, ZeroRangeChangesOnlyDigits)
{
    TAxisScale s{7, 2, 9, 3, 4};
    double min = 5, max = 5;
    ComputeNiceRange(s, min, max, {});
    EXPECT_EQ(s.LabelDigits, 1);
    EXPECT_EQ(s.FirstTick, 7);
    EXPECT_EQ(s.TickStep, 2);
    EXPECT_EQ(s.TickCount, 9);
    EXPECT_EQ(s.TicksPerLabel, 4);
}

// The widest finite range ends with a handful of ticks; a NaN end is an
// arithmetic failure instead of an endless scaling loop.
TEST(GraphAxisScale, ExtremeAndNaNRangesEnd)
{
    TAxisScale s;
    double min = -1e308, max = 1e308;
    ComputeNiceRange(s, min, max, {});
    EXPECT_GT(s.TickCount, 1);
    EXPECT_LE(s.TickCount, 21);
    EXPECT_TRUE(std::isfinite(s.TickStep));
    EXPECT_NEAR(s.FirstTick, -1e308, 1e294);
    EXPECT_EQ(max, 1e308);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [a, b] : {std::pair{0.0, nan}, {nan, 1.0}, {0.0, inf}, {-inf, 0.0}}) {
        TAxisScale t;
        double lo = a, hi = b;
        EXPECT_THROW(ComputeNiceRange(t, lo, hi, {}), EGraphArithmetic) << a << " " << b;
        EXPECT_THROW(ComputeNiceRange(t, lo, hi, {asInteger, true, true, true}), EGraphArithmetic);
    }
}

TEST(GraphAxisScale, LabelTexts)
{
    struct Case
    {
        int digits;
        double value, step;
        bool log;
        const char *text;
    } cases[] = {
        {1, 0, 0.1, false, "0"},        {1, 0.5, 0.1, false, "0.5"},   {1, 1, 0.1, false, "1"},
        {0, 100, 20, false, "100"},     {0, -200, 20, false, "-200"},  {4, 0.0025, 0.0001, false, "0.0025"},
        {1, 1e-17, 0.1, false, "0.0"},  {1, -1e-17, 0.1, false, "0.0"}, {1, 2000000, 500000, false, "2.0E6"},
        {0, -1, 0.9, true, "-1"},       {0, 2, 90, true, "2"},          {0, 0, 1, true, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LabelText(c.digits, c.value, c.step, c.log), QString::fromLatin1(c.text)) << c.value;
}

TEST(GraphAxisScale, ArithmeticGuards)
{
    EXPECT_EQ(RoundInt64(2.5L), 2);
    EXPECT_EQ(RoundInt64(-3.5L), -4);
    EXPECT_EQ(RoundInt32(2147483647.0L), 2147483647);
    EXPECT_THROW(RoundInt32(2147483648.0L), EGraphArithmetic);
    EXPECT_THROW(RoundInt64(1e19L), EGraphArithmetic);
    EXPECT_THROW(RoundInt64(std::numeric_limits<long double>::quiet_NaN()), EGraphArithmetic);
    EXPECT_THROW(CheckFinite(std::numeric_limits<long double>::infinity()), EGraphArithmetic);
}

TEST(GraphAxisScale, DateLabels)
{
    // Whole days show the date only; a fraction adds the time. The texts
    // follow the locale, so only their shape is checked.
    const QString day = DateLabelText(45000);
    const QString dayAndTime = DateLabelText(45000.5);
    EXPECT_FALSE(day.isEmpty());
    EXPECT_TRUE(dayAndTime.startsWith(day + u' ')) << dayAndTime.toStdString();
    EXPECT_TRUE(DateLabelText(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    // A sum of steps a hair off a whole day is that day.
    EXPECT_EQ(DateLabelText(45001 + 7e-12), DateLabelText(45001));
    EXPECT_EQ(DateLabelText(45001 - 1e-11), DateLabelText(45001));
}

} // namespace
