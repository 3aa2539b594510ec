#pragma once

// PlotTabulation: the expression of the main window's input line evaluated
// point by point into the f(x) window's new series or the contour window's
// grid. The routines leave the engine's error in its error state; the main
// window, which owns the error display, reports a failure.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "graph/GraphMatrix.h"
#include "platform/Color.h"

class TfmContourPlot;
class TfmPlot2D;

// What the Graphics page holds when OK is pressed, read and checked.
struct TPlotPageValues
{
    QString Input; // the input line as typed
    long double FromX = 0;
    long double ToX = 0;
    int32_t StepsX = 0;
    long double FromY = 0;
    long double ToY = 0;
    int32_t StepsY = 0;
    QString XAxisName;
    QString YAxisName;
    QString Title;
    QString Legend;
    int32_t ContourCount = 10;
    double Exaggerate = 0;
    bool ComplexMode = false;
    // The colour of the new f(x) series; -1 for the plot's next free colour.
    TColor SeriesColor = -1;
};

// The last value grid of an f(x,y) plot: N + 1 x values, M + 1 y values and
// their (N + 1) x (M + 1) values. The contour takes copies of its own.
struct TPlotGrid
{
    std::unique_ptr<GraphMatrix::TVector> X;
    std::unique_ptr<GraphMatrix::TVector> Y;
    std::unique_ptr<GraphMatrix::TMatrix> Z;
    void Free()
    {
        X.reset();
        Y.reset();
        Z.reset();
    }
};

enum class TTabulationResult : uint8_t {
    Done,
    // The engine's error state holds the failure.
    Failed,
    // The series went away while the loop ran: nothing to report.
    Abandoned,
};

// The progress in percent, 0 to 100.
using TPlotProgress = std::function<void(int percent)>;

// The largest contour or shading grid, in points.
constexpr int64_t MaxGridPoints = 16000000;

// f(X) into a new series of the 2D window, shown and repainted on success.
// The loop lets messages through after each point; a failed or abandoned
// plot leaves the window's earlier series as they were.
TTabulationResult TabulateFx(const TPlotPageValues &page, TfmPlot2D &window, const TPlotProgress &progress);

// f(X, Y) on the grid into the contour window, cleared first: contour lines,
// or with `shaded` a colour shading. `grid` receives the new grid; on
// failure it is freed and the window's contour forgotten.
TTabulationResult TabulateFxy(const TPlotPageValues &page, bool shaded, TfmContourPlot &window, TPlotGrid &grid,
                              const TPlotProgress &progress);
