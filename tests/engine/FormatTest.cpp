/*
 * Tests the NlxFormat conversions from long double to text. ScientificConversion and
 * FixedConversion give fixed-width, blank-padded strings. TrimZeros, RemoveLeadingExponentZeros
 * and EngShift strip blanks and zeros, or move the point, in a string passed to them. RealToText
 * chooses its form by base first, then by notation (Scn, Fix, Eng or Sxg). It reports values it
 * cannot show through its failed flag, and FormatFailureCode gives the matching code. Hexadecimal
 * and Binary show only the whole part, and only up to 2147483647.
 */
#include "engine/NlxFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace NlxFormat;

// One row for ExpectResults. In these rows, group changes the text only in the Binary cases, where
// it sets the digits per block.
struct ResultCase {
    long double value;
    int digits;
    int notation;
    int base;
    int group;
    const char *expected;
};

std::string Format(long double value, int digits, int notation, int base = Decimal, int group = 4)
{
    // failed starts true, so a success counts only if RealToText clears the flag itself.
    bool failed = true;
    std::string text = RealToText(value, digits, notation, base, group, failed);
    EXPECT_FALSE(failed) << text;
    return text;
}

void ExpectResults(const std::vector<ResultCase> &cases)
{
    for (const ResultCase &c : cases) {
        // All rows share one EXPECT, so the trace names the inputs of a failing row.
        SCOPED_TRACE(::testing::Message() << "value " << static_cast<double>(c.value) << " digits "
                                          << c.digits << " notation " << c.notation << " base "
                                          << c.base << " group " << c.group);
        EXPECT_EQ(Format(c.value, c.digits, c.notation, c.base, c.group), c.expected);
    }
}

