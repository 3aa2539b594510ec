// ChartEditor (Series page): the series list, the selected series' title, colour and pen, the surface's and the polar series' own settings.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "graph/GraphTypes.h"
#include "platform/HandlerEdge.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <QAction>
#include <QListWidget>
#include <QRadioButton>

#include <tuple>

using ControlBinding::At;
using ControlBinding::ShowSwatch;
using ControlBinding::Swatch;
using GraphValidates::TIntField;

namespace {

// The order matches the radio buttons paired with these values in ConnectSeries.
enum ColorMode { cmRange, cmPalette, cmSingle };

// Pen width is accepted from 1 up to this bound.
constexpr int MaxPenWidth = 10;
// Palette steps are accepted from 1 up to this bound.
constexpr int MaxPaletteSteps = 256;

// The palette flag wins over the range flag. Example: UsePalette and UseColorRange both true give
// cmPalette, and both false give cmSingle.
ColorMode ModeOf(const TSurfaceSettings &surface)
{
    return surface.UsePalette ? cmPalette : surface.UseColorRange ? cmRange : cmSingle;
}

} // namespace

// Null when there is no chart, when seriesRow_ is -1 (an empty chart), or when the row is past the
// last series.
TChartSeries *TfmChartEditor::SelectedSeries() const
{
    if (!chart_ || seriesRow_ < 0 || seriesRow_ >= chart_->SeriesCount())
        return nullptr;
    return chart_->Series(seriesRow_);
}

TSurfaceSeries *TfmChartEditor::SelectedSurface() const
{
    TChartSeries *series = SelectedSeries();
    return series ? series->AsSurface() : nullptr;
}

TPolarSeries *TfmChartEditor::SelectedPolar() const
{
    TChartSeries *series = SelectedSeries();
    return series ? series->AsPolar() : nullptr;
}

// Only surface and polar series have a pen here. The surface is tried first, and other kinds give
// null, which disables the pen group.
TCanvasPen *TfmChartEditor::SelectedPen() const
{
    if (TSurfaceSeries *surface = SelectedSurface())
        return &surface->Pen;
    if (TPolarSeries *polar = SelectedPolar())
        return &polar->Pen;
    return nullptr;
}

bool *TfmChartEditor::SelectedPenVisible() const
{
    if (TSurfaceSeries *surface = SelectedSurface())
        return &surface->PenVisible;
    if (TPolarSeries *polar = SelectedPolar())
        return &polar->PenVisible;
    return nullptr;
}

// Reads true for the one mode the selected surface draws with. The write ignores its value and
// sets both flags from mode. Example: cmSingle clears both UseColorRange and UsePalette.
TfmChartEditor::Setting<bool> TfmChartEditor::SurfaceColorMode(int mode)
{
    return {[this, mode]() -> std::optional<bool> {
                if (const TSurfaceSeries *surface = SelectedSurface())
                    return ModeOf(*surface) == mode;
                return std::nullopt;
            },
            [this, mode](const bool &) {
                if (TSurfaceSeries *surface = SelectedSurface()) {
                    surface->UseColorRange = mode == cmRange;
                    surface->UsePalette = mode == cmPalette;
                }
            }};
}

// Reads the selected polar series but writes every polar series in the chart. Example: with three
// polar curves, unchecking the box clears the member on all three.
TfmChartEditor::Setting<bool> TfmChartEditor::EveryPolar(bool TPolarSettings::*member)
{
    return {[this, member]() -> std::optional<bool> {
                if (const TPolarSeries *polar = SelectedPolar())
                    return polar->*member;
                return std::nullopt;
            },
            [this, member](const bool &on) {
                for (int i = 0; i < chart_->SeriesCount(); ++i)
                    if (TPolarSeries *polar = chart_->Series(i)->AsPolar())
                        polar->*member = on;
            }};
}

