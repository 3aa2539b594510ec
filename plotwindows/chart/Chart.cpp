// TChart: series ownership, axis ranges and labels, legend entries, and the widget's paint.
#include "plotwindows/chart/Chart.h"

#include "graph/GraphFloatText.h"
#include "graph/GraphNicenums.h"
#include "graph/GraphTypes.h"
#include "plotwindows/chart/ChartPainter.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

TChartSeries::~TChartSeries() = default;

void TChartSeries::Changed() const
{
    if (chart_)
        chart_->Repaint();
}

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Title.Font.Color = 0x800000;
    Title.Font.Style = TFontStyles{fsBold};
    Title.Font.Size = 10;
    Foot.Font.Color = 0x0000FF;
    Foot.Font.Style = TFontStyles{fsItalic};
    Foot.Visible = false;
    for (TChartAxis *axis : {&BottomAxis, &LeftAxis, &DepthAxis})
        axis->GridColor = clScrollBar;
}

TChart::~TChart() = default;

void TChart::AddSeries(std::unique_ptr<TChartSeries> series)
{
    series->chart_ = this;
    series->Attached();
    series_.push_back(std::move(series));
    Repaint();
}

void TChart::RemoveAllSeries()
{
    series_.clear();
    Repaint();
}

std::unique_ptr<TChartSeries> TChart::TakeSeries(int index)
{
    std::unique_ptr<TChartSeries> series = std::move(series_.at(std::size_t(index)));
    series_.erase(series_.begin() + index);
    series->chart_ = nullptr;
    Repaint();
    return series;
}

void TChart::InsertSeries(int index, std::unique_ptr<TChartSeries> series)
{
    series->chart_ = this;
    series_.insert(series_.begin() + std::clamp(index, 0, SeriesCount()), std::move(series));
    Repaint();
}

bool TChart::DataRange(const TChartAxis &axis, double &low, double &high) const
{
    bool any = false;
    double dataLow = 0, dataHigh = 0;
    for (const auto &series : series_) {
        if (!series->Active)
            continue;
        double a = 0, b = 0;
        bool has = false;
        switch (axis.Kind) {
        case TChartAxisKind::Bottom: has = series->BottomRange(a, b); break;
        case TChartAxisKind::Left: has = series->LeftRange(a, b); break;
        case TChartAxisKind::Depth: has = series->DepthRange(a, b); break;
        }
        if (!has)
            continue;
        dataLow = any ? std::min(dataLow, a) : a;
        dataHigh = any ? std::max(dataHigh, b) : b;
        any = true;
    }
    low = any ? dataLow : 0;
    high = any ? dataHigh : 1;
    return any;
}

namespace {

enum class TGivingWay : uint8_t { None, Minimum, Maximum };

// The fixed bound that would turn the axis inside out against the data's
// other bound. Both bounds fixed are the user's own, in order (the editor
// refuses them otherwise); both automatic are the data's.
TGivingWay BoundGivingWay(const TChartAxis &axis, double dataLow, double dataHigh)
{
    if (!axis.AutomaticMinimum && axis.AutomaticMaximum && dataHigh < axis.Minimum)
        return TGivingWay::Minimum;
    if (axis.AutomaticMinimum && !axis.AutomaticMaximum && axis.Maximum < dataLow)
        return TGivingWay::Maximum;
    return TGivingWay::None;
}

} // namespace

void TChart::AxisRange(const TChartAxis &axis, double &low, double &high) const
{
    double dataLow = 0, dataHigh = 1;
    DataRange(axis, dataLow, dataHigh);
    const TGivingWay givingWay = BoundGivingWay(axis, dataLow, dataHigh);
    low = axis.AutomaticMinimum || givingWay == TGivingWay::Minimum ? dataLow : axis.Minimum;
    high = axis.AutomaticMaximum || givingWay == TGivingWay::Maximum ? dataHigh : axis.Maximum;
    if (high < low)
        std::swap(low, high); // two fixed bounds set so by code
    if (!(high > low)) {
        // A flat range is opened around its value, so values still map.
        const double half = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= half;
        high += half;
    }
}

