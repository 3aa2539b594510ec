/*
 * Drives the calculator window through its keypad buttons, Ctrl and Alt hot keys, history lists,
 * clipboard buttons, font-size spinner, help buttons and mail buttons, then checks the input line,
 * result line, EngineState and widget geometry. Each test starts the window through the fixture
 * (StartShown, or StartWithAnEmptyLine for a cleared, focused input line), acts with QTest mouse
 * and key events or emitted combo-box signals, and reads the state back. ButtonCases drives the
 * insertion test in real mode and again in complex mode, which is entered through item 1 of
 * rgReal. MessageDlgScript, RunModalScript and Shell::ShellScript script the answers to message
 * boxes, modal dialogs and shell opens while they live, and record what was shown or opened.
 */
#include "CalcWindowFixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolTip>

#include "platform/UpDown.h"
#include "platform/BusyState.h"
#include "platform/Help.h"
#include "platform/RunModal.h"
#include "platform/Shell.h"

namespace {

// What a button inserts into an empty input line and where the caret then
// stands, in real and in complex mode; a null complex text marks a button
// that complex mode disables.
struct TButtonCase
{
    // Object name of the QToolButton, looked up with Find on every use.
    const char *button;
    // UTF-8 text the button inserts in real mode, compared after QString::fromUtf8.
    const char *real;
    // Caret index right after the insertion; for a function it stands just after the opening
    // parenthesis, e.g. "integral(,,)" puts it at 9, the length of "integral(".
    int realCaret;
    // Text inserted in complex mode, which may differ from the real one (sbLOG gives "comp(,)");
    // nullptr means complex mode must disable the button.
    const char *complex;
    // Caret after the complex insertion; ignored when complex is nullptr.
    int complexCaret;
};

// The loop entry must stay last: the insertion test checks that the engine's expression text
// equals the last text inserted in real mode. Its caret 23 is the full length of "for J to K step
// M do(?)", so it ends at the text's end like the plain literals.
const TButtonCase ButtonCases[] = {
    {"sbSIN", "sin()", 4, "sin()", 4},
    {"sbASIN", "arcsin()", 7, "arcsin()", 7},
    {"sbACOS", "arccos()", 7, "arccos()", 7},
    {"sbATAN", "arctan()", 7, "arctan()", 7},
    {"sbASNH", "arcsinh()", 8, "arcsinh()", 8},
    {"sbACSH", "arccosh()", 8, "arccosh()", 8},
    {"sbATNH", "arctanh()", 8, "arctanh()", 8},
    {"sbSINH", "sinh()", 5, "sinh()", 5},
    {"sbCOSH", "cosh()", 5, "cosh()", 5},
    {"sbTANH", "tanh()", 5, "tanh()", 5},
    {"sbRand", "random", 6, "random", 6},
    {"sbCOS", "cos()", 4, "cos()", 4},
    {"sbTAN", "tan()", 4, "tan()", 4},
    {"sbEXP", "exp()", 4, "exp()", 4},
    {"sbSQRT", "sqrt()", 5, "sqrt()", 5},
    {"sbLN", "ln()", 3, "ln()", 3},
    {"sbLOG", "log()", 4, "comp(,)", 5},
    {"sbJn", "Jn(,)", 3, nullptr, 0},
    {"sbYn", "Yn(,)", 3, nullptr, 0},
    {"sbIn", "In(,)", 3, nullptr, 0},
    {"sbKn", "Kn(,)", 3, nullptr, 0},
    {"sbSOLV", "solve(,,)", 6, nullptr, 0},
    {"sbCi", "Ci()", 3, nullptr, 0},
    {"sbSi", "Si()", 3, nullptr, 0},
    {"sbERF", "erf()", 4, nullptr, 0},
    {"sbGAMMA", "gamma()", 6, "LnGamma()", 8},
    {"sbIntegral", "integral(,,)", 9, nullptr, 0},
    {"sbNf", "n!()", 3, nullptr, 0},
    {"sbeFD", "eFD(,)", 4, nullptr, 0},
    {"scAbs", "abs()", 4, "abs()", 4},
    {"sbRound", "round()", 6, nullptr, 0},
    {"sbFrac", "frac()", 5, nullptr, 0},
    {"sbMax", "max(,,)", 4, nullptr, 0},
    {"sbMean", "mean()", 5, nullptr, 0},
    {"sbSx", "std()", 4, nullptr, 0},
    {"sbSqr", "sqr()", 4, "sqr()", 4},
    {"sbSum", "sum()", 4, nullptr, 0},
    {"sbGauss", "gauss(,)", 6, nullptr, 0},
    {"sbPoly", "poly()", 5, nullptr, 0},
    {"sbStat", "stat(,)", 5, nullptr, 0},
    {"sb10A", "10^()", 4, nullptr, 0},
    {"sbMin", "min(,,)", 4, nullptr, 0},
    {"sb0", "0", 1, "0", 1},
    {"sb1", "1", 1, "1", 1},
    {"sb2", "2", 1, "2", 1},
    {"sb3", "3", 1, "3", 1},
    {"sb4", "4", 1, "4", 1},
    {"sb5", "5", 1, "5", 1},
    {"sb6", "6", 1, "6", 1},
    {"sb7", "7", 1, "7", 1},
    {"sb8", "8", 1, "8", 1},
    {"sb9", "9", 1, "9", 1},
    {"sbPoint", ".", 1, ".", 1},
    {"sbPrev", "?", 1, "?", 1},
    {"sbPlus", "+", 1, "+", 1},
    {"sbMinus", "-", 1, "-", 1},
    {"sbMult", "*", 1, "*", 1},
    {"sbDel", "/", 1, "/", 1},
    {"sbPower", "^", 1, "^", 1},
    {"sbPersent", "%", 1, nullptr, 0},
    {"sbAnd", "&", 1, nullptr, 0},
    {"sbOr", "|", 1, nullptr, 0},
    {"sbXOR", "\\", 1, nullptr, 0},
    {"sb_2", "\xC2\xB2", 1, "\xC2\xB2", 1},
    {"sb_3", "\xC2\xB3", 1, "\xC2\xB3", 1},
    {"SpeedButton3", "\xC2\xBD", 1, "\xC2\xBD", 1},
    {"sbLoop", "for J to K step M do(?)", 23, nullptr, 0},
};

} // namespace

