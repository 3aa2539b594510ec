// The f(x) and contour windows: their commands and enabling rules, the 3D
// view, the legends, the contour edit modes, placement and settings across
// a restart, and the main window's hooks into them.

#include "CalcWindowFixture.h"
#include "ImageCheck.h"
#include "common/SavedFileKind.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>

#include "platform/UpDown.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "platform/CommonDialogScript.h"
#include "platform/IniFile.h"
#include "platform/RunModal.h"
#include "platform/ScreenFit.h"
#include "plot/GraphAnnotate.h"
#include "plot/GraphAnnotateTools.h"
#include "plot/Plot.h"
#include "ui_GraphAnnotateTools.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "ui_ContourPlot.h"
#include "ui_Plot2D.h"

// Adds only a left-click helper to CalcWindowTest; Plot, StartShown, Find and the plot windows all
// come from the base fixture.
class PlotWindowsTest : public CalcWindowTest
{
protected:
    static void Click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(PlotWindowsTest, ZoomCommandsFollowTheirEnablingRules)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    auto &c = fmPlot2D->Controls();
    // Takes the enabled states of the two zoom-back buttons and their two menu items in a fixed
    // order, so one vector comparison checks that all four move together.
    auto zoomBack = [&c] {
        return std::vector<bool>{c.sbZoomPrev->isEnabled(), c.sbZoomOut->isEnabled(), c.miPreviousZoom->isEnabled(),
                                 c.miZoomOut->isEnabled()};
    };
    const std::vector<bool> off(4, false), on(4, true);
    EXPECT_EQ(zoomBack(), off);
    // Zoom in enables all four zoom-back controls and switches on the chart's zoom; zoom out turns
    // both off again, and the menu's Zoom In behaves the same as the button.
    Click(c.sbZoomIn);
    EXPECT_EQ(zoomBack(), on);
    EXPECT_TRUE(fmPlot2D->Chart->Zoom->Enabled());
    Click(c.sbZoomOut);
    EXPECT_EQ(zoomBack(), off);
    EXPECT_FALSE(fmPlot2D->Chart->Zoom->Enabled());
    c.miZoomIn->trigger();
    EXPECT_EQ(zoomBack(), on);
    // No range stored: back to the full view, and nothing more to go back to.
    c.miPreviousZoom->trigger();
    EXPECT_EQ(zoomBack(), off);
    // The animated zoom also leaves a view to go back to, so it enables the zoom-back controls as
    // well.
    Click(c.sbZoomAnime);
    EXPECT_EQ(zoomBack(), on);
    // Every dialog's command is there.
    for (QWidget *w : {static_cast<QWidget *>(c.sbPrint), static_cast<QWidget *>(c.sbProp),
                       static_cast<QWidget *>(c.sbExport), static_cast<QWidget *>(c.sbImport),
                       static_cast<QWidget *>(c.sbAnnotate)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Each of these menu items matches a button checked just above, so both routes to every dialog
    // must be enabled after a plot.
    for (QAction *item : {c.miPrint, c.miProperties, c.miImport, c.miExport})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(PlotWindowsTest, FileExportOpensTheExportDialogAndFileImportTheImportDialog)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    auto &c = fmPlot2D->Controls();
    RunModalScript modal;
    auto cancel = [](QDialog &) { return int(mrCancel); };
    // Three cancelling steps are queued, one for each dialog opened in turn; shown() gives their
    // class names, and both the Export item and the Export button open TfmExports.
    modal.then(cancel).then(cancel).then(cancel);
    c.miExport->trigger();
    c.miImport->trigger();
    QTest::mouseClick(c.sbExport, Qt::LeftButton);
    EXPECT_EQ(modal.shown(), (QStringList{QStringLiteral("TfmExports"), QStringLiteral("TfmGraphImport"),
                                          QStringLiteral("TfmExports")}));
}

// A name typed with .bmp, .wmf or .emf, in any case, is written as that
// kind whatever the type box shows ("shade.emf" with BMP chosen was a bitmap
// named .emf); any other name is written as the type box says, with that
// type's extension added ("p2d.png" with BMP chosen was a bitmap named .png).
TEST_F(PlotWindowsTest, SaveWritesTheKindTheTypedNameSays)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    Plot(1, QStringLiteral("X*Y"));
    // Each pair holds a file name prefix and that window's Save As button, so the same typed-name
    // cases run against the f(x) window and against the contour window.
    const std::pair<const char *, QToolButton *> windows[] = {{"plot2d-", fmPlot2D->Controls().sbSaveAs},
                                                             {"contour-", fmContourPlot->Controls().sbSaveAs}};
    for (const auto &[prefix, saveAs] : windows)
        for (const TypedSave &c : TypedSaves) {
            const QString typed = QString::fromLatin1(prefix) + QString::fromLatin1(c.typed);
            CommonDialogScript files;
            // The scripted file dialog answers with this path and filter; exactly one dialog must
            // be asked per click.
            files.chooseFile(Path(typed), c.filter);
            Click(saveAs);
            EXPECT_EQ(files.asked().size(), 1);
            const QString written = QString::fromLatin1(prefix) + QString::fromLatin1(c.file);
            // FileKind judges the written file by its bytes, so a bitmap saved under an .emf name
            // would fail here even though the name looks right.
            EXPECT_EQ(FileKind(ReadFile(written)), QString::fromLatin1(c.kind))
                << typed.toStdString() << " with type " << c.filter;
            // The typed path exists only when the written name is the typed one; where an
            // extension was added, nothing may be left under the typed name.
            EXPECT_EQ(QFile::exists(Path(typed)), typed == written) << typed.toStdString();
        }
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(PlotWindowsTest, TheFirstPolarWindowOpensWhollyOnTheScreen)
{
    MessageDlgScript boxes;
    StartShown();
    // As a window manager may place it: low on a screen too small for it.
    const QRect area = PolarForm->screen()->availableGeometry();
    // Halfway down the available area and as tall as all of it, the window reaches past the bottom
    // of the screen before it is plotted.
    PolarForm->move(area.left() + 40, area.top() + area.height() / 2);
    PolarForm->resize(560, area.height());
    Plot(4, QStringLiteral("1"));
    ASSERT_TRUE(PolarForm->isVisible());
    // Title bar and border included, as the window manager adds them.
    const QRect frame(PolarForm->pos(), ScreenFit::FrameSize(*PolarForm));
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();
}

// The window manager places the first polar window itself, and frames it
// only then: where it puts the frame partly below the screen, the whole
// frame comes onto the screen. A later move is the user's own and stays.
TEST_F(PlotWindowsTest, TheFirstPolarWindowComesWhollyOnTheScreenWhereTheManagerPlacesIt)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(4, QStringLiteral("1"));
    ASSERT_TRUE(PolarForm->isVisible());
    const QRect area = PolarForm->screen()->availableGeometry();
    auto frame = [] { return QRect(PolarForm->pos(), ScreenFit::FrameSize(*PolarForm)); };
    ASSERT_LT(frame().height(), area.height()) << "a window the screen can hold";
    // The manager's placing: the client area 15 pixels below the screen.
    const QPoint low(area.left() + 30, area.bottom() + 1 + 15 - PolarForm->height());
    PolarForm->move(low);
    EXPECT_TRUE(area.contains(frame())) << frame().y() << " + " << frame().height() << " on " << area.height();
    // The correction moves the window up just enough for the frame's bottom to meet the area's
    // bottom, and leaves x alone.
    EXPECT_EQ(frame().bottom(), area.bottom()) << "moved up no further than it must";
    EXPECT_EQ(PolarForm->x(), low.x());
    // Only that first placement is corrected; moving to the same low point again is treated as the
    // user's move and stays.
    PolarForm->move(low);
    EXPECT_EQ(PolarForm->pos(), low) << "the user's own move";
    // Shown again, it is framed: kept on the screen at once.
    PolarForm->hide();
    Plot(4, QStringLiteral("2"));
    EXPECT_TRUE(area.contains(frame()));
}

TEST_F(PlotWindowsTest, The3DViewWidensTheFrameAndRestoresIt)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    TPlot &chart = *fmPlot2D->Chart;
    // A frame width other than the default shows that leaving 3D restores the width the frame had
    // before, not a fixed one.
    chart.Frame->SetWidth(2);
    Click(fmPlot2D->Controls().sb3D);
    // In 3D the view depth is 8, the frame widens to 10, ticks point inward and only the major
    // ticks show; the menu item toggles back to depth 0, width 2 and outward ticks.
    EXPECT_EQ(chart.View3D(), 8);
    EXPECT_EQ(chart.Frame->Width(), 10);
    EXPECT_EQ(chart.XAxis->Ticks()->Direction(), tdIN);
    EXPECT_FALSE(chart.XAxis->Ticks()->MinorVisible());
    EXPECT_TRUE(chart.XAxis->Ticks()->MajorVisible());
    fmPlot2D->Controls().mi3DView->trigger();
    EXPECT_EQ(chart.View3D(), 0);
    EXPECT_EQ(chart.Frame->Width(), 2);
    EXPECT_EQ(chart.XAxis->Ticks()->Direction(), tdOut);
}

