// The plot component: construction, commands, property setters and their repaints, popup merge, paints while a paint runs, the mouse.
#include "PlotTestSupport.h"

#include "common/EnlargedPicture.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphContours.h"
#include "graph/GraphMatrix.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLayer.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/PumpMessages.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <functional>

namespace {

// A layer that runs a step while it paints.
class ProbeLayer : public TLayer
{
public:
    // The callback may be empty, and then painting does nothing.
    ProbeLayer(TGraph *graph, std::function<void()> onPaint) : TLayer(graph), onPaint_(std::move(onPaint))
    {
        // The status bar names a layer by this Name while painting it, so a paint of this layer
        // shows "Now draw probe...".
        Name = QStringLiteral("probe");
    }
    // Paint draws nothing, so tests that add this layer see only the graph's other layers in the
    // picture. The callback runs at the moment this layer's turn in the paint comes.
    void Paint() override
    {
        if (onPaint_)
            onPaint_();
    }

private:
    std::function<void()> onPaint_;
};

// Actions are compared by object name in the menu's order, so a test sees both which items were
// merged and where they landed.
QStringList ActionNames(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << action->objectName();
    return names;
}

} // namespace

// Each test gets a fresh fixture, so Paints starts at 0, and every finished draw of the graph adds
// one.
class PlotTest : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Plot->SetOnAfterDraw([this](TGraph *) { ++Paints; });
    }
    int Paints = 0;
};

TEST_F(PlotTest, ConstructionBuildsStatusBarImageGraphAndCursors)
{
    // Before the mouse has been over the picture, the coordinate panels show "n/a" and the third
    // panel is empty.
    EXPECT_EQ(Plot->StatusBar()->height(), 20);
    EXPECT_EQ(Plot->StatusPanel(0)->text(), QStringLiteral("X=n/a"));
    EXPECT_EQ(Plot->StatusPanel(1)->text(), QStringLiteral("Y=n/a"));
    EXPECT_EQ(Plot->StatusPanel(2)->text(), QString());
    EXPECT_EQ(Plot->StatusPanel(0)->width(), 100);
    // Each listed cursor number must be registered and carry a pixmap. The numbers 110 to 112 are
    // not in the list, so this test does not check them.
    for (int number : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 113, 114, 115, 116, 117, 118, 119}) {
        EXPECT_TRUE(Cursors::IsRegistered(number)) << number;
        EXPECT_FALSE(Cursors::CursorFor(number).pixmap().isNull()) << number;
    }
    EXPECT_FALSE(Plot->XAxis2->Visible());
    EXPECT_FALSE(Plot->YAxis2->Visible());
    EXPECT_TRUE(Plot->XAxis->Visible());
    EXPECT_EQ(Plot->Graph()->ZoomMode, zsIn);
    // The settings file lives in the fixture's temporary program folder, because SetUp points
    // DataFolder there.
    EXPECT_EQ(Plot->IniFileName(), DataFolder::SettingsBase() + QStringLiteral(".INI"));
    // Both names are built from the fixture's object names: form "fmPlot2D" and plot "Chart",
    // joined directly for the section and with a dot for the owner name.
    EXPECT_EQ(Plot->PlotSettingsSection(), QStringLiteral("fmPlot2DChart"));
    EXPECT_EQ(Plot->OwnerAndName(), QStringLiteral("fmPlot2D.Chart"));
    EXPECT_FALSE(Plot->PropertiesControl->Disabled3D);
    EXPECT_EQ(Plot->PropertiesTab, 0);
    // The zoom's defaults reached the graph's zoom.
    EXPECT_EQ(Plot->Graph()->Zoom->Steps, 3);
    // This is an exact double comparison, so the default must be stored as the literal 0.033333
    // and not computed.
    EXPECT_EQ(Plot->Graph()->Zoom->ChangePerStep, 0.033333);
}

TEST_F(PlotTest, ShowingTheFormSizesThePicturePaintsOnceAndShowsIt)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    const QSize imageSize = Plot->Image()->size();
    // The form is 400 by 300; the 20-pixel status bar leaves 400 by 280 for the image.
    EXPECT_EQ(imageSize, QSize(400, 280)); // the status bar keeps its 20 pixels
    EXPECT_EQ(Plot->PictureImage().size(), imageSize);
    // Showing and exposing may paint more than once, so only a lower bound is checked.
    EXPECT_GE(Paints, 1);
    // The default background (right of the plot area) is the button face,
    // resolved when drawn; the plot area is white.
    const TColor face = ColorToRGB(clBtnFace);
    // The shifts read the TColor with red in its low byte, then green, then blue. The bottom-right
    // pixel lies outside the plot area, in the background.
    EXPECT_EQ(Plot->PictureImage().pixelColor(399, 279), QColor(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF));
    const TRect area = Plot->Graph()->PlotRect;
    EXPECT_EQ(Plot->PictureImage().pixelColor((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2),
              QColor(Qt::white));
    // Grabbing the widget shows what is on screen, which must match the stored picture at the same
    // pixel.
    const QImage shown = Plot->Image()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(399, 279), Plot->PictureImage().pixelColor(399, 279));
    // After the paint, the screen cursor is back to the default.
    EXPECT_EQ(Cursors::ScreenCursor(), Cursors::crDefault);
}

// On a screen of more than 96 dpi the picture has the screen's pixels and is
// shown pixel for pixel, its texts drawn at that resolution: not a picture of
// the widget's pixels enlarged, which is blurred (enlarged by 1.25 it repeats
// one column of pixels in every five). The graph lays out in the widget's
// pixels, as at 96 dpi, and files and the clipboard take the picture at the
// widget's size.
TEST_F(PlotTest, ThePictureIsDrawnAtTheScreensResolution)
{
    // A title gives text whose sharpness can be measured across its columns.
    Plot->Title->SetText(QStringLiteral("Shown sharp at 120 dpi"));
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Redrawing after exposure makes the picture follow the window's actual pixel ratio.
    Plot->Redraw();
    QWidget *image = Plot->Image();
    const qreal ratio = image->devicePixelRatioF();
    const QImage &picture = Plot->PictureImage();
    // At a ratio of 1.25, the 400 by 280 widget gives a 500 by 350 picture; qCeil rounds
    // fractional sizes up.
    EXPECT_EQ(picture.size(), QSize(qCeil(image->width() * ratio), qCeil(image->height() * ratio)));
    EXPECT_EQ(Plot->Graph()->CanvasRect, (TRect{0, 0, image->width(), image->height()}));
    // The grab is converted so that its pixels are compared with the picture's in the same format.
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture);

    Plot->CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard takes the widget's size, not the enlarged picture's.
    EXPECT_EQ(copied.size(), image->size());
    Plot->SaveBitmap(Path(QStringLiteral("plot.bmp")));
    EXPECT_EQ(QImage(Path(QStringLiteral("plot.bmp"))), copied.convertToFormat(QImage::Format_RGB32));
    // At ratio 1 the picture is the widget's own pixels, so there is no enlargement to test.
    if (ratio == 1)
        return;
    // TitleRect is in widget pixels, so it is scaled by the ratio into picture pixels.
    // toAlignedRect rounds outward so that the whole title is covered.
    const TRect t = Plot->Graph()->Title->TitleRect;
    const QRect title =
        QRectF(QPointF(t.Left, t.Top) * ratio, QPointF(t.Right, t.Bottom) * ratio).toAlignedRect();
    // This guards against an empty or tiny title rectangle, which would make the column count
    // meaningless.
    ASSERT_GT(title.width(), 50) << "no title";
    // Somewhere across the title five columns follow each other, each
    // unlike the next.
    EXPECT_GE(MostUnlikeColumnsInARow(shown, title), 5);
}

