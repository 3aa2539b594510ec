/*
 * Drives the matrix window as a user does, through its buttons, size edits, grids, scripted
 * dialogs and message boxes. It checks the cells of grids A, B and C, the operation text, the
 * repository entries, saved text files and printed PDFs. Before each test the fixture resets the
 * engine state, points the data folder at a fresh temporary folder, builds a new window and waits
 * until it is active. Teardown destroys the window first, then clears the folder and the engine
 * state. Cells are addressed as (column, row), with column 0 and row 0 holding the headers.
 */
#include "calculator/Matrixs.h"
#include "calculator/MatrixsGrid.h"
#include "calculator/MatrixsText.h"
#include "calculator/Mult.h"
#include "calculator/DM.h"
#include "calculator/Rescu.h"
#include "common/FailingDisk.h"

#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/CommonDialogScript.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/PrintMargins.h"
#include "platform/RunModal.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MatrixWindow : ::testing::Test
{
    QTemporaryDir dir;
    // Held by pointer so TearDown can destroy the window before the data folder and engine state
    // are reset.
    std::unique_ptr<TfmMatrix> fm;
    // The grids belong to the window. They are found once in SetUp and are no longer valid after
    // fm.reset().
    TMatrixGrid *sgA = nullptr, *sgB = nullptr, *sgC = nullptr;

    void SetUp() override
    {
        ResetEngineState();
        DataFolder::SetProgramDir(dir.path());
        fm = std::make_unique<TfmMatrix>();
        sgA = grid("sgA");
        sgB = grid("sgB");
        sgC = grid("sgC");
        fm->show();
        fm->activateWindow();
        // Key clicks go to the focused widget of the active window, so the test stops here if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fm.get()));
    }
    void TearDown() override
    {
        fm.reset();
        DataFolder::SetProgramDir(QString());
        ResetEngineState();
    }

    TMatrixGrid *grid(const char *name) { return fm->findChild<TMatrixGrid *>(QString::fromLatin1(name)); }
    QLineEdit *edit(const char *name) { return fm->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return fm->findChild<QPushButton *>(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Types a size as a user does: select the old text, type the new one.
    void typeSize(const char *name, int n)
    {
        QLineEdit *e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::number(n));
    }

    // Entry rows[i][j] goes to column j + 1, row i + 1. For example, {{"1", "2"}} sets (1,1) to
    // "1" and (2,1) to "2".
    static void setCells(TMatrixGrid *g, const std::vector<std::vector<const char *>> &rows)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows[i].size(); ++j)
                g->SetCell(int(j) + 1, int(i) + 1, QString::fromLatin1(rows[i][j]));
    }
    // Reads row by row and skips the header row and column. A 2 x 3 grid gives 6 strings in the
    // order (1,1), (2,1), (3,1), (1,2), and so on.
    static QStringList cells(const TMatrixGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c)
                out << g->Cell(c, r);
        return out;
    }
    // Entries read as name, rows, columns and operation. A 2 x 3 A stored by a product, for
    // example, reads "A23Mult".
    QStringList repository() const
    {
        QStringList out;
        for (int i = 0; i < fm->RepositoryCount(); ++i)
            out << fm->RepositoryText(i);
        return out;
    }
    // Rows and columns of A, B and C in that order, separated by blanks, as in "2 3 3 2 2 2".
    QString sizes()
    {
        QString s;
        for (const char *n : {"edARows", "edACols", "edBRows", "edBCols", "edCRows", "edCCols"})
            s += edit(n)->text() + QLatin1Char(' ');
        return s.trimmed();
    }
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, which then differs from any expected
    // contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(MatrixWindow, ShowingSelectsTheProductWithFourByFourGrids)
{
    EXPECT_EQ(fm->CurrentOperation(), TfmMatrix::opMultiply);
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("A*B=C"));
    EXPECT_EQ(sizes(), QStringLiteral("4 4 4 4 4 4"));
    EXPECT_EQ(sgA->Cell(0, 2), QStringLiteral("A[2,J]"));
    EXPECT_EQ(sgB->Cell(3, 0), QStringLiteral("B[I,3]"));
    EXPECT_EQ(sgC->Cell(0, 4), QStringLiteral("C[4,J]"));
    EXPECT_TRUE(sgB->isVisible());
    EXPECT_FALSE(button("sbPrint")->isEnabled());
    // None of these buttons is enabled on a freshly shown window.
    for (const char *never : {"sbRtoA", "sbRtoB", "sbViewR", "sbPrintR", "sbCopyCtoA", "sbPasteA"})
        EXPECT_FALSE(button(never)->isEnabled()) << never;
}

