/*
 * Tests the unit converter window by typing into one unit's edit and reading the converted values
 * from the others. The fixture resets the engine state around each test, because the converter's
 * output depends on EngineState's settings. It builds a fresh window with a given digit count and
 * finds a unit's edit by scanning the visible unit labels with tags 1 to 20. Values are read back
 * as long double through Validates::ReadReal. The tests cover unit definitions, number formatting,
 * where long texts are drawn, temperature limits, negative amounts, switching categories and
 * showing the window modally.
 */
#include "calculator/Conv.h"
#include "calculator/ConvUnits.h"

#include "DrawnText.h"

#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Converter : ::testing::Test
{
    // Replaced by each call to open, which destroys the previous window.
    std::unique_ptr<TfmConv> fm;

    void SetUp() override
    {
        // Resetting before open keeps settings changed by an earlier test from reaching this
        // window.
        ResetEngineState();
        open(12);
    }
    void TearDown() override { ResetEngineState(); }

    // The wait for activation lets the key clicks that follow reach the focused edit.
    void open(int digits)
    {
        fm = std::make_unique<TfmConv>(nullptr, digits);
        fm->show();
        fm->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fm.get()));
    }

    // Only visible labels are matched. On failure the test is marked failed and tag 1 is returned
    // so that it can go on.
    int tagOf(const QString &unit) const
    {
        for (int k = 1; k <= 20; ++k)
            if (fm->UnitLabel(k)->isVisible() && fm->UnitLabel(k)->text() == unit)
                return k;
        ADD_FAILURE() << "no unit " << unit.toStdString();
        return 1;
    }
    // Unit names are taken as UTF-8 because some of them, such as "A°" and "µM", are not ASCII.
    QLineEdit *edit(const char *unit) { return fm->Edit(tagOf(QString::fromUtf8(unit))); }

    void choose(int category) { fm->CategoryAction(category)->trigger(); }

    // Keys are sent one at a time after clearing, so the window converts on each keystroke, as it
    // would for a user.
    void type(const char *unit, const char *text)
    {
        QLineEdit *e = edit(unit);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }

    // An unreadable text is reported together with what the edit holds, and 0 is returned so that
    // the test continues.
    long double valueIn(const char *unit)
    {
        const auto v = Validates::ReadReal(edit(unit)->text());
        EXPECT_TRUE(v) << unit << ": '" << edit(unit)->text().toStdString() << "'";
        return v ? *v : 0;
    }
};

// The expected text comes from the engine's own RealToText, always in decimal base; the failed
// flag is not checked.
QString formatted(long double v, int digits, int notation)
{
    bool failed = false;
    return Text::fromAnsi(RealToText(v, digits, notation, NlxFormat::Decimal, 0, failed));
}

struct ConversionCase
{
    int category;
    const char *from;
    const char *to;
    // The comparison is by ratio, so the expected value needs no particular scale.
    long double expected; // what one unit `from` is in units `to`, by definition
};

} // namespace