TEST_F(PlotTest, View3DAndTheTickPresets)
{
    // The tick length the 3D preset gives below equals this frame width of 3.
    Plot->Frame->SetWidth(3);
    Plot->XAxis->Ticks()->SetMajorLength(7);
    Plot->SetView3D(0); // unchanged: the ticks stay
    EXPECT_EQ(Plot->XAxis->Ticks()->MajorLength(), 7);

    Plot->SetView3D(8);
    EXPECT_EQ(Plot->Graph()->View3D, 0.04); // 8 / 200, the division the setter makes
    // View3D reads back the integer written, not the graph's divided value.
    EXPECT_EQ(Plot->View3D(), 8);
    // The 3D preset changes only the X and Y axes: inward ticks, no minor ticks and no major line.
    // XAxis2 keeps its major line.
    for (TPlotAxis *axis : {Plot->XAxis.get(), Plot->YAxis.get()}) {
        EXPECT_EQ(axis->Ticks()->Direction(), tdIN);
        EXPECT_FALSE(axis->Ticks()->MinorVisible());
        EXPECT_EQ(axis->Ticks()->MajorLength(), 3);
        EXPECT_FALSE(axis->MajorLineVisible());
    }
    EXPECT_TRUE(Plot->XAxis2->MajorLineVisible());

    Plot->SetView3D(-1); // any value but 0 looks inward
    EXPECT_EQ(Plot->XAxis->Ticks()->Direction(), tdIN);
    // Going back to 0 resets all four axes to outward ticks of length 4, with minor ticks and
    // major lines. The length of 7 set at the start is lost.
    Plot->SetView3D(0);
    for (TPlotAxis *axis : {Plot->XAxis.get(), Plot->YAxis.get(), Plot->XAxis2.get(), Plot->YAxis2.get()}) {
        EXPECT_EQ(axis->Ticks()->Direction(), tdOut);
        EXPECT_TRUE(axis->Ticks()->MinorVisible());
        EXPECT_EQ(axis->Ticks()->MajorLength(), 4);
        EXPECT_TRUE(axis->MajorLineVisible());
    }
    // The form is never shown here, so none of these setters painted.
    EXPECT_EQ(Paints, 0);
}

TEST_F(PlotTest, SettersRepaintOnlyWhereTheyMust)
{
    // what labels a failure, write runs one setter, and paints is the number of draws it must
    // cause.
    struct Case
    {
        const char *what;
        std::function<void()> write;
        int paints;
    } cases[] = {
        {"grid", [&] { Plot->XAxis->SetGrid(true); }, 0},
        {"labels frequency changed", [&] { Plot->XAxis->SetLabelsFrequency(2); }, 1},
        {"labels frequency again", [&] { Plot->XAxis->SetLabelsFrequency(2); }, 0},
        {"labels style", [&] { Plot->XAxis->SetLabelsStyle(asInteger); }, 0},
        {"colour", [&] { Plot->SetColor(clYellow); }, 0},
        {"view 3D", [&] { Plot->SetView3D(4); }, 0},
        {"title", [&] { Plot->Title->SetText(QStringLiteral("T")); }, 0},
        {"legend hidden", [&] { Plot->Legend->SetVisible(false); }, 1},
        {"legend hidden again", [&] { Plot->Legend->SetVisible(false); }, 0},
        {"picture file", [&] { Plot->Picture->SetPictureFileName(Path(QStringLiteral("none.bmp"))); }, 1},
        {"picture file again", [&] { Plot->Picture->SetPictureFileName(Path(QStringLiteral("none.bmp"))); }, 0},
        {"zoom", [&] { Plot->Zoom->SetSteps(5); }, 0},
    };
    // Paints is reset for each case so counts do not add up. Cases run in order, so each "again"
    // case writes a value that is already set and must paint nothing.
    for (const Case &c : cases) {
        Paints = 0;
        c.write();
        EXPECT_EQ(Paints, c.paints) << c.what;
    }
    // Setters that did not paint still stored their values.
    EXPECT_EQ(Plot->XAxis->LabelsStyle(), asInteger);
    EXPECT_EQ(Plot->Picture->PictureFileName(), Path(QStringLiteral("none.bmp")));
}