// Fixture helpers for a focused input line, complex mode and single clicks; the message-box script
// lives as long as each test.
class KeypadTest : public CalcWindowTest
{
protected:
    // Clearing after StartShown gives every later click or key an empty line with the caret at 0,
    // so the expected caret equals the inserted prefix length.
    void StartWithAnEmptyLine()
    {
        StartShown();
        Edit1()->clear();
        Edit1()->setFocus();
    }

    // The complex-mode message is turned off before the switch, so changing rgReal to item 1 needs
    // no box answered; the assertion records a fatal failure if the window is still in real mode.
    void SwitchToComplex()
    {
        Calc->SetShowComplexMessage(false);
        Group("rgReal")->setItemIndex(1);
        ASSERT_TRUE(Calc->ComplexMode());
    }

    // Clicks the button into an emptied input line.
    void ClickInto(const char *button)
    {
        // Clearing before each click makes every case independent of the previous insertion and
        // puts the caret at 0.
        Edit1()->clear();
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
    }

    // Scripted answers for message boxes raised during a test; used by the user-variable test.
    MessageDlgScript Boxes;
};

// Runs the whole table in real mode, then in complex mode, then checks that going back to real
// mode enables every button again.
TEST_F(KeypadTest, EveryButtonInsertsItsTextWithTheCaretInPlaceInBothModes)
{
    StartWithAnEmptyLine();
    for (const TButtonCase &c : ButtonCases) {
        ClickInto(c.button);
        EXPECT_EQ(Edit1()->text(), QString::fromUtf8(c.real)) << c.button;
        EXPECT_EQ(Edit1()->cursorPosition(), c.realCaret) << c.button;
        EXPECT_FALSE(Edit1()->hasSelectedText()) << c.button;
    }
    // The last insertion (the loop entry) must have reached the engine as its expression text, not
    // only the line edit.
    EXPECT_EQ(EngineState.ExpressionText, "for J to K step M do(?)");
    SwitchToComplex();
    for (const TButtonCase &c : ButtonCases) {
        auto *button = Find<QToolButton>(c.button);
        // A button is enabled in complex mode exactly when its row has complex text; disabled ones
        // are skipped without a click.
        EXPECT_EQ(button->isEnabled(), c.complex != nullptr) << c.button;
        if (!c.complex)
            continue;
        ClickInto(c.button);
        EXPECT_EQ(Edit1()->text(), QString::fromUtf8(c.complex)) << c.button;
        EXPECT_EQ(Edit1()->cursorPosition(), c.complexCaret) << c.button;
    }
    // Back in real mode every button works again.
    Group("rgReal")->setItemIndex(0);
    for (const TButtonCase &c : ButtonCases)
        EXPECT_TRUE(Find<QToolButton>(c.button)->isEnabled()) << c.button;
}

