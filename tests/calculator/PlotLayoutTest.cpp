// Every text of the plot windows and of the plot component's dialogs whole
// and readable, no control over another: each opened as a user opens it,
// every page of it walked.

#include "CalcWindowFixture.h"
#include "LayoutCheck.h"

#include <QTabWidget>

#include "platform/RunModal.h"
#include "plot/GraphAnnotateTools.h"
#include "plot/GraphDataFile.h"
#include "plot/GraphFields.h"
#include "plot/GraphFigs.h"
#include "plot/GraphFormatHelp.h"
#include "plot/GraphMarkerStyles.h"
#include "plot/GraphTicksProp.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "ui_ContourPlot.h"
#include "ui_Plot2D.h"

namespace {

class LayoutOfPlots : public CalcWindowTest
{
protected:
    // A modal window walked page by page; it is then closed.
    RunModalScript::Step Walked()
    {
        return [this](QDialog &dialog) {
            QApplication::processEvents();
            ExpectEveryPageReadable(dialog);
            return int(mrCancel);
        };
    }

    // A plot window at the size it first opens with.
    void ExpectReadableAtFirstSize(QWidget &window)
    {
        window.resize(640, 480);
        QApplication::processEvents();
        ExpectEveryPageReadable(window);
    }

    void ExpectEveryPageReadable(QWidget &window) { ExpectReadable(Check.WalkEveryPage(window), Where(window)); }

    static QString Where(const QWidget &window)
    {
        return window.objectName() + QStringLiteral(" \"") + window.windowTitle() + QLatin1Char('"');
    }

    LayoutCheck Check;
};

} // namespace

TEST_F(LayoutOfPlots, The2DWindowAndTheDialogsOfItsCommandsReadWhole)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    Plot(0, QStringLiteral("sin(X)"));
    ExpectReadableAtFirstSize(*fmPlot2D);
    auto &c = fmPlot2D->Controls();
    {
        RunModalScript modal;
        modal.then(Walked());
        QTest::mouseClick(c.sbProp, Qt::LeftButton);
        modal.then(Walked());
        QTest::mouseClick(c.sbImport, Qt::LeftButton);
        modal.then(Walked());
        QTest::mouseClick(c.sbExport, Qt::LeftButton);
        // The print dialog, and the preview it opens.
        modal.then([this](QDialog &dialog) {
            QApplication::processEvents();
            ExpectEveryPageReadable(dialog);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbPreview")), Qt::LeftButton);
            return int(mrCancel);
        });
        modal.then(Walked());
        QTest::mouseClick(c.sbPrint, Qt::LeftButton);
        EXPECT_EQ(modal.pending(), 0);
    }

    // The annotation tools, and the figure properties in each of their modes.
    QTest::mouseClick(c.sbAnnotate, Qt::LeftButton);
    TfmAnnotateTools *tools = TfmAnnotateTools::Current();
    ASSERT_NE(tools, nullptr);
    ExpectEveryPageReadable(*tools);
    TGraph *graph = fmPlot2D->Chart->Graph();
    TMonoLine line(graph, 1, clRed, 1, 0, 2, 0.5);
    TRectangle rectangle(graph, 1, clRed, 1, 0, 2, 0.5);
    TNoteText note(graph);
    {
        RunModalScript modal;
        modal.then(Walked()).then(Walked()).then(Walked());
        line.ShowProperties();
        rectangle.ShowProperties();
        note.ShowProperties();
        EXPECT_EQ(modal.pending(), 0);
    }
    tools->close();
}

TEST_F(LayoutOfPlots, TheContourShadingSurfaceAndPolarWindowsReadWhole)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // Contour lines and a colour shading: the properties with their own pages.
    for (int kind : {1, 2}) {
        Plot(kind, QStringLiteral("sin(X)*cos(Y)"));
        ExpectReadableAtFirstSize(*fmContourPlot);
        RunModalScript modal;
        modal.then(Walked());
        QTest::mouseClick(fmContourPlot->Controls().sbProp, Qt::LeftButton);
        EXPECT_EQ(modal.pending(), 0);
    }
    Plot(3, QStringLiteral("sin(X)*cos(Y)"));
    ExpectEveryPageReadable(*fmSurfaceTee);
    Plot(4, QStringLiteral("1+X"));
    ExpectEveryPageReadable(*PolarForm);
}

TEST_F(LayoutOfPlots, TheSmallDialogsOfThePlotsReadWhole)
{
    TfmGraphTicks ticks;
    TfmMarkerStyle symbols;
    TfmGraphFormatHelp formats;
    TfmFields fields;
    TfmFileData dataFile;
    for (QWidget *dialog : {static_cast<QWidget *>(&ticks), static_cast<QWidget *>(&symbols),
                            static_cast<QWidget *>(&formats), static_cast<QWidget *>(&fields),
                            static_cast<QWidget *>(&dataFile)}) {
        dialog->show();
        QApplication::processEvents();
        ExpectEveryPageReadable(*dialog);
        dialog->hide();
    }
}