TEST_F(Converter, OneUnitConvertsToItsDefinitionInEveryCategory)
{
    using namespace ConvUnits;
    open(22); // the widest result line, so the definitions show to 13 digits
    const ConversionCase cases[] = {
        {Length, "Meter", "CM", 100},
        {Length, "Meter", "A°", 1e10L},
        {Length, "Mile", "Foot", 5280},
        {Length, "Nautical Mile", "Meter", 1852},
        {Length, "League", "Mile", 3},
        {Length, "Furlong", "Chain", 10},
        {Length, "Mil", "Inch", 0.001L},
        {Length, "Astron.unit", "KM", 149597870.7L},
        {Length, "Parsec", "Light year", 3.261563777167433562L},
        {Length, "Fermi", "µM", 1e-9L},
        {Volume, "Barrel", "Gallon", 31.5L},
        {Volume, "Barrel (oil)", "Gallon", 42},
        {Volume, "Galon (GB)", "Liter", 4.54609L},
        {Volume, "Gallon", "Inch³", 231},
        {Volume, "Ounce (oz.)", "Milliliter", 29.5735295625L},
        {Volume, "Pint (GB)", "Ounce (GB)", 20},
        {Volume, "Quart", "Pint", 2},
        {Volume, "Yard³", "Foot³", 27},
        {Volume, "Meter³", "Hectoliter", 10},
        {Area, "Arce", "Foot²", 43560},
        {Area, "Mile", "Arce", 640},
        {Area, "Township", "Mile", 36},
        {Area, "Rood", "Rod²", 40},
        {Area, "Hectare", "Are", 100},
        {Area, "Chain²", "Yard²", 484},
        {Area, "Micrometer²", "Nonometer²", 1e6L},
        {Time, "Year", "Day", 365},
        {Time, "Leap year", "Day", 366},
        {Time, "Month", "Hour", 730},
        {Time, "Century", "Year", 100},
        {Time, "Miiiennium", "Decade", 100},
        {Time, "Fornight", "Hour", 336},
        {Time, "Week", "Minute", 10080},
        {Time, "Second", "Attosecond", 1e18L},
        {Mass, "Dyne", "Gram", 1 / 980.665L},
        {Mass, "Poundal", "Pound", 1 / 32.17404856L},
        {Mass, "Quarter", "Pound", 25},
        {Mass, "Quarter (GB)", "Pound", 28},
        {Mass, "Ton", "Pound", 2000},
        {Mass, "Ton (long)", "Pound", 2240},
        {Mass, "Troy Pound", "Troy ounce", 12},
        {Mass, "Kilogram", "Gram", 1000},
        {Mass, "Carat", "Gram", 0.2L},
        {Mass, "Slug", "Kilogram", 14.59390293720636L},
        {Mass, "Pennyweight", "Grain", 24},
        {Mass, "Dalton", "Microgram", 1.66053906660e-18L},
        {Force, "Kilogram force", "Newton", 9.80665L},
        {Force, "Pound force", "Poundal", 9.80665L / 0.3048L},
        {Force, "Kip force", "Pound force", 1000},
        {Force, "Joule/CM", "Newton", 100},
        {Force, "Dyne", "Millinewton", 0.01L},
        {Force, "Pound force", "Ounce force", 16},
        {Acceleration, "g", "m/sec²", 9.80665L},
        {Acceleration, "gal", "cm/sec²", 1},
        {Acceleration, "Mile/sec²", "Foot/sec²", 5280},
        {Acceleration, "km/sec²", "Yard/sec²", 1000 / 0.9144L},
        {Energy, "Calorie", "Joul(newton*m)", 4.1868L},
        {Energy, "Calorie(chem.)", "Joul(newton*m)", 4.184L},
        {Energy, "Term", "Joul(newton*m)", 105505585.262L},
        {Energy, "Ton", "Kilowatt*hour", 4.184e9L / 3.6e6L},
        {Energy, "Horsepower*hour", "Foot*pound", 1980000},
        {Energy, "Electron volt", "Dyne*cm (erg)", 1.602176634e-12L},
        {Energy, "Foot*pound", "Inch*pound", 12},
        {Energy, "Inch*pound", "Inch*ouns", 16},
        {Energy, "Poundal*foot", "Foot*pound", 0.3048L / 9.80665L},
        {Energy, "Gram force*cm", "Joul(newton*m)", 9.80665e-5L},
    };
    // Each case picks its category and then types "1" into the source unit, which makes the target
    // edit show the definition directly.
    for (const ConversionCase &c : cases) {
        choose(c.category);
        type(c.from, "1");
        // The ratio compares relative error. For Meter to CM, 100/100 gives 1, within 1e-12
        // however large or small the values are.
        const long double got = valueIn(c.to);
        EXPECT_NEAR(double(got / c.expected), 1.0, 1e-12) << c.from << " -> " << c.to;
    }
}

TEST_F(Converter, ResultsKeepTheNotationAndDigitsButAlwaysDecimal)
{
    // The main window in hexadecimal with sexagesimal notation: the edits
    // would refuse "64" or "0:1:40"; the converter writes decimals.
    EngineState.CalcSettings.NumberBase = NlxFormat::Hexadecimal;
    EngineState.CalcSettings.Notation = NlxFormat::Sxg;
    type("Meter", "1");
    // Under sexagesimal notation the converter writes scientific notation, still with 12 digits.
    EXPECT_EQ(edit("CM")->text(), formatted(100, 12, NlxFormat::Scn));
    EXPECT_EQ(edit("A°")->text(), formatted(1e10L, 12, NlxFormat::Scn));

    EngineState.CalcSettings.Notation = NlxFormat::Fix;
    // The window is built again with 8 digits, and the expected results follow the fixed notation
    // set just above.
    open(8);
    type("Inch", "3");
    // Three inches are 0.0762 m, which divided by 1609.344 m per mile gives about 4.73e-5 miles.
    EXPECT_EQ(edit("Mile")->text(), formatted(3 * 0.0254L / 1609.344L, 8, NlxFormat::Fix));
    EXPECT_EQ(edit("Yard")->text(), formatted(3 / 36.0L, 8, NlxFormat::Fix));
}

