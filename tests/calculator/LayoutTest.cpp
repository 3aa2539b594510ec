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
            // The kinds complex mode cannot plot are covered whole, not cut in half.
            const std::pair<const char *, int> covers[] = {{"Panel2", 0}, {"Panel3", 4}};
            for (const auto &[name, item] : covers) {
                auto *panel = Find<QWidget>(name);
                if (!panel->isVisible())
                    continue;
                QWidget *button = Group("rgPlot")->Button(item);
                const QRect shown(button->mapTo(panel->parentWidget(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(panel->geometry().contains(shown))
                    << name << " " << panel->geometry().x() << "," << panel->geometry().y() << " "
                    << panel->width() << "x" << panel->height() << " over item " << item << " at " << shown.x()
                    << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            }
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
