// QtBenchmarkMain: the main of the graph and plot benchmarks. The graph builds
// its popup menu and the plot and chart are widgets: all need the application
// object, on the offscreen platform so a benchmark runs without a display.
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