// Replacing a selection: "1+2+3" with "2+" selected (start 2, length 2) becomes "1+sin()3", and
// the caret goes to 2 + 4 = 6, between the parentheses.
TEST_F(KeypadTest, AButtonReplacesTheSelectionAndKeepsTheRestOfTheLine)
{
    StartWithAnEmptyLine();
    QTest::keyClicks(Edit1(), QStringLiteral("1+2+3"));
    Edit1()->setSelection(2, 2); // "2+"
    QTest::mouseClick(Find<QToolButton>("sbSIN"), Qt::LeftButton);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+sin()3"));
    EXPECT_EQ(Edit1()->cursorPosition(), 6);
    // The click must leave the focus in the input line, so typing can go on at once.
    EXPECT_TRUE(Edit1()->hasFocus());
    EXPECT_EQ(EngineState.ExpressionText, "1+sin()3");
    // The window's assistant code is expected to be 1 after a function insertion.
    EXPECT_EQ(Calc->AssistantCode(), 1);
    // A literal goes where the caret stands.
    QTest::mouseClick(Find<QToolButton>("sb9"), Qt::LeftButton);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+sin(9)3"));
}

// Every hot key is checked on an emptied line for its text, caret and lack of selection; several
// share a button's text, e.g. Ctrl+F and Ctrl+R both give "erf()".
TEST_F(KeypadTest, CtrlAndAltHotKeysInsertTheirFunctions)
{
    StartWithAnEmptyLine();
    const struct
    {
        // The key is combined with a single modifier for both the click and the failure label.
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        const char *text;
        int caret;
    } cases[] = {
        {Qt::Key_1, Qt::ControlModifier, "10^()", 4},   {Qt::Key_4, Qt::ControlModifier, "integral(,,)", 9},
        {Qt::Key_A, Qt::ControlModifier, "arcsin()", 7}, {Qt::Key_C, Qt::ControlModifier, "cos()", 4},
        {Qt::Key_D, Qt::ControlModifier, "std()", 4},   {Qt::Key_E, Qt::ControlModifier, "e", 1},
        {Qt::Key_F, Qt::ControlModifier, "erf()", 4},   {Qt::Key_G, Qt::ControlModifier, "log()", 4},
        {Qt::Key_I, Qt::ControlModifier, "In(,)", 3},   {Qt::Key_J, Qt::ControlModifier, "Jn(,)", 3},
        {Qt::Key_K, Qt::ControlModifier, "Kn(,)", 3},   {Qt::Key_L, Qt::ControlModifier, "ln()", 3},
        {Qt::Key_M, Qt::ControlModifier, "mean()", 5},  {Qt::Key_N, Qt::ControlModifier, "arctan()", 7},
        {Qt::Key_O, Qt::ControlModifier, "arccos()", 7}, {Qt::Key_P, Qt::ControlModifier, "\xC2\xB6", 1},
        {Qt::Key_Q, Qt::ControlModifier, "sqrt()", 5},  {Qt::Key_R, Qt::ControlModifier, "erf()", 4},
        {Qt::Key_S, Qt::ControlModifier, "sin()", 4},   {Qt::Key_T, Qt::ControlModifier, "tan()", 4},
        {Qt::Key_Y, Qt::ControlModifier, "Yn(,)", 3},   {Qt::Key_A, Qt::AltModifier, "arcsinh()", 8},
        {Qt::Key_C, Qt::AltModifier, "cosh()", 5},      {Qt::Key_E, Qt::AltModifier, "exp()", 4},
        {Qt::Key_G, Qt::AltModifier, "gamma()", 6},     {Qt::Key_H, Qt::AltModifier, "arccosh()", 8},
        {Qt::Key_O, Qt::AltModifier, "solve(,,)", 6},   {Qt::Key_Q, Qt::AltModifier, "sqr()", 4},
        {Qt::Key_R, Qt::AltModifier, "random", 6},      {Qt::Key_S, Qt::AltModifier, "sinh()", 5},
        {Qt::Key_T, Qt::AltModifier, "tanh()", 5},
        // A Ctrl key outside the table is the line's own.
        {Qt::Key_B, Qt::ControlModifier, "", 0},
    };
    for (const auto &c : cases) {
        Edit1()->clear();
        QTest::keyClick(Edit1(), c.key, c.modifier);
        // Readable key name such as "Ctrl+C", streamed into each failure message.
        const QString what = QKeySequence(c.key | c.modifier).toString();
        // The line edit's own meaning of the key (Ctrl+A selects all, Ctrl+K
        // cuts to the end) does not follow the insertion.
        EXPECT_EQ(Edit1()->text(), QString::fromUtf8(c.text)) << what.toStdString();
        EXPECT_EQ(Edit1()->cursorPosition(), c.caret) << what.toStdString();
        EXPECT_FALSE(Edit1()->hasSelectedText()) << what.toStdString();
    }
}

