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

// ---- The tick plan ----------------------------------------------------------

// An input over min to max (held in that order) with the scale the nice range
// gives for it.
TTickPlanInput PlanInput(double min, double max, TAxisLabelsStyle style = asFloat)
{
    TTickPlanInput in;
    double a = min, b = max;
    ComputeNiceRange(in.Scale, a, b, {style, true, false, false});
    in.Min = min;
    in.Max = max;
    in.LabelsStyle = style;
    return in;
}

QStringList MajorTexts(const TTickPlan &plan)
{
    QStringList texts;
    for (const TPlannedTick &tick : plan.Ticks)
        if (tick.Major)
            texts << tick.Text;
    return texts;
}

// Linear ranges: every TicksPerLabel-th tick from the first is major; the
// label frequency picks every n-th major tick for a label.
TEST(GraphAxisTickPlan, Linear)
{
    struct Case
    {
        double min, max;
        int frequency;
        QStringList majors, labels;
        size_t count;
    } cases[] = {
        {0, 1, 1, {"0", "0.5", "1"}, {"0", "0.5", "1"}, 11},
        {0, 250, 1, {"0", "100", "200"}, {"0", "100", "200"}, 13},
        // The middle value arrives as a residue next to zero.
        {-1, 1, 1, {"-1", "0.0", "1"}, {"-1", "0.0", "1"}, 11},
        {0, 1, 2, {"0", "0.5", "1"}, {"0", "1"}, 11},
    };
    for (const Case &c : cases) {
        TTickPlanInput in = PlanInput(c.min, c.max);
        in.LabelsFrequency = c.frequency;
        const TTickPlan plan = PlanTicks(in);
        const auto where = testing::Message() << c.min << ".." << c.max << " every " << c.frequency;
        ASSERT_EQ(plan.Ticks.size(), c.count) << where;
        EXPECT_EQ(MajorTexts(plan), c.majors) << where;
        EXPECT_EQ(plan.LabelTexts(), c.labels) << where;
        for (size_t i = 0; i < plan.Ticks.size(); ++i) {
            EXPECT_NEAR(plan.Ticks[i].Value, in.Scale.FirstTick + double(i) * in.Scale.TickStep, 1e-12) << where;
            EXPECT_EQ(plan.Ticks[i].Major, i % size_t(in.Scale.TicksPerLabel) == 0) << where << " tick " << i;
            EXPECT_TRUE(plan.Ticks[i].InRange) << where;
        }
        // A linear walk leaves the parameters as they were.
        EXPECT_EQ(plan.Scale.TickCount, in.Scale.TickCount) << where;
        EXPECT_EQ(plan.Scale.TickStep, in.Scale.TickStep) << where;
    }
}

// Decades over -1 to 2 (0.1 to 100): ten ticks a decade, each decade cut into
// ten equal linear parts, the decades major with their exponents.
TEST(GraphAxisTickPlan, LogarithmicDecades)
{
    for (const bool vertical : {false, true}) {
        TTickPlanInput in = PlanInput(-1, 2);
        in.Log = true;
        in.Vertical = vertical;
        const TTickPlan plan = PlanTicks(in);
        ASSERT_EQ(plan.Ticks.size(), 31u) << vertical;
        EXPECT_EQ(plan.Scale.TickCount, 31);
        EXPECT_EQ(plan.Scale.TicksPerLabel, 10);
        EXPECT_EQ(MajorTexts(plan), (QStringList{"-1", "0", "1", "2"}));
        // Measured as the exponent followed by its "10".
        EXPECT_EQ(plan.LabelTexts(), (QStringList{"-110", "010", "110", "210"}));
        for (int k = 0; k <= 9; ++k) {
            EXPECT_NEAR(plan.Ticks[k].Value, 0.1 + k * 0.09, 1e-12) << k;
            EXPECT_NEAR(plan.Ticks[10 + k].Value, 1 + k * 0.9, 1e-12) << k;
            EXPECT_NEAR(plan.Ticks[20 + k].Value, 10 + k * 9, 1e-9) << k;
        }
        EXPECT_NEAR(plan.Ticks[30].Value, 100, 1e-9);
        EXPECT_EQ(plan.Ticks[30].Decade, 2);
        // The walk leaves the step of the decade after the last.
        EXPECT_NEAR(plan.Scale.TickStep, 90, 1e-9);
    }
}

// A range that does not start on a decade (a zoom): the walk starts at the
// decade below; what lies outside the range is marked so.
TEST(GraphAxisTickPlan, LogarithmicPartDecade)
{
    TTickPlanInput in = PlanInput(-0.5, 1.5);
    in.Log = true;
    in.Zoomed = true;
    for (const bool vertical : {false, true}) {
        in.Vertical = vertical;
        const TTickPlan plan = PlanTicks(in);
        ASSERT_EQ(plan.Ticks.size(), 26u) << vertical;
        EXPECT_NEAR(plan.Ticks[0].Value, 0.1, 1e-15);
        EXPECT_FALSE(plan.Ticks[0].InRange);                  // the decade -1
        EXPECT_FALSE(plan.Ticks[2].InRange);                  // 0.28 < 10^-0.5
        EXPECT_TRUE(plan.Ticks[3].InRange);                   // 0.37
        EXPECT_EQ(plan.LabelTexts(), (QStringList{"010", "110"}));
    }

    // Without a zoom the vertical walk counts whole decades from the first
    // tick the nice range gave (here a fraction of a decade).
    in.Zoomed = false;
    in.Vertical = true;
    in.Scale.FirstTick = 0.5;
    in.Min = 0.5;
    in.Max = 2;
    const TTickPlan plan = PlanTicks(in);
    EXPECT_EQ(plan.Ticks.size(), 21u);
    EXPECT_NEAR(plan.Ticks[0].Value, std::pow(10.0, 0.5), 1e-12);
}

