// TfmSurfaceTee: the surface window's chart settings, commands, toggles and colour modes.
#include "plotwindows/SURFACETee.h"

#include "ui_SURFACETee.h"

#include "graph/GraphFloatText.h"
#include "graph/GraphTypes.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/NumberText.h"
#include "plotwindows/ChartCommands.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartEditor.h"
#include "plotwindows/chart/ChartOutput.h"
#include "plotwindows/chart/ScreenDepth.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <QActionGroup>

namespace {

constexpr TColor SurfaceColor = 8421440;
// Screens of this many bits per pixel or fewer show the surface's colours poorly.
constexpr int LowColorBits = 14;

// True for 15 bits per pixel or more, for example 16- or 24-bit screens; 14 or fewer counts as low
// colour.
bool RichColors() { return ScreenDepth::BitsPerPixel() > LowColorBits; }

} // namespace

TfmSurfaceTee::TfmSurfaceTee(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfmSurfaceTee>())
{
    // Builds the chart's fixed look, adds one surface series with a 15 x 15 grid, and ties items
    // and buttons to their handlers. FormCreate runs last because it needs both the series and the
    // items.
    ui->setupUi(this);
    TChart &chart = *ui->Chart;
    chart.BackWall.Brush = {0xFFFFFF, bsClear};
    chart.BackWall.Color = 0x000000;
    chart.BackWall.Size = 20;
    chart.BottomWall.Brush = {0xFFFFFF, bsClear};
    chart.BottomWall.Color = clAqua;
    chart.BottomWall.Size = 19;
    chart.LeftWall.Brush = {0xFFFFFF, bsClear};
    chart.LeftWall.Size = 20;
    chart.Foot.Font.Color = clRed;
    chart.Foot.Font.Style = TFontStyles{fsItalic};
    chart.Foot.Font.Size = 9;
    chart.Gradient.StartColor = clSilver;
    chart.Gradient.EndColor = clWhite;
    chart.Gradient.Visible = true;
    for (int &margin : chart.Margins)
        margin = 5;
    chart.Title.Font.Color = clNavy;
    chart.Title.Font.Style = TFontStyles{fsBold};
    chart.Title.Font.Size = 10;
    chart.Title.Text = QStringList{QString()};
    chart.OutsideColor = clBlack;
    for (TChartAxis *axis : {&chart.BottomAxis, &chart.LeftAxis, &chart.DepthAxis})
        axis->GridColor = clScrollBar;
    chart.View.Chart3DPercent = 90;
    chart.ClipPoints = false;
    chart.DepthAxis.Visible = true;
    chart.Legend.LegendStyle = lsValues;
    chart.Legend.TopPos = 4;
    chart.View.Rotation = 340;
    chart.View.Elevation = 340;
    chart.View.Perspective = 26;
    chart.View.Orthogonal = false;
    // Kept although scbVert starts at 0: the bar takes over once moved.
    chart.View.VertOffset = -20;
    chart.View.Zoom = 60;
    // Axis labels are routed to ChartGetAxisLabel, which turns grid numbers into X and Y values.
    chart.OnGetAxisLabel = [this](const TChartAxis &axis, const TChartSeries *series, QString &text, int index) {
        ChartGetAxisLabel(axis, series, text, index);
    };
    // series1_ is the one series that every toggle and colour mode below changes.
    series1_ = new TSurfaceSeries;
    series1_->MarksVisible = false;
    series1_->SeriesColor = SurfaceColor;
    series1_->SetNumXValues(15);
    series1_->SetNumZValues(15);
    series1_->Pen.Color = SurfaceColor;
    series1_->StartColor = SurfaceColor;
    chart.AddSeries(series1_);

    // The group makes the three colour modes exclusive: checking one unchecks the other two.
    auto *colorMode = new QActionGroup(this);
    for (QAction *item : {ui->miColorRange, ui->miColorPalette, ui->miSingleColor})
        colorMode->addAction(item);
    ui->sbLegend->setDefaultAction(ui->miShowLegend);
    ui->sbGrid->setDefaultAction(ui->miGrid);
    ui->sbWireFrame->setDefaultAction(ui->miWireFrame);
    for (QToolButton *button : {ui->sbLegend, ui->sbGrid, ui->sbWireFrame})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->sbProp->setDefaultAction(ui->miProperties);
    ui->sbProp->setText(QStringLiteral("Properties"));

    // Wraps a member handler in Guarded and connects it to the action's trigger.
    auto on = [this](QAction *action, void (TfmSurfaceTee::*handler)()) {
        connect(action, &QAction::triggered, this, Guarded([this, handler] { (this->*handler)(); }));
    };
    on(ui->miPrint, &TfmSurfaceTee::sbPrintClick);
    on(ui->miSaveAs, &TfmSurfaceTee::sbSaveAsClick);
    on(ui->miProperties, &TfmSurfaceTee::sbPropClick);
    connect(ui->miExit, &QAction::triggered, this, &QWidget::close);
    on(ui->miCopyBitmap, &TfmSurfaceTee::miCopyBitmapClick);
    on(ui->miCopyMetafile, &TfmSurfaceTee::miCopyMetafileClick);
    on(ui->miShowLegend, &TfmSurfaceTee::miShowLegendClick);
    on(ui->miGrid, &TfmSurfaceTee::miGridClick);
    on(ui->miWireFrame, &TfmSurfaceTee::miWireFrameClick);
    on(ui->miViewFrame, &TfmSurfaceTee::miViewFrameClick);
    on(ui->miClean, &TfmSurfaceTee::miCleanClick);
    // Each colour item passes itself, so the handler can tell the mode from the item's object
    // name.
    for (QAction *item : colorMode->actions())
        connect(item, &QAction::triggered, this, Guarded([this, item] { RGColorModeClick(item); }));
    connect(ui->sbPrint, &QToolButton::clicked, this, Guarded([this] { sbPrintClick(); }));
    connect(ui->sbSaveAs, &QToolButton::clicked, this, Guarded([this] { sbSaveAsClick(); }));

    ConnectViewBar(ui->ScrollBar1, *ui->Chart, &TChartView3D::Rotation);
    ConnectViewBar(ui->ScrollBar2, *ui->Chart, &TChartView3D::Elevation);
    ConnectViewBar(ui->sbZoom, *ui->Chart, &TChartView3D::Zoom);
    ConnectViewBar(ui->scbHoriz, *ui->Chart, &TChartView3D::HorizOffset);
    ConnectViewBar(ui->scbVert, *ui->Chart, &TChartView3D::VertOffset);
    ConnectViewBar(ui->sbTilt, *ui->Chart, &TChartView3D::Tilt);

    FormCreate();
}