TEST_F(MatrixWindow, ProductFillsCStoresThreeEntriesAndSavesColumnByColumn)
{
    typeSize("edARows", 2);
    typeSize("edACols", 3);
    typeSize("edBCols", 2);
    // A's 3 columns set B's rows to 3. B's 2 columns together with A's 2 rows make C 2 x 2.
    EXPECT_EQ(sizes(), QStringLiteral("2 3 3 2 2 2"));
    setCells(sgA, {{"1", "2", "3"}, {"4", "5", "6"}});
    // A cell may hold an expression. "2^2*3" is stored as 12 but saved as typed.
    setCells(sgB, {{"7", "8"}, {"9", "10"}, {"11", "2^2*3"}});
    click("Button1");
    // Row 1 of C is 1*7+2*9+3*11 = 58 and 1*8+2*10+3*12 = 64. Row 2 is 4*7+5*9+6*11 = 139 and
    // 4*8+5*10+6*12 = 154.
    EXPECT_EQ(cells(sgC), (QStringList{"58", "64", "139", "154"}));
    EXPECT_EQ(repository(), (QStringList{"A23Mult", "B32Mult", "C22Mult"}));
    // Repository indices and cells count from 0. Entry 1 is B, and its cell (2,1) is the "2^2*3"
    // typed in row 3, column 2.
    EXPECT_EQ(fm->RepositoryMatrix(1).GetCell(2, 1), 12.0L);
    EXPECT_EQ(fm->RepositoryMatrix(2).GetCell(1, 1), 154.0L);
    ASSERT_TRUE(button("sbSave")->isEnabled());

    const QString path = dir.filePath(QStringLiteral("m.txt"));
    CommonDialogScript files;
    files.chooseFile(path);
    click("sbSave");
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save to Text File")});
    // Each saved line is one column of its matrix, so A's first line is 1,4. Every line ends in CR
    // LF, and B keeps the expression text it was given.
    EXPECT_EQ(readFile(path), QByteArray("A*B=C\r\n"
                                         "Matrix A\r\n1,4\r\n2,5\r\n3,6\r\n"
                                         "Matrix B\r\n7,9,11\r\n8,10,2^2*3\r\n"
                                         "Matrix C\r\n58,139\r\n64,154\r\n"));
}

TEST_F(MatrixWindow, SavingUsesTheDataModulesDialogWhichKeepsTheFileChosen)
{
    click("Button1");
    TDM dm;
    // DM points at the local dm only while the save runs. It is cleared again before dm goes out
    // of scope.
    DM = &dm;
    // The options start without ofOverwritePrompt and with ofFileMustExist. The checks below
    // expect the save to add the first and drop the second.
    dm.SaveDialog1.Options = {ofHideReadOnly, ofFileMustExist};
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    CommonDialogScript files;
    files.chooseFile(path);
    click("sbSave");
    DM = nullptr;
    EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Save to Text File")});
    EXPECT_EQ(dm.SaveDialog1.FileName, path);
    EXPECT_EQ(dm.SaveDialog1.DefaultExt, QStringLiteral("TXT"));
    EXPECT_TRUE(dm.SaveDialog1.Options.contains(ofOverwritePrompt));
    EXPECT_FALSE(dm.SaveDialog1.Options.contains(ofFileMustExist));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MatrixWindow, SaveFailureSaysSo)
{
    click("Button1");
    CommonDialogScript files;
    // The folder "missing" does not exist, so creating the file fails with ENOENT. The box gives
    // the path, a line break and the system's reason.
    const QString path = dir.filePath(QStringLiteral("missing/m.txt"));
    files.chooseFile(path);
    MessageDlgScript boxes;
    boxes.answer(mrOk);
    click("sbSave");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can not create file ") + path + u'\n' + ReasonText(ENOENT)});
}

TEST_F(MatrixWindow, AddSubtractInverseAndDeterminantGiveValuesTextsAndEntries)
{
    click("btAAddB");
    typeSize("edARows", 2);
    typeSize("edACols", 2);
    EXPECT_EQ(sizes(), QStringLiteral("2 2 2 2 2 2"));
    setCells(sgA, {{"1", "2"}, {"3", "4"}});
    // Fractions are evaluated: 2 + 1/3 shows as 2.333333, seven significant digits.
    setCells(sgB, {{"0.5", "1/3"}, {"-1", "0"}});
    click("Button1");
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("A+B=C"));
    EXPECT_EQ(cells(sgC), (QStringList{"1.5", "2.333333", "2", "4"}));

    click("btASubsB");
    // Choosing another operation empties C.
    EXPECT_EQ(cells(sgC), (QStringList{"", "", "", ""}));
    click("Button1");
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("A-B=C"));
    // 1 - 0.5 = 0.5, 2 - 1/3 = 1.666667, 3 - (-1) = 4 and 4 - 0 = 4.
    EXPECT_EQ(cells(sgC), (QStringList{"0.5", "1.666667", "4", "4"}));
    // mid(3) skips the three entries stored by the addition.
    EXPECT_EQ(repository().mid(3), (QStringList{"A22Add", "B22Add", "C22Add"}));

    click("btInverse");
    // An operation on A alone hides B.
    EXPECT_FALSE(sgB->isVisible());
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("inverse(A)=C"));
    click("Button1");
    // The inverse of [[1,2],[3,4]] is [[4,-2],[-3,1]] divided by the determinant -2, giving
    // [[-2,1],[1.5,-0.5]].
    EXPECT_EQ(cells(sgC), (QStringList{"-2", "1", "1.5", "-0.5"}));
    // A one-operand operation stores only A and C.
    EXPECT_EQ(repository().mid(6), (QStringList{"A22Inverse", "C22Inverse"}));

    click("btDeterminant");
    // The determinant makes C 1 x 1.
    EXPECT_EQ(sizes().right(3), QStringLiteral("1 1"));
    click("Button1");
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("det |A|=C[1,1]"));
    // 1*4 - 2*3 = -2.
    EXPECT_EQ(cells(sgC), QStringList{QStringLiteral("-2")});
    EXPECT_EQ(repository().mid(8), (QStringList{"A22Power2", "C11Power2"}));
}

