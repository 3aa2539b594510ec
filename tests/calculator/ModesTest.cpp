/*
 * Tests for the calculator window's mode controls: notation, number base, binary bit groups,
 * complex mode, angle unit, and the digits and precision spinners. Each test first silences
 * message boxes with MessageDlgScript and shows the window with StartShown. It then drives widgets
 * looked up by object name and checks both the widgets and EngineState, the shared settings the
 * engine reads. The complex-mode test also scripts the modal notice dialog with RunModalScript.
 */
#include "CalcWindowFixture.h"

#include "calculator/CompMess.h"
#include "platform/UpDown.h"
#include "engine/NlxFormat.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

TEST_F(CalcWindowTest, NotationSetsTheDigitRangeAndReformats)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1/7"));
    auto *digits = Find<TUpDown>("udDigits");
    // Fix allows 3 digits: step down to it.
    Group("rgNotation")->setItemIndex(1);
    EXPECT_EQ(digits->Min(), 3);
    EXPECT_EQ(digits->Max(), 20);
    // Position 8 steps up to 9 and back down to 8. Switching to notation 2 then gives 11 digits,
    // which equals that notation's minimum, so the count is raised to the new floor.
    digits->setPosition(8);
    digits->StepUp();
    EXPECT_EQ(Calc->ResultDigits(), 9);
    digits->StepDown();
    Group("rgNotation")->setItemIndex(2);
    EXPECT_EQ(Calc->ResultDigits(), 11);
    EXPECT_EQ(Calc->MinimumDigits(), 11);
    EXPECT_EQ(EngineState.CalcSettings.Notation, 2);
    bool failed = false;
    // The expected text comes from the engine's own RealToText with the same value, 11 digits and
    // notation 2, so the check follows the formatter rather than a fixed literal.
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(RealToText(1.0L / 7, 11, 2, 0, 32, failed)));
    // Returning to notation 0 keeps the raised count of 11 rather than restoring 8.
    Group("rgNotation")->setItemIndex(0);
    EXPECT_EQ(Calc->ResultDigits(), 11);
}

TEST_F(CalcWindowTest, ChoosingHexReRunsTheInputInTheOldBaseAndWritesATapeLine)
{
    MessageDlgScript boxes;
    StartShown();
    // In decimal this evaluates to 15. Switching base re-evaluates the typed input in the old base
    // and shows F.
    Enter(QStringLiteral("10+5"));
    Group("frgBase")->setItemIndex(1);
    EXPECT_EQ(EngineState.CalcSettings.NumberBase, 1);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("F"));
    EXPECT_EQ(TapeLines().first(), QStringLiteral("10+5 = F; Base=16"));
    // Switching to hex enables the letter digits in the engine's DigitSet.
    EXPECT_TRUE(EngineState.CalcSettings.DigitSet[static_cast<unsigned char>('A')]);
    // In hexadecimal, 10 is sixteen.
    Enter(QStringLiteral("10"));
    EXPECT_EQ(EngineState.LastResult, 16.0L);
}

TEST_F(CalcWindowTest, BinaryDigitGroupsStepThroughSevenEightSixteenAndThirtyTwo)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("5"));
    Group("frgBase")->setItemIndex(2);
    auto *digits = Find<TUpDown>("udDigits");
    EXPECT_EQ(Find<QLabel>("lbDigits")->text(), QStringLiteral("Bits"));
    // In binary the spinner counts bits and starts at 32.
    EXPECT_EQ(digits->Position(), 32);
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        digits->StepDown();
        seen << Calc->BinaryGroupSize();
    }
    // Stepping down goes 16, 8, 7 and then stays at 7, so 7 is the lowest group size.
    EXPECT_EQ(seen, (QList<int>{16, 8, 7, 7}));
    digits->StepUp();
    EXPECT_EQ(Calc->BinaryGroupSize(), 8);
    digits->StepUp();
    EXPECT_EQ(Calc->BinaryGroupSize(), 16);
    // The value 5 is shown as one 16-bit group followed by a blank.
    EXPECT_EQ(Edit2()->text(), QStringLiteral("0000000000000101 "));
    // Changing the bit group leaves the decimal digit count at 12.
    EXPECT_EQ(Calc->ResultDigits(), 12);
}

