#pragma once

// PlotTabulation: the expression of the main window's input line evaluated
// point by point into the f(x) window's new series or the contour window's
// grid. A failure comes back with the engine's error; the main window, which
// owns the error display, reports it.

#include <cstdint>
#include <memory>

#include "graph/GraphMatrix.h"
#include "plotwindows/PlotPageValues.h"

class TfmContourPlot;
class TfmPlot2D;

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

// The largest contour or shading grid, in points.
inline constexpr int64_t MaxGridPoints = 16000000;

// f(X) into a new series of the 2D window, shown and repainted on success.
// The loop lets messages through after each point; a failed or abandoned
// plot leaves the window's earlier series as they were.
TPlotOutcome TabulateFx(const TPlotPageValues &page, TfmPlot2D &window);

// f(X, Y) on the grid into the contour window, cleared first: contour lines,
// or with `shaded` a colour shading. `grid` receives the new grid; on
// failure it is freed and the window's contour forgotten. In complex mode
// the text evaluated is "abs(" + input + ")", and a failure's position is
// one in that text.
TPlotOutcome TabulateFxy(const TPlotPageValues &page, bool shaded, TfmContourPlot &window, TPlotGrid &grid);
