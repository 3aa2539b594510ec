// Tests of the chart editor over the surface and polar windows as a user drives it: live changes, OK and Cancel,
// the windows' items and bars, refused values, deleting a polar curve, help.
#include "PlotWindowTestSupport.h"
#include "tests/plotwindows/ChartEditorDriver.h"

#include "graph/GraphTypes.h"
#include "platform/CommonDialogScript.h"
#include "platform/Help.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartEditor.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include "ui_ChartEditor.h"
#include "ui_PolarTee.h"
#include "ui_SURFACETee.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

namespace {

// A shown surface window with its chart and its single series; the tests reach its controls
// through ui, chart and series.
class SurfaceEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window gets a fixed size and is shown, so its tool buttons and bars have real
        // geometry to click.
        window.resize(640, 520);
        window.show();
        ui = window.Controls();
        chart = window.Chart();
        series = window.Series1();
    }
    void Edit(const Step &step)
    {
        // Opens the editor by clicking the window's properties tool button; RunEditor then checks
        // that the step was used and that the chart editor was the only dialog shown.
        RunEditor([this] { QTest::mouseClick(ui->sbProp, Qt::LeftButton); }, step);
    }
    // What the View menu and the tool bar show.
    std::vector<bool> Items() const
    {
        // The checked states of eight View-menu items followed by three tool buttons, in a fixed
        // order, so two snapshots compare as vectors.
        std::vector<bool> items;
        for (QAction *item : {ui->miShowLegend, ui->miGrid, ui->miWireFrame, ui->miViewFrame, ui->miClean,
                              ui->miColorRange, ui->miColorPalette, ui->miSingleColor})
            items.push_back(item->isChecked());
        for (QToolButton *button : {ui->sbLegend, ui->sbGrid, ui->sbWireFrame})
            items.push_back(button->isChecked());
        return items;
    }
    std::vector<int> Bars() const
    {
        // The values of the window's six scroll bars, in a fixed order for comparing snapshots.
        std::vector<int> bars;
        for (QScrollBar *bar : {ui->ScrollBar1, ui->ScrollBar2, ui->sbZoom, ui->scbHoriz, ui->scbVert, ui->sbTilt})
            bars.push_back(bar->value());
        return bars;
    }
    // Rendered at a fixed 900 by 700 so that pictures taken at different times compare pixel for
    // pixel, whatever the window's size.
    QImage Picture() const { return chart->Image(QSize(900, 700)); }

    // A change made on a page of the editor, and how the chart shows it.
    struct Change
    {
        // Name of the change, streamed into failure messages.
        const char *what;
        // The editor page the change is made on, as an EditorPage value.
        int page;
        // What the user does to make the change.
        std::function<void(Editor &)> act;
        // True once the chart's state shows the change.
        std::function<bool()> done;
    };
    // Makes each change on its page; each shows on the chart at once.
    void MakeChanges(Editor &e, const std::vector<Change> &changes)
    {
        for (const Change &change : changes) {
            // A picture is taken before each change, so each change is judged on its own.
            const QImage before = Picture();
            // The tab is clicked only when another page is current.
            if (e.c.pcEditor->currentIndex() != change.page)
                e.Page(change.page);
            change.act(e);
            // done() is checked right after act and before OK, so a change held back until OK
            // fails here.
            EXPECT_TRUE(change.done()) << change.what;
            // A change that sets the state but leaves the picture alone also fails.
            EXPECT_NE(Picture(), before) << change.what;
        }
    }

    TfmSurfaceTee window;
    Ui::TfmSurfaceTee *ui = nullptr;
    TChart *chart = nullptr;
    TSurfaceSeries *series = nullptr;
};

// A shown polar window with two curves added the way a polar plot adds them; the editor is opened
// from the window's properties action.
class PolarEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(560, 560);
        window.show();
        ui = window.Controls();
        chart = window.Chart1();
        for (const char *title : {"first", "second"}) {
            // As a polar plot makes them.
            auto *series = new TPolarSeries;
            series->Title = QLatin1String(title);
            series->PointerVisible = false;
            series->CircleLabels = true;
            // Points every 10 degrees from 0 to 360 inclusive give 37 per curve; "first" lies on
            // radius 1 and "second" on radius 2.
            for (int a = 0; a <= 360; a += 10)
                series->AddPolar(a, title[0] == 'f' ? 1 : 2);
            chart->AddSeries(series);
        }
    }
    void Edit(const Step &step)
    {
        RunEditor([this] { ui->pmProperties->trigger(); }, step);
    }

    TPolarForm window;
    Ui::TPolarForm *ui = nullptr;
    TChart *chart = nullptr;
};

// Every setting of a series changed. The structured bindings name each member
// of a settings value, so a setting added to one does not compile here until
// it is changed too, and the Cancel tests below show that it comes back.
TChartSeriesSettings ChangeEach(TChartSeriesSettings s)
{
    // XOR with 0xFFFFFF flips every bit of the three low bytes, so the colour differs whatever it
    // was; the title always grows, and active is negated.
    auto &[title, color, active] = s;
    title += QStringLiteral(" changed");
    color ^= 0xFFFFFF;
    active = !active;
    return s;
}

TCanvasPen ChangeEach(TCanvasPen pen)
{
    auto &[color, style, width, mode] = pen;
    color ^= 0xFFFFFF;
    // Style and mode each swap between two values, so each differs from its start whatever it was;
    // the width grows by 2.
    style = style == psDot ? psDash : psDot;
    width += 2;
    mode = mode == pmXor ? pmCopy : pmXor;
    return pen;
}

TSurfaceSettings ChangeEach(TSurfaceSettings s)
{
    auto &[pen, penVisible, marks, start, end, wire, range, palette, steps] = s;
    pen = ChangeEach(pen);
    // The pen, the five flags, both colours and the step count all change; end flips only its
    // middle byte, which is enough for it to differ.
    for (bool *flag : {&penVisible, &marks, &wire, &range, &palette})
        *flag = !*flag;
    start ^= 0xFFFFFF;
    end ^= 0x00FF00;
    steps += 3;
    return s;
}

TPolarSettings ChangeEach(TPolarSettings s)
{
    auto &[pen, penVisible, pointer, circled, colorEachPoint, circleLabels, autoColor] = s;
    pen = ChangeEach(pen);
    // Every flag is negated and the pen is changed, so no setting keeps its value.
    for (bool *flag : {&penVisible, &pointer, &circled, &colorEachPoint, &circleLabels, &autoColor})
        *flag = !*flag;
    return s;
}