TEST(ScientificConversion, LayoutFollowsWidth)
{
    struct Case {
        long double value;
        int width;
        const char *expected;
    };
    // Width counts the sign place. For example, 18 = sign 1 + "1." 2 + 9 decimals + "E+0003" 6.
    // Above 18 significant digits the extra width becomes leading blanks. Below 10, two digits are
    // kept anyway.
    const Case cases[] = {
        {1234.56789L, 18, " 1.234567890E+0003"},
        {-1234.56789L, 18, "-1.234567890E+0003"},
        {1234.56789L, 30, "     1.23456789000000000E+0003"}, // 18 digits at most, then blanks
        {1234.56789L, 9, " 1.2E+0003"},                      // below 10: two digits, wider than asked
        {-1234.56789L, 0, "-1.2E+0003"},
        {9.96L, 10, " 1.0E+0001"}, // rounding carries into the exponent
        {0.0L, 12, " 0.000E+0000"},
        {-0.0L, 12, " 0.000E+0000"},
        {0.00012345L, 14, " 1.23450E-0004"},
        {1e4932L, 12, " 1.000E+4932"},
        {std::numeric_limits<long double>::denorm_min(), 14, " 3.64520E-4951"},
        {2.5L, 9, " 2.5E+0000"},
        {0.125L, 10, " 1.2E-0001"}, // ties to even
        {std::numeric_limits<long double>::infinity(), 6, "   Inf"},
        {-std::numeric_limits<long double>::infinity(), 0, "-Inf"},
        {std::numeric_limits<long double>::quiet_NaN(), 0, " Nan"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScientificConversion(c.value, c.width), c.expected) << c.width;
}

TEST(FixedConversion, RoundsRightAlignsAndStopsAt18Digits)
{
    struct Case {
        long double value;
        int width;
        int decimals;
        const char *expected;
    };
    // Width only right-aligns and never cuts digits. Negative decimals act as 0.
    const Case cases[] = {
        {-1234.56789L, 12, 2, "    -1234.57"},
        {1234.56789L, 3, 2, "1234.57"}, // never cut
        {2.5L, 0, 0, "2"},              // ties to even
        {3.5L, 0, 0, "4"},
        {0.0L, 6, 3, " 0.000"},
        {0.0L, 0, 0, "0"},
        {2.5L, 0, -1, "2"}, // no decimals below zero
        // Digits beyond the 18th are "0", not the binary value's noise.
        {1234567.891L, 0, 15, "1234567.891000000000000"},
        {1.0L / 3, 0, 25, "0.3333333333333333330000000"},
        {1e25L, 0, 2, "10000000000000000000000000.00"},
        {0.1L, 0, 20, "0.10000000000000000000"},
        {9.9999999999999999999L, 0, 19, "10.0000000000000000000"},
        {0.00012345L, 0, 8, "0.00012345"},
        {0.00012345L, 0, 3, "0.000"},
        {std::numeric_limits<long double>::infinity(), 5, 2, "  Inf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FixedConversion(c.value, c.width, c.decimals), c.expected)
            << c.width << " " << c.decimals;
}

TEST(TrimZeros, RemovesBlanksAndSilentZeros)
{
    struct Case {
        const char *text;
        int notation;
        const char *expected;
        int blanks;
    };
    // The return value is the count of leading blanks removed. Trailing zeros after the point go,
    // but one digit stays after it.
    const Case cases[] = {
        {"   1234.500000", Fix, "1234.5", 3},
        {"1234.000", Fix, "1234.0", 0},
        {"100", Fix, "100", 0}, // no point: the zeros are the value's
        {" 0.0", Scn, "0.0", 1},
        {" 1.234500000E+0003", Scn, "1.2345E+0003", 1},
        {" 1.000000E+0000", Scn, "1.0E+0000", 1},
        {" 1.000000E+0000", Eng, "1.0E+0000", 1},
        {" 1.000000E+0000", Fix, "1.0", 1}, // Fix drops a zero exponent
        {"120.0E+0003", Eng, "120.0E+0003", 0},
        {"    ", Scn, "", 4},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(TrimZeros(text, c.notation), c.blanks) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(RemoveLeadingExponentZeros, AtMostThree)
{
    struct Case {
        const char *text;
        const char *expected;
        int removed;
    };
    // At most three of the four exponent digits are removed, so at least one digit stays. The
    // return value is the count removed.
    const Case cases[] = {
        {"1.5E+0003", "1.5E+3", 3},
        {"1.5E+0000", "1.5E+0", 3},
        {"1.5E-0012", "1.5E-12", 2},
        {"1.5E+4932", "1.5E+4932", 0},
        {"1.5", "1.5", 0},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(RemoveLeadingExponentZeros(text), c.removed) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(EngShift, MovesPointToMultipleOfThree)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // The exponent is lowered to a multiple of 3, and the point moves right by the same count. For
    // example, E-0004 becomes E-0006, so 1.2345 becomes 123.45. Zeros are padded in when the
    // digits run out. Text without an E only loses its blanks.
    const Case cases[] = {
        {"1.2345E+0004", "12.345E+0003"},
        {"1.2345E-0004", "123.45E-0006"},
        {" 1.2345E+0005", "123.45E+0003"},
        {"   1.2345E+0003", "1.2345E+0003"}, // unchanged but without blanks
        {"-1.2345E+0001", "-12.345E+0000"},
        {" 5.0E-0001", "500.0E-0003"}, // padded so a digit follows the point
        {" 1.2E+0004", "12.0E+0003"},
        {" 1.2E+0005", "120.0E+0003"},
        {" 3.6E-4951", "360.0E-4953"},
        {" 1.0E+4931", "100.0E+4929"},
        {"  12.5", "12.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EngShift(c.text), c.expected) << c.text;
}

TEST(IntegerToBase, Digits)
{
    // Zero gives "0", and letter digits are uppercase.
    EXPECT_EQ(IntegerToBase(0, 16), "0");
    EXPECT_EQ(IntegerToBase(0, 2), "0");
    EXPECT_EQ(IntegerToBase(255, 16), "FF");
    EXPECT_EQ(IntegerToBase(2147483647u, 16), "7FFFFFFF");
    EXPECT_EQ(IntegerToBase(5, 2), "101");
    EXPECT_EQ(IntegerToBase(0xABCDEFu, 16), "ABCDEF");
}

TEST(RealToText, DocumentedValues)
{
    // Fix falls back to scientific outside its range, as 12345678 gives 1.2345678E+7. Binary pads
    // to whole groups and ends each group with a blank. Sxg reads the value as hours: 1.5 gives
    // 1:30:0.
    ExpectResults({
        {0, 18, Scn, Decimal, 4, "0.0E+0"},
        {0, 18, Fix, Decimal, 4, "0.0"},
        {0, 18, Eng, Decimal, 4, "0.0E+0"},
        {1234.5L, 18, Fix, Decimal, 4, "1234.5"},
        {12345678, 18, Fix, Decimal, 4, "1.2345678E+7"},
        {1234.5L, 18, Scn, Decimal, 4, "1.2345E+3"},
        {1234.5L, 18, Eng, Decimal, 4, "1.2345E+3"},
        {12345, 18, Eng, Decimal, 4, "12.345E+3"},
        {0.00012345L, 18, Eng, Decimal, 4, "123.45E-6"},
        {-2.5L, 18, Fix, Decimal, 4, "-2.5"},
        {255, 18, Scn, Hexadecimal, 4, "FF"},
        {-255, 18, Scn, Hexadecimal, 4, "-FF"},
        {5, 18, Scn, Binary, 4, "0101 "},
        {0, 18, Scn, Binary, 4, "0000 "},
        {1.5L, 18, Sxg, Decimal, 4, "1:30:0"},
        {0.5L, 18, Sxg, Decimal, 4, "0:30:0"},
    });
}

TEST(RealToText, ScientificAndEngineeringAtSeveralDigitCounts)
{
    const long double third = 1.0L / 3;
    ExpectResults({
        // The room of the sign blank and the exponent zeros becomes digits.
        {third, 8, Scn, Decimal, 4, "3.333E-1"},
        {third, 12, Scn, Decimal, 4, "3.3333333E-1"},
        {-third, 12, Scn, Decimal, 4, "-3.333333E-1"},
        {third, 21, Scn, Decimal, 4, "3.3333333333333333E-1"},
        {-third, 21, Scn, Decimal, 4, "-3.333333333333333E-1"},
        {third, 22, Scn, Decimal, 4, "3.33333333333333333E-1"}, // 18 digits at most
        {2e100L / 3, 12, Scn, Decimal, 4, "6.666667E+99"},
        {-1234.5L, 12, Scn, Decimal, 4, "-1.2345E+3"},
        {1e4932L, 18, Scn, Decimal, 4, "1.0E+4932"},
        {1e-300L, 12, Scn, Decimal, 4, "1.0E-300"},
        {third, 12, Eng, Decimal, 4, "333.3333E-3"},
        {-third, 12, Eng, Decimal, 4, "-333.333E-3"},
        {123456.0L, 11, Eng, Decimal, 4, "123.456E+3"},
        {-123456.0L, 11, Eng, Decimal, 4, "-123.46E+3"},
        {123456.0L, 10, Eng, Decimal, 4, "123.46E+3"},
        {123456.0L, 8, Eng, Decimal, 4, "123.0E+3"},
        {1e-300L, 12, Eng, Decimal, 4, "1.0E-300"},
        {1e-301L, 12, Eng, Decimal, 4, "100.0E-303"},
        {-1e10L, 21, Eng, Decimal, 4, "-10.0E+9"},
        {1e30L, 1000000000, Scn, Decimal, 4, "1.0E+30"}, // absurd digit counts stay cheap
        {-1e30L, -7, Scn, Decimal, 4, "-1.0E+30"},
    });
}

TEST(RealToText, FixedRangeAndReservedRoom)
{
    const long double third = 1.0L / 3;
    // Fixed form holds only for 1E-4 < |x| < 1E7. The digits are what is left of the width after
    // the "0.", sign or "-x." characters that each row's note counts.
    ExpectResults({
        {third, 12, Fix, Decimal, 4, "0.3333333333"},    // 0 < x < 1: two places kept
        {-third, 12, Fix, Decimal, 4, "-0.333333333"},   // negative: three
        {2 * third + 1, 12, Fix, Decimal, 4, "1.666666667"},
        {-2 * third - 1, 12, Fix, Decimal, 4, "-1.66666667"}, // negative above 1: four
        {third, 3, Fix, Decimal, 4, "0.3"},
        {2.5L, 3, Fix, Decimal, 4, "2"},
        {-2.5L, 3, Fix, Decimal, 4, "-2"},
        {9999999.99999L, 12, Fix, Decimal, 4, "9999999.99999"},
        {10000000, 12, Fix, Decimal, 4, "1.0E+7"},
        {0.0001L, 18, Fix, Decimal, 4, "1.0E-4"}, // the bounds themselves are scientific
        {0.00010001L, 18, Fix, Decimal, 4, "0.00010001"},
        {-0.00001L, 18, Fix, Decimal, 4, "-1.0E-5"},
        {100, 18, Fix, Decimal, 4, "100.0"},
        {third, 22, Fix, Decimal, 4, "0.333333333333333333"},
        {3.14159L, -5, Fix, Decimal, 4, "3"},
    });
}

// The conversions write at most 18 significant digits, so values that a
// 10-byte real cannot hold exactly never show their binary noise.
TEST(RealToText, NoDigitsBeyondTheEighteenth)
{
    ExpectResults({
        {1234567.891L, 18, Fix, Decimal, 4, "1234567.891"},
        {1234567.891L, 22, Fix, Decimal, 4, "1234567.891"},
        {0.1L, 22, Fix, Decimal, 4, "0.1"},
        {2.675L, 21, Fix, Decimal, 4, "2.675"},
        {-9999999.1L, 22, Fix, Decimal, 4, "-9999999.1"},
        {0.3L, 22, Scn, Decimal, 4, "3.0E-1"},
    });
}

TEST(RealToText, ScientificTextFillsTheDigits)
{
    // A value with many digits uses the whole planned width, sign included,
    // whatever room its exponent leaves (up to the 18 digits of the
    // conversion).
    for (int digits = 10; digits <= 22; ++digits) {
        // -7e-2000/9 has a four-digit exponent. The text must still be exactly digits characters
        // long.
        for (long double v : {1.0L / 3, -1.0L / 3, 2e100L / 3, -7e-2000L / 9}) {
            const std::string text = Format(v, digits, Scn);
            EXPECT_EQ(text.size(), static_cast<size_t>(digits)) << text;
        }
    }
}

TEST(RealToText, EngineeringAlwaysANumber)
{
    // One to three digits go before the point, and the exponent must be a multiple of 3. Every
    // digit count from 0 to 22 is checked, including the degenerate ones.
    const std::regex number(R"(-?[0-9]{1,3}\.[0-9]+E[+-][0-9]+)");
    for (int digits = 0; digits <= 22; ++digits) {
        for (long double v : {1.2e5L, 1.2e4L, 5e-1L, -7.25e-5L, 999999.9L, 1e-301L}) {
            const std::string text = Format(v, digits, Eng);
            EXPECT_TRUE(std::regex_match(text, number)) << digits << " " << text;
            const size_t e = text.find('E');
            EXPECT_EQ(std::stoi(text.substr(e + 1)) % 3, 0) << text;
        }
    }
}

TEST(RealToText, HexadecimalAndBinary)
{
    // Digits group from the right, so 256 in groups of 8 pads its high group to "00000001". The
    // sign goes in front of the padded groups.
    ExpectResults({
        {2.7L, 18, Scn, Hexadecimal, 4, "2"}, // whole part only
        {-2.7L, 18, Fix, Hexadecimal, 4, "-2"},
        {2147483647, 18, Scn, Hexadecimal, 4, "7FFFFFFF"},
        {-2147483647, 18, Sxg, Hexadecimal, 4, "-7FFFFFFF"}, // base before notation
        {0, 18, Scn, Hexadecimal, 4, "0"},
        {128, 0, Scn, Hexadecimal, 4, "80"},
        {255, 18, Scn, Binary, 7, "0000001 1111111 "},
        {255, 18, Scn, Binary, 8, "11111111 "},
        {256, 18, Scn, Binary, 8, "00000001 00000000 "},
        {-5, 18, Scn, Binary, 16, "-0000000000000101 "},
        {2147483647, 18, Scn, Binary, 32, "01111111111111111111111111111111 "},
        {2147483647, 18, Scn, Binary, 16, "0111111111111111 1111111111111111 "},
        {6, 18, Scn, Binary, 0, "110"}, // no group size: no grouping
    });
}

TEST(RealToText, Sexagesimal)
{
    ExpectResults({
        {0, 18, Sxg, Decimal, 4, "0:0:0"},
        {-1.5L, 18, Sxg, Decimal, 4, "-1:30:0"},
        {1.0L / 3600, 18, Sxg, Decimal, 4, "0:0:1"},
        {59.0L / 3600, 18, Sxg, Decimal, 4, "0:0:59"},
        {7261.0L / 3600, 18, Sxg, Decimal, 4, "2:1:1"},
        {1.0L / 7200, 18, Sxg, Decimal, 4, "0:0:0"}, // half a second: ties to even
        {3.0L / 7200, 18, Sxg, Decimal, 4, "0:0:2"},
        {2147483647.0L / 3600, 18, Sxg, Decimal, 4, "596523:14:7"},
    });
}

TEST(RealToText, SexagesimalNeverLosesASecond)
{
    // Seconds/3600 is rarely exact in binary, so each of these values must round back to its whole
    // second, across about 55 hours.
    for (int64_t seconds = 0; seconds < 200000; seconds += 7) {
        const std::string text = Format(static_cast<long double>(seconds) / 3600, 18, Sxg);
        const std::string expected = std::to_string(seconds / 3600) + ":" +
                                     std::to_string(seconds % 3600 / 60) + ":" +
                                     std::to_string(seconds % 60);
        ASSERT_EQ(text, expected);
    }
}

TEST(RealToText, OutOfRangeFailsWithItsText)
{
    struct Case {
        long double value;
        int notation;
        int base;
        const char *expected;
    };
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Sxg fails once the seconds pass 2147483647: 600000 hours × 3600 = 2160000000. Hexadecimal
    // and Binary fail past 2147483647 or on NaN. The failed text keeps the sign only in the Sxg
    // form.
    const Case cases[] = {
        {2147483648.0L, Scn, Hexadecimal, "0.0"},
        {-2147483648.0L, Scn, Hexadecimal, "0.0"}, // no sign
        {2147483647.5L, Scn, Binary, "0.0"},
        {1e300L, Fix, Binary, "0.0"},
        {nan, Scn, Hexadecimal, "0.0"},
        {1e9L, Sxg, Decimal, "0:0:0"},
        {600000, Sxg, Decimal, "0:0:0"}, // its seconds are out of range
        {-600000, Sxg, Decimal, "-0:0:0"},
        {nan, Sxg, Decimal, "0:0:0"},
    };
    for (const Case &c : cases) {
        bool failed = false;
        EXPECT_EQ(RealToText(c.value, 18, c.notation, c.base, 4, failed), c.expected);
        EXPECT_TRUE(failed) << c.expected;
    }
    // Hexadecimal and Binary failures give code 11, and the decimal (sexagesimal) one gives code
    // 23.
    EXPECT_EQ(FormatFailureCode(Hexadecimal), 11);
    EXPECT_EQ(FormatFailureCode(Binary), 11);
    EXPECT_EQ(FormatFailureCode(Decimal), 23);
}

TEST(RealToText, SexagesimalAfterAnErrorShowsZero)
{
    bool failed = true;
    // With the last argument true, Sxg shows 0:0:0 whatever the value, and it leaves failed false
    // even for a value out of range.
    EXPECT_EQ(RealToText(1.5L, 18, Sxg, Decimal, 4, failed, true), "0:0:0");
    EXPECT_FALSE(failed);
    EXPECT_EQ(RealToText(1e9L, 18, Sxg, Decimal, 4, failed, true), "0:0:0");
    EXPECT_FALSE(failed); // already recorded: nothing new
    // The other forms do not look at the flag.
    EXPECT_EQ(RealToText(1.5L, 18, Fix, Decimal, 4, failed, true), "1.5");
    EXPECT_EQ(RealToText(255, 18, Sxg, Hexadecimal, 4, failed, true), "FF");
}

TEST(RealToText, NotFiniteInDecimal)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(Format(inf, 18, Scn), "Inf");
    EXPECT_EQ(Format(-inf, 18, Eng), "-Inf");
    EXPECT_EQ(Format(inf, 18, Fix), "Inf");
    EXPECT_EQ(Format(std::numeric_limits<long double>::quiet_NaN(), 18, Fix), "Nan");
}

TEST(RealToText, NegativeZeroHasNoSign)
{
    // Minus zero prints with no sign in every form.
    EXPECT_EQ(Format(-0.0L, 18, Scn), "0.0E+0");
    EXPECT_EQ(Format(-0.0L, 18, Fix), "0.0");
    EXPECT_EQ(Format(-0.0L, 18, Sxg), "0:0:0");
    EXPECT_EQ(Format(-0.0L, 18, Scn, Hexadecimal), "0");
}

TEST(BranchTexts, ServeOtherFormatters)
{
    // A "+" in front (an imaginary part) costs one digit, like a "-".
    EXPECT_EQ(ScientificBranchText(1.0L / 3, 12, Scn, true), "3.333333E-1");
    EXPECT_EQ(ScientificBranchText(1.0L / 3, 12, Scn, false), "3.3333333E-1");
    EXPECT_EQ(ScientificBranchText(12345, 18, Eng, false), "12.345E+3");
    EXPECT_EQ(FixedBranchText(2.5L, 18, 4), "2.5");
    EXPECT_EQ(FixedBranchText(1.0L / 3, 12, 4), "0.33333333");
}

} // namespace
