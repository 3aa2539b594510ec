#pragma once

// PlotWindow: what the f(x) and contour windows share: the plot's set-up,
// the tool bar and menu commands with their enabling rules, the 3D toggle,
// and the window's placement and plot settings over its life.

#include <QWidget>

#include <functional>

class QAction;
class QToolButton;
class TPlot;

class TPlotWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TPlotWindow(QWidget *parent = nullptr);
    ~TPlotWindow() override;

    // The plot of the window (owned by the window's layout).
    TPlot *Chart = nullptr;
    // False until the window is first shown.
    bool WasShown = false;
    // The plot frame width the 3D toggle restores.
    int SavedFrameWidth = 1;

    // ---- The shared commands ----
    void sbZoomInClick();
    void sbZoomAnimeClick();
    void sbZoomPrevClick();
    void sbZoomOutClick();
    void sb3DClick();
    virtual void sbVertGridClick();
    virtual void sbHorizGridClick();
    // Enables zoom out and previous zoom (buttons and items) or disables them.
    void EnableZoomBack(bool enabled);
    // Print, properties, import, export and annotate: available when the plot
    // offers them and no tabulation is running.
    void UpdateCommandStates();
    // The program is closing: the plot's graph counts as busy and paints no
    // more until the window goes.
    void StopPainting();

signals:
    // The window was shown: the main window enables the way back to it.
    void Shown();

protected:
    // The controls of the shared commands, filled from the window's layout.
    struct TSharedControls
    {
        QToolButton *sbPrint, *sbSaveAs, *sbZoomIn, *sbZoomAnime, *sbZoomPrev, *sbZoomOut, *sbProp, *sbLegend,
            *sbVertGrid, *sbHorizGrid, *sb3D, *sbCopyToClipboard, *sbExport, *sbImport, *sbAnnotate;
        QAction *miPrint, *miSaveAs, *miZoomIn, *miAnimationZoom, *miPreviousZoom, *miZoomOut, *miProperties,
            *miCopy, *miShowLegend;
        // The items that run the import handler, and the export item (none
        // where the menu has none).
        QList<QAction *> ImportItems;
        QAction *miExport;
    };
    // Connects the shared commands; the legend toggle goes to `legendClick`.
    void WireSharedCommands(const TSharedControls &controls, std::function<void()> legendClick);
    // The plot's look as both windows set it up; the contour window's title
    // is plain and left-justified and its foot black and visible.
    void SetUpChart(bool contourWindow);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Placement and plot settings on close.
    virtual void FormClose();

    TSharedControls Shared{};

private:
    // StopPainting marked an idle graph busy: the window's end clears it, so
    // the graph is freed with the plot.
    bool FPaintingStopped = false;
};
