#pragma once
// PlotSurface: tabulates f(X, Y) of the input line on a grid into the surface window.

#include "plotwindows/PlotPageValues.h"

class TfmSurfaceTee;

// Grids of more points than this are refused.
inline constexpr long long MaxSurfacePoints = 1000000;

// X runs over StepsX + 1 columns from FromX to ToX, Y over StepsY + 1 rows
// from FromY to ToY (complex mode: the modulus). The window is closed while
// the values are computed; on success its surface, title and axis labels
// are replaced and it is shown. On an engine error the tabulation stops at
// once, the previous surface stays, the window stays closed and the
// integration precision goes back to 9. The caller owns the busy state,
// the cursor of the failure box, the error display and the history.
TPlotOutcome PlotSurface(const TPlotPageValues &page, TfmSurfaceTee &window);
