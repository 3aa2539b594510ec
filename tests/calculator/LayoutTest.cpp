// Every text of the calculator's windows whole and readable, no frame over
// a control, no control over another: the main window's pages in both
// modes, the converter's categories and the matrix window.

#include "CalcWindowFixture.h"
#include "DrawnText.h"
#include "LayoutCheck.h"

#include <QAction>
#include <QTabWidget>

#include "calculator/Conv.h"
#include "calculator/ConvUnits.h"
#include "calculator/CompMess.h"
#include "calculator/Matrixs.h"
#include "calculator/MatrixsGrid.h"
#include "calculator/Mult.h"
#include "calculator/SetVar.h"
#include "platform/RunModal.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/ChartEditor.h"
#include "ui_ChartEditor.h"
#include "ui_PolarTee.h"
#include "ui_SURFACETee.h"

namespace {

// The mode panel's items need no smaller font to fit (a caption too wide
// for its room is drawn smaller, which the walk cannot see), and the
// Calculator page leaves no empty band at its bottom.
void ExpectModePanelAtTheWindowsFont(TfmCalc &calc, int mode)
{
    // The Calculator page is index 0 of pcCalc. It is made current so that the items and controls
    // below are judged as visible or hidden on that page.
    auto *pages = calc.findChild<QTabWidget *>(QStringLiteral("pcCalc"));
    pages->setCurrentIndex(0);
    QWidget *page = pages->currentWidget();
    calc.grab(); // the captions are fitted as they are painted
    const QString where = mode ? QStringLiteral("complex mode") : QStringLiteral("real mode");
    int items = 0;
    // Items the current mode hides are skipped, so only the captions a user can see are held to
    // the window's font size.
    for (auto *item : calc.findChild<QWidget *>(QStringLiteral("ZarvoPanel1"))->findChildren<TTrGroupButton *>()) {
        if (!item->isVisibleTo(page))
            continue;
        ++items;
        // An exact comparison works here: a caption that was fitted smaller has a different point
        // size.
        EXPECT_EQ(item->font().pointSizeF(), calc.font().pointSizeF())
            << where.toStdString() << ": \"" << item->text().toStdString() << "\"";
    }
    // Complex mode shows fewer items than real mode, so it needs only 8 where real mode needs 11.
    // A panel that lost items fails here even when every shown item has the window's font.
    EXPECT_GE(items, mode ? 8 : 11) << where.toStdString();
    // bottom ends as the largest bottom edge among the page's own visible children. For example, a
    // page 400 px high whose lowest control ends at 380 leaves 20 px, more than 16, so the check
    // fails.
    int bottom = 0;
    for (QWidget *control : page->findChildren<QWidget *>())
        if (control->isVisibleTo(page) && control->parentWidget() == page)
            bottom = std::max(bottom, control->geometry().bottom());
    EXPECT_GE(bottom, page->height() - 16) << where.toStdString() << ": the page ends " << page->height() - bottom
                                           << " px below its lowest control";
}

} // namespace

