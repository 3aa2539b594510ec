/*
 * Drives the user functions page of the calculator window through its edits, buttons and list, and
 * checks the rows it shows against the engine's function registry, the expression results and the
 * files it writes. The fixture switches the started window to the page and wraps the steps the
 * tests repeat: filling the name and body edits and pressing add, clicking a row, and evaluating
 * an input. Each test creates its message box script before the step that raises boxes, and
 * creates its file dialog script before the click that opens a dialog. It then compares the
 * recorded questions with the texts the page must produce.
 */
#include "CalcWindowFixture.h"

#include <QTabWidget>

#include "common/FailingDisk.h"
#include "engine/UserFunctions.h"
#include "platform/CommonDialogScript.h"
#include "platform/IniFile.h"

namespace {

class UserFunctionsPage : public CalcWindowTest
{
protected:
    void StartOnPage()
    {
        StartShown();
        // Tab 6 is the page holding lbFuncs, the list that Rows reads.
        Find<QTabWidget>("pcCalc")->setCurrentIndex(6);
    }
    TTextListBox *Rows() const { return Find<TTextListBox>("lbFuncs"); }
    void Add(const QString &name, const QString &body) const
    {
        Find<QLineEdit>("edFuncName")->setText(name);
        Find<QLineEdit>("edFuncExpres")->setText(body);
        Find<QPushButton>("bbAddFunc")->click();
    }
    void Click(const char *name) const { Find<QPushButton>(name)->click(); }
    void Select(int row) const
    {
        ClickRow(Rows(), row);
    }
    TUserFunctions &Registry() const { return EngineState.UserFunctions; }
    // The failed expectation is only recorded, so LastResult is still returned and the caller's
    // own comparison runs as well.
    long double Result(const QString &input)
    {
        Enter(input);
        EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag) << input.toStdString();
        return EngineState.LastResult;
    }
};

} // namespace

TEST_F(UserFunctionsPage, NameEditKeepsLettersParenthesesAndCommas)
{
    MessageDlgScript boxes;
    StartOnPage();
    auto *name = Find<QLineEdit>("edFuncName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("f(x,y)"));
    EXPECT_EQ(name->text(), QStringLiteral("f(x,y)"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("f(x;y)"));
    // The semicolon is dropped as typed, while letters, parentheses and commas stay.
    EXPECT_EQ(name->text(), QStringLiteral("f(xy)"));
}

TEST_F(UserFunctionsPage, AddingListsFirstAndReplacesTheSameName)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    Add(QStringLiteral("f(x)"), QStringLiteral("x^2"));
    Add(QStringLiteral("g(a,ab)"), QStringLiteral("a+ab ;sum"));
    // The newest function is listed first, and a row is rebuilt as name, " = ", body, with the
    // space before the ';' gone. Worked: f(3)+g(1,10) = 9 + 11 = 20.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("g(a,ab) = a+ab;sum"), QStringLiteral("f(x) = x^2")}));
    EXPECT_EQ(Result(QStringLiteral("f(3)+g(1,10)")), 20.0L);
    Add(QStringLiteral("f(x)"), QStringLiteral("x*10"));
    // Adding the same name again replaces the entry rather than adding one: the count stays 2, and
    // the replaced row moves to the top.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("f(x) = x*10"), QStringLiteral("g(a,ab) = a+ab;sum")}));
    ASSERT_EQ(Registry().Count(), 2u);
    // The registry keeps the name only up to its opening parenthesis, and the replaced f is now
    // item 0.
    EXPECT_EQ(Registry().GetItem(0).Name, "f(");
    EXPECT_EQ(Result(QStringLiteral("f(3)")), 30.0L);
    EXPECT_TRUE(boxes.asked().isEmpty());

    Add(QStringLiteral("h()"), QStringLiteral("1"));
    Add(QStringLiteral("k(x)"), QStringLiteral("2"));
    // Each refused add raises its own warning box and leaves both the registry and the rows as
    // they were.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Invalid user function h() = 1"),
                                          QStringLiteral("Invalid user function k(x) = 2")}));
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    EXPECT_EQ(Registry().Count(), 2u);
    EXPECT_EQ(Rows()->count(), 2);

    // A click on a row puts it back into the edits.
    Select(1);
    // After the replacement, row 1 is g, and the edits get its normalised text back, not the
    // spaced text it was typed with.
    EXPECT_EQ(Find<QLineEdit>("edFuncName")->text(), QStringLiteral("g(a,ab)"));
    EXPECT_EQ(Find<QLineEdit>("edFuncExpres")->text(), QStringLiteral("a+ab;sum"));
}

