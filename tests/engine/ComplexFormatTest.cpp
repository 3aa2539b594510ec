/*
 * Checks the text ComplexToText makes for complex values under each notation, display form and
 * number base. The fixture starts from the engine's reset state with a recording host and then
 * selects fixed notation. Expect builds each case's value in the given form with MakeComplex and
 * compares the text produced for the case's digit count. Tests change EngineState settings before
 * calling Expect, so the setting in force at each call decides the output.
 */
#include "engine/CompMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/NlxFormat.h"

namespace {

// One case: the two parts given to MakeComplex (real and imaginary, or modulus and argument,
// depending on the form passed to Expect), the digit count handed to ComplexToText, and the exact
// text expected.
struct FormatCase {
    long double X;
    long double Y;
    int Digits;
    const char *Expected;
};

class ComplexFormat : public EngineTest {
protected:
    // The base SetUp runs first because it resets the engine state, which would otherwise
    // overwrite the Notation chosen here.
    void SetUp() override
    {
        EngineTest::SetUp();
        EngineState.CalcSettings.Notation = NlxFormat::Fix;
    }

    // valueForm is the form the value is built in, not the display setting; the failure message
    // prints the parts as double, which is enough to identify a case.
    void Expect(TComplexNotation valueForm, const std::vector<FormatCase> &cases)
    {
        for (const FormatCase &c : cases)
            EXPECT_EQ(ComplexToText(MakeComplex(valueForm, c.X, c.Y), c.Digits), c.Expected)
                << "(" << static_cast<double>(c.X) << ", " << static_cast<double>(c.Y) << ") with "
                << c.Digits << " digits";
    }
};

TEST_F(ComplexFormat, RectangularFixed)
{
    Expect(cnRectangular,
           {
               {1, 2, 18, "1.0+2.0i"},
               {1, -2, 18, "1.0-2.0i"},
               {0, 0, 18, "0.0+0.0i"},
               {-1.5L, -2.25L, 18, "-1.5-2.25i"},
               {0.5L, -0.0L, 18, "0.5+0.0i"}, // a negative zero has no sign
               // The room kept for sign, point and leading digit differs by
               // part: 2 for an unsigned part below 1, 4 for a "-" part above 1.
               {1.0L / 3, -1.0L / 3, 18, "0.3333333333333333-0.333333333333333i"},
               {-10.0L / 3, 10.0L / 3, 18, "-3.33333333333333+3.333333333333333i"},
               {10.0L / 3, -10.0L / 3, 18, "3.333333333333333-3.33333333333333i"},
               {1.0L / 3, 2.0L / 3, 10, "0.33333333+0.6666667i"},
               {1.0L / 3, 2.0L / 3, 6, "0.3333+0.667i"},
               // The fixed range is 0.000001 to 1000000000, both excluded.
               {999999999.5L, 0, 18, "999999999.5+0.0i"},
               {1E9L, 0, 18, "1.0E+9+0.0i"},
               {0.0000025L, 0.0000015L, 18, "0.0000025+0.0000015i"},
               {0.000001L, -0.000001L, 18, "1.0E-6-1.0E-6i"},
               // Scientific parts spend the room won on digits; a signed
               // part keeps one position for its sign.
               {1.0L / 3 * 1E-7L, 1.0L / 3 * 1E-7L, 18, "3.3333333333333E-8+3.333333333333E-8i"},
               {-1.0L / 3 * 1E-7L, 1E12L, 18, "-3.333333333333E-8+1.0E+12i"},
               {LargestReal, 0, 18, "1.1897314954E+4932+0.0i"},
           });
}

TEST_F(ComplexFormat, ScientificAndEngineeringNotations)
{
    // Each part gets its own mantissa and exponent, so zero prints as 0.0E+0 on both sides.
    EngineState.CalcSettings.Notation = NlxFormat::Scn;
    Expect(cnRectangular,
           {
               {1234.5L, -0.5L, 18, "1.2345E+3-5.0E-1i"},
               {0, 0, 18, "0.0E+0+0.0E+0i"},
               {1.0L / 3, 1, 12, "3.3333333E-1+1.0E+0i"},
           });
    EngineState.CalcSettings.Notation = NlxFormat::Eng;
    // Exponents come in multiples of three: 12345 shows as 12.345E+3 and 0.00012345 as 123.45E-6.
    Expect(cnRectangular, {{12345, 0.00012345L, 18, "12.345E+3+123.45E-6i"}});
    // Sexagesimal has no complex form: the parts are scientific.
    EngineState.CalcSettings.Notation = NlxFormat::Sxg;
    Expect(cnRectangular, {{1.5L, 0, 18, "1.5E+0+0.0E+0i"}});
}

TEST_F(ComplexFormat, Polar)
{
    // With the display set to polar, polar values print their parts unchanged as
    // modulus*exp(argument i), including a negative modulus as given.
    EngineState.ComplexNotationSetting = cnPolar;
    Expect(cnPolar,
           {
               {2, -1, 18, "2.0*exp(-1.0i)"},
               {-2, 1, 18, "-2.0*exp(1.0i)"},
               {0, 0, 18, "0.0*exp(0.0i)"},
               {2, 0.5L, 10, "2.0*exp(0.5i)"},
           });
    // Rectangular values are converted: modulus and argument in radians.
    Expect(cnRectangular,
           {
               {0, 2, 18, "2.0*exp(1.570796326794897i)"},
               {0, -2, 18, "2.0*exp(-1.5707963267949i)"},
               {-1, 0, 18, "1.0*exp(3.141592653589793i)"},
               {3, 4, 18, "5.0*exp(0.927295218001612i)"},
               {3, 4, 8, "5.0*exp(0.9273i)"},
           });
}

// The display setting is left at its start value; polar values on an axis come out with exact zero
// parts, such as 2 at pi/2 giving 0.0+2.0i.
TEST_F(ComplexFormat, RectangularSettingConvertsPolarValuesExactlyOnTheAxes)
{
    Expect(cnPolar,
           {
               {2, std::numbers::pi_v<long double> / 2, 18, "0.0+2.0i"},
               {2, -std::numbers::pi_v<long double>, 18, "-2.0+0.0i"},
           });
}

TEST_F(ComplexFormat, AlwaysDecimalWhateverTheBase)
{
    // SetBase also switches the digit set, yet the expected text stays decimal; the final check
    // asserts that no error was flagged along the way.
    for (int base : {NlxFormat::Hexadecimal, NlxFormat::Binary}) {
        SetBase(base);
        Expect(cnRectangular,
               {
                   {255, -1, 18, "255.0-1.0i"},
                   {0.5L, 2.5L, 18, "0.5+2.5i"},
               });
    }
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
}

} // namespace
