/*
 * Tests two things: the text form in which user variable values are written and read back, and the
 * user variables page of the calculator window. The ExtendedText tests check that Shortest gives a
 * text Read turns back into the identical long double, and which notations Read takes or refuses.
 * The page tests go through the fixture, which opens tab 5 and fills the name and value edits
 * before pressing add. They compare three things: the rows of lbVars, the engine's variable
 * records and the files written. They cover loading, saving and deleting, malformed and very large
 * files, and reloading after the window and engine state are reset as for a new run.
 */
#include "CalcWindowFixture.h"

#include <QTabWidget>

#include "calculator/ExtendedText.h"
#include "engine/NlxFormat.h"
#include "platform/CommonDialogScript.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace {

class UserVariablesPage : public CalcWindowTest
{
protected:
    void StartOnPage()
    {
        StartShown();
        Find<QTabWidget>("pcCalc")->setCurrentIndex(5);
    }
    TTextListBox *Rows() const { return Find<TTextListBox>("lbVars"); }
    void Add(const QString &name, const QString &value) const
    {
        Find<QLineEdit>("edName")->setText(name);
        Find<QLineEdit>("edValue")->setText(value);
        Find<QPushButton>("btAdd")->click();
    }
    void Click(const char *name) const { Find<QPushButton>(name)->click(); }
    // The text a row shows for a value added through the edits, as RealToText formats it; a row
    // loaded from a file shows the file's own text instead.
    QString Shown(long double value) const
    {
        bool failed = false;
        return Text::fromAnsi(RealToText(value, 12, 0, 0, 32, failed));
    }
    const TUserVariables &Records() const { return EngineState.UserVariables; }
};

} // namespace

TEST(ExtendedText, ShortestTextReadsBackToTheSameValue)
{
    // The values cover a repeating fraction, a value with no exact binary form, a tiny negative, a
    // value beyond the double range, a 18-digit integer and zero. Each must round-trip exactly,
    // not merely closely.
    for (long double v : {1.0L / 3, 0.1L, -2.5e-300L, 1e4000L, 123456789012345678.0L, 0.0L}) {
        const QString text = ExtendedText::Shortest(v);
        ASSERT_TRUE(ExtendedText::Read(text).has_value()) << text.toStdString();
        EXPECT_EQ(*ExtendedText::Read(text), v) << text.toStdString();
    }
    EXPECT_EQ(ExtendedText::Shortest(1.5L), QStringLiteral("1.5"));
    // A value the input line's reader cannot reach is written for the exact
    // reading.
    EXPECT_TRUE(ExtendedText::Shortest(1e4000L).contains(QLatin1Char('e')));
    // The input here is the value the evaluator makes of "1E30", not the literal 1e30L, and it
    // must come back as the short text the user typed.
    EXPECT_EQ(ExtendedText::Shortest(EvaluateExpression("1E30")), QStringLiteral("1E30"));
}

