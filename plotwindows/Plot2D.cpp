// Plot2D: the f(x) window's layout, its commands and its creation.

#include "plotwindows/Plot2D.h"

#include "ui_Plot2D.h"

#include "plot/Plot.h"
#include "plotwindows/PlotWindowCursors.h"

TfmPlot2D::TfmPlot2D(QWidget *parent) : TPlotWindow(parent), ui(std::make_unique<Ui_TfmPlot2D>())
{
    ui->setupUi(this);
    // Chart must be set before FormCreate runs, because FormCreate reads Chart->Legend and calls
    // LoadSettings.
    Chart = ui->Chart;
    auto &c = *ui;
    // This window passes its import and export menu items in the last two slots, and routes the
    // legend command to its own sbLegendClick.
    WireSharedCommands({c.sbPrint, c.sbSaveAs, c.sbZoomIn, c.sbZoomAnime, c.sbZoomPrev, c.sbZoomOut, c.sbProp,
                        c.sbLegend, c.sbVertGrid, c.sbHorizGrid, c.sb3D, c.sbCopyToClipboard, c.sbExport,
                        c.sbImport, c.sbAnnotate, c.miPrint, c.miSaveAs, c.miZoomIn, c.miAnimationZoom,
                        c.miPreviousZoom, c.miZoomOut, c.miProperties, c.miCopy, c.miShowLegend,
                        {c.miImport}, c.miExport},
                       [this] { sbLegendClick(); });
    connect(c.miVertGrid, &QAction::triggered, this, [this] { sbVertGridClick(); });
    connect(c.miHorisGrid, &QAction::triggered, this, [this] { sbHorizGridClick(); });
    connect(c.mi3DView, &QAction::triggered, this, [this] { sb3DClick(); });
    connect(c.miExit, &QAction::triggered, this, &QWidget::close);
    FormCreate();
}

TfmPlot2D::~TfmPlot2D() = default;

void TfmPlot2D::FormCreate()
{
    SetUpChart(false);
    RegisterPlotWindowCursors();
    Chart->LoadSettings();
    // This runs after LoadSettings, so the menu check follows the legend visibility that was
    // loaded.
    ui->miShowLegend->setChecked(Chart->Legend->Visible());
}

void TfmPlot2D::sbLegendClick()
{
    Chart->Legend->SetVisible(!Chart->Legend->Visible());
    // The menu check is read back from the legend, so it matches the state after the toggle.
    ui->miShowLegend->setChecked(Chart->Legend->Visible());
}