// The hot keys follow their buttons' enabled state and complex texts: Ctrl+4 and Ctrl+R insert
// nothing while their buttons are disabled.
TEST_F(KeypadTest, AHotKeyActsOnlyWhileItsButtonIsEnabled)
{
    StartWithAnEmptyLine();
    SwitchToComplex();
    QTest::keyClick(Edit1(), Qt::Key_4, Qt::ControlModifier); // integral: real mode only
    EXPECT_EQ(Edit1()->text(), QString());
    QTest::keyClick(Edit1(), Qt::Key_R, Qt::ControlModifier); // erf: real mode only
    EXPECT_EQ(Edit1()->text(), QString());
    // Ctrl+G gives sbLOG's complex text, and Alt+G below gives sbGAMMA's, so the keys reuse the
    // buttons' mode-dependent insertion.
    QTest::keyClick(Edit1(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("comp(,)"));
    Edit1()->clear();
    QTest::keyClick(Edit1(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("LnGamma()"));
}

// With cbEval unchecked, Alt plus a variable letter inserts the letter: Alt+X then Alt+N gives
// "XN".
TEST_F(KeypadTest, AltAndAVariableLetterRunsItsButton)
{
    StartWithAnEmptyLine();
    auto *evaluate = Find<TZarvoCheckBox>("cbEval");
    evaluate->setChecked(false);
    QTest::keyClick(Edit1(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(Edit1(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("XN"));
    // With "Evaluate" checked the letter opens the set-variable dialog.
    evaluate->setChecked(true);
    // The script rejects the dialog it is handed and returns its result code.
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        dialog.reject();
        return dialog.result();
    });
    QTest::keyClick(Edit1(), Qt::Key_W, Qt::AltModifier);
    // Exactly one dialog was shown and no scripted step is left unused; the rejected dialog leaves
    // the line at "XN".
    EXPECT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("XN"));
}

// After two calculations, Escape in an empty line brings back the latest input, "2*3", fully
// selected so typing replaces it.
TEST_F(KeypadTest, EscapeInAnEmptyLineRecallsTheLastInput)
{
    StartShown();
    Enter(QStringLiteral("1+1"));
    Enter(QStringLiteral("2*3"));
    Edit1()->clear();
    QTest::keyClick(Edit1(), Qt::Key_Escape);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("2*3"));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("2*3"));
    // With text in the line Escape only lets the assistant look again.
    Edit1()->setCursorPosition(1);
    // TimerMode is reset to 0 first so the check that Escape sets it to 1 and starts Timer1 cannot
    // pass by leftover state.
    Calc->SetTimerMode(0);
    QTest::keyClick(Edit1(), Qt::Key_Escape);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("2*3"));
    EXPECT_EQ(Calc->TimerMode(), 1);
    EXPECT_TRUE(Calc->Timer1().isActive());
}

// The history lists put the newest entry first: after "1+1" and "2*3", index 1 is "1+1".
TEST_F(KeypadTest, HistoryPicksGoIntoTheInputLine)
{
    StartShown();
    Enter(QStringLiteral("1+1"));
    Enter(QStringLiteral("2*3"));
    ASSERT_EQ(History()->count(), 2);
    // After a calculation the whole input is selected: a pick replaces it.
    emit History()->activated(1);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+1"));
    Edit1()->setCursorPosition(1);
    // A result goes into the input line too, never into the result line.
    const QString result = Results()->itemText(0);
    const QString shown = Edit2()->text();
    emit Results()->activated(0);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1") + result + QStringLiteral("+1"));
    EXPECT_EQ(Edit2()->text(), shown);
}

// With newest first, the history holds "3+3", "2+2", "1+1"; index 1, "2+2", is highlighted in the
// open popup.
TEST_F(KeypadTest, DeleteAloneRemovesTheHighlightedHistoryEntry)
{
    StartShown();
    for (const char *input : {"1+1", "2+2", "3+3"})
        Enter(QString::fromLatin1(input));
    QComboBox *list = History();
    list->showPopup();
    QAbstractItemView *view = list->view();
    view->setCurrentIndex(list->model()->index(1, 0));
    // Shift+Delete must not remove the entry; only Delete without a modifier does, leaving "3+3"
    // and "1+1".
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(list->count(), 3);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("3+3"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("1+1"));
    list->hidePopup();
    // The results list, three entries long, follows the same rule: deleting index 0 moves the old
    // second entry to the top and leaves two.
    QComboBox *results = Results();
    const QString second = results->itemText(1);
    results->showPopup();
    results->view()->setCurrentIndex(results->model()->index(0, 0));
    QTest::keyClick(results->view(), Qt::Key_Delete);
    EXPECT_EQ(results->count(), 2);
    EXPECT_EQ(results->itemText(0), second);
    results->hidePopup();
}

