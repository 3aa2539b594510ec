// QtBenchmarkMain: the main of the graph and plot benchmarks. The graph builds
// its popup menu and the plot and chart are widgets: all need the application
// object, on the offscreen platform so a benchmark runs without a display,
// and the program's window font.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

#include "KeptUntilRowsEnd.h"
#include "platform/AltKeys.h"
#include "platform/WindowFont.h"

namespace {

std::vector<std::unique_ptr<QObject>> &KeptObjects()
{
    static std::vector<std::unique_ptr<QObject>> kept;
    return kept;
}

// Newest first, as the objects were made.
void DestroyKeptObjects()
{
    std::vector<std::unique_ptr<QObject>> &kept = KeptObjects();
    while (!kept.empty())
        kept.pop_back();
}

} // namespace

QObject &KeepUntilRowsEnd(std::unique_ptr<QObject> object)
{
    KeptObjects().push_back(std::move(object));
    return *KeptObjects().back();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowFont::Use();
    AltKeys::KeepOutOfText();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyKeptObjects();
    return 0;
}