void TfmChartEditor::ConnectSeries()
{
    auto &c = *ui_;
    const auto series = On(&TfmChartEditor::SelectedSeries);
    const auto pen = On(&TfmChartEditor::SelectedPen);
    const auto surface = On(&TfmChartEditor::SelectedSurface);
    const auto polar = On(&TfmChartEditor::SelectedPolar);

    // Row changes are checked and may be refused in SeriesRowChanged.
    connect(c.lbSeries, &QListWidget::currentRowChanged, this, Guarded([this](int row) { SeriesRowChanged(row); }));
    // Ticking an item sets that series' Active flag. Edit does nothing while Loading, so the check
    // states FillSeriesList sets do not write back.
    connect(c.lbSeries, &QListWidget::itemChanged, this, Guarded([this](QListWidgetItem *item) {
                const int row = ui_->lbSeries->row(item);
                Edit([&] { chart_->Series(row)->Active = item->checkState() == Qt::Checked; });
            }));
    // Only the list item's text follows the typed title; the list is not rebuilt, so its selection
    // is left alone.
    binder_.Text(c.edSeriesTitle, series(&TChartSeries::Title), Refilling(&TfmChartEditor::ShowSeriesTitle));
    // The list items show each series' colour swatch, so both the list and the page are refilled.
    binder_.Color(c.btSeriesColor, series(&TChartSeries::SeriesColor),
                  Refilling(&TfmChartEditor::FillSeriesPage));
    connect(c.btDeleteSeries, &QPushButton::clicked, this, Guarded([this] { DeleteSeries(); }));

    // The pen. The surface's shows over its cells as the window's "View
    // Frame" shows it.
    binder_.Check(c.chPenVisible,
                  Command(&TChartEditorLinks::ViewFrame, At<bool>([this] { return SelectedPenVisible(); }),
                          true),
                  {}, Commanded());
    binder_.Color(c.btPenColor, pen(&TCanvasPen::Color));
    binder_.Number(TIntField{c.edPenWidth, "Pen width", 1, MaxPenWidth}, pen(&TCanvasPen::Width));
    binder_.Choice(c.cbPenStyle, pen(&TCanvasPen::Style));

    // The surface.
    binder_.Check(c.chWireFrame,
                  Command(&TChartEditorLinks::WireFrame, surface(&TSurfaceSeries::WireFrame), true), {},
                  Commanded());
    // Each radio button is paired with the window command of the same name and the mode it stands
    // for.
    const std::tuple<QRadioButton *, QAction *TChartEditorLinks::*, ColorMode> modes[] = {
        {c.rbColorRange, &TChartEditorLinks::ColorRange, cmRange},
        {c.rbColorPalette, &TChartEditorLinks::ColorPalette, cmPalette},
        {c.rbSingleColor, &TChartEditorLinks::SingleColor, cmSingle}};
    // The commands here are chosen rather than toggled, so their check marks are not flipped
    // beforehand.
    for (const auto &[button, command, mode] : modes)
        binder_.Choose(button, Command(command, SurfaceColorMode(mode), false), {}, Commanded());
    binder_.Color(c.btStartColor, surface(&TSurfaceSeries::StartColor));
    binder_.Color(c.btEndColor, surface(&TSurfaceSeries::EndColor));
    binder_.Number(TIntField{c.edPaletteSteps, "Palette steps", 1, MaxPaletteSteps},
                   surface(&TSurfaceSeries::PaletteSteps));

    // The polar series. The disk and its labels are shared: the first curve
    // draws them for all, so what they look like is set for all.
    binder_.Check(c.chCircled, EveryPolar(&TPolarSeries::Circled));
    // The pointer and per-point colour settings apply to the selected curve only, unlike the
    // circle and its labels.
    binder_.Check(c.chPointer, polar(&TPolarSeries::PointerVisible));
    binder_.Check(c.chColorEachPoint, polar(&TPolarSeries::ColorEachPoint));
    binder_.Check(c.chCircleLabels, EveryPolar(&TPolarSeries::CircleLabels));
}

// The list is rebuilt from scratch, and the kept row is clamped to the new count. Example:
// deleting row 2 of 3 gives min(2, 1) = 1, the new last row. With no series, the min gives -1 and
// no row is current.
void TfmChartEditor::FillSeriesList()
{
    QListWidget *list = ui_->lbSeries;
    list->clear();
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        const TChartSeries *series = chart_->Series(i);
        auto *item = new QListWidgetItem(Swatch(series->SeriesColor), series->Title, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(series->Active ? Qt::Checked : Qt::Unchecked);
    }
    seriesRow_ = std::min(seriesRow_, chart_->SeriesCount() - 1);
    list->setCurrentRow(seriesRow_);
}