// Changes every setting of the series while the editor is open, and more
// than its controls reach, then cancels: each setting comes back.
template <typename Series>
void ExpectCancelPutsBackEverySetting(Series &series, const std::function<void(const Step &)> &edit)
{
    // Copies of both settings values, taken before the editor opens, are the reference for after
    // Cancel.
    const TChartSeriesSettings common = series.CommonSettings();
    const auto own = series.KindSettings();
    edit([&](Editor &e) {
        // Assigned directly through the series' accessors rather than the editor's controls, so
        // settings that no control reaches are changed as well.
        series.CommonSettings() = ChangeEach(common);
        series.KindSettings() = ChangeEach(own);
        // The changes must have taken, or the equality checked after Cancel would prove nothing.
        EXPECT_FALSE(series.CommonSettings() == common);
        EXPECT_FALSE(series.KindSettings() == own);
        return e.Cancel();
    });
    EXPECT_TRUE(series.CommonSettings() == common);
    EXPECT_TRUE(series.KindSettings() == own);
}

} // namespace

TEST_F(SurfaceEditor, ThePropertiesItemsOpenTheEditor)
{
    for (QAction *item : {ui->miProperties})
        EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(ui->sbProp->isEnabled());
    EXPECT_EQ(ui->sbProp->toolTip(), QStringLiteral("Properties"));
    // Opened this time through the menu item rather than the tool button.
    RunEditor([this] { ui->miProperties->trigger(); },
              [](Editor &e) {
                  // The surface window's chart holds one series, named "Surface"; the surface
                  // group shows and the polar group does not.
                  EXPECT_EQ(e.c.lbSeries->count(), 1);
                  EXPECT_EQ(e.c.lbSeries->item(0)->text(), QStringLiteral("Surface"));
                  EXPECT_TRUE(e.c.gbSurface->isVisible());
                  EXPECT_FALSE(e.c.gbPolar->isVisible());
                  // Delete is disabled here.
                  EXPECT_FALSE(e.c.btDeleteSeries->isEnabled());
                  // Its legend of colours has no texts to choose among.
                  e.Page(pgChart);
                  EXPECT_EQ(e.c.cbLegendStyle->currentText(), QStringLiteral("Values"));
                  EXPECT_FALSE(e.c.cbLegendTextStyle->isEnabled());
                  e.Page(pg3D);
                  // The surface window has no flat view.
                  EXPECT_TRUE(e.c.chView3D->isChecked());
                  // 3D is on and cannot be turned off.
                  EXPECT_FALSE(e.c.chView3D->isEnabled());
                  return e.Cancel();
              });
}

// Each change shows on the chart at once; the window's items follow.
TEST_F(SurfaceEditor, EveryPageChangesWhatTheChartDraws)
{
    CommonDialogScript dialogs;
    // Space on the focused series list toggles the selected series' Active flag, and the next
    // change presses Space again with the focus still there. Where the window has a matching item,
    // the done checks also read it: the palette's menu item, the wire frame's tool button, the
    // legend's item and button, the Grid item.
    const std::vector<Change> changes = {
        {"series hidden", pgSeries, [](Editor &e) {
             e.c.lbSeries->setFocus();
             QTest::keyClick(e.c.lbSeries, Qt::Key_Space);
         },
         [this] { return !series->Active; }},
        {"series shown", pgSeries, [](Editor &e) { QTest::keyClick(e.c.lbSeries, Qt::Key_Space); },
         [this] { return series->Active; }},
        {"palette", pgSeries, [](Editor &e) { e.Click(e.c.rbColorPalette); },
         [this] { return series->UsePalette && ui->miColorPalette->isChecked(); }},
        {"palette steps", pgSeries, [](Editor &e) { e.Type(e.c.edPaletteSteps, QStringLiteral("3")); },
         [this] { return series->PaletteSteps == 3; }},
        {"wire frame", pgSeries, [](Editor &e) { e.Click(e.c.chWireFrame); },
         [this] { return series->WireFrame && ui->sbWireFrame->isChecked(); }},
        {"pen width", pgSeries, [](Editor &e) { e.Type(e.c.edPenWidth, QStringLiteral("3")); },
         [this] { return series->Pen.Width == 3; }},
        {"title text", pgChart, [](Editor &e) {
             e.c.mmTitle->setFocus();
             QTest::keyClicks(e.c.mmTitle, QStringLiteral("Waves"));
         },
         [this] { return chart->Title.Text == QStringList{QStringLiteral("Waves")}; }},
        {"title colour", pgChart, [&dialogs](Editor &e) {
             // The colour answer is queued before the button is clicked; the button's icon,
             // sampled at its centre, shows the chosen colour.
             dialogs.chooseColor(clRed);
             e.Click(e.c.btTitleColor);
             EXPECT_EQ(IconColor(e.c.btTitleColor), QColor(Qt::red));
         },
         [this] { return chart->Title.Font.Color == clRed; }},
        {"title font", pgChart, [&dialogs](Editor &e) {
             // The font answer changes the size and keeps the red colour chosen before it.
             dialogs.chooseFont(QFont(QStringLiteral("Arial"), 16));
             e.Click(e.c.btTitleFont);
         },
         [this] { return chart->Title.Font.Size == 16 && chart->Title.Font.Color == clRed; }},
        {"legend hidden", pgChart, [](Editor &e) { e.Click(e.c.chLegendVisible); },
         [this] { return !chart->Legend.Visible && !ui->miShowLegend->isChecked() && !ui->sbLegend->isChecked(); }},
        {"legend shown again", pgChart, [](Editor &e) { e.Click(e.c.chLegendVisible); },
         [this] { return chart->Legend.Visible && ui->miShowLegend->isChecked(); }},
        {"legend position", pgChart, [](Editor &e) { e.Type(e.c.edLegendTop, QStringLiteral("40")); },
         [this] { return chart->Legend.TopPos == 40; }},
        {"legend of series", pgChart, [](Editor &e) { e.Choose(e.c.cbLegendStyle, 0); },
         [this] { return chart->Legend.LegendStyle == lsSeries; }},
        {"bottom wall filled", pgChart, [](Editor &e) {
             // Wall index 2 is the bottom wall; ticking filled gives its brush a solid style.
             e.Choose(e.c.cbWall, 2);
             e.Click(e.c.chWallFilled);
         },
         [this] { return chart->BottomWall.Brush.Style == bsSolid; }},
        {"wall size", pgChart, [](Editor &e) { e.Type(e.c.edWallSize, QStringLiteral("50")); },
         [this] { return chart->BottomWall.Size == 50; }},
        {"gradient off", pgChart, [](Editor &e) {
             if (!e.c.chGradient->isChecked())
                 e.Click(e.c.chGradient); // a screen of few colours starts without it
             e.Click(e.c.chGradient);
             // With the gradient off, the background colour button becomes usable.
             EXPECT_TRUE(e.c.btBackColor->isEnabled());
         },
         [this] { return !chart->Gradient.Visible; }},
        {"background colour", pgChart, [&dialogs](Editor &e) {
             dialogs.chooseColor(clYellow);
             e.Click(e.c.btBackColor);
         },
         [this] { return chart->Color == clYellow; }},
        {"left axis title", pgAxes, [](Editor &e) {
             // Axis index 1 is the left axis, 0 the bottom and 2 the depth axis, as the done
             // checks show.
             e.Choose(e.c.cbAxis, 1);
             e.Type(e.c.edAxisTitle, QStringLiteral("Z"));
         },
         [this] { return chart->LeftAxis.Title == QStringLiteral("Z"); }},
        {"left axis labels off", pgAxes, [](Editor &e) { e.Click(e.c.chAxisLabels); },
         [this] { return !chart->LeftAxis.LabelsVisible; }},
        {"left grid off", pgAxes, [](Editor &e) { e.Click(e.c.chAxisGrid); },
         [this] { return !chart->LeftAxis.GridVisible && !ui->miGrid->isChecked(); }},
        {"bottom increment", pgAxes, [](Editor &e) {
             e.Choose(e.c.cbAxis, 0);
             e.Type(e.c.edIncrement, QStringLiteral("7"));
         },
         [this] { return chart->BottomAxis.Increment == 7; }},
        {"depth axis hidden", pgAxes, [](Editor &e) {
             e.Choose(e.c.cbAxis, 2);
             e.Click(e.c.chAxisVisible);
         },
         [this] { return !chart->DepthAxis.Visible; }},
        {"rotation", pg3D, [](Editor &e) { e.Type(e.c.edRotation, QStringLiteral("300")); },
         [this] { return chart->View.Rotation == 300; }},
        {"perspective", pg3D, [](Editor &e) { e.Type(e.c.edPerspective, QStringLiteral("80")); },
         [this] { return chart->View.Perspective == 80; }},
        {"orthogonal", pg3D, [](Editor &e) {
             // The orthogonal view disables the perspective field.
             e.Click(e.c.chOrthogonal);
             EXPECT_FALSE(e.c.edPerspective->isEnabled());
         },
         [this] { return chart->View.Orthogonal; }},
    };
    Edit([&](Editor &e) {
        MakeChanges(e, changes);
        return e.Ok();
    });
    // Every queued colour and font answer was used.
    EXPECT_EQ(dialogs.pending(), 0);
    // OK keeps them (but for the two undone on the way).
    for (const Change &change : changes) {
        const std::string what = change.what;
        if (what != "series hidden" && what != "legend hidden") {
            EXPECT_TRUE(change.done()) << what << " after OK";
        }
    }
}

