/*
 * Drives the calculator window with Qt test keys and clicks, and checks what reaches the output
 * line, the history and results lists, the tape and the shared EngineState. Text typed into the
 * input line goes to the engine. A success shows a blue result and records it; a failure shows a
 * red error with a position, selects the faulty text and records nothing. The error mark is mapped
 * back over blanks the engine never saw, and a brute-force rule is compared with
 * TfmCalc::MapErrorToInput. Later tests press Stop, or close the window, from zero-delay timers
 * that fire only when the engine lets events through, and use a test clock to count those moments.
 */
#include "CalcWindowFixture.h"
#include "platform/PumpMessages.h"
#include "tests/common/TestClock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <random>
#include <utility>

#include "calculator/SetVar.h"
#include "engine/NlxFormat.h"
#include "platform/BusyState.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

namespace {

// Expected error-line text: the engine's message for code, then the position as the window shows
// it, which the cases below show to be one more than the selection start.
QString Error(int code, int position)
{
    return Text::fromAnsi(ErrorText(code)) + QStringLiteral(": position ") + QString::number(position);
}

// The text the engine's formatter gives in the current settings.
QString Formatted(long double value, int digits = 12)
{
    // The failure flag is not checked; only the text is compared.
    bool failed = false;
    const TCalcSettings &s = EngineState.CalcSettings;
    // Notation and base are read from EngineState at call time, so the expected text follows
    // whatever the test has just set in the radio groups.
    return Text::fromAnsi(RealToText(value, digits, s.Notation, s.NumberBase, 32, failed));
}

} // namespace

TEST_F(CalcWindowTest, EnterShowsTheResultAndRecordsIt)
{
    // Message boxes raised during the test go through this script, which the later tests use to
    // give answers and to read the texts asked.
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1/4"));
    EXPECT_EQ(Edit2()->text(), Formatted(0.25L));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: blue"));
    // A success leaves the input text selected, so the next typing replaces it.
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("1/4"));
    EXPECT_EQ(EngineState.LastResult, 0.25L);
    EXPECT_EQ(History()->itemText(0), QStringLiteral("1/4"));
    EXPECT_EQ(Results()->itemText(0), Edit2()->text());
    // A tape line reads "input = result; ", followed by any variables used.
    EXPECT_EQ(TapeLines(), QStringList{QStringLiteral("1/4 = ") + Edit2()->text() + QStringLiteral("; ")});
    // The same modified line again: two results and tape lines, one history entry.
    QTest::keyClick(Edit1(), Qt::Key_End);
    // Return on the unchanged line evaluates again, because the line still counts as modified.
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Results()->count(), 2);
    EXPECT_EQ(TapeLines().size(), 2);
    // A repeated input adds no second history entry.
    EXPECT_EQ(History()->count(), 1);
}

TEST_F(CalcWindowTest, TheEqualsButtonTakesTheSameRoad)
{
    MessageDlgScript boxes;
    StartShown();
    QTest::keyClicks(Edit1(), QStringLiteral("2+3"));
    QTest::mouseClick(Find<QToolButton>("sbEQ"), Qt::LeftButton);
    EXPECT_EQ(Edit2()->text(), Formatted(5));
    // The button hands focus back to the input line.
    EXPECT_TRUE(Edit1()->hasFocus());
}

TEST_F(CalcWindowTest, ResultsInEachNotationAndBase)
{
    MessageDlgScript boxes;
    StartShown();
    struct Case {
        int notation;
        const char *input;
        long double value;
    };
    for (const Case &c : {Case{0, "1/3", 1.0L / 3}, Case{1, "1/3", 1.0L / 3}, Case{2, "12345.678", 12345.678L},
                          Case{3, "1.5", 1.5L}}) {
        Group("rgNotation")->setItemIndex(c.notation);
        Enter(QLatin1String(c.input));
        // Digits come from the window's ResultDigits, so each notation is compared at the
        // precision the window uses.
        EXPECT_EQ(Edit2()->text(), Formatted(c.value, Calc->ResultDigits())) << c.notation;
    }
    Group("rgNotation")->setItemIndex(0);
    Group("frgBase")->setItemIndex(1);
    // Numbers are typed in the base as well.
    Enter(QStringLiteral("1F+1"));
    // Base index 1 reads and shows hexadecimal: 1F+1 is 31+1 = 32, shown as 20.
    EXPECT_EQ(Edit2()->text(), QStringLiteral("20"));
    Group("frgBase")->setItemIndex(2);
    Enter(QStringLiteral("101"));
    // Base index 2 is binary: 101 is 5. Blanks are removed first because the shown digits may be
    // grouped.
    EXPECT_EQ(Edit2()->text().remove(QLatin1Char(' ')).toInt(nullptr, 2), 5);
}

