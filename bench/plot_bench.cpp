// Benchmarks of the plot component: line series of 10^4 to 10^6 points painted into a 1000 x 700 picture, beside QCustomPlot.
#include "graph/GraphSeries.h"
#include "plot/Plot.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#ifdef NOLIX_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

#include <cmath>

namespace {

constexpr int Width = 1000;
constexpr int Height = 700;

double Sample(int i, int n)
{
    const double x = 20.0 * i / n;
    return std::sin(x) + 0.3 * std::sin(17 * x);
}

// Every segment is drawn: a paint of the whole plot, axes and frame
// included, per iteration.
void BM_PlotLineSeries(benchmark::State &state)
{
    const int n = int(state.range(0));
    TPlot plot;
    plot.resize(Width, Height + 20); // the picture: the plot less its status bar
    plot.show();
    QApplication::processEvents();
    TGraph &graph = *plot.Graph();
    auto *series = new TSeries(&graph, clRed, ssLine, QStringLiteral("line"));
    for (int i = 0; i < n; ++i)
        series->AddPoint(0, QString(), i, Sample(i, n));
    graph.AddLayer(series);
    plot.Redraw();
    if (plot.PictureImage().size() != QSize(Width, Height))
        state.SkipWithError("the picture does not have the benchmark's size");
    // The picture only, as QCustomPlot's below: laid out on the screen, the
    // plot is then hidden, so that no paint copies the picture to the screen.
    plot.hide();
    QApplication::processEvents();
    for (auto _ : state)
        plot.Redraw();
    state.SetItemsProcessed(state.iterations() * n);
}
// Two points: what a paint costs besides its points (frame, axes, labels).
BENCHMARK(BM_PlotLineSeries)->Arg(2)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

#ifdef NOLIX_HAVE_QCUSTOMPLOT
// The same series in QCustomPlot, with its adaptive sampling on (arg 1) or off.
void BM_QCustomPlotLineSeries(benchmark::State &state)
{
    const int n = int(state.range(0));
    QCustomPlot plot;
    plot.resize(Width, Height);
    QVector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = Sample(i, n);
    }
    QCPGraph *graph = plot.addGraph();
    graph->setData(x, y, true);
    graph->setPen(QPen(Qt::red));
    graph->setAdaptiveSampling(state.range(1) != 0);
    plot.rescaleAxes();
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QCPPainter painter(&image);
        plot.toPainter(&painter, Width, Height);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QCustomPlotLineSeries)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace
