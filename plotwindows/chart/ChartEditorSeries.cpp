// ChartEditor (Series page): the series list, the selected series' title, colour and pen, the surface's and the polar series' own settings.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "graph/GraphTypes.h"
#include "platform/HandlerEdge.h"
#include "plotwindows/chart/PolarSeries.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <QAction>
#include <QListWidget>
#include <QPixmap>

namespace {

enum ColorMode { cmRange, cmPalette, cmSingle };

constexpr int MaxPenWidth = 10;
constexpr int MaxPaletteSteps = 256;
constexpr int ListSwatchSize = 10;

// The pen that draws the series' lines, and whether it is shown.
struct SeriesPen
{
    TCanvasPen *Pen = nullptr;
    bool *Visible = nullptr;
    // The polar line takes the series' colour.
    bool OwnColor = true;
};

SeriesPen PenOf(TChartSeries *series)
{
    if (auto *surface = dynamic_cast<TSurfaceSeries *>(series))
        return {&surface->Pen, &surface->PenVisible, true};
    if (auto *polar = dynamic_cast<TPolarSeries *>(series))
        return {&polar->Pen, &polar->PenVisible, false};
    return {};
}

ColorMode ModeOf(const TSurfaceSeries &surface)
{
    return surface.UsePalette ? cmPalette : surface.UseColorRange ? cmRange : cmSingle;
}

QIcon Swatch(TColor color)
{
    QPixmap swatch(ListSwatchSize, ListSwatchSize);
    swatch.fill(QColor::fromRgb(ColorToOpaqueRgb(color)));
    return QIcon(swatch);
}

} // namespace

TChartSeries *TfmChartEditor::SelectedSeries() const
{
    if (!chart_ || seriesRow_ < 0 || seriesRow_ >= chart_->SeriesCount())
        return nullptr;
    return chart_->Series(seriesRow_);
}

