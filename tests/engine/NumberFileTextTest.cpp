// Values as the user-variable file keeps them: written as the shortest text
// the engine's own reader turns back into the same value.

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "EngineTestSupport.h"
#include "engine/NlxNumberText.h"

namespace {

class NumberFileText : public EngineTest {};

} // namespace

TEST_F(NumberFileText, ATypedNumberIsWrittenAsTyped)
{
    struct Case {
        const char *typed;
        const char *written;
    };
    // The tenfold multiplications of 1E30 leave a value beside the real
    // nearest to 10^30; its text is still the one typed.
    for (const Case &c : {Case{"1E30", "1E30"}, Case{"-1E30", "-1E30"}, Case{"0.1", "0.1"}, Case{"2.5E-7", "2.5E-7"},
                          Case{"6.02214076E23", "6.02214076E23"}, Case{"1E4000", "1E4000"},
                          Case{"1E-4000", "1E-4000"}, Case{"100", "100"}, Case{"1000", "1E3"},
                          Case{"0.0001", "1E-4"}, Case{"123.456", "123.456"}, Case{"0", "0"}}) {
        const long double value = Evaluate(c.typed);
        const std::optional<std::string> text = ShortestNumberText(value);
        ASSERT_TRUE(text.has_value()) << c.typed;
        EXPECT_EQ(*text, c.written) << c.typed;
        EXPECT_EQ(ReadNumberText(*text), value) << c.typed;
    }
    EXPECT_NE(Evaluate("1E30"), 1e30L); // the case above is not trivial
}

TEST_F(NumberFileText, ComputedValuesNearOneComeBackExactly)
{
    // Between about 1E-20 and 1E19 digits added one by one reach every
    // 10-byte real.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-20, 19);
    for (int i = 0; i < 300; ++i) {
        const long double value = std::nextafter(std::pow(10.0L, static_cast<long double>(exponent(random))),
                                                 static_cast<long double>(INFINITY));
        const std::optional<std::string> text = ShortestNumberText(value);
        ASSERT_TRUE(text.has_value()) << static_cast<double>(value);
        EXPECT_EQ(ReadNumberText(*text), value) << *text;
    }
    for (const char *computed : {"1/3", "sqrt(3)", "-pi", "exp(1)/1000"}) {
        const long double value = Evaluate(computed);
        const std::optional<std::string> text = ShortestNumberText(value);
        ASSERT_TRUE(text.has_value()) << computed;
        EXPECT_EQ(ReadNumberText(*text), value) << computed;
    }
    // Far from 1 the reader's roundings leave gaps: no text is claimed.
    EXPECT_FALSE(ShortestNumberText(Evaluate("2^380")).has_value());
    EXPECT_FALSE(ShortestNumberText(std::numeric_limits<long double>::infinity()).has_value());
}

TEST_F(NumberFileText, ReadingTakesDecimalNumbersOnlyAndLeavesTheEngineAsItWas)
{
    struct Case {
        const char *text;
        const char *typed; // the same number in the input line
    };
    for (const Case &c : {Case{" 1.5 ", "1.5"}, Case{"12.345E-3", "12.345E-3"}, Case{"1.50000000000E+0003", "1500"},
                          Case{"-2.0E+0", "-2"}, Case{"+.5", "0.5"}, Case{"007", "7"}})
        EXPECT_EQ(ReadNumberText(c.text), Evaluate(c.typed)) << c.text;
    for (const char *bad : {"", " ", "1,5", "abc", "1e3", "1E99999", "1.5.2", "--1", "1 2", "$FF", "1:30", "2+1",
                            "1\x7F"})
        EXPECT_FALSE(ReadNumberText(bad).has_value()) << bad;

    // In the hexadecimal base, in the middle of a failed calculation.
    SetBase(1);
    Calc("$FF+");
    const TEngineState &s = EngineState;
    const std::string text = s.ExpressionText;
    const int32_t position = s.ScanPosition;
    const unsigned char current = s.CurrentChar;
    const TCalcErrorState errors = s.CalcErrorState;
    EXPECT_EQ(ReadNumberText("10"), 10.0L);
    EXPECT_FALSE(ReadNumberText("FF").has_value());
    EXPECT_EQ(s.ExpressionText, text);
    EXPECT_EQ(s.ScanPosition, position);
    EXPECT_EQ(s.CurrentChar, current);
    EXPECT_TRUE(s.CalcErrorState.ErrorFlag);
    EXPECT_EQ(s.CalcErrorState.ErrorCode, errors.ErrorCode);
    EXPECT_EQ(s.CalcErrorState.ErrorPosition, errors.ErrorPosition);
    EXPECT_EQ(s.CalcSettings.NumberBase, 1);
    EXPECT_EQ(static_cast<const TCharSet &>(s.CalcSettings.DigitSet), HexadecimalDigitSet());
}
