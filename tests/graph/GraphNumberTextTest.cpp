/*
 * Tests how numbers become text: the GraphFloatText spellings (fixed, fixed in a width, scientific
 * in a width, general), and the GraphUtils helpers that clean, label, format and fix the digits of
 * a number. The small wrappers return the string that each helper writes into its out parameter.
 * The expectations pin down the rounding, the exponent spellings and which values switch from
 * fixed to scientific form.
 */
#include "graph/GraphFloatText.h"
#include "graph/GraphUtils.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString clean(const char *text, int mode)
{
    QString s = QString::fromLatin1(text);
    CleanNumberText(s, mode);
    return s;
}

QString label(int digits, int mode, double x)
{
    QString s;
    FloatToLabelText(digits, mode, s, x);
    return s;
}

QString format(int width, int mode, double x)
{
    QString s;
    FormatFloatText(width, mode, s, x);
    return s;
}

QString digitsText(int digits, double x)
{
    QString s;
    FloatToDigitsText(digits, s, x);
    return s;
}

} // namespace

TEST(GraphFloatText, Spellings)
{
    using namespace GraphFloatText;
    EXPECT_EQ(Fixed(2.5, 0), "3"); // halves away from zero
    EXPECT_EQ(Fixed(-2.5, 0), "-3");
    EXPECT_EQ(Fixed(0.15, 1), "0.1"); // 0.1499999... as stored
    // A negative number that rounds to zero is written without its sign.
    EXPECT_EQ(Fixed(-0.00001, 4), "0.0000");
    EXPECT_EQ(Fixed(9.99995, 4), "10.0000");
    EXPECT_EQ(Fixed(0.00005, 4), "0.0001");
    EXPECT_EQ(FixedWidth(1.5, 6, 1), "   1.5");
    // The width counts a sign place, "d.", the decimals and a 6-character exponent, so the
    // decimals are width - 9. For width 23 that gives 14, and for width 11 it gives 2. At width 8
    // one decimal is still kept.
    EXPECT_EQ(ScientificWidth(0.01, 23), " 1.00000000000000E-0002");
    EXPECT_EQ(ScientificWidth(-1.5, 23), "-1.50000000000000E+0000");
    EXPECT_EQ(ScientificWidth(1e10, 8), " 1.0E+0010");
    EXPECT_EQ(ScientificWidth(0, 11), " 0.00E+0000");
    // The general form writes an exponent without a plus sign, padded to the given digit count:
    // 12345 with 4 gives "E0004". It stays fixed down to 0.00001 at 5 digits.
    EXPECT_EQ(General(2000000, 3, 0), "2E6");
    EXPECT_EQ(General(123.456, 4, 0), "123.5");
    EXPECT_EQ(General(1234.5, 3, 0), "1.23E3");
    EXPECT_EQ(General(0.00001, 5, 0), "0.00001");
    EXPECT_EQ(General(0.000001, 5, 0), "1E-6");
    EXPECT_EQ(General(12345, 2, 4), "1.2E0004");
    EXPECT_EQ(General(-0.5, 15, 0), "-0.5");
    EXPECT_EQ(General(999999.6, 6, 0), "1E6");
    EXPECT_EQ(General(0, 5, 0), "0");
}

TEST(GraphUtilsText, CleanNumberText)
{
    // Trailing zeros after the point are removed but one digit is kept, also in the mantissa of an
    // exponent form. Leading blanks are trimmed.
    EXPECT_EQ(clean("2.500", 0), "2.5");
    EXPECT_EQ(clean("2.0", 0), "2.0");
    EXPECT_EQ(clean("  100", 0), "100");
    EXPECT_EQ(clean("1.500E+0003", 0), "1.5E+0003");
    EXPECT_EQ(clean("1.000E+0003", 0), "1.0E+0003");
    // Mode 1 also drops an exponent of "E+0000".
    EXPECT_EQ(clean(" 5.0E+0000", 1), "5.0");
    EXPECT_EQ(clean(" 5.0E+0000", 0), "5.0E+0000");
}

TEST(GraphUtilsText, FloatToLabelText)
{
    // In mode 1 a label keeps at least one decimal and drops trailing zeros, and a large value
    // moves to an exponent form without a plus sign.
    EXPECT_EQ(label(1, 1, 0), "0.0");
    EXPECT_EQ(label(1, 1, 0.5), "0.5");
    EXPECT_EQ(label(1, 1, 2000000), "2.0E6");
    EXPECT_EQ(label(2, 1, -12.345), "-12.35");
    EXPECT_EQ(label(3, 1, 2.5), "2.5");
    EXPECT_EQ(label(0, 1, 7), "7");
    EXPECT_EQ(label(2, 1, 0.0001), "0.0001"); // general form, still fixed
    EXPECT_EQ(label(2, 1, 0.000001), "1.0E-6"); // precision 2 - 6 + 2 held at 1
    EXPECT_EQ(label(2, 0, 12.5), "12.5");     // general form in mode 0
}

TEST(GraphUtilsText, FormatFloatText)
{
    // The fixed form is used while it fits the width of 8, and an exponent form with a plus sign
    // is used beyond that.
    EXPECT_EQ(format(8, 1, 0.5), "0.5");
    EXPECT_EQ(format(8, 1, 100), "100.0");
    EXPECT_EQ(format(8, 1, -5), "-5.0");
    EXPECT_EQ(format(8, 1, 1000), "1000.0");
    EXPECT_EQ(format(8, 1, 0.1234567), "0.123457");
    EXPECT_EQ(format(8, 1, 1e10), "1.0E+10");
    EXPECT_EQ(format(8, 1, 1.25e12), "1.25E+12");
    EXPECT_EQ(format(8, 1, -1.25e12), "-1.3E+12"); // the sign takes a digit
    EXPECT_EQ(format(8, 1, 1e-7), "1.0E-7");
    EXPECT_EQ(format(8, 1, 0), "0.0");       // scientific branch, E+0000 removed
    EXPECT_EQ(format(8, 0, 5), "5.0E+0");    // mode 0 keeps the exponent
    EXPECT_EQ(format(12, 1, 123456.789), "123456.789");
}

TEST(GraphUtilsText, FloatToDigitsText)
{
    // The given number of decimals is always written, zeros included. 12345 goes into an exponent
    // form with four digits, while 1234.5 stays fixed.
    EXPECT_EQ(digitsText(2, 3.14159), "3.14");
    EXPECT_EQ(digitsText(2, 0.05), "0.05");
    EXPECT_EQ(digitsText(2, 1234.5), "1234.50");
    EXPECT_EQ(digitsText(2, 12345), "1.23E0004");
    EXPECT_EQ(digitsText(2, 0), "0.00");
    EXPECT_EQ(digitsText(3, -2), "-2.000");
    EXPECT_EQ(digitsText(2, 15), "15.00");
    EXPECT_EQ(digitsText(0, 5), "5");
}