TEST_F(PlotTest, PropertyWritesReachTheGraphObjects)
{
    TGraph &graph = *Plot->Graph();
    // The zoom passes every write on, unchanged values included.
    graph.Zoom->Steps = 9;
    graph.Zoom->Enabled = true;
    Plot->Zoom->SetSteps(3);
    Plot->Zoom->SetEnabled(false);
    EXPECT_EQ(graph.Zoom->Steps, 3);
    EXPECT_FALSE(graph.Zoom->Enabled);

    // The frame compares with its effective colour: the plot colour it stands for.
    graph.Frame->SetColor(TGraphFrame::GraphColorMarker);
    Plot->Frame->SetColor(Plot->Color());
    Plot->SetColor(clLime);
    EXPECT_EQ(Plot->Frame->Color(), clLime);
    Plot->Frame->SetColor(clRed);
    EXPECT_EQ(Plot->Frame->Color(), clRed);

    Plot->XAxis->SetGridColor(Plot->XAxis->Color());
    EXPECT_EQ(graph.XAxis->GridColor, graph.XAxis->GetColor());
    Plot->YAxis->SetLog(true);
    EXPECT_TRUE(graph.YAxis->Log);
    // A 300-character name reaches the graph cut to 255 characters.
    Plot->XAxis->SetName(QString(300, QLatin1Char('n')));
    EXPECT_EQ(graph.XAxis->Name.size(), 255);
    // The font is copied, changed and written back whole; only the size differs.
    TCanvasFont font = Plot->Legend->Font();
    font.Size = 14;
    Plot->Legend->SetFont(font);
    EXPECT_EQ(graph.Legend->Font.Size, 14);
    Plot->ColorLegend->SetStyle(lsTop);
    // The plot's single ColorLegend writes to the graph's first colour legend.
    EXPECT_EQ(graph.ColorLegends[0]->Style, lsTop);
    Plot->Info->SetColor(clAqua);
    EXPECT_EQ(graph.Info->Color, clAqua);
    Plot->Gradient->SetEndColor(clNavy);
    EXPECT_EQ(graph.Gradient->EndColor, clNavy);
    Plot->SetMinimumLogValue(1e-5);
    EXPECT_EQ(graph.MinimumLogValue, 1e-5);

    // The same name again does nothing; other letter case is another name.
    const QString name = Plot->IniFileName();
    // The upper-case name differs in case only, and it is stored as given.
    Plot->SetIniFileName(name.toUpper());
    EXPECT_EQ(graph.IniFileName, name.toUpper());
}

// Each hash ends a line. A trailing hash adds no empty line, and the text read back always ends
// with one hash unless it is empty. For example, "a#b" gives lines a and b and reads back as
// "a#b#", "#" gives one empty line, and "" gives no lines.
TEST_F(PlotTest, TitleTextSplitsAtEveryHash)
{
    struct Case
    {
        const char *text;
        QStringList lines;
        const char *readBack;
    } cases[] = {
        {"a#b#", {"a", "b"}, "a#b#"},
        {"a#b", {"a", "b"}, "a#b#"},
        {"a##b", {"a", "", "b"}, "a##b#"},
        {"#", {""}, "#"},
        {"", {}, ""},
    };
    for (const Case &c : cases) {
        Plot->Title->SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(Plot->Graph()->Title->Lines, c.lines) << c.text;
        EXPECT_EQ(Plot->Title->Text(), QString::fromLatin1(c.readBack)) << c.text;
    }
}

TEST_F(PlotTest, PopupItemsJoinThePlotsMenuOnce)
{
    // menuAtFirstWrite decides whether the menu is attached before the first item write. ownItems
    // is how many actions the menu already holds. expected is the action names after merging.
    struct Case
    {
        const char *what;
        bool menuAtFirstWrite;
        int ownItems;
        QStringList expected;
    } cases[] = {
        {"menu with items", true, 1, {"own0", "miPlotN1", "miSaveAsGraph", "miGraphN1", "miPropertiesGraph"}},
        {"empty menu", true, 0, {"miSaveAsGraph", "miGraphN1", "miPropertiesGraph"}},
        {"menu set after the first write", false, 1,
         {"own0", "miPlotN1", "miSaveAsGraph", "miGraphN1", "miPropertiesGraph"}},
    };
    for (const Case &c : cases) {
        // Each case builds a fresh plot on the fixture's form, so no merge from an earlier case
        // carries over.
        TPlot plot(Form.get());
        QMenu menu;
        for (int i = 0; i < c.ownItems; ++i)
            menu.addAction(QStringLiteral("own"))->setObjectName(QStringLiteral("own%1").arg(i));
        const TPopupMenuItems items{piSaveAs, piProperties};
        // In the third case the first write finds no menu and must leave the menu untouched. The
        // merge then happens on the write after SetPopupMenu.
        if (c.menuAtFirstWrite)
            plot.SetPopupMenu(&menu);
        plot.SetPopupMenuItems(items);
        if (!c.menuAtFirstWrite) {
            EXPECT_TRUE(menu.actions().size() == c.ownItems) << c.what;
            plot.SetPopupMenu(&menu);
            plot.SetPopupMenuItems(items);
        }
        // The menu's own actions stay first. "miPlotN1" appears only when there are such actions,
        // and the plot's items follow.
        EXPECT_EQ(ActionNames(menu), c.expected) << c.what;
        // Two items are merged in every case, including the one whose first write had no menu.
        EXPECT_EQ(plot.PopupMergeCount(), 2);
        // Save As and the properties dialog are the plot's.
        EXPECT_TRUE(menu.findChild<QAction *>(QStringLiteral("miSaveAsGraph"))->isEnabled());
        EXPECT_TRUE(menu.findChild<QAction *>(QStringLiteral("miPropertiesGraph"))->isEnabled());
        // Later writes change only the option bits.
        plot.SetPopupMenuItems(TPopupMenuItems{piHelp});
        EXPECT_EQ(ActionNames(menu), c.expected) << c.what;
        EXPECT_EQ(plot.Graph()->PopupMenuItems, TPopupMenuItems{piHelp});
    }
}

TEST_F(PlotTest, WithoutAMenuOfItsOwnThePlotLeavesTheGraphsMenu)
{
    // With no menu set on the plot, the items go to the graph's own popup menu. The second
    // identical write adds no duplicates.
    Plot->SetPopupMenuItems(TPopupMenuItems{piCopyToClipboard, piProperties});
    Plot->SetPopupMenuItems(TPopupMenuItems{piCopyToClipboard, piProperties});
    EXPECT_EQ(ActionNames(*Plot->Graph()->PopupMenu),
              (QStringList{"miCopyToClipboardGraph", "miGraphN1", "miPropertiesGraph"}));
}

TEST_F(PlotTest, ClearAllEmptiesLayersLegendsAndTheColourLegendsBinding)
{
    TGraph &graph = *Plot->Graph();
    // The series and its legend entry point at each other, as ClearAll expects when it empties
    // both.
    auto *series = new TSeries(&graph, clRed, 1, QStringLiteral("s"));
    graph.AddLayer(series);
    auto *entry = new TLineLegend(&graph);
    entry->Series = series;
    series->LegendEntry = entry;
    Plot->Legend->AddEntry(entry);
    // A small grid with one value set gives the contour its data.
    GraphMatrix::TVector x(2), y(2);
    x.SetValue(2, 1);
    y.SetValue(2, 1);
    GraphMatrix::TMatrix z(2, 2);
    z.SetValue(2, 2, 1);
    auto *contour = new TContour(&graph, x, y, z, 5, true, false);
    // AddContour returns 1, adds no legend entry and does not paint.
    EXPECT_EQ(Plot->AddContour(contour), 1);
    EXPECT_EQ(Plot->Legend->Count(), 1); // no entry for the contour
    EXPECT_EQ(Paints, 0);
    // Binding the colour legend to the contour makes ClearAll's unbinding observable.
    graph.ColorLegends[0]->Layer = contour;
    Plot->ClearAll();
    EXPECT_EQ(graph.LayerCount(), 0);
    EXPECT_EQ(Plot->Legend->Count(), 0);
    EXPECT_EQ(graph.ColorLegends[0]->Layer, nullptr);
}