TEST_F(PlotWindowsTest, LegendAndGridTogglesInBothWindows)
{
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    auto &c = fmPlot2D->Controls();
    TPlot &chart = *fmPlot2D->Chart;
    EXPECT_TRUE(c.miShowLegend->isChecked());
    // The button and the menu's check mark stay in step both ways: the button clears the check,
    // and the menu item sets both the legend and the check again.
    Click(c.sbLegend);
    EXPECT_FALSE(chart.Legend->Visible());
    EXPECT_FALSE(c.miShowLegend->isChecked());
    c.miShowLegend->trigger();
    EXPECT_TRUE(chart.Legend->Visible());
    EXPECT_TRUE(c.miShowLegend->isChecked());
    Click(c.sbVertGrid);
    // The vertical grid button sets the X axis grid, and the horizontal grid menu item sets the Y
    // axis grid.
    EXPECT_TRUE(chart.XAxis->Grid());
    c.miHorisGrid->trigger();
    EXPECT_TRUE(chart.YAxis->Grid());

    // Contour lines: the series legend with the contour's entry.
    Plot(1, QStringLiteral("X*Y"));
    auto &k = fmContourPlot->Controls();
    TPlot &contourChart = *fmContourPlot->Chart;
    Click(k.sbLegend);
    EXPECT_FALSE(contourChart.Legend->Visible());
    EXPECT_FALSE(k.miShowLegend->isChecked());
    Click(k.sbLegend);
    EXPECT_TRUE(contourChart.Legend->Visible());

    // A shading: the colour legend, and the check mark follows it.
    Plot(2, QStringLiteral("X*Y"));
    // In shade mode the legend button toggles the colour legend instead and the check mark follows
    // it, while the series legend stays visible.
    EXPECT_TRUE(fmContourPlot->ShadeMode);
    const bool shown = contourChart.ColorLegend->Visible();
    Click(k.sbLegend);
    EXPECT_EQ(contourChart.ColorLegend->Visible(), !shown);
    EXPECT_EQ(k.miShowLegend->isChecked(), !shown);
    EXPECT_TRUE(contourChart.Legend->Visible());

    // The grid goes over the colour map as it is painted.
    QApplication::processEvents();
    const QImage before = contourChart.PictureImage().copy();
    Click(k.sbVertGrid);
    EXPECT_TRUE(contourChart.XAxis->Grid());
    EXPECT_NE(contourChart.PictureImage(), before);
}