void TfmChartEditor::ConnectSeries()
{
    auto &c = *ui_;
    connect(c.lbSeries, &QListWidget::currentRowChanged, this, Guarded([this](int row) { SeriesRowChanged(row); }));
    connect(c.lbSeries, &QListWidget::itemChanged, this, Guarded([this](QListWidgetItem *item) {
                const int row = ui_->lbSeries->row(item);
                Edit([&] { chart_->Series(row)->Active = item->checkState() == Qt::Checked; });
            }));
    connect(c.edSeriesTitle, &QLineEdit::textChanged, this, Guarded([this](const QString &text) {
                if (!SelectedSeries())
                    return;
                Edit([&] { SelectedSeries()->Title = text; });
                const bool loading = Loading;
                Loading = true;
                ui_->lbSeries->item(seriesRow_)->setText(text);
                Loading = loading;
            }));
    connect(c.btSeriesColor, &QPushButton::clicked, this, Guarded([this] {
                TChartSeries *series = SelectedSeries();
                TColor color = series ? series->SeriesColor : 0;
                if (!series || !PickColor(color))
                    return;
                Edit([&] { series->SeriesColor = color; });
                Refill(&TfmChartEditor::FillSeriesList);
                Refill(&TfmChartEditor::FillSeries);
            }));
    connect(c.btDeleteSeries, &QPushButton::clicked, this, Guarded([this] { DeleteSeries(); }));

    // The pen.
    connect(c.chPenVisible, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (!Loading)
                    SetPenVisible(on);
            }));
    connect(c.btPenColor, &QPushButton::clicked, this, Guarded([this] {
                const SeriesPen pen = PenOf(SelectedSeries());
                TColor color = pen.Pen ? pen.Pen->Color : 0;
                if (!pen.Pen || !PickColor(color))
                    return;
                Edit([&] {
                    pen.Pen->Color = color;
                    ShowColor(ui_->btPenColor, color);
                });
            }));
    AddField(
        c.edPenWidth, QStringLiteral("Pen width"), 1, MaxPenWidth, true,
        [this] {
            const SeriesPen pen = PenOf(SelectedSeries());
            return pen.Pen ? pen.Pen->Width : 1;
        },
        [this](double width) {
            if (const SeriesPen pen = PenOf(SelectedSeries()); pen.Pen)
                pen.Pen->Width = int32_t(width);
        });
    connect(c.cbPenStyle, &QComboBox::activated, this, Guarded([this](int style) {
                Edit([&] {
                    if (const SeriesPen pen = PenOf(SelectedSeries()); pen.Pen)
                        pen.Pen->Style = TPenStyle(style);
                });
            }));

    // The surface.
    connect(c.chWireFrame, &QCheckBox::toggled, this, Guarded([this](bool on) {
                auto *surface = dynamic_cast<TSurfaceSeries *>(SelectedSeries());
                if (Loading || !surface || surface->WireFrame == on)
                    return;
                if (links_.WireFrame) {
                    links_.WireFrame->setChecked(!on);
                    Trigger(links_.WireFrame);
                } else {
                    Edit([&] { surface->WireFrame = on; });
                }
            }));
    const std::pair<QRadioButton *, ColorMode> modes[] = {
        {c.rbColorRange, cmRange}, {c.rbColorPalette, cmPalette}, {c.rbSingleColor, cmSingle}};
    for (const auto &[button, mode] : modes)
        connect(button, &QRadioButton::toggled, this, Guarded([this, mode](bool on) {
                    if (!on || Loading)
                        return;
                    QAction *command = mode == cmRange     ? links_.ColorRange
                                       : mode == cmPalette ? links_.ColorPalette
                                                           : links_.SingleColor;
                    SetColorMode(command, mode);
                }));
    for (const bool start : {true, false})
        connect(start ? c.btStartColor : c.btEndColor, &QPushButton::clicked, this, Guarded([this, start] {
                    auto *surface = dynamic_cast<TSurfaceSeries *>(SelectedSeries());
                    if (!surface)
                        return;
                    TColor &target = start ? surface->StartColor : surface->EndColor;
                    TColor color = target;
                    if (!PickColor(color))
                        return;
                    Edit([&] {
                        target = color;
                        ShowColor(start ? ui_->btStartColor : ui_->btEndColor, color);
                    });
                }));
    AddField(
        c.edPaletteSteps, QStringLiteral("Palette steps"), 1, MaxPaletteSteps, true,
        [this] {
            auto *surface = dynamic_cast<TSurfaceSeries *>(SelectedSeries());
            return surface ? surface->PaletteSteps : 1;
        },
        [this](double steps) {
            if (auto *surface = dynamic_cast<TSurfaceSeries *>(SelectedSeries()))
                surface->PaletteSteps = int(steps);
        });

    // The polar series. The disk and its labels are shared: the first curve
    // draws them for all, so what they look like is set for all.
    struct PolarCheck
    {
        QCheckBox *box;
        bool TPolarSeries::*setting;
        bool shared;
    };
    const PolarCheck polarChecks[] = {
        {c.chCircled, &TPolarSeries::Circled, true},
        {c.chPointer, &TPolarSeries::PointerVisible, false},
        {c.chColorEachPoint, &TPolarSeries::ColorEachPoint, false},
        {c.chCircleLabels, &TPolarSeries::CircleLabels, true},
    };
    for (const PolarCheck &check : polarChecks)
        connect(check.box, &QCheckBox::toggled, this,
                Guarded([this, setting = check.setting, shared = check.shared](bool on) {
                    Edit([&] {
                        for (int i = 0; i < chart_->SeriesCount(); ++i) {
                            auto *polar = dynamic_cast<TPolarSeries *>(chart_->Series(i));
                            if (polar && (shared || i == seriesRow_))
                                polar->*setting = on;
                        }
                    });
                }));
}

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
    for (QWidget *control : {static_cast<QWidget *>(c.edSeriesTitle), static_cast<QWidget *>(c.btSeriesColor),
                             static_cast<QWidget *>(c.gbPen)})
        control->setEnabled(series != nullptr);
    c.btDeleteSeries->setEnabled(series != nullptr && links_.CanDeleteSeries);
    c.edSeriesTitle->setText(series ? series->Title : QString());
    ShowColor(c.btSeriesColor, series ? series->SeriesColor : clWhite);

    const SeriesPen pen = PenOf(series);
    c.gbPen->setEnabled(pen.Pen != nullptr);
    c.chPenVisible->setChecked(pen.Visible && *pen.Visible);
    c.btPenColor->setEnabled(pen.Pen != nullptr && pen.OwnColor);
    ShowColor(c.btPenColor, pen.Pen && pen.OwnColor ? pen.Pen->Color : series ? series->SeriesColor : clWhite);
    ShowField(c.edPenWidth);
    c.cbPenStyle->setCurrentIndex(pen.Pen && pen.Pen->Style < psClear ? pen.Pen->Style : 0);

    auto *surface = dynamic_cast<TSurfaceSeries *>(series);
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
        ShowColor(c.btStartColor, surface->StartColor);
        ShowColor(c.btEndColor, surface->EndColor);
        ShowField(c.edPaletteSteps);
    }
    auto *polar = dynamic_cast<TPolarSeries *>(series);
    c.gbPolar->setVisible(polar != nullptr);
    if (polar) {
        c.chCircled->setChecked(polar->Circled);
        c.chPointer->setChecked(polar->PointerVisible);
        c.chColorEachPoint->setChecked(polar->ColorEachPoint);
        c.chCircleLabels->setChecked(polar->CircleLabels);
    }
}

// A refused value of the series shown keeps it shown.
void TfmChartEditor::SeriesRowChanged(int row)
{
    if (Loading || row == seriesRow_)
        return;
    if (!CheckFields(ui_->tsSeries)) {
        Loading = true;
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
    deleted_.emplace_back(seriesRow_, chart_->TakeSeries(seriesRow_));
    Refill(&TfmChartEditor::FillSeriesList);
    Refill(&TfmChartEditor::FillSeries);
    Changed();
}

// The surface's pen shows over its cells as the window's "View Frame" shows
// it, so that the window's items and what it keeps follow.
void TfmChartEditor::SetPenVisible(bool on)
{
    TChartSeries *series = SelectedSeries();
    const SeriesPen pen = PenOf(series);
    if (!pen.Visible || *pen.Visible == on)
        return;
    if (links_.ViewFrame && dynamic_cast<TSurfaceSeries *>(series)) {
        links_.ViewFrame->setChecked(!on);
        Trigger(links_.ViewFrame);
    } else {
        Edit([&] { *pen.Visible = on; });
    }
}

void TfmChartEditor::SetColorMode(QAction *command, int mode)
{
    auto *surface = dynamic_cast<TSurfaceSeries *>(SelectedSeries());
    if (!surface || ModeOf(*surface) == mode)
        return;
    if (command) {
        Trigger(command);
        return;
    }
    Edit([&] {
        surface->UseColorRange = mode == cmRange;
        surface->UsePalette = mode == cmPalette;
    });
    Refill(&TfmChartEditor::FillSeries);
}
