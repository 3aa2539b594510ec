// GraphMarkerStyles: TfmMarkerStyle, the symbol dialog for a series' markers or for four values of a symbol figure.
#include "plot/GraphMarkerStyles.h"

#include "ui_GraphMarkerStyles.h"

#include "graph/GraphHost.h"
#include "graph/GraphLimits.h"
#include "graph/GraphSeries.h"
#include "graph/GraphValidates.h"
#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/ModalResult.h"
#include "platform/PainterCanvas.h"
#include "platform/RunModal.h"

#include <QListWidget>

#include <array>

using GraphValidates::TIntValidate;

namespace {

// Indexed by style number, with 27 names, one per list entry.
const std::array<const char *, MarkerStyleEntries> StyleNames = {
    "None",         "Rectangle",    "Circle",       "TriangleUp",  "TriangleDown", "Crest",        "Cross",
    "Star",         "Diamond",      "RectDiag",     "ConcaveRect", "CircleCircle", "CircleDiamond", "HalfCircle",
    "CircleCrest",  "CrestCircle",  "4Star",        "5Star",       "4StarCircle",  "5StarCircle",  "6StarCircle",
    "4CircleStar",  "5CircleStar",  "6CircleStar",  "Well",        "Wisker",       "Arrow"};

constexpr int ListImagePixels = 16;
constexpr int PreviewPixels = 48;

} // namespace

QString MarkerStyleName(int style)
{
    // A style outside the list has no name and gets an empty string.
    return style >= 0 && style < MarkerStyleEntries ? QString::fromLatin1(StyleNames[size_t(style)]) : QString();
}