TEST(ExtendedText, ReadsTheResultLineTextsAndRefusesOthers)
{
    struct Case
    {
        const char *text;
        long double value;
    };
    // Spaces around the text, zero-padded exponents, a leading plus, a missing integer part, bare
    // integers and lower-case e are all taken. The last case needs a full long double reading of
    // its digits.
    for (const Case &c : {Case{"1.5", 1.5L}, Case{" 1.50000000000E+0003 ", 1500.0L},
                          Case{"12.345E-3", EvaluateExpression("12.345E-3")}, Case{"-2.0E+0", -2.0L},
                          Case{"+.5", 0.5L}, Case{"7", 7.0L}, Case{"1e30", 1e30L},
                          Case{"9.9999999999999999996e+29", 9.9999999999999999996e+29L}}) {
        const auto value = ExtendedText::Read(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    // Refused are empty or blank text, a decimal comma, words, infinities, an exponent out of
    // range, hex, a second point or sign, inner spaces and hex digits alone.
    for (const char *bad : {"", " ", "1,5", "abc", "inf", "nan", "1e99999", "0x10", "1.5.2", "--1", "1 2", "FF"})
        EXPECT_FALSE(ExtendedText::Read(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST_F(UserVariablesPage, NameEditKeepsLettersOnly)
{
    MessageDlgScript boxes;
    StartOnPage();
    auto *name = Find<QLineEdit>("edName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("a1"));
    // The digit is dropped as it is typed.
    EXPECT_EQ(name->text(), QStringLiteral("a"));
    name->setText(QStringLiteral("x_y2z"));
    // The filter also applies to text set in code, not only to keystrokes.
    EXPECT_EQ(name->text(), QStringLiteral("xyz"));
}

TEST_F(UserVariablesPage, AddChangesInPlaceAndRefusesBadInput)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    Add(QStringLiteral("b"), QStringLiteral("2*3"));
    // Worked: the value edit is evaluated, so "2*3" shows as 6.
    EXPECT_EQ(Rows()->Lines(), QStringList{QStringLiteral("b = ") + Shown(6)});
    Add(QStringLiteral("c"), QStringLiteral("b+1"));
    Add(QStringLiteral("b"), QStringLiteral("7"));
    // Worked: c = b+1 = 7 at the time it is added. Changing b then rewrites b's row where it
    // stands, below the newer c, instead of moving it to the top.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("c = ") + Shown(7), QStringLiteral("b = ") + Shown(7)}));
    ASSERT_EQ(Records().Count(), 2u);
    EXPECT_EQ(Records()[1].Value, 7.0L);
    EXPECT_TRUE(boxes.asked().isEmpty());

    Add(QString(), QStringLiteral("1"));
    Add(QStringLiteral("d"), QString());
    Add(QStringLiteral("d"), QStringLiteral("(1+"));
    // An empty name and an empty value each give the same box. An unfinished expression gives the
    // engine's error text with its position, read here from the error state.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Varible name or value invalid!"),
                                          QStringLiteral("Varible name or value invalid!"),
                                          Text::fromAnsi(ErrorText(EngineState.CalcErrorState.ErrorCode)) +
                                              QStringLiteral(": position ") +
                                              QString::number(EngineState.CalcErrorState.ErrorPosition)}));
    // The page clears the engine's error flag after reporting, so later inputs start clean.
    EXPECT_FALSE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(Records().Count(), 2u);

    // Enter in the value edit adds as the button does.
    Find<QLineEdit>("edName")->setText(QStringLiteral("e"));
    Find<QLineEdit>("edValue")->setText(QStringLiteral("5"));
    Find<QLineEdit>("edValue")->setFocus();
    QTest::keyClick(Find<QLineEdit>("edValue"), Qt::Key_Return);
    EXPECT_EQ(Rows()->Line(0), QStringLiteral("e = ") + Shown(5));
    EXPECT_EQ(Records().Count(), 3u);
    // The Return key added e without raising a box, so the count is still the three from above.
    EXPECT_EQ(boxes.asked().size(), 3);

    // A double click puts a row back into the edits.
    ClickRow(Rows(), 2, true);
    EXPECT_EQ(Find<QLineEdit>("edName")->text(), QStringLiteral("b"));
    // Rows are now e, c and b, so row 2 is b, and its shown value text goes back into the value
    // edit.
    EXPECT_EQ(Find<QLineEdit>("edValue")->text(), Shown(7));
}

TEST_F(UserVariablesPage, DeletingTheOldestKeepsTheOthersValues)
{
    WriteFile(QStringLiteral("Nolix.USR"), "c = 3\r\nb = 2\r\na = 1.5\r\n");
    MessageDlgScript boxes;
    StartOnPage();
    Rows()->setCurrentRow(2);
    Click("btDelete");
    // Rows keep the file's order, so row 2 is a, the first loaded. Worked: c*10+b = 30 + 2 = 32.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("c = 3"), QStringLiteral("b = 2")}));
    Enter(QStringLiteral("c*10+b"));
    EXPECT_EQ(EngineState.LastResult, 32.0L);
    // A new variable after the deletion gets an identifier of its own.
    Enter(QStringLiteral("d=5"));
    Enter(QStringLiteral("c*10+b+d"));
    // Worked: 30 + 2 + 5 = 37, so d neither took over nor disturbed c or b.
    EXPECT_EQ(EngineState.LastResult, 37.0L);
    // Loading a file and changing its first variable rewrites the first row.
    Add(QStringLiteral("d"), QStringLiteral("6"));
    // d, created from the input line, heads the list, so changing it rewrites row 0 and the count
    // stays 3.
    EXPECT_EQ(Rows()->Line(0), QStringLiteral("d = ") + Shown(6));
    EXPECT_EQ(Rows()->count(), 3);
}

TEST_F(UserVariablesPage, SaveWritesExactValuesThatReloadUnchanged)
{
    MessageDlgScript boxes;
    StartOnPage();
    Add(QStringLiteral("third"), QStringLiteral("1/3"));
    Add(QStringLiteral("big"), QStringLiteral("255"));
    // Whatever the window shows, the file keeps decimal texts.
    Group("frgBase")->setItemIndex(1); // hexadecimal
    Click("bbSave");
    // Rows are newest first, so big comes first. 1/3 is written with 20 significant digits, enough
    // to read back the same long double.
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.USR")), "big = 255\r\nthird = 0.33333333333333333335\r\n");

    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("other")));
    Click("bbSaveAs");
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save variables to File")});
    EXPECT_EQ(ReadFile(QStringLiteral("other.USR")), ReadFile(QStringLiteral("Nolix.USR")));
    EXPECT_EQ(TIniFile(Path(QStringLiteral("Nolix.INI"))).ReadString(QStringLiteral("Files"),
                                                                      QStringLiteral("Variables"), QString()),
              Path(QStringLiteral("other.USR")));
    // Save-as records the chosen file in the settings, but the file the page saves to stays
    // Nolix.USR.
    EXPECT_EQ(Calc->VariablesFileName(), Path(QStringLiteral("Nolix.USR")));

    Enter(QStringLiteral("third=0"));
    files.chooseFile(Path(QStringLiteral("other.USR")));
    Click("btLoad");
    EXPECT_EQ(files.asked().last(), QStringLiteral("open: Load variables from File"));
    ASSERT_EQ(Records().Count(), 2u);
    EXPECT_EQ(Records()[0].Name, "big");
    // The reload restores the exact 1/3 that the input line had set to 0, and the rows show the
    // file's texts.
    EXPECT_EQ(Records()[1].Value, 1.0L / 3);
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("big = 255"), QStringLiteral("third = 0.33333333333333333335")}));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(UserVariablesPage, AValueTypedAs1E30IsSavedAs1E30AndComesBackTheSame)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("(big=1E30)"));
    const QString shown = Edit2()->text();
    const long double typed = EngineState.LastResult;
    Find<QTabWidget>("pcCalc")->setCurrentIndex(5);
    Click("bbSave");
    // The file keeps the short text of what was typed rather than a long expansion of the stored
    // value.
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.USR")), "big = 1E30\r\n");

    // The next run.
    Windows.reset();
    // Dropping the windows and resetting the engine state stands for quitting and starting again.
    ResetEngineState();
    StartOnPage();
    EXPECT_EQ(Rows()->Lines(), QStringList{QStringLiteral("big = 1E30")});
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Enter(QStringLiteral("big"));
    EXPECT_EQ(Edit2()->text(), shown);
    EXPECT_EQ(EngineState.LastResult, typed);
    Enter(QStringLiteral("big-1E30"));
    // The reloaded value is the very value the evaluator makes of 1E30, so the difference is
    // exactly zero.
    EXPECT_EQ(EngineState.LastResult, 0.0L);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(UserVariablesPage, ReaderTakesTheResultLineNotations)
{
    WriteFile(QStringLiteral("Nolix.USR"), "e = 12.345E-3\r\ns = 1.5E+3\r\nf = -0.25\r\ns = 9\r\n");
    MessageDlgScript boxes;
    StartOnPage();
    ASSERT_EQ(Records().Count(), 3u);
    // A name given twice makes one variable with the upper line's value.
    EXPECT_EQ(Records().FindByName("s")->Value, 1500.0L);
    // The value must equal the evaluator's own reading of the same text, bit for bit.
    EXPECT_EQ(Records().FindByName("e")->Value, EvaluateExpression("12.345E-3"));
    for (std::size_t i = 0; i < Records().Count(); ++i)
        EXPECT_TRUE(Rows()->Line(int(i)).startsWith(Text::fromAnsi(Records()[i].Name) + QStringLiteral(" = ")));
}