// sbCopy and sbPaste go through the system clipboard rather than an internal buffer.
TEST_F(KeypadTest, CopyAndPasteGoThroughTheClipboard)
{
    StartWithAnEmptyLine();
    QTest::keyClicks(Edit1(), QStringLiteral("12345"));
    // Start 1, length 3 selects "234" of "12345".
    Edit1()->setSelection(1, 3);
    QTest::mouseClick(Find<QToolButton>("sbCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("234"));
    // Nothing selected: the clipboard keeps its text.
    Edit1()->setCursorPosition(5);
    QTest::mouseClick(Find<QToolButton>("sbCopy"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("234"));
    // A one-line edit takes the text up to the first line break.
    QApplication::clipboard()->setText(QStringLiteral("*7\r\n8"));
    // Pasting at caret 5 appends only "*7"; the text after the line break is dropped.
    QTest::mouseClick(Find<QToolButton>("sbPaste"), Qt::LeftButton);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("12345*7"));
}

// One step of SpinButton1 changes the font by one point and the layout follows: the input line
// moves down 1 and grows 1 pixel, the result line grows 1, so the window and pcCalc grow or move
// by 2.
TEST_F(KeypadTest, FontSizeButtonGrowsAndShrinksTheLinesWithinBounds)
{
    StartShown();
    auto *spin = Find<TUpDown>("SpinButton1");
    auto *panel = Find<QWidget>("pnAssistant");
    const QRect edit = Edit1()->geometry();
    const QRect result = Edit2()->geometry();
    const int size = Edit1()->font().pointSize();
    const int windowHeight = Calc->height();
    const int pagesTop = Find<QWidget>("pcCalc")->y();
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit1()->font().pointSize(), size + 1);
    EXPECT_EQ(Edit2()->font().pointSize(), size + 1);
    EXPECT_EQ(History()->font().pointSize(), size + 1);
    EXPECT_EQ(Edit1()->geometry(), QRect(edit.x(), edit.y() + 1, edit.width(), edit.height() + 1));
    EXPECT_EQ(Edit2()->geometry(), QRect(result.x(), result.y(), result.width(), result.height() + 1));
    EXPECT_EQ(Calc->height(), windowHeight + 2);
    EXPECT_EQ(Find<QWidget>("pcCalc")->y(), pagesTop + 2);
    // The assistant panel stays 2 pixels below the history box's bottom, and chAssistant stays
    // level with the panel.
    EXPECT_EQ(panel->y(), History()->y() + History()->height() + 2);
    EXPECT_EQ(Find<QWidget>("chAssistant")->y(), panel->y());
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit1()->geometry(), edit);
    EXPECT_EQ(Calc->height(), windowHeight);
    // The steps stop at 6 and at 36 points.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit1()->font().pointSize(), 6);
    EXPECT_EQ(Edit2()->font().pointSize(), 6);
    // Height changes by 2 pixels per point: from a starting size of 10, reaching 6 makes the
    // window 8 pixels shorter.
    EXPECT_EQ(Calc->height(), windowHeight - 2 * (size - 6));
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit1()->font().pointSize(), 36);
    EXPECT_EQ(Calc->height(), windowHeight + 2 * (36 - size));
    // At the upper bound the panel still keeps its 2-pixel gap below the history box.
    EXPECT_EQ(panel->y(), History()->y() + History()->height() + 2);
}

