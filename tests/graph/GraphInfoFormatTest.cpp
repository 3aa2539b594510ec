// Tests of the bubbles' value formatter: the format subset users may type, and everything else falling back.
#include "graph/GraphInfoFormat.h"

#include <gtest/gtest.h>

TEST(GraphInfoFormat, FormatsOfTheHelpText)
{
    struct Case
    {
        const char *Format;
        double Value;
        const char *Text;
    };
    // Texts are exact: the spellings round the exact decimal value.
    const Case cases[] = {
        {"%8.3f", 3.14159, "   3.142"},
        {"%-10.2e", 1234.5, "1.2E+003  "},
        {"%e", 0.5, "5.00000000000000E-001"},
        {"%.3E", -2.5e-12, "-2.50E-012"},
        {"%n", 1234567.891, "1,234,567.89"},
        {"%.0n", -999999.5, "-1,000,000"},
        {"%f", 2.125, "2.13"}, // half away from zero
        {"%g", 0.1, "0.1"},
        {"%.3g", 123456, "1.23E5"},
        {"%%", 7, "%"},
        {"x = %.1f%%", 12.25, "x = 12.3%"},
        {"abc", 1, "abc"},
        // Bad formats: the general format with the bubble's digits.
        {"%*d", 1.5, "1.5"},
        {"%s", 2.0 / 3, "0.6666667"},
        {"%d", 10, "10"},
        {"%f %f", 1, "1"},
        {"%", 1, "1"},
        {"%5.", 1, "1"},
        {"", 1e20, "1E20"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatInfoValue(QString::fromLatin1(c.Format), c.Value, 7), QString::fromLatin1(c.Text)) << c.Format;
}

TEST(GraphInfoFormat, GeneralDigitsAreClamped)
{
    EXPECT_EQ(FormatInfoValue(QString(), 1.0 / 3, 40), "0.333333333333333315");
    EXPECT_EQ(FormatInfoValue(QString(), 1.0 / 3, 0), "0.3");
    EXPECT_EQ(FormatInfoValue(QStringLiteral("%99999f"), 1, 3), "1");
}