// Both ways of leaving without OK, the Cancel button and then the window's close box, must restore
// the picture, the window's items and bars, the title and the pen.
TEST_F(SurfaceEditor, CancelAndTheCloseBoxPutEverythingBack)
{
    CommonDialogScript dialogs;
    const QImage before = Picture();
    // Snapshots are taken once, before either pass, so the second pass starts from what the first
    // put back.
    const std::vector<bool> items = Items();
    const std::vector<int> bars = Bars();
    const TCanvasPen pen = series->Pen;
    for (const bool closeBox : {false, true}) {
        Edit([&](Editor &e) {
            e.Click(e.c.rbSingleColor);
            e.Click(e.c.chWireFrame);
            e.Type(e.c.edSeriesTitle, QStringLiteral("Renamed"));
            e.Page(pgChart);
            e.Click(e.c.chLegendVisible);
            e.Click(e.c.chShowWalls);
            e.Page(pg3D);
            e.Type(e.c.edRotation, QStringLiteral("280"));
            e.Type(e.c.edZoom, QStringLiteral("90"));
            e.Page(pgAxes);
            e.Click(e.c.chAutoMax);
            e.Type(e.c.edAxisMax, QStringLiteral("8"));
            // The edits must have moved all three, or the equality after closing would prove
            // nothing.
            EXPECT_NE(Picture(), before);
            EXPECT_NE(Items(), items);
            EXPECT_NE(Bars(), bars);
            if (!closeBox)
                return e.Cancel();
            // close() plays the close box; the step returns whatever result that leaves.
            e.dialog.close();
            return e.dialog.result();
        });
        EXPECT_EQ(Picture(), before) << "close box " << closeBox;
        EXPECT_EQ(Items(), items);
        EXPECT_EQ(Bars(), bars);
        EXPECT_EQ(series->Title, QStringLiteral("Surface"));
        EXPECT_TRUE(series->Pen == pen);
    }
}

// What the window keeps with its menus comes back too: "Color Range" after
// a cancelled "Single color" does what it would have done before.
TEST_F(SurfaceEditor, CancelPutsBackThePenTheMenuKeeps)
{
    // A second window, never edited, is the reference for what Color Range does.
    TfmSurfaceTee untouched;
    for (TSurfaceSeries *s : {series, untouched.Series1()}) {
        // Both series get the same pen first, so any later difference comes from the cancelled
        // edit.
        s->Pen.Color = 0x123456;
        s->PenVisible = false;
    }
    Edit([](Editor &e) {
        e.Click(e.c.rbSingleColor);
        return e.Cancel();
    });
    EXPECT_TRUE(ui->miColorRange->isChecked());
    ui->miColorRange->trigger();
    untouched.Controls()->miColorRange->trigger();
    // After the same menu step in both windows their pens match, so the cancelled Single color
    // left nothing behind in what the window restores from.
    EXPECT_TRUE(series->Pen == untouched.Series1()->Pen);
    EXPECT_EQ(series->PenVisible, untouched.Series1()->PenVisible);
}

TEST_F(SurfaceEditor, CancelPutsBackEverySettingOfTheSurface)
{
    // Edit is wrapped so the shared helper opens this window's editor.
    ExpectCancelPutsBackEverySetting(*series, [this](const Step &step) { Edit(step); });
}

// The surface's colour modes, wire frame and frame are the View menu's
// state: set in the editor, the menu takes them back as it takes its own.
TEST_F(SurfaceEditor, ModesSetInTheEditorAreUndoneByTheMenu)
{
    // A pen unlike the black one Single color sets, so the menu's restore can be seen.
    series->Pen.Color = 0x123456;
    series->PenVisible = false;
    Edit([](Editor &e) {
        e.Click(e.c.rbSingleColor);
        EXPECT_TRUE(e.c.chPenVisible->isChecked());
        return e.Ok();
    });
    // The editor's choice checks the menu items as well: Single color, and View Frame for the pen
    // it turned on.
    EXPECT_TRUE(ui->miSingleColor->isChecked());
    EXPECT_TRUE(ui->miViewFrame->isChecked());
    EXPECT_EQ(series->Pen.Color, clBlack);
    EXPECT_TRUE(series->PenVisible);
    // Color Range from the menu puts back the pen from before Single color.
    ui->miColorRange->trigger();
    EXPECT_EQ(series->Pen.Color, 0x123456);
    EXPECT_FALSE(series->PenVisible);

    Edit([](Editor &e) {
        e.Click(e.c.chWireFrame);
        return e.Ok();
    });
    EXPECT_TRUE(series->WireFrame);
    EXPECT_TRUE(ui->miWireFrame->isChecked());
    EXPECT_TRUE(ui->sbWireFrame->isChecked());
    // With the wire frame on, the pen takes the series' start colour.
    EXPECT_EQ(series->Pen.Color, series->StartColor);
    // Turning the wire frame off from the tool bar puts back the pen from before it.
    QTest::mouseClick(ui->sbWireFrame, Qt::LeftButton);
    EXPECT_FALSE(series->WireFrame);
    EXPECT_EQ(series->Pen.Color, 0x123456);
    EXPECT_FALSE(series->PenVisible);

    // The pen shown over the cells is "View Frame".
    Edit([](Editor &e) {
        e.Click(e.c.chPenVisible);
        return e.Ok();
    });
    EXPECT_TRUE(ui->miViewFrame->isChecked());
    EXPECT_TRUE(series->PenVisible);
    EXPECT_EQ(series->Pen.Color, series->StartColor);
    // The View Frame item then hides the pen the editor showed.
    ui->miViewFrame->trigger();
    EXPECT_FALSE(series->PenVisible);
}