// For each font size and each result, the result line must show its text from the first character,
// even when the text is wider than the line.
TEST_F(KeypadTest, TheResultLineReadsFromItsStartAtEveryFontSize)
{
    StartShown();
    auto *spin = Find<TUpDown>("SpinButton1");
    QLineEdit *result = Edit2();
    // The character the result line shows at its left edge: the line
    // scrolls as it paints.
    const auto firstShown = [result] {
        // The repaint runs first because the line scrolls while painting; without it the probe
        // would read a stale scroll position.
        result->repaint();
        const QRect inside = result->contentsRect();
        // Position of the character one pixel inside the left edge, at mid-height; 0 means the
        // text's start is in view.
        return result->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y()));
    };
    // Results with all the digits there are.
    auto *digits = Find<TUpDown>("udDigits");
    // Raising udDigits to its maximum gives results with the most digits, the widest texts the
    // line can get.
    while (digits->Position() < digits->Max())
        QTest::mouseClick(digits->UpButton(), Qt::LeftButton);
    bool wider = false;
    // The input line's size, up to the largest.
    for (const int size : {Edit1()->font().pointSize(), 20, 36}) {
        // This loop only grows the font, so a size already at or above a target is left as it is.
        while (Edit1()->font().pointSize() < size)
            QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
        // An error, a long result, and the same error again.
        for (const char *input : {"ln(-1)", "-1/7*10^-300", "ln(-1)"}) {
            SCOPED_TRACE(testing::Message() << size << " points, " << input);
            Enter(QString::fromLatin1(input));
            ASSERT_FALSE(result->text().isEmpty());
            EXPECT_EQ(firstShown(), 0) << result->text().toStdString();
            // Records whether any checked text was wider than the line, so the test cannot pass on
            // texts that always fitted.
            wider = wider || result->fontMetrics().horizontalAdvance(result->text()) > result->contentsRect().width();
        }
    }
    // Texts that did not fit were among them.
    EXPECT_TRUE(wider);
    // The last input, "ln(-1)", leaves an error message in the result line.
    EXPECT_TRUE(Edit2()->text().startsWith(QLatin1String("Argument Negative: position "))) << Edit2()->text().toStdString();
}

// The result line gives the focus away at a click, so a message it cuts is
// read whole in its tool tip, there exactly while the line cuts it.
TEST_F(KeypadTest, AResultTheLineCutsShowsWholeInItsToolTip)
{
    StartShown();
    auto *spin = Find<TUpDown>("SpinButton1");
    QLineEdit *result = Edit2();
    // Hides any tip, waits until it is gone, then sends a ToolTip help event at the line's centre
    // and returns the tip text, or an empty string when no tip appears.
    const auto hover = [result] {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = result->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, result->mapToGlobal(at));
        QApplication::sendEvent(result, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    Enter(QStringLiteral("sqrt(-1)"));
    const QString message = result->text();
    ASSERT_TRUE(message.startsWith(QLatin1String("Argument Negative: position "))) << message.toStdString();
    EXPECT_EQ(hover(), QString()) << "the message fits at the starting size";
    // Fourteen steps up make the message wider than the line's contents, which the assertion below
    // checks before the tip is expected.
    for (int i = 0; i < 14; ++i)
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    ASSERT_GT(result->fontMetrics().horizontalAdvance(message), result->contentsRect().width());
    EXPECT_EQ(hover(), message);
    // A click in the line still hands the focus to the input line.
    QTest::mouseClick(result, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit1()->hasFocus(); }));
    // The tip must still show the message after the focus has moved away from the result line.
    EXPECT_EQ(hover(), message);
    // A new result that fits has no tip; the font made smaller again, nothing is cut.
    Enter(QStringLiteral("2"));
    EXPECT_EQ(hover(), QString());
    Enter(QStringLiteral("sqrt(-1)"));
    EXPECT_EQ(hover(), message);
    // Fourteen steps down return to the starting size, where the message fits and no tip may
    // appear.
    for (int i = 0; i < 14; ++i)
        QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    EXPECT_EQ(hover(), QString());
    QToolTip::hideText();
}

// Fills a history entry, two predefined slots and both remembered bounds, then expects sbClMem to
// clear each of them and the input line.
TEST_F(KeypadTest, ClearAllEmptiesHistoriesVariablesAndTheLine)
{
    StartShown();
    Enter(QStringLiteral("1+1"));
    EngineState.PredefinedVariables[1] = {"2", 2};
    // Slot 12 has a value but an empty expression, so the check covers clearing a value on its
    // own.
    EngineState.PredefinedVariables[12] = {"", 5};
    EngineState.RememberedLow = 1;
    EngineState.RememberedUp = 2;
    QTest::mouseClick(Find<QToolButton>("sbClMem"), Qt::LeftButton);
    EXPECT_EQ(History()->count(), 0);
    EXPECT_EQ(Results()->count(), 0);
    EXPECT_TRUE(Edit1()->text().isEmpty());
    // Every slot from 1 to PredefinedSlotCount is checked, not only the two that were set.
    for (int slot = 1; slot <= PredefinedSlotCount; ++slot) {
        EXPECT_EQ(EngineState.PredefinedVariables[slot].Value, UndefinedValue) << slot;
        EXPECT_TRUE(EngineState.PredefinedVariables[slot].Expression.empty()) << slot;
    }
    EXPECT_EQ(EngineState.RememberedLow, UndefinedValue);
    EXPECT_EQ(EngineState.RememberedUp, UndefinedValue);
}