TEST_F(MatrixWindow, ResultCellsShowWholeNumbersAndNameThemInTheirToolTips)
{
    click("btInverse");
    typeSize("edARows", 3);
    typeSize("edACols", 3);
    setCells(sgA, {{"2", "1", "1"}, {"1", "3", "2"}, {"1", "0", "0"}});
    click("Button1");
    const QStringList shown = cells(sgC);
    ASSERT_EQ(shown.size(), 9);
    // A tiny rounding rest such as -1.084202E-19 must not read as -1.
    bool longText = false;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            QTableWidgetItem *cell = sgC->item(r - 1, c - 1);
            const QString text = cell->text();
            // A text longer than 6 characters must appear, so the width check below meets a number
            // that could be cut.
            longText = longText || text.size() > 6;
            EXPECT_EQ(cell->toolTip(), text);
            const int needed = sgC->fontMetrics().horizontalAdvance(text);
            // The text must be narrower than its column, so the whole number shows in the cell.
            EXPECT_LT(needed, sgC->columnWidth(c - 1)) << text.toStdString();
            EXPECT_FALSE(sgC->wordWrap());
        }
    EXPECT_TRUE(longText);
    // The user can still narrow a widened column.
    EXPECT_EQ(sgC->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(MatrixWindow, AColumnFollowsItsWidestCellAndKeepsTheOtherColumnsInView)
{
    // The column widths of B and whether every column lies inside the view.
    const auto widths = [&] {
        QList<int> out;
        for (int c = 0; c < sgB->columnCount(); ++c)
            out << sgB->columnWidth(c);
        return out;
    };
    // True only when every column lies wholly inside the viewport and the horizontal scroll bar
    // has nothing to scroll.
    const auto allInView = [&] {
        for (int c = 0; c < sgB->columnCount(); ++c)
            if (sgB->columnViewportPosition(c) < 0 ||
                sgB->columnViewportPosition(c) + sgB->columnWidth(c) > sgB->viewport()->width())
                return false;
        return sgB->horizontalScrollBar()->maximum() == 0;
    };
    // Types a text into the cell with the mouse and keys, and leaves it by Tab.
    const auto type = [&](int col, int row, const QString &text) {
        // A single click selects the cell and a double click opens its editor. Ctrl+A selects the
        // old text so the typed text replaces it.
        const QRect cell = sgB->visualItemRect(sgB->item(row - 1, col - 1));
        QTest::mouseClick(sgB->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(sgB->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(sgB->IsEditing());
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        // Tab leaves the editor. The grid may take the text only on a later pass of the event
        // loop, so the test waits up to 10 s.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sgB->Cell(col, row) == text; }, 10000));
    };
    const QList<int> start{40, 40, 40, 40};
    ASSERT_EQ(widths(), start);
    const int view = sgB->viewport()->width();

    // 57 characters in B[2,1]: its column widens as far as the others leave
    // room, they keep theirs, and the whole text stays in the tool tip and
    // the cell's editor.
    const QString longText = QStringLiteral("sin(1)*cos(2)+ln(3)*exp(0.5)-sqrt(7)/(1+2+3+4+5+6+7+8+90)");
    ASSERT_EQ(longText.size(), 57);
    type(1, 2, longText);
    // Only column 1 is long, so it takes the room the other three leave at 40 each. A 300 px view
    // gives 180, 40, 40, 40.
    EXPECT_EQ(widths(), (QList<int>{view - 3 * 40, 40, 40, 40}));
    EXPECT_TRUE(allInView());
    // The widened column still starts at the viewport's left edge, so nothing is scrolled away.
    EXPECT_EQ(sgB->horizontalHeader()->sectionViewportPosition(0), 0);
    EXPECT_EQ(sgB->item(1, 0)->toolTip(), longText);
    const QRect cell = sgB->visualItemRect(sgB->item(1, 0));
    QTest::mouseDClick(sgB->viewport(), Qt::LeftButton, {}, cell.center());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), longText);
    QTest::keyClick(editor, Qt::Key_Escape);

    // A second long column shares the room with the first.
    type(3, 1, longText);
    // Two long columns split what two 40 px columns leave. A 300 px view gives (300 - 80) / 2 =
    // 110 each.
    const int shared = (view - 2 * 40) / 2;
    EXPECT_EQ(widths(), (QList<int>{shared, 40, shared, 40}));
    EXPECT_TRUE(allInView());

    // A number is never cut: beside it the expression takes what is left.
    const QString longNumber = QStringLiteral("-1.23456789012E+12");
    type(3, 1, longNumber);
    const int numberWidth = sgB->columnWidth(2);
    EXPECT_GT(numberWidth, sgB->fontMetrics().horizontalAdvance(longNumber));
    // The number column keeps at least its text width and the expression takes the rest. With a
    // 300 px view and a 130 px number, column 1 gets 300 - 80 - 130 = 90.
    EXPECT_EQ(widths(), (QList<int>{view - 2 * 40 - numberWidth, 40, numberWidth, 40}));
    EXPECT_TRUE(allInView());

    // Shorter texts narrow their columns again, to the text or to 40.
    const QString number = QStringLiteral("123456789012");
    type(1, 2, number);
    // Column 3 returns to 40. Column 1 stays wider than its 12 digits but narrower than when two
    // long texts shared the room.
    type(3, 1, QStringLiteral("1"));
    const QList<int> narrowed = widths();
    EXPECT_GT(narrowed[0], sgB->fontMetrics().horizontalAdvance(number));
    EXPECT_LT(narrowed[0], shared);
    EXPECT_EQ(narrowed.mid(1), (QList<int>{40, 40, 40}));

    // Refilled with 0, every column is back at 40.
    type(1, 2, longText);
    QLineEdit *fill = edit("edBValue");
    fill->setFocus();
    fill->selectAll();
    QTest::keyClicks(fill, QStringLiteral("0"));
    // Return in B's fill edit writes 0 into every cell of B, which brings each column back to 40.
    QTest::keyClick(fill, Qt::Key_Return);
    ASSERT_EQ(sgB->Cell(1, 2), QStringLiteral("0"));
    EXPECT_EQ(widths(), start);

    // With more columns than the view holds at 40 each, a long cell still
    // gets a third of the view, so a number in it reads whole.
    typeSize("edBCols", 12);
    type(2, 1, longText);
    EXPECT_EQ(sgB->columnWidth(1), view / 3);
    EXPECT_EQ(sgB->columnWidth(0), 40);
}

TEST_F(MatrixWindow, SingularMatricesReportAndLeaveCAsItWas)
{
    click("btInverse");
    typeSize("edARows", 3);
    // The third row is twice the second minus the first, so A has no inverse.
    setCells(sgA, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    click("Button1");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Could not inverse this matrix.")});
    EXPECT_EQ(boxes.asked().at(0).type, mtError);
    // After the error C still has its nine empty cells, nothing is stored and Save stays disabled.
    EXPECT_EQ(cells(sgC), QStringList(9, QString()));
    EXPECT_EQ(fm->RepositoryCount(), 0);
    EXPECT_FALSE(button("sbSave")->isEnabled());

    click("Solve");
    // Solve turns B into a 3 x 1 column of right-hand sides and C into a 3 x 1 column for the
    // unknowns.
    EXPECT_EQ(sizes(), QStringLiteral("3 3 3 1 3 1"));
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("A*(X)=B Solve->C"));
    setCells(sgB, {{"1"}, {"2"}, {"3"}});
    click("Button1");
    // The same singular A makes the solve fail with a second box.
    EXPECT_EQ(boxes.texts().at(1), QStringLiteral("No solution for this equations"));
    EXPECT_EQ(cells(sgC), QStringList(3, QString()));

    // With 10 in A[3,3] the rows are independent. The box count stays at 2 because the solve
    // succeeds.
    sgA->SetCell(3, 3, QStringLiteral("10"));
    click("Button1");
    EXPECT_EQ(boxes.texts().size(), 2);
    // x = (0, 0, 1/3)... checked by putting it back into the equations.
    const TRealMatrix &x = fm->RepositoryMatrix(2);
    const long double a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
    // The result is checked by putting it back into A x and comparing each row with 1, 2, 3 within
    // 1e-15, not by exact digits.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(double(a[i][0] * x.GetCell(0, 0) + a[i][1] * x.GetCell(1, 0) + a[i][2] * x.GetCell(2, 0)),
                    i + 1.0, 1e-15);
    EXPECT_EQ(repository(), (QStringList{"A33Solve", "B31Solve", "C31Solve"}));
    // C[1,1] is the first unknown, -1/3, shown to seven digits.
    EXPECT_EQ(sgC->Cell(1, 1), QStringLiteral("-0.3333333"));
}