TEST_F(CalcWindowTest, ComplexModeFromHexAndDegreesAndBack)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1"));
    Group("frgBase")->setItemIndex(1);
    // The angle group is at index 1 here; the test later checks that this index comes back after
    // leaving complex mode.
    ASSERT_EQ(Group("frgAngle")->ItemIndex(), 1);
    // The tape size is recorded so the test can show that entering complex mode writes no tape
    // line.
    const int tapeLines = TapeLines().size();
    RunModalScript modal;
    // The scripted dialog unchecks chShow and accepts, which is why ShowComplexMessage reads false
    // afterwards.
    modal.then([](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(QStringLiteral("chShow"))->setChecked(false);
        dialog.accept();
        return dialog.result();
    });
    Group("rgReal")->setItemIndex(1);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("fmCompMess")});
    EXPECT_FALSE(Calc->ShowComplexMessage());
    EXPECT_TRUE(Calc->ComplexMode());
    // In complex mode, base and angle each collapse to a single choice, and the engine is set to
    // base 0 and angle 0.
    EXPECT_EQ(Group("frgBase")->Items(), QStringList{QStringLiteral("dec")});
    EXPECT_EQ(Group("frgAngle")->Items(), QStringList{QStringLiteral("Rad")});
    EXPECT_EQ(Group("rgNotation")->Items().size(), 3);
    EXPECT_EQ(EngineState.CalcSettings.NumberBase, 0);
    EXPECT_EQ(EngineState.CalcSettings.AngleUnit, 0);
    EXPECT_EQ(TapeLines().size(), tapeLines);
    EXPECT_EQ(Find<QToolButton>("sbLOG")->text(), QStringLiteral("comp"));
    EXPECT_EQ(Find<QToolButton>("sbLOG")->toolTip(), QStringLiteral("Complex number of (..,..)"));
    EXPECT_EQ(Find<QToolButton>("sbGAMMA")->text(), QStringLiteral("Ln(G)"));
    EXPECT_FALSE(Find<QToolButton>("sbIntegral")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("pnlComp")->isVisible());
    EXPECT_FALSE(Find<QWidget>("pnlBase")->isVisible());
    EXPECT_EQ(Group("rgPlot")->Items()[3], QStringLiteral("Surface Z=|f(X+Yi)|"));
    // Complex calculations go through the complex evaluator, results stay
    // decimal although the real mode was hexadecimal.
    Enter(QStringLiteral("comp(1,2)*comp(3,4)"));
    EXPECT_NE(Edit2()->styleSheet(), QStringLiteral("color: red"));
    // (1+2i)(3+4i) = 3+4i+6i+8i² = -5+10i, printed in exponent form.
    EXPECT_EQ(Edit2()->text(), QStringLiteral("-5.0E+0+1.0E+1i"));
    EXPECT_EQ(EngineState.LastComplexResult.X, -5);
    EXPECT_EQ(EngineState.LastComplexResult.Y, 10);
    EXPECT_EQ(Results()->itemText(0), QStringLiteral("-5.0E+0+1.0E+1i"));
    // An error inside a literal is marked in the typed text, blanks included.
    Enter(QStringLiteral("comp(1, 2)/comp(0, 0)"));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
    EXPECT_TRUE(Edit2()->text().startsWith(QStringLiteral("Division by zero: position ")));
    // A failed evaluation leaves the last complex result at -5+10i.
    EXPECT_EQ(EngineState.LastComplexResult.X, -5);
    // The form switch reformats the last result.
    Group("frgComplexForm")->setItemIndex(0);
    EXPECT_TRUE(Edit2()->text().contains(QStringLiteral("*exp(")));
    Group("frgComplexForm")->setItemIndex(1);

    Group("rgReal")->setItemIndex(0);
    EXPECT_FALSE(Calc->ComplexMode());
    // Leaving complex mode restores base 1 and angle 1 as they were before the switch, both in the
    // groups and in the engine.
    EXPECT_EQ(Group("frgBase")->ItemIndex(), 1);
    EXPECT_EQ(Group("frgAngle")->ItemIndex(), 1);
    EXPECT_EQ(EngineState.CalcSettings.NumberBase, 1);
    EXPECT_EQ(EngineState.CalcSettings.AngleUnit, 1);
    EXPECT_EQ(Group("rgNotation")->Items().size(), 4);
    EXPECT_EQ(Find<QToolButton>("sbLOG")->text(), QStringLiteral("log"));
    // The gamma button's caption goes back to the single character U+0393.
    EXPECT_EQ(Find<QToolButton>("sbGAMMA")->text(), QString(QChar(0x0393)));
    // The message is shown once per run at most.
    Group("rgReal")->setItemIndex(1);
    EXPECT_EQ(modal.shown().size(), 1);
}