TEST_F(UserFunctionsPage, FileWithBlankAndInvalidLinesKeepsEveryLine)
{
    const QByteArray file = "f(x)=x+1\r\n\r\n;a comment\r\nbad line\r\ng(y)=y*2\r\n";
    WriteFile(QStringLiteral("mine.FNC"), file);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("mine.FNC")));
    Click("BitBtn8");
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("open: Load functions from File")});
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Invalid functions bad line"),
                                          QStringLiteral("1 function loaded from ") + Path(QStringLiteral("mine.FNC")) +
                                              QStringLiteral("; lines 4, 5 not loaded.")}));
    // Every file line stays a row exactly as written, including the blank line, the comment and
    // the lines that were not loaded.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("f(x)=x+1"), QString(), QStringLiteral(";a comment"),
                                            QStringLiteral("bad line"), QStringLiteral("g(y)=y*2")}));
    // The two entries are f and the comment line's entry, as the deletions below show; g is not
    // among them.
    ASSERT_EQ(Registry().Count(), 2u);

    // Deleting a row without an entry leaves the registry; deleting the
    // comment row removes the comment entry, not f.
    Rows()->setCurrentRow(1);
    Click("bbDeleteFunc");
    EXPECT_EQ(Registry().Count(), 2u);
    Rows()->setCurrentRow(1);
    // With the blank row gone, row 1 is now the comment.
    Click("bbDeleteFunc");
    ASSERT_EQ(Registry().Count(), 1u);
    EXPECT_EQ(Registry().GetItem(0).Name, "f(");
    EXPECT_EQ(Result(QStringLiteral("f(1)")), 2.0L);

    // Adding keeps the lines the registry could not take.
    Add(QStringLiteral("h(z)"), QStringLiteral("z-1"));
    // Adding rebuilds the rows: the new function comes first, f is rewritten in the spaced form,
    // the blank and comment rows are dropped, and the two lines the registry never took are kept
    // as written.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("h(z) = z-1"), QStringLiteral("f(x) = x+1"),
                                            QStringLiteral("bad line"), QStringLiteral("g(y)=y*2")}));
    // Deleting h then must still leave f with its own entry.
    Rows()->setCurrentRow(0);
    Click("bbDeleteFunc");
    EXPECT_EQ(Result(QStringLiteral("f(1)")), 2.0L);

    Click("BitBtn7");
    // BitBtn7 writes the rows as they stand to the program's own file, including the line that
    // never loaded.
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.FNC")), "f(x) = x+1\r\nbad line\r\ng(y)=y*2\r\n");
    files.chooseFile(Path(QStringLiteral("copy")));
    // The name is chosen without an extension, and the saved file is expected to gain ".FNC".
    Click("BitBtn5");
    EXPECT_EQ(files.asked().last(), QStringLiteral("save: Save functions to File"));
    EXPECT_EQ(ReadFile(QStringLiteral("copy.FNC")), ReadFile(QStringLiteral("Nolix.FNC")));
    // A save-as also makes the chosen file the one the settings name under [Files] Functions.
    EXPECT_EQ(TIniFile(Path(QStringLiteral("Nolix.INI"))).ReadString(QStringLiteral("Files"),
                                                                      QStringLiteral("Functions"), QString()),
              Path(QStringLiteral("copy.FNC")));
}

TEST_F(UserFunctionsPage, StartUpFileRowsKnowTheirEntries)
{
    WriteFile(QStringLiteral("Nolix.FNC"), "\r\nf(x)=x*3\r\nf(x,x)=x\r\ng(x)=x\r\n");
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Dublicate parametrs (x,x)"),
                                          QStringLiteral("1 function loaded from ") + Path(QStringLiteral("Nolix.FNC")) +
                                              QStringLiteral("; lines 3, 4 not loaded.")}));
    EXPECT_EQ(Rows()->count(), 4);
    ASSERT_EQ(Registry().Count(), 1u);
    Rows()->setCurrentRow(3); // g: never loaded
    Click("bbDeleteFunc");
    EXPECT_EQ(Registry().Count(), 1u);
    // Row 1 is the f that loaded, so its deletion empties the registry; the two rows that had no
    // entry remain.
    Rows()->setCurrentRow(1);
    Click("bbDeleteFunc");
    EXPECT_EQ(Registry().Count(), 0u);
    EXPECT_EQ(Rows()->Lines(), (QStringList{QString(), QStringLiteral("f(x,x)=x")}));
}

TEST_F(UserFunctionsPage, SaveFailureIsReported)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    // The folder does not exist, so writing the file must fail at its creation.
    Calc->SetFunctionsFileName(Path(QStringLiteral("no/such/dir/F.FNC")));
    Click("BitBtn7");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can't create file ") + Calc->FunctionsFileName() + u'\n' +
                                         ReasonText(ENOENT)});
}

TEST_F(UserFunctionsPage, RowsTheRegistryDidNotTakeShowAsNotLoaded)
{
    WriteFile(QStringLiteral("Nolix.FNC"), "q(x) = \r\nf(x) = x^2+1\r\n");
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("0 functions loaded from ") + Path(QStringLiteral("Nolix.FNC")) +
                                    QStringLiteral("; lines 1, 2 not loaded."));
    ASSERT_EQ(Rows()->count(), 2);
    // A not-loaded row is drawn in the palette's disabled text colour and gets a tooltip beginning
    // "Not loaded: ".
    const QColor grey = QPalette().color(QPalette::Disabled, QPalette::Text);
    for (int row = 0; row < 2; ++row) {
        const QModelIndex shown = Rows()->model()->index(row, 0);
        EXPECT_EQ(shown.data(Qt::ForegroundRole).value<QBrush>().color(), grey) << row;
        EXPECT_TRUE(shown.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Not loaded: "))) << row;
    }
    // Row 1 is valid in itself, and its note points to the refused line before it.
    EXPECT_TRUE(Rows()->Note(1).contains(QStringLiteral("earlier line")));
    // The row the user sees as not loaded is indeed not a function.
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Enter(QStringLiteral("f(3)"));
    // Without a registry entry, f(3) gives an error text naming a position rather than a value.
    EXPECT_TRUE(Edit2()->text().contains(QStringLiteral("position")));
    // Taken again through the page, the function loads and its row reads normally.
    Find<QTabWidget>("pcCalc")->setCurrentIndex(6);
    ClickRow(Rows(), 1);
    QTest::mouseClick(Find<QPushButton>("bbAddFunc"), Qt::LeftButton);
    // Worked: 3^2+1 = 10. The re-added function takes row 0, and since it is now loaded, that row
    // has no tooltip.
    EXPECT_EQ(Result(QStringLiteral("f(3)")), 10.0L);
    EXPECT_TRUE(Rows()->model()->index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
}