TEST_F(MatrixWindow, MismatchedOperandsReportTheLibraryMessage)
{
    click("btAAddB");
    typeSize("edARows", 2);
    typeSize("edACols", 2);
    click("Button1");
    const QStringList before = cells(sgC);
    // Deleting a row of B makes A's columns follow B's rows, so A is 2 x 1
    // while B keeps one row.
    sgB->setFocus();
    sgB->SetCurrent(1, 2);
    QTest::keyClick(sgB, Qt::Key_Delete);
    // With A 2 x 1 and B 1 x 1 the operands no longer match for an addition.
    EXPECT_EQ(sizes(), QStringLiteral("2 1 1 1 2 1"));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    click("Button1");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can not add these matrixes.")});
    // The failed addition stores nothing: the three entries are those of the first "=".
    EXPECT_EQ(fm->RepositoryCount(), 3);
}

TEST_F(MatrixWindow, ExponentDialogTakesWholeValuesOnly)
{
    RunModalScript dialogs;
    QStringList captions;
    auto answer = [&](const char *text) {
        dialogs.then([&, text](QDialog &d) {
            captions << d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
            d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString::fromLatin1(text));
            return int(mrOk);
        });
    };
    // The scripted answers are used in order. "2.5" is refused, so the dialog comes again, and
    // "1+2" evaluates to the whole number 3.
    answer("2.5");
    answer("1+2");
    click("ptPowerA");
    EXPECT_EQ(dialogs.shown(), (QStringList{"fmMult", "fmMult"}));
    // The first dialog offers 2. The second offers the refused "2.5", so the user sees what was
    // rejected.
    EXPECT_EQ(captions, (QStringList{"2", "2.5"}));
    EXPECT_EQ(fm->Exponent(), 3);
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("Power(A,3)=C"));
    typeSize("edARows", 2);
    setCells(sgA, {{"1", "1"}, {"0", "2"}});
    click("Button1");
    // With A = [[1,1],[0,2]], A squared is [[1,3],[0,4]] and A cubed is [[1,7],[0,8]].
    EXPECT_EQ(cells(sgC), (QStringList{"1", "7", "0", "8"}));
    EXPECT_EQ(repository(), (QStringList{"A22Power3", "C22Power3"}));

    // Cancel keeps the operation and the exponent.
    dialogs.then([](QDialog &) { return int(mrCancel); });
    click("ptPowerA");
    EXPECT_EQ(fm->Exponent(), 3);
    EXPECT_EQ(cells(sgC), (QStringList{"1", "7", "0", "8"}));
}