// A chart whose window lends no commands: the editor writes the surface's
// modes, wire frame and pen itself, each page shows what it wrote, and Cancel
// puts them back.
TEST(ChartEditorAlone, WritesTheSurfacesModesWithoutTheWindowsCommands)
{
    // A bare TChart with a sample surface; the editor is created and run on it directly, not
    // through a window.
    TChart chart;
    chart.resize(400, 300);
    auto *surface = new TSurfaceSeries;
    surface->FillSampleValues();
    chart.AddSeries(surface);
    // The surface's settings before any edit, the reference for each pass.
    const TSurfaceSettings before = surface->KindSettings();
    const auto edit = [&chart](const Step &step) {
        RunEditor(
            [&chart] {
                TfmChartEditor editor;
                editor.Execute(chart);
            },
            step);
    };
    // The first pass cancels and the second keeps; the start checks hold again on the second pass
    // because Cancel put the surface back.
    for (const bool keep : {false, true}) {
        edit([&](Editor &e) {
            EXPECT_TRUE(e.c.rbColorRange->isChecked());
            EXPECT_FALSE(e.c.edPaletteSteps->isEnabled());
            // Palette turns the colour range off, enables the palette step count and disables the
            // start colour.
            e.Click(e.c.rbColorPalette);
            EXPECT_TRUE(surface->UsePalette);
            EXPECT_FALSE(surface->UseColorRange);
            EXPECT_TRUE(e.c.edPaletteSteps->isEnabled());
            EXPECT_FALSE(e.c.btStartColor->isEnabled());
            // Single color clears both palette and colour range.
            e.Click(e.c.rbSingleColor);
            EXPECT_FALSE(surface->UsePalette || surface->UseColorRange);
            e.Click(e.c.chWireFrame);
            EXPECT_TRUE(surface->WireFrame);
            e.Click(e.c.chPenVisible);
            EXPECT_FALSE(surface->PenVisible);
            return keep ? e.Ok() : e.Cancel();
        });
        // The settings equal the originals exactly when the pass was cancelled.
        EXPECT_EQ(surface->KindSettings() == before, !keep) << "kept " << keep;
    }
    // The OK pass's wire frame and hidden pen remain.
    EXPECT_TRUE(surface->WireFrame);
    EXPECT_FALSE(surface->PenVisible);
}

// A view value goes through the window's bar; one the bar cannot show is
// refused with the bar's range, never moved to the bar's end.
TEST_F(SurfaceEditor, ViewValuesMoveTheBarsAndStayWithinThem)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    // PageDown moves the window's elevation bar before the editor opens.
    QTest::keyClick(ui->ScrollBar2, Qt::Key_PageDown);
    const int elevation = ui->ScrollBar2->value();
    ASSERT_NE(elevation, 340);
    Edit([&](Editor &e) {
        e.Page(pg3D);
        // The bar's move shows in the editor.
        EXPECT_EQ(e.c.edElevation->text(), QString::number(elevation));
        struct Case
        {
            QLineEdit *edit;
            const char *typed;
            QScrollBar *bar;
            // Pointer to the TChartView3D member the field edits, read through chart->View.
            int TChartView3D::*setting;
            const char *refusal; // null: taken
        };
        const Case cases[] = {
            {e.c.edRotation, "300", ui->ScrollBar1, &TChartView3D::Rotation, nullptr},
            {e.c.edRotation, "10", ui->ScrollBar1, &TChartView3D::Rotation, "Rotation must be in the range [270..350]"},
            {e.c.edZoom, "500", ui->sbZoom, &TChartView3D::Zoom, "Zoom must be in the range [1..200]"},
            {e.c.edZoom, "150", ui->sbZoom, &TChartView3D::Zoom, nullptr},
            {e.c.edTilt, "-360", ui->sbTilt, &TChartView3D::Tilt, "Tilt must be in the range [-90..90]"},
            {e.c.edHorizOffset, "-1000", ui->scbHoriz, &TChartView3D::HorizOffset,
             "Horizontal offset must be in the range [-200..200]"},
            // The view's -20 meets a bar at 0.
            {e.c.edVertOffset, "0", ui->scbVert, &TChartView3D::VertOffset, nullptr},
        };
        for (const Case &c : cases) {
            // The view value before typing; a refusal must leave both it and the bar there.
            const int before = chart->View.*c.setting;
            // Typed without Enter, then Tab leaves the field, which is when the value is checked.
            e.Type(c.edit, QLatin1String(c.typed), false);
            QTest::keyClick(c.edit, Qt::Key_Tab);
            if (c.refusal) {
                EXPECT_EQ(boxes.texts().value(boxes.texts().size() - 1), QLatin1String(c.refusal));
                // A refusal keeps the focus and the typed text, and changes neither the view nor
                // the bar.
                EXPECT_EQ(QApplication::focusWidget(), c.edit) << c.typed;
                EXPECT_EQ(c.edit->text(), QLatin1String(c.typed));
                EXPECT_EQ(chart->View.*c.setting, before) << c.typed;
                EXPECT_EQ(c.bar->value(), before) << c.typed;
                // The field's own value again, to go on.
                e.Type(c.edit, QString::number(before));
            } else {
                // A taken value moves the bar, the view follows the bar, and the focus moves on.
                EXPECT_EQ(c.bar->value(), QString::fromLatin1(c.typed).toInt()) << c.typed;
                EXPECT_EQ(chart->View.*c.setting, c.bar->value()) << c.typed;
                EXPECT_NE(QApplication::focusWidget(), c.edit) << c.typed;
            }
        }
        return e.Ok();
    });
    // Four of the seven cases were refused, one box each.
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_EQ(chart->View.Zoom, 150);
    EXPECT_EQ(ui->sbZoom->value(), 150);
    // The refused 10 left rotation at the earlier 300; zoom keeps the taken 150.
    EXPECT_EQ(chart->View.Rotation, 300);
}

