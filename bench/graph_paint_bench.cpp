// Benchmarks of the graph's paint pipeline: a whole paint of a decorated graph on the screen image.
#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphLayer.h"
#include "graph/GraphSeries.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A layer that only gives its extent, so the paint's own work is measured.
class ExtentLayer : public TLayer
{
public:
    ExtentLayer(TGraph *graph, double scale) : TLayer(graph), Scale(scale) {}
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override
    {
        xMin = 0, xMax = 10 * Scale, yMin = -Scale, yMax = Scale;
    }
    double Scale;
};

// Layout, windows, background, frame, titles, the four axes with grids and
// per-layer message turns; arg 1 makes the x axis logarithmic.
void BM_DrawDecoratedGraph(benchmark::State &state)
{
    QImage image(800, 600, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.Title->AddLine(QStringLiteral("Title"));
    graph.XAxis->Grid = graph.YAxis->Grid = true;
    graph.XAxis2->SetVisible(true);
    graph.YAxis2->SetVisible(true);
    graph.XAxis->SetLogarithmic(state.range(0) != 0);
    graph.Gradient->Style = gsTopBottom;
    for (int i = 1; i <= 10; ++i)
        graph.AddLayer(new ExtentLayer(&graph, i));
    for (auto _ : state)
        graph.Draw();
}
BENCHMARK(BM_DrawDecoratedGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A repaint of the f(x) plot's series as the tabulation makes it (line and
// points, a marker on every twentieth of the way) of arg points: what a paint
// costs once the series is there, its extent included.
void BM_RepaintTabulatedSeries(benchmark::State &state)
{
    const int32_t n = int32_t(state.range(0));
    QImage image(800, 600, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    auto *series = new TSeries(&graph, 0x0000FF, ssLineAndPoint, QStringLiteral("f(sin(X))"));
    series->SetMarkerStyle(1);
    series->MarkerStep = n / 20;
    graph.AddLayer(series);
    for (int32_t i = 0; i < n; ++i) {
        const double x = -10 + 20.0 * i / n;
        series->AddPoint(0x0000FF, QString(), x, std::sin(x));
    }
    for (auto _ : state)
        graph.Draw();
}
BENCHMARK(BM_RepaintTabulatedSeries)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
