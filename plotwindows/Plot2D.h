#pragma once

// Plot2D: the window of the f(x) plots: one plot whose series accumulate,
// with its tool bar and menus.

#include <memory>

#include "plotwindows/PlotWindow.h"

class Ui_TfmPlot2D;

class TfmPlot2D : public TPlotWindow
{
    Q_OBJECT
public:
    explicit TfmPlot2D(QWidget *parent = nullptr);
    ~TfmPlot2D() override;

    Ui_TfmPlot2D &Controls() { return *ui; }

    void sbLegendClick();

private:
    void FormCreate();

    std::unique_ptr<Ui_TfmPlot2D> ui;
};