TfmSurfaceTee::~TfmSurfaceTee() = default;

TChart *TfmSurfaceTee::Chart() const
{
    return ui->Chart;
}

// On a low-colour screen the warning appears once, at construction. The series gets sample values
// and a black pen, and the gradient is set.
void TfmSurfaceTee::FormCreate()
{
    if (!RichColors())
        // A line break where the original message has a carriage return.
        ShowMessage(QStringLiteral("This demo looks much better with\n16k colors or greater."));
    series1_->FillSampleValues();
    series1_->Pen.Color = clBlack;
    ApplyGradient();
    // setChecked does not emit triggered, so these marks follow the chart's starting state without
    // running any handler.
    ui->miShowLegend->setChecked(true);
    ui->miGrid->setChecked(true);
    ui->miWireFrame->setChecked(false);
    // The pen is saved after it was set black, so a later wire-frame-off or colour-range step
    // restores a black pen.
    SavedPenColor = series1_->Pen.Color;
    SavedPenVisible = series1_->PenVisible;
}

void TfmSurfaceTee::ApplyGradient()
{
    // The gradient shows only on a rich-colour screen with clean mode off. Both FormCreate and
    // miCleanClick call this.
    ui->Chart->Gradient.Visible = RichColors() && !ui->miClean->isChecked();
}

void TfmSurfaceTee::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit plotShown();
}

// Column and row numbers of the grid are shown as the real X and Y they stand for.
void TfmSurfaceTee::ChartGetAxisLabel(const TChartAxis &axis, const TChartSeries *, QString &labelText, int)
{
    // Labels that are not numbers, and every left-axis label, stay unchanged.
    const std::optional<double> n = NumberText::textToReal(labelText);
    if (!n || axis.Kind == TChartAxisKind::Left)
        return;
    // Grid number n becomes (n - 1) * step + minimum: bottom labels use X, every other axis uses
    // Y. With GridXMin = -2 and GridDX = 0.5, label 1 becomes -2 and label 5 becomes 0.
    const double value = axis.Kind == TChartAxisKind::Bottom ? (*n - 1) * GridDX + GridXMin : (*n - 1) * GridDY + GridYMin;
    labelText = QString::fromStdString(GraphFloatText::General(value, 7, 0));
}

void TfmSurfaceTee::sbPrintClick()
{
    ChartPrintPreview(*ui->Chart, this);
}

void TfmSurfaceTee::sbSaveAsClick()
{
    ChartSaveAsCommand(*ui->Chart, this);
}