TEST_F(CalcWindowTest, ParenthesisErrorsSelectTheFaultyText)
{
    MessageDlgScript boxes;
    StartShown();
    struct Case {
        const char *input;
        int code, position, selectFrom, selectLength;
    };
    // In "1 + (2" the engine sees "1+(2" and marks position 4. The two blanks before it shift this
    // to 6, and index 5 ('2') is selected.
    for (const Case &c : {Case{"sin(x", CalcErrorCode::MissingClosing, 5, 4, 1},
                          Case{"1)+(2", CalcErrorCode::SyntaxError, 2, 1, 1},
                          Case{"(1))", CalcErrorCode::TooManyClosing, 4, 3, 1},
                          Case{"1 + (2", CalcErrorCode::MissingClosing, 6, 5, 1}}) {
        Enter(QLatin1String(c.input));
        EXPECT_EQ(Edit2()->text(), Error(c.code, c.position)) << c.input;
        EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
        EXPECT_EQ(Edit1()->selectionStart(), c.selectFrom) << c.input;
        EXPECT_EQ(Edit1()->selectedText().size(), c.selectLength) << c.input;
    }
    // None of the failing entries reached the history or the tape.
    EXPECT_EQ(History()->count(), 0);
    EXPECT_TRUE(TapeLines().isEmpty());
}

TEST_F(CalcWindowTest, EngineErrorsCountTheTypedBlanks)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1 +  2/0"));
    // Only the message prefix is checked; the position is read back from the text below.
    ASSERT_TRUE(Edit2()->text().startsWith(Text::fromAnsi(ErrorText(CalcErrorCode::DivisionByZero))))
        << Edit2()->text().toStdString();
    // The window clears the engine's error flag once the error is shown.
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    // The position and the selection are those of the typed text.
    const int position = Edit2()->text().section(QStringLiteral("position "), 1).toInt();
    EXPECT_EQ(Edit1()->selectionStart(), position - 1);
    // A failing entry leaves the last result at its starting value.
    EXPECT_EQ(EngineState.LastResult, 0.0L);
}

TEST_F(CalcWindowTest, MapErrorToInputWidensOverBlanksInsideTheFaultyText)
{
    // The engine marked "sin" in "1+sin" (position 3, length 3). With one leading blank the mark
    // moves to 4, and the blank inside "s in" widens it to 4.
    EngineState.CalcErrorState.ErrorPosition = 3;
    EngineState.CalcErrorState.ErrorLength = 3;
    TfmCalc::MapErrorToInput(QStringLiteral(" 1+s in"), QStringLiteral("1+sin"));
    EXPECT_EQ(EngineState.CalcErrorState.ErrorPosition, 4);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorLength, 4);
}

namespace {

// The mapping as its rule reads, deleting a blank at a time: what the
// window's one-pass mapping must give for every text.
std::pair<int, int> MappedByTheRule(QString typed, const QString &blankFree, int p, int l)
{
    // Deletes the first remaining blank until the first p characters agree. For "1 + (2" against
    // "1+(2" with p = 4, two deletions are needed, so n = 2.
    int n = 0;
    while (typed.left(p) != blankFree.left(p) && typed.contains(QLatin1Char(' '))) {
        typed.remove(typed.indexOf(QLatin1Char(' ')), 1);
        ++n;
    }
    int m = 0;
    // This works on the already shortened text and goes on deleting blanks until the marked l
    // characters agree. The number of extra deletions widens the length.
    while (typed.mid(p - 1, l) != blankFree.mid(p - 1, l) && typed.contains(QLatin1Char(' '))) {
        typed.remove(typed.indexOf(QLatin1Char(' ')), 1);
        ++m;
    }
    return {p + n, l + m};
}

} // namespace

