/*
 * Tests of the calculator main window's pages and of the controls on them. Each test creates a
 * MessageDlgScript and then starts the window through the fixture's Start or StartShown. It finds
 * widgets by object name, drives them with QTest clicks and keys or with direct calls, and reads
 * the results back from widget texts, enabled and visible states, and the shared EngineState.
 * Several tests switch pages by tab index, using the order the first test pins: 0 Calculator, 3
 * Graphics, 4 Variables.
 */
#include "CalcWindowFixture.h"

#include <QTabWidget>

#include "platform/UpDown.h"
#include "platform/RunModal.h"
#include "platform/BusyState.h"
#include "calculator/Matrixs.h"
#include "engine/NlxFormat.h"
#include "graph/GraphValidates.h"
#include "platform/Text.h"

TEST_F(CalcWindowTest, PagesAndLaterControlsArePresent)
{
    MessageDlgScript boxes;
    // Start is enough here because only texts, tooltips and enabled states are read, and these are
    // readable on hidden widgets; tests that check isVisible use StartShown instead.
    Start();
    auto *pages = Find<QTabWidget>("pcCalc");
    // Gathering every tab title into one list makes a single comparison check the count and the
    // order together, so an extra, missing or moved tab fails it.
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Calculator"), QStringLiteral("Tape"), QStringLiteral("Constants"),
                                   QStringLiteral("Graphics"), QStringLiteral("Variables"),
                                   QStringLiteral("User Variables"), QStringLiteral("User Functionss"),
                                   QStringLiteral("About && Mail")}));
    auto *sin = Find<QToolButton>("sbSIN");
    // toInt on a missing dynamic property yields 0, so a button without a Tag fails against 1.
    EXPECT_EQ(sin->property("Tag").toInt(), 1);
    EXPECT_EQ(sin->toolTip(), QStringLiteral("Sine of (...)"));
    EXPECT_TRUE(sin->isEnabled());
    // The streamed name puts the failing widget's object name into the failure message.
    for (const char *name : {"btPrint", "btCopy", "bbReload"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    for (const char *name : {"bbOK", "bbPaste", "BitBtn3", "btAdd", "bbAddFunc"})
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    for (const char *name : {"sbCut", "SpeedButton2"})
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(Find<QToolButton>("sbStop")->toolTip(), QStringLiteral("Break culculation"));
    EXPECT_EQ(Find<QWidget>("lbVars")->toolTip(), QStringLiteral("Double click for modify"));
    EXPECT_EQ(Find<QToolButton>("sbCut")->toolTip(), QStringLiteral("Unit Convertor"));
    EXPECT_EQ(Find<QToolButton>("sbShow")->toolTip(), QStringLiteral("Show plots"));
}

TEST_F(CalcWindowTest, SwitchingToGraphicsCopiesTheInputIntoLegendAndTitle)
{
    MessageDlgScript boxes;
    StartShown();
    QTest::keyClicks(Edit1(), QStringLiteral("sin(X)"));
    // Index 3 is the Graphics page in the order checked above; switching to it is what copies the
    // typed input into the legend as f(...) and into EngineState.
    Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
    EXPECT_EQ(Find<QLineEdit>("edLegend")->text(), QStringLiteral("f(sin(X))"));
    // The kind's handler then empties the title of a plot f(x).
    EXPECT_TRUE(Find<QLineEdit>("edTitle")->text().isEmpty());
    EXPECT_EQ(EngineState.ExpressionText, "sin(X)");
    EXPECT_TRUE(Find<QWidget>("Panel1")->isVisible());
    EXPECT_EQ(Find<QLabel>("pnAssistant")->text(),
              QStringLiteral(" To plot F(X) type you function in input line and click OK "));
    // The rgPlot item changes the page: item 1 moves the text into the title, hides the legend
    // field and shows the contour count and the Y range; item 3 relabels both captions and puts Z
    // into the title.
    Group("rgPlot")->setItemIndex(1);
    EXPECT_EQ(Find<QLineEdit>("edTitle")->text(), QStringLiteral("f(sin(X))"));
    EXPECT_FALSE(Find<QWidget>("edLegend")->isVisible());
    EXPECT_TRUE(Find<QWidget>("edNumCont")->isVisible());
    EXPECT_TRUE(Find<QWidget>("edFromY")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("edStepsX")->text(), QStringLiteral("40"));
    EXPECT_EQ(EngineState.CalcSettings.QuadraturePrecision, 7);
    Group("rgPlot")->setItemIndex(3);
    EXPECT_EQ(Find<QLabel>("lbLegend")->text(), QStringLiteral("Title"));
    EXPECT_EQ(Find<QLabel>("lbTitle")->text(), QStringLiteral(" Z axis"));
    EXPECT_EQ(Find<QLineEdit>("edTitle")->text(), QStringLiteral("Z"));
    // Leaving the Graphics page hides Panel1 again, so the panel is tied to that page being
    // current.
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    EXPECT_FALSE(Find<QWidget>("Panel1")->isVisible());
}

TEST_F(CalcWindowTest, StepEditsKeepTheirCountsPerKindWhileInRange)
{
    MessageDlgScript boxes;
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
    auto *steps = Find<QLineEdit>("edStepsX");
    // Setting the text runs the edit's handler, which stores the count in slot 0 of PlotSteps, the
    // X steps.
    steps->setText(QStringLiteral("500"));
    EXPECT_EQ(Calc->PlotSteps()[0], 500);
    // A typed letter is filtered out.
    steps->setText(QStringLiteral("5x00"));
    EXPECT_EQ(steps->text(), QStringLiteral("500"));
    // Kind 4 keeps its own count of 360, and returning to kind 0 brings back the 500 typed
    // earlier, so each kind remembers its X count separately.
    Group("rgPlot")->setItemIndex(4);
    EXPECT_EQ(steps->text(), QStringLiteral("360"));
    Group("rgPlot")->setItemIndex(0);
    EXPECT_EQ(steps->text(), QStringLiteral("500"));
    EXPECT_EQ(Calc->StepsYValidate().Min(), 0);
}

TEST_F(CalcWindowTest, AssistantNamesTheFunctionAtTheCaret)
{
    MessageDlgScript boxes;
    StartShown();
    // In "2*arcsin(x)" caret 5 falls inside "arcsin", and the whole name with its parenthesis
    // comes back; in "sinh(2)" caret 5 sits just after "(". Inside "12" there is no name, so the
    // result is an empty string.
    EXPECT_EQ(TfmCalc::NameAtCaret(QStringLiteral("2*arcsin(x)"), 5), QStringLiteral("arcsin("));
    EXPECT_EQ(TfmCalc::NameAtCaret(QStringLiteral("sinh(2)"), 5), QStringLiteral("sinh("));
    EXPECT_EQ(TfmCalc::NameAtCaret(QStringLiteral("12"), 1), QString());
    EXPECT_EQ(Calc->HintCode(QStringLiteral("arcsin(")), 1);
    EXPECT_EQ(Calc->HintCode(QStringLiteral("max(")), 37);
    auto *panel = Find<QLabel>("pnAssistant");
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("sin("));
    WaitForAssistantTick();
    EXPECT_EQ(panel->text(), QStringLiteral(" Sine of (degree) "));
    // Item 0 of frgAngle switches to radians; the hint follows the angle mode only once
    // ShowFunctionHint is called again.
    Group("frgAngle")->setItemIndex(0);
    Calc->ShowFunctionHint(1);
    EXPECT_EQ(panel->text(), QStringLiteral(" Sine of (radian) "));
    // The caret in a plain number keeps the hint.
    QTest::keyClicks(Edit1(), QStringLiteral("12"));
    WaitForAssistantTick();
    EXPECT_EQ(panel->text(), QStringLiteral(" Sine of (radian) "));
    // With the input empty the same hint code leaves the panel at zero width.
    Edit1()->clear();
    Calc->ShowFunctionHint(1);
    EXPECT_EQ(panel->width(), 0);
    // Switching the assistant off hides the strip.
    Find<TZarvoCheckBox>("chAssistant")->setChecked(false);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(CalcWindowTest, VariableRowsShowTheSlots)
{
    MessageDlgScript boxes;
    StartShown();
    // Slot 2 is filled directly and shows in edYvar, so it belongs to Y's row; slot 1, X's row, is
    // unset at this point.
    EngineState.PredefinedVariables[2].Expression = "3";
    EngineState.PredefinedVariables[2].Value = 3;
    Find<QTabWidget>("pcCalc")->setCurrentIndex(4);
    EXPECT_EQ(Find<QLineEdit>("edXVal")->text(), QStringLiteral("Undefind"));
    EXPECT_EQ(Find<QLineEdit>("edYvar")->text(), QStringLiteral("3"));
    // The engine evaluates a slot through its row.
    Find<QLineEdit>("edXVar")->setText(QStringLiteral("2 * Y"));
    EngineState.PredefinedVariables[1].Expression = "2*Y";
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Enter(QStringLiteral("X+1"));
    bool failed = false;
    // The expected text comes from the same formatting call with the same arguments, so the check
    // does not depend on how a real is rendered.
    EXPECT_EQ(Edit2()->text(), Text::fromAnsi(RealToText(7, 12, 0, 0, 32, failed)));
    EXPECT_EQ(Find<QLineEdit>("edXVal")->text(), Text::fromAnsi(RealToText(6, 12, 0, 0, 32, failed)));
}

TEST_F(CalcWindowTest, UserVariablesComeFromTheirFile)
{
    // The file is written before Start so that loading at startup reads it; its order c, b, a is
    // kept and not sorted.
    WriteFile(QStringLiteral("Nolix.USR"), "c = 3\r\nb = 2\r\na = 1.5\r\n");
    MessageDlgScript boxes;
    StartShown();
    ASSERT_EQ(EngineState.UserVariables.Count(), 3u);
    EXPECT_EQ(EngineState.UserVariables[0].Name, "c");
    EXPECT_EQ(Find<TTextListBox>("lbVars")->Lines().first(), QStringLiteral("c = 3"));
    // Assigning to an existing name replaces its row in place: c stays first and the count stays
    // 3, so no duplicate row is added.
    Enter(QStringLiteral("c=10"));
    EXPECT_EQ(Find<TTextListBox>("lbVars")->Line(0).left(4), QStringLiteral("c = "));
    EXPECT_EQ(Find<TTextListBox>("lbVars")->count(), 3);
    // 1.5 + 2 is exact in binary, so comparing the long double for equality is sound.
    Enter(QStringLiteral("a+b"));
    EXPECT_EQ(EngineState.LastResult, 3.5L);
}

TEST_F(CalcWindowTest, EnterInAVariableRowEvaluatesIt)
{
    MessageDlgScript boxes;
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(4);
    auto *expression = Find<QLineEdit>("edKvar");
    expression->setFocus();
    QTest::keyClicks(expression, QStringLiteral("2 + 5"));
    QTest::keyClick(expression, Qt::Key_Return);
    bool failed = false;
    EXPECT_EQ(Find<QLineEdit>("edKval")->text(), Text::fromAnsi(RealToText(7, 12, 0, 0, 32, failed)));
    // The stored expression is "2+5", with the typed spaces gone.
    EXPECT_EQ(EngineState.PredefinedVariables[8].Expression, "2+5");
    // A faulty row shows its error and keeps the slot.
    expression->setText(QStringLiteral("(1 +"));
    QTest::keyClick(expression, Qt::Key_Return);
    EXPECT_EQ(Find<QLabel>("lbError")->text(),
              Text::fromAnsi(ErrorText(CalcErrorCode::MissingClosing)) + QStringLiteral(": position 4"));
    EXPECT_EQ(EngineState.PredefinedVariables[8].Value, 7.0L);
}

TEST_F(CalcWindowTest, ConverterAndMatrixButtonsOpenTheirWindows)
{
    MessageDlgScript boxes;
    StartShown();
    RunModalScript modal;
    // Each dialog the converter button opens is closed with its own current result, and shown()
    // records the object names in order.
    modal.then([](QDialog &dialog) { return dialog.result(); });
    QTest::mouseClick(Find<QToolButton>("sbCut"), Qt::LeftButton);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("fmConv")});

    // The matrix window is not modal: it just becomes visible, so it is hidden again by hand.
    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
    EXPECT_TRUE(fmMatrix->isVisible());
    fmMatrix->hide();

    // A running calculation ignores the converter button.
    {
        // While the guard is alive the window counts as busy; once the scope ends the converter
        // click is over, and the shown list still holds one dialog.
        BusyGuard busy;
        QTest::mouseClick(Find<QToolButton>("sbCut"), Qt::LeftButton);
    }
    EXPECT_EQ(modal.shown().size(), 1);
}