TEST_F(CalcWindowTest, EveryPageOfTheMainWindowReadsWhole)
{
    // Every message box is answered Ok, so a box raised while switching modes or pages cannot stop
    // the test.
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    LayoutCheck check;
    // Each drop-down lies behind its edit. Without these allowances every page that holds them
    // would report an overlap.
    check.AllowOverlap(QStringLiteral("cbHistory"), QStringLiteral("Edit1"));
    check.AllowOverlap(QStringLiteral("cbResults"), QStringLiteral("Edit2"));
    // In complex mode two panels cover the plot kinds that do not apply.
    check.AllowOverlap(QStringLiteral("rgPlot"), QStringLiteral("Panel2"));
    check.AllowOverlap(QStringLiteral("rgPlot"), QStringLiteral("Panel3"));
    auto *pages = Find<QTabWidget>("pcCalc");
    // Pass 0 checks real mode and pass 1 complex mode. Within one pass every visible page is
    // walked.
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 1) {
            // The script answers any modal dialog raised by the mode switch by accepting it. It
            // lives only inside this block, so later pages run without it.
            RunModalScript modal;
            modal.then([](QDialog &dialog) {
                dialog.accept();
                return dialog.result();
            });
            // The mode group is set with page 0 current.
            pages->setCurrentIndex(0);
            Group("rgReal")->setItemIndex(1);
        }
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page))
                continue;
            // The tab is clicked at its centre, as a user would, rather than chosen with
            // setCurrentIndex. This expects the tab to lie within the bar.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
            QApplication::processEvents();
            // The label names the page and, in pass 1, adds " (complex)" so each failure says
            // where it was seen.
            ExpectReadable(check.Walk(*Calc), pages->tabText(page) + (mode ? QStringLiteral(" (complex)") : QString()));
            // The kinds complex mode cannot plot are covered whole, not cut in half.
            const std::pair<const char *, int> covers[] = {{"Panel2", 0}, {"Panel3", 4}};
            for (const auto &[name, item] : covers) {
                auto *panel = Find<QWidget>(name);
                // A cover that is not shown, as in real mode, has nothing to check.
                if (!panel->isVisible())
                    continue;
                QWidget *button = Group("rgPlot")->Button(item);
                // The button's origin is mapped into the panel's parent, because geometry() is
                // given in parent coordinates. The two rects can then be compared directly.
                const QRect shown(button->mapTo(panel->parentWidget(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(panel->geometry().contains(shown))
                    << name << " " << panel->geometry().x() << "," << panel->geometry().y() << " "
                    << panel->width() << "x" << panel->height() << " over item " << item << " at " << shown.x()
                    << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            }
        }
        // The mode panel is checked once per mode, after all that mode's pages.
        ExpectModePanelAtTheWindowsFont(*Calc, mode);
    }
}

TEST(LayoutOfTools, EveryCategoryOfTheConverterReadsWhole)
{
    TfmConv converter(nullptr, 12);
    converter.show();
    QApplication::processEvents();
    LayoutCheck check;
    // Categories are numbered 1 to CategoryCount inclusive. Each is chosen by triggering its
    // action, as its menu command would be.
    for (int category = 1; category <= ConvUnits::CategoryCount; ++category) {
        converter.CategoryAction(category)->trigger();
        QApplication::processEvents();
        // One LayoutCheck serves every category: Walk clears its earlier problems before each
        // walk.
        ExpectReadable(check.Walk(converter), QStringLiteral("converter, category %1").arg(category));
    }
}

TEST(LayoutOfTools, TheMatrixWindowReadsWhole)
{
    TfmMatrix matrix;
    matrix.show();
    QApplication::processEvents();
    LayoutCheck check;
    ExpectReadable(check.Walk(matrix), QStringLiteral("matrix window"));
}