TEST_F(CalcWindowTest, MapErrorToInputFollowsItsRuleForAnyTextAndPlace)
{
    // Returns whether the mapping matched, so the random loop can stop at its first failure while
    // EXPECT_EQ prints the inputs.
    auto check = [](const QString &typed, const QString &blankFree, int p, int l) {
        EngineState.CalcErrorState.ErrorPosition = p;
        EngineState.CalcErrorState.ErrorLength = l;
        TfmCalc::MapErrorToInput(typed, blankFree);
        const std::pair<int, int> mapped{EngineState.CalcErrorState.ErrorPosition,
                                         EngineState.CalcErrorState.ErrorLength};
        EXPECT_EQ(mapped, MappedByTheRule(typed, blankFree, p, l))
            << '"' << typed.toStdString() << "\" \"" << blankFree.toStdString() << "\" " << p << ' ' << l;
        return mapped == MappedByTheRule(typed, blankFree, p, l);
    };
    struct Case {
        const char *typed, *blankFree;
        int p, l;
    };
    // Blanks before, inside and after the mark; marks at the ends and past
    // them; texts that are not the typed text without its blanks.
    for (const Case &c : {Case{"1 + (2", "1+(2", 4, 1}, Case{"  sin ( x", "sin(x", 5, 1},
                          Case{"a  b c", "abc", 1, 3}, Case{"a b", "ab", 0, 1}, Case{"a b", "ab", 3, 1},
                          Case{"a b", "ab", 9, 2}, Case{"a b", "ab", 1, -1}, Case{"a b", "ab", 1, 0},
                          Case{"   ", "", 1, 1}, Case{"a b c", "xbc", 2, 2}, Case{"ab c", "abcd", 3, 2},
                          Case{"a  b", "a b", 2, 2}})
        check(QString::fromLatin1(c.typed), QString::fromLatin1(c.blankFree), c.p, c.l);
    // And many short texts of blanks and a few characters, at every place;
    // every fifth compared with a text that differs from it in a character.
    std::mt19937 random(20240607);
    // Two of the five characters are blanks, so about two characters in five are blanks.
    const QString alphabet = QStringLiteral("  ab(");
    for (int i = 0; i < 400; ++i) {
        QString typed;
        // Texts of zero to nine characters.
        for (int k = int(random() % 10); k > 0; --k)
            typed += alphabet[int(random() % alphabet.size())];
        QString blankFree = QString(typed).remove(QLatin1Char(' '));
        // The alphabet has no 'x', so the changed text always differs from the typed text without
        // its blanks.
        if (i % 5 == 0 && !blankFree.isEmpty())
            blankFree[int(random() % blankFree.size())] = QLatin1Char('x');
        // Positions run from before the start to past the end.
        for (int p = -1; p <= int(typed.size()) + 1; ++p)
            for (int l : {-1, 0, 1, 2, 4})
                ASSERT_TRUE(check(typed, blankFree, p, l));
    }
}

TEST_F(CalcWindowTest, AnErrorAtTheEndOfALongTextWithManyBlanksIsMarkedWhereItWasTyped)
{
    MessageDlgScript boxes;
    StartShown();
    // 20,000 blanks before the fault, which the mark must count.
    const QString text = QStringLiteral("1 + ").repeated(10000) + QLatin1Char('(');
    QApplication::clipboard()->setText(text);
    Edit1()->setFocus();
    // Pasting delivers the whole text as one edit.
    QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Edit2()->text(), Error(CalcErrorCode::MissingClosing, int(text.size())));
    // Selection starts at index 40,000, the final '('.
    EXPECT_EQ(Edit1()->selectionStart(), text.size() - 1);
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("("));
}

TEST_F(CalcWindowTest, AnEmptyInputLineChangesNothing)
{
    MessageDlgScript boxes;
    StartShown();
    Edit1()->clear();
    QTest::keyClick(Edit1(), Qt::Key_Return);
    // Return on an empty line leaves the output empty and adds no result.
    EXPECT_TRUE(Edit2()->text().isEmpty());
    EXPECT_EQ(Results()->count(), 0);
}

TEST_F(CalcWindowTest, AValueTheBaseCannotShowIsAnErrorAndNothingIsRecorded)
{
    MessageDlgScript boxes;
    StartShown();
    // Sets a last result of 7 to compare against after the failure.
    Enter(QStringLiteral("7"));
    Group("frgBase")->setItemIndex(1);
    const int results = Results()->count();
    Enter(QStringLiteral("3000000000"));
    // Position 11 is one past the ten typed characters.
    EXPECT_EQ(Edit2()->text(), Error(CalcErrorCode::Overflow, 11));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
    EXPECT_EQ(Results()->count(), results);
    // The failed entry did not replace the last result.
    EXPECT_EQ(EngineState.LastResult, 7.0L);
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
}