TEST_F(PlotWindowsTest, ContourEditModesAndTheirControls)
{
    MessageDlgScript boxes;
    StartShown();
    auto &k = fmContourPlot->Controls();
    // Before the first plot the commands do nothing.
    Click(k.sbAddContours);
    EXPECT_EQ(fmContourPlot->CurrentContour, nullptr);
    Click(k.sbBreakEdit);

    Plot(1, QStringLiteral("X*Y"));
    TContour *contour = fmContourPlot->CurrentContour;
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->Name, QStringLiteral("X*Y"));
    EXPECT_TRUE(k.sbBreakEdit->isChecked());
    EXPECT_TRUE(k.miEndEdit->isChecked());
    // Each row pairs a button and a menu item with the edit mode both must set: 1 add, 2 delete
    // contours, 4 label position, 5 labels off, 0 end of edit.
    const std::tuple<QToolButton *, QAction *, int> modes[] = {{k.sbAddContours, k.miAddContours, 1},
                                                               {k.sbDeleteContours, k.miDeleteContours, 2},
                                                               {k.sbAddLabels, k.miLabelPosition, 4},
                                                               {k.sbDeleteLabels, k.miLabelOff, 5},
                                                               {k.sbBreakEdit, k.miEndEdit, 0}};
    // The first pass goes in through the buttons and checks the menu marks; the second goes in
    // through the menu and checks the buttons, so both routes set the same mode and keep each
    // other checked.
    for (auto [button, item, mode] : modes) {
        Click(button);
        EXPECT_EQ(contour->EditMode, mode);
        EXPECT_TRUE(item->isChecked()) << mode;
    }
    for (auto [button, item, mode] : modes) {
        item->trigger();
        EXPECT_EQ(contour->EditMode, mode);
        EXPECT_TRUE(button->isChecked()) << mode;
    }
    EXPECT_FALSE(k.miAllLabels->isEnabled());

    // A shading hides the edit controls, contour lines show them again.
    Plot(2, QStringLiteral("X*Y"));
    // A shading hides the edit buttons, the edit menu items and their separator; plotting contour
    // lines brings them back with the edit mode reset to 0.
    for (QWidget *w : {static_cast<QWidget *>(k.sbAddContours), static_cast<QWidget *>(k.sbBreakEdit),
                       static_cast<QWidget *>(k.sbDeleteLabels)})
        EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(k.miAddContours->isVisible());
    EXPECT_FALSE(k.miEditSeparator->isVisible());
    EXPECT_TRUE(fmContourPlot->ShadeMode);
    Plot(1, QStringLiteral("X*Y"));
    EXPECT_TRUE(k.sbAddContours->isVisible());
    EXPECT_TRUE(k.miLabelOff->isVisible());
    EXPECT_EQ(fmContourPlot->CurrentContour->EditMode, 0);
}

