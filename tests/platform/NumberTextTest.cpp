/*
 * Checks that NumberText writes and reads numbers with a point whatever the locale, running every
 * test under a locale whose decimal separator is a comma. The readers return an empty optional for
 * malformed text, or the fallback given as a second argument. The StrTo readers throw
 * EConvertError instead, with the text quoted in the message. Doubles and long doubles each keep
 * their own range and must read back exactly what was written.
 */
#include "platform/NumberText.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class NumberTextTest : public ::testing::Test
{
protected:
    // Held for the whole test, so that the default QLocale uses a comma while NumberText is
    // called.
    DecimalCommaLocale locale;
};

TEST_F(NumberTextTest, WritesShortestRoundTripWithPointUnderDecimalCommaLocale)
{
    // Makes sure of the premise: without a comma locale the point-only checks below would prove
    // nothing.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(NumberText::realToText(25.4), QStringLiteral("25.4"));
    EXPECT_EQ(NumberText::realToText(-0.1), QStringLiteral("-0.1"));
    EXPECT_EQ(NumberText::realToText(1e30), QStringLiteral("1e+30"));
    EXPECT_EQ(NumberText::realToText(0), QStringLiteral("0"));
    // Infinity is written as 0, which the readers accept, and not as "inf", which they refuse.
    EXPECT_EQ(NumberText::realToText(std::numeric_limits<double>::infinity()), QStringLiteral("0"));
    // EXPECT_EQ on doubles compares exactly, so each value, including the smallest subnormal and
    // the largest finite double, must come back bit for bit.
    for (double v : {0.1, 1.0 / 3.0, 123456789.125, 5e-324, 1.7976931348623157e308, -2.5e-7})
        EXPECT_EQ(NumberText::textToReal(NumberText::realToText(v)), v) << v;
}

TEST_F(NumberTextTest, ReadsPointOnlyAndRejectsMalformedText)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };
    // Blanks around the number, a leading sign, a point with digits on one side only and a capital
    // E are read. A comma, blank or empty text, a second point, an exponent without digits, inf
    // and nan, 1e999 overflowing a double, doubled signs and hex all give no value.
    const Case cases[] = {
        {"25.4", 25.4},   {"  -1.5e3 ", -1500.0}, {"+.5", 0.5},    {"7.", 7.0},
        {"1E2", 100.0},   {"25,4", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"1e", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt}, {"1e999", std::nullopt},
        {"--1", std::nullopt},   {"+-1", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::textToReal(QString::fromLatin1(c.text)), c.value) << c.text;
    // An unreadable text gives back the second argument.
    EXPECT_EQ(NumberText::textToReal(u"x", 9.5), 9.5);
}

TEST_F(NumberTextTest, ExtendedRealsKeepTheirOwnRangeAndDigits)
{
    // Values a double cannot hold must neither be refused nor rounded.
    const long double smallest = std::numeric_limits<long double>::denorm_min();
    // Values out of a double's range, such as 1e4000, and the smallest long double must read back
    // exactly.
    for (long double v : {0.1L, 1e4000L, -3.6e-4900L, -3.6e-4940L, smallest, 1.0L / 3})
        EXPECT_EQ(NumberText::textToExtended(NumberText::extendedToText(v)), v)
            << NumberText::extendedToText(v).toStdString();
    EXPECT_EQ(NumberText::extendedToText(0.1L), QStringLiteral("0.1"));
    EXPECT_EQ(NumberText::extendedToText(-std::numeric_limits<long double>::infinity()), QStringLiteral("0"));
    // The text that textToExtended reads is refused by textToReal, since it overflows a double.
    EXPECT_EQ(NumberText::textToReal(u"1e4000"), std::nullopt);
    // Below the smallest subnormal a text rounds to 0, as any reading would.
    EXPECT_EQ(NumberText::textToExtended(u"1e-5000"), 0.0L);
    // Overflow past the long double range is refused, as are the malformed forms that the double
    // reader refuses.
    for (const char *bad : {"1e5000", "25,4", "inf", "--1", "0x10", " "})
        EXPECT_EQ(NumberText::textToExtended(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST_F(NumberTextTest, ReadsIntegersLikeTheClassLibrary)
{
    struct Case
    {
        const char *text;
        std::optional<int32_t> value;
    };
    // Both $ and 0x mark hex, and a sign may precede $. Hex is taken as 32 bits, so $FFFFFFFF
    // gives -1, but a ninth digit is refused. Decimal text outside the int32 range is refused. A
    // prefix without digits, a fraction, trailing letters and an inner blank give no value.
    const Case cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"$FF", 255},
        {"0x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::textToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    // The fallback is returned for text that cannot be read.
    EXPECT_EQ(NumberText::textToInt(u"bad", 42), 42);
}

TEST_F(NumberTextTest, StrictReadersThrowTheConversionError)
{
    // On readable text the strict readers return the value, with hex allowed as in textToInt.
    EXPECT_EQ(NumberText::StrToFloat(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(NumberText::StrToInt(QStringLiteral("$10")), 16);
    // The call must throw. If it returns, ADD_FAILURE records that. The message quotes the text as
    // given.
    try {
        NumberText::StrToFloat(QStringLiteral("2,5"));
        ADD_FAILURE() << "no exception";
    } catch (const NumberText::EConvertError &e) {
        EXPECT_STREQ(e.what(), "'2,5' is not a valid floating point value");
    }
    try {
        NumberText::StrToInt(QStringLiteral("x1"));
        ADD_FAILURE() << "no exception";
    } catch (const NumberText::EConvertError &e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

} // namespace
