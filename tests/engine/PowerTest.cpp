/*
 * Tests Power both directly and through the parser. Whole exponents must give exact results, also
 * near and past 2^63, where the parity of the exponent still decides the sign for base -1. A
 * failing call returns 0, sets a code in CalcErrorState (10 for a negative base with a fractional
 * exponent, 13 for a zero base with exponent 0 or below, 11 for overflow), and leaves LastResult
 * alone.
 */
#include <cmath>
#include <string>

#include "EngineTestSupport.h"

namespace {

class PowerTest : public EngineTest {};

TEST_F(PowerTest, ValuesAndExactWholeExponents)
{
    // 3^40 = 12157665459056928801 is above 2^63 but still fits a 64-bit mantissa, so EXPECT_EQ can
    // demand it exactly.
    const struct {
        long double Base, Exponent, Expected;
    } cases[] = {
        {2, 7, 128},          {2, -1, 0.5L},       {-2, 3, -8},          {-2, -3, -0.125L},
        {-2, 2, 4},           {2, -20000, 0},      {0, 2, 0},            {-0.5L, 1E30L, 0},
        {1, 1E4000L, 1},      {-1, 1E30L, 1},      {10, 18, 1E18L},      {3, 40, 12157665459056928801.0L},
        {2, 0, 1},            {-3, 0, 1},          {0.5L, -3, 8},        {-2, 63, -9223372036854775808.0L},
        // Whole exponents near and past 2^63, and a fraction just below 2^63.
        {1, 9223372036854775807.0L, 1},               {-1, 9223372036854775807.0L, -1},
        {-1, 9223372036854775808.0L, 1},              {-1, 18446744073709551614.0L, 1},
        {0.5L, 4611686018427387903.5L, 0},            {-1, -9223372036854775807.0L, -1},
    };
    for (const auto &c : cases) {
        // The error state is cleared before each case, so the flag check sees only this call.
        EngineState.CalcErrorState = TCalcErrorState{};
        EXPECT_EQ(Power(c.Base, c.Exponent), c.Expected) << c.Base << "^" << c.Exponent;
        EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    }
    // A half is no whole exponent for a negative base.
    EngineState.CalcErrorState = TCalcErrorState{};
    // 4611686018427387903.5 fits in the 64-bit mantissa with its half intact, so the exponent is
    // not whole and the negative base fails with code 10.
    Power(-1, 4611686018427387903.5L);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, 10);
    // A non-whole exponent goes through the exponential.
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5L)), std::sqrt(2.0), 1e-15);
    // Through the parser: exact, so whole parts and hexadecimal show it.
    EXPECT_EQ(Calc("2^7").Value, 128);
    // Base 1 is hexadecimal, which shows only whole values, so the result must be exactly 128
    // there too.
    SetBase(1);
    EXPECT_EQ(Calc("2^7").Value, 128);
}

TEST_F(PowerTest, Errors)
{
    const struct {
        long double Base, Exponent;
        int32_t Code;
    } cases[] = {
        {-2, 0.5L, 10}, {0, 0, 13}, {0, -1, 13}, {10, 5000, 11}, {-2, 1E30L, 11}, {-10, 5001, 11},
    };
    for (const auto &c : cases) {
        EngineState.CalcErrorState = TCalcErrorState{};
        EngineState.LastResult = 6;
        EXPECT_EQ(Power(c.Base, c.Exponent), 0);
        EXPECT_TRUE(EngineState.CalcErrorState.ErrorFlag);
        EXPECT_EQ(EngineState.CalcErrorState.ErrorCode, c.Code) << c.Base << "^" << c.Exponent;
        EXPECT_EQ(EngineState.LastResult, 6);
    }
    Outcome o = Calc("(-2)^0.5");
    EXPECT_EQ(o.Code, 10);
    // The mark falls on position 8, the last character of the eight-character text.
    EXPECT_EQ(o.Position, 8);
}

} // namespace