TfmMarkerStyle::TfmMarkerStyle(QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfmMarkerStyle>()), sampleImage_(1, 1, QImage::Format_RGB32),
      sampleGraph_(new TGraph(&DefaultGraphHost(), &sampleImage_))
{
    // Every handler returns early while this is set, so filling the controls and the signals that
    // causes never write anything back. showEvent clears it.
    loading_ = true;
    ui_->setupUi(this);
    // The fixed size is never smaller than the layout's size hint.
    setFixedSize(size().expandedTo(sizeHint()));
    auto &c = *ui_;
    c.Markers->setViewMode(QListView::ListMode);
    c.Markers->setIconSize(QSize(ListImagePixels, ListImagePixels));
    for (int style = 0; style < MarkerStyleEntries; ++style) {
        auto *item = new QListWidgetItem(MarkerStyleName(style), c.Markers);
        // Style 0 is the first entry and gets no icon.
        if (style > 0)
            item->setIcon(QIcon(QPixmap::fromImage(StyleImage(style, clWhite, clBlack, ListImagePixels))));
    }
    // Series mode applies each change at once, so only Close is offered here. EditValues shows
    // Cancel.
    c.btCancel->hide();
    sizeValidate_ = std::make_unique<TIntValidate>(GraphLimits::MinMarkerSize, GraphLimits::MaxMarkerSize, c.edSize,
                                                   this, QStringLiteral("Size of Marker"));
    connect(c.Markers, &QListWidget::itemClicked, this, Guarded([this] { MarkerClicked(); }));
    connect(c.edSize, &QLineEdit::textChanged, this, Guarded([this] { SizeChanged(); }));
    connect(c.btFillColor, &QPushButton::clicked, this, Guarded([this] { ColorClick(true); }));
    connect(c.btPenColor, &QPushButton::clicked, this, Guarded([this] { ColorClick(false); }));
    connect(c.btClose, &QPushButton::clicked, this, [this] { CloseClick(); });
    connect(c.btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmMarkerStyle::~TfmMarkerStyle() = default;

QImage TfmMarkerStyle::StyleImage(int style, TColor fill, TColor pen, int pixels)
{
    // The scratch image is replaced at the requested size, and the sample graph draws through a
    // canvas on it while the swap is in scope.
    sampleImage_ = QImage(pixels, pixels, QImage::Format_RGB32);
    sampleImage_.fill(Qt::white);
    TPainterCanvas canvas(&sampleImage_);
    {
        TCanvasSwap swap(*sampleGraph_, &canvas);
        TMarker marker(sampleGraph_.get(), nullptr, uint8_t(style), 1, fill);
        marker.PenColor = pen;
        // The symbol is centred and 4 pixels smaller than the image. For example, at 16 pixels it
        // is 12 wide and centred at (8, 8).
        marker.DrawSymbol(pixels / 2, pixels / 2, fill, pixels - 4, style);
        canvas.EndPaint();
    }
    // The returned copy is kept apart from the scratch image, which the next call overwrites.
    return sampleImage_.copy();
}

void TfmMarkerStyle::Select(int style)
{
    // Styles past the list have no entry of their own.
    ui_->Markers->setCurrentRow(style < MarkerStyleEntries ? style : -1);
    if (style >= MarkerStyleEntries)
        ui_->Markers->clearSelection();
}

void TfmMarkerStyle::ShowPreview(int style)
{
    // Series mode shows the series' own colours. Value mode shows the colours being edited.
    const TColor fill = series_ ? series_->MarkerFillColor : firstColor_;
    const TColor pen = series_ ? series_->MarkerPenColor : secondColor_;
    ui_->Image1->setPixmap(QPixmap::fromImage(StyleImage(style, fill, pen, PreviewPixels)));
}

bool TfmMarkerStyle::Execute(TSeries &series, QListWidget *seriesList)
{
    // This is set again because the dialog may already have been shown once, and setText below
    // would otherwise fire SizeChanged into the series.
    loading_ = true;
    series_ = &series;
    seriesList_ = seriesList;
    const int style = series.GetMarkerStyle();
    Select(style);
    ui_->edSize->setText(QString::number(series.MarkerSize));
    ShowPreview(style);
    RunModal(*this);
    // Changes were already written to the series, so there is nothing to undo and the result is
    // true.
    return true;
}

bool TfmMarkerStyle::EditValues(uint8_t &style, int32_t &size, TColor &firstColor, TColor &secondColor)
{
    loading_ = true;
    series_ = nullptr;
    seriesList_ = nullptr;
    style_ = style;
    size_ = size;
    firstColor_ = firstColor;
    secondColor_ = secondColor;
    Select(style);
    ui_->edSize->setText(QString::number(size));
    ShowPreview(style);
    ui_->btCancel->show();
    ui_->btClose->setText(QStringLiteral("&OK"));
    // On Cancel the caller's four values keep what they held on entry.
    if (RunModal(*this) != mrOk)
        return false;
    style = style_;
    size = size_;
    firstColor = firstColor_;
    secondColor = secondColor_;
    return true;
}

void TfmMarkerStyle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loading_ = false;
}

std::vector<TSeries *> TfmMarkerStyle::SelectedSeries() const
{
    std::vector<TSeries *> selected;
    if (!seriesList_)
        return selected;
    // Items that hold no series pointer are skipped.
    for (QListWidgetItem *item : seriesList_->selectedItems())
        if (auto *s = static_cast<TSeries *>(item->data(Qt::UserRole).value<void *>()))
            selected.push_back(s);
    return selected;
}

void TfmMarkerStyle::Redraw()
{
    if (series_ && series_->Graph)
        series_->Graph->Draw();
}

void TfmMarkerStyle::MarkerClicked()
{
    if (loading_)
        return;
    // Row -1 means no entry is current, as after Select with a style past the list, so nothing
    // changes.
    const int n = ui_->Markers->currentRow();
    if (n < 0)
        return;
    if (!series_) {
        style_ = uint8_t(n);
        ShowPreview(n);
        return;
    }
    series_->SetMarkerStyle(uint8_t(n));
    // A matrix series keeps its own flag in the style's top bit.
    ShowPreview(series_->GetMarkerStyle() & 0x7F);
    const std::vector<TSeries *> selected = SelectedSeries();
    // When the caller's list does not have exactly one series selected, each selected series
    // copies the style of the series under the list's current item. With exactly one selected,
    // only series_ changes.
    if (seriesList_ && selected.size() != 1) {
        const QListWidgetItem *caret = seriesList_->currentItem();
        auto *model = caret ? static_cast<TSeries *>(caret->data(Qt::UserRole).value<void *>()) : nullptr;
        if (model)
            for (TSeries *s : selected)
                s->SetMarkerStyle(model->GetMarkerStyle());
    }
    Redraw();
}

void TfmMarkerStyle::SizeChanged()
{
    if (loading_)
        return;
    // Text that does not validate leaves the size as it was, so a half-typed number is not
    // applied.
    sizeValidate_->CheckChars();
    if (!sizeValidate_->ValidateSilent())
        return;
    const int32_t size = sizeValidate_->Value;
    if (!series_) {
        size_ = size;
        return;
    }
    series_->SetMarkerSize(size);
    const std::vector<TSeries *> selected = SelectedSeries();
    // The other selected series follow only when more than one is selected.
    if (selected.size() > 1)
        for (TSeries *s : selected)
            s->SetMarkerSize(size);
    Redraw();
}

// Both callers of the value mode hand the fill colour first.
void TfmMarkerStyle::ColorClick(bool fill)
{
    if (loading_)
        return;
    TColorDialog dialog;
    if (!series_) {
        // A reference to the colour being edited, so one branch serves both buttons.
        TColor &color = fill ? firstColor_ : secondColor_;
        dialog.Color = color;
        if (dialog.Execute(this)) {
            color = dialog.Color;
            ShowPreview(style_);
        }
        return;
    }
    dialog.Color = fill ? series_->MarkerFillColor : series_->MarkerPenColor;
    if (!dialog.Execute(this))
        return;
    if (fill)
        series_->SetMarkerFillColor(dialog.Color);
    else
        series_->SetMarkerPenColor(dialog.Color);
    // The top bit is masked off here as well, for the same reason as in MarkerClicked.
    ShowPreview(series_->GetMarkerStyle() & 0x7F);
    Redraw();
}

void TfmMarkerStyle::CloseClick()
{
    // This is set before done() so that signals fired while the dialog closes are ignored.
    loading_ = true;
    done(mrOk);
}
