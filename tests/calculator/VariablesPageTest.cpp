/*
 * Drives the calculator window's variables page through its widgets and checks both the value
 * edits and the engine's predefined slots. The page is used through the expressions typed into the
 * per-letter edits, the calculate-all and per-row buttons, and saving and loading a variables
 * file. Each test creates a message-box script before the window starts so that any box shown is
 * answered. File choices come from a CommonDialogScript and modal dialogs from a RunModalScript.
 * Expected value texts come from the same RealToText call in every test, so the checks follow the
 * engine's own formatting.
 */
#include "CalcWindowFixture.h"

#include <QDialog>
#include <QTabWidget>

#include "engine/NlxFormat.h"
#include "platform/BusyState.h"
#include "platform/CommonDialogScript.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

namespace {

class VariablesPage : public CalcWindowTest
{
protected:
    void StartOnPage()
    {
        StartShown();
        // Switches pcCalc to the tab at index 4 before the page's widgets are used.
        Find<QTabWidget>("pcCalc")->setCurrentIndex(4);
    }
    QLineEdit *Expression(const char *name) const { return Find<QLineEdit>(name); }
    QString Shown(long double value) const
    {
        bool failed = false;
        // Formats a value as the page is expected to show it, using fixed formatting arguments and
        // ignoring the failure flag.
        return Text::fromAnsi(RealToText(value, 12, 0, 0, 32, failed));
    }
    void Click(const char *name) const { Find<QPushButton>(name)->click(); }
    // The slots are the engine's own, so writes here are seen by the page; as the tests below
    // show, 1 is X, 2 is Y, 5 is W, 8 is K and 10 is N.
    TPredefinedVariable &Slot(int i) const { return EngineState.PredefinedVariables[i]; }
};

} // namespace

TEST_F(VariablesPage, CalculateAllComputesLaterVariablesOnTheWayAndClearsEmptyRows)
{
    MessageDlgScript boxes;
    StartOnPage();
    Slot(5).Value = 42; // W: a value without an expression
    Expression("edXVar")->setText(QStringLiteral("2 * Y"));
    Expression("edYvar")->setText(QStringLiteral("3"));
    Expression("edZvar")->setText(QStringLiteral("(1 +"));
    // BitBtn3 calculates every row: X needs Y, which is evaluated on the way, so X gets 2*3 = 6
    // and its stored expression loses its spaces, while Z's unclosed bracket reports a missing
    // closing at position 4.
    Click("BitBtn3");
    EXPECT_EQ(Find<QLineEdit>("edXVal")->text(), Shown(6));
    EXPECT_EQ(Find<QLineEdit>("edYval")->text(), Shown(3));
    EXPECT_EQ(Slot(1).Expression, "2*Y");
    EXPECT_EQ(Slot(1).Value, 6.0L);
    // The faulty row shows its error and has no value; every empty row
    // reads as undefined.
    EXPECT_EQ(Find<QLabel>("lbError")->text(),
              Text::fromAnsi(ErrorText(CalcErrorCode::MissingClosing)) + QStringLiteral(": position 4"));
    EXPECT_EQ(Find<QLineEdit>("edZval")->text(), QStringLiteral("Undefind"));
    for (const char *name : {"edVval", "edWval", "edIval", "edJval", "edKval", "edMval", "edNval"})
        EXPECT_EQ(Find<QLineEdit>(name)->text(), QStringLiteral("Undefind")) << name;
    // W's preset 42 becomes UndefinedValue because its row has no expression.
    EXPECT_EQ(Slot(5).Value, UndefinedValue);
}

TEST_F(VariablesPage, RowButtonEvaluatesItsOwnRow)
{
    MessageDlgScript boxes;
    StartOnPage();
    Expression("edKvar")->setText(QStringLiteral("2 + 5"));
    // bbKeval evaluates only K, giving 2+5 = 7, and leaves X undefined.
    Click("bbKeval");
    EXPECT_EQ(Find<QLineEdit>("edKval")->text(), Shown(7));
    EXPECT_EQ(Slot(8).Expression, "2+5");
    EXPECT_TRUE(Find<QLineEdit>("edXVal")->text() == QStringLiteral("Undefind"));
    // A running calculation ignores the page's evaluations.
    Expression("edKvar")->setText(QStringLiteral("9"));
    {
        // While BusyGuard is held, both buttons leave K at 7 even though its edit now says 9.
        BusyGuard busy;
        Click("bbKeval");
        Click("BitBtn3");
    }
    EXPECT_EQ(Slot(8).Value, 7.0L);
}