TEST_F(SurfaceEditor, ARefusedValueNamesItsRangeAndKeepsTheFocus)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    struct Case
    {
        int page;
        // Pointer to a field inside the editor's Ui, so one table covers fields on all four pages.
        QLineEdit *Ui::TfmChartEditor::*field;
        const char *typed;
        const char *message;
    };
    // Each value lies outside its field's range; "-" for tilt does not read as a number and gets
    // the same range message.
    const Case cases[] = {
        {pgSeries, &Ui::TfmChartEditor::edPenWidth, "0", "Pen width must be in the range [1..10]"},
        {pgChart, &Ui::TfmChartEditor::edShadowSize, "21", "Shadow size must be in the range [0..20]"},
        {pg3D, &Ui::TfmChartEditor::edZoom, "5000", "Zoom must be in the range [1..200]"},
        {pg3D, &Ui::TfmChartEditor::edTilt, "-", "Tilt must be in the range [-90..90]"},
        {pgAxes, &Ui::TfmChartEditor::edIncrement, "-1", "Increment must be in the range [0.0 ... 1.0E+30]"},
    };
    const QImage before = Picture();
    Edit([&](Editor &e) {
        for (const Case &c : cases) {
            e.Page(c.page);
            QLineEdit *field = e.c.*(c.field);
            e.Type(field, QLatin1String(c.typed), false);
            QTest::keyClick(field, Qt::Key_Tab);
            EXPECT_EQ(boxes.texts().value(boxes.texts().size() - 1), QLatin1String(c.message));
            EXPECT_EQ(QApplication::focusWidget(), field) << c.message;
            // Nor does the page go while the value stands.
            const int asked = int(boxes.texts().size());
            // Any other page will do: the chart page for a field on the series page, otherwise the
            // series page.
            e.Page(c.page == pgSeries ? pgChart : pgSeries);
            // The tab stays on the field's page, and the focus stays in the field.
            EXPECT_EQ(e.c.pcEditor->currentIndex(), c.page) << c.message;
            EXPECT_EQ(boxes.texts().size(), asked + 1);
            EXPECT_EQ(QApplication::focusWidget(), field);
            // OK neither.
            e.Ok();
            // OK asks again, adding one box, and the editor stays open.
            EXPECT_TRUE(e.dialog.isVisible());
            EXPECT_EQ(boxes.texts().size(), asked + 2);
            // A value in range, entered with Enter, lets the loop go on: 0 for the increment,
            // whose range starts there, and 5 for the rest.
            e.Type(field, field == e.c.edIncrement ? QStringLiteral("0") : QStringLiteral("5"));
        }
        return e.Cancel();
    });
    // Cancel leaves the picture as it was, since the refused values never applied and the taken
    // ones were put back.
    EXPECT_EQ(Picture(), before);
}

// A fixed range whose minimum is not below its maximum is refused with a
// message naming the axis; the typed text stays, the chart keeps its range.
TEST_F(SurfaceEditor, AnInvertedOrEmptyAxisRangeIsRefusedNamingTheAxis)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    Edit([&](Editor &e) {
        e.Page(pgAxes);
        // Clicking each Auto box turns that bound from automatic to fixed; the fields then show
        // the current 1 and 15.
        e.Click(e.c.chAutoMin);
        e.Click(e.c.chAutoMax);
        // The sample surface has 15 columns.
        EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("1"));
        EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("15"));
        struct Case
        {
            QLineEdit *edit;
            const char *typed;
            bool taken;
        };
        // Traced from 1..15: max 30 is taken (1..30); min 40 and min 30 are refused, being above
        // and equal to 30; min 5 is taken (5..30); max 3 and max 5 are refused, being below and
        // equal to 5; max 5.5 is taken (5..5.5).
        const Case cases[] = {
            {e.c.edAxisMax, "30", true},  {e.c.edAxisMin, "40", false}, {e.c.edAxisMin, "30", false},
            {e.c.edAxisMin, "5", true},   {e.c.edAxisMax, "3", false},  {e.c.edAxisMax, "5", false},
            {e.c.edAxisMax, "5.5", true},
        };
        for (const Case &c : cases) {
            const qsizetype asked = boxes.texts().size();
            // The range and the picture before each typed value, for the refused cases to be
            // compared against.
            const double minimum = chart->BottomAxis.Minimum, maximum = chart->BottomAxis.Maximum;
            const QImage before = Picture();
            e.Type(c.edit, QLatin1String(c.typed), false);
            QTest::keyClick(c.edit, Qt::Key_Tab);
            const std::string what = c.edit->objectName().toStdString() + " " + c.typed;
            // The typed text stays in the field whether it was taken or refused.
            EXPECT_EQ(c.edit->text(), QLatin1String(c.typed)) << what;
            if (c.taken) {
                EXPECT_EQ(boxes.texts().size(), asked) << what;
                EXPECT_EQ(c.edit == e.c.edAxisMin ? chart->BottomAxis.Minimum : chart->BottomAxis.Maximum,
                          QString::fromLatin1(c.typed).toDouble())
                    << what;
                continue;
            }
            EXPECT_EQ(boxes.texts().size(), asked + 1) << what;
            EXPECT_EQ(boxes.texts().value(asked), QStringLiteral("Maximum of the bottom axis must be more than minimum one"));
            // The refusal is shown as an error box.
            EXPECT_EQ(boxes.asked().back().type, mtError);
            EXPECT_EQ(QApplication::focusWidget(), c.edit) << what;
            EXPECT_EQ(chart->BottomAxis.Minimum, minimum) << what;
            EXPECT_EQ(chart->BottomAxis.Maximum, maximum) << what;
            EXPECT_EQ(Picture(), before) << what;
            // Nor does OK take it.
            e.Ok();
            // OK shows one more box and the editor stays open.
            EXPECT_TRUE(e.dialog.isVisible());
            EXPECT_EQ(boxes.texts().size(), asked + 2) << what;
        }

        // A bound made automatic again must stay on its side of the other:
        // the data start at column 1, above a maximum of 0.5.
        e.Type(e.c.edAxisMin, QStringLiteral("-10"));
        // With the range fixed at -10..0.5, making the minimum automatic would give the data's
        // minimum of 1, above 0.5, so it is refused and the minimum stays fixed at -10.
        e.Type(e.c.edAxisMax, QStringLiteral("0.5"));
        e.Click(e.c.chAutoMin);
        EXPECT_EQ(boxes.texts().back(), QStringLiteral("Maximum of the bottom axis must be more than minimum one"));
        EXPECT_FALSE(e.c.chAutoMin->isChecked());
        EXPECT_FALSE(chart->BottomAxis.AutomaticMinimum);
        EXPECT_EQ(chart->BottomAxis.Minimum, -10);

        // The depth axis is named as such; its automatic maximum is the data's 15.
        e.Choose(e.c.cbAxis, 2);
        // The click fixes the depth minimum; 15 entered with Enter equals the automatic maximum of
        // 15 and is refused, leaving 1; then 14 is taken.
        e.Click(e.c.chAutoMin);
        e.Type(e.c.edAxisMin, QStringLiteral("15"));
        EXPECT_EQ(boxes.texts().back(), QStringLiteral("Maximum of the depth axis must be more than minimum one"));
        EXPECT_EQ(chart->DepthAxis.Minimum, 1);
        e.Type(e.c.edAxisMin, QStringLiteral("14"));
        return e.Ok();
    });
    // After OK the bottom axis keeps -10..0.5 and the depth minimum keeps 14.
    EXPECT_EQ(chart->BottomAxis.Minimum, -10);
    EXPECT_EQ(chart->BottomAxis.Maximum, 0.5);
    EXPECT_EQ(chart->DepthAxis.Minimum, 14);
}