TEST_F(PlotTest, ZoomCommands)
{
    TGraph &graph = *Plot->Graph();
    EXPECT_FALSE(Plot->ZoomPrevious()); // nothing stored: nothing changes
    EXPECT_EQ(Paints, 0);

    // ZoomAnimated enables the zoom and sets the zoom-out mode; ZoomIn sets the mode back.
    Plot->ZoomAnimated();
    EXPECT_TRUE(Plot->Zoom->Enabled());
    EXPECT_EQ(graph.ZoomMode, zsOut);
    Plot->ZoomIn();
    EXPECT_EQ(graph.ZoomMode, zsIn);

    // Two stored states: ZoomPrevious returns to the first pushed rectangle and paints once.
    // ZoomReset then empties the store, paints again and disables the zoom in both the plot and
    // the graph.
    graph.Zoom->PushAndApply(TRealRect{0, 0, 0.5, 0.5}, graph.World2);
    graph.Zoom->PushAndApply(TRealRect{0, 0, 0.25, 0.25}, graph.World2);
    EXPECT_TRUE(Plot->ZoomPrevious());
    EXPECT_EQ(graph.World, (TRealRect{0, 0, 0.5, 0.5}));
    EXPECT_EQ(Paints, 1);
    Plot->ZoomReset();
    EXPECT_EQ(Paints, 2);
    EXPECT_EQ(graph.Zoom->Depth(), 0);
    EXPECT_FALSE(Plot->Zoom->Enabled());
    EXPECT_FALSE(graph.Zoom->Enabled);
}

TEST_F(PlotTest, EveryDialogCommandIsAvailable)
{
    // Checking availability opens no dialog and paints nothing.
    for (TPlotCommand command : {TPlotCommand::Print, TPlotCommand::ImportFromClipboard, TPlotCommand::ShowExport,
                                 TPlotCommand::ShowProperties, TPlotCommand::ShowAnnotateTools})
        EXPECT_TRUE(Plot->Available(command));
    EXPECT_EQ(Paints, 0);
}

TEST_F(PlotTest, TheStatusBarShowsThePaintsProgress)
{
    QString during;
    Plot->Graph()->AddLayer(new ProbeLayer(Plot->Graph(), [&] { during = Plot->StatusPanel(2)->text(); }));
    // The probe reads the progress panel in the middle of the paint; after the paint the panel is
    // empty again.
    Plot->Redraw();
    EXPECT_EQ(during, QStringLiteral("Now draw probe..."));
    EXPECT_EQ(Plot->StatusPanel(2)->text(), QString());

    // The grip setting reads back what was written.
    Plot->SetStatusBarGrip(false);
    EXPECT_FALSE(Plot->StatusBarGrip());
}

TEST_F(PlotTest, HidingTheStatusBarGivesThePictureItsRoom)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Plot->SetStatusBarVisible(false);
    // isVisibleTo(Plot) tests the status bar's own hidden state, independent of whether the form
    // is on screen.
    EXPECT_FALSE(Plot->StatusBar()->isVisibleTo(Plot));
    // Processing events lets the layout give the freed 20 pixels to the image before the redraw.
    QCoreApplication::processEvents();
    Plot->Redraw();
    EXPECT_EQ(Plot->PictureImage().size(), QSize(400, 300));
    EXPECT_EQ(Plot->Graph()->CanvasRect, (TRect{0, 0, 400, 300}));
}

