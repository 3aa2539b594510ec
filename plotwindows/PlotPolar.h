#pragma once
// PlotPolar: tabulates r = f(X) of the input line into a new series of the polar window.

#include "plotwindows/PlotPageValues.h"

class TPolarForm;

// X runs over StepsX + 1 points from FromX to ToX, read as degrees or
// radians by the engine's angle unit. On success the series is added (the
// earlier ones stay), the window's 3D view flips, the elevation bar's
// position is applied and the window is shown. On an engine error the
// tabulation stops at once and the window is left as it was.
TPlotOutcome PlotPolar(const TPlotPageValues &page, TPolarForm &window);