// A number is taken when it is complete, not key by key: typing 1000 never
// shows 100 on the chart, and a value shown rounded is not written back.
TEST_F(SurfaceEditor, NumbersApplyWhenCompleteAndOnlyWhenTyped)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    // A fixed left range with more decimals than the field shows, so a rounded write-back would be
    // seen.
    chart->LeftAxis.SetAutomatic(false);
    chart->LeftAxis.Minimum = -1.23456789;
    chart->LeftAxis.Maximum = 1.23456789;
    const QImage before = Picture();
    Edit([&](Editor &e) {
        e.Page(pgChart);
        // Typed without leaving the field: the legend top is still 4 and the picture is unchanged,
        // so the partial values 1, 10 and 100 never applied.
        e.Type(e.c.edLegendTop, QStringLiteral("1000"), false);
        EXPECT_EQ(chart->Legend.TopPos, 4);
        EXPECT_EQ(Picture(), before);
        // Leaving the field checks 1000 against [0..100] and refuses it.
        QTest::keyClick(e.c.edLegendTop, Qt::Key_Tab);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Legend top position must be in the range [0..100]")});
        EXPECT_EQ(QApplication::focusWidget(), e.c.edLegendTop);
        EXPECT_EQ(chart->Legend.TopPos, 4);
        e.Type(e.c.edLegendTop, QStringLiteral("20"), false);
        EXPECT_EQ(chart->Legend.TopPos, 4);
        // 20 applies only when Tab leaves the field.
        QTest::keyClick(e.c.edLegendTop, Qt::Key_Tab);
        EXPECT_EQ(chart->Legend.TopPos, 20);
        EXPECT_NE(Picture(), before);
        // Typed, then OK straight away: OK takes it.
        e.Type(e.c.edShadowSize, QStringLiteral("9"), false);
        // The 9 typed for the shadow size is never left by Tab or Enter; the checks after OK show
        // that it was still taken.
        e.Page(pgAxes);
        e.Choose(e.c.cbAxis, 1);
        // The field shows six decimals, so -1.23456789 appears as -1.234568.
        EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("-1.234568"));
        // Through the field and out again, untouched.
        e.c.edAxisMin->setFocus();
        // Focus passes through min, and Return is pressed on max with nothing typed; neither may
        // write the rounded text back.
        QTest::keyClick(e.c.edAxisMin, Qt::Key_Tab);
        QTest::keyClick(e.c.edAxisMax, Qt::Key_Return);
        e.Type(e.c.edIncrement, QStringLiteral("0.5"), false);
        return e.Ok();
    });
    // Only the legend refusal was shown.
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(chart->Legend.ShadowSize, 9);
    EXPECT_EQ(chart->LeftAxis.Increment, 0.5);
    // The left range keeps its full precision.
    EXPECT_EQ(chart->LeftAxis.Minimum, -1.23456789);
    EXPECT_EQ(chart->LeftAxis.Maximum, 1.23456789);
}

// Every chart setting the windows give their charts is in reach; each shows
// at once and Cancel puts each back.
TEST_F(SurfaceEditor, TheChartsOwnSettingsChangeAndCancelPutsThemBack)
{
    CommonDialogScript dialogs;
    // A title and a bottom axis title are set so the title frame and the axis title font have text
    // to draw.
    chart->Title.Text = QStringList{QStringLiteral("Waves")};
    chart->BottomAxis.Title = QStringLiteral("X");
    chart->Repaint();
    // One font for the legend and axis font answers; the done checks look only at its size, 16.
    const QFont big(QStringLiteral("Arial"), 16);
    // How many of the shown wall's fill, thickness, border and their colours
    // can be changed: the window's walls are clear, with a border, so all
    // but the fill's colour while the wall is shown.
    const auto wallControls = [](Editor &e) {
        // Counts the enabled controls among the wall's five: filled, colour, size, border and
        // border colour.
        int enabled = 0;
        for (QWidget *control : std::initializer_list<QWidget *>{e.c.chWallFilled, e.c.btWallColor, e.c.edWallSize,
                                                                 e.c.chWallBorder, e.c.btWallBorderColor})
            enabled += control->isEnabled();
        return enabled;
    };
    // The margins are indexed left, top, right, bottom, as the done checks read them; the 3D depth
    // change is made on the 3D page.
    const std::vector<Change> changes = {
        {"3D depth", pg3D, [](Editor &e) { e.Type(e.c.edChart3DPercent, QStringLiteral("30")); },
         [this] { return chart->View.Chart3DPercent == 30; }},
        {"left margin", pgChart, [](Editor &e) { e.Type(e.c.edMarginLeft, QStringLiteral("20")); },
         [this] { return chart->Margins[0] == 20; }},
        {"top margin", pgChart, [](Editor &e) { e.Type(e.c.edMarginTop, QStringLiteral("15")); },
         [this] { return chart->Margins[1] == 15; }},
        {"right margin", pgChart, [](Editor &e) { e.Type(e.c.edMarginRight, QStringLiteral("12")); },
         [this] { return chart->Margins[2] == 12; }},
        {"bottom margin", pgChart, [](Editor &e) { e.Type(e.c.edMarginBottom, QStringLiteral("11")); },
         [this] { return chart->Margins[3] == 11; }},
        // The surface's peaks stick out of the box once the left axis is cut short.
        {"clipping", pgChart, [this](Editor &e) {
             // The left axis maximum is fixed at 0.1 on the axes page, then the clip box is
             // clicked back on the chart page; the picture must differ from the one taken just
             // before the click.
             e.Page(pgAxes);
             e.Choose(e.c.cbAxis, 1);
             e.Click(e.c.chAutoMax);
             e.Type(e.c.edAxisMax, QStringLiteral("0.1"));
             e.Page(pgChart);
             const QImage unclipped = Picture();
             e.Click(e.c.chClipPoints);
             EXPECT_NE(Picture(), unclipped);
         },
         [this] { return chart->ClipPoints; }},
        {"legend colour width", pgChart, [](Editor &e) { e.Type(e.c.edLegendColorWidth, QStringLiteral("60")); },
         [this] { return chart->Legend.ColorWidth == 60; }},
        {"legend font", pgChart, [&dialogs, &big](Editor &e) {
             dialogs.chooseFont(big);
             e.Click(e.c.btLegendFont);
         },
         [this] { return chart->Legend.Font.Size == 16; }},
        {"title frame", pgChart, [](Editor &e) {
             // The title's adjust box is disabled until the frame is shown; then it is enabled and
             // checked, and clicking it clears AdjustFrame.
             EXPECT_FALSE(e.c.chTitleAdjust->isEnabled());
             e.Click(e.c.chTitleFrame);
         },
         [this] { return chart->Title.FrameVisible; }},
        {"title frame across the chart", pgChart, [](Editor &e) {
             EXPECT_TRUE(e.c.chTitleAdjust->isEnabled());
             EXPECT_TRUE(e.c.chTitleAdjust->isChecked());
             e.Click(e.c.chTitleAdjust);
         },
         [this] { return !chart->Title.AdjustFrame; }},
        {"back wall", pgChart, [&wallControls](Editor &e) {
             // Wall index 0 is the back wall and 1 the left wall; each done check also requires
             // that the next wall was left alone.
             e.Choose(e.c.cbWall, 0);
             EXPECT_EQ(wallControls(e), 4);
             e.Click(e.c.chWallVisible);
             // A hidden wall shows nothing of the rest.
             EXPECT_EQ(wallControls(e), 0);
         },
         [this] { return !chart->BackWall.Visible && chart->LeftWall.Visible; }},
        {"left wall", pgChart, [&wallControls](Editor &e) {
             e.Choose(e.c.cbWall, 1);
             EXPECT_TRUE(e.c.chWallVisible->isChecked());
             EXPECT_EQ(wallControls(e), 4);
             e.Click(e.c.chWallVisible);
             EXPECT_EQ(wallControls(e), 0);
         },
         [this] { return !chart->LeftWall.Visible && chart->BottomWall.Visible; }},
        {"bottom wall", pgChart, [](Editor &e) {
             e.Choose(e.c.cbWall, 2);
             e.Click(e.c.chWallVisible);
         },
         [this] { return !chart->BottomWall.Visible; }},
        {"bottom axis title font", pgAxes, [&dialogs, &big](Editor &e) {
             e.Choose(e.c.cbAxis, 0);
             dialogs.chooseFont(big);
             e.Click(e.c.btAxisTitleFont);
         },
         [this] { return chart->BottomAxis.TitleFont.Size == 16; }},
        {"left axis labels font", pgAxes, [&dialogs, &big](Editor &e) {
             // The label font change reaches the left axis only; the bottom axis keeps its size.
             e.Choose(e.c.cbAxis, 1);
             dialogs.chooseFont(big);
             e.Click(e.c.btAxisLabelsFont);
         },
         [this] { return chart->LeftAxis.LabelsFont.Size == 16 && chart->BottomAxis.LabelsFont.Size != 16; }},
    };
    const QImage before = Picture();
    Edit([&](Editor &e) {
        MakeChanges(e, changes);
        return e.Cancel();
    });
    // Every queued font answer was used.
    EXPECT_EQ(dialogs.pending(), 0);
    // After Cancel no change's state remains, and the picture matches the one from before.
    for (const Change &change : changes)
        EXPECT_FALSE(change.done()) << change.what << " after Cancel";
    EXPECT_EQ(Picture(), before);
}