TEST_F(Converter, LongValuesShowFromTheirFirstDigit)
{
    EngineState.CalcSettings.Notation = NlxFormat::Fix;
    open(14);
    type("Meter", "1");
    for (const char *unit : {"Mil", "A°", "Fermi", "Inch"}) {
        QLineEdit *e = edit(unit);
        // Renders the edit and records its texts, so the test sees where the text actually starts
        // rather than what the edit holds.
        const QList<TDrawnText> drawn = DrawnTexts(*e);
        ASSERT_EQ(drawn.size(), 1) << unit;
        EXPECT_EQ(drawn[0].Text, e->text()) << unit;
        // The text begins inside the edit, its first digit in view.
        EXPECT_GE(drawn[0].At.x(), e->contentsRect().left()) << unit << " " << e->text().toStdString();
    }
    // 1 m divided by 0.0000254 m per mil gives 39370.07874015748 with 14 digits in fixed notation.
    EXPECT_EQ(edit("Mil")->text(), QStringLiteral("39370.07874015748"));
    // The edit typed in keeps the caret where the user left it.
    EXPECT_EQ(edit("Meter")->cursorPosition(), 1);
}

TEST_F(Converter, TemperaturesStopAtAbsoluteZero)
{
    choose(ConvUnits::Temperature);
    // 100 °C gives 212 °F, 373.15 K, 671.67 °R and 80 °Ré, each checked to within 1e-9.
    type("Celsium", "100");
    EXPECT_NEAR(double(valueIn("Farhenheit")), 212, 1e-9);
    EXPECT_NEAR(double(valueIn("Kelvin")), 373.15, 1e-9);
    EXPECT_NEAR(double(valueIn("Rankine")), 671.67, 1e-9);
    EXPECT_NEAR(double(valueIn("Réaumur")), 80, 1e-9);

    // Every key converts while the value is in range: -3 and -30 do, -300
    // does not, and leaves none of the answers for -30 on screen.
    type("Celsium", "-30");
    EXPECT_NEAR(double(valueIn("Kelvin")), 243.15, 1e-9);
    // Typing a 0 makes the value -300, which lies below -273.15 °C: the edit is coloured as out of
    // range and every other edit is emptied.
    QTest::keyClick(edit("Celsium"), Qt::Key_0);
    EXPECT_EQ(edit("Celsium")->palette().color(QPalette::Base), Validates::OutOfRangeColor());
    for (const char *other : {"Farhenheit", "Kelvin", "Rankine", "Réaumur"})
        EXPECT_EQ(edit(other)->text(), QString()) << other;
    // Back in range with Backspace, it converts again.
    QTest::keyClick(edit("Celsium"), Qt::Key_Backspace);
    EXPECT_NEAR(double(valueIn("Farhenheit")), -22, 1e-9);

    // Absolute zero itself is in range, and Kelvin reads exactly 0.
    type("Celsium", "-273.15");
    EXPECT_NE(edit("Celsium")->palette().color(QPalette::Base), Validates::OutOfRangeColor());
    EXPECT_EQ(valueIn("Kelvin"), 0);
    EXPECT_NEAR(double(valueIn("Farhenheit")), -459.67, 1e-9);

    // -1 °R lies below absolute zero, so the Kelvin edit is left empty.
    type("Rankine", "-1");
    EXPECT_EQ(edit("Kelvin")->text(), QString());
    type("Réaumur", "-1");
    // Réaumur times 5/4 gives Celsius, so -1 °Ré is -1.25 °C.
    EXPECT_NEAR(double(valueIn("Celsium")), -1.25, 1e-12);
    type("Kelvin", "10");
    // Kelvin times 9/5 gives Rankine, so 10 K is 18 °R, and the next step checks the reverse
    // direction.
    EXPECT_NEAR(double(valueIn("Rankine")), 18, 1e-12);
    type("Rankine", "18");
    EXPECT_NEAR(double(valueIn("Kelvin")), 10, 1e-12);
    type("Farhenheit", "32");
    EXPECT_EQ(valueIn("Celsium"), 0);
}

