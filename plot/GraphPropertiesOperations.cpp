// GraphProperties (Operations tab): sums, differences, products and quotients of two series, derivative and fit.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphFit.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphTypes.h"
#include "graph/GraphValidates.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

using GraphValidates::TIntValidate;

namespace {

// This is the third argument given to each TFitSeries that FitClick creates.
constexpr int32_t FitPoints = 200;

// For example, "A b", "+" and "c" become "Ab+c".
QString WithoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The series refreshes its new entry, which the series legend then owns.
void GiveLegendEntry(TGraph &graph, TSeries &series)
{
    auto *entry = new TLineLegend(&graph);
    series.UpdateLegendEntry(entry);
    // With no legend on the graph, the entry has nowhere to belong and is freed at once.
    if (graph.Legend)
        graph.Legend->AddEntry(entry);
    else
        delete entry;
}

} // namespace

void TfmGraphProperties::ConnectOperations()
{
    auto &c = *ui_;
    // currentRowChanged reports -1 when no row is current. Derivative, Fit and the degree field
    // are therefore enabled only while a series is picked.
    connect(c.tbSeries, &QListWidget::currentRowChanged, this, Guarded([this](int row) {
                const bool on = row >= 0;
                for (QWidget *control : {static_cast<QWidget *>(ui_->btDeriv2), static_cast<QWidget *>(ui_->btFit),
                                         static_cast<QWidget *>(ui_->lbDegree), static_cast<QWidget *>(ui_->edDegree)})
                    control->setEnabled(on);
            }));
    // take stores the current operations series in the operand passed by reference, which is
    // FirstSeries or SecondSeries, and shows its name. It does nothing when no item is current.
    // The four operator buttons are enabled only once both name fields are filled.
    const auto take = [this](TSeries *&operand, QLineEdit *field) {
        TSeries *series = SeriesOf(ui_->tbSeries->currentItem());
        if (!series)
            return;
        operand = series;
        field->setText(series->Name);
        const bool both = !ui_->edFirst->text().isEmpty() && !ui_->edSecond->text().isEmpty();
        for (QToolButton *button : {ui_->sbAdd, ui_->sbSubtract, ui_->sbMultiply, ui_->sbDivide})
            button->setEnabled(both);
    };
    connect(c.SpeedButton7, &QToolButton::clicked, this, Guarded([this, take] { take(FirstSeries, ui_->edFirst); }));
    connect(c.SpeedButton8, &QToolButton::clicked, this,
            Guarded([this, take] { take(SecondSeries, ui_->edSecond); }));
    connect(c.sbAdd, &QToolButton::clicked, this, Guarded([this] { Combine(QLatin1Char('+')); }));
    connect(c.sbSubtract, &QToolButton::clicked, this, Guarded([this] { Combine(QLatin1Char('-')); }));
    connect(c.sbMultiply, &QToolButton::clicked, this, Guarded([this] { Combine(QLatin1Char('x')); }));
    connect(c.sbDivide, &QToolButton::clicked, this, Guarded([this] { Combine(QLatin1Char('/')); }));
    connect(c.btDeriv2, &QPushButton::clicked, this, Guarded([this] { DerivativeClick(); }));
    // The degree is read, with its range test, when "Fit" is pressed.
    TIntValidate &degree = *FilterOnly(IntField{c.edDegree, "Polynomial degree", 1, 40}).IntValidate();
    // The validator is captured by reference from the bound field, and its range test runs only
    // when Fit is clicked.
    connect(c.btFit, &QPushButton::clicked, this, Guarded([this, &degree] { FitClick(degree); }));
}

TSeries *TfmGraphProperties::NewResultSeries(const QString &name, bool atFront)
{
    // The result series takes the graph's next series colour. It gets a legend entry before it is
    // placed in the layer list.
    auto *series = new TSeries(Graph, Graph->NewSeriesColor(), 2, name);
    GiveLegendEntry(*Graph, *series);
    // Inserting at index 0 puts the series at the front of Layers. AddLayer is used for the normal
    // placement.
    if (atFront)
        Graph->Layers.insert(Graph->Layers.begin(), series);
    else
        Graph->AddLayer(series);
    return series;
}

