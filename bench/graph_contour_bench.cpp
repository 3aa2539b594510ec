// Benchmarks of the contour layer: tracing and painting 20 levels of a smooth function, beside gnuplot's contouring of the same grid.
#include "graph/Graph.h"
#include "graph/GraphContours.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int Levels = 20;

double surface(double x, double y)
{
    return std::sin(x) * std::cos(y) + 0.1 * x;
}

struct Grid
{
    explicit Grid(int n) : X(n), Y(n), Z(n, n)
    {
        for (int k = 1; k <= n; ++k) {
            X.SetValue(k, -3 + 6.0 * (k - 1) / (n - 1));
            Y.SetValue(k, -3 + 6.0 * (k - 1) / (n - 1));
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                Z.SetValue(i, j, surface(X.GetValue(i), Y.GetValue(j)));
    }
    GraphMatrix::TVector X;
    GraphMatrix::TVector Y;
    GraphMatrix::TMatrix Z;
};

// Traces every level of `grid` on each turn; the second argument 1 joins
// by the walk along the whole chain.
void TraceLevels(benchmark::State &state, const Grid &grid)
{
    TGraph graph(nullptr, nullptr);
    TContour contour(&graph, grid.X, grid.Y, grid.Z, Levels, true, false);
    contour.DirectJoining = state.range(1) != 0;
    for (auto _ : state) {
        contour.BuildLevels();
        benchmark::DoNotOptimize(contour.ContourLines.size());
    }
    state.counters["lines"] = double(contour.ContourLines.size());
}

// Every level traced through every cell and joined into polylines.
void BM_ContourTrace(benchmark::State &state)
{
    TraceLevels(state, Grid(int(state.range(0))));
}
BENCHMARK(BM_ContourTrace)->Args({200, 0})->Args({200, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// A noisy surface: many short lines, each joined by the walk along the chain.
void BM_ContourTraceNoise(benchmark::State &state)
{
    const int n = int(state.range(0));
    Grid grid(n);
    uint32_t seed = 12345;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            seed = seed * 1664525u + 1013904223u;
            grid.Z.SetValue(i, j, double(seed >> 8) / double(1u << 24));
        }
    TraceLevels(state, grid);
}
// The second argument 1 joins by the walk along the whole chain.
BENCHMARK(BM_ContourTraceNoise)->Args({50, 0})->Args({50, 1})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);

// A whole paint of the traced lines with their labels on an 800 x 600 image.
void BM_ContourPaintLines(benchmark::State &state)
{
    const Grid grid(int(state.range(0)));
    QImage image(800, 600, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.AddLayer(new TContour(&graph, grid.X, grid.Y, grid.Z, Levels, false, false));
    for (auto _ : state)
        graph.Draw();
}
BENCHMARK(BM_ContourPaintLines)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The colour map of the same grid, in blocks of quality 3.
void BM_ContourPaintColorMap(benchmark::State &state)
{
    const Grid grid(int(state.range(0)));
    QImage image(800, 600, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    graph.AddLayer(new TContour(&graph, grid.X, grid.Y, grid.Z, Levels, true, false));
    for (auto _ : state)
        graph.Draw();
}
BENCHMARK(BM_ContourPaintColorMap)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// gnuplot, when installed: the same grid contoured into a table, less the
// time gnuplot takes to start and read the grid without contouring.
struct Gnuplot
{
    explicit Gnuplot(int n)
    {
        const Grid grid(n);
        data = dir.filePath(QStringLiteral("grid.dat"));
        QFile file(data);
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray text;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                text += QByteArray::number(grid.X.GetValue(i), 'g', 17) + ' ' +
                        QByteArray::number(grid.Y.GetValue(j), 'g', 17) + ' ' +
                        QByteArray::number(grid.Z.GetValue(i, j), 'g', 17) + '\n';
            text += '\n';
        }
        file.write(text);
        program = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    }
    bool run(bool contour) const
    {
        const QString script =
            QStringLiteral("set table '/dev/null'; unset surface; %1 splot '%2' with lines")
                .arg(contour ? QStringLiteral("set contour base; set cntrparam levels %1;").arg(Levels)
                             : QStringLiteral("set surface;"),
                     data);
        QProcess p;
        p.start(program, {QStringLiteral("-e"), script});
        return p.waitForFinished(600000) && p.exitCode() == 0;
    }
    QTemporaryDir dir;
    QString data;
    QString program;
};

void BM_GnuplotContour(benchmark::State &state)
{
    const Gnuplot gnuplot(int(state.range(0)));
    if (gnuplot.program.isEmpty()) {
        state.SkipWithError("gnuplot is not installed (scripts/deps.sh installs gnuplot-nox)");
        return;
    }
    for (auto _ : state) {
        if (!gnuplot.run(true)) {
            state.SkipWithError("gnuplot failed");
            return;
        }
        state.PauseTiming();
        // What gnuplot spends on starting and reading: not contouring.
        const auto start = std::chrono::steady_clock::now();
        gnuplot.run(false);
        const std::chrono::duration<double> reading = std::chrono::steady_clock::now() - start;
        state.counters["read_ms"] = reading.count() * 1000;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GnuplotContour)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
