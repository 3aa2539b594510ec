// Benchmarks of the graph engine's per-point work (transforms, segment and polygon clipping) and of a whole surface plot.
//
// The surface window's rows, a 999 x 999 grid (Steps 999 and 999 on the
// Graphics page) at the window's default size: the chart's paint beside its
// floor (QPainter filling the same cells in a plain loop), and the time from
// OK to the drawn window beside its tabulation alone (the rest is the paint).
// Compare rows measured side by side in one run, their repetitions
// interleaved, on a machine whose load is known (uptime):
//   graph_bench --benchmark_filter=SurfaceWindow --benchmark_repetitions=8
//               --benchmark_enable_random_interleaving=true
// (the first call tabulates the grid once for all the rows, a few seconds).
#include "KeptUntilRowsEnd.h"
#include "graph/Graph.h"
#include "graph/GraphClips.h"
#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"
#include "platform/RecordingCanvas.h"
#include "plotwindows/PlotSurface.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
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

// ---- The surface window with a 999 x 999 grid ----

constexpr int LargeSteps = 999;

// The Graphics page's surface of sin(X)*cos(Y) over its default ranges.
TPlotPageValues LargeSurfacePage()
{
    TPlotPageValues page;
    page.Input = "sin(X)*cos(Y)";
    page.Legend = QStringLiteral("f(sin(X)*cos(Y))");
    page.XName = QStringLiteral("X");
    page.FromX = page.FromY = -10;
    page.ToX = page.ToY = 10;
    page.StepsX = page.StepsY = LargeSteps;
    page.Progress = [](int) {};
    return page;
}

// Notes the paints of one widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget &widget) : widget_(widget) { widget.installEventFilter(this); }
    ~PaintCount() override { widget_.removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget &widget_;
};

// Events handled until the chart has been painted; a paint is put on the
// (offscreen) screen within the same pass.
bool WaitUntilPainted(PaintCount &count)
{
    for (int pass = 0; pass < 1000 && count.paints == 0; ++pass)
        QApplication::processEvents();
    return count.paints > 0;
}

// The surface window at its default size with the large surface plotted
// and drawn once: made once for all the rows (the tabulation takes seconds).
TfmSurfaceTee &LargeSurfaceWindow()
{
    static TfmSurfaceTee *window = nullptr;
    if (!window) {
        ResetEngineState();
        window = &KeepUntilRowsEnd(std::make_unique<TfmSurfaceTee>());
        PaintCount count(*window->Chart());
        PlotSurface(LargeSurfacePage(), *window);
        WaitUntilPainted(count);
    }
    return *window;
}

void ReportChartSize(benchmark::State &state, const TChart &chart)
{
    state.SetLabel(std::to_string(chart.width()) + "x" + std::to_string(chart.height()) + " chart");
}

// The chart's paint: the whole chart drawn at the size the window gives it.
void BM_SurfaceWindowPaint(benchmark::State &state)
{
    const TChart &chart = *LargeSurfaceWindow().Chart();
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.Image());
    ReportChartSize(state, chart);
}
BENCHMARK(BM_SurfaceWindowPaint)->Unit(benchmark::kMillisecond);

// A polygon as the chart's paint hands it to the canvas, with the pen and
// brush in force.
struct TDrawnCell
{
    std::array<QPoint, 4> Points;
    TCanvasPen Pen;
    TCanvasBrush Brush;
};

// Keeps the four-cornered polygons of a drawing, in the order drawn.
class CellRecorder : public TRecordingCanvas
{
public:
    std::vector<TDrawnCell> Cells;

protected:
    void DoPolygon(std::span<const QPoint> points) override
    {
        if (points.size() == 4)
            Cells.push_back({{points[0], points[1], points[2], points[3]}, Pen(), Brush()});
    }
};

QPen FloorPen(const TCanvasPen &pen)
{
    if (pen.Style == psClear)
        return Qt::NoPen;
    QPen qpen(QColor::fromRgb(ColorToOpaqueRgb(pen.Color)));
    qpen.setWidth(0);
    qpen.setCapStyle(Qt::FlatCap);
    return qpen;
}

QBrush FloorBrush(const TCanvasBrush &brush)
{
    return brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(ColorToOpaqueRgb(brush.Color)));
}

// The floor: the surface's cells as the chart's paint draws them (the same
// corners, in the same order, with the same pens and brushes), filled by
// QPainter in a plain loop on an image of the chart's size; a pen or brush
// is set only where it differs from the cell before.
void BM_SurfaceWindowCellsFloor(benchmark::State &state)
{
    const TChart &chart = *LargeSurfaceWindow().Chart();
    CellRecorder recorder;
    chart.Draw(recorder, chart.rect());
    const std::size_t count = std::size_t(LargeSteps) * LargeSteps;
    if (recorder.Cells.size() < count) {
        state.SkipWithError("the chart drew fewer cells than the grid has");
        return;
    }
    const std::vector<TDrawnCell> cells(recorder.Cells.end() - std::ptrdiff_t(count), recorder.Cells.end());
    for (auto _ : state) {
        QImage image(chart.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const TDrawnCell *last = nullptr;
        for (const TDrawnCell &cell : cells) {
            if (!last || cell.Pen != last->Pen)
                painter.setPen(FloorPen(cell.Pen));
            if (!last || cell.Brush != last->Brush)
                painter.setBrush(FloorBrush(cell.Brush));
            painter.drawPolygon(cell.Points.data(), 4, Qt::OddEvenFill);
            last = &cell;
        }
        painter.end();
        benchmark::DoNotOptimize(image);
    }
    ReportChartSize(state, chart);
}
BENCHMARK(BM_SurfaceWindowCellsFloor)->Unit(benchmark::kMillisecond);

// The surface window closed, as the first plot of a run finds it: each
// iteration of the rows below starts so, whichever row ran before.
void CloseSurfaceWindow(benchmark::State &state, TfmSurfaceTee &window)
{
    state.PauseTiming();
    window.close();
    QApplication::processEvents();
    state.ResumeTiming();
}

// OK's tabulation alone (PlotSurface, which OK calls): the grid evaluated
// and handed to the window, which is shown but not yet drawn.
void BM_SurfaceWindowTabulate(benchmark::State &state)
{
    TfmSurfaceTee &window = LargeSurfaceWindow();
    const TPlotPageValues page = LargeSurfacePage();
    for (auto _ : state) {
        CloseSurfaceWindow(state, window);
        PlotSurface(page, window);
    }
    // Closed before its paint comes due.
    window.close();
    QApplication::processEvents();
}
BENCHMARK(BM_SurfaceWindowTabulate)->Unit(benchmark::kMillisecond);

// From OK to the drawn window: the tabulation OK calls, the window shown,
// then the events until the chart has been painted. Without the Graphics
// page around it (its progress bar, the main window): the whole of OK is
// calculator_bench's BM_GraphicsPageOK/kind:3/steps:999.
void BM_SurfaceWindowFirstShow(benchmark::State &state)
{
    TfmSurfaceTee &window = LargeSurfaceWindow();
    const TPlotPageValues page = LargeSurfacePage();
    int paints = 0;
    for (auto _ : state) {
        CloseSurfaceWindow(state, window);
        PaintCount count(*window.Chart());
        PlotSurface(page, window);
        if (!WaitUntilPainted(count)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
        state.PauseTiming();
        // Any paint still due is counted with this one.
        QApplication::processEvents();
        paints += count.paints;
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    ReportChartSize(state, *window.Chart());
}
BENCHMARK(BM_SurfaceWindowFirstShow)->Unit(benchmark::kMillisecond);

} // namespace