// The status bar keeps its 20 pixels while its panels' text fits them, and
// grows, at the picture's cost, for a taller font: another machine's family,
// a larger size. The graph's own 8 points bring it back.
TEST_F(PlotTest, TheStatusBarIsAsHighAsItsFontNeedsAndNeverLowerThanTwentyPixels)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    struct Case
    {
        const char *family;
        int points;
    };
    // The cases try two families at 9 points, a large size, and the graph's 8 points.
    for (const Case &c : {Case{"Liberation Sans", 9}, Case{"Nimbus Sans", 9}, Case{"Liberation Sans", 16},
                          Case{"Liberation Sans", 8}}) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.points));
        Form->setFont(QFont(QString::fromLatin1(c.family), c.points));
        const QLabel *panel = Plot->StatusPanel(0);
        // The panel must be at least as high as a line of its font.
        const int text = panel->fontMetrics().height();
        // The layouts settle: the image takes what the status bar leaves.
        (void)QTest::qWaitFor(
            [&] { return Plot->Image()->height() + Plot->StatusBar()->height() == 300 && panel->height() >= text; },
            10000);
        EXPECT_EQ(Plot->Image()->height() + Plot->StatusBar()->height(), 300);
        EXPECT_GE(panel->height(), text);
        // Text up to 15 pixels high fits a 20-pixel bar, and taller text makes the bar grow.
        if (text <= 15)
            EXPECT_EQ(Plot->StatusBar()->height(), 20);
        else
            EXPECT_GT(Plot->StatusBar()->height(), 20);
    }
    Form->setFont(QFont(QStringLiteral("Liberation Sans"), 16));
    EXPECT_GT(Plot->StatusBar()->height(), 20);
    // The status font size overrides the form's 16-point font, so the bar returns to 20.
    Plot->SetStatusFontSize(8);
    EXPECT_EQ(Plot->StatusBar()->height(), 20);
}

TEST_F(PlotTest, AResizeOrRedrawDuringAPaintPaintsOnceMoreAtTheNewSize)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Paints is reset because showing the form has already painted.
    Paints = 0;
    int inside = 0;
    // The layer gives the paint a point at which the timer's resize and redraw are handled.
    Plot->Graph()->AddLayer(new ProbeLayer(Plot->Graph(), [&] { ++inside; }));
    // Handled by the message turn the paint takes before its layer.
    QTimer::singleShot(0, Plot, [&] {
        Plot->resize(300, 200);
        Plot->Redraw();
    });
    Plot->Redraw();
    // The inner Redraw does not start a nested paint. It is one more full paint after the first,
    // and both paints reach the layer.
    EXPECT_EQ(Paints, 2);
    EXPECT_EQ(inside, 2);
    // The plot is resized to 300 by 200, and the status bar's 20 pixels leave 180 for the picture.
    EXPECT_EQ(Plot->PictureImage().size(), QSize(300, 180));
    EXPECT_EQ(Plot->Graph()->CanvasRect, (TRect{0, 0, 300, 180}));
    // After both paints the graph is no longer busy.
    EXPECT_FALSE(Plot->Graph()->GetBusy());
}

TEST_F(PlotTest, APlotFreedDuringItsPaintLetsThePaintFinish)
{
    bool freed = false;
    // The form owns the plot, so deleting the form from the timer deletes the plot in the middle
    // of its paint.
    auto *form = new QWidget;
    auto *plot = new TPlot(form);
    plot->setGeometry(0, 0, 200, 150);
    // An empty probe layer is enough to give the paint the message turn in which the timer fires.
    plot->Graph()->AddLayer(new ProbeLayer(plot->Graph(), [&] {}));
    QTimer::singleShot(0, form, [&] {
        delete form;
        freed = true;
    });
    // The plot pointer is not used after Redraw, since the plot is gone by then.
    plot->Redraw();
    // freed shows that the deletion happened during Redraw and not afterwards.
    EXPECT_TRUE(freed);
}

