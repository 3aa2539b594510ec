// Benchmarks of the graph engine's per-point work: transforms, segment clipping and polygon clipping.
#include "graph/Graph.h"
#include "graph/GraphClips.h"
#include "platform/RecordingCanvas.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

void setTransform(TGraph &graph)
{
    graph.World = {0, 0, 10, 10};
    graph.KX = 40, graph.BX = 50, graph.KY = -30, graph.BY = 320;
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
    graph.Canvas = &canvas;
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

} // namespace

// The graph builds its popup menu, which needs the application object.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
