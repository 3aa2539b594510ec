// QtBenchmarkMain: the main of the graph and plot benchmarks. The graph builds
// its popup menu and the plot and chart are widgets: all need the application
// object, on the offscreen platform so a benchmark runs without a display,
// and the program's window font.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "platform/AltKeys.h"
#include "platform/WindowFont.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowFont::Use();
    AltKeys::KeepOutOfText();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