TEST_F(MatrixWindow, ScaleDialogEvaluatesUntilItReads)
{
    RunModalScript dialogs;
    QString shownFirst;
    dialogs.then([&](QDialog &d) {
        auto *e = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        shownFirst = e->text();
        // "2*" does not evaluate, so the dialog is shown again and takes "2.5*2" = 5.
        e->setText(QStringLiteral("2*"));
        return int(mrOk);
    });
    dialogs.then([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("2.5*2"));
        return int(mrOk);
    });
    EngineState.ExpressionText = "main window text";
    click("sbMultArA");
    EXPECT_EQ(shownFirst, QStringLiteral("0"));
    EXPECT_EQ(fm->Scale(), 5.0L);
    // Evaluating the scale leaves the engine's expression text as it was.
    EXPECT_EQ(EngineState.ExpressionText, "main window text");
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("5*A=C"));
    EXPECT_FALSE(sgB->isVisible());
    typeSize("edARows", 1);
    typeSize("edACols", 2);
    setCells(sgA, {{"1", "-0.25"}});
    click("Button1");
    // 5 * 1 = 5 and 5 * -0.25 = -1.25.
    EXPECT_EQ(cells(sgC), (QStringList{"5", "-1.25"}));
    EXPECT_EQ(repository(), (QStringList{"A12Mult", "C12Mult"}));
}