TEST_F(SurfaceEditor, HelpOpensTheEditorsSection)
{
    Edit([](Editor &e) {
        // F1 on the series list opens the editor's section of the surface help page.
        QTest::keyClick(e.c.lbSeries, Qt::Key_F1);
        EXPECT_EQ(HelpBrowser().source().toString(), QStringLiteral("qrc:/help/plot/surface.html#editor"));
        HelpWindow().close();
        // Resetting the browser to the contents page makes sure the button's effect is its own and
        // not left over from F1.
        HelpBrowser().setSource(QUrl(QStringLiteral("qrc:/help/plot/contents.html")));
        QTest::mouseClick(e.c.btHelp, Qt::LeftButton);
        EXPECT_EQ(HelpBrowser().source().toString(), QStringLiteral("qrc:/help/plot/surface.html#editor"));
        // The page that loaded holds the section's heading text.
        EXPECT_TRUE(HelpBrowser().toPlainText().contains(QStringLiteral("The chart editor")));
        HelpWindow().close();
        return e.Cancel();
    });
}

TEST_F(PolarEditor, DeleteTakesACurveOffUntilCancel)
{
    const QImage before = chart->Image(QSize(300, 300));
    Edit([&](Editor &e) {
        EXPECT_TRUE(e.c.gbPolar->isVisible());
        EXPECT_FALSE(e.c.gbSurface->isVisible());
        // The line takes the curve's colour.
        EXPECT_FALSE(e.c.btPenColor->isEnabled());
        // Clicking the first item's row selects it, and the fields show the selected curve.
        QTest::mouseClick(e.c.lbSeries->viewport(), Qt::LeftButton, {},
                          e.c.lbSeries->visualItemRect(e.c.lbSeries->item(0)).center());
        EXPECT_EQ(e.c.edSeriesTitle->text(), QStringLiteral("first"));
        // Delete takes the curve off the chart at once, and off the legend and the list too; the
        // next curve becomes the selected one.
        e.Click(e.c.btDeleteSeries);
        EXPECT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(chart->LegendItems().size(), 1u);
        EXPECT_EQ(e.c.lbSeries->count(), 1);
        EXPECT_EQ(e.c.edSeriesTitle->text(), QStringLiteral("second"));
        return e.Cancel();
    });
    // Cancel brings the deleted curve back in its place and the picture as it was.
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(chart->Series(0)->Title, QStringLiteral("first"));
    EXPECT_EQ(chart->Image(QSize(300, 300)), before);

    Edit([](Editor &e) {
        e.Click(e.c.btDeleteSeries); // the first, selected at the start
        e.Click(e.c.btDeleteSeries);
        // With no curve left, Delete is disabled; OK then keeps the chart empty.
        EXPECT_FALSE(e.c.btDeleteSeries->isEnabled());
        return e.Ok();
    });
    EXPECT_EQ(chart->SeriesCount(), 0);
}

TEST_F(PolarEditor, CancelPutsBackEverySettingOfEachCurve)
{
    // Each curve is checked in its own editor run.
    for (int i = 0; i < chart->SeriesCount(); ++i)
        ExpectCancelPutsBackEverySetting(*chart->Series(i)->AsPolar(),
                                         [this](const Step &step) { Edit(step); });
}

// The text style picks what a legend of values writes for each point.
TEST_F(PolarEditor, TheLegendsTextStyleChoosesThePointsTexts)
{
    // The texts of the chart's legend items, in the order the legend lists them.
    const auto texts = [this] {
        QStringList all;
        for (const TLegendItem &item : chart->LegendItems())
            all << item.Text;
        return all;
    };
    const QStringList curves = texts();
    ASSERT_EQ(curves, (QStringList{"second", "first"})); // inverted
    Edit([&](Editor &e) {
        e.Page(pgChart);
        // With a legend of series, the text style shows X value but is disabled.
        EXPECT_EQ(e.c.cbLegendTextStyle->currentText(), QStringLiteral("X value"));
        EXPECT_FALSE(e.c.cbLegendTextStyle->isEnabled());
        // Index 1 of the style box is a legend of values, which enables the text style.
        e.Choose(e.c.cbLegendStyle, 1);
        EXPECT_TRUE(e.c.cbLegendTextStyle->isEnabled());
        // The first curve's points, the last angle first.
        QStringList shown = texts();
        // One entry per point of the first curve, 37 for 0..360 in steps of 10, last angle first:
        // entry 0 is 360 and entry 35 is 10.
        EXPECT_EQ(shown.size(), 37);
        EXPECT_EQ(shown.value(0), QStringLiteral("360"));
        EXPECT_EQ(shown.value(35), QStringLiteral("10"));
        const QImage angles = chart->Image(QSize(400, 400));
        e.Choose(e.c.cbLegendTextStyle, 0);
        // Index 0 of the text style box is ltsPlain.
        EXPECT_EQ(chart->Legend.TextStyle, ltsPlain);
        // A point without a label shows its radius.
        shown = texts();
        EXPECT_EQ(shown.size(), 37);
        // Every point of the first curve shows its radius, 1.
        EXPECT_EQ(shown.count(QStringLiteral("1")), 37);
        EXPECT_NE(chart->Image(QSize(400, 400)), angles);
        return e.Cancel();
    });
    // Cancel puts back the X value style and the legend of curve names.
    EXPECT_EQ(chart->Legend.TextStyle, ltsXValue);
    EXPECT_EQ(texts(), curves);
}