// Each help button opens its page's topic; on page 3 the topic also depends on the rgPlot choice,
// 0 through 4.
TEST_F(KeypadTest, HelpButtonsAndF1OpenTheirTopics)
{
    StartShown();
    auto *pages = Find<QTabWidget>("pcCalc");
    auto topicShown = [] { return HelpBrowser().source().toString(); };
    const struct
    {
        int page;
        const char *button;
        int plotKind;
        const char *topic;
    } cases[] = {
        {0, "SpeedButton1", -1, "qrc:/help/calc/0.html"},  {1, "btTapeHelp", -1, "qrc:/help/calc/21.html"},
        {2, "bbConstHelp", -1, "qrc:/help/calc/8.html"},   {4, "BitBtn4", -1, "qrc:/help/calc/3.html"},
        {3, "bbGraphHelp", 0, "qrc:/help/calc/10.html"},   {3, "bbGraphHelp", 1, "qrc:/help/calc/18.html"},
        {3, "bbGraphHelp", 2, "qrc:/help/calc/19.html"},   {3, "bbGraphHelp", 3, "qrc:/help/calc/20.html"},
        {3, "bbGraphHelp", 4, "qrc:/help/calc/44.html"},
    };
    for (const auto &c : cases) {
        pages->setCurrentIndex(c.page);
        if (c.plotKind >= 0)
            Group("rgPlot")->setItemIndex(c.plotKind);
        // The browser is reset to the contents page before each click so a click that opens
        // nothing fails the comparison.
        HelpBrowser().setSource(QUrl(QStringLiteral("qrc:/help/calc/contents.html")));
        QTest::mouseClick(Find<QAbstractButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(topicShown(), QString::fromLatin1(c.topic)) << c.button << " " << c.plotKind;
    }
    pages->setCurrentIndex(0);
    Edit1()->setFocus();
    // F1 in the input line on page 0 opens the same topic as SpeedButton1 and shows the help
    // window.
    QTest::keyClick(Edit1(), Qt::Key_F1);
    EXPECT_EQ(topicShown(), QStringLiteral("qrc:/help/calc/0.html"));
    EXPECT_TRUE(HelpWindow().isVisible());
    HelpWindow().hide();
    // Every topic these pages name has a page of its own.
    for (int topic : {0, 3, 8, 10, 18, 19, 20, 21, 38, 44})
        EXPECT_EQ(HelpPage(HelpFile::Calculator, topic), QStringLiteral(":/help/calc/%1.html").arg(topic));
}

// Page 7 holds the mail buttons; the shell script records each URL the window asks to open.
TEST_F(KeypadTest, MailButtonsOpenTheSupportAddress)
{
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(7);
    Shell::ShellScript shell;
    QTest::mouseClick(Find<QPushButton>("btMail"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("btTechSupport"), Qt::LeftButton);
    ASSERT_EQ(shell.opened().size(), 2);
    // btMail opens a mailto link to the support address; btTechSupport adds a Techsupport subject
    // to it.
    EXPECT_EQ(shell.opened()[0].toString(), QStringLiteral("mailto:") + TfmCalc::SupportAddress);
    EXPECT_EQ(shell.opened()[1].toString(),
              QStringLiteral("mailto:") + TfmCalc::SupportAddress + QStringLiteral("?subject=Techsupport"));
}

TEST_F(KeypadTest, WithoutAMailProgramTheMailButtonsShowTheAddress)
{
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(7);
    // The script is built with false, so the opens are recorded but the window goes on as if no
    // mail program took them.
    Shell::ShellScript shell(false);
    MessageDlgScript boxes;
    // Every box is answered with mrOk so neither click waits on a dialog.
    boxes.answerAlways(mrOk);
    QTest::mouseClick(Find<QPushButton>("btMail"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("btTechSupport"), Qt::LeftButton);
    EXPECT_EQ(shell.opened().size(), 2);
    // Each button shows its own message: the tech-support one also names the subject to use.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("No mail program was found. Write to ") +
                                              TfmCalc::SupportAddress + QStringLiteral(" from the mail program you use."),
                                          QStringLiteral("No mail program was found. Write to ") +
                                              TfmCalc::SupportAddress +
                                              QStringLiteral(" with the subject \"Techsupport\" from the mail program you use.")}));
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].type, mtError);
}