TEST_F(CalcWindowTest, TapeLinesNameTheUserVariablesUsed)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("a=2"));
    Enter(QStringLiteral("b=3"));
    Enter(QStringLiteral("a*b+1"));
    bool failed = false;
    // Variable values on the tape are formatted at 18 digits with notation and base index 0,
    // whatever the display settings are.
    const QString a = Text::fromAnsi(RealToText(2, 18, 0, 0, 32, failed));
    const QString b = Text::fromAnsi(RealToText(3, 18, 0, 0, 32, failed));
    EXPECT_EQ(TapeLines().first(), QStringLiteral("a*b+1 = ") + Edit2()->text() + QStringLiteral("; a=") + a +
                                       QStringLiteral("; b=") + b + QStringLiteral("; "));
    // The assignments made their rows, newest first.
    auto *rows = Find<TTextListBox>("lbVars");
    ASSERT_EQ(rows->count(), 2);
    // Newest row first, so b, assigned last, is row 0.
    EXPECT_EQ(rows->Line(0), QStringLiteral("b = ") + Formatted(3));
    Enter(QStringLiteral("a=7"));
    // Reassigning a updates its row at index 1 instead of moving it to the top.
    EXPECT_EQ(rows->Line(1), QStringLiteral("a = ") + Formatted(7));
}

TEST_F(CalcWindowTest, AnUndefinedXIsAskedForInTheSetVariableDialog)
{
    MessageDlgScript boxes;
    StartShown();
    RunModalScript modal;
    // The script runs inside the dialog once it is shown modally and returns the dialog's result
    // to the window.
    modal.then([](QDialog &dialog) {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        // A faulty text keeps the dialog open with the error shown.
        QTest::keyClicks(edit, QStringLiteral("(1+"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        // After the faulty text the dialog must not have closed as accepted.
        EXPECT_FALSE(dialog.isHidden() && dialog.result() == QDialog::Accepted);
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(),
                  Error(CalcErrorCode::MissingClosing, 3));
        edit->clear();
        // Stored without blanks as "2*3", so X = 6 and X+1 shows 7.
        QTest::keyClicks(edit, QStringLiteral("2 * 3"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        return dialog.result();
    });
    Enter(QStringLiteral("X+1"));
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("SetVar")});
    EXPECT_EQ(Edit2()->text(), Formatted(7));
    EXPECT_EQ(EngineState.PredefinedVariables[1].Expression, "2*3");
}

TEST_F(CalcWindowTest, CancelInTheSetVariableDialogEndsWithUserBreak)
{
    MessageDlgScript boxes;
    StartShown();
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        return dialog.result();
    });
    Enter(QStringLiteral("Y*2"));
    EXPECT_TRUE(Edit2()->text().startsWith(Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak))));
    // Slot 2, asked for through Y, stays undefined after Cancel.
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, UndefinedValue);
}

namespace {

// A calculation long enough to reach the engine's break checks many times.
const QString LongCalculation = QStringLiteral("integral(0,1,integral(0,1,integral(0,1,X)))");

} // namespace

TEST_F(CalcWindowTest, TheStopButtonBreaksALongCalculation)
{
    MessageDlgScript boxes;
    // Yes confirms the break question when Stop is pressed.
    boxes.answer(mrYes);
    StartShown();
    bool busySeen = false, pagesLocked = false;
    // A zero-delay timer fires only once events are processed, which during Enter happens only
    // when the engine lets them through. The busy state is therefore sampled mid-calculation.
    QTimer::singleShot(0, Calc, [&] {
        busySeen = BusyState::isBusy() && Edit1()->isReadOnly();
        pagesLocked = !Find<QWidget>("pcCalc")->isEnabled();
        QTest::mouseClick(Find<QToolButton>("sbStop"), Qt::LeftButton);
    });
    Enter(LongCalculation);
    EXPECT_TRUE(busySeen);
    EXPECT_TRUE(pagesLocked);
    // Exactly one question was asked.
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Do you realy wont break calculation?")});
    EXPECT_TRUE(Edit2()->text().startsWith(Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak))));
    // Pages and input line are unlocked again after the break.
    EXPECT_TRUE(Find<QWidget>("pcCalc")->isEnabled());
    EXPECT_FALSE(Edit1()->isReadOnly());
}

