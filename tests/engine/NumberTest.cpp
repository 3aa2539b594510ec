#include <string>

#include "EngineTestSupport.h"

namespace {

struct NumberCase {
    int Base; // 0 decimal, 1 hexadecimal, 2 binary
    std::string Text;
    long double Expected;
};

struct NumberError {
    int Base;
    std::string Text;
    int32_t Code;
    int32_t Position;
    int32_t Length;
};

class NumberTest : public EngineTest {};

TEST_F(NumberTest, NumbersInEachBase)
{
    const NumberCase cases[] = {
        {0, "1.5E3", 1500},       {0, "1E-2", 0.01L},        {0, "1E0", 1},
        {0, "1E-0", 1},           {0, "1E+2", 100},          {0, ".5", 0.5L},
        {0, "12:30:36", 12.51L},  {0, "1:30", 1.5L},         {0, "0.25", 0.25L},
        {0, "1E-99999999999", 0}, {0, "1E-6000", 0},         {0, "007", 7},
        {1, "$FF", 255},          {1, "$1.8", 1.5L},         {1, "$FF+1", 256},
        {1, "1F", 31},            {1, "10", 16},             {1, ".8", 0.5L},
        {1, "$E", 14},            {1, "1E", 30},
        {2, "1E11", 2048},        {2, "1.1", 1.5L},          {2, "101", 5},
        {2, "1E-1", 0.5L},
    };
    for (const NumberCase &c : cases) {
        SetBase(c.Base);
        Outcome o = Calc(c.Text);
        EXPECT_FALSE(o.Failed) << c.Base << " " << c.Text << " code " << o.Code;
        EXPECT_EQ(o.Value, c.Expected) << c.Base << " " << c.Text;
    }
    // The start DigitSet reads decimal numbers too.
    ResetEngineState();
    EXPECT_EQ(Calc("2.5").Value, 2.5L);
}

TEST_F(NumberTest, MalformedNumbers)
{
    const NumberError cases[] = {
        {0, "12:30.5", 0, 6, 1},
        {0, "1:2E3", 0, 4, 1},
        {0, "1:x", 0, 3, 1},
        {0, "$FF", 0, 1, 1},
        {0, "1E1.5", 0, 3, 1},
        {0, "1E.", 0, 3, 1},
        {0, "1E+", 0, 3, 1},
        {0, "1Ex", 0, 3, 1},
        {0, "1E99999999999", 11, 1, 13},
        {0, "1E5000", 11, 1, 6},
        {0, "2+1E5000*2", 11, 3, 6},
        {1, "FF", 0, 1, 2},       // a letter begins a name
        {2, "2", 0, 1, 1},
        {2, "1E2", 0, 3, 1},
    };
    for (const NumberError &c : cases) {
        SetBase(c.Base);
        ExpectError(c.Text, c.Code, c.Position, c.Length);
    }
}

// The reading rule: the k-th digit after the point divided k times by the
// base, each quotient rounded, added in order; the digits before the point
// gathered as value * base + digit.
long double DigitLoopValue(const std::string &whole, const std::string &fraction, int base)
{
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    long double value = 0;
    for (char c : whole)
        value = value * base + digit(c);
    int k = 0;
    for (char c : fraction) {
        ++k;
        long double d = digit(c);
        for (int i = 0; i < k && d != 0; ++i)
            d /= base;
        value += d;
    }
    return value;
}

TEST_F(NumberTest, LiteralsKeepTheDigitLoopRounding)
{
    // Long fractions (past the places kept ready) and integers past 2^64,
    // bit for bit as the plain loop reads them.
    const struct {
        int Base;
        const char *Whole;
        const char *Fraction;
    } cases[] = {
        {0, "3", "14159265358979323846264338327950288"},
        {0, "0", "1000000000000000000000000001"},
        {0, "123456789012345678901234567890", "987654321"},
        {0, "18446744073709551615", "99999999999999999999999999"},
        {1, "FFFFFFFFFFFFFFFFFFFF", "123456789ABCDEF0123456789ABCDEF"},
        {1, "0", "00000000000000000000000000000001"},
        {2, "1", "0101010101010101010101010101010101"},
    };
    for (const auto &c : cases) {
        SetBase(c.Base);
        const std::string whole = c.Whole;
        const std::string fraction = c.Fraction;
        const std::string text = (c.Base == 1 ? "$" : "") + whole + "." + fraction;
        Outcome o = Calc(text);
        EXPECT_FALSE(o.Failed) << text;
        EXPECT_EQ(o.Value, DigitLoopValue(whole, fraction, c.Base == 0 ? 10 : c.Base == 1 ? 16 : 2))
            << text;
    }
}

TEST_F(NumberTest, HexadecimalIntegralNameAfterDollar)
{
    // "$Ci(" and "$Cn" are read as names, not as the number $C.
    SetBase(1);
    Outcome o = Calc("$Cn");
    EXPECT_TRUE(o.Failed);
    EXPECT_EQ(o.Code, 0);
    EXPECT_EQ(o.Position, 2);
    EXPECT_EQ(Calc("$C").Value, 12);
}

} // namespace