TEST_F(PolarEditor, TheCurvesSettingsAndTheThreeDSwitch)
{
    auto *second = static_cast<TPolarSeries *>(chart->Series(1));
    auto *first = static_cast<TPolarSeries *>(chart->Series(0));
    Edit([&](Editor &e) {
        e.c.lbSeries->setFocus();
        // Down moves the selection to the second curve.
        QTest::keyClick(e.c.lbSeries, Qt::Key_Down);
        EXPECT_EQ(e.c.edSeriesTitle->text(), QStringLiteral("second"));
        QImage before = chart->Image(QSize(300, 300));
        // Each of the four boxes changes the picture on its own, judged against the picture after
        // the previous click.
        for (QCheckBox *box : {e.c.chPointer, e.c.chColorEachPoint, e.c.chCircled, e.c.chCircleLabels}) {
            e.Click(box);
            const QImage now = chart->Image(QSize(300, 300));
            EXPECT_NE(now, before) << box->objectName().toStdString();
            before = now;
        }
        // Index 1 of the pen style box is a dashed pen.
        e.Choose(e.c.cbPenStyle, 1);
        EXPECT_EQ(second->Pen.Style, psDash);
        e.Click(e.c.chPenVisible);
        EXPECT_FALSE(second->PenVisible);

        e.Page(pg3D);
        // 3D can be switched on for the polar window; the rotation field stays disabled until it
        // is.
        EXPECT_TRUE(e.c.chView3D->isEnabled());
        EXPECT_FALSE(e.c.edRotation->isEnabled());
        e.Click(e.c.chView3D);
        EXPECT_TRUE(chart->View.View3D);
        // Switching 3D on checks the window's menu and popup items and enables the bars in Panel2.
        EXPECT_TRUE(ui->miView3D->isChecked());
        EXPECT_TRUE(ui->pmView3D->isChecked());
        for (QScrollBar *bar : ui->Panel2->findChildren<QScrollBar *>())
            EXPECT_TRUE(bar->isEnabled());
        EXPECT_TRUE(e.c.edRotation->isEnabled());
        // 300 is accepted for the polar window's zoom and moves its zoom bar.
        e.Type(e.c.edZoom, QStringLiteral("300"));
        EXPECT_EQ(ui->scbZoom->value(), 300);
        // The polar window's tilt bar runs from 0.
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        e.Type(e.c.edTilt, QStringLiteral("-10"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Tilt must be in the range [0..360]")});
        e.Type(e.c.edTilt, QStringLiteral("10"));
        EXPECT_EQ(ui->scbTilt->value(), 10);
        return e.Ok();
    });
    // The second curve keeps its pointer and its colour per point; the first curve's pointer is
    // unchanged.
    EXPECT_TRUE(second->PointerVisible);
    EXPECT_TRUE(second->ColorEachPoint);
    EXPECT_FALSE(first->PointerVisible);
    // The disk is the first curve's, for all of them.
    EXPECT_FALSE(first->Circled);
    // Circle labels started on for both curves, and one click turned them off for both.
    EXPECT_FALSE(second->CircleLabels);
    EXPECT_FALSE(first->CircleLabels);
    EXPECT_TRUE(chart->View.View3D);
    EXPECT_EQ(chart->View.Zoom, 300);
}

// A fixed bound that the data left behind (the curve that reached it hidden)
// gives way to the data's; fixing the other bound then keeps the range the
// axis shows, as fixing a bound always does, instead of pairing it with the
// bound left behind.
TEST_F(PolarEditor, FixingABoundKeepsTheRangeWhenTheOtherGaveWayToTheData)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    // As a polar plot leaves the radius axis.
    chart->LeftAxis.AutomaticMinimum = false;
    // The minimum is fixed at 0 and the maximum is automatic.
    chart->LeftAxis.Minimum = 0;
    chart->LeftAxis.AutomaticMaximum = true;
    const auto range = [this] {
        double low = 0, high = 0;
        chart->AxisRange(chart->LeftAxis, low, high);
        return std::pair(low, high);
    };
    Edit([&](Editor &e) {
        e.Page(pgAxes);
        e.Choose(e.c.cbAxis, 1);
        // A minimum of 1.5 with a maximum taken from the second curve's radius of 2 gives 1.5..2.
        e.Type(e.c.edAxisMin, QStringLiteral("1.5"));
        EXPECT_EQ(range(), std::pair(1.5, 2.0));
        EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("2"));
        // The second curve, whose radius 2 reached past 1.5, hidden.
        e.Page(pgSeries);
        e.c.lbSeries->setFocus();
        QTest::keyClick(e.c.lbSeries, Qt::Key_Down);
        QTest::keyClick(e.c.lbSeries, Qt::Key_Space);
        EXPECT_FALSE(chart->Series(1)->Active);
        // With the second curve hidden the data reach only 1, below the fixed 1.5, so the axis
        // gives way to 0..1.
        EXPECT_EQ(range(), std::pair(0.0, 1.0));
        const QImage shown = chart->Image(QSize(300, 300));

        // The page shows what the axis does now.
        e.Page(pgAxes);
        EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("0"));
        EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("1"));
        // Fixing the maximum keeps 0..1: both bounds become the shown 0 and 1, not 1.5 paired with
        // 1, and the picture does not change.
        e.Click(e.c.chAutoMax);
        EXPECT_FALSE(chart->LeftAxis.AutomaticMaximum);
        EXPECT_EQ(range(), std::pair(0.0, 1.0));
        EXPECT_EQ(chart->LeftAxis.Minimum, 0);
        EXPECT_EQ(chart->LeftAxis.Maximum, 1);
        EXPECT_EQ(e.c.edAxisMin->text(), QStringLiteral("0"));
        EXPECT_EQ(e.c.edAxisMax->text(), QStringLiteral("1"));
        EXPECT_EQ(chart->Image(QSize(300, 300)), shown);
        return e.Ok();
    });
    // No box was shown at any step.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(range(), std::pair(0.0, 1.0));
}
