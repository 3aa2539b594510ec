#pragma once
// ChartCommands: the save command, the grid toggle and the view bars the surface and polar windows share.

#include <QString>

#include <functional>

class QScrollBar;
class QWidget;
class TChart;
struct TChartView3D;

// The save dialog: "BMP", "WMF" or "EMF" by the chosen type; a name typed
// with one of those extensions is saved in that format whatever the type,
// any other name gets the type's extension added.
void ChartSaveAsCommand(TChart &chart, QWidget *window);
// The grid of every axis shown or hidden together.
void SetChartGrid(TChart &chart, bool visible);
// The bar sets one setting of the chart's view as it moves, and repaints.
void ConnectViewBar(QScrollBar *bar, TChart &chart, int TChartView3D::*setting);
// What a window shows around its chart: its items' check marks, its bars'
// positions and which of its controls are enabled. Calling the result puts
// them back without running a handler.
std::function<void()> KeepWindowControls(QWidget &window);