namespace {

// Notes how a keypad button was first drawn disabled: by the window itself
// or only once the engine let events through, and under which cursor.
class FirstDisabledPaint : public QObject
{
public:
    // Filters every event in the application. The destructor removes the filter before the object
    // is gone.
    explicit FirstDisabledPaint(QWidget *button) : button_(button) { qApp->installEventFilter(this); }
    ~FirstDisabledPaint() override { qApp->removeEventFilter(this); }
    bool Seen = false;
    bool WhileEngineLetEventsThrough = false;
    bool UnderHourGlass = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first paint of the watched button while it is disabled is recorded.
        if (!Seen && event->type() == QEvent::Paint && watched == button_ && !button_->isEnabled()) {
            Seen = true;
            WhileEngineLetEventsThrough = Pump::IsPumpingMessages();
            const QCursor *cursor = QGuiApplication::overrideCursor();
            UnderHourGlass = cursor && cursor->shape() == Qt::WaitCursor;
        }
        // Events are never consumed, so painting goes on as usual.
        return false;
    }

private:
    QWidget *button_;
};

} // namespace

TEST_F(CalcWindowTest, ALongPastedTextShowsTheBusyStateBeforeTheEngineBeginsAndStopEndsIt)
{
    MessageDlgScript boxes;
    boxes.answer(mrYes);
    StartShown();
    // About 100,000 characters, a long calculation at their start.
    const QString text = QStringLiteral("integral(0,1,integral(0,1,X))") + QStringLiteral("+1").repeated(50000);
    QApplication::clipboard()->setText(text);
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Edit1()->text(), text);
    // Flushes the repaints from pasting, so the filter installed next sees only what Return
    // causes.
    QApplication::processEvents();

    FirstDisabledPaint keypad(Find<QWidget>("sbEQ"));
    bool stopUsable = false;
    // The engine's first step lets the click through.
    QTimer::singleShot(0, Calc, [&] {
        stopUsable = Find<QToolButton>("sbStop")->isEnabled();
        QTest::mouseClick(Find<QToolButton>("sbStop"), Qt::LeftButton);
    });
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_TRUE(keypad.Seen);
    // The disabled keypad was first painted by the window itself, before the engine let events
    // through.
    EXPECT_FALSE(keypad.WhileEngineLetEventsThrough);
    EXPECT_TRUE(keypad.UnderHourGlass);
    EXPECT_TRUE(stopUsable);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Do you realy wont break calculation?")});
    EXPECT_TRUE(Edit2()->text().startsWith(Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak))));
    EXPECT_TRUE(Find<QWidget>("pcCalc")->isEnabled());
    // A break leaves the pasted text in place.
    EXPECT_EQ(Edit1()->text(), text);
}

TEST_F(CalcWindowTest, TheStopButtonBreaksComplexLnGammasLongShift)
{
    MessageDlgScript boxes;
    boxes.answer(mrYes);
    StartShown();
    // Keeps the complex-mode message out of the scripted boxes, so only the break question is
    // counted.
    Calc->SetShowComplexMessage(false);
    Group("rgReal")->setItemIndex(1);
    // Radio index 1 of rgReal must switch the window into complex mode.
    ASSERT_TRUE(Calc->ComplexMode());
    Enter(QStringLiteral("comp(2,3)"));
    const QString last = Edit2()->text();
    // A million steps up from -1E6; the first lets the click through.
    QTimer::singleShot(0, Calc, [&] { QTest::mouseClick(Find<QToolButton>("sbStop"), Qt::LeftButton); });
    Enter(QStringLiteral("LnGamma(comp(-1E6,1))"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Do you realy wont break calculation?")});
    // The break marks position 1 and selects the whole input.
    EXPECT_EQ(Edit2()->text(), Error(CalcErrorCode::UserBreak, 1));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("LnGamma(comp(-1E6,1))"));
    EXPECT_TRUE(Find<QWidget>("pcCalc")->isEnabled());
    // Nothing was recorded and "?" is the last result still.
    EXPECT_EQ(Results()->itemText(0), last);
    Enter(QStringLiteral("?"));
    // "?" gives the last result, so the broken calculation did not replace it.
    EXPECT_EQ(Edit2()->text(), last);
}

TEST_F(CalcWindowTest, ALongCalculationLetsEventsThroughAtItsFirstStepThenEveryFewMilliseconds)
{
    StartShown();
    const QString text = QStringLiteral("integral(0,1,integral(0,1,X))");
    // The pump counter is compared before and after each Enter.
    int64_t pumps = Pump::PumpCount();
    {
        // Steps that take no time at all: only the first step pumps.
        TestClock standing;
        Enter(text);
        // The engine read the clock more than once, yet with no time passing only its first step
        // let events through.
        EXPECT_GT(TestClock::Reads, 1);
    }
    EXPECT_EQ(Pump::PumpCount() - pumps, 1);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("5.0E-1"));

    // Steps slower than the pacing: each one pumps.
    struct SlowSteps
    {
        // Each read moves the clock 6 ms on, longer than the pacing, so every read that follows a
        // step is due to pump.
        static int64_t Read() { return TestClock::Now += 6 * TestClock::Millisecond; }
    };
    pumps = Pump::PumpCount();
    int64_t steps = 0;
    {
        TestClock slow(SlowSteps::Read);
        const int64_t before = TestClock::Now;
        Enter(text);
        // Reads are counted by the time they added, 6 ms each.
        steps = (TestClock::Now - before) / (6 * TestClock::Millisecond);
    }
    EXPECT_GT(steps, 10);
    // One pump per clock read.
    EXPECT_EQ(Pump::PumpCount() - pumps, steps);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("5.0E-1"));
}