// Combine walks A's points and reads B's curve at each x. 'x' stands for multiply, and any other
// sign falls to division. For example, with A at (1,2) and (2,4) and B giving 1 and 0 there, '/'
// yields (1,2), and the second point is skipped with one warning. Points skipped for a missing
// value or division by zero leave the result shorter than A.
void TfmGraphProperties::Combine(QChar sign)
{
    TSeries *a = FirstSeries;
    TSeries *b = SecondSeries;
    if (!a || !b)
        return;
    const QString name = WithoutBlanks(a->Name + sign + b->Name);
    std::vector<TRealPoint> points;
    for (int32_t i = 0; i < a->ItemCount(); ++i) {
        TRealPoint p;
        a->GetPoint(i, p);
        const double z = b->CurveYAt(p.X, p.Y);
        // Where B has no value there is nothing to combine with.
        if (z == MissingValue)
            continue;
        double y = 0;
        switch (sign.toLatin1()) {
        case '+':
            y = p.Y + z;
            break;
        case '-':
            y = p.Y - z;
            break;
        case 'x':
            y = p.Y * z;
            break;
        default:
            if (z == 0) {
                MessageDlg(QStringLiteral("Devision by zero. Point ignored."), mtWarning, {mbOK});
                continue;
            }
            y = p.Y / z;
            break;
        }
        points.push_back({p.X, y});
    }
    // The result is computed in full first. The try covers only making the series and adding its
    // points, so a failure can undo exactly that.
    TSeries *series = nullptr;
    try {
        series = NewResultSeries(name, false);
        for (const TRealPoint &p : points)
            series->AddPoint(0, QString(), p.X, p.Y);
    } catch (const std::exception &) {
        // If NewResultSeries threw, series is still null and nothing is removed. Otherwise the
        // partly filled series is taken out of the layers and freed.
        if (series) {
            Graph->DeleteLayer(Graph->IndexOfLayer(series));
            delete series;
        }
        MessageDlg(QStringLiteral("Can not create Series ") + a->Name + QLatin1Char('/') + b->Name, mtError, {mbOK});
        return;
    }
    MarkChanged();
    ApplyIfLive();
}

// This builds a forward-difference derivative at the midpoints. For example, (0,0) and (2,4) give
// (1,2), so n points produce n-1 points. The result is named with a trailing apostrophe and placed
// at the front of the layers.
void TfmGraphProperties::DerivativeClick()
{
    TSeries *source = SeriesOf(ui_->tbSeries->currentItem());
    if (!source) {
        MessageDlg(QStringLiteral("Select series for create derivative"), mtWarning, {mbOK});
        return;
    }
    TSeries *series = NewResultSeries(source->Name + QLatin1Char('\''), true);
    const int32_t n = source->ItemCount();
    for (int32_t i = 0; i + 1 < n; ++i) {
        TRealPoint p;
        TRealPoint q;
        source->GetPoint(i, p);
        source->GetPoint(i + 1, q);
        // Two points with the same x would divide by zero.
        if (q.X == p.X) {
            // What was made so far stays; the graph shows it with the error.
            Graph->Draw();
            throw std::domain_error("Floating point division by zero");
        }
        const double slope = (q.Y - p.Y) / (q.X - p.X);
        if (!std::isfinite(slope)) {
            Graph->Draw();
            throw std::overflow_error("Floating point overflow");
        }
        series->AddPoint(0, QString(), (p.X + q.X) / 2, slope);
    }
    Graph->Draw();
}

// FitClick returns quietly when the degree fails its range test or no series is picked. The fit is
// added as a layer before it gets its legend entry.
void TfmGraphProperties::FitClick(TIntValidate &degree)
{
    if (!degree.Validate())
        return;
    TSeries *source = SeriesOf(ui_->tbSeries->currentItem());
    if (!source)
        return;
    auto *fit = new TFitSeries(source, degree.Value, FitPoints);
    Graph->AddLayer(fit);
    GiveLegendEntry(*Graph, *fit);
    MarkChanged();
    ApplyIfLive();
}