void TChart::ReleaseBoundPassedByData(TChartAxis &axis) const
{
    double dataLow = 0, dataHigh = 1;
    DataRange(axis, dataLow, dataHigh);
    switch (BoundGivingWay(axis, dataLow, dataHigh)) {
    case TGivingWay::Minimum: axis.AutomaticMinimum = true; break;
    case TGivingWay::Maximum: axis.AutomaticMaximum = true; break;
    case TGivingWay::None: break;
    }
}

std::vector<double> TChart::AxisLabelValues(const TChartAxis &axis, int lengthPixels) const
{
    double low = 0, high = 0;
    AxisRange(axis, low, high);
    // About one label for every 25 pixels of the axis.
    TNiceNumbers nice(std::clamp(lengthPixels / 25, 2, 20), low, high);
    nice.Compute();
    double step = std::max(nice.NiceStep, axis.Increment);
    if (!(step > 0) || !std::isfinite(step))
        return {low, high};
    if (axis.LabelsFromMinimum)
        step = std::max(1.0, std::round(step));
    std::vector<double> values;
    const double first = axis.LabelsFromMinimum ? low : std::ceil(low / step - 1e-9) * step;
    const double tolerance = step * 1e-9;
    for (int k = 0; k < 1000; ++k) {
        double v = first + k * step;
        if (v > high + tolerance)
            break;
        if (std::fabs(v) < tolerance)
            v = 0;
        values.push_back(v);
    }
    return values;
}

QString TChart::AxisLabelText(const TChartAxis &axis, double value, int valueIndex) const
{
    QString text = QString::fromStdString(GraphFloatText::General(value, 7, 0));
    if (OnGetAxisLabel) {
        const TChartSeries *first = series_.empty() ? nullptr : series_.front().get();
        OnGetAxisLabel(axis, first, text, valueIndex);
    }
    return text;
}

std::vector<TLegendItem> TChart::LegendItems() const
{
    std::vector<TLegendItem> items;
    for (const auto &series : series_) {
        if (!series->Active)
            continue;
        if (Legend.LegendStyle == lsSeries) {
            items.push_back({series->Title, series->SeriesColor});
        } else {
            // The values legend shows the first series' values only.
            items = series->ValueLegend();
            break;
        }
    }
    if (Legend.Inverted)
        std::reverse(items.begin(), items.end());
    return items;
}

namespace {

// The chart drawn whole on a white image of `size` (a pixel at least), in
// that many pixels times `pixelRatio`: the canvas draws in the chart's own
// pixels, and the painter scales them to the image's, so that text and
// lines are drawn at the finer resolution rather than enlarged from the
// coarser one.
QImage DrawnImage(const TChart &chart, QSize size, qreal pixelRatio,
                  std::optional<TChartProjection> &projection)
{
    const QSize logical = size.expandedTo(QSize(1, 1));
    QImage image = BlankScreenImage(logical, pixelRatio);
    {
        TPainterCanvas canvas(&image);
        projection = chart.Draw(canvas, QRect(QPoint(0, 0), logical));
    }
    return image;
}

} // namespace

QImage TChart::Image() const
{
    return Image(size());
}

QImage TChart::Image(QSize size) const
{
    std::optional<TChartProjection> projection;
    return DrawnImage(*this, size, 1, projection);
}

void TChart::Repaint()
{
    shownValid_ = false;
    // The update is asked for from the event loop, once however many changes
    // come first: a control that repaints itself at once (a scroll bar's
    // arrow does) makes its window paint every widget whose update is
    // pending, and a large chart would be drawn again for every click.
    if (repaintDue_)
        return;
    repaintDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintDue_ = false;
            update();
        },
        Qt::QueuedConnection);
}

void TChart::paintEvent(QPaintEvent *)
{
    // Only the screen's own picture sets the projection of what the window
    // shows; the picture has the screen's pixels (more than the widget's on
    // a screen of more than 96 dpi), the projection the widget's.
    const qreal pixelRatio = devicePixelRatioF();
    if (!shownValid_ || !IsScreenImageOf(shown_, size().expandedTo(QSize(1, 1)), pixelRatio)) {
        shown_ = DrawnImage(*this, size(), pixelRatio, lastProjection_);
        shownValid_ = true;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}

void TChart::contextMenuEvent(QContextMenuEvent *event)
{
    if (popup_)
        popup_->popup(event->globalPos());
}