TEST_F(CalcWindowTest, ClosingDuringACalculationWaitsForTheBreakAnswer)
{
    MessageDlgScript boxes;
    StartShown();
    {
        // No leaves the break requested: the question comes back until the end.
        MessageDlgScript no;
        // No is answered every time the break question comes.
        no.answerAlways(mrNo);
        // Closing from inside the calculation asks the break question instead of closing at once.
        QTimer::singleShot(0, Calc, [&] { Calc->close(); });
        Enter(QStringLiteral("integral(0,1,X)"));
        EXPECT_FALSE(no.asked().isEmpty());
        // Lets any queued close finish before checking the window.
        QApplication::processEvents();
    }
    // No drops the close request: the calculation finished and the window stays.
    EXPECT_TRUE(Calc->isVisible());
    // The history file has not been written, because the window did not close.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Nolix.HST"))));

    boxes.answer(mrYes);
    QTimer::singleShot(0, Calc, [&] { Calc->close(); });
    // Yes breaks the calculation, and the pending close then goes ahead.
    Enter(LongCalculation);
    EXPECT_TRUE(Edit2()->text().startsWith(Text::fromAnsi(ErrorText(CalcErrorCode::UserBreak))));
    QApplication::processEvents();
    EXPECT_FALSE(Calc->isVisible());
    // Closing wrote the history file.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Nolix.HST"))));
}

TEST_F(CalcWindowTest, InputLineKeepsOneLineWithEveryCharacter)
{
    MessageDlgScript boxes;
    StartShown();
    Edit1()->setText(QStringLiteral("1+2\n3+4"));
    // Only the text before the line break is kept.
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+2"));
    // What the engine cannot read stays, to be marked where it stands.
    const QString mixed = QStringLiteral("2\tb") + QChar(127) + QChar(0x4E2D) + QStringLiteral("c\u00b2");
    Edit1()->setText(mixed);
    EXPECT_EQ(Edit1()->text(), mixed);
    // QLineEdit::setText clears the modified flag. Setting it again makes Return evaluate.
    Edit1()->setModified(true);
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("Syntax error: position 2"));
    // The tab, the first character the engine cannot read, is the one selected.
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("\t"));
}

TEST_F(CalcWindowTest, VariableButtonsInsertTheLetterOrAskForTheVariable)
{
    MessageDlgScript boxes;
    StartShown();
    // With evaluation off, the button only inserts its letter.
    Find<QCheckBox>("cbEval")->setChecked(false);
    Edit1()->clear();
    QTest::mouseClick(Find<QPushButton>("btY"), Qt::LeftButton);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("Y"));

    Find<QCheckBox>("cbEval")->setChecked(true);
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("4"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        return dialog.result();
    });
    // OK stores the slot and, with "Evaluate after settings", runs the input line.
    QTest::mouseClick(Find<QPushButton>("btY"), Qt::LeftButton);
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, 4.0L);
    // The input line "Y" was evaluated, so the new value became the last result.
    EXPECT_EQ(EngineState.LastResult, 4.0L);
}

TEST_F(CalcWindowTest, ARadioGroupSetToItsOwnIndexRunsNoHandler)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("3"));
    const int lines = TapeLines().size();
    // Index 0 is already selected, so no handler runs and no tape line is added.
    Group("frgBase")->setItemIndex(0);
    EXPECT_EQ(TapeLines().size(), lines);
    // A change re-runs the (still modified) line and notes the base.
    Group("frgBase")->setItemIndex(1);
    // Two new lines: one from re-running the line and one noting the base.
    EXPECT_EQ(TapeLines().size(), lines + 2);
    EXPECT_TRUE(TapeLines().first().endsWith(QStringLiteral("; Base=16")));
}
