#pragma once

// ContourPlot: the window of the contour and colour-shading plots of
// f(x,y): one plot holding the current contour, which the mouse can edit.

#include <memory>

#include "plotwindows/PlotWindow.h"

class TContour;
class Ui_TfmContourPlot;

class TfmContourPlot : public TPlotWindow
{
    Q_OBJECT
public:
    explicit TfmContourPlot(QWidget *parent = nullptr);
    ~TfmContourPlot() override;

    Ui_TfmContourPlot &Controls() { return *ui; }

    // The contour of the last f(x,y) plot; none before the first one and
    // after a plot that failed. It belongs to the plot's layer list.
    TContour *CurrentContour = nullptr;
    // The last plot was a colour shading.
    bool ShadeMode = false;

    void sbLegendClick();
    void sbVertGridClick() override;
    void sbHorizGridClick() override;
    // The contour edit modes: 0 end edit, 1 add contours, 2 delete
    // contours, 4 add or move labels, 5 delete labels.
    void SetEditMode(int mode);
    // Shows the edit buttons and items for contour lines, hides them for a
    // colour shading.
    void ShowEditControls(bool visible);

private:
    void FormCreate();
    // Paints one axis with its grid over the picture, or repaints the plot
    // when the grid went off.
    void ToggleGrid(bool xAxis);

    std::unique_ptr<Ui_TfmContourPlot> ui;
};