TEST_F(MatrixWindow, CellFunctionMarksFailedCellsAndStoresComputedValues)
{
    RunModalScript dialogs;
    QString offered, caption;
    dialogs.then([&](QDialog &d) {
        auto *e = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        offered = e->text();
        caption = d.windowTitle();
        // "sqr(A" lacks its closing bracket and is refused. The dialog then comes back and takes
        // the second answer.
        e->setText(QStringLiteral("sqr(A"));
        return int(mrOk);
    });
    dialogs.then([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("sqrt(A)"));
        return int(mrOk);
    });
    click("Button2");
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(offered, QStringLiteral("sin(A)+cos(A)/3"));
    EXPECT_EQ(caption, QStringLiteral("Function f(A)"));
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("sqrt(A)=C"));
    typeSize("edARows", 1);
    typeSize("edACols", 3);
    setCells(sgA, {{"-4", "2+2", "2.25"}});
    click("Button1");
    // Cell results are written with the engine's full value digits.
    EXPECT_EQ(cells(sgC), (QStringList{"Error", "2.0E+0", "1.5E+0"}));
    EXPECT_EQ(repository(), (QStringList{"A13Mult", "C13Mult"}));
    const TRealMatrix &c = fm->RepositoryMatrix(1);
    // A failed cell is stored as NaN, not left out.
    EXPECT_TRUE(std::isnan(c.GetCell(0, 0)));
    EXPECT_EQ(c.GetCell(0, 1), 2.0L);
    EXPECT_EQ(c.GetCell(0, 2), 1.5L);

    // A function whose trial divides by zero is still taken.
    dialogs.then([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("1/((A)-1)"));
        return int(mrOk);
    });
    click("Button2");
    EXPECT_EQ(fm->CellFunction(), QStringLiteral("1/((A)-1)"));
}

TEST_F(MatrixWindow, PasteSplitsLinesOfEveryEndingAndFieldsByBlankCommaOrTab)
{
    sgA->setFocus();
    sgA->SetCurrent(2, 1);
    // The clipboard mixes LF, CR LF, an empty line, a tab and a lone CR. The paste starts at
    // column 2 of row 1, so column 1 stays empty, the doubled blank is one separator, the empty
    // line adds no row, and the 12 finds no column in the 4-wide grid.
    QApplication::clipboard()->setText(QStringLiteral("1 2  3\n4,5\r\n\n7\t8\r9 10 11 12"));
    fm->Paste1Click();
    EXPECT_EQ(cells(sgA), (QStringList{"", "1", "2", "3",   //
                                       "", "4", "5", "",    //
                                       "", "7", "8", "",    //
                                       "", "9", "10", "11"}));
    EXPECT_EQ(sizes().left(3), QStringLiteral("4 4")); // the grid keeps its size
}