TEST_F(PlotWindowsTest, ShowPlotsBringsTheWindowsBack)
{
    MessageDlgScript boxes;
    StartShown();
    auto *show = Find<QToolButton>("sbShow");
    QMenu *menu = Calc->PopupMenu1();
    QStringList texts;
    // Before any plot all four items of the Show plots menu are disabled, and so is the button
    // itself.
    for (QAction *item : menu->actions()) {
        texts << item->text();
        EXPECT_FALSE(item->isEnabled());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Plot f(X)"), QStringLiteral("Plot &f(X,Y)"),
                                  QStringLiteral("&3D-Plot f(X,Y)"), QStringLiteral("Polar f(x)")}));
    EXPECT_FALSE(show->isEnabled());
    Plot(1, QStringLiteral("X+Y"));
    EXPECT_TRUE(show->isEnabled());
    fmContourPlot->close();
    EXPECT_FALSE(fmContourPlot->isVisible());
    Click(show);
    EXPECT_TRUE(menu->isVisible());
    // The menu opens just under the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu->pos(), show->mapToGlobal(QPoint(0, show->height())));
    menu->findChild<QAction *>(QStringLiteral("miPlotfxy"))->trigger();
    menu->hide();
    EXPECT_TRUE(fmContourPlot->isVisible());
    // The 2D window comes back only once it has been shown.
    menu->findChild<QAction *>(QStringLiteral("miPlotfx"))->trigger();
    EXPECT_FALSE(fmPlot2D->isVisible());
}

