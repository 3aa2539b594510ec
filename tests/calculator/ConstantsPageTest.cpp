/*
 * Tests the calculator window's constants page by writing a constants file, starting the window on
 * that page and driving the list, the find edit and the buttons as a user would. Message boxes are
 * captured by MessageDlgScript, which answers each with OK, and Shell::ShellScript captures what
 * the window asks the shell to open. Each test then checks the list's lines, the caret row, the
 * main edit's text and what the user was told. The expected lines show the list sorted without
 * regard to case: "2 * pi" comes before "pi" and "Planck".
 */
#include "CalcWindowFixture.h"

#include <QTabWidget>

#include "platform/Shell.h"

namespace {

class ConstantsPage : public CalcWindowTest
{
protected:
    // The file is written before StartShown so that the list is filled from it when the window
    // starts.
    void StartWithConstants()
    {
        // "2 * pi" has no "=", so it is a line with no separate value; the paste test relies on
        // this.
        WriteFile(QStringLiteral("Nolix.CON"), "pi = 3.14159\r\nPlanck constant = 6.626 E-34\r\n"
                                               "2 * pi\r\nplatinum density = 21450\r\n");
        StartShown();
        Find<QTabWidget>("pcCalc")->setCurrentIndex(2);
    }
    TTextListBox *List() const { return Find<TTextListBox>("lbConst"); }
    QLineEdit *FindEdit() const { return Find<QLineEdit>("edFind"); }
    QPushButton *Button(const char *name) const { return Find<QPushButton>(name); }
};

} // namespace

TEST_F(ConstantsPage, FindsByTheStartOfTheNameInAnyCase)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithConstants();
    EXPECT_EQ(List()->Lines(), (QStringList{QStringLiteral("2 * pi"), QStringLiteral("pi = 3.14159"),
                                            QStringLiteral("Planck constant = 6.626 E-34"),
                                            QStringLiteral("platinum density = 21450")}));
    // "pi" does not start with "pl" but "Planck" does, case ignored, so row 2 is chosen.
    QTest::keyClicks(FindEdit(), QStringLiteral("pL"));
    EXPECT_EQ(List()->currentRow(), 2);
    // The search text is now "pLat", which only "platinum density" starts with, so row 3 is
    // chosen.
    QTest::keyClicks(FindEdit(), QStringLiteral("at"));
    EXPECT_EQ(List()->currentRow(), 3);
    EXPECT_TRUE(boxes.asked().isEmpty());
    // "pLatx" matches no name: one warning is shown, naming the search text in capitals.
    QTest::keyClicks(FindEdit(), QStringLiteral("x"));
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].text, QStringLiteral("Constant name begining from <\"PLATX\"> not found"));
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    // An emptied find edit is searched as well, and it warns with an empty name instead of
    // matching every entry.
    FindEdit()->selectAll();
    QTest::keyClick(FindEdit(), Qt::Key_Delete);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Constant name begining from <\"\"> not found"));
}

// Row 2 "Planck constant = 6.626 E-34" pastes the text after "=" with its blanks removed,
// "6.626E-34"; row 0 "2 * pi" has no "=" and pastes the whole line as "2*pi".
TEST_F(ConstantsPage, PastesTheValueOrTheWholeLineLessItsBlanks)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithConstants();
    // Nothing selected: nothing happens.
    Button("bbPaste")->click();
    EXPECT_TRUE(Edit1()->text().isEmpty());
    struct Case
    {
        int row;
        const char *inserted;
    };
    for (const Case &c : {Case{2, "6.626E-34"}, Case{0, "2*pi"}, Case{1, "3.14159"}}) {
        Edit1()->clear();
        List()->setCurrentRow(c.row);
        Button("bbPaste")->click();
        EXPECT_EQ(Edit1()->text(), QLatin1String(c.inserted)) << c.row;
    }
    // A click on an entry pastes it at the caret.
    Edit1()->setText(QStringLiteral("1+"));
    // With the caret after "1+", the value clicked is inserted there rather than replacing the
    // text.
    Edit1()->setCursorPosition(2);
    ClickRow(List(), 3);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+21450"));
}

TEST_F(ConstantsPage, EditOpensTheFileAndReloadReadsItAgain)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithConstants();
    // Reload stays disabled until Edit has opened the file, and it is disabled again after a
    // reload.
    EXPECT_FALSE(Button("bbReload")->isEnabled());
    {
        // Scoped so that the capture of shell requests ends with the block.
        Shell::ShellScript shell;
        Button("bbEdit")->click();
        ASSERT_EQ(shell.opened().size(), 1);
        EXPECT_EQ(shell.opened()[0].toLocalFile(), Path(QStringLiteral("Nolix.CON")));
    }
    EXPECT_TRUE(Button("bbReload")->isEnabled());
    WriteFile(QStringLiteral("Nolix.CON"), "c = 299792458\r\nb = 2\r\n");
    Button("bbReload")->click();
    EXPECT_EQ(List()->Lines(), (QStringList{QStringLiteral("b = 2"), QStringLiteral("c = 299792458")}));
    EXPECT_FALSE(Button("bbReload")->isEnabled());
    EXPECT_TRUE(boxes.asked().isEmpty());

    // A missing file is created empty for the editor; reloading an
    // unreadable one warns and leaves the list empty.
    QFile::remove(Path(QStringLiteral("Nolix.CON")));
    {
        Shell::ShellScript shell;
        Button("bbEdit")->click();
        EXPECT_EQ(shell.opened().size(), 1);
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Nolix.CON"))));
    QFile::remove(Path(QStringLiteral("Nolix.CON")));
    Button("bbReload")->click();
    // The warning joins the path of "Nolix" with ".CON", so the expected text is built the same
    // way.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("File <") + Path(QStringLiteral("Nolix")) +
                                         QStringLiteral(".CON> not found")});
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(Button("bbReload")->isEnabled());
}

TEST_F(ConstantsPage, AMissingEditorIsReportedAsSuchAndReloadStaysAtHand)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithConstants();
    // Constructed with false, so the shell fails to open the file.
    Shell::ShellScript shell(false);
    QTest::mouseClick(Button("bbEdit"), Qt::LeftButton);
    // The file is there: the box names the missing program, not the file.
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("No program to edit the file was found. Edit it with a text editor: ") +
                          Path(QStringLiteral("Nolix.CON"))});
    EXPECT_EQ(boxes.asked()[0].type, mtError);
    ASSERT_TRUE(Button("bbReload")->isEnabled());
    // Edited by other means, the file is read again.
    WriteFile(QStringLiteral("Nolix.CON"), "e = 2.718\r\n");
    QTest::mouseClick(Button("bbReload"), Qt::LeftButton);
    EXPECT_EQ(List()->Lines(), QStringList{QStringLiteral("e = 2.718")});
}