TEST_F(VariablesPage, SavedFileReadsBackIntoTheSlots)
{
    MessageDlgScript boxes;
    StartOnPage();
    Expression("edXVar")->setText(QStringLiteral("1/4"));
    Expression("edNvar")->setText(QStringLiteral("X*8"));
    CommonDialogScript files;
    // The chosen name has no extension, and the file is written as vars.VAR.
    files.chooseFile(Path(QStringLiteral("vars")));
    Click("BitBtn13");
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save variables to File")});
    const QByteArray saved = ReadFile(QStringLiteral("vars.VAR"));
    const QList<QByteArray> lines = saved.split('\n');
    ASSERT_EQ(lines.size(), 21); // twenty lines, each ended by CR LF
    // Ten value lines come first, in slot order from X, followed by ten expression lines; an
    // undefined slot writes a fixed marker value, and an empty expression writes an empty line.
    EXPECT_EQ(lines[0], " 2.50000000000000E-0001\r");
    EXPECT_EQ(lines[1], " 1.23454321000000E-0001\r"); // Y: undefined
    EXPECT_EQ(lines[9], " 2.00000000000000E+0000\r");
    EXPECT_EQ(lines[10], "1/4\r");
    EXPECT_EQ(lines[11], "\r");
    EXPECT_EQ(lines[19], "X*8\r");

    // After the reset and cleared edits, loading must restore the expressions, the values and the
    // page's edits, with no message box on success.
    ResetEngineState();
    Expression("edXVar")->clear();
    Expression("edNvar")->clear();
    files.chooseFile(Path(QStringLiteral("vars.VAR")));
    Click("BitBtn14");
    EXPECT_EQ(files.asked().last(), QStringLiteral("open: Load variables from File"));
    EXPECT_EQ(Slot(1).Expression, "1/4");
    EXPECT_EQ(Slot(1).Value, 0.25L);
    EXPECT_EQ(Slot(10).Value, 2.0L);
    EXPECT_EQ(Slot(2).Value, UndefinedValue);
    EXPECT_EQ(Expression("edNvar")->text(), QStringLiteral("X*8"));
    EXPECT_EQ(Find<QLineEdit>("edNval")->text(), Shown(2));
    EXPECT_EQ(Find<QLineEdit>("edYval")->text(), QStringLiteral("Undefind"));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(VariablesPage, MalformedFilesChangeNoSlot)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    Slot(3).Expression = "5";
    Slot(3).Value = 5;
    // A well-formed file has ten value lines of 25 bytes each, CR LF included, followed by ten
    // expression lines of '7'.
    QByteArray twenty;
    for (int i = 0; i < 10; ++i)
        twenty += " 1.00000000000000E+0000\r\n";
    for (int i = 0; i < 10; ++i)
        twenty += "7\r\n";
    QByteArray badValue = twenty;
    badValue.replace(0, 5, " x.00");
    QByteArray badLastValue = twenty;
    // 9 * 25 is the offset where the tenth value line starts, since every value line is 25 bytes
    // long.
    badLastValue.replace(9 * 25, 3, " -y");
    struct Case
    {
        const char *name;
        QByteArray content;
        const char *reason;
    };
    // Dropping the last 3 bytes removes the final '7' line and leaves 19 lines; the reason uses
    // 'line' in the singular for one and reports 0 for an empty file.
    const Case cases[] = {
        {"short.VAR", twenty.left(twenty.size() - 3), "The file has 19 lines; a variables file has 20"},
        {"badvalue.VAR", badValue, "Line 1 holds no number"},
        {"badlast.VAR", badLastValue, "Line 10 holds no number"},
        {"empty.VAR", QByteArray(), "The file has 0 lines; a variables file has 20"},
        {"one.VAR", QByteArray("5"), "The file has 1 line; a variables file has 20"},
    };
    CommonDialogScript files;
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        WriteFile(name, c.content);
        files.chooseFile(Path(name));
        Click("BitBtn14");
        EXPECT_EQ(boxes.texts().last(),
                  QStringLiteral("Can't open file ") + Path(name) + QLatin1Char('\n') + QString::fromLatin1(c.reason))
            << c.name;
        // A refused file changes no slot: slot 3 keeps 5 and X stays undefined.
        EXPECT_EQ(Slot(3).Expression, "5") << c.name;
        EXPECT_EQ(Slot(3).Value, 5.0L) << c.name;
        EXPECT_EQ(Slot(1).Value, UndefinedValue) << c.name;
    }
    EXPECT_EQ(boxes.asked().size(), 5);
    // The full file loads.
    WriteFile(QStringLiteral("good.VAR"), twenty);
    files.chooseFile(Path(QStringLiteral("good.VAR")));
    Click("BitBtn14");
    // Slot 3 ends at 7, not the 1.0 on its value line, so the loaded expression decides the value;
    // no further box is shown.
    EXPECT_EQ(Slot(3).Value, 7.0L);
    EXPECT_EQ(boxes.asked().size(), 5);
}

TEST_F(VariablesPage, VariableButtonsInsertOrAskAndEvaluate)
{
    MessageDlgScript boxes;
    StartShown();
    auto *evaluate = Find<TZarvoCheckBox>("cbEval");
    // With cbEval off, btY only inserts its letter at the caret.
    evaluate->setChecked(false);
    Edit1()->setText(QStringLiteral("1+"));
    Edit1()->setCursorPosition(2);
    Find<QPushButton>("btY")->click();
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+Y"));

    evaluate->setChecked(true);
    RunModalScript modal;
    auto cancel = [](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        return dialog.result();
    };
    Slot(2).Expression = "4";
    Slot(2).Value = 4;
    // Cancel for Y still calculates the input line; for X it does not.
    modal.then(cancel);
    Find<QPushButton>("btY")->click();
    EXPECT_EQ(Edit2()->text(), Shown(5));
    Edit1()->setText(QStringLiteral("2+Y"));
    modal.then(cancel);
    // Edit2 still shows the earlier 5 instead of a result for 2+Y.
    Find<QPushButton>("btX")->click();
    EXPECT_EQ(Edit2()->text(), Shown(5));
    // Each button opened the SetVar dialog once.
    EXPECT_EQ(modal.shown(), (QStringList{QStringLiteral("SetVar"), QStringLiteral("SetVar")}));
}
