// GraphProperties (Series tab): the series list, drawing order, style, line, colour, symbols, axes and data.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "plot/GraphImport.h"
#include "plot/GraphMarkerStyles.h"
#include "plot/Plot.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

// A series of this style has most of its editing controls disabled in clSeriesClick.
constexpr int StyleMatrix = 9;

// These values reach MoveSeries as a plain int.
enum OrderButton { obTop, obUp, obDown, obBottom };

// The styles drawn with a line: the line style and width apply to them.
bool HasLine(int style)
{
    return style == 2 || style == 3 || style == 4 || style == 6;
}

// Symbols are drawn for styles 1, 3, 4, 6 and the matrix style, so the symbol button is enabled
// only for these.
bool HasSymbols(int style)
{
    return style == 1 || style == 3 || style == 4 || style == 6 || style == StyleMatrix;
}

// Styles 8 and 10 are bars, whose marker size serves as the bar width.
bool IsBar(int style)
{
    return style == 8 || style == 10;
}

} // namespace

TSeries *TfmGraphProperties::SeriesOf(const QListWidgetItem *item)
{
    // Each list item's UserRole holds a raw TSeries pointer stored by the fill functions; the item
    // does not own it. A null item gives a null pointer.
    return item ? static_cast<TSeries *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

// Layers are walked from last to first, so the last layer, drawn on top, appears in row 0.
// Non-series layers are skipped, and SeriesCount counts only series.
void TfmGraphProperties::FillSeriesLists()
{
    ui_->tbSeries->clear();
    SeriesCount = 0;
    for (int32_t i = Graph->LayerCount() - 1; i >= 0; --i)
        if (auto *series = dynamic_cast<TSeries *>(Graph->GetLayer(i))) {
            auto *item = new QListWidgetItem(series->Name, ui_->tbSeries);
            item->setData(Qt::UserRole, QVariant::fromValue<void *>(series));
            ++SeriesCount;
        }
    FillSeriesList();
}

void TfmGraphProperties::FillSeriesList()
{
    // Setting Loading stops setCheckState from firing the itemChanged handler. The previous value
    // is restored rather than cleared, so a call made inside another fill keeps the outer guard.
    const bool loading = Loading;
    Loading = true;
    QListWidget *list = ui_->clSeries;
    list->clear();
    for (int32_t i = Graph->LayerCount() - 1; i >= 0; --i)
        if (auto *series = dynamic_cast<TSeries *>(Graph->GetLayer(i))) {
            auto *item = new QListWidgetItem(series->Name, list);
            item->setData(Qt::UserRole, QVariant::fromValue<void *>(series));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(series->Visible ? Qt::Checked : Qt::Unchecked);
        }
    Loading = loading;
}

// Series are returned in list row order, which is top layer first.
std::vector<TSeries *> TfmGraphProperties::SelectedSeries() const
{
    std::vector<TSeries *> selected;
    QListWidget *list = ui_->clSeries;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            selected.push_back(SeriesOf(list->item(row)));
    return selected;
}

TSeries *TfmGraphProperties::CaretSeries() const
{
    return SeriesOf(ui_->clSeries->currentItem());
}

void TfmGraphProperties::RefreshLegendEntry(TLayer *layer)
{
    auto *series = dynamic_cast<TSeries *>(layer);
    // Nothing happens for a layer that is not a series, for a graph without a legend, or for a
    // series that has no entry in the legend.
    if (!series || !Graph->Legend)
        return;
    const int32_t at = Graph->Legend->IndexOfSeries(series);
    if (at >= 0)
        series->UpdateLegendEntry(dynamic_cast<TLineLegend *>(Graph->Legend->Entries[size_t(at)]));
}

void TfmGraphProperties::ConnectSeries()
{
    auto &c = *ui_;
    c.clSeries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The style box's own entries stand for the styles 1 to 8.
    connect(c.clSeries, &QListWidget::itemSelectionChanged, this, Guarded([this] { clSeriesClick(); }));
    connect(c.clSeries, &QListWidget::itemChanged, this,
            Guarded([this](QListWidgetItem *item) { clSeriesClickCheck(item); }));
    connect(c.btnTop, &QPushButton::clicked, this, Guarded([this] { MoveSeries(obTop); }));
    connect(c.btnUp, &QPushButton::clicked, this, Guarded([this] { MoveSeries(obUp); }));
    connect(c.btnDown, &QPushButton::clicked, this, Guarded([this] { MoveSeries(obDown); }));
    connect(c.btnBottom, &QPushButton::clicked, this, Guarded([this] { MoveSeries(obBottom); }));
    connect(c.btSeriesDelete, &QPushButton::clicked, this, Guarded([this] { DeleteSelectedSeries(); }));
    // Renaming needs exactly one selected series. The name goes to the series on every keystroke,
    // and the list text is changed under Loading so itemChanged ignores it. The legend and repaint
    // wait for nameDone.
    connect(c.edSeriesName, &QLineEdit::textEdited, this, Guarded([this](const QString &text) {
                if (Loading || ui_->clSeries->selectedItems().size() != 1)
                    return;
                QListWidgetItem *item = ui_->clSeries->selectedItems().front();
                SeriesOf(item)->Name = text;
                const bool loading = Loading;
                Loading = true;
                item->setText(text);
                Loading = loading;
            }));
    // Enter and leaving the field both refresh the caret series' legend entry, mark the change and
    // repaint.
    const auto nameDone = [this] {
        RefreshLegendEntry(CaretSeries());
        MarkChanged();
        ApplyIfLive();
    };
    Keys(c.edSeriesName, {.enter = nameDone, .exit = nameDone, .helpKey = true});
    connect(c.cbSeriesStyle, &QComboBox::activated, this,
            Guarded([this](int index) { SeriesStyleChanged(index); }));
    // The line style is the one series' under the caret.
    binder_.Index(c.cbSeriesLineStyle, {[this]() -> std::optional<int> {
                                            const TSeries *series = CaretSeries();
                                            if (!series)
                                                return std::nullopt;
                                            return series->LineStyle;
                                        },
                                        [this](const int &index) {
                                            TSeries *series = CaretSeries();
                                            series->SetLineStyle(uint8_t(index));
                                            RefreshLegendEntry(series);
                                        }});
    connect(c.sbTicknessUp, &QToolButton::clicked, this, Guarded([this] { StepLineWidth(1); }));
    connect(c.sbTicknessDn, &QToolButton::clicked, this, Guarded([this] { StepLineWidth(-1); }));
    // Every series selected takes the secondary axes as the boxes say.
    const auto everySelected = [this](void (TSeries::*set)(bool)) {
        return ControlBinding::Writes<bool>([this, set](bool on) {
            for (TSeries *series : SelectedSeries())
                (series->*set)(on);
        });
    };
    binder_.Check(c.chbXAxis2, everySelected(&TSeries::SetUsesX2));
    binder_.Check(c.chbYAxis2, everySelected(&TSeries::SetUsesY2));
    // The colour is the one series' selected.
    binder_.Color(c.btSeriesColor, {[this]() -> std::optional<TColor> {
                                        const std::vector<TSeries *> selected = SelectedSeries();
                                        if (selected.size() != 1)
                                            return std::nullopt;
                                        return selected.front()->GetColor();
                                    },
                                    [this](const TColor &color) {
                                        TSeries *series = SelectedSeries().front();
                                        series->SetColor(color);
                                        RefreshLegendEntry(series);
                                    }});
    connect(c.btSeriesMarkers, &QPushButton::clicked, this, Guarded([this] { SymbolsClick(); }));
    connect(c.btSeriesEditData, &QPushButton::clicked, this, Guarded([this] { EditDataClick(); }));
    connect(c.btAdd, &QPushButton::clicked, this, Guarded([this] { AddDataClick(); }));
}

// This loads the series controls from the selection. Loading is held so that setting the controls
// does not write back into the series. When the selection is not exactly one series, the name and
// style boxes are cleared and the width field shows 1. The style, width and line controls stay
// enabled so a change can reach every selected series.
void TfmGraphProperties::clSeriesClick()
{
    if (Loading)
        return;
    auto &c = *ui_;
    const std::vector<TSeries *> selected = SelectedSeries();
    const bool loading = Loading;
    Loading = true;
    c.gbSeriesProperties->setEnabled(true);
    if (selected.size() != 1) {
        c.edSeriesName->clear();
        c.cbSeriesLineStyle->setCurrentIndex(-1);
        c.cbSeriesStyle->setCurrentIndex(-1);
        c.sbTicknessUp->setEnabled(true);
        c.sbTicknessDn->setEnabled(true);
        c.cbSeriesLineStyle->setEnabled(true);
        c.Edit1->setText(QStringLiteral("1"));
        c.cbSeriesStyle->setEnabled(true);
        // With the order locked no order button ever works.
        c.btnUp->setEnabled(!SeriesOrderLocked);
        c.btnTop->setEnabled(false);
        c.btnDown->setEnabled(false);
        c.btnBottom->setEnabled(false);
        c.btSeriesColor->setEnabled(false);
        c.btSeriesEditData->setEnabled(false);
        Loading = loading;
        return;
    }
    TSeries &series = *selected.front();
    c.chbXAxis2->setChecked(series.UsesX2());
    c.chbYAxis2->setChecked(series.UsesY2());
    c.edSeriesName->setText(series.Name);
    for (QPushButton *button : {c.btnTop, c.btnUp, c.btnDown, c.btnBottom})
        button->setEnabled(!SeriesOrderLocked);
    c.btSeriesMarkers->setEnabled(true);
    c.btSeriesColor->setEnabled(true);
    // A matrix series keeps only the delete button among these controls; data, colour, line, width
    // and style editing are all disabled.
    const int style = series.Style;
    const bool matrix = style == StyleMatrix;
    for (QWidget *control : {static_cast<QWidget *>(c.btAdd), static_cast<QWidget *>(c.btSeriesEditData),
                             static_cast<QWidget *>(c.btSeriesColor), static_cast<QWidget *>(c.cbSeriesLineStyle),
                             static_cast<QWidget *>(c.sbTicknessUp), static_cast<QWidget *>(c.sbTicknessDn),
                             static_cast<QWidget *>(c.cbSeriesStyle)})
        control->setEnabled(!matrix);
    if (!matrix)
        c.btSeriesDelete->setEnabled(true);
    ShowStyleControls(style);
    if (HasLine(style)) {
        c.cbSeriesLineStyle->setCurrentIndex(series.LineStyle);
        c.Edit1->setText(QString::number(series.OutputLineWidth()));
    }
    // The z-ordered bar has no entry of its own.
    c.cbSeriesStyle->setCurrentIndex(style >= 1 && style <= c.cbSeriesStyle->count() ? style - 1 : -1);
    Loading = loading;
}

void TfmGraphProperties::ShowStyleControls(int style)
{
    auto &c = *ui_;
    // The line style and width buttons make sense only for styles drawn with a line.
    if (!HasLine(style)) {
        c.cbSeriesLineStyle->setCurrentIndex(-1);
        c.cbSeriesLineStyle->setEnabled(false);
        c.sbTicknessUp->setEnabled(false);
        c.sbTicknessDn->setEnabled(false);
    } else {
        c.cbSeriesLineStyle->setEnabled(true);
        c.sbTicknessUp->setEnabled(true);
        c.sbTicknessDn->setEnabled(true);
    }
    c.btSeriesMarkers->setEnabled(HasSymbols(style));
    // For symbol styles the colour button is on except for style 1 and the matrix style. For other
    // styles it keeps whatever state clSeriesClick gave it.
    if (HasSymbols(style))
        c.btSeriesColor->setEnabled(style != 1 && style != StyleMatrix);
}

// A checkbox click makes its item current and selected. Its check state and the two axis boxes are
// then copied to every selected series. For example, with three series selected, unticking one of
// them hides all three.
void TfmGraphProperties::clSeriesClickCheck(QListWidgetItem *item)
{
    if (Loading)
        return;
    clSeriesClick();
    QListWidget *list = ui_->clSeries;
    const bool loading = Loading;
    Loading = true;
    list->setCurrentItem(item, QItemSelectionModel::Current);
    if (!item->isSelected())
        item->setSelected(true);
    const Qt::CheckState mark = item->checkState();
    const bool x2 = ui_->chbXAxis2->isChecked();
    const bool y2 = ui_->chbYAxis2->isChecked();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *entry = list->item(row);
        if (!entry->isSelected())
            continue;
        TSeries *series = SeriesOf(entry);
        series->SetVisible(mark == Qt::Checked);
        entry->setCheckState(mark);
        series->SetUsesX2(x2);
        series->SetUsesY2(y2);
    }
    Loading = loading;
    MarkChanged();
    ApplyIfLive();
}

