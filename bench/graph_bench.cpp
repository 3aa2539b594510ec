// Benchmarks of the graph engine's per-point work (transforms, segment and polygon clipping) and of a whole surface plot.
#include "graph/Graph.h"
#include "graph/GraphClips.h"
#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"
#include "platform/RecordingCanvas.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

void setTransform(TGraph &graph)
{
    graph.World = {0, 0, 10, 10};
    graph.ComputeTransforms(TRect{50, 20, 450, 320});
}

void BM_XToScreen(benchmark::State &state)
{
    TGraph graph(nullptr, nullptr);
    setTransform(graph);
    graph.XAxis->Log = state.range(0) != 0;
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(graph.XToScreen(x));
        x += 1e-6;
    }
}
BENCHMARK(BM_XToScreen)->Arg(0)->Arg(1);

// A segment that crosses the window, as most of a zoomed-in series does.
void BM_DrawWorldLineClipped(benchmark::State &state)
{
    TGraph graph(nullptr, nullptr);
    setTransform(graph);
    TRecordingCanvas canvas;
    TCanvasSwap swap(graph, &canvas);
    int n = 0;
    for (auto _ : state) {
        graph.DrawWorldLine(-5, 5, 15, 6);
        if (++n == 10000) {
            canvas.ClearCalls();
            n = 0;
        }
    }
}
BENCHMARK(BM_DrawWorldLineClipped);

void BM_ClipPolygon(benchmark::State &state)
{
    std::vector<TRealPoint> circle;
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * double(i) / double(n);
        circle.push_back({5 * std::cos(a), 5 + 4 * std::sin(a)});
    }
    circle.push_back(circle.front());
    TClip clip;
    clip.SetWindow(0, 0, 10, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(clip.ClipPolygon(circle));
}
BENCHMARK(BM_ClipPolygon)->Arg(100)->Arg(5000);

// A 200 x 200 surface of sin(X)*cos(Y) over [-3, 3]^2, as the surface plot
// tabulates it (one engine evaluation per point), then drawn into a
// 1000 x 700 image with the surface window's view.
constexpr int SurfaceSteps = 200;

void TabulateSurface(TSurfaceSeries &series)
{
    const std::string text = "sin(X)*cos(Y)";
    series.SetNumXValues(SurfaceSteps + 1);
    series.SetNumZValues(SurfaceSteps + 1);
    const long double d = 6.0L / SurfaceSteps;
    TPointEvaluator points(text, false);
    for (int i = 0; i <= SurfaceSteps; ++i) {
        for (int j = 0; j <= SurfaceSteps; ++j) {
            const TPointValue v = points.At(-3 + i * d, -3 + j * d);
            series.AddXYZ(i + 1, double(v.Value), j + 1);
        }
    }
}

void SurfaceView(TChart &chart)
{
    chart.View.Rotation = 340;
    chart.View.Elevation = 340;
    chart.View.Perspective = 26;
    chart.View.Chart3DPercent = 90;
    chart.Gradient.Visible = true;
    chart.Legend.LegendStyle = lsValues;
}

void BM_SurfaceTabulate(benchmark::State &state)
{
    ResetEngineState();
    for (auto _ : state) {
        TSurfaceSeries series;
        TabulateSurface(series);
        benchmark::DoNotOptimize(series.Count());
    }
}
BENCHMARK(BM_SurfaceTabulate)->Unit(benchmark::kMillisecond);

void BM_SurfaceDraw(benchmark::State &state)
{
    ResetEngineState();
    TChart chart;
    SurfaceView(chart);
    auto *series = new TSurfaceSeries;
    TabulateSurface(*series);
    chart.AddSeries(series);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.Image(QSize(1000, 700)));
}
BENCHMARK(BM_SurfaceDraw)->Unit(benchmark::kMillisecond);

void BM_SurfaceTabulateAndDraw(benchmark::State &state)
{
    ResetEngineState();
    for (auto _ : state) {
        TChart chart;
        SurfaceView(chart);
        auto *series = new TSurfaceSeries;
        TabulateSurface(*series);
        chart.AddSeries(series);
        benchmark::DoNotOptimize(chart.Image(QSize(1000, 700)));
    }
}
BENCHMARK(BM_SurfaceTabulateAndDraw)->Unit(benchmark::kMillisecond);

// The yardstick: gnuplot's splot of the same grid into a 1000 x 700 PNG,
// started as a program of its own (skipped where gnuplot is not installed).
void BM_GnuplotSplot(benchmark::State &state)
{
    const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    if (gnuplot.isEmpty()) {
        state.SkipWithError("gnuplot is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString script = QStringLiteral(
        "set term png size 1000,700; set output '%1'; set isosamples %2,%2; set samples %2,%2;"
        "set hidden3d; set xrange [-3:3]; set yrange [-3:3]; splot sin(x)*cos(y) with pm3d")
                               .arg(dir.filePath(QStringLiteral("s.png")))
                               .arg(SurfaceSteps + 1);
    for (auto _ : state) {
        QProcess process;
        process.start(gnuplot, {QStringLiteral("-e"), script});
        process.waitForFinished(-1);
    }
}
BENCHMARK(BM_GnuplotSplot)->Unit(benchmark::kMillisecond);

} // namespace