TEST_F(MatrixWindow, GridKeysResizeAndEnterInACellComputes)
{
    typeSize("edARows", 2);
    typeSize("edACols", 2);
    sgA->setFocus();
    sgA->SetCurrent(1, 2);
    // Down on A's last row adds a row, so A is 3 x 2 and C takes A's 3 rows.
    QTest::keyClick(sgA, Qt::Key_Down);
    EXPECT_EQ(sizes(), QStringLiteral("3 2 2 4 3 4"));
    EXPECT_EQ(sgA->Cell(0, 3), QStringLiteral("A[3,J]"));
    // Shift+Insert adds a column to A, and B's rows follow it to 3.
    QTest::keyClick(sgA, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(sizes(), QStringLiteral("3 3 3 4 3 4"));
    sgA->SetCurrent(1, 1);
    sgA->SetCell(1, 2, QStringLiteral("x"));
    // Delete removes current row 1, so the "x" of row 2 moves up and A is left 2 x 3.
    QTest::keyClick(sgA, Qt::Key_Delete);
    EXPECT_EQ(sgA->Cell(1, 1), QStringLiteral("x"));
    EXPECT_EQ(sizes(), QStringLiteral("2 3 3 4 2 4"));

    // Typing into a cell and pressing Enter runs "=".
    sgA->ClearCells();
    sgB->ClearCells();
    sgA->SetCurrent(1, 1);
    // Typing into the current cell starts its editor. Return then commits the cell and runs "=".
    QTest::keyClicks(sgA, QStringLiteral("2"));
    ASSERT_TRUE(sgA->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The cell's editor hands its text over on the next pass of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sgA->IsEditing(); }, 10000));
    EXPECT_EQ(sgA->Cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(fm->RepositoryCount(), 3);
    // B was cleared, so the product's first cell is 0, and three entries are stored.
    EXPECT_EQ(sgC->Cell(1, 1), QStringLiteral("0"));
}

TEST_F(MatrixWindow, RowAndColumnButtonsActOnTheEnteredGrid)
{
    typeSize("edARows", 2);
    typeSize("edACols", 3);
    sgA->setFocus();
    ASSERT_TRUE(button("sbAddRow")->isEnabled());
    // Focus in A enables the row and column buttons and names A in Panel11.
    EXPECT_EQ(fm->findChild<QLabel *>(QStringLiteral("Panel11"))->text(), QStringLiteral("Edit A"));
    setCells(sgA, {{"1", "2", "3"}, {"4", "5", "6"}});
    click("sbASwap");
    // Swap transposes A: [[1,2,3],[4,5,6]] becomes 3 x 2, read row by row as 1 4 2 5 3 6.
    EXPECT_EQ(cells(sgA), (QStringList{"1", "4", "2", "5", "3", "6"}));
    EXPECT_EQ(sizes().left(7), QStringLiteral("3 2 2 4"));
    sgA->SetCurrent(1, 1);
    click("sbDelRow");
    // Deleting current row 1 of the transposed A leaves [[2,5],[3,6]].
    EXPECT_EQ(cells(sgA), (QStringList{"2", "5", "3", "6"}));
    click("sbAddCol");
    EXPECT_EQ(sizes().left(3), QStringLiteral("2 3"));

    QTest::mouseClick(sgC->viewport(), Qt::LeftButton, {}, sgC->visualItemRect(sgC->item(0, 0)).center());
    // A click in C disables the row buttons and empties Panel11.
    EXPECT_FALSE(button("sbAddRow")->isEnabled());
    EXPECT_EQ(fm->findChild<QLabel *>(QStringLiteral("Panel11"))->text(), QString());
}

TEST_F(MatrixWindow, FillEditsFillTheirGridOnEnterOrWhenLeft)
{
    typeSize("edARows", 2);
    typeSize("edACols", 1);
    QLineEdit *fillA = edit("edAValue");
    fillA->setFocus();
    fillA->selectAll();
    QTest::keyClicks(fillA, QStringLiteral("pi"));
    QTest::keyClick(fillA, Qt::Key_Return);
    // Return in A's fill edit writes "pi" into both cells of the 2 x 1 A.
    EXPECT_EQ(cells(sgA), (QStringList{"pi", "pi"}));
    EXPECT_EQ(fm->CurrentOperation(), TfmMatrix::opMultiply); // no button took the Enter
    EXPECT_EQ(fm->RepositoryCount(), 0);

    QLineEdit *fillB = edit("edBValue");
    fillB->setFocus();
    fillB->selectAll();
    QTest::keyClicks(fillB, QStringLiteral("1/0"));
    sgA->setFocus();
    // Leaving B's fill edit fills B too. The text is kept as typed, even though 1/0 does not
    // evaluate.
    EXPECT_EQ(cells(sgB), QStringList(4, QStringLiteral("1/0")));

    // A cell that does not evaluate stops "=" there and becomes current.
    sgA->SetCurrent(1, 1);
    click("Button1");
    EXPECT_EQ(fm->RepositoryCount(), 0);
    // "=" stops at the first cell that fails, B[1,1], gives B the focus and makes that cell
    // current.
    EXPECT_EQ(QApplication::focusWidget(), sgB);
    EXPECT_EQ(sgB->Row(), 1);
    EXPECT_EQ(sgB->Col(), 1);
    EXPECT_FALSE(button("sbSave")->isEnabled());
}

TEST_F(MatrixWindow, ACellAndAFillEditTakeAPastedExpressionWhole)
{
    // 1+1+...+1 with 50,000 ones: 99,999 characters, three times what a
    // plain edit keeps.
    QString ones = QStringLiteral("1");
    ones.reserve(99999);
    // "1" plus 49,999 times "+1" gives 1 + 2 * 49,999 = 99,999 characters, summing to 50,000.
    while (ones.size() < 99999)
        ones += QStringLiteral("+1");
    QApplication::clipboard()->setText(ones);
    // The determinant of a 1 x 1 A is its one cell, so C[1,1] shows the sum.
    click("btDeterminant");
    typeSize("edARows", 1);
    typeSize("edACols", 1);

    // Into the cell's editor: a double click on A[1,1], the paste, Enter.
    const QRect cell = sgA->visualItemRect(sgA->item(0, 0));
    QTest::mouseClick(sgA->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(sgA->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(sgA->IsEditing());
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sgA->IsEditing(); }, 10000));
    EXPECT_EQ(sgA->Cell(1, 1).size(), 99999);
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("det |A|=C[1,1]"));
    EXPECT_EQ(sgC->Cell(1, 1), QStringLiteral("50000"));

    // Through the fill edit, then "=".
    sgC->ClearCells();
    QLineEdit *fillA = edit("edAValue");
    fillA->setFocus();
    fillA->selectAll();
    QTest::keyClick(fillA, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(fillA, Qt::Key_Return);
    EXPECT_EQ(sgA->Cell(1, 1).size(), 99999);
    click("Button1");
    EXPECT_EQ(sgC->Cell(1, 1), QStringLiteral("50000"));
}

TEST(MatrixText, GeneralFormatWithSevenDigits)
{
    // Seven significant digits: 12345678 rounds to 1.234568E7, 9999999.6 rounds up to 1E7, and
    // small values switch to E notation at 1E-6.
    const struct { long double value; const char *text; } cases[] = {
        {0, "0"}, {1.0L / 3, "0.3333333"}, {-2.0L / 3, "-0.6666667"}, {100, "100"},
        {1234567, "1234567"}, {12345678, "1.234568E7"}, {9999999.6L, "1E7"},
        {1e-6L, "1E-6"}, {-2.5e-7L, "-2.5E-7"}, {0.000012345678L, "0.00001234568"}, {1e4000L, "1E4000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatrixsText::GeneralText(c.value, 7), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(MatrixWindow, NamesRewriteHeadersAndTheOperationText)
{
    click("Solve");
    setCells(sgA, {{"1", "0", "0", "0"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}});
    edit("edAName")->setText(QStringLiteral("M"));
    // Renaming A to M rewrites the operation text, the grid headers and, after "=", the repository
    // name.
    EXPECT_EQ(edit("edOperation")->text(), QStringLiteral("M(X)=B Solve->C"));
    EXPECT_EQ(sgA->Cell(0, 1), QStringLiteral("M[1,J]"));
    EXPECT_EQ(sgA->Cell(2, 0), QStringLiteral("M[I,2]"));
    click("Button1");
    EXPECT_EQ(repository().at(0), QStringLiteral("M44Solve"));
}

TEST_F(MatrixWindow, BusyProgramIgnoresComputing)
{
    {
        // While the guard exists both clicks are ignored, so nothing is computed and the product
        // stays chosen.
        const BusyGuard busy;
        click("Button1");
        click("btAAddB");
    }
    EXPECT_EQ(fm->RepositoryCount(), 0);
    EXPECT_EQ(fm->CurrentOperation(), TfmMatrix::opMultiply);
}

TEST_F(MatrixWindow, PrintsToAPdfFileWithTheStoredMargins)
{
    // The test runs only where no printer is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    typeSize("edARows", 2);
    click("Button1");
    const QString pdf = dir.filePath(QStringLiteral("grids.pdf"));
    {
        CommonDialogScript files;
        files.chooseFile(pdf);
        click("sbPrint");
        EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Print to File")});
    }
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    // No ".part" file is left beside the finished PDF.
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));

    // A stored unit that is no number ends the command with the error box.
    {
        // The ini object is destroyed before printing starts.
        TIniFile ini(DefaultPrintSettingsFile());
        ini.WriteString(QStringLiteral("Print"), QStringLiteral("Units"), QStringLiteral("mm"));
    }
    CommonDialogScript files;
    files.chooseFile(dir.filePath(QStringLiteral("other.pdf")));
    MessageDlgScript boxes;
    boxes.answer(mrOk);
    click("sbPrint");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("'mm' is not a valid floating point value.")});
    // The failed print writes no PDF.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.pdf"))));
}

TEST_F(MatrixWindow, APdfTheDiskCannotHoldKeepsTheOldFileAndSaysWhy)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    const QString pdf = dir.filePath(QStringLiteral("grids.pdf"));
    // The old file holds 40 KiB, more than the 2048-byte limit, so "kept whole" is a real test.
    const QByteArray old(40 * 1024, 'o');
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ExpectInChild([&] {
        typeSize("edARows", 2);
        click("Button1");
        CommonDialogScript files;
        files.chooseFile(pdf);
        MessageDlgScript boxes;
        // The first box asks whether to replace the old file and is answered Yes. Every later box
        // gets Ok, and mid(1) skips the question.
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        UnderFileSizeLimit(2048, [&] { click("sbPrint"); });
        EXPECT_EQ(boxes.texts().mid(1),
                  QStringList{QStringLiteral("Can not create file ") + pdf + u'\n' + ReasonText(EFBIG)});
        EXPECT_EQ(readFile(pdf), old);
        // Only the old file remains, with no hidden or partial file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grids.pdf")});
    });
}

TEST(PrintMargins, ReadsTheStoredSectionWithItsDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Default.Ini"));
    // With no file, the defaults are units 25.4 and margins left 25, right 20, top 10, bottom 10.
    TPrintSettings s = ReadPrintSettings(file);
    EXPECT_EQ(s.PrintUnits, 25.4);
    EXPECT_EQ(s.Margins.Left, 25);
    EXPECT_EQ(s.Margins.Right, 20);
    EXPECT_EQ(s.Margins.Top, 10);
    EXPECT_EQ(s.Margins.Bottom, 10);
    s.PrintUnits = 1;
    // The brace order is left, top, right, bottom, as the values read back show: 5, 6, 7, 8.
    s.Margins = {5, 6, 7, 8};
    WritePrintSettings(file, s);
    const TPrintSettings back = ReadPrintSettings(file);
    EXPECT_EQ(back.PrintUnits, 1.0);
    EXPECT_EQ(back.Margins.Left, 5);
    EXPECT_EQ(back.Margins.Top, 6);
    EXPECT_EQ(back.Margins.Right, 7);
    EXPECT_EQ(back.Margins.Bottom, 8);
}