// Rows are Layers in reverse, so row 0 is the last layer. Top moves the series to the end of
// Layers and Up swaps it with the next layer; Down swaps it with the previous layer and Bottom
// moves it to the front. The warning shows when no selected row is current, or when Top or Up is
// used at row 0. Down or Bottom at the last row does nothing, silently.
void TfmGraphProperties::MoveSeries(int button)
{
    QListWidget *list = ui_->clSeries;
    const int i = list->currentRow();
    const int last = list->count() - 1;
    const bool none = i < 0 || !list->currentItem()->isSelected();
    const bool warnTop = button == obTop || button == obUp;
    if (none || (warnTop && i == 0)) {
        MessageDlg(QStringLiteral("Select series for reorder"), mtWarning, {mbOK});
        return;
    }
    if (!warnTop && i == last)
        return;
    TSeries *series = SeriesOf(list->item(i));
    std::vector<TLayer *> &layers = Graph->Layers;
    const int32_t at = Graph->IndexOfLayer(series);
    if (at < 0)
        return;
    int select = i;
    switch (button) {
    case obTop:
        layers.erase(layers.begin() + at);
        layers.push_back(series);
        select = 0;
        break;
    case obUp:
        if (at + 1 < int32_t(layers.size()))
            std::swap(layers[size_t(at)], layers[size_t(at + 1)]);
        select = i - 1;
        break;
    case obDown:
        if (at > 0)
            std::swap(layers[size_t(at)], layers[size_t(at - 1)]);
        select = i + 1;
        break;
    default:
        layers.erase(layers.begin() + at);
        layers.insert(layers.begin(), series);
        select = last;
        break;
    }
    // The list is rebuilt to show the new order, and the moved series' new row is selected again.
    FillSeriesList();
    list->setCurrentRow(select);
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::DeleteSelectedSeries()
{
    QListWidget *list = ui_->clSeries;
    if (list->selectedItems().isEmpty()) {
        MessageDlg(QStringLiteral("Select series for delete"), mtWarning, {mbOK});
        return;
    }
    // mrOK is needed to go on; Cancel or closing the dialog keeps every series.
    if (MessageDlg(QStringLiteral("Do you really want to delete series?"), mtWarning, {mbOK, mbCancel}) != mrOK)
        return;
    const bool loading = Loading;
    Loading = true;
    // Rows are walked from the bottom, so deleting an item never shifts a row not yet visited.
    // Each series is removed from the layers and freed, then its item is deleted.
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = list->item(row);
        if (!item->isSelected())
            continue;
        TSeries *series = SeriesOf(item);
        const int32_t at = Graph->IndexOfLayer(series);
        if (at >= 0) {
            Graph->DeleteLayer(at);
            delete series;
        }
        delete item;
        // The operations list must not offer a freed series.
        for (int op = ui_->tbSeries->count() - 1; op >= 0; --op)
            if (SeriesOf(ui_->tbSeries->item(op)) == series)
                delete ui_->tbSeries->item(op);
        if (FirstSeries == series) {
            FirstSeries = nullptr;
            ui_->edFirst->clear();
        }
        if (SecondSeries == series) {
            SecondSeries = nullptr;
            ui_->edSecond->clear();
        }
        // SeriesCount drops once for each list item removed.
        --SeriesCount;
    }
    Loading = loading;
    // The fields must not go on showing a deleted series.
    clSeriesClick();
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::SeriesStyleChanged(int index)
{
    // Combo entry i stands for style i+1; an index of -1 means nothing is chosen.
    if (Loading || index < 0)
        return;
    for (TSeries *series : SelectedSeries()) {
        // A bar's marker size is its width: a symbol style needs a symbol's size.
        if (IsBar(series->Style) && index < 4)
            series->SetMarkerSize(6);
        series->SetStyle(uint8_t(index + 1));
        // Every selected series receives the same style, so the controls end up showing that one
        // style.
        ShowStyleControls(index + 1);
    }
    // All entries are refreshed, not just the selected ones, since a style change alters how a
    // series draws its legend sample.
    for (int row = 0; row < ui_->clSeries->count(); ++row)
        RefreshLegendEntry(SeriesOf(ui_->clSeries->item(row)));
    MarkChanged();
    ApplyIfLive();
}

// The width is read from Edit1, and text that does not parse counts as 1. It never goes below 1.
// For example, "3" with +1 gives 4, which is applied to every selected series.
void TfmGraphProperties::StepLineWidth(int step)
{
    bool ok = false;
    int width = ui_->Edit1->text().toInt(&ok);
    if (!ok)
        width = 1;
    if (step < 0 && width == 1)
        return;
    width = std::max(1, width + step);
    ui_->Edit1->setText(QString::number(width));
    for (TSeries *series : SelectedSeries())
        series->SetLineWidth(width);
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::SymbolsClick()
{
    TSeries *series = CaretSeries();
    if (!series)
        return;
    {
        TfmMarkerStyle dialog(this);
        dialog.Execute(*series, ui_->clSeries);
    }
    const std::vector<TSeries *> selected = SelectedSeries();
    // With more than one series selected, the caret series' marker style, and its BarPixelWidth as
    // marker size, are copied to all of them.
    if (selected.size() > 1) {
        const uint8_t style = series->GetMarkerStyle();
        const int32_t size = series->BarPixelWidth();
        for (TSeries *s : selected) {
            s->SetMarkerStyle(style);
            s->SetMarkerSize(size);
        }
    }
    for (TSeries *s : selected)
        RefreshLegendEntry(s);
    RefreshLegendEntry(series);
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::EditDataClick()
{
    const std::vector<TSeries *> selected = SelectedSeries();
    // Data can be edited only when exactly one series is selected.
    if (selected.size() != 1)
        return;
    {
        TfmGraphImport dialog(this);
        // The plot repaints right after a successful edit, and again below after the legend entry
        // is refreshed.
        if (dialog.Execute(*Graph, selected.front()))
            ApplyIfLive();
    }
    RefreshLegendEntry(selected.front());
    MarkChanged();
    ApplyIfLive();
}

void TfmGraphProperties::AddDataClick()
{
    TfmGraphImport dialog(this);
    // The change is marked and repainted only when Execute reports success.
    if (dialog.Execute(*Graph, nullptr)) {
        MarkChanged();
        ApplyIfLive();
    }
}