TEST(LayoutOfTools, MatrixResultCellsShowTheirWholeText)
{
    // The engine state is reset so results from earlier tests cannot change the cells computed
    // here.
    ResetEngineState();
    TfmMatrix matrix;
    matrix.show();
    QApplication::processEvents();
    auto *sgA = matrix.findChild<TMatrixGrid *>(QStringLiteral("sgA"));
    auto *sgC = matrix.findChild<TMatrixGrid *>(QStringLiteral("sgC"));
    auto click = [&matrix](const char *name) {
        QTest::mouseClick(matrix.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    };
    auto typeSize = [&matrix](const char *name, int n) {
        // selectAll makes the typed number replace the old size. Otherwise it would be appended,
        // turning "4" into "43".
        auto *edit = matrix.findChild<QLineEdit *>(QLatin1String(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(n));
    };
    // Every result cell reads in full where the grid draws it.
    auto expectWhole = [sgC](const char *what) {
        bool longText = false;
        // Rows and columns start at 1 because row 0 and column 0 of the grid hold headers. The
        // model index is therefore shifted back by one.
        for (int r = 1; r < sgC->RowCount(); ++r)
            for (int c = 1; c < sgC->ColCount(); ++c) {
                const QString text = sgC->Cell(c, r);
                // At least one cell must be longer than 8 characters. Otherwise the test would
                // pass without ever meeting a text that could be cut.
                longText = longText || text.size() > 8;
                // Scrolled into view as the user would.
                const QModelIndex index = sgC->model()->index(r - 1, c - 1);
                // Pending events are run first, so any relayout of the grid is done before the
                // cell is scrolled into view and its rectangle taken.
                QApplication::processEvents();
                sgC->scrollTo(index);
                const QRect cell = sgC->visualRect(index);
                EXPECT_EQ(DrawnTextsIn(*sgC->viewport(), cell).join(QString()).toStdString(), text.toStdString())
                    << what;
            }
        EXPECT_TRUE(longText) << what;
    };
    // The inverse leaves a tiny rounding rest in a cell.
    click("btInverse");
    typeSize("edARows", 3);
    typeSize("edACols", 3);
    const char *const rows[3][3] = {{"2", "1", "1"}, {"1", "3", "2"}, {"1", "0", "0"}};
    // SetCell takes the column first, then the row, both counted from 1. Row i, column j of the
    // table therefore goes to (j + 1, i + 1).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            sgA->SetCell(j + 1, i + 1, QLatin1String(rows[i][j]));
    click("Button1");
    expectWhole("inverse");
    // A cell function writes the engine's full digits.
    RunModalScript dialogs;
    // The function dialog that Button2 opens is answered with sqrt(A). Button1 then fills C with
    // cell results written in full digits.
    dialogs.then([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("sqrt(A)"));
        return int(mrOk);
    });
    click("Button2");
    click("Button1");
    expectWhole("sqrt(A)");
}

TEST(LayoutOfTools, TheSmallDialogsReadWhole)
{
    // The three dialogs are shown one at a time, each walked with a new check, then hidden before
    // the next. Problems are labelled with the dialog's object name.
    TSetVar setVar;
    TfmMult expression;
    TfmCompMess complexNote;
    for (QDialog *dialog : {static_cast<QDialog *>(&setVar), static_cast<QDialog *>(&expression),
                            static_cast<QDialog *>(&complexNote)}) {
        dialog->show();
        QApplication::processEvents();
        LayoutCheck check;
        ExpectReadable(check.Walk(*dialog), dialog->objectName());
        dialog->hide();
    }
}

TEST(LayoutOfTools, TheChartEditorReadsWholeOnEveryPage)
{
    TfmSurfaceTee surface;
    TPolarForm polar;
    const std::pair<QWidget *, QToolButton *> windows[] = {{&surface, surface.Controls()->sbProp},
                                                           {&polar, polar.Controls()->sbProp}};
    // The script is queued before the click, so it handles the modal editor that sbProp opens.
    for (const auto &[window, properties] : windows) {
        window->show();
        RunModalScript modal;
        modal.then([window](QDialog &dialog) {
            // The static_cast holds only if the modal dialog opened by sbProp is a TfmChartEditor.
            QTabWidget *pages = static_cast<TfmChartEditor &>(dialog).Controls()->pcEditor;
            for (int page = 0; page < pages->count(); ++page) {
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
                QApplication::processEvents();
                LayoutCheck check;
                ExpectReadable(check.Walk(dialog), window->objectName() + QStringLiteral(" editor, ") + pages->tabText(page));
            }
            // The editor is rejected after its last page, so the window behind it is left as it
            // was.
            dialog.reject();
            return dialog.result();
        });
        QTest::mouseClick(properties, Qt::LeftButton);
        // No answer left pending shows that the editor really opened and its pages were walked.
        EXPECT_EQ(modal.pending(), 0);
        window->hide();
    }
}