TEST_F(CalcWindowTest, ClosingInComplexModeKeepsTheRealAngle)
{
    // ShowComp=0 suppresses the complex notice, so this test needs no modal script.
    WriteFile(QStringLiteral("Nolix.INI"), "[Calc Settings]\r\nShowComp=0\r\n");
    MessageDlgScript boxes;
    StartShown();
    Group("rgReal")->setItemIndex(1);
    ASSERT_TRUE(Calc->close());
    // Although complex mode forces angle 0, closing saves the real-mode angle 1.
    EXPECT_TRUE(ReadFile(QStringLiteral("Nolix.INI")).contains("Angle=1\r\n"));
}

TEST_F(CalcWindowTest, TheAngleHandlerChangesTheEngineAfterStartUp)
{
    MessageDlgScript boxes;
    StartShown();
    // After start-up, changing the angle group updates the engine at once.
    Group("frgAngle")->setItemIndex(0);
    EXPECT_EQ(EngineState.CalcSettings.AngleUnit, 0);
}

TEST_F(CalcWindowTest, TheDigitsAndPrecisionFieldsTakeNoTypingAndStepByTheirArrowsAndKeys)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1/7"));
    const QString shown = Edit2()->text();
    struct Field
    {
        const char *edit, *upDown;
        int start;
    };
    // The same checks run for the digits field, which starts at 12, and the precision field, which
    // starts at 9.
    for (const Field &f : {Field{"Edit4", "udDigits", 12}, Field{"Edit3", "udPrecision", 9}}) {
        SCOPED_TRACE(f.edit);
        auto *field = Find<QLineEdit>(f.edit);
        auto *steps = Find<TUpDown>(f.upDown);
        // Nothing invites typing: the field reads as a display, on the
        // window's colour, with the arrow pointer and no caret.
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window));
        EXPECT_EQ(field->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        // The typed "15" must be ignored, leaving both the text and the spinner position at the
        // start value.
        QTest::keyClicks(field, QStringLiteral("15"));
        EXPECT_EQ(field->text(), QString::number(f.start));
        EXPECT_EQ(steps->Position(), f.start);
        // The Up key in the field and the up arrow each step once.
        QTest::keyClick(field, Qt::Key_Up);
        EXPECT_EQ(field->text(), QString::number(f.start + 1));
        QTest::mouseClick(steps->UpButton(), Qt::LeftButton);
        EXPECT_EQ(field->text(), QString::number(f.start + 2));
        EXPECT_EQ(steps->Position(), f.start + 2);
    }
    // Each field ended two steps up: digits 12 to 14 and precision 9 to 11.
    EXPECT_EQ(Calc->ResultDigits(), 14);
    EXPECT_EQ(Calc->udPrecision(), 11);
    bool failed = false;
    // The result is re-rendered with 14 digits in notation 0, so it differs from the text captured
    // before the steps.
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(RealToText(1.0L / 7, 14, 0, 0, 32, failed)));
    EXPECT_NE(Edit2()->text(), shown);
}
