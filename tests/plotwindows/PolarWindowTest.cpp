// Tests of the polar window: start state, the 3D toggle with its bars, legend and grid toggles, the pop-up menu.
#include "PlotWindowTestSupport.h"

#include "platform/CommonDialogScript.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/PolarSeries.h"

#include "ui_PolarTee.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets a fresh TPolarForm; SetUp reads `ui` and `chart` from that window, so both
// pointers live only as long as the fixture's `window`.
class PolarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(560, 560);
        ui = window.Controls();
        chart = window.Chart1();
    }
    // Searches every descendant of Panel2, so the count checked below covers each scroll bar
    // anywhere under the panel.
    QList<QScrollBar *> Bars() const { return ui->Panel2->findChildren<QScrollBar *>(); }

    TPolarForm window;
    Ui::TPolarForm *ui = nullptr;
    TChart *chart = nullptr;
};

} // namespace

TEST_F(PolarWindow, StartsFlatWithTheItemsChecked)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("PolarForm"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Polar Plot"));
    // The View 3D items start checked while the chart itself is flat, and the elevation bar shows
    // 360 against the chart's 315: the test pins both as they start.
    EXPECT_FALSE(chart->View.View3D);
    EXPECT_TRUE(ui->miView3D->isChecked());
    EXPECT_TRUE(ui->pmView3D->isChecked());
    EXPECT_EQ(chart->View.Elevation, 315);
    EXPECT_EQ(ui->scbElev->value(), 360);
    EXPECT_EQ(chart->Title.Text, QStringList{QStringLiteral("Polar coordinates")});
    EXPECT_FALSE(chart->LeftAxis.Visible);
    EXPECT_EQ(chart->Legend.LegendStyle, lsSeries);
    for (QAction *item : {ui->miProperties, ui->pmProperties}) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->toolTip(), QStringLiteral("Properties"));
    }
    EXPECT_TRUE(ui->sbProp->isEnabled());
    QStringList popup;
    for (QAction *item : window.PopupMenu1()->actions())
        popup << item->text();
    // The pop-up's texts are compared in order, so moving or renaming an item fails here.
    EXPECT_EQ(popup, (QStringList{"Print", "Save As...", "Properties", "Show Legend", "Grid", "View 3D",
                                  "Copy to Clipboard as Bitmap", "Copy to Clipbord as Metafile"}));
    // The spy is attached before the first show, so exactly one `plotShown` is expected.
    QSignalSpy shown(&window, &TPolarForm::plotShown);
    window.show();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(PolarWindow, ThreeDToggleEnablesTheBars)
{
    window.show();
    ui->miView3D->trigger();
    EXPECT_TRUE(chart->View.View3D);
    EXPECT_TRUE(ui->miView3D->isChecked());
    EXPECT_TRUE(ui->pmView3D->isChecked());
    ASSERT_EQ(Bars().size(), 6);
    for (QScrollBar *bar : Bars())
        EXPECT_TRUE(bar->isEnabled());
    // A page step moves the zoom bar; the chart's zoom must follow the bar's new value.
    QTest::keyClick(ui->scbZoom, Qt::Key_PageDown);
    EXPECT_EQ(chart->View.Zoom, ui->scbZoom->value());
    // Turning 3D off from the pop-up undoes what the main menu turned on: both items and the bars
    // share one state.
    ui->pmView3D->trigger();
    EXPECT_FALSE(chart->View.View3D);
    EXPECT_FALSE(ui->miView3D->isChecked());
    EXPECT_FALSE(ui->pmView3D->isChecked());
    for (QScrollBar *bar : Bars())
        EXPECT_FALSE(bar->isEnabled());
}

TEST_F(PolarWindow, LegendAndGridFromAnyPlace)
{
    window.show();
    // The speed button, the menu item and the pop-up item drive one legend state, so each change
    // is checked on all three.
    QTest::mouseClick(ui->sbLegend, Qt::LeftButton);
    EXPECT_FALSE(chart->Legend.Visible);
    EXPECT_FALSE(ui->miShowLegend->isChecked());
    EXPECT_FALSE(ui->pmShowLegend->isChecked());
    EXPECT_FALSE(ui->sbLegend->isChecked());
    ui->pmShowLegend->trigger();
    EXPECT_TRUE(chart->Legend.Visible);
    EXPECT_TRUE(ui->miShowLegend->isChecked());
    EXPECT_TRUE(ui->sbLegend->isChecked());

    // Grid off hides it on both the left and the bottom axis, and the other two controls follow.
    ui->miGrid->trigger();
    EXPECT_FALSE(chart->LeftAxis.GridVisible);
    EXPECT_FALSE(chart->BottomAxis.GridVisible);
    EXPECT_FALSE(ui->pmGrid->isChecked());
    EXPECT_FALSE(ui->sbGrid->isChecked());
    QTest::mouseClick(ui->sbGrid, Qt::LeftButton);
    EXPECT_TRUE(chart->LeftAxis.GridVisible);
    EXPECT_TRUE(ui->pmGrid->isChecked());
}

// The screen shows the chart drawn last until something changes it.
TEST_F(PolarWindow, TheScreenFollowsEveryChange)
{
    window.show();
    auto *series = new TPolarSeries;
    series->AddPolar(0, 1);
    series->AddPolar(90, 1);
    chart->AddSeries(series);
    const QImage flat = chart->grab().toImage();
    // A second grab with nothing changed must match the first: the screen keeps the chart it drew
    // last.
    EXPECT_EQ(chart->grab().toImage(), flat);
    QTest::mouseClick(ui->sbLegend, Qt::LeftButton);
    const QImage noLegend = chart->grab().toImage();
    EXPECT_NE(noLegend, flat);
    ui->miView3D->trigger();
    // The elevation bar is enabled only with 3D on, so the toggle has to come first.
    QTest::keyClick(ui->scbElev, Qt::Key_PageUp);
    EXPECT_NE(chart->grab().toImage(), noLegend);
}

TEST_F(PolarWindow, RightClickOnTheChartOpensThePopUp)
{
    window.show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), chart->mapToGlobal(QPoint(50, 50)));
    // `sendEvent` delivers at once, so the pop-up is expected visible right after; it is hidden
    // again so it does not outlive the test.
    QApplication::sendEvent(chart, &event);
    EXPECT_TRUE(window.PopupMenu1()->isVisible());
    window.PopupMenu1()->hide();
}

TEST_F(PolarWindow, SavesFromThePopUp)
{
    QTemporaryDir dir;
    CommonDialogScript files;
    // The third argument picks the dialog's file type; with it the bare name "p" is written as
    // p.EMF, whose content must read as EMF.
    files.chooseFile(dir.filePath(QStringLiteral("p")), 3);
    ui->pmSaveAs->trigger();
    EXPECT_EQ(FileKind(ReadAll(dir.filePath(QStringLiteral("p.EMF")))), QStringLiteral("EMF"));
}

TEST_F(PolarWindow, APrintTheDiskCannotHoldKeepsTheOldPdf)
{
    // The helper prints to the PDF chosen in the file dialog, which it expects only when no
    // printer is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    QTemporaryDir dir;
    window.show();
    ExpectAPrintTheDiskCannotHoldKeepsTheOldPdf([this] { ui->pmPrint->trigger(); },
                                                dir.filePath(QStringLiteral("polar.pdf")));
}