TEST_F(PlotTest, MouseOnTheImageReachesThePlotsEvents)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QStringList seen;
    // Each handler records the button as a number, the shift state and image coordinates. In these
    // records the left button shows as 0 and the right as 1.
    Plot->OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
        seen << QStringLiteral("down %1 %2 %3 %4").arg(int(b)).arg(s.contains(ssShift)).arg(x).arg(y);
    };
    Plot->OnMouseUp = [&](TMouseButton b, TShiftState, int x, int y) {
        seen << QStringLiteral("up %1 %2 %3").arg(int(b)).arg(x).arg(y);
    };
    Plot->OnMouseMove = [&](TShiftState, int x, int y) { seen << QStringLiteral("move %1 %2").arg(x).arg(y); };
    Plot->OnClick = [&](QObject *sender) { seen << (sender == Plot ? QStringLiteral("click") : QStringLiteral("?")); };
    Plot->OnDblClick = [&](QObject *) { seen << QStringLiteral("double"); };
    QTest::mouseMove(Plot->Image(), QPoint(30, 40));
    QTest::mousePress(Plot->Image(), Qt::RightButton, Qt::ShiftModifier, QPoint(50, 60));
    QTest::mouseRelease(Plot->Image(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
    EXPECT_TRUE(seen.contains(QStringLiteral("move 30 40")));
    // The press had Shift held, so its record has 1 for the shift flag.
    EXPECT_TRUE(seen.contains(QStringLiteral("down 1 1 50 60")));
    EXPECT_TRUE(seen.contains(QStringLiteral("up 1 50 60")));
    EXPECT_FALSE(seen.contains(QStringLiteral("click"))); // not with the right button

    seen.clear();
    QTest::mouseClick(Plot->Image(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // OnClick comes between the press and the release, and there is no move record because the
    // mouse did not move.
    EXPECT_EQ(seen, (QStringList{"down 0 0 10 10", "click", "up 0 10 10"}));
    seen.clear();
    QTest::mouseDClick(Plot->Image(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(seen.contains(QStringLiteral("double")));
}

TEST_F(PlotTest, ALogarithmicAxisSetThroughThePlotPlacesTheSeriesByDecades)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    TGraph &graph = *Plot->Graph();
    // The series is drawn with lines, so the segments between points are red pixels.
    auto *series = new TSeries(&graph, clRed, ssLine, QStringLiteral("steps"));
    graph.AddLayer(series);
    // Along y = 0 to x = 10, up to y = 1, along to x = 100.
    for (auto [x, y] : {std::pair{1.0, 0.0}, {10.0, 0.0}, {10.0, 1.0}, {100.0, 1.0}})
        series->AddPoint(0, QString(), x, y);
    // Log is switched on after the points are added, and the redraw places them by the new scale.
    Plot->XAxis->SetLog(true);
    Plot->Redraw();

    // Pixels pass through logarithms: a pixel either way is allowed.
    const int at1 = graph.XToScreen(1), at10 = graph.XToScreen(10), at100 = graph.XToScreen(100);
    EXPECT_NEAR(at10, (at1 + at100) / 2.0, 1.0);
    // Halfway between y = 0 and y = 1, only the vertical segment at x = 10 crosses this row.
    const int middleY = (graph.YToScreen(0) + graph.YToScreen(1)) / 2;
    bool red = false;
    // One column either side of x = 10 is searched, allowing for rounding.
    for (int x = at10 - 1; x <= at10 + 1; ++x)
        red = red || Plot->PictureImage().pixelColor(x, middleY) == QColor(Qt::red);
    EXPECT_TRUE(red) << "the riser at x = 10 near column " << at10;
    // Halfway between x = 1 and x = 10 the series runs along y = 0, so the middle row there is not
    // red.
    EXPECT_NE(Plot->PictureImage().pixelColor((at1 + at10) / 2, middleY), QColor(Qt::red));
}