TEST_F(UserVariablesPage, MalformedFileLosesNothing)
{
    WriteFile(QStringLiteral("Nolix.USR"), "a = 1\r\n");
    MessageDlgScript boxes;
    StartOnPage();
    const QByteArray bad = "x = 1\r\ny is 2\r\n";
    WriteFile(QStringLiteral("bad.USR"), bad);
    WriteFile(QStringLiteral("badvalue.USR"), "y = 2,5\r\nx = 1\r\nz = \r\n");
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    struct Case
    {
        const char *name;
        const char *lines;
    };
    // Every readable line loads; one box names the others.
    for (const Case &c : {Case{"bad.USR", ", line 2"}, Case{"badvalue.USR", ", lines 1, 3"}}) {
        const qsizetype asked = boxes.asked().size();
        files.chooseFile(Path(QString::fromLatin1(c.name)));
        Click("btLoad");
        ASSERT_EQ(boxes.asked().size(), asked + 1) << c.name;
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Can't read file ") + Path(QString::fromLatin1(c.name)) +
                                            QLatin1String(c.lines) + QStringLiteral(". The other lines were loaded."));
        EXPECT_EQ(Rows()->Lines(), QStringList{QStringLiteral("x = 1")}) << c.name;
        ASSERT_EQ(Records().Count(), 1u) << c.name;
        EXPECT_EQ(Records()[0].Name, "x");
    }

    // The program's own file damaged at start-up is not written over unasked.
    Calc->SetVariablesFileName(Path(QStringLiteral("bad.USR")));
    // Loading bad.USR as the page's own file marks it as damaged, which makes the next save ask
    // first.
    Calc->LoadUserVariables(Calc->VariablesFileName());
    MessageDlgScript answers;
    answers.answer(mrNo);
    Click("bbSave");
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
    // Answering No leaves the damaged file byte for byte as it was.
    EXPECT_EQ(ReadFile(QStringLiteral("bad.USR")), bad);
    answers.answer(mrYes);
    Click("bbSave");
    EXPECT_EQ(ReadFile(QStringLiteral("bad.USR")), "x = 1\r\n");
    Click("bbSave"); // written now: no question
    // The counter covers every question the script answered, so 2 means the third save asked
    // nothing.
    EXPECT_EQ(answers.asked().size(), 2);
}

