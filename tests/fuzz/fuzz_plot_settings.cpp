// The plot's "Plot_" keys on any settings file: loaded into the 2D plot
// window's plot, which then paints once into its small image (no overflow, no
// crash); the settings it writes back load into a fresh plot that writes the
// same file again.

#include "FuzzPlot.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzPlot::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const FuzzPlot::InputBoxes boxes;
    const QString file = FuzzPlot::FilePath("Nolix.INI");
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzPlot::WriteFile(file, input);

    QByteArray saved;
    {
        FuzzPlot::PlotOnForm loaded;
        loaded.AddSeries();
        loaded.Plot->LoadSettings();
        loaded.Paint();
        loaded.Plot->SaveSettings();
        saved = FuzzPlot::ReadFile(file);
    }
    FuzzPlot::PlotOnForm fresh;
    fresh.Plot->LoadSettings();
    fresh.Plot->SaveSettings();
    Fuzz::Require(FuzzPlot::ReadFile(file) == saved, "saved settings load and save again unchanged",
                  FuzzPlot::View(input));
    return 0;
}
