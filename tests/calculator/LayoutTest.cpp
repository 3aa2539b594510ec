// Every text of the calculator's windows whole and readable, no frame over
// a control, no control over another: the main window's pages in both
// modes, the converter's categories and the matrix window.

#include "CalcWindowFixture.h"
#include "LayoutCheck.h"

#include <QAction>
#include <QTabWidget>

#include "calculator/Conv.h"
#include "calculator/ConvUnits.h"
#include "calculator/CompMess.h"
#include "calculator/Matrixs.h"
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

void ExpectReadable(const QStringList &problems, const QString &where)
{
    EXPECT_TRUE(problems.isEmpty()) << where.toStdString() << ":\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace

TEST_F(CalcWindowTest, EveryPageOfTheMainWindowReadsWhole)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    LayoutCheck check;
    check.AllowOverlap(QStringLiteral("cbHistory"), QStringLiteral("Edit1"));
    check.AllowOverlap(QStringLiteral("cbResults"), QStringLiteral("Edit2"));
    // In complex mode two panels cover the plot kinds that do not apply.
    check.AllowOverlap(QStringLiteral("rgPlot"), QStringLiteral("Panel2"));
    check.AllowOverlap(QStringLiteral("rgPlot"), QStringLiteral("Panel3"));
    auto *pages = Find<QTabWidget>("pcCalc");
    for (int mode = 0; mode < 2; ++mode) {
        if (mode == 1) {
            RunModalScript modal;
            modal.then([](QDialog &dialog) {
                dialog.accept();
                return dialog.result();
            });
            pages->setCurrentIndex(0);
            Group("rgReal")->setItemIndex(1);
        }
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page))
                continue;
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
            QApplication::processEvents();
            ExpectReadable(check.Walk(*Calc), pages->tabText(page) + (mode ? QStringLiteral(" (complex)") : QString()));
        }
    }
}

TEST(LayoutOfTools, EveryCategoryOfTheConverterReadsWhole)
{
    TfmConv converter(nullptr, 12);
    converter.show();
    QApplication::processEvents();
    LayoutCheck check;
    for (int category = 1; category <= ConvUnits::CategoryCount; ++category) {
        converter.CategoryAction(category)->trigger();
        QApplication::processEvents();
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

TEST(LayoutOfTools, TheSmallDialogsReadWhole)
{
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
    for (const auto &[window, properties] : windows) {
        window->show();
        RunModalScript modal;
        modal.then([window](QDialog &dialog) {
            QTabWidget *pages = static_cast<TfmChartEditor &>(dialog).Controls()->pcEditor;
            for (int page = 0; page < pages->count(); ++page) {
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
                QApplication::processEvents();
                LayoutCheck check;
                ExpectReadable(check.Walk(dialog), window->objectName() + QStringLiteral(" editor, ") + pages->tabText(page));
            }
            dialog.reject();
            return dialog.result();
        });
        QTest::mouseClick(properties, Qt::LeftButton);
        EXPECT_EQ(modal.pending(), 0);
        window->hide();
    }
}
