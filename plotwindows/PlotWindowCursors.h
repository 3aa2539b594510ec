#pragma once

// PlotWindowCursors: the plot windows' own cursors 10 "ZOOMIN", 11 "AIM"
// and 12 "ERAZE", registered as screen cursors.

void RegisterPlotWindowCursors();