// While a BusyGuard lives, buttons, hot keys, history picks, paste, clear-memory and Escape recall
// must all leave the input and the history unchanged.
TEST_F(KeypadTest, NothingChangesTheInputWhileACalculationRuns)
{
    StartShown();
    Enter(QStringLiteral("1+1"));
    Edit1()->setText(QStringLiteral("7"));
    Edit1()->setCursorPosition(1);
    {
        BusyGuard busy;
        QTest::mouseClick(Find<QToolButton>("sbSIN"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>("sb5"), Qt::LeftButton);
        QTest::keyClick(Edit1(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(Edit1(), Qt::Key_E, Qt::ControlModifier);
        emit History()->activated(0);
        QApplication::clipboard()->setText(QStringLiteral("9"));
        QTest::mouseClick(Find<QToolButton>("sbPaste"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>("sbClMem"), Qt::LeftButton);
        EXPECT_EQ(Edit1()->text(), QStringLiteral("7"));
        EXPECT_EQ(History()->count(), 1);
        Edit1()->clear();
        QTest::keyClick(Edit1(), Qt::Key_Escape);
        // Even an empty line recalls nothing while the guard lives.
        EXPECT_EQ(Edit1()->text(), QString());
    }
    // Once the guard is gone, Escape in the line emptied above recalls "1+1" again.
    QTest::keyClick(Edit1(), Qt::Key_Escape);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+1"));
}

// Return in edYvar on page 4 evaluates "2+3" into predefined slot 2, keeping both value 5 and the
// expression.
TEST_F(KeypadTest, EnterOnAnotherPageActsOnTheFocusedEdit)
{
    StartShown();
    auto *pages = Find<QTabWidget>("pcCalc");
    pages->setCurrentIndex(4);
    auto *expression = Find<QLineEdit>("edYvar");
    expression->setFocus();
    expression->setText(QStringLiteral("2+3"));
    QTest::keyClick(expression, Qt::Key_Return);
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, 5);
    EXPECT_EQ(EngineState.PredefinedVariables[2].Expression, "2+3");
    // Enter in the input line calculates whatever page is shown.
    Edit1()->setFocus();
    Edit1()->clear();
    // "Y*" typed plus the "2" button gives "Y*2", which evaluates to 10 using the 5 just stored.
    QTest::keyClicks(Edit1(), QStringLiteral("Y*"));
    // A button's text counts as typed: the calculation is recorded.
    QTest::mouseClick(Find<QToolButton>("sb2"), Qt::LeftButton);
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(EngineState.LastResult, 10);
    EXPECT_EQ(History()->itemText(0), QStringLiteral("Y*2"));
}

// Return in either user-variable edit tries to add the variable: with both edits empty the single
// scripted box shows the invalid-input message and nothing is added.
TEST_F(KeypadTest, EnterInTheUserVariableEditsAddsTheVariable)
{
    StartShown();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(5);
    auto *name = Find<QLineEdit>("edName");
    auto *value = Find<QLineEdit>("edValue");
    name->clear();
    value->clear();
    name->setFocus();
    Boxes.answer(mrOk);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Boxes.texts(), QStringList{QStringLiteral("Varible name or value invalid!")});
    // The count is taken before adding, so the check below stays true whatever variables the
    // window starts with.
    const std::size_t count = EngineState.UserVariables.Count();
    QTest::keyClicks(name, QStringLiteral("abc"));
    value->setFocus();
    QTest::keyClicks(value, QStringLiteral("2*3"));
    QTest::keyClick(value, Qt::Key_Return);
    ASSERT_EQ(EngineState.UserVariables.Count(), count + 1);
    bool found = false;
    // The new variable is found by name and its value must be 6, the value of "2*3".
    for (std::size_t i = 0; i < EngineState.UserVariables.Count(); ++i)
        if (EngineState.UserVariables[i].Name == "abc") {
            found = true;
            EXPECT_EQ(EngineState.UserVariables[i].Value, 6);
        }
    EXPECT_TRUE(found);
}

// A Ctrl hot key also keeps its meaning in the focused control: Ctrl+C in the tape both inserts
// "cos()" into the input line and copies the tape's selection.
TEST_F(KeypadTest, AHotKeyInAnotherControlAlsoReachesThatControl)
{
    StartShown();
    // The calculation gives the tape text, so the copied selection is not empty.
    Enter(QStringLiteral("1+1"));
    Edit1()->clear();
    Find<QTabWidget>("pcCalc")->setCurrentIndex(1);
    auto *tape = Find<QPlainTextEdit>("mmTape");
    tape->setFocus();
    tape->selectAll();
    // Clearing the clipboard first shows that the text found afterwards came from the tape's copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(tape, Qt::Key_C, Qt::ControlModifier);
    // The window inserts the cosine, the tape copies its selection.
    EXPECT_EQ(Edit1()->text(), QStringLiteral("cos()"));
    EXPECT_EQ(QApplication::clipboard()->text(), tape->toPlainText());
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
}
