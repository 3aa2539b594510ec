// TPolarForm: the polar window's chart settings, commands, pop-up menu and 3D toggle.
#include "plotwindows/PolarTee.h"

#include "ui_PolarTee.h"

#include "graph/GraphTypes.h"
#include "platform/HandlerEdge.h"
#include "platform/ScreenFit.h"
#include "plotwindows/ChartCommands.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartEditor.h"
#include "plotwindows/chart/ChartOutput.h"

#include <QMenu>
#include <QShowEvent>

namespace {
constexpr TColor TitleBrushColor = 16777088;
}

TPolarForm::TPolarForm(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TPolarForm>())
{
    // setupUi must come first, because every later line reaches the chart and controls through ui.
    ui->setupUi(this);
    TChart &chart = *ui->Chart1;
    chart.BackWall.Brush = {clWhite, bsClear};
    chart.BackWall.Color = clWhite;
    chart.BackWall.PenVisible = false;
    chart.Foot.Font.Color = clRed;
    chart.Foot.Font.Style = TFontStyles{fsItalic};
    chart.Foot.Font.Size = 9;
    chart.Foot.Text.clear();
    chart.Foot.Visible = false;
    chart.Title.Font.Color = clNavy;
    chart.Title.Font.Style = TFontStyles{fsBold};
    chart.Title.Font.Size = 12;
    chart.Title.BrushColor = TitleBrushColor;
    chart.Title.BrushVisible = true;
    chart.Title.FrameColor = clRed;
    chart.Title.FrameVisible = true;
    chart.Title.AdjustFrame = false;
    chart.Title.Text = QStringList{QStringLiteral("Polar coordinates")};
    // All three axes are hidden. The bottom and left ones still get fixed ranges with step 10
    // instead of automatic ones.
    for (TChartAxis *axis : {&chart.BottomAxis, &chart.LeftAxis, &chart.DepthAxis})
        axis->Visible = false;
    chart.BottomAxis.SetAutomatic(false);
    chart.BottomAxis.Minimum = 3;
    chart.BottomAxis.Maximum = 992;
    chart.BottomAxis.Increment = 10;
    chart.LeftAxis.SetAutomatic(false);
    chart.LeftAxis.Minimum = 205;
    chart.LeftAxis.Maximum = 948;
    chart.LeftAxis.Increment = 10;
    chart.ClipPoints = false;
    chart.Frame = false;
    chart.Legend.ColorWidth = 37;
    chart.Legend.Inverted = true;
    chart.Legend.LegendStyle = lsSeries;
    chart.Legend.ShadowColor = clGray;
    chart.Legend.ShadowSize = 4;
    chart.Legend.TextStyle = ltsXValue;
    chart.View.View3D = false;
    // Kept although scbElev starts at 360: every polar plot applies the bar.
    chart.View.Elevation = 315;
    chart.View.Rotation = 360;
    chart.View.Perspective = 0;
    chart.View.Orthogonal = false;
    chart.ShowWalls = false;
    chart.Color = clWhite;

    // The menu is parented to the window, so Qt deletes it with the window; popup_ only points to
    // it.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    popup_->addActions({ui->pmPrint, ui->pmSaveAs, ui->pmProperties, ui->pmShowLegend, ui->pmGrid, ui->pmView3D,
                        ui->pmCopyBitmap, ui->pmCopyMetafile});
    chart.SetPopupMenu(popup_);

    // Button and menu item share one checkable action.
    ui->sbLegend->setDefaultAction(ui->miShowLegend);
    ui->sbGrid->setDefaultAction(ui->miGrid);
    ui->sbProp->setDefaultAction(ui->miProperties);
    ui->sbProp->setText(QStringLiteral("Properties"));

    // Each command has a main-menu item and a pop-up item, and both run the same guarded handler.
    for (QAction *item : {ui->miPrint, ui->pmPrint})
        connect(item, &QAction::triggered, this, Guarded([this] { sbPrintClick(); }));
    for (QAction *item : {ui->miSaveAs, ui->pmSaveAs})
        connect(item, &QAction::triggered, this, Guarded([this] { sbSaveAsClick(); }));
    for (QAction *item : {ui->miProperties, ui->pmProperties})
        connect(item, &QAction::triggered, this, Guarded([this] { sbPropClick(); }));
    for (QAction *item : {ui->miCopyBitmap, ui->pmCopyBitmap})
        connect(item, &QAction::triggered, this, Guarded([this] { miCopyBitmapClick(); }));
    for (QAction *item : {ui->miCopyMetafile, ui->pmCopyMetafile})
        connect(item, &QAction::triggered, this, Guarded([this] { miCopyMetafileClick(); }));
    for (QAction *item : {ui->miShowLegend, ui->pmShowLegend})
        connect(item, &QAction::triggered, this, Guarded([this] { miShowLegendClick(); }));
    for (QAction *item : {ui->miGrid, ui->pmGrid})
        connect(item, &QAction::triggered, this, Guarded([this] { miGridClick(); }));
    for (QAction *item : {ui->miView3D, ui->pmView3D})
        connect(item, &QAction::triggered, this, Guarded([this] { miView3DClick(); }));
    connect(ui->sbPrint, &QToolButton::clicked, this, Guarded([this] { sbPrintClick(); }));
    connect(ui->sbSaveAs, &QToolButton::clicked, this, Guarded([this] { sbSaveAsClick(); }));
    connect(ui->miExit, &QAction::triggered, this, &QWidget::close);

    // Each bar drives one field of the chart's 3D view, given as a member pointer: rotation,
    // elevation, zoom, horizontal and vertical offset, and tilt.
    ConnectViewBar(ui->sbRot, *ui->Chart1, &TChartView3D::Rotation);
    ConnectViewBar(ui->scbElev, *ui->Chart1, &TChartView3D::Elevation);
    ConnectViewBar(ui->scbZoom, *ui->Chart1, &TChartView3D::Zoom);
    ConnectViewBar(ui->scbHoriz, *ui->Chart1, &TChartView3D::HorizOffset);
    ConnectViewBar(ui->scbVert, *ui->Chart1, &TChartView3D::VertOffset);
    ConnectViewBar(ui->scbTilt, *ui->Chart1, &TChartView3D::Tilt);
}