TEST_F(UserVariablesPage, ABadLineAtStartUpHidesNoGoodOne)
{
    WriteFile(QStringLiteral("Nolix.USR"), "q = notanumber\r\nrate = 0.07\r\nbig = 1e30\r\n");
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartOnPage();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can't read file ") + Path(QStringLiteral("Nolix.USR")) +
                                         QStringLiteral(", line 1. The other lines were loaded.")});
    // The rows keep the file's own texts, lower-case "1e30" included.
    EXPECT_EQ(Rows()->Lines(), (QStringList{QStringLiteral("rate = 0.07"), QStringLiteral("big = 1e30")}));
    // The variables calculate as the user typed them.
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Enter(QStringLiteral("rate*100"));
    // Worked: 0.07*100 gives 7, shown in the result line's own notation.
    EXPECT_EQ(Edit2()->text(), QStringLiteral("7.0E+0"));
}

// A row shows its line as the file gives it, or, where the variable keeps
// another name (cut to 20 characters, converted), that name and the line's
// value text; a name given twice shows its upper line.
TEST_F(UserVariablesPage, RowsReadAsTheFilesLines)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        QStringList rows;
    };
    // The cases are: lines shown exactly as written, including spacing; bare LF or CR line ends
    // and skipped blank lines; a repeated name kept once with its first value; a name cut to 20
    // characters; two long names equal in their first 20, which merge into one variable holding
    // the first value; and a UTF-8 name converted for display.
    const QList<Case> cases = {
        {"as written", "a = 1\r\nb = 2.50\r\nc  = 3E+0  \r\n",
         {QStringLiteral("a = 1"), QStringLiteral("b = 2.50"), QStringLiteral("c  = 3E+0  ")}},
        {"line ends and blank lines", "a = 1\n\nb = 2\rc = 3", {QStringLiteral("a = 1"), QStringLiteral("b = 2"), QStringLiteral("c = 3")}},
        {"a name twice", "s = 1.5E+3\r\nt = 2\r\ns = 9\r\n", {QStringLiteral("t = 2"), QStringLiteral("s = 1.5E+3")}},
        {"a long name", "abcdefghijklmnopqrstuvwxyz = 1\r\n", {QStringLiteral("abcdefghijklmnopqrst = 1")}},
        {"long names alike in their first 20", "abcdefghijklmnopqrstU = 1\r\nabcdefghijklmnopqrstV = 2\r\n",
         {QStringLiteral("abcdefghijklmnopqrst = 1")}},
        {"a name in UTF-8", "\xC3\xA9t\xC3\xA9 = 0.5\r\nx = 1\r\n", {QStringLiteral("\u00E9t\u00E9 = 0.5"), QStringLiteral("x = 1")}},
    };
    for (const Case &c : cases) {
        WriteFile(QStringLiteral("Nolix.USR"), c.file);
        MessageDlgScript boxes;
        StartOnPage();
        EXPECT_EQ(Rows()->Lines(), c.rows) << c.what;
        // Each row must belong to the record at the same index, so rows and records stay in step.
        ASSERT_EQ(Records().Count(), std::size_t(c.rows.size())) << c.what;
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_TRUE(c.rows[i].startsWith(Text::fromAnsi(Records()[std::size_t(i)].Name) + QStringLiteral(" = ")))
                << c.what << " " << i;
        EXPECT_TRUE(boxes.asked().isEmpty()) << c.what;
        // Each case is a fresh start, so nothing carries over from the previous file.
        Windows.reset();
        ResetEngineState();
    }
}