// A plot window the user minimized comes back whichever way it is shown again:
// by the next plot of its kind from the Graphics page, or from "Show plots".
TEST_F(PlotWindowsTest, AMinimizedPlotWindowComesBackRestoredInFront)
{
    MessageDlgScript boxes;
    StartShown();
    struct Kind
    {
        int kind;
        QWidget *window;
        const char *item;
    };
    // Kinds 1 and 2 share the contour window and its menu item; each row is tried both by plotting
    // again and through the menu.
    const Kind kinds[] = {{0, fmPlot2D, "miPlotfx"},
                          {1, fmContourPlot, "miPlotfxy"},
                          {2, fmContourPlot, "miPlotfxy"},
                          {3, fmSurfaceTee, "mi3DPlotfXY"},
                          {4, PolarForm, "miPolarfx"}};
    // Both the widget's own minimized flag and the native window's visibility are checked, along
    // with activation, since either may lag behind the other.
    auto inFront = [](QWidget *window) {
        return window->isVisible() && !window->isMinimized() &&
               window->windowHandle()->visibility() != QWindow::Minimized &&
               QApplication::activeWindow() == window;
    };
    // Waits until the window system reports the minimize, then puts the main window in front, so
    // each later check starts from the plot window in the background.
    auto minimize = [this](QWidget *window) {
        window->showMinimized();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window->windowHandle()->visibility() == QWindow::Minimized; }));
        Calc->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Calc; }));
    };
    auto *show = Find<QToolButton>("sbShow");
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        Plot(k.kind, QStringLiteral("X+1"));
        // Activation happens asynchronously, so each state is polled with qWaitFor instead of read
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return inFront(k.window); }));
        minimize(k.window);
        Plot(k.kind, QStringLiteral("X+2"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return inFront(k.window); }));

        minimize(k.window);
        Click(show);
        QMenu *menu = Calc->PopupMenu1();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QAction *item = menu->findChild<QAction *>(QLatin1String(k.item));
        // A real click at the item's centre, rather than trigger(), takes the path a user's click
        // takes through the menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return inFront(k.window); }));
    }
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(PlotWindowsTest, PlacementAndSettingsSurviveARestart)
{
    // Three phases: the first run saves its settings on close, the second reads them back, and the
    // third starts from hand-edited values.
    QPoint placed;
    {
        MessageDlgScript boxes;
        StartShown();
        Plot(1, QStringLiteral("X+Y"));
        Plot(0, QStringLiteral("X"));
        fmContourPlot->setGeometry(60, 70, 500, 400);
        placed = fmContourPlot->pos();
        Click(fmPlot2D->Controls().sbLegend);
        fmContourPlot->close();
        fmPlot2D->close();
        // Closing the windows writes the INI, so the file can be read here before the main window
        // closes.
        TIniFile ini(Path(QStringLiteral("Nolix.INI")));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Width"), 0), 500);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Left"), 0), fmContourPlot->x());
        // The 2D window writes its placement too, though nothing reads it.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("fmPlot2D"), QStringLiteral("Height"), 0), fmPlot2D->height());
        // After the main window closes, each plot's graph reports busy, which stops further
        // painting.
        ASSERT_TRUE(Calc->close());
        // The program ends: the plots paint no more.
        EXPECT_TRUE(fmPlot2D->Chart->Graph()->GetBusy());
        EXPECT_TRUE(fmContourPlot->Chart->Graph()->GetBusy());
        // Destroying the windows makes the next Start build new ones, which read their placement
        // from the INI.
        Windows.reset();
    }
    {
        MessageDlgScript boxes;
        Start();
        EXPECT_EQ(fmContourPlot->pos(), placed);
        EXPECT_EQ(fmContourPlot->size(), QSize(500, 400));
        EXPECT_FALSE(fmPlot2D->Chart->Legend->Visible());
        EXPECT_FALSE(fmPlot2D->Controls().miShowLegend->isChecked());
        // The f(x) window opens at 640 by 480 whatever placement it saved, while the legend
        // setting it saved does come back.
        EXPECT_EQ(fmPlot2D->size(), QSize(640, 480));
        Windows.reset();
    }
    {
        // A hand-edited placement: far off the screen and too small.
        TIniFile ini(Path(QStringLiteral("Nolix.INI")));
        ini.WriteInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Left"), 100000);
        ini.WriteInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Top"), -5000);
        ini.WriteInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Width"), 10);
        ini.WriteInteger(QStringLiteral("fmContourPlot"), QStringLiteral("Height"), -3);
    }
    MessageDlgScript boxes;
    Start();
    // Out-of-range values are not used as they stand: the size is raised to 320 by 240 and the
    // window is put back inside the primary screen.
    EXPECT_EQ(fmContourPlot->size(), QSize(320, 240));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(fmContourPlot->geometry())) << fmContourPlot->x() << "," << fmContourPlot->y();
}