// Inverted: the window holds the larger end first. The bottom and top axes
// step each decade downward from it; the side axes start at the first tick
// and always step upward; zoomed onto part of a decade they start at the
// whole number of the held maximum, the smaller end.
TEST(GraphAxisTickPlan, LogarithmicInverted)
{
    TTickPlanInput in = PlanInput(-1, 2);
    in.Log = true;
    in.Inverted = true;
    in.Min = 2;
    in.Max = -1;
    TTickPlan plan = PlanTicks(in);
    ASSERT_EQ(plan.Ticks.size(), 31u);
    EXPECT_NEAR(plan.Ticks[0].Value, 100, 1e-12);
    EXPECT_NEAR(plan.Ticks[1].Value, 91, 1e-12);
    EXPECT_EQ(MajorTexts(plan), (QStringList{"2", "1", "0", "-1"}));

    in.Vertical = true;
    plan = PlanTicks(in);
    ASSERT_EQ(plan.Ticks.size(), 31u);
    EXPECT_NEAR(plan.Ticks[1].Value, 0.19, 1e-12);
    EXPECT_EQ(MajorTexts(plan), (QStringList{"-1", "0", "1", "2"}));

    in.Zoomed = true;
    in.Min = 1.5;
    in.Max = -0.5;
    plan = PlanTicks(in);
    ASSERT_EQ(plan.Ticks.size(), 16u);
    EXPECT_EQ(plan.Ticks[0].Value, 1);
    EXPECT_NEAR(plan.Ticks[1].Value, 1.9, 1e-12);
    // Every label of an inverted axis counts as in range.
    for (const TPlannedTick &tick : plan.Ticks)
        EXPECT_TRUE(tick.InRange);
}

// Integer labels start on a whole number near the held minimum (ties to
// even): half a step below on the bottom and top axes, half a step above on
// the side axes; with data over a wide range they keep the first tick.
TEST(GraphAxisTickPlan, IntegerStarts)
{
    struct Case
    {
        double min, max;
        bool vertical;
        double start;
    } cases[] = {
        {0, 3.4, false, 0}, {1, 4.4, false, 0}, {2, 5.4, false, 2},
        {0, 3.4, true, 0},  {1, 4.4, true, 2},  {2, 5.4, true, 2},
    };
    for (const Case &c : cases) {
        TTickPlanInput in = PlanInput(c.min, c.max, asInteger);
        in.Vertical = c.vertical;
        const TTickPlan plan = PlanTicks(in);
        const auto where = testing::Message() << c.min << ".." << c.max << (c.vertical ? " vertical" : "");
        ASSERT_EQ(plan.Ticks.size(), 5u) << where;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(plan.Ticks[i].Value, c.start + double(i)) << where;
            EXPECT_EQ(plan.Ticks[i].Text, QString::number(c.start + double(i))) << where;
        }
    }

    // A wide range with data keeps the first tick; without data it starts
    // on the whole number.
    TTickPlanInput in = PlanInput(3.7, 253.7, asInteger);
    in.Scale.FirstTick = 3.7;
    EXPECT_EQ(PlanTicks(in).Ticks.front().Value, 3.7);
    in.NoData = true;
    EXPECT_EQ(PlanTicks(in).Ticks.front().Value, 3);

    // No tick count: nothing planned.
    in.Scale.TickCount = 0;
    EXPECT_TRUE(PlanTicks(in).Ticks.empty());
}

// A degenerate logarithmic range is one decade tick; a range far beyond any
// decade span is bounded, and one whose count leaves the 32-bit range fails.
TEST(GraphAxisTickPlan, DegenerateAndRunawayRanges)
{
    TTickPlanInput in;
    in.Log = true;
    in.Scale.FirstTick = in.Min = in.Max = 1;
    for (const bool vertical : {false, true}) {
        in.Vertical = vertical;
        const TTickPlan plan = PlanTicks(in);
        ASSERT_EQ(plan.Ticks.size(), 1u) << vertical;
        EXPECT_EQ(plan.Ticks[0].Value, 10);
        EXPECT_EQ(plan.LabelTexts(), QStringList{"110"});
    }

    in.Vertical = false;
    in.Min = 0;
    in.Max = 1e6;
    const TTickPlan plan = PlanTicks(in);
    EXPECT_EQ(plan.Scale.TickCount, 10000001);
    EXPECT_EQ(plan.Ticks.size(), size_t(MaxPlannedTicks));

    in.Max = 1e9;
    EXPECT_THROW(PlanTicks(in), EGraphArithmetic);
}

} // namespace