TEST_F(UserVariablesPage, ALargeFileShowsEveryRowAndTheRowsStillWork)
{
    constexpr int Count = 40000;
    // Names of letters only, as the name edit takes them.
    const auto name = [](int i) {
        QByteArray letters = "v";
        // The name is "v" followed by i's base-26 digits as letters, lowest digit first; i = 0
        // gives plain "v". Worked: 39999 gives remainders 11, 4, 7 and 2, so the last name is
        // "vlehc".
        for (; i > 0; i /= 26)
            letters += char('a' + i % 26);
        return letters;
    };
    QByteArray file;
    for (int i = 0; i < Count; ++i)
        file += name(i) + " = " + QByteArray::number(i) + ".5\r\n";
    WriteFile(QStringLiteral("Nolix.USR"), file);
    MessageDlgScript boxes;
    StartOnPage();
    // Lets the pending events of showing the page run before the rows are counted.
    QApplication::processEvents();
    ASSERT_EQ(Rows()->count(), Count);
    ASSERT_EQ(Records().Count(), std::size_t(Count));
    const QString last = QString::fromLatin1(name(Count - 1));
    EXPECT_EQ(Rows()->Line(0), QStringLiteral("v = 0.5"));
    EXPECT_EQ(Rows()->Line(Count - 1), last + QStringLiteral(" = 39999.5"));
    EXPECT_EQ(Records()[Count - 1].Name, name(Count - 1).toStdString());
    // Showing the page measured a few lines, not every one.
    EXPECT_LE(Rows()->LinesMeasured(), 3);

    // The last row, scrolled to and double-clicked, goes into the edits;
    // changed there, it is rewritten in place.
    Rows()->scrollToBottom();
    ClickRow(Rows(), Count - 1, true);
    EXPECT_EQ(Find<QLineEdit>("edName")->text(), last);
    EXPECT_EQ(Find<QLineEdit>("edValue")->text(), QStringLiteral("39999.5"));
    Find<QLineEdit>("edValue")->setText(QStringLiteral("7"));
    Click("btAdd");
    // Changing the value in the edit rewrites the last row in place, in the edit's value format.
    EXPECT_EQ(Rows()->Line(Count - 1), last + QStringLiteral(" = ") + Shown(7));
    EXPECT_EQ(Records().FindByName(name(Count - 1).toStdString())->Value, 7.0L);

    // Deleting the second row takes its variable; the others keep theirs.
    Rows()->scrollToTop();
    ClickRow(Rows(), 1);
    Click("btDelete");
    ASSERT_EQ(Rows()->count(), Count - 1);
    // Row 1 was vb, so vc moves up with its file text unchanged, and vb's record is gone.
    EXPECT_EQ(Rows()->Line(1), QStringLiteral("vc = 2.5"));
    EXPECT_EQ(Records().FindByName("vb"), nullptr);
    Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
    Enter(QStringLiteral("(total=vc+") + last + QStringLiteral(")"));
    // Worked: vc is 2.5 and the last variable is now 7, so total = 9.5. Being new, total takes row
    // 0.
    EXPECT_EQ(EngineState.LastResult, 9.5L);
    EXPECT_EQ(Rows()->Line(0), QStringLiteral("total = ") + Shown(9.5L));
    EXPECT_TRUE(boxes.asked().isEmpty());
}