void TfmSurfaceTee::sbPropClick()
{
    TChart &chart = *ui->Chart;
    // Unlike the polar window, the editor here is linked to the wire-frame, view-frame and three
    // colour-mode items.
    TChartEditorLinks links;
    links.WireFrame = ui->miWireFrame;
    links.ViewFrame = ui->miViewFrame;
    links.ColorRange = ui->miColorRange;
    links.ColorPalette = ui->miColorPalette;
    links.SingleColor = ui->miSingleColor;
    links.ViewBars = {{&TChartView3D::Rotation, ui->ScrollBar1},   {&TChartView3D::Elevation, ui->ScrollBar2},
                      {&TChartView3D::Zoom, ui->sbZoom},           {&TChartView3D::HorizOffset, ui->scbHoriz},
                      {&TChartView3D::VertOffset, ui->scbVert},    {&TChartView3D::Tilt, ui->sbTilt}};
    links.ChartChanged = [this, &chart] {
        ui->miShowLegend->setChecked(chart.Legend.Visible);
        ui->miGrid->setChecked(chart.LeftAxis.GridVisible);
    };
    // The snapshot copies the control state and the saved chart colour, pen colour and pen
    // visibility by value. Calling the returned function puts all of them back.
    links.KeepWindowState = [this] {
        return [this, controls = KeepWindowControls(*this), chartColor = SavedChartColor, penColor = SavedPenColor,
                penVisible = SavedPenVisible] {
            controls();
            SavedChartColor = chartColor;
            SavedPenColor = penColor;
            SavedPenVisible = penVisible;
        };
    };
    TfmChartEditor editor(this);
    editor.Execute(chart, links);
}

void TfmSurfaceTee::miCopyBitmapClick()
{
    CopyChartToClipboard(*ui->Chart, false);
}

void TfmSurfaceTee::miCopyMetafileClick()
{
    CopyChartToClipboard(*ui->Chart, true);
}

// The action is checked by the click already; the legend follows it.
void TfmSurfaceTee::miShowLegendClick()
{
    ui->Chart->Legend.Visible = ui->miShowLegend->isChecked();
    ui->Chart->Repaint();
}

void TfmSurfaceTee::miGridClick()
{
    // The grid follows the item's new check state.
    SetChartGrid(*ui->Chart, ui->miGrid->isChecked());
}

void TfmSurfaceTee::miWireFrameClick()
{
    // Turning wire frame on saves the current pen first and colours the pen with the start colour.
    // Turning it off restores the saved pen. Saving only on the way on matters: saving on the way
    // off would store the wire-frame pen.
    const bool on = ui->miWireFrame->isChecked();
    if (on) {
        SavedPenColor = series1_->Pen.Color;
        SavedPenVisible = series1_->PenVisible;
    }
    series1_->WireFrame = on;
    if (on) {
        series1_->Pen.Color = series1_->StartColor;
    } else {
        series1_->Pen.Color = SavedPenColor;
        series1_->PenVisible = SavedPenVisible;
    }
    ui->Chart->Repaint();
}

void TfmSurfaceTee::miViewFrameClick()
{
    // The saved pen colour becomes the start colour each time, so a later colour-range or
    // wire-frame-off restore uses it.
    SavedPenColor = series1_->StartColor;
    series1_->PenVisible = ui->miViewFrame->isChecked();
    // The pen takes the start colour in colour-range mode and is black otherwise; its visibility
    // follows the item.
    series1_->Pen.Color = ui->miColorRange->isChecked() ? SavedPenColor : clBlack;
    ui->Chart->Repaint();
}

void TfmSurfaceTee::miCleanClick()
{
    TChart &chart = *ui->Chart;
    const bool clean = ui->miClean->isChecked();
    // ApplyGradient reads the item the click has already checked, so the gradient hides as clean
    // mode goes on.
    ApplyGradient();
    chart.ShowWalls = !clean;
    for (TChartAxis *axis : {&chart.BottomAxis, &chart.LeftAxis, &chart.DepthAxis})
        axis->Visible = !clean;
    if (clean) {
        // The chart colour is saved only when clean mode goes on, so turning it off brings back
        // the colour from before.
        SavedChartColor = chart.Color;
        chart.Color = clBlack;
    } else {
        chart.Color = SavedChartColor;
    }
    chart.Repaint();
}

void TfmSurfaceTee::RGColorModeClick(QAction *item)
{
    // The mode is chosen by object name; any other name changes nothing but still checks the item
    // and repaints.
    const QString name = item->objectName();
    if (name == QLatin1String("miSingleColor")) {
        // Single colour saves the current pen before forcing a visible black pen.
        SavedPenColor = series1_->Pen.Color;
        SavedPenVisible = series1_->PenVisible;
        series1_->Pen.Color = clBlack;
        series1_->PenVisible = true;
        series1_->UseColorRange = false;
        series1_->UsePalette = false;
        series1_->PaletteSteps = 10;
        // setChecked does not run miViewFrameClick, so the pen set here stays black.
        ui->miViewFrame->setChecked(true);
    } else if (name == QLatin1String("miColorRange")) {
        // Colour range restores the pen saved by single colour, wire frame or view frame.
        series1_->Pen.Color = SavedPenColor;
        series1_->PenVisible = SavedPenVisible;
        series1_->UseColorRange = true;
        series1_->UsePalette = false;
        series1_->PaletteSteps = 10;
    } else if (name == QLatin1String("miColorPalette")) {
        // Palette mode leaves the pen alone and uses 50 palette steps instead of 10.
        series1_->UseColorRange = false;
        series1_->UsePalette = true;
        series1_->PaletteSteps = 50;
    }
    item->setChecked(true);
    ui->Chart->Repaint();
}