TEST_F(Converter, NegativeLengthsConvertOtherNegativeAmountsDoNot)
{
    // In the length category a negative value converts: -2 m gives -200 cm.
    type("Meter", "-2");
    EXPECT_NEAR(double(valueIn("CM")), -200, 1e-9);
    choose(ConvUnits::Mass);
    // A negative mass leaves the other edits empty, while zero still converts to exactly 0.
    type("Kilogram", "-2");
    EXPECT_EQ(edit("Gram")->text(), QString());
    type("Kilogram", "0");
    EXPECT_EQ(valueIn("Gram"), 0);
}

TEST_F(Converter, CategoriesShowTheirUnitsAndEmptyTheEdits)
{
    EXPECT_TRUE(fm->CategoryAction(ConvUnits::Length)->isChecked());
    type("Meter", "1");
    // Each row gives the number of edits the category shows, the label of tag 1, and the caption
    // with its underlined shortcut letter.
    const struct { int category; int units; const char *first; const char *caption; } cases[] = {
        {ConvUnits::Time, 18, "Attosecond", "T<u>i</u>me: "},
        {ConvUnits::Force, 12, "Dyne", "<u>F</u>orce: "},
        {ConvUnits::Acceleration, 9, "cm/sec²", "A<u>c</u>celeration: "},
        {ConvUnits::Energy, 14, "Calorie", "<u>E</u>nergy: "},
        {ConvUnits::Temperature, 5, "Celsium", "<u>T</u>emperature: "},
        {ConvUnits::Length, 20, "A°", "<u>L</u>ength: "},
    };
    for (const auto &c : cases) {
        choose(c.category);
        EXPECT_TRUE(fm->CategoryAction(c.category)->isChecked());
        EXPECT_EQ(fm->findChild<QLabel *>(QStringLiteral("lbUnit"))->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(fm->UnitLabel(1)->text(), QString::fromUtf8(c.first));
        // Edits with tags above the category's count are hidden, and all of them are emptied by
        // the switch.
        for (int k = 1; k <= 20; ++k) {
            EXPECT_EQ(fm->Edit(k)->isVisible(), k <= c.units) << c.first << " " << k;
            EXPECT_EQ(fm->Edit(k)->text(), QString());
        }
    }
    // The focused edit's unit is named in lbTo, for the new category too.
    fm->Edit(13)->setFocus();
    EXPECT_EQ(fm->findChild<QLabel *>(QStringLiteral("lbTo"))->text(), QStringLiteral("Meter to ..."));
    choose(ConvUnits::Mass);
    // Tag 13 stays focused across the switch, and in the mass category it belongs to "Quarter", so
    // lbTo names that unit.
    EXPECT_EQ(fm->findChild<QLabel *>(QStringLiteral("lbTo"))->text(), QStringLiteral("Quarter to ..."));
}

TEST(ConverterWindow, IsShownModallyAndFreedEachTime)
{
    ResetEngineState();
    RunModalScript script;
    QString seen;
    // edS13 is the meter edit in the starting category, and typing into it must fill edS4; Cancel
    // then closes the dialog.
    script.then([&](QDialog &d) {
        seen = d.windowTitle();
        auto *meter = d.findChild<QLineEdit *>(QStringLiteral("edS13"));
        QTest::keyClicks(meter, QStringLiteral("1"));
        EXPECT_FALSE(d.findChild<QLineEdit *>(QStringLiteral("edS4"))->text().isEmpty());
        return int(mrCancel);
    });
    QWidget parent;
    TfmConv::ShowConverter(&parent, 12);
    EXPECT_EQ(seen, QStringLiteral("Units Convertor"));
    EXPECT_EQ(script.shown(), QStringList{QStringLiteral("fmConv")});
    // No TfmConv is left under the parent after ShowConverter returns, so the window is freed when
    // it closes.
    EXPECT_TRUE(parent.findChildren<TfmConv *>().isEmpty());
}