void TfmChartEditor::FillSeries()
{
    auto &c = *ui_;
    TChartSeries *series = SelectedSeries();
    for (QWidget *control : std::initializer_list<QWidget *>{c.edSeriesTitle, c.btSeriesColor, c.gbPen})
        control->setEnabled(series != nullptr);
    c.btDeleteSeries->setEnabled(series != nullptr && links_.CanDeleteSeries);
    c.edSeriesTitle->setText(series ? series->Title : QString());
    ShowSwatch(c.btSeriesColor, series ? series->SeriesColor : clWhite);

    TSurfaceSeries *surface = SelectedSurface();
    TPolarSeries *polar = SelectedPolar();
    const TCanvasPen *pen = SelectedPen();
    const bool *penVisible = SelectedPenVisible();
    c.gbPen->setEnabled(pen != nullptr);
    // The box is unchecked when the series has no pen.
    c.chPenVisible->setChecked(penVisible && *penVisible);
    // The polar line takes the series' colour.
    c.btPenColor->setEnabled(surface != nullptr);
    // Example: a polar series shows its series colour, because its line takes that colour; white
    // shows when no series is selected.
    ShowSwatch(c.btPenColor, surface ? surface->Pen.Color : series ? series->SeriesColor : clWhite);
    binder_.Show(c.edPenWidth);
    // A pen style at psClear or beyond, or no pen at all, shows as the first entry.
    c.cbPenStyle->setCurrentIndex(pen && pen->Style < psClear ? pen->Style : 0);

    // Each kind's group is shown only while a series of that kind is selected.
    c.gbSurface->setVisible(surface != nullptr);
    if (surface) {
        const ColorMode mode = ModeOf(*surface);
        c.chWireFrame->setChecked(surface->WireFrame);
        c.rbColorRange->setChecked(mode == cmRange);
        c.rbColorPalette->setChecked(mode == cmPalette);
        c.rbSingleColor->setChecked(mode == cmSingle);
        // Each mode's colours are edited while the mode draws with them.
        c.btStartColor->setEnabled(mode == cmRange);
        c.btEndColor->setEnabled(mode == cmRange);
        c.edPaletteSteps->setEnabled(mode == cmPalette);
        ShowSwatch(c.btStartColor, surface->StartColor);
        ShowSwatch(c.btEndColor, surface->EndColor);
        binder_.Show(c.edPaletteSteps);
    }
    c.gbPolar->setVisible(polar != nullptr);
    if (polar) {
        c.chCircled->setChecked(polar->Circled);
        c.chPointer->setChecked(polar->PointerVisible);
        c.chColorEachPoint->setChecked(polar->ColorEachPoint);
        c.chCircleLabels->setChecked(polar->CircleLabels);
    }
}

void TfmChartEditor::FillSeriesPage()
{
    FillSeriesList();
    FillSeries();
}

void TfmChartEditor::ShowSeriesTitle()
{
    if (const TChartSeries *series = SelectedSeries())
        ui_->lbSeries->item(seriesRow_)->setText(series->Title);
}

// A refused value of the series shown keeps it shown.
void TfmChartEditor::SeriesRowChanged(int row)
{
    // Row changes caused by filling, or by putting the row back below, are ignored.
    if (Loading || row == seriesRow_)
        return;
    if (!CheckFields(ui_->tsSeries)) {
        Loading = true;
        // Loading is set so that the currentRowChanged this emits returns at once.
        ui_->lbSeries->setCurrentRow(seriesRow_);
        Loading = false;
        return;
    }
    seriesRow_ = row;
    Refill(&TfmChartEditor::FillSeries);
}

void TfmChartEditor::DeleteSeries()
{
    if (!links_.CanDeleteSeries || !SelectedSeries())
        return;
    // deleted_ owns the removed series with its index, so Restore can insert the series back, last
    // deleted first, when the editor is cancelled.
    deleted_.emplace_back(seriesRow_, chart_->TakeSeries(seriesRow_));
    // The list refill clamps seriesRow_, so the next series, or the new last one, becomes
    // selected.
    Refill(&TfmChartEditor::FillSeriesPage);
    Changed();
}
