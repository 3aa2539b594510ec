// Layer text files: any file loaded into the 2D plot window's plot, which
// then paints once into its small image (no overflow, no crash); the layers
// it writes back load into a fresh plot that writes the same text again.

#include "FuzzPlot.h"

#include "graph/GraphLayerText.h"

namespace {

QByteArray Saved(TGraph &graph)
{
    TLayerTextFile file;
    SaveLayersToText(graph, file);
    return file.Content();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzPlot::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const FuzzPlot::InputBoxes boxes;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray saved;
    {
        FuzzPlot::PlotOnForm loaded;
        // A series named like a loaded one gives way to it.
        loaded.AddSeries();
        loaded.Plot->Graph()->ReplaceOnLoad = size % 2 == 1;
        TLayerTextFile file(input);
        loaded.Plot->Graph()->LoadFromText(file);
        loaded.Paint();
        saved = Saved(*loaded.Plot->Graph());
    }
    FuzzPlot::PlotOnForm fresh;
    TLayerTextFile file(saved);
    fresh.Plot->Graph()->LoadFromText(file);
    Fuzz::Require(Saved(*fresh.Plot->Graph()) == saved, "saved layers load and save again unchanged",
                  FuzzPlot::View(input));
    return 0;
}