TPolarForm::~TPolarForm() = default;

TChart *TPolarForm::Chart1() const
{
    return ui->Chart1;
}

void TPolarForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Taller than many screens as designed: kept on the screen as the main
    // window is, and at the first show once more where the window manager
    // puts it with its frame.
    if (!event->spontaneous()) {
        ScreenFit::KeepOnScreen(*this);
        // The second placement check runs only on the first show the program requests.
        if (!shownBefore_)
            ScreenFit::KeepOnScreenOncePlaced(*this);
        shownBefore_ = true;
    }
    // plotShown is emitted on every show, spontaneous or not, unlike the fit to the screen.
    emit plotShown();
}

void TPolarForm::sbPrintClick()
{
    ChartPrintPreview(*ui->Chart1, this);
}

void TPolarForm::sbSaveAsClick()
{
    ChartSaveAsCommand(*ui->Chart1, this);
}

void TPolarForm::sbPropClick()
{
    TChart &chart = *ui->Chart1;
    // The editor is given the 3D item, the six view bars paired with the view fields they drive,
    // permission to delete series, and a callback that re-checks the legend and grid items from
    // the chart after it changes.
    TChartEditorLinks links;
    links.View3D = ui->miView3D;
    links.ViewBars = {{&TChartView3D::Rotation, ui->sbRot},          {&TChartView3D::Elevation, ui->scbElev},
                      {&TChartView3D::Zoom, ui->scbZoom},            {&TChartView3D::HorizOffset, ui->scbHoriz},
                      {&TChartView3D::VertOffset, ui->scbVert},      {&TChartView3D::Tilt, ui->scbTilt}};
    links.CanDeleteSeries = true;
    links.ChartChanged = [this, &chart] {
        for (QAction *item : {ui->miShowLegend, ui->pmShowLegend})
            item->setChecked(chart.Legend.Visible);
        for (QAction *item : {ui->miGrid, ui->pmGrid})
            item->setChecked(chart.LeftAxis.GridVisible);
    };
    links.KeepWindowState = [this] { return KeepWindowControls(*this); };
    // The editor lives on this stack frame, so the links capturing chart by reference cannot
    // outlive the call.
    TfmChartEditor editor(this);
    editor.Execute(chart, links);
}

void TPolarForm::miCopyBitmapClick()
{
    CopyChartToClipboard(*ui->Chart1, false);
}

void TPolarForm::miCopyMetafileClick()
{
    CopyChartToClipboard(*ui->Chart1, true);
}

// The items are told the new state whichever of them was clicked.
void TPolarForm::miShowLegendClick()
{
    TChart &chart = *ui->Chart1;
    // The chart's flag is flipped, not read from the clicked action, so both items end up checked
    // to match what the chart shows.
    chart.Legend.Visible = !chart.Legend.Visible;
    for (QAction *item : {ui->miShowLegend, ui->pmShowLegend})
        item->setChecked(chart.Legend.Visible);
    chart.Repaint();
}

void TPolarForm::miGridClick()
{
    // The new state is the opposite of the left axis grid. SetChartGrid applies it to the chart,
    // and both items are then set to match.
    const bool visible = !ui->Chart1->LeftAxis.GridVisible;
    SetChartGrid(*ui->Chart1, visible);
    for (QAction *item : {ui->miGrid, ui->pmGrid})
        item->setChecked(visible);
}

// Because this flips rather than sets the view, two calls restore the previous view.
void TPolarForm::miView3DClick()
{
    TChart &chart = *ui->Chart1;
    chart.View.View3D = !chart.View.View3D;
    for (QAction *item : {ui->miView3D, ui->pmView3D})
        item->setChecked(chart.View.View3D);
    // findChildren returns all descendants of Panel2, so every nested view control is enabled only
    // while 3D is on.
    for (QWidget *control : ui->Panel2->findChildren<QWidget *>())
        control->setEnabled(chart.View.View3D);
    chart.Repaint();
}
