// ContourPlot: the contour window's layout, its commands, the edit modes and its creation.

#include "plotwindows/ContourPlot.h"

#include "ui_ContourPlot.h"

#include <QActionGroup>
#include <QToolButton>

#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "platform/HandlerEdge.h"
#include "platform/PainterCanvas.h"
#include "platform/WindowPlacement.h"
#include "plot/Plot.h"

TfmContourPlot::TfmContourPlot(QWidget *parent) : TPlotWindow(parent), ui(std::make_unique<Ui_TfmContourPlot>())
{
    // Chart must point at the form's plot before WireSharedCommands and FormCreate run, since
    // FormCreate reads Chart->Legend and Chart->LoadSettings.
    ui->setupUi(this);
    Chart = ui->Chart;
    auto &c = *ui;
    // This separator is one of the menu entries that ShowEditControls hides together with the edit
    // items when the plot is a colour shading.
    c.miEditSeparator->setSeparator(true);
    // The legend command is routed to this window's own sbLegendClick, which picks the colour
    // legend or the line legend. The last two slots are left empty here, where the f(x) window
    // passes its import and export items.
    WireSharedCommands({c.sbPrint, c.sbSaveAs, c.sbZoomIn, c.sbZoomAnime, c.sbZoomPrev, c.sbZoomOut, c.sbProp,
                        c.sbLegend, c.sbVertGrid, c.sbHorizGrid, c.sb3D, c.sbCopyToClipboard, c.sbExport,
                        c.sbImport, c.sbAnnotate, c.miPrint, c.miSaveAs, c.miZoomIn, c.miAnimationZoom,
                        c.miPreviousZoom, c.miZoomOut, c.miProperties, c.miCopy, c.miShowLegend, {}, nullptr},
                       [this] { sbLegendClick(); });
    connect(c.miVertGrid, &QAction::triggered, this, Guarded([this] { sbVertGridClick(); }));
    connect(c.miHorisGrid, &QAction::triggered, this, Guarded([this] { sbHorizGridClick(); }));
    connect(c.miClose, &QAction::triggered, this, &QWidget::close);
    // A slot's index is the edit mode number that SetEditMode receives. Slot 3 is empty because
    // there is no mode 3, and SetEditMode's own arrays leave the same gap.
    const std::pair<QToolButton *, QAction *> modes[] = {{c.sbBreakEdit, c.miEndEdit},
                                                         {c.sbAddContours, c.miAddContours},
                                                         {c.sbDeleteContours, c.miDeleteContours},
                                                         {nullptr, nullptr},
                                                         {c.sbAddLabels, c.miLabelPosition},
                                                         {c.sbDeleteLabels, c.miLabelOff}};
    // The group makes the menu items exclusive, so checking one unchecks the others. The tool
    // buttons are not in the group, which is why SetEditMode checks the button and the item
    // together.
    auto *items = new QActionGroup(this);
    for (int mode = 0; mode < 6; ++mode) {
        auto [button, item] = modes[mode];
        if (!button)
            continue;
        items->addAction(item);
        // mode is captured by value, so each button and each item keeps its own number after the
        // loop ends.
        connect(button, &QToolButton::clicked, this, Guarded([this, mode] { SetEditMode(mode); }));
        connect(item, &QAction::triggered, this, Guarded([this, mode] { SetEditMode(mode); }));
    }
    FormCreate();
}

TfmContourPlot::~TfmContourPlot() = default;

void TfmContourPlot::FormCreate()
{
    SetUpChart(true);
    Chart->Legend->SetStyle(lsRight);
    WindowPlacement::LoadWindowPlacement(*this);
    Chart->LoadSettings();
    // This runs after LoadSettings, so the menu check reflects the legend visibility that was just
    // loaded.
    ui->miShowLegend->setChecked(Chart->Legend->Visible());
}

void TfmContourPlot::sbLegendClick()
{
    // After a colour shading the toggle acts on the colour legend. Otherwise it acts on the
    // contour legend.
    TPlotLegendBase &legend = ShadeMode ? static_cast<TPlotLegendBase &>(*Chart->ColorLegend)
                                        : static_cast<TPlotLegendBase &>(*Chart->Legend);
    legend.SetVisible(!legend.Visible());
    // The colour legend repaints only through the plot.
    if (ShadeMode)
        Chart->Redraw();
    ui->miShowLegend->setChecked(legend.Visible());
}

void TfmContourPlot::sbVertGridClick()
{
    ToggleGrid(true);
}

void TfmContourPlot::sbHorizGridClick()
{
    ToggleGrid(false);
}

// When the grid turns on over a painted picture, only that axis and its grid are drawn onto
// ImageCanvas and the image widget is refreshed. Any other case falls through to a full Redraw.
void TfmContourPlot::ToggleGrid(bool xAxis)
{
    TPlotAxis &axis = xAxis ? *Chart->XAxis : *Chart->YAxis;
    axis.SetGrid(!axis.Grid());
    TGraph &graph = *Chart->Graph();
    // The grid goes over the picture as it is: a colour map is not painted
    // again. Without a picture painted yet (or while one is painted) the
    // whole plot is repainted instead.
    if (!axis.Grid() || graph.GetBusy() || !graph.ImageCanvas ||
        graph.GetCanvas() != graph.ImageCanvas.get()) {
        Chart->Redraw();
        return;
    }
    axis.Axis()->Draw();
    // Painting on the image canvas is ended before the widget is asked to show the updated
    // picture.
    graph.ImageCanvas->EndPaint();
    Chart->Image()->update();
}

void TfmContourPlot::SetEditMode(int mode)
{
    QToolButton *buttons[] = {ui->sbBreakEdit, ui->sbAddContours, ui->sbDeleteContours, nullptr, ui->sbAddLabels,
                              ui->sbDeleteLabels};
    QAction *items[] = {ui->miEndEdit, ui->miAddContours, ui->miDeleteContours, nullptr, ui->miLabelPosition,
                        ui->miLabelOff};
    // mode must be 0, 1, 2, 4 or 5, because slot 3 in both arrays is null. The button and the item
    // are checked together so they stay in step whichever one was clicked.
    buttons[mode]->setChecked(true);
    items[mode]->setChecked(true);
    // When there is no current contour, only the controls change.
    if (CurrentContour)
        CurrentContour->EditMode = static_cast<uint8_t>(mode);
}

void TfmContourPlot::ShowEditControls(bool visible)
{
    auto &c = *ui;
    for (QWidget *button : {static_cast<QWidget *>(c.sbAddContours), static_cast<QWidget *>(c.sbBreakEdit),
                            static_cast<QWidget *>(c.sbDeleteContours), static_cast<QWidget *>(c.sbAddLabels),
                            static_cast<QWidget *>(c.sbDeleteLabels)})
        button->setVisible(visible);
    for (QAction *item : {c.miAddContours, c.miEndEdit, c.miDeleteContours, c.miLabelPosition, c.miLabelOff,
                          c.miEditSeparator})
        item->setVisible(visible);
}
