#pragma once

// The window of the surface plot.

#include "platform/Color.h"

#include <QWidget>

#include <memory>

class QAction;
class TChart;
class TChartAxis;
class TChartSeries;
class TSurfaceSeries;

namespace Ui {
class TfmSurfaceTee;
}

// The surface of f(x, y) on a grid of indices, with the chart's view
// controls, grid, legend, colour modes, wire frame, printing, saving and
// copying. Created once at start-up, showing a sample surface until the
// first plot; closing only hides it.
class TfmSurfaceTee : public QWidget
{
    Q_OBJECT
public:
    explicit TfmSurfaceTee(QWidget *parent = nullptr);
    ~TfmSurfaceTee() override;

    // The grid of the last surface plot, for the axis labels. Until the
    // first plot the labels show the sample surface's own columns and rows.
    double GridXMin = 1;
    double GridXMax = 15;
    double GridDX = 1;
    double GridYMin = 1;
    double GridYMax = 15;
    double GridDY = 1;

    TChart *Chart() const;
    TSurfaceSeries *Series1() const { return series1_; }
    Ui::TfmSurfaceTee *Controls() const { return ui.get(); }

    // Handlers, as the menus and buttons call them.
    void FormCreate();
    void ChartGetAxisLabel(const TChartAxis &axis, const TChartSeries *series, QString &labelText, int valueIndex);
    void sbPrintClick();
    void sbSaveAsClick();
    // The chart editor, modal.
    void sbPropClick();
    void miCopyBitmapClick();
    void miCopyMetafileClick();
    void miShowLegendClick();
    void miGridClick();
    void miWireFrameClick();
    void miViewFrameClick();
    void miCleanClick();
    void RGColorModeClick(QAction *item);

signals:
    // Shown: the main window enables its "show plots" button and this
    // window's item.
    void plotShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ApplyGradient();

    std::unique_ptr<Ui::TfmSurfaceTee> ui;
    TSurfaceSeries *series1_ = nullptr;
    TColor SavedChartColor = 0;
    TColor SavedPenColor = 0;
    bool SavedPenVisible = true;
};