TEST_F(PlotWindowsTest, ResultDigitsReachThePointInformation)
{
    MessageDlgScript boxes;
    StartShown();
    // The point information starts with 7 general digits; one step of the digits control changes
    // ResultDigits, and both charts follow it.
    EXPECT_EQ(fmPlot2D->Chart->Info->NumberOfGeneralDigits(), 7);
    Find<TUpDown>("udDigits")->StepUp();
    EXPECT_EQ(fmPlot2D->Chart->Info->NumberOfGeneralDigits(), Calc->ResultDigits());
    EXPECT_EQ(fmContourPlot->Chart->Info->NumberOfGeneralDigits(), Calc->ResultDigits());
}

TEST_F(PlotWindowsTest, ALineAnnotatedOverASineIsDrawnInRedAndDeletedFromItsMenu)
{
    MessageDlgScript boxes;
    StartShown();
    // Radians make sin positive over the first arch, from 0 to about 3.14.
    Group("frgAngle")->setItemIndex(0); // radians
    Plot(0, QStringLiteral("sin(X)"));
    ASSERT_TRUE(fmPlot2D->isVisible());
    TGraph &graph = *fmPlot2D->Chart->Graph();
    auto *layer = dynamic_cast<TGraphAnnotate *>(graph.Annotation.get());
    ASSERT_NE(layer, nullptr);

    Click(fmPlot2D->Controls().sbAnnotate);
    TfmAnnotateTools *tools = TfmAnnotateTools::Current();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Annotate Tools"));
    // The tools window opens with its right edge level with the plot window's and its top 20
    // pixels lower.
    EXPECT_EQ(tools->frameGeometry().right(), fmPlot2D->frameGeometry().right());
    EXPECT_EQ(tools->frameGeometry().top(), fmPlot2D->frameGeometry().top() + 20);

    Click(tools->Controls()->sbLine);
    // Below the sine's first arch, which is red too.
    QWidget *image = fmPlot2D->Chart->Image();
    const QPoint a(graph.XToScreen(0.5), graph.YToScreen(-0.8)), b(graph.XToScreen(2.5), graph.YToScreen(-0.3));
    // Press, two moves and release form a drag from a to b, which must leave exactly one figure on
    // the layer.
    QTest::mousePress(image, Qt::LeftButton, {}, a);
    QTest::mouseMove(image, (a + b) / 2);
    QTest::mouseMove(image, b);
    QTest::mouseRelease(image, Qt::LeftButton, {}, b);
    ASSERT_EQ(layer->Figures.size(), 1u);
    // Samples seven points from 20% to 80% of the way from a to b (i runs from 2 to 8 out of 10),
    // leaving out the ends, and counts those near red within a tolerance of 1; 7 means the whole
    // line is drawn, 0 means it is gone.
    auto redAlong = [&] {
        QApplication::processEvents();
        const QImage grab = image->grab().toImage();
        int red = 0;
        for (int i = 2; i <= 8; ++i)
            red += ColorNear(grab, a.x() + (b.x() - a.x()) * i / 10, a.y() + (b.y() - a.y()) * i / 10, clRed, 1) ? 1 : 0;
        return red;
    };
    EXPECT_EQ(redAlong(), 7);

    // Back in the no-tool mode, a right click opens the figure's menu instead of starting a new
    // figure; the mouse is moved first so that the cursor is over the line.
    Click(tools->Controls()->sbNone);
    const QPoint middle = (a + b) / 2;
    QTest::mouseMove(image, middle);
    QTest::mousePress(image, Qt::RightButton, {}, middle);
    QTest::mouseRelease(image, Qt::RightButton, {}, middle);
    ASSERT_TRUE(layer->PopupMenu->isVisible());
    // The menu is hidden and its Erase item triggered directly, which must empty the layer and
    // clear the red pixels.
    layer->PopupMenu->hide();
    layer->PopupMenu->findChild<QAction *>(QStringLiteral("miErase"))->trigger();
    EXPECT_TRUE(layer->Figures.empty());
    EXPECT_EQ(redAlong(), 0);
    tools->close();
}
